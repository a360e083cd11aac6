// File names with any Unicode letter, the atomic writer replacing an existing file, and
// the identity of a file (the guard against deleting an own tuner that was changed),
// on every system; the Windows layouts (%APPDATA%\Vindulo for an installed Vindulo,
// beside the executable for an unpacked zip) and Windows path forms on Windows.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "io/fileio.h"
#include "io/folders.h"
#include "io/tunerlib.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/qt_print.h"

namespace {

QString WithSlash(const QString& p) { return p.endsWith(u'/') ? p : p + u'/'; }

}  // namespace

// Letters outside any code page: the name goes to the system and comes back unchanged.
TEST(FileNames, UnicodeLettersInFoldersAndFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = WithSlash(dir.path()) + QString::fromUtf8("Målinger Ω ł Łódź 😀/egne/");
  QString error;
  ASSERT_TRUE(MakeFolders(folder, error)) << error.toStdString();
  EXPECT_EQ(PathKindOf(folder), TPathKind::Folder);
  EXPECT_EQ(FolderWriteProblem(folder), QString());

  const QStringList names = {QString::fromUtf8("ømålt Ω.tuner"), QString::fromUtf8("łańcuch ✓.tuner"),
                             QString::fromUtf8("ελληνικά 天线.tuner")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder + name;
    ASSERT_TRUE(WriteFileAtomically(path, name.toUtf8(), error)) << error.toStdString();
    QByteArray data;
    TFileIdentity identity;
    ASSERT_TRUE(ReadWholeFile(path, kTunerFileMaxBytes, data, error, identity)) << error.toStdString();
    EXPECT_EQ(data, name.toUtf8());
    EXPECT_TRUE(identity.Known);
    EXPECT_EQ(PathKindOf(path), TPathKind::File);
    EXPECT_FALSE(CanonicalPathOf(path).isEmpty());
  }
  QStringList listed = EntriesInFolder(folder, QStringLiteral(".tuner"));
  listed.sort();
  QStringList expected = names;
  expected.sort();
  EXPECT_EQ(listed, expected);
  for (const QString& name : names) EXPECT_TRUE(RemoveFile(folder + name, error)) << error.toStdString();
  EXPECT_TRUE(EntriesInFolder(folder, QStringLiteral(".tuner")).isEmpty());
}

// Saving over an existing file replaces it in one step (Windows' rename would refuse
// an existing target), leaves no temporary file, and the result is a new file.
TEST(AtomicWrite, ReplacesAnExistingFileAsANewFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("vindulo.ini"));
  ASSERT_TRUE(WriteAll(path, "[Tuner]\r\nFrekvensMHz=3,5\r\n"));
  const TFileIdentity before = FileIdentityOf(path);
  ASSERT_TRUE(before.Known);
  TFileIdentity previous = before;
  QString error;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QByteArray content = "[Tuner]\r\nFrekvensMHz=" + QByteArray::number(7 + round) + "\r\n";
    ASSERT_TRUE(WriteFileAtomically(path, content, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), content);
    // Compared with the file it replaced, which still existed when the new one was made:
    // an older file's number may already have been given out again.
    const TFileIdentity now = FileIdentityOf(path);
    EXPECT_NE(now, previous);
    previous = now;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"vindulo.ini"});
}

// The identity tells the same file under another spelling from a different file put at
// the same path, and survives a change written into the file itself.
TEST(FileIdentity, SameFileOtherFileAndReplacedFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  const QString path = dir.filePath(QStringLiteral("min_tuner.tuner"));
  const QString other = dir.filePath(QStringLiteral("annen.tuner"));
  ASSERT_TRUE(WriteAll(path, "[Tuner]\r\nNavn=Min\r\n"));
  ASSERT_TRUE(WriteAll(other, "[Tuner]\r\nNavn=Min\r\n"));
  const TFileIdentity id = FileIdentityOf(path);
  ASSERT_TRUE(id.Known);
  EXPECT_EQ(FileIdentityOf(dir.filePath(QStringLiteral("sub/../min_tuner.tuner"))), id);
  EXPECT_NE(FileIdentityOf(other), id);
  EXPECT_FALSE(FileIdentityOf(dir.filePath(QStringLiteral("mangler.tuner"))).Known);
  EXPECT_TRUE(SameFileTarget(path, dir.filePath(QStringLiteral("sub/../min_tuner.tuner"))));
  EXPECT_FALSE(SameFileTarget(path, other));
#ifdef _WIN32
  // Windows' file names ignore letter case.
  EXPECT_EQ(FileIdentityOf(dir.filePath(QStringLiteral("MIN_Tuner.TUNER"))), id);
  EXPECT_TRUE(SameFileTarget(path, dir.filePath(QStringLiteral("MIN_Tuner.TUNER"))));
  EXPECT_TRUE(SameFileName(path, dir.filePath(QStringLiteral("MIN_Tuner.TUNER"))));
#endif

  {  // written into: still the same file
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_EQ(f.write("L_uH=1\r\n"), 8);
  }
  EXPECT_EQ(FileIdentityOf(path), id);

  // another file put at the path: a different one
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(other, path));
  EXPECT_NE(FileIdentityOf(path), id);
}

#ifdef _WIN32

namespace {

// A program folder with the shipped tuners and a roaming application-data folder, both
// temporary.
class WindowsLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Root = WithSlash(QDir::fromNativeSeparators(FDir.path()));
    Program = Root + "Program Files/Vindulo/";
    AppData = Root + "AppData/Roaming";
    ASSERT_TRUE(QDir().mkpath(Program + "predefinerte"));
    ASSERT_TRUE(QDir().mkpath(AppData));
    FAppData.Set(AppData);
    SetProgramFolder(Program);
  }
  void TearDown() override { SetProgramFolder(QString()); }

  QTemporaryDir FDir;
  QString Root, Program, AppData;
  EnvGuard FAppData{"APPDATA"};
};

}  // namespace

