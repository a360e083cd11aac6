// The question about unsaved overrides of a listed tuner, when the user switches to
// another tuner or closes the window, and the definitions stored by its answers.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "io/tunerlib.h"

enum class TUnsavedAnswer { SaveInPlace, SaveAsNew, Discard, Cancel };

struct TUnsavedQuestion {
  QString Title;
  QString Text;  // lines separated by "\n"
  QStringList Buttons;
  std::vector<TUnsavedAnswer> Answers;  // per button
  int32_t CancelButton = -1;  // "Avbryt": also Escape and the close button of the box
};

// The question for the file state `file` of a tuner changed in the parts `changeList`.
// A predefined tuner cannot be saved in place.
TUnsavedQuestion UnsavedChangesQuestion(const TTunerDef& file, const QString& changeList);

// The warning for a name the new tuner cannot have (empty, or the name of any tuner in
// the catalogue, ASCII letters without regard to case); empty when the name is free.
QString NewTunerNameError(const TTunerDefs& catalogue, const QString& name);

// The working copy as stored over its own file, with a note of what changed.
TTunerDef SavedInPlace(const TTunerDef& working, const TTunerDef& file, const QString& changeList, const QDate& date);
// The working copy as a new own tuner named `name`.
TTunerDef SavedAsNew(const TTunerDef& working, const TTunerDef& file, const QString& name,
                     const QString& changeList, const QDate& date);
