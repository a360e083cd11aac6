#include "app/unsavedchanges.h"

#include "io/usertext.h"

namespace {

QString AppendNote(const QString& note, const QString& addition) {
  return note + (note.isEmpty() ? QString() : QStringLiteral(" · ")) + addition;
}

}  // namespace

TUnsavedQuestion UnsavedChangesQuestion(const TTunerDef& file, const QString& changeList) {
  TUnsavedQuestion q;
  q.Title = QStringLiteral("Endret tuner");
  // A name from a file, shown so that no control or direction character can turn the text around.
  const QString name = ReadableText(file.Navn, 4096);
  const QString msg = QStringLiteral("Du har endret tunerdata for «") + name + QStringLiteral("» (") + changeList +
                      QStringLiteral("), og endringene er ikke lagret.");
  if (file.IsOwn) {
    q.Text = msg + QStringLiteral("\n\nVil du lagre endringene?");
    q.Buttons << QStringLiteral("Lagre i «") + name + QStringLiteral("»");
    q.Answers.push_back(TUnsavedAnswer::SaveInPlace);
  } else {
    q.Text = msg + QStringLiteral("\n\n«") + name +
             QStringLiteral("» er predefinert og endres ikke. Vil du lagre endringene som en egen tuner?");
  }
  q.Buttons << QStringLiteral("Lagre som ny …") << QStringLiteral("Forkast") << QStringLiteral("Avbryt");
  q.Answers.insert(q.Answers.end(), {TUnsavedAnswer::SaveAsNew, TUnsavedAnswer::Discard, TUnsavedAnswer::Cancel});
  q.CancelButton = static_cast<int32_t>(q.Answers.size()) - 1;
  return q;
}

QString NewTunerNameError(const TTunerDefs& catalogue, const QString& name) {
  if (name.isEmpty()) return QStringLiteral("Navnet kan ikke være tomt.");
  for (const TTunerDef& d : catalogue)
    if (SameTextAscii(d.Navn, name))
      return QStringLiteral("Det finnes allerede en tuner som heter «") + name + QStringLiteral("». Velg et annet navn.");
  return {};
}

TTunerDef SavedInPlace(const TTunerDef& working, const TTunerDef& file, const QString& changeList, const QDate& date) {
  TTunerDef d = working;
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
  d.Merknad = AppendNote(d.Merknad, QStringLiteral("Laget fra «") + file.Navn + QStringLiteral("» ") +
                                        date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(": endret ") +
                                        changeList + QStringLiteral("."));
  return d;
}
