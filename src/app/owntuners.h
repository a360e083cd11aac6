// The user's own tuners: what "Ny tuner …", "Kopier …" and "Rediger …" hand to the
// tuner editor, and storing its result in "egne". The window opens the editor with a
// TEditorRequest and, when the user saved, calls SaveAsOwnTuner with the same request.
#pragma once

#include <QString>
#include <QStringList>

#include "app/selection.h"
#include "app/windowfields.h"
#include "io/tunerlib.h"

// The tuner the window shows, as a definition: the listed tuner's working copy with its
// overrides, or the custom binary tuner built from the fields.
TTunerDef BuildDefFromCurrent(TTunerSelection& selection, const TWindowFields& fields);

// The catalogue's names, without the entry `exceptIndex` (−1: all of them).
QStringList CatalogueNames(const TTunerDefs& defs, int32_t exceptIndex = -1);

// One opening of the tuner editor and where its result goes.
struct TEditorRequest {
  TTunerDef Def;             // what the editor starts with
  QString Caption;           // the dialog's caption
  QString Intro;             // bold text at the top, may be empty
  QStringList OtherNames;    // names the edited tuner may not take
  QString PreviousPath;      // file the stored tuner replaces (an own tuner being edited)
};

// "Ny tuner …": an empty L tuner with the usual defaults.
TEditorRequest NewTunerRequest(const TTunerDefs& defs);
// "Kopier …": the shown tuner as a new own tuner (" (kopi)" after a listed tuner's name).
TEditorRequest CopyTunerRequest(TTunerSelection& selection, const TWindowFields& fields);
// "Rediger …": an own tuner is edited in place; a predefined one becomes a new own
// tuner named " (egen)". False when no listed tuner is selected (the button is disabled).
bool EditTunerRequest(TTunerSelection& selection, TEditorRequest& request);

// Stores the definition in "egne" (a new file name when the name moved it; the previous
// file goes only once the new one is on disk, and only while it still is the file the
// tuner was read from). On failure the error box's text is in `errorText` and no file
// has been removed. `notice`, when given, receives what the user should be told after
// a store (an old file that was left alone), or is emptied.
bool SaveAsOwnTuner(TTunerDef& def, const QString& previousPath, QString& errorText, QString* notice = nullptr);

// Whether storing `def` as the own tuner of `previousPath` writes over that same file.
bool StoresInPlace(const TTunerDef& def, const QString& previousPath);

// The question before a tuner is stored over the file it was read from, when that file
// is no longer the one read (changed, replaced or removed outside the program). Ask is
// false when the file is as it was read; the first button stores all the same.
struct TChangedFileQuestion {
  bool Ask = false;
  QString Title;
  QString Text;  // lines separated by "\n"
  QStringList Buttons;
  int32_t CancelButton = -1;  // "Avbryt": also Escape and the close button of the box
};
TChangedFileQuestion ChangedFileQuestion(const QString& path, const TTunerFileSource& source);
