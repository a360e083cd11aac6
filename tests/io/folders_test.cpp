// The two folder layouts: portable (predefinerte beside the executable) and installed
// (<prefix>/share/vindulo/predefinerte, the user's files in the XDG folders).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "io/folders.h"
#include "io/tunerlib.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/installed_prefix.h"
#include "support/tuner_files.h"
#include "support/posix_only.h"

namespace {

// A temporary root holding a prefix (bin/, share/vindulo/), a home folder and XDG folders.
class FolderLayouts : public ::testing::Test {
 protected:
  // Root ends in a slash, and paths are built by plain concatenation from it. HOME is redirected
  // before the prefix is made, and Bin is copied from the prefix only after Make has run. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Root = FDir.path() + "/";
    FHome.Set(Root + "home");
    FInstalled.Make(Root);
    Bin = FInstalled.Bin;
  }
  // The program folder is set through a free function and is not held by the fixture, so it is
  // reset here; otherwise a path into the deleted temporary folder could reach the next test.
  void TearDown() override { SetProgramFolder(QString()); }

  // Both helpers create empty folders, parents included. That is enough for the layout tests,
  // since the choice depends on the folder being there and not on tuner files in it.
  void MakeInstalledData() { QDir().mkpath(Root + "prefix/share/vindulo/predefinerte"); }
  void MakePortableData() { QDir().mkpath(Bin + "predefinerte"); }

  // Declared first and therefore destroyed last: the guard and the prefix below are gone before
  // the temporary folder is removed.
  QTemporaryDir FDir;
  QString Root, Bin;
  EnvGuard FHome{"HOME"};
  TInstalledPrefix FInstalled;
};

}  // namespace

TEST_F(FolderLayouts, TheLayoutFollowsWhereThePredefinedTunersAre) {
  VINDULO_POSIX_ONLY("the Linux layouts (<prefix>/share/vindulo, the XDG folders); Windows has its own");
  const struct {
    const char* name;
    bool beside, installed;
    TFolderLayout expected;
  } cases[] = {
      {"beside the executable only", true, false, TFolderLayout::Portable},
      {"installed data only", false, true, TFolderLayout::Installed},
      {"both: the folder beside the executable wins", true, true, TFolderLayout::Portable},
      {"neither: portable, so the missing folder is reported", false, false, TFolderLayout::Portable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts without either folder. Without this the second row would still find the
    // folder the first one made beside the executable and get Portable instead of Installed.
    QDir(Bin + "predefinerte").removeRecursively();
    QDir(Root + "prefix/share").removeRecursively();
    if (c.beside) MakePortableData();
    if (c.installed) MakeInstalledData();
    // The layout has to be worked out from the disk on each call. An answer remembered from the
    // first row, Portable, would fail the second, which expects Installed in the same process.
    EXPECT_EQ(FolderLayout(), c.expected);
  }
}

TEST_F(FolderLayouts, PortableKeepsEverythingBesideTheExecutable) {
  MakePortableData();
  MakeInstalledData();  // ignored while predefinerte is beside the executable
  // Folders are returned with a closing slash, so callers can append a file name directly.
  EXPECT_EQ(PredefinedFolder(), Bin + "predefinerte/");
  // No such folder has been made in this test; the call only has to name the place.
  EXPECT_EQ(OwnFolder(), Bin + "egne/");
  EXPECT_EQ(SettingsPath(), Bin + "vindulo.ini");
  EXPECT_EQ(DefaultSaveFolder(), Bin);
  EXPECT_EQ(OldFolder1(), Bin + "tunere/");
}

TEST_F(FolderLayouts, InstalledUsesTheSharedDataAndTheXdgFolders) {
  VINDULO_POSIX_ONLY("the Linux layouts (<prefix>/share/vindulo, the XDG folders); Windows has its own");
  // Only the shared data exists here, nothing beside the executable, so each path below comes from
  // the installed layout.
  MakeInstalledData();
  EXPECT_EQ(InstalledDataFolder(), Root + "prefix/share/vindulo/");
  EXPECT_EQ(PredefinedFolder(), Root + "prefix/share/vindulo/predefinerte/");
  EXPECT_EQ(OwnFolder(), Root + "xdg-data/vindulo/egne/");
  EXPECT_EQ(SettingsPath(), Root + "xdg-config/vindulo/vindulo.ini");
  // Files the user saves go to the home folder itself, not to either XDG folder.
  EXPECT_EQ(DefaultSaveFolder(), Root + "home/");
  // The folders of earlier versions stay where they were, so the migration still finds them.
  EXPECT_EQ(OldSettingsPath(), Root + "xdg-config/Vindulo/vindulo.ini");
  // The old folder differs from the new one only in its capital V. On a case-sensitive file system
  // these are two separate folders, so the spelling must not be made uniform.
  EXPECT_EQ(OldFolder2(), Root + "xdg-config/Vindulo/egne/");

  // Nothing is created by asking; "egne" only when asked to.
  EXPECT_FALSE(QFileInfo::exists(Root + "xdg-data"));
  // The same path as from OwnFolder() above, but true also creates it with its missing parents.
  // The settings folder must still be absent afterwards.
  EXPECT_EQ(OwnFolder(true), Root + "xdg-data/vindulo/egne/");
  EXPECT_TRUE(QFileInfo(Root + "xdg-data/vindulo/egne").isDir());
  EXPECT_FALSE(QFileInfo::exists(Root + "xdg-config"));
}

TEST_F(FolderLayouts, XdgVariablesThatAreUnsetEmptyOrRelativeFallBackToTheHomeFolder) {
  VINDULO_POSIX_ONLY("the Linux layouts (<prefix>/share/vindulo, the XDG folders); Windows has its own");
  MakeInstalledData();
  const struct {
    const char* name;
    QString value;
  } cases[] = {{"unset", QString()}, {"empty", QStringLiteral("")}, {"relative", QStringLiteral("relativ/mappe")}};
  // All three values must give the same paths. The relative one, "relativ/mappe", is ignored as a
  // whole and not joined to the current folder or to the home folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables change together, but their fallbacks differ: .config for the settings and
    // .local/share for the tuners.
    FInstalled.Config.Set(c.value);
    FInstalled.Data.Set(c.value);
    EXPECT_EQ(SettingsPath(), Root + "home/.config/vindulo/vindulo.ini");
    EXPECT_EQ(OwnFolder(), Root + "home/.local/share/vindulo/egne/");
  }
}

