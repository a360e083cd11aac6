/*
 * Turns facts about the program's folders and tuner files into the message boxes shown at
 * start-up, and looks after the folders the program writes to. The caller fills a facts record,
 * CheckSettingsFolder adds the settings part, and FolderCheckMessages then builds the boxes from
 * the record alone, without touching the disk. Installed must be set before CheckSettingsFolder
 * runs, since it decides whether the settings folder is tested.
 */
#include "app/startupchecks.h"

#include <QCoreApplication>

#include <QDir>

#include "io/fileio.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// ASCII letters without regard to case, everything else exactly.
bool StartsWithAsciiFolded(const QString& text, const QString& prefix) {
  // An empty prefix would fit every path, so an unknown temporary folder counts as no match.
  if (prefix.isEmpty() || text.size() < prefix.size()) return false;
  for (qsizetype i = 0; i < prefix.size(); ++i) {
    QChar a = text.at(i), b = prefix.at(i);
    // Only ASCII letters are folded: "C:/TEMP/" fits "c:/temp/x/", while "Å" and "å" stay
    // different.
    if (a.unicode() < 128) a = a.toLower();
    if (b.unicode() < 128) b = b.toLower();
    if (a != b) return false;
  }
  return true;
}

}  // namespace

bool RunsFromTemporaryFolder(const QString& programFolder, const QString& tempFolder) {
  // The trailing "/" of the temporary folder keeps neighbours apart: "/tmp/" does not match
  // "/tmpfiles/".
  if (StartsWithAsciiFolded(programFolder, tempFolder)) return true;
  // A path that goes on after ".zip" lies inside an archive or a folder named like one; both
  // separators are accepted, in any letter case.
  const QString lower = programFolder.toLower();
  return lower.contains(QStringLiteral(".zip/")) || lower.contains(QStringLiteral(".zip\\"));
}

