/*
 * Checks what the user is told at program start about folders, settings and tuner files, and what
 * the start cleans up. Most tests fill a TFolderFacts by hand and compare the messages
 * FolderCheckMessages builds from it, so the folders they name need not exist. WriteTest and
 * RemoveLeftoversInOwnFolders work on the disk itself and get a QTemporaryDir each. The Norwegian
 * texts are compared word for word or by their start and end, so a changed wording in the program
 * must be changed here too.
 */
#include <gtest/gtest.h>

#include <sys/time.h>

#include <ctime>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/startupchecks.h"
#include "io/folders.h"
#include "support/qt_print.h"

namespace {

// Facts that give no message by themselves when exe is an ordinary folder; each test then changes
// only the fields it is about. exe must end with a slash, since the subfolder names are appended
// directly.
TFolderFacts Facts(const QString& exe) {
  TFolderFacts f;
  f.ProgramFolder = exe;
  f.TempFolder = QStringLiteral("/tmp/");
  f.PredefinedFolder = exe + QStringLiteral("predefinerte/");
  f.OwnFolder = exe + QStringLiteral("egne/");
  return f;
}

// Keeps the order of the messages, so one comparison covers both which messages come and their
// sequence.
QStringList Titles(const std::vector<TStartupMessage>& messages) {
  QStringList t;
  for (const TStartupMessage& m : messages) t << m.Title;
  return t;
}

// Numbers the files from 1, so a name tells its place in the list: fil10 is the tenth and fil11
// the first one past ten.
QStringList Unreadable(int n) {
  QStringList lines;
  for (int i = 1; i <= n; ++i) lines << QStringLiteral("egne/fil%1.tuner: mangler linjen [Tuner]").arg(i);
  return lines;
}

}  // namespace

// The match goes by whole folder names: "/tmpfiles/" shares its first letters with "/tmp/" but is
// another folder, and "vindulo.zipper" does not end in ".zip". The archive rows lie outside their
// temp folder, so the ".zip" folder alone decides them.
TEST(StartupChecks, TemporaryOrArchiveFolders) {
  const struct {
    const char* exe;
    const char* temp;
    bool temporary;
  } cases[] = {
      {"/tmp/Vindulo/", "/tmp/", true},
      {"/TMP/vindulo/", "/tmp/", true},  // ASCII letters without regard to case
      {"/home/ola/Last ned/Vindulo.ZIP/Vindulo/", "/tmp/", true},
      {"C:\\Users\\ola\\Vindulo.zip\\Vindulo\\", "C:\\Temp\\", true},
      {"/home/ola/Vindulo/", "/tmp/", false},
      {"/home/ola/vindulo.zipper/", "/tmp/", false},
      {"/tmpfiles/Vindulo/", "/tmp/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    EXPECT_EQ(RunsFromTemporaryFolder(QString::fromUtf8(c.exe), QString::fromUtf8(c.temp)), c.temporary);
  }
}

TEST(StartupChecks, MessagesComeInTheirOrderWithTheirTexts) {
  // Started from the temporary folder without predefined tuners: only the temporary-folder
  // warning of the two; then the write test, the copied tuners, the unreadable files.
  TFolderFacts f = Facts(QStringLiteral("/tmp/Vindulo/"));
  f.PredefinedExists = false;
  f.ProgramFolderWritable = false;
  f.MigratedNames = {QStringLiteral("Min tuner"), QStringLiteral("Relé-L (egen)")};
  f.UnreadableFiles = Unreadable(2);
  const std::vector<TStartupMessage> m = FolderCheckMessages(f);
  // Stops the test here on a wrong count, since the lines below index m[0] to m[3].
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(Titles(m), QStringList({"Advarsel", "Advarsel", "Tunere kopiert", "Tunerfiler som ikke kan leses"}));
  EXPECT_TRUE(m[0].Text.startsWith("Programmet kjøres fra en midlertidig mappe:\n/tmp/Vindulo/\n\nDet skjer"));
  EXPECT_TRUE(m[1].Text.startsWith("Programmet får ikke skrive til programmappen:\n/tmp/Vindulo/\n\n"));
  EXPECT_EQ(m[2].Kind, TMessageKind::Information);
  EXPECT_EQ(m[2].Text,
            "Tunerne dine fra den gamle mappen er kopiert til mappen for egne tunere:\n/tmp/Vindulo/egne/\n\n"
            "  Min tuner\n  Relé-L (egen)\n\nDen gamle mappen er ikke endret og kan slettes når du har sjekket lista.");
  EXPECT_EQ(m[3].Text,
            "2 tunerfil(er) kunne ikke leses og er ikke med i lista:\n\n• egne/fil1.tuner: mangler linjen [Tuner]"
            "\n• egne/fil2.tuner: mangler linjen [Tuner]");

  // The same missing folder outside the temporary one now gets its own warning, which shows that
  // the temporary-folder warning replaced it above.
  TFolderFacts fixed = Facts(QStringLiteral("/opt/Vindulo/"));
  fixed.PredefinedExists = false;
  const std::vector<TStartupMessage> missing = FolderCheckMessages(fixed);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].Text, "Fant ikke mappen med predefinerte tunere:\n/opt/Vindulo/predefinerte/\n\nMappen "
                             "«predefinerte» skal ligge ved siden av Vindulo.exe. Pakk ut hele zip-filen på nytt.");
  EXPECT_TRUE(FolderCheckMessages(Facts(QStringLiteral("/opt/Vindulo/"))).empty());
}

