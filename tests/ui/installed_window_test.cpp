// The window of an installed program: the shipped tuners from <prefix>/share/vindulo,
// settings and own tuners in the user's XDG folders, nothing written beside the executable.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "io/folders.h"
#include "io/ini.h"
#include "support/files.h"
#include "support/installed_prefix.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "support/posix_only.h"
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

namespace {

// The fixture's folder becomes a prefix: bin/ for the program, share/vindulo/predefinerte
// for the shipped tuners, and XDG folders of its own.
class InstalledWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FInstalled.Make(Folder);
    Prefix = FInstalled.Prefix;
    QDir().mkpath(Prefix + "share/vindulo");
    ASSERT_TRUE(QDir().rename(Folder + "predefinerte", Prefix + "share/vindulo/predefinerte"));
  }
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    MainWindowTest::TearDown();
  }

  TInstalledPrefix FInstalled;
  QString Prefix;
};

}  // namespace

TEST_F(InstalledWindowTest, StartsQuietlyAndKeepsTheUsersFilesInTheXdgFolders) {
  VINDULO_POSIX_ONLY("the installed layout of <prefix>/bin and the XDG folders; Windows has its own");
  ASSERT_EQ(FolderLayout(), TFolderLayout::Installed);
  const QStringList prefixBefore = FilesBelow(Prefix);
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  QPushButton& btnFolders = Control<QPushButton>(f, "btnFolders");
  EXPECT_TRUE(Dialogs.Shown.empty());  // no archive, no program folder to write to
  EXPECT_EQ(cbTuner.count(), 1 + 1 + 11 + 1 + 1);  // custom, heading, 11 shipped, heading, placeholder
  EXPECT_TRUE(btnFolders.toolTip().contains(Folder + "xdg-data/vindulo/egne/"));
  EXPECT_TRUE(btnFolders.toolTip().contains(Prefix + "share/vindulo/predefinerte/"));
  // The one-time migration marker is the first thing written: into the user's folder.
  EXPECT_TRUE(QFile::exists(Folder + "xdg-config/vindulo/vindulo.ini"));

  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Min relétuner"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerNew").click();
  EXPECT_TRUE(QFile::exists(Folder + "xdg-data/vindulo/egne/min_reletuner.tuner"));
  EXPECT_EQ(cbTuner.currentText(), "Min relétuner");

  Control<QDoubleSpinBox>(f, "edFreq").setValue(7.1);
  Close();
  TIniFile ini;
  QString error;
  ASSERT_TRUE(ini.LoadFile(Folder + "xdg-config/vindulo/vindulo.ini", error)) << error.toStdString();
  EXPECT_EQ(ini.ReadString("Tuner", "Valgt", QString()), "Min relétuner");
  EXPECT_EQ(FilesBelow(Prefix), prefixBefore);
  EXPECT_FALSE(QFileInfo::exists(Folder + "vindulo.ini"));
  EXPECT_FALSE(QFileInfo::exists(Folder + "egne"));
}