TEST_F(FolderLayouts, InstalledCatalogueReadsBothFoldersAndStoresOwnTunersForTheUser) {
  VINDULO_POSIX_ONLY("the Linux layouts (<prefix>/share/vindulo, the XDG folders); Windows has its own");
  MakeInstalledData();
  WriteFile(Root + "prefix/share/vindulo/predefinerte/levert.tuner", SmallTunerFile("Levert"));
  WriteFile(Root + "xdg-data/vindulo/egne/min.tuner", SmallTunerFile("Min"));
  // Taken after the test has put its own file there and before anything is loaded or stored, so a
  // difference at the end can only come from the calls under test.
  const QStringList prefixBefore = FilesBelow(Root + "prefix");

  TTunerDefs defs;
  QStringList errors;
  LoadAllTuners(defs, &errors);
  // The installed tuners come first and the user's after them; the index checks below depend on
  // that order.
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].Navn, "Levert");
  EXPECT_FALSE(defs[0].IsOwn);
  EXPECT_EQ(defs[1].Navn, "Min");
  EXPECT_TRUE(defs[1].IsOwn);
  EXPECT_TRUE(errors.isEmpty());

  // A copy of an installed tuner under a new name must be stored among the user's own, although
  // its source lies in the prefix.
  TTunerDef def = defs[0];
  def.Navn = QStringLiteral("Ny egen tuner");
  QString error;
  ASSERT_TRUE(StoreOwnTuner(def, QString(), error)) << error.toStdString();
  // StoreOwnTuner fills in FileName and forms it from the name: lower case, with blanks turned
  // into underscores, so "Ny egen tuner" becomes ny_egen_tuner.tuner.
  EXPECT_EQ(def.FileName, Root + "xdg-data/vindulo/egne/ny_egen_tuner.tuner");
  EXPECT_TRUE(QFile::exists(def.FileName));
  EXPECT_EQ(FilesBelow(Root + "prefix"), prefixBefore);  // the installed files are never written
}

TEST_F(FolderLayouts, InstalledMigrationCopiesOldOwnTunersIntoTheXdgFolder) {
  VINDULO_POSIX_ONLY("the Linux layouts (<prefix>/share/vindulo, the XDG folders); Windows has its own");
  MakeInstalledData();
  WriteFile(Root + "xdg-config/Vindulo/egne/gammel.tuner", SmallTunerFile("Gammel"));
  QStringList copied;
  QString error;
  ASSERT_TRUE(MigrateOldFolders(copied, error)) << error.toStdString();
  // The list reports the tuner by the name inside the file, "Gammel", not by the file name
  // gammel.tuner.
  EXPECT_EQ(copied, QStringList{"Gammel"});
  EXPECT_TRUE(QFile::exists(Root + "xdg-data/vindulo/egne/gammel.tuner"));
  EXPECT_TRUE(QFile::exists(Root + "xdg-config/Vindulo/egne/gammel.tuner"));  // the old file stays
  // In this layout the program folder must stay empty, so the copy may not land beside the
  // executable.
  EXPECT_TRUE(FilesBelow(Bin).isEmpty());
}