TEST(StartupChecks, InstalledProgramReportsOnlyTheUsersTuners) {
  // Installed under /tmp and not writable: neither is the user's concern, no folder warning.
  TFolderFacts f = Facts(QStringLiteral("/tmp/usr/bin/"));
  f.Installed = true;
  f.ProgramFolderWritable = false;
  EXPECT_TRUE(FolderCheckMessages(f).empty());
  // Messages about the user's own tuner files still come when Installed is set.
  f.MigratedNames = {QStringLiteral("Min tuner")};
  f.UnreadableFiles = Unreadable(1);
  EXPECT_EQ(Titles(FolderCheckMessages(f)), QStringList({"Tunere kopiert", "Tunerfiler som ikke kan leses"}));
}

TEST(StartupChecks, UnreadableFilesListTenAndCountTheRest) {
  // The tail counts what the list leaves out: 11 files give 11 - 10 = 1 and 25 give 15. With
  // exactly 10 nothing is left out, and nullptr stands for no tail.
  const struct {
    int n;
    int bullets;
    const char* tail;
  } cases[] = {{10, 10, nullptr}, {11, 10, "\n… og 1 til"}, {25, 10, "\n… og 15 til"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    TFolderFacts f = Facts(QStringLiteral("/opt/Vindulo/"));
    f.UnreadableFiles = Unreadable(c.n);
    const std::vector<TStartupMessage> m = FolderCheckMessages(f);
    ASSERT_EQ(m.size(), 1u);
    // The heading gives the full number of files, not the number listed.
    EXPECT_TRUE(m[0].Text.startsWith(QStringLiteral("%1 tunerfil(er)").arg(c.n)));
    // Every listed file starts with this line break and bullet, so counting them counts the listed
    // files.
    EXPECT_EQ(m[0].Text.count(QStringLiteral("\n• ")), c.bullets);
    EXPECT_TRUE(m[0].Text.contains("fil10.tuner"));
    EXPECT_FALSE(m[0].Text.contains("fil11.tuner"));
    if (c.tail) {
      EXPECT_TRUE(m[0].Text.endsWith(QString::fromUtf8(c.tail)));
    } else {
      EXPECT_FALSE(m[0].Text.contains(QStringLiteral("… og")));
    }
  }
}

TEST(StartupChecks, WriteTestLeavesNothingBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(WriteTest(dir.path()));
  // QDir::Hidden is needed because entryList otherwise skips names starting with a dot, and a
  // leftover with such a name would go unseen.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(WriteTest(dir.filePath(QStringLiteral("finnes-ikke"))));
}

// Without a home folder, or with a settings folder the program cannot use, the user is
// told why, once; noted tuner files are listed.
TEST(StartupChecks, SettingsThatCannotBeStored) {
  TFolderFacts f = Facts(QStringLiteral("/usr/bin/"));
  f.Installed = true;
  f.SettingsFolder = QStringLiteral("/home/la9xx/.config/vindulo/");
  // The reason is given in lower case without a full stop; the message must show it as a sentence
  // of its own, "Ingen tilgang."
  f.SettingsProblem = QStringLiteral("ingen tilgang");
  std::vector<TStartupMessage> m = FolderCheckMessages(f);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Text, QString::fromUtf8("Innstillingene kan ikke lagres i mappen:\n/home/la9xx/.config/vindulo/\n\n"
                                         "Ingen tilgang.\n\nEndringer i innstillingene gjelder bare til programmet "
                                         "lukkes."));
  // SettingsProblem is still set from above, yet only one warning may come: the missing home
  // folder takes the place of the settings folder's message.
  f.NoHomeFolder = true;
  f.NotedFiles = {QStringLiteral("egne/pi.tuner: EkstraCAntenne_pF har mer enn 12 verdier")};
  m = FolderCheckMessages(f);
  EXPECT_EQ(Titles(m), QStringList({"Advarsel", "Merknader til tunerfiler"}));
  EXPECT_TRUE(m[0].Text.startsWith("Fant ingen hjemmemappe")) << m[0].Text.toStdString();
  EXPECT_TRUE(m[1].Text.endsWith(QString::fromUtf8("\n• egne/pi.tuner: EkstraCAntenne_pF har mer enn 12 verdier")));
}

// At start the program's own folders lose what a killed writer left, and nothing else.
TEST(StartupChecks, LeftoversInTheOwnFoldersGo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // RemoveLeftoversInOwnFolders takes no argument and finds its folders through this setting, so
  // it must be set before the call.
  SetProgramFolder(dir.path());
  ASSERT_TRUE(QDir().mkpath(dir.filePath("predefinerte")));
  ASSERT_TRUE(QDir().mkpath(dir.filePath("egne")));
  // The first two have the prefix and eight characters after it, one in egne and one in the
  // program folder itself, and must go. The third has the prefix but a single character after it,
  // and the fourth lacks the prefix; both must stay.
  const QStringList files = {"egne/.vindulo-tmp-abcd1234", ".vindulo-tmp-0000zzzz", "egne/.vindulo-tmp-x", "notater.tmp"};
  for (const QString& name : files) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Access and modification time are both set five minutes back. The files that must stay are
    // just as old as the others, so it is their names that spare them, not their age.
    const timeval old[2] = {{::time(nullptr) - 300, 0}, {::time(nullptr) - 300, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(dir.filePath(name)).constData(), old), 0);
  }
  RemoveLeftoversInOwnFolders();
  SetProgramFolder(QString());
  EXPECT_FALSE(QFile::exists(dir.filePath(files[0])));
  EXPECT_FALSE(QFile::exists(dir.filePath(files[1])));
  EXPECT_TRUE(QFile::exists(dir.filePath(files[2])));
  EXPECT_TRUE(QFile::exists(dir.filePath(files[3])));
}
