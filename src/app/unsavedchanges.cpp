/*
 * Composes the question asked when a changed tuner would be left unsaved, checks the name for a
 * new tuner, and makes the definitions to store. The file state decides which answers are offered;
 * the caller maps the pressed button to an answer by its index and then uses SavedInPlace or
 * SavedAsNew. Nothing is written to disk here: both return a changed copy of the working
 * definition.
 */
#include "app/unsavedchanges.h"

#include "app/fieldrules.h"

#include <QCoreApplication>

#include "io/usertext.h"

namespace {

// The separator appears only between two notes, so an empty note does not start with a dot.
QString AppendNote(const QString& note, const QString& addition) {
  return note + (note.isEmpty() ? QString() : QStringLiteral(" · ")) + addition;
}

}  // namespace

TUnsavedQuestion UnsavedChangesQuestion(const TTunerDef& file, const QString& changeList) {
  TUnsavedQuestion q;
  q.Title = QCoreApplication::translate("UnsavedChanges", "Endret tuner");
  // A name from a file, shown so that no control or direction character can turn the text around.
  const QString name = ReadableText(file.Navn, 4096);
  const QString changes = ShownChangeList(changeList);
  if (file.IsOwn) {
    // Both texts go into one arg call, so a "%2" inside a tuner name is not taken for a
    // placeholder.
    q.Text = QCoreApplication::translate("UnsavedChanges",
                                         "Du har endret tunerdata for «%1» (%2), og endringene er ikke lagret.\n\n"
                                         "Vil du lagre endringene?")
                 .arg(name, changes);
    q.Buttons << QCoreApplication::translate("UnsavedChanges", "Lagre i «%1»").arg(name);
    // Buttons and Answers must grow in step, as the index of a button is the index of its answer.
    q.Answers.push_back(TUnsavedAnswer::SaveInPlace);
  } else {
    q.Text = QCoreApplication::translate("UnsavedChanges",
                                         "Du har endret tunerdata for «%1» (%2), og endringene er ikke lagret.\n\n"
                                         "«%1» er predefinert og endres ikke. Vil du lagre endringene som en egen tuner?")
                 .arg(name, changes);
  }
  q.Buttons << QCoreApplication::translate("UnsavedChanges", "Lagre som ny …")
            << QCoreApplication::translate("UnsavedChanges", "Forkast")
            << QCoreApplication::translate("UnsavedChanges", "Avbryt");
  q.Answers.insert(q.Answers.end(), {TUnsavedAnswer::SaveAsNew, TUnsavedAnswer::Discard, TUnsavedAnswer::Cancel});
  // Cancel is last in both cases: index 3 for an own tuner, 2 for a predefined one.
  q.CancelButton = static_cast<int32_t>(q.Answers.size()) - 1;
  return q;
}

QString NewTunerNameError(const TTunerDefs& catalogue, const QString& name) {
  if (name.isEmpty()) return QCoreApplication::translate("UnsavedChanges", "Navnet kan ikke være tomt.");
  for (const TTunerDef& d : catalogue)
    if (SameTextAscii(d.Navn, name))
      return QCoreApplication::translate("UnsavedChanges", "Det finnes allerede en tuner som heter «%1». Velg et annet navn.").arg(name);
  return {};
}

TTunerDef SavedInPlace(const TTunerDef& working, const TTunerDef& file, const QString& changeList, const QDate& date) {
  TTunerDef d = working;
  // The file name comes from the file state, so the result replaces that same file, while the name
  // and values are the working copy's.
  d.FileName = file.FileName;
  d.IsOwn = true;
  d.Merknad = AppendNote(d.Merknad, QStringLiteral("Endret ") + date.toString(QStringLiteral("yyyy-MM-dd")) +
                                        QStringLiteral(": ") + changeList + QStringLiteral("."));
  return d;
}

TTunerDef SavedAsNew(const TTunerDef& working, const TTunerDef& file, const QString& name, const QString& changeList,
                     const QDate& date) {
  TTunerDef d = working;
  d.Navn = name;
  d.Sikkerhet = QStringLiteral("Endret av bruker");
  // Names the source through file.Navn, because d.Navn already holds the new name. The note is
  // stored data and is not passed through translate.
  d.Merknad = AppendNote(d.Merknad, QStringLiteral("Laget fra «") + file.Navn + QStringLiteral("» ") +
                                        date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(": endret ") +
                                        changeList + QStringLiteral("."));
  return d;
}