// Boxes come in the order of the checks. The first chain gives at most one, because a temporary
// folder already explains missing predefined tuners; the later checks are independent, so several
// boxes can follow each other.
std::vector<TStartupMessage> FolderCheckMessages(const TFolderFacts& facts) {
  std::vector<TStartupMessage> out;
  const QString warning = QCoreApplication::translate("StartupChecks", "Advarsel");
  if (facts.Installed) {
    // Installed by a package or `cmake --install`: no archive to unpack, no program folder to move.
  } else if (RunsFromTemporaryFolder(facts.ProgramFolder, facts.TempFolder)) {
    out.push_back({TMessageKind::Warning, warning,
                   QCoreApplication::translate("StartupChecks", "Programmet kjøres fra en midlertidig mappe:\n%1\n\n"
                                               "Det skjer når programmet startes rett fra zip-filen. Pakk ut hele zip-filen "
                                               "(Pakk ut alle …) til en fast mappe og start programmet derfra, ellers mangler "
                                               "de predefinerte tunerne.")
                       .arg(facts.ProgramFolder)});
  } else if (!facts.PredefinedExists) {
    out.push_back({TMessageKind::Warning, warning,
                   QCoreApplication::translate("StartupChecks", "Fant ikke mappen med predefinerte tunere:\n%1\n\n"
                                               "Mappen «predefinerte» skal ligge ved siden av Vindulo.exe. Pakk ut hele "
                                               "zip-filen på nytt.")
                       .arg(facts.PredefinedFolder)});
  }
  // Separate from the chain above, so a temporary folder that is also write-protected gives two
  // boxes. An installed program keeps its settings elsewhere and is not asked for this.
  if (!facts.Installed && !facts.ProgramFolderWritable) {
    out.push_back({TMessageKind::Warning, warning,
                   QCoreApplication::translate("StartupChecks", "Programmet får ikke skrive til programmappen:\n%1\n\n"
                                               "Innstillingene (vindulo.ini) og egne tunere (mappen «egne») lagres der. "
                                               "Flytt hele mappen Vindulo til et sted du kan skrive til, for eksempel "
                                               "Dokumenter (ikke Programfiler).")
                       .arg(facts.ProgramFolder)});
  }
  // Comes before the settings problem: without a home folder nothing is stored at all, and a
  // second box about the settings folder would add nothing.
  if (facts.NoHomeFolder) {
    out.push_back({TMessageKind::Warning, warning,
                   QCoreApplication::translate("StartupChecks","Fant ingen hjemmemappe: HOME er ikke satt, og brukerdatabasen har ingen hjemmemappe "
                                  "for denne brukeren.\n\nInnstillinger og egne tunere lagres derfor ikke. Det du endrer "
                                  "og lager, gjelder bare til programmet lukkes.")});
  } else if (!facts.SettingsProblem.isEmpty()) {
    // Both texts go into one arg call, which fills %1 and %2 in a single pass. Chained calls would
    // also replace a "%2" that happens to stand in the folder's name.
    out.push_back({TMessageKind::Warning, warning,
                   QCoreApplication::translate("StartupChecks", "Innstillingene kan ikke lagres i mappen:\n%1\n\n%2\n\n"
                                               "Endringer i innstillingene gjelder bare til programmet lukkes.")
                       .arg(ReadableText(QDir::toNativeSeparators(facts.SettingsFolder), 4096),
                            AsSentence(facts.SettingsProblem))});
  }
  if (!facts.MigratedNames.isEmpty()) {
    QString names;
    // Each name brings its own line break in front, which leaves an empty line between the folder
    // and the first name.
    for (const QString& name : facts.MigratedNames) names += QStringLiteral("\n  ") + name;
    out.push_back({TMessageKind::Information, QCoreApplication::translate("StartupChecks", "Tunere kopiert"),
                   QCoreApplication::translate("StartupChecks", "Tunerne dine fra den gamle mappen er kopiert til mappen for egne tunere:\n"
                                               "%1\n%2\n\n"
                                               "Den gamle mappen er ikke endret og kan slettes når du har sjekket lista.")
                       .arg(facts.OwnFolder, names)});
  }
  if (!facts.NotedFiles.isEmpty()) {
    QString text = QCoreApplication::translate("StartupChecks", "Noen tunere er lest inn med en merknad:\n");
    for (const QString& line : facts.NotedFiles) text += QStringLiteral("\n• ") + line;
    out.push_back({TMessageKind::Warning, QCoreApplication::translate("StartupChecks", "Merknader til tunerfiler"), text});
  }
  if (!facts.UnreadableFiles.isEmpty()) {
    const qsizetype n = facts.UnreadableFiles.size();
    // translate takes the number for %n as an int and uses it to choose the plural form.
    const int count = static_cast<int>(n);
    QString text = QCoreApplication::translate("StartupChecks", "%n tunerfil(er) kunne ikke leses og er ikke med i lista:",
                                               nullptr, count) +
                   QStringLiteral("\n");
    // At most ten files are listed so the box keeps a bounded height. 13 files give ten lines and
    // "… og 3 til"; exactly ten give no closing line.
    for (qsizetype i = 0; i < std::min<qsizetype>(n, 10); ++i)
      text += QStringLiteral("\n• ") + facts.UnreadableFiles.at(i);
    if (n > 10) text += QStringLiteral("\n") + QCoreApplication::translate("StartupChecks", "… og %1 til").arg(FormatLocal("%d", static_cast<int>(n - 10)));
    out.push_back({TMessageKind::Warning, QCoreApplication::translate("StartupChecks", "Tunerfiler som ikke kan leses"), text});
  }
  return out;
}

bool WriteTest(const QString& folder) { return CanCreateFileIn(folder); }

// NoHomeFolder is set on every call. SettingsFolder and SettingsProblem are filled only for an
// installed program with a home folder; otherwise they keep what the caller put there.
void CheckSettingsFolder(TFolderFacts& facts) {
  facts.NoHomeFolder = SessionOnly();
  if (!facts.Installed || facts.NoHomeFolder) return;
  const QString path = SettingsPath();
  if (path.isEmpty()) {
    facts.SettingsProblem = QCoreApplication::translate("StartupChecks", "det finnes ingen mappe for innstillingene");
    return;
  }
  facts.SettingsFolder = FolderOf(path) + u'/';
  facts.SettingsProblem = FolderWriteProblem(facts.SettingsFolder);
}

void RemoveLeftoversInOwnFolders() {
  // Either path can be empty, and then that folder is skipped; FolderOf is called only for a
  // settings path that exists as text.
  for (const QString& folder : {OwnFolder(false), SettingsPath().isEmpty() ? QString() : FolderOf(SettingsPath())})
    if (!folder.isEmpty()) RemoveLeftoverTemporaryFiles(folder);
}

// Only builds the box; the reason is a phrase, such as SaveSettingsFile gives, and is made a
// sentence here.
TStartupMessage SettingsNotSavedMessage(const QString& path, const QString& reason) {
  return {TMessageKind::Error, QStringLiteral("Vindulo"),
          QCoreApplication::translate("StartupChecks", "Innstillingene kunne ikke lagres i %1:\n%2")
              .arg(ReadableText(QDir::toNativeSeparators(path), 4096), AsSentence(reason))};
}