// The installer's marker beside the executable: settings and own tuners in
// %APPDATA%\Vindulo, the shipped tuners from the install folder, nothing written there.
TEST_F(WindowsLayouts, InstalledKeepsTheUsersFilesInAppData) {
  ASSERT_TRUE(WriteAll(Program + QString::fromLatin1(kInstalledMarkerFile), "installert\r\n"));
  EXPECT_EQ(FolderLayout(), TFolderLayout::Installed);
  EXPECT_EQ(PredefinedFolder(), Program + "predefinerte/");
  EXPECT_EQ(SettingsPath(), AppData + "/Vindulo/vindulo.ini");
  EXPECT_EQ(OwnFolder(), AppData + "/Vindulo/egne/");
  EXPECT_FALSE(SessionOnly());
  EXPECT_EQ(OwnFolder(true), AppData + "/Vindulo/egne/");
  EXPECT_EQ(PathKindOf(AppData + "/Vindulo/egne"), TPathKind::Folder);
  EXPECT_NE(OldSettingsPath(), SettingsPath());  // the old per-user folder is the local one

  // A new own tuner lands in %APPDATA%\Vindulo\egne and is in the catalogue beside the
  // shipped ones; the install folder stays as it was.
  ASSERT_TRUE(WriteAll(Program + "predefinerte/a.tuner", "[Tuner]\r\nNavn=Levert\r\nL_uH=1\r\nC_pF=10\r\n"));
  TTunerDef own;
  own.Navn = QString::fromUtf8("Min tuner Ω");
  own.Kobling = "L";
  own.L = {1e-6};
  own.C = {1e-11};
  QString error;
  ASSERT_TRUE(StoreOwnTuner(own, QString(), error)) << error.toStdString();
  EXPECT_EQ(own.FileName, AppData + "/Vindulo/egne/min_tuner.tuner");
  EXPECT_EQ(PathKindOf(own.FileName), TPathKind::File);
  TTunerDefs catalogue;
  QStringList errors;
  LoadAllTuners(catalogue, &errors);
  ASSERT_EQ(catalogue.size(), 2u);
  EXPECT_EQ(catalogue[0].Navn, QStringLiteral("Levert"));
  EXPECT_EQ(catalogue[1].Navn, own.Navn);
  EXPECT_TRUE(catalogue[1].IsOwn);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_FALSE(PathExists(Program + "egne"));
}

// An unpacked zip (no marker): everything beside the executable, as a program that runs
// from a folder of its own keeps it.
TEST_F(WindowsLayouts, UnpackedZipIsPortable) {
  EXPECT_EQ(FolderLayout(), TFolderLayout::Portable);
  EXPECT_EQ(PredefinedFolder(), Program + "predefinerte/");
  EXPECT_EQ(SettingsPath(), Program + "vindulo.ini");
  EXPECT_EQ(OwnFolder(), Program + "egne/");
  EXPECT_EQ(DefaultSaveFolder(), Program);
  // A marker without the shipped tuners is no installation.
  ASSERT_TRUE(QDir(Program + "predefinerte").removeRecursively());
  ASSERT_TRUE(WriteAll(Program + QString::fromLatin1(kInstalledMarkerFile), "installert\r\n"));
  EXPECT_EQ(FolderLayout(), TFolderLayout::Portable);
}

// A temporary file that a writer still has open is no leftover: only the one nobody
// holds goes.
TEST(WindowsTemporaryFiles, AnOpenTemporaryFileStays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString held = dir.filePath(QStringLiteral(".vindulo-tmp-held0001"));
  const QString left = dir.filePath(QStringLiteral(".vindulo-tmp-left0001"));
  const QString young = dir.filePath(QStringLiteral(".vindulo-tmp-young001"));
  for (const QString& path : {held, left, young}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (path != young) {
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
    }
  }
  QFile writer(held);
  ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.path()), 1);
  EXPECT_TRUE(QFile::exists(held));
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_TRUE(QFile::exists(young));
  writer.close();
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.path()), 1);
  EXPECT_FALSE(QFile::exists(held));
}

TEST(WindowsPaths, DrivesBackslashesAndRelativePaths) {
  EXPECT_EQ(FolderOf(QStringLiteral("C:/vindulo.ini")), QStringLiteral("C:/"));
  EXPECT_EQ(FolderOf(QStringLiteral("C:/Vindulo/egne/a.tuner")), QStringLiteral("C:/Vindulo/egne"));
  EXPECT_EQ(AbsolutePathOf(QStringLiteral("C:\\Vindulo\\a.tuner")), QStringLiteral("C:/Vindulo/a.tuner"));
  const QString relative = AbsolutePathOf(QStringLiteral("egne/a.tuner"));
  EXPECT_TRUE(relative.size() > 3 && relative[1] == u':' && relative[2] == u'/') << relative.toStdString();
  EXPECT_TRUE(relative.endsWith(QStringLiteral("/egne/a.tuner"))) << relative.toStdString();
  QString error;
  EXPECT_FALSE(WriteFileAtomically(QStringLiteral("C:/Vindulo-finnes-ikke/a.tuner"), QByteArray("x"), error));
  EXPECT_EQ(error, QStringLiteral("mappen finnes ikke"));
  EXPECT_FALSE(WriteFileAtomically(QStringLiteral("C:/a?b.tuner"), QByteArray("x"), error));
  EXPECT_FALSE(error.isEmpty());
}

#endif  // _WIN32
