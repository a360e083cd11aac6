/*
 * Tests the tuner catalogue on real files: where the folders lie, how a tuner's name becomes a
 * file name, how files are loaded, sorted, stored, moved and copied over from two older folders.
 * The fixture points both the program folder and the per-user folder into a temporary directory,
 * and the paths asked for afterwards follow from those two settings. A typical test writes files
 * there, makes one call, and then checks the returned list, the Norwegian message and what is left
 * on disk. The shipped tuners are tested without the fixture, straight from the data folder.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/cabledata.h"
#include "io/fileio.h"
#include "io/folders.h"
#include "io/tunerlib.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/tuner_files.h"

namespace {

// Gives the names in catalogue order, so one comparison checks both which tuners were loaded and
// how they were sorted.
QStringList Names(const TTunerDefs& defs) {
  QStringList out;
  for (const TTunerDef& d : defs) out << d.Navn;
  return out;
}

// A program folder of its own for every test, and an empty per-user folder.
class TunerFolders : public ::testing::Test {
 protected:
  // Neither folder is created here; a test that needs files writes them, which lets FolderPaths
  // see that "egne" is absent at first. The validity check comes first because both paths are
  // built from FDir.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetProgramFolder(FDir.filePath("program"));
    FConfig.Set(FDir.filePath("config"));
  }
  // The program folder is set through a free function and outlives the fixture object, so it is
  // reset before the temporary directory disappears.
  void TearDown() override { SetProgramFolder(QString()); }
  QString Program(const QString& rel) const { return FDir.filePath("program/" + rel); }

  // Members are destroyed in reverse order, so this directory, which deletes itself with its
  // contents, is still there when FConfig goes.
  QTemporaryDir FDir;
#ifdef _WIN32
  EnvGuard FConfig{"LOCALAPPDATA"};  // the per-user folder of earlier versions on Windows
#else
  EnvGuard FConfig{"XDG_CONFIG_HOME"};
#endif
};

}  // namespace

TEST_F(TunerFolders, FolderPaths) {
  EXPECT_EQ(ProgramFolder(), FDir.filePath("program") + "/");
  EXPECT_EQ(PredefinedFolder(), Program("predefinerte/"));
  EXPECT_EQ(OwnFolder(), Program("egne/"));
  // Asking for the path alone creates nothing; only the call with true makes the folder.
  EXPECT_FALSE(QDir(OwnFolder()).exists());
  EXPECT_TRUE(QDir(OwnFolder(true)).exists());
  EXPECT_EQ(OldFolder1(), Program("tunere/"));
  EXPECT_EQ(SettingsPath(), Program("vindulo.ini"));
  // The second older folder lies under the per-user folder, unlike the first, and so depends on
  // the environment variable that FConfig sets.
  EXPECT_EQ(OldFolder2(), FDir.filePath("config/Vindulo/egne/"));
  EXPECT_EQ(OldSettingsPath(), FDir.filePath("config/Vindulo/vindulo.ini"));
}

// Accents are stripped and letters lowered. Spaces, commas and dots separate, and a run of them
// gives one underscore, while underscores already in the name stay as they are. A slash separates
// only between numbers: "1/4" gives "1_4", but "etc/passwd" gives "etcpasswd". A dash of any width
// between digits becomes a hyphen, so "3–30" and "3-30" share a file name; the long dashes in "a–b
// 1–" vanish. When nothing usable is left, as with "..", the name is "tuner".
TEST(TunerFileNames, NameRules) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"Min Tuner (ny)", "min_tuner_ny.tuner"},
      {"Ærlig tuner", "aerlig_tuner.tuner"},
      {"Ω", "tuner.tuner"},
      {"a,,b", "a_b.tuner"},
      {"x_y", "x_y.tuner"},
      {"_a__b.", "_a__b.tuner"},
      {"Relé-L 7×7 Ø/Å/ü", "rele-l_7x7_oau.tuner"},
      {"../../etc/passwd", "etcpasswd.tuner"},
      {"..\\..\\Windows\\win.ini", "windowswin_ini.tuner"},
      {"C:\\x", "cx.tuner"},
      {"..", "tuner.tuner"},
      {"", "tuner.tuner"},
      {"Relé-L 7×7, 0,1–10 µH / 10–1000 pF (endret)", "rele-l_7x7_0_1-10_uh_10-1000_pf_endret.tuner"},
      {"T 3–30 MHz", "t_3-30_mhz.tuner"},
      {"T 3-30 MHz", "t_3-30_mhz.tuner"},
      {"L 1—2 \u2212 3\u22124", "l_1-2_3-4.tuner"},
      {"Balun 1/4", "balun_1_4.tuner"},
      {"Balun 1 / 4", "balun_1_4.tuner"},
      {"a–b 1–", "ab_1.tuner"},
      {"Spole 2,5 μH", "spole_2_5_uh.tuner"},
      {"1,5,7", "1_5_7.tuner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TunerFileName(QString::fromUtf8(c.name)), QString(c.file));
  }
}

// Whatever the name, the file stays directly in "egne".
TEST_F(TunerFolders, OwnFileNamesStayInTheOwnFolder) {
  // The pattern allows no slash, backslash, colon or space, and no dot before the extension. An
  // optional number at the end is what a name already in use would add.
  const QRegularExpression plain("^[a-z0-9_-]+(_[0-9]+)?\\.tuner$");
  for (const char* name : {"../../x", "/etc/passwd", "a/../../b", "..", "\\\\server\\share\\x", "C:\\a", "~/x",
                           "nul", "a\nb", "a\tb"}) {
    SCOPED_TRACE(name);
    // The empty second argument means the tuner has no file yet. The call only works out a path;
    // nothing is written.
    const QString path = UniqueOwnFileName(QString::fromUtf8(name), QString());
    const QFileInfo info(path);
    // Comparing the resolved parent folder catches a ".." that a check of the text's start would
    // miss. absolutePath() has no slash at the end, hence the one added.
    EXPECT_EQ(info.absolutePath() + "/", OwnFolder());
    EXPECT_TRUE(plain.match(info.fileName()).hasMatch()) << path.toStdString();
  }
}

TEST_F(TunerFolders, UniqueOwnFileNames) {
  WriteFile(Program("egne/min_tuner.tuner"), SmallTunerFile("a"));
  WriteFile(Program("egne/min_tuner_2.tuner"), SmallTunerFile("b"));
  // Both "min_tuner" and "min_tuner_2" are in use, so the count goes on to 3.
  EXPECT_EQ(UniqueOwnFileName("Min tuner", QString()), Program("egne/min_tuner_3.tuner"));
  // A tuner's present file counts as free for that tuner. Otherwise saving it again would move it
  // to "min_tuner_3".
  EXPECT_EQ(UniqueOwnFileName("Min tuner", Program("egne/min_tuner_2.tuner")), Program("egne/min_tuner_2.tuner"));
  EXPECT_EQ(UniqueOwnFileName("Min tuner", Program("egne/min_tuner.tuner")), Program("egne/min_tuner.tuner"));
  EXPECT_EQ(UniqueOwnFileName("Annen", QString()), Program("egne/annen.tuner"));
}

// Files named before ranges kept their numbers keep their names; new files get the new ones.
TEST_F(TunerFolders, OwnFilesNamedByTheOlderRuleKeepTheirNames) {
  const QString name = QString::fromUtf8("Relé-L 7×7, 0,1–10 µH / 10–1000 pF (endret)");
  // The older rule dropped dashes and the µ, so "0,1–10 µH" became "0_110_h" where it now becomes
  // "0_1-10_uh". A present file is kept if it has the older name, with or without a number such as
  // "_2" after it. The ending "_x" is not a number, so that file gets the new name, as does one
  // named something else entirely.
  const struct {
    const char* current;
    const char* expected;
  } cases[] = {
      {"egne/rele-l_7x7_0_110_h_101000_pf_endret.tuner", "egne/rele-l_7x7_0_110_h_101000_pf_endret.tuner"},
      {"egne/rele-l_7x7_0_110_h_101000_pf_endret_2.tuner", "egne/rele-l_7x7_0_110_h_101000_pf_endret_2.tuner"},
      {"egne/rele-l_7x7_0_110_h_101000_pf_endret_x.tuner", "egne/rele-l_7x7_0_1-10_uh_10-1000_pf_endret.tuner"},
      {"egne/annen.tuner", "egne/rele-l_7x7_0_1-10_uh_10-1000_pf_endret.tuner"},
      {"", "egne/rele-l_7x7_0_1-10_uh_10-1000_pf_endret.tuner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    const QString current = *c.current ? Program(c.current) : QString();
    if (!current.isEmpty()) WriteFile(current, SmallTunerFile(name.toUtf8()));
    EXPECT_EQ(UniqueOwnFileName(name, current), Program(c.expected));
    // Removed so that the next case finds no files but its own.
    if (!current.isEmpty()) QFile::remove(current);
  }
  // A tuner given another name moves to the new rule's file.
  const QString old = Program("egne/rele-l_7x7_0_110_h_101000_pf_endret.tuner");
  WriteFile(old, SmallTunerFile(name.toUtf8()));
  EXPECT_EQ(UniqueOwnFileName("Ny 1–2", old), Program("egne/ny_1-2.tuner"));
}

TEST_F(TunerFolders, CatalogueOrderAndErrors) {
  WriteFile(Program("predefinerte/b.tuner"), SmallTunerFile("Bravo"));
  WriteFile(Program("predefinerte/a.tuner"), SmallTunerFile("alfa"));
  WriteFile(Program("predefinerte/z.tuner"), SmallTunerFile("\xC3\x85se"));  // "Åse": bytes above ASCII sort last
  WriteFile(Program("predefinerte/notes.txt"), SmallTunerFile("Ikke med"));
  WriteFile(Program("egne/x.tuner"), SmallTunerFile("Charlie"));
  WriteFile(Program("egne/y.tuner"), SmallTunerFile("Alfa lang"));
  WriteFile(Program("egne/bad.tuner"), "; ingen seksjon\r\n");
  // A folder whose name ends in ".tuner" must be neither loaded nor reported.
  QDir().mkpath(Program("egne/sub.tuner"));

  // The list starts with one tuner in it, to show that loading replaces the content and does not
  // add to it.
  TTunerDefs defs{TTunerDef{}};
  QStringList errors{"old"};
  errors.clear();
  LoadAllTuners(defs, &errors);
  // Predefined tuners come first and own tuners after them, each group sorted by itself with ASCII
  // case ignored. That is why "Alfa lang" stands after "Åse", and "alfa" before "Bravo".
  EXPECT_EQ(Names(defs), (QStringList{"alfa", "Bravo", QString::fromUtf8("Åse"), "Alfa lang", "Charlie"}));
  EXPECT_EQ(errors, QStringList{"egne" + QString(QDir::separator()) + "bad.tuner: mangler linjen [Tuner]"});
  // Indexes 0 to 2 are the three predefined tuners; own ones start at 3.
  for (size_t i = 0; i < defs.size(); ++i) EXPECT_EQ(defs[i].IsOwn, i >= 3) << i;
  EXPECT_EQ(defs[0].FileName, Program("predefinerte/a.tuner"));

  // Missing folders give an empty catalogue without errors.
  SetProgramFolder(FDir.filePath("nowhere"));
  // The list still holds five tuners from the call above, so an empty result also shows that they
  // were cleared.
  LoadAllTuners(defs, &errors);
  EXPECT_TRUE(defs.empty());
  LoadTunerFolder(QString(), false, defs, nullptr);
  EXPECT_TRUE(defs.empty());
}

// Files a hostile or messy folder can hold: each is reported with its reason, none
// hangs the loading (a link to /dev/zero would be read for ever), and a name with
// control characters is shown escaped.
TEST_F(TunerFolders, FilesThatCannotBeTunersAreReported) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: links to /dev/zero and control characters in file names";
#else
  WriteFile(Program("egne/ok.tuner"), SmallTunerFile("Grei"));
  ASSERT_TRUE(QFile::link("/dev/zero", Program("egne/null.tuner")));
  // The filler alone is as long as the limit, so the lines before it push the file over whatever
  // their length.
  WriteFile(Program("egne/stor.tuner"),
            SmallTunerFile("Stor") + "Merknad=" + QByteArray(kTunerFileMaxBytes, 'x') + "\r\n");
  // The length is given because the text contains zero bytes and would otherwise end at the first
  // one. It is two bytes of byte order mark plus seven characters of two bytes each, 16 in all.
  // The bytes FF and FE never occur in UTF-8.
  WriteFile(Program("egne/utf16.tuner"), QByteArray("\xFF\xFE[\0T\0u\0n\0e\0r\0]\0", 16));
  WriteFile(Program("egne/linje\x01skift.tuner"), "[Tuner]\r\n");

  TTunerDefs defs;
  QStringList errors;
  LoadAllTuners(defs, &errors);
  EXPECT_EQ(Names(defs), QStringList{"Grei"});
  // Sorted so that the comparison does not depend on the order in which the files were read.
  errors.sort();
  EXPECT_EQ(errors, (QStringList{
                        "egne/linje\\x01skift.tuner: mangler linjen [Tuner]",
                        QString::fromUtf8("egne/null.tuner: kan ikke åpnes (det er ikke en vanlig fil (men en enhet, "
                                          "FIFO eller sokkel))"),
                        QString::fromUtf8("egne/stor.tuner: kan ikke åpnes (filen er større enn 1 MB)"),
                        "egne/utf16.tuner: er ikke tekst i UTF-8",
                    }));

  // The migration passes such files by as well.
  ASSERT_TRUE(QDir().mkpath(Program("tunere")));
  ASSERT_TRUE(QFile::link("/dev/zero", Program("tunere/null.tuner")));
  QStringList copied;
  QString error;
  // A file that cannot be read is no reason for the migration to fail: it returns true and copies
  // nothing.
  EXPECT_TRUE(MigrateOldFolders(copied, error)) << error.toStdString();
  EXPECT_TRUE(copied.isEmpty());
#endif
}

// Names equal but for ASCII case keep the order the file system returned them in.
TEST_F(TunerFolders, EqualNamesKeepFileSystemOrder) {
  // All four names compare as equal, so any sort that is not stable could shuffle them.
  const char* names[] = {"Tuner", "TUNER", "tuner", "tUNER"};
  for (int i = 0; i < 4; ++i) WriteFile(Program(QString("predefinerte/t%1.tuner").arg(i)), SmallTunerFile(names[i]));
  // The expected order is not fixed but taken from an unsorted listing of the same folder, since
  // it differs between file systems.
  const QStringList order =
      QDir(PredefinedFolder()).entryList({"*.tuner"}, QDir::Files | QDir::Hidden, QDir::NoSort);
  QStringList expected;
  // The digit after the "t" leads back to the name written in that file: "t2.tuner" gives index 2,
  // "tuner".
  for (const QString& f : order) expected << names[f.mid(1, 1).toInt()];
  TTunerDefs defs;
  LoadTunerFolder(PredefinedFolder(), false, defs, nullptr);
  EXPECT_EQ(Names(defs), expected);
  // A name that is the start of another sorts before it.
  EXPECT_EQ(CompareNames("abc", "ABCD"), -1);
  EXPECT_EQ(CompareNames("b", "A"), 1);
  EXPECT_EQ(CompareNames("aBc", "AbC"), 0);
}

TEST_F(TunerFolders, StoreOwnTuner) {
  TTunerDef d;
  d.Navn = "Min tuner";
  d.Kobling = "L";
  // Values are in henry and farad: 1 µH and 10 pF.
  d.L = {1e-6};
  d.C = {1e-11};
  QString error;
  // Success also fills in the file name and the own mark on the tuner passed in, and the steps
  // below rely on that file name.
  ASSERT_TRUE(StoreOwnTuner(d, QString(), error)) << error.toStdString();
  EXPECT_EQ(d.FileName, Program("egne/min_tuner.tuner"));
  EXPECT_TRUE(d.IsOwn);
  EXPECT_TRUE(QFile::exists(d.FileName));

  // Storing again under the same name keeps the file; a new name moves it.
  const QString first = d.FileName;
  ASSERT_TRUE(StoreOwnTuner(d, first, error));
  EXPECT_EQ(d.FileName, first);
  d.Navn = "Nytt navn";
  ASSERT_TRUE(StoreOwnTuner(d, first, error));
  EXPECT_EQ(d.FileName, Program("egne/nytt_navn.tuner"));
  // The old file must go in a rename, or the same tuner would be listed under both names.
  EXPECT_FALSE(QFile::exists(first));
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  EXPECT_EQ(Names(defs), QStringList{"Nytt navn"});

  // A previous path outside "egne" is never deleted.
  const QString outside = FDir.filePath("outside.tuner");
  WriteFile(outside, SmallTunerFile("x"));
  d.Navn = "Tredje";
  ASSERT_TRUE(StoreOwnTuner(d, outside, error));
  EXPECT_TRUE(QFile::exists(outside));

  // A name full of path characters still lands in "egne".
  d.Navn = "../../../utenfor";
  ASSERT_TRUE(StoreOwnTuner(d, QString(), error));
  EXPECT_EQ(d.FileName, Program("egne/utenfor.tuner"));

  // A failure to create "egne" reaches the caller.
  SetProgramFolder(FDir.filePath("fil"));
  // A plain file now has the name that the folder needs, so the folder cannot be created.
  WriteFile(FDir.filePath("fil/egne"), "not a folder");
  error.clear();
  EXPECT_FALSE(StoreOwnTuner(d, QString(), error));
  EXPECT_FALSE(error.isEmpty());
}

// Loading also fills in the Source that LoadedFileState compares with the disk, so tests of moving
// start from a loaded tuner and not from one built by hand. EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
TTunerDef LoadOne(const QString& path) {
  TTunerDef d;
  QString error;
  EXPECT_TRUE(LoadTunerDef(path, d, error)) << error.toStdString();
  return d;
}

// A move to the file of a new name takes every line the program does not own along, and
// removes the old file only while it still is the file that was read.
TEST_F(TunerFolders, MovingAnOwnTunerKeepsTheUsersLines) {
  const QString old = Program("egne/min-gamle.tuner");
  WriteFile(old, kHandMadeTuner);
  TTunerDef d = LoadOne(old);
  QString error, notice;
  // The tuner's name is unchanged, but "min-gamle" is not the file name it leads to, so storing it
  // is a move all the same.
  ASSERT_TRUE(StoreOwnTuner(d, old, error, &notice)) << error.toStdString();
  EXPECT_EQ(d.FileName, Program("egne/min_tuner.tuner"));
  EXPECT_TRUE(notice.isEmpty());
  EXPECT_FALSE(QFile::exists(old));
  const QByteArray moved = ReadAll(d.FileName);
  // Each piece spans several lines with their line ends, so order and blank lines are checked as
  // well as content: a comment above the section, an unknown key with its comment, and a whole
  // section of the user's own.
  for (const char* line : {"; Kjøpt brukt i 2019\r\n[Tuner]\r\nNavn=Min tuner\r\n", "; fra lokket\r\nSerienummer=ABC-123\r\n",
                           "\r\n\r\n[Notater]\r\nStemt=ja\r\n"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(moved.contains(line)) << moved.constData();
  }

  // Renamed again after the file was swapped outside the program: the other tuner now at
  // the old path stays, and the user is told.
  const QString second = d.FileName;
  QFile::rename(second, Program("egne/arkiv.tuner"));
  WriteFile(second, SmallTunerFile("En annen"));
  d.Navn = "Min tuner 3";
  // Leaving the old file alone is not a failure. The store succeeds under the new name, and the
  // notice carries the explanation.
  ASSERT_TRUE(StoreOwnTuner(d, second, error, &notice)) << error.toStdString();
  EXPECT_EQ(ReadAll(second), SmallTunerFile("En annen"));
  EXPECT_TRUE(notice.contains(QString::fromUtf8("«min_tuner.tuner» er ikke slettet"))) << notice.toStdString();
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  // Three files remain: the stranger at the old path, the one renamed to "arkiv.tuner", which
  // still holds "Min tuner", and the newly stored one.
  EXPECT_EQ(Names(defs), (QStringList{"En annen", "Min tuner", "Min tuner 3"}));

  // The same when only the content changed.
  const QString third = d.FileName;
  // The file is still at its path, but an added comment line is enough to make it differ from what
  // the program knows, so it must stay.
  WriteFile(third, ReadAll(third) + "; endret for hånd\r\n");
  d.Navn = "Min tuner 4";
  ASSERT_TRUE(StoreOwnTuner(d, third, error, &notice));
  EXPECT_TRUE(QFile::exists(third));
  EXPECT_FALSE(notice.isEmpty());
}

TEST_F(TunerFolders, AnOldFileThatCannotGoIsNeverListedTwice) {
  const QString old = Program("egne/min-gamle.tuner");
  WriteFile(old, kHandMadeTuner);
  TTunerDef d = LoadOne(old);
  QString error;
  const TFileRemover refuse = [](const QString&, QString& reason) {
    reason = QString::fromUtf8("ingen tilgang");
    return false;
  };
  EXPECT_FALSE(StoreOwnTuner(d, old, refuse, error, nullptr));
  EXPECT_EQ(error, QString::fromUtf8("den gamle filen «min-gamle.tuner» kunne ikke slettes (ingen tilgang), så tuneren "
                                     "er ikke flyttet til «min_tuner.tuner»"));
  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  // Only the old file is left, byte for byte as it was. Had the new file stayed after the failed
  // deletion, the tuner would appear twice.
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].FileName, old);
  EXPECT_EQ(ReadAll(old), kHandMadeTuner);
}

// A write-protected own tuner is neither replaced nor moved; a new name is still free.
TEST_F(TunerFolders, WriteProtectedOwnTuner) {
  const QString path = Program("egne/min_tuner.tuner");
  WriteFile(path, kHandMadeTuner);
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  TTunerDef d = LoadOne(path);
  // A changed value, so that a store that wrongly went through would show in the file's content.
  d.L = {1e-6};
  QString error;
  EXPECT_FALSE(StoreOwnTuner(d, path, error));  // in place
  EXPECT_EQ(error, QString::fromUtf8("filen «min_tuner.tuner» er skrivebeskyttet og blir ikke erstattet; tuneren kan "
                                     "lagres under et nytt navn med «Kopier …» eller «Lagre som ny …»"));
  d.Navn = "Nytt navn";
  EXPECT_FALSE(StoreOwnTuner(d, path, error));  // moved
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("filen «min_tuner.tuner» er skrivebeskyttet, så tuneren flyttes ikke")))
      << error.toStdString();
  EXPECT_EQ(ReadAll(path), kHandMadeTuner);
  // The refused move must not leave a new file behind either.
  EXPECT_FALSE(QFile::exists(Program("egne/nytt_navn.tuner")));
  // Without a previous path nothing has to be replaced or removed, so the protection does not
  // matter. The lines the program does not know still come along into the copy.
  ASSERT_TRUE(StoreOwnTuner(d, QString(), error)) << error.toStdString();  // a copy
  EXPECT_TRUE(ReadAll(d.FileName).contains("Serienummer=ABC-123"));
}

TEST_F(TunerFolders, LoadedFileState) {
  const QString path = Program("egne/a.tuner");
  WriteFile(path, SmallTunerFile("A"));
  const TTunerDef d = LoadOne(path);
  EXPECT_EQ(LoadedFileState(path, d.Source), TLoadedFileState::Unchanged);
  // An empty Source matches no file, even one that exists and can be read.
  EXPECT_EQ(LoadedFileState(path, TTunerFileSource{}), TLoadedFileState::Changed);  // never read: not ours to remove
  // The same bytes, but another file put in its place.
  WriteFile(path + ".ny", SmallTunerFile("A"));
#ifdef _WIN32
  QFile::remove(path);  // rename does not replace a file there
#endif
  // On POSIX, rename puts the new file over the old in one step. The content is the same as
  // before, so only the identity of the file can give the change away.
  ASSERT_EQ(std::rename(QFile::encodeName(path + ".ny").constData(), QFile::encodeName(path).constData()), 0);
  EXPECT_EQ(LoadedFileState(path, d.Source), TLoadedFileState::Changed);
  QFile::remove(path);
  EXPECT_EQ(LoadedFileState(path, d.Source), TLoadedFileState::Missing);
}

TEST_F(TunerFolders, Migration) {
  const QByteArray predefined = SmallTunerFile("Standard");
  WriteFile(Program("predefinerte/standard.tuner"), predefined);
  WriteFile(Program("tunere/standard.tuner"), predefined);                    // unchanged copy: skipped
  WriteFile(Program("tunere/endret.tuner"), SmallTunerFile("standard") + "QSpole=90\r\n");  // edited copy: " (egen)"
  WriteFile(Program("tunere/ny.tuner"), SmallTunerFile("Ny"));
  WriteFile(Program("tunere/ødelagt.tuner"), "[Tuner]\r\n");                 // unreadable: skipped
  WriteFile(FDir.filePath("config/Vindulo/egne/fra_mappe_2.tuner"), SmallTunerFile("Fra mappe 2"));
  WriteFile(FDir.filePath("config/Vindulo/egne/dobbel.tuner"), SmallTunerFile("Ny"));  // name taken by now: skipped

  // Lists each old file with a checksum of its content. Comparing the list before and after shows
  // files added, removed, renamed or altered.
  auto digests = [&] {
    QStringList out;
    for (const QString& folder : {Program("tunere"), FDir.filePath("config/Vindulo/egne")})
      for (const QString& f : QDir(folder).entryList(QDir::Files))
        out << f + ':' + QCryptographicHash::hash(ReadAll(folder + '/' + f), QCryptographicHash::Md5).toHex();
    return out;
  };
  const QStringList before = digests();

  // The leftover entry must be gone afterwards: the migration starts the list afresh.
  QStringList copied{"old"};
  QString error;
  ASSERT_TRUE(MigrateOldFolders(copied, error)) << error.toStdString();
  QStringList sorted = copied;
  sorted.sort();
  EXPECT_EQ(sorted, (QStringList{"Fra mappe 2", "Ny", "standard (egen)"}));
  // The order within a folder is not fixed, so the whole list is compared sorted. The second
  // folder yields just one copy, which must therefore come last.
  EXPECT_EQ(copied.last(), "Fra mappe 2");  // old folder 1 first
  EXPECT_EQ(digests(), before);             // old files never change

  TTunerDefs defs;
  LoadAllTuners(defs, nullptr);
  EXPECT_EQ(Names(defs), (QStringList{"Standard", "Fra mappe 2", "Ny", "standard (egen)"}));
  // "standard" equals "Standard" but for case, so the edited copy needs the addition to its name.
  // Its Q of 90 shows that the edited content was taken and not the predefined one.
  const auto edited = std::find_if(defs.begin(), defs.end(), [](const TTunerDef& d) { return d.Navn == "standard (egen)"; });
  ASSERT_NE(edited, defs.end());
  EXPECT_EQ(edited->QSpole, 90);
  EXPECT_EQ(edited->FileName, Program("egne/standard_egen.tuner"));

  // A second run finds every name taken.
  ASSERT_TRUE(MigrateOldFolders(copied, error));
  EXPECT_TRUE(copied.isEmpty());

  // The own folder itself is never migrated into itself.
  WriteFile(Program("egne/løs.tuner"), SmallTunerFile("Løs"));
  QStringList none;
  // The own folder must be recognised both with a slash at the end and, in the next call, without.
  ASSERT_TRUE(MigrateOldFolder(OwnFolder(), none, error));
  ASSERT_TRUE(MigrateOldFolder(Program("egne"), none, error));
  EXPECT_TRUE(none.isEmpty());
  // Three tuners from the migration and the one just written; a copy of any of them would raise
  // the count.
  EXPECT_EQ(QDir(OwnFolder()).entryList({"*.tuner"}, QDir::Files).size(), 4);
}

// The shipped tuners: all eleven load, are marked as estimates and keep their values.
TEST(ShippedTuners, AllLoadAsEstimates) {
  TTunerDefs defs;
  QStringList errors;
  // The path is put together at compile time, so the test reads the shipped files wherever it is
  // run from.
  LoadTunerFolder(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/"), false, defs, &errors);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  QStringList expected = {
      "Relé-L 7×7, binær 0,1–12,7 µH / 10–1270 pF", "Relé-L 7×7, 0,1–10 µH / 10–1000 pF", "Relé-L 8×8 for 1 kW",
      "Relé-L med C bare på sendersiden",           "Relé-L med ekstra C på antennesiden (Pi)",
      "Balansert relé-L 7×7",                       "Linjetuner 2 × 4 biter fra 3,5 MHz",
      "T høypass, trinnløs (rullespole)",           "T lavpass, trinnløs",
      "Pi lavpass, trinnløs",                       "Pi høypass, trinnløs"};
  QStringList names = Names(defs);
  names.sort();
  expected.sort();
  // The full list is compared, so a tuner added to the folder, or one renamed there, must be
  // entered here too.
  EXPECT_EQ(names, expected);
  for (const TTunerDef& d : defs) {
    SCOPED_TRACE(d.Navn.toStdString());
    EXPECT_EQ(d.Sikkerhet, QString::fromUtf8("Anslått"));
    EXPECT_EQ(d.Kilde, QString::fromUtf8("Typisk konstruksjon; verdiene er anslått"));
  }
  // Returns a reference into the list, which must not change while it is in use. An unknown name
  // gives the first tuner, so the value checks that follow fail instead of reading past the end;
  // this needs at least one loaded tuner.
  auto byName = [&](const char* name) -> const TTunerDef& {
    const auto it = std::find_if(defs.begin(), defs.end(),
                                 [&](const TTunerDef& d) { return d.Navn == QString::fromUtf8(name); });
    return it == defs.end() ? defs.front() : *it;
  };

  const TTunerDef& big = byName("Relé-L 8×8 for 1 kW");
  EXPECT_EQ(big.L.size(), 8u);
  // The last capacitor is the largest, 1500 pF. The tolerance is a millionth of a picofarad, room
  // for rounding when the file's unit is converted but not for another value.
  EXPECT_NEAR(big.C.back(), 1500e-12, 1e-18);
  EXPECT_EQ(big.QSpole, 200);
  EXPECT_EQ(big.QKondensator, 2000);
  EXPECT_EQ(big.Kontaktmotstand_mOhm, 20);
  EXPECT_EQ(big.MaksEffektW, 1000);
  EXPECT_EQ(byName("Relé-L med C bare på sendersiden").Kondensatorside, "Sendersiden");
  EXPECT_EQ(byName("Relé-L med ekstra C på antennesiden (Pi)").EkstraCAntenne_pF, 320);
  const TTunerDef& balanced = byName("Balansert relé-L 7×7");
  EXPECT_EQ(balanced.Kobling, "BalansertL");
  // Only the ends of the row are checked: 0.05 µH doubled six times gives 3.2 µH, which fits seven
  // relays.
  EXPECT_NEAR(balanced.L.front(), 0.05e-6, 1e-15);
  EXPECT_NEAR(balanced.L.back(), 3.2e-6, 1e-15);

  // Line tuner: λ/32 … λ/4 at 3.5 MHz, shortened by each cable's velocity factor.
  const TTunerDef& line = byName("Linjetuner 2 × 4 biter fra 3,5 MHz");
  ASSERT_EQ(line.Bits.size(), 8u);
  EXPECT_EQ(line.LavesteFrekvens_MHz, 3.5);
  EXPECT_EQ(line.MinimumL_uH, 0);
  const double lambda = kSpeedOfLight / 3.5e6;
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Looked up by name, so the cable table can be reordered without touching this test. The first
    // four bits use one cable and the last four the other.
    const int32_t cable = i < 4 ? CableIndexByName("LMR-400") : CableIndexByName("Stige 450 Ω (WM-551)");
    EXPECT_EQ(line.Bits[i].Cable, cable);
    // The shift gives the divisors 32, 16, 8 and 4, starting again at the fifth bit. The
    // wavelength at 3.5 MHz is about 85.65 m, so the first bit is about 2.68 m times the velocity
    // factor and the fourth about 21.4 m times it. The tolerance of half a millimetre allows for
    // lengths rounded to whole millimetres.
    EXPECT_NEAR(line.Bits[i].Length_m, lambda * Cables[cable].VF / (32 >> (i % 4)), 5e-4);
  }

  const TTunerDef& t = byName("T høypass, trinnløs (rullespole)");
  EXPECT_EQ(t.Variant, QString::fromUtf8("Høypass"));
  EXPECT_NEAR(t.ElementMax[1], 28e-6, 1e-15);
  // The two lists belong together by position: a coil Q of 150 at 1.8 MHz, 250 at 14 MHz and 200
  // at 28 MHz. They must have the same length and order.
  EXPECT_EQ(t.QSpoleFreqs_MHz, (TDoubleArr{1.8, 14, 28}));
  EXPECT_EQ(t.QSpoleValues, (TDoubleArr{150, 250, 200}));
  EXPECT_EQ(t.MaksEffektW, 300);
  const TTunerDef& pi = byName("Pi lavpass, trinnløs");
  EXPECT_NEAR(pi.ElementMax[2], 3000e-12, 1e-18);
  // The high-pass Pi has coils at both ends and the capacitor between them.
  EXPECT_EQ(byName("Pi høypass, trinnløs").ElementKind, (std::array<uint8_t, 3>{kElementL, kElementC, kElementL}));
}
