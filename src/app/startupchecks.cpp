/*
 * Turns plain facts about the program's folders into the message boxes shown at start-up. The
 * caller gathers the facts, among them a write probe of the kind WriteTest makes, and
 * FolderCheckMessages only reads them, so the choice and order of boxes depend on its argument
 * alone. The folder test compares path text and does not touch the disk.
 */
#include "app/startupchecks.h"

#include <QDir>
#include <QFile>

#include "io/numtext.h"

namespace {

// ASCII letters without regard to case, everything else exactly.
bool StartsWithAsciiFolded(const QString& text, const QString& prefix) {
  // An empty prefix counts as no match, or an unknown temporary folder would make every program
  // folder look temporary.
  if (prefix.isEmpty() || text.size() < prefix.size()) return false;
  for (qsizetype i = 0; i < prefix.size(); ++i) {
    QChar a = text.at(i), b = prefix.at(i);
    // Folding stops at code 127, so "TEMP" equals "temp" but "Å" and "å" stay different.
    if (a.unicode() < 128) a = a.toLower();
    if (b.unicode() < 128) b = b.toLower();
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// The prefix test relies on the trailing "/" of tempFolder: "C:/Temp/" must not match
// "C:/Temporary/". The separator after ".zip" likewise demands a folder of that ending, so
// "x.zip.old/" does not count.
bool RunsFromTemporaryFolder(const QString& programFolder, const QString& tempFolder) {
  if (StartsWithAsciiFolded(programFolder, tempFolder)) return true;
  const QString lower = programFolder.toLower();
  return lower.contains(QStringLiteral(".zip/")) || lower.contains(QStringLiteral(".zip\\"));
}

std::vector<TStartupMessage> FolderCheckMessages(const TFolderFacts& facts) {
  std::vector<TStartupMessage> out;
  const QString warning = QStringLiteral("Advarsel");
  if (facts.Installed) {
    // Installed by a package or `cmake --install`: no archive to unpack, no program folder to move.
  } else if (RunsFromTemporaryFolder(facts.ProgramFolder, facts.TempFolder)) {
    out.push_back({TMessageKind::Warning, warning,
                   QStringLiteral("Programmet kjøres fra en midlertidig mappe:\n") + facts.ProgramFolder +
                       QStringLiteral("\n\nDet skjer når programmet startes rett fra zip-filen. Pakk ut hele zip-filen "
                                      "(Pakk ut alle …) til en fast mappe og start programmet derfra, ellers mangler "
                                      "de predefinerte tunerne.")});
  } else if (!facts.PredefinedExists) {
    out.push_back({TMessageKind::Warning, warning,
                   QStringLiteral("Fant ikke mappen med predefinerte tunere:\n") + facts.PredefinedFolder +
                       QStringLiteral("\n\nMappen «predefinerte» skal ligge ved siden av Vindulo.exe. Pakk ut hele "
                                      "zip-filen på nytt.")});
  }
  // Outside the chain above, so this box can follow either of the first two.
  if (!facts.Installed && !facts.ProgramFolderWritable) {
    out.push_back({TMessageKind::Warning, warning,
                   QStringLiteral("Programmet får ikke skrive til programmappen:\n") + facts.ProgramFolder +
                       QStringLiteral("\n\nInnstillingene (vindulo.ini) og egne tunere (mappen «egne») lagres der. "
                                      "Flytt hele mappen Vindulo til et sted du kan skrive til, for eksempel "
                                      "Dokumenter (ikke Programfiler).")});
  }
  if (!facts.MigratedNames.isEmpty()) {
    QString names;
    for (const QString& name : facts.MigratedNames) names += QStringLiteral("\n  ") + name;
    out.push_back({TMessageKind::Information, QStringLiteral("Tunere kopiert"),
                   QStringLiteral("Tunerne dine fra den gamle mappen er kopiert til mappen for egne tunere:\n") +
                       facts.OwnFolder + QStringLiteral("\n") + names +
                       QStringLiteral("\n\nDen gamle mappen er ikke endret og kan slettes når du har sjekket lista.")});
  }
  if (!facts.UnreadableFiles.isEmpty()) {
    const qsizetype n = facts.UnreadableFiles.size();
    QString text = FormatLocal("%d tunerfil(er) kunne ikke leses og er ikke med i lista:", static_cast<int>(n)) +
                   QStringLiteral("\n");
    // Ten names at most keep the box on the screen: 13 files give ten lines and "… og 3 til",
    // exactly ten give no last line. The limit here and in the two expressions below must stay
    // equal.
    for (qsizetype i = 0; i < std::min<qsizetype>(n, 10); ++i)
      text += QStringLiteral("\n• ") + facts.UnreadableFiles.at(i);
    if (n > 10) text += QStringLiteral("\n") + FormatLocal("… og %d til", static_cast<int>(n - 10));
    out.push_back({TMessageKind::Warning, QStringLiteral("Tunerfiler som ikke kan leses"), text});
  }
  return out;
}

// Opening a real file settles the question by trying it. Truncate means that an existing file of
// the probe's name is emptied and then removed, so the name must stay one nobody uses.
bool WriteTest(const QString& folder) {
  QFile probe(QDir(folder).filePath(QStringLiteral("~skrivetest.tmp")));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  probe.close();
  probe.remove();
  return true;
}
