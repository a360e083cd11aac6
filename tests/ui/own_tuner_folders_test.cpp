// "Ny tuner …" through the window in both layouts a user meets: a program folder of its
// own (an unpacked archive, `egne` beside the executable) and an installed program
// (own tuners in the user's folder: %APPDATA%\Vindulo on Windows, the XDG data folder
// elsewhere). The folders carry letters beyond ASCII, as a user's name or a folder on
// the desktop does; the tuner is stored, listed and selected, and after a restart read
// again and selected as before.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "io/folders.h"
#include "io/ini.h"
#include "io/tunerlib.h"
#include "support/env_guard.h"
#include "support/files.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

namespace {

struct TLayoutCase {
  const char* What;
  bool Installed;
};
void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.What; }

// Where the program and the user's files are for one layout.
class OwnTunerFoldersTest : public MainWindowTest, public ::testing::WithParamInterface<TLayoutCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Letters outside the ANSI code pages of Windows (Ω, ł) and the Norwegian ones.
    const QString program = Folder + QString::fromUtf8("Vindulo Ω łæøå/");
    if (GetParam().Installed) {
#ifdef _WIN32
      Program = Folder + QString::fromUtf8("Program Files/Vindulo Ω/");
      const QString appData = Folder + QString::fromUtf8("Users/Łukasz Ærø Ω/AppData/Roaming");
      ASSERT_TRUE(QDir().mkpath(appData));
      FAppData.Set(appData);
      User = appData + "/Vindulo/";
      WriteFile(Program + QString::fromLatin1(kInstalledMarkerFile), "installert\r\n");
      MoveShippedTunersTo(Program + "predefinerte");
#else
      const QString prefix = Folder + QString::fromUtf8("prefix Ω/");
      Program = prefix + "bin/";
      ASSERT_TRUE(QDir().mkpath(Program));
      FXdgData.Set(Folder + QString::fromUtf8("Łukasz Ærø Ω/.local/share"));
      FXdgConfig.Set(Folder + QString::fromUtf8("Łukasz Ærø Ω/.config"));
      User = Folder + QString::fromUtf8("Łukasz Ærø Ω/.local/share/vindulo/");
      Settings = Folder + QString::fromUtf8("Łukasz Ærø Ω/.config/vindulo/vindulo.ini");
      MoveShippedTunersTo(prefix + "share/vindulo/predefinerte");
#endif
    } else {
      Program = program;
      User = Program;
      MoveShippedTunersTo(Program + "predefinerte");
    }
    if (Settings.isEmpty()) Settings = User + "vindulo.ini";
    // The per-user folder of earlier versions holds nothing to migrate.
    FLocalAppData.Set(Folder + "localappdata");
    SetProgramFolder(Program);
  }
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    MainWindowTest::TearDown();
  }

  void MoveShippedTunersTo(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    ASSERT_TRUE(QDir().rename(Folder + "predefinerte", folder)) << folder.toStdString();
  }

  QString Program, User, Settings;
  EnvGuard FAppData{"APPDATA"}, FLocalAppData{"LOCALAPPDATA"};
  EnvGuard FXdgData{"XDG_DATA_HOME"}, FXdgConfig{"XDG_CONFIG_HOME"};
};

const QString kName = QString::fromUtf8("Løkketuner Ω ł æøå");
// A file the user put into `egne` by hand, named beyond ASCII.
const QString kHandMadeFile = QString::fromUtf8("Båt Ω ł.tuner");
const QString kHandMadeName = QString::fromUtf8("Båtens tuner Ωł");

}  // namespace

TEST_P(OwnTunerFoldersTest, ANewTunerIsStoredListedAndReadAgainAfterARestart) {
  ASSERT_EQ(FolderLayout(), GetParam().Installed ? TFolderLayout::Installed : TFolderLayout::Portable);
  ASSERT_EQ(OwnFolder(), User + "egne/");
  ASSERT_EQ(SettingsPath(), Settings);
  WriteFile(User + "egne/" + kHandMadeFile,
            ("[Tuner]\r\nNavn=" + kHandMadeName + "\r\nKobling=L\r\nL_uH=0.1; 0.2\r\nC_pF=10; 20\r\n").toUtf8());
  const QStringList programBefore = FilesBelow(Program);

  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  EXPECT_TRUE(Dialogs.Shown.empty()) << (Dialogs.Shown.empty() ? "" : Dialogs.Shown[0].Text.toStdString());
  EXPECT_GE(Row(kHandMadeName), 0);
  const QString folders = Control<QPushButton>(f, "btnFolders").toolTip();
  EXPECT_TRUE(folders.contains(QDir::toNativeSeparators(User + "egne/"))) << folders.toStdString();

  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Ny tuner");
    d.edNavn->setText(kName);
    d.btnFillBinary->click();
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerNew").click();
  const QString stored = User + "egne/lokketuner_aeoa.tuner";
  ASSERT_TRUE(QFile::exists(stored)) << FilesBelow(User).join(", ").toStdString();
  EXPECT_TRUE(Dialogs.Shown.empty()) << (Dialogs.Shown.empty() ? "" : Dialogs.Shown[0].Text.toStdString());
  EXPECT_EQ(cbTuner.currentText(), kName);
  EXPECT_EQ(Model(f).Selection().Selected, Model(f).Selection().TunerIndexOfRow(cbTuner.currentIndex()));
  {
    TTunerDef loaded;
    QString error;
    ASSERT_TRUE(LoadTunerDef(stored, loaded, error)) << error.toStdString();
    EXPECT_EQ(loaded.Navn, kName);
    EXPECT_EQ(loaded.L.size(), 7u);
  }
  Close();

  // An installed program writes nothing beside itself.
  if (GetParam().Installed) {
    EXPECT_EQ(FilesBelow(Program), programBefore);
  }
  TIniFile ini;
  QString error;
  ASSERT_TRUE(ini.LoadFile(Settings, error)) << error.toStdString();
  EXPECT_EQ(ini.ReadString("Tuner", "Valgt", QString()), kName);

  // Started again: both own tuners are read, and the new one is selected as it was.
  TMainForm& again = Open();
  QComboBox& list = Control<QComboBox>(again, "cbTuner");
  EXPECT_TRUE(Dialogs.Shown.empty()) << (Dialogs.Shown.empty() ? "" : Dialogs.Shown[0].Text.toStdString());
  EXPECT_EQ(list.currentText(), kName);
  const TTunerSelection& selection = Model(again).Selection();
  ASSERT_TRUE(selection.Listed());
  const TTunerDef& selected = selection.Defs.at(static_cast<size_t>(selection.Selected));
  EXPECT_TRUE(selected.IsOwn);
  EXPECT_TRUE(SameFileName(selected.FileName, stored)) << selected.FileName.toStdString();
  EXPECT_EQ(selected.L.size(), 7u);
  EXPECT_EQ(Model(again).CalcSpec().LValues, selected.L);
  EXPECT_GE(Row(kHandMadeName), 0);
  Close();
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnTunerFoldersTest,
                         ::testing::Values(TLayoutCase{"portable", false}, TLayoutCase{"installed", true}),
                         [](const ::testing::TestParamInfo<TLayoutCase>& info) { return std::string(info.param.What); });
