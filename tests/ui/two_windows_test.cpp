// Two windows over one program folder, an editor that keeps what was typed until the
// tuner is stored, names that would turn a list around, and a settings folder the
// installed program cannot use.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "io/folders.h"
#include "io/ini.h"
#include "support/files.h"
#include "support/installed_prefix.h"
#include "support/scripted_dialogs.h"
#include "support/tuner_files.h"
#include "support/window_fixture.h"
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

namespace {

class TwoWindowsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    Second.reset();
    MainWindowTest::TearDown();
  }
  TMainForm& OpenSecond() {
    Second = std::make_unique<TMainForm>(SecondDialogs);
    Second->show();
    EXPECT_TRUE(WaitFor([this] { return Model(*Second).CalcCount() > 0 && !Model(*Second).MapRunning(); }));
    return *Second;
  }
  int Count(TMainForm& f, const QString& caption) {
    const QComboBox& tuners = Control<QComboBox>(f, "cbTuner");
    int n = 0;
    for (int i = 0; i < tuners.count(); ++i) n += tuners.itemText(i) == caption;
    return n;
  }

  TScriptedDialogs SecondDialogs;
  std::unique_ptr<TMainForm> Second;
};

}  // namespace

// Both windows make a tuner "Samme": the second finds the name taken on disk, its editor
// stays open with everything typed, and it stores the tuner under another name.
TEST_F(TwoWindowsTest, TheSecondWindowAsksForAnotherName) {
  TMainForm& first = Open();
  TMainForm& second = OpenSecond();
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Samme"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  Control<QPushButton>(first, "btnTunerNew").click();
  ASSERT_TRUE(QFile::exists(Folder + "egne/samme.tuner"));

  int attempts = 0;
  QString coilsTyped;
  SetEditTunerDefHook([&](TTunerEditorDialog& d) {
    d.edNavn->setText(QStringLiteral("Samme"));
    d.btnFillBinary->click();
    coilsTyped = d.edL->text();
    d.SaveClick();
    ++attempts;
    EXPECT_NE(d.result(), QDialog::Accepted);  // still open
    EXPECT_EQ(d.edL->text(), coilsTyped);
    d.edNavn->setText(QStringLiteral("Samme 2"));
    d.SaveClick();
    ++attempts;
  });
  Control<QPushButton>(second, "btnTunerNew").click();
  EXPECT_EQ(attempts, 2);
  const auto errors = SecondDialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Text.contains(QString::fromUtf8("Navnet «Samme» er allerede i bruk av en annen tuner")))
      << errors[0].Text.toStdString();
  EXPECT_EQ(QDir(Folder + "egne").entryList({"*.tuner"}), (QStringList{"samme.tuner", "samme_2.tuner"}));
  EXPECT_EQ(Count(second, "Samme"), 1);
  EXPECT_EQ(Count(second, "Samme 2"), 1);
  EXPECT_EQ(Control<QComboBox>(second, "cbTuner").currentText(), "Samme 2");
}

// "Lagre som ny …" of changed values asks again for a name another window took meanwhile.
TEST_F(TwoWindowsTest, SaveAsNewAsksAgainForANameTakenMeanwhile) {
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  cbTuner.setCurrentIndex(Row("Relé-L 8×8"));
  QDoubleSpinBox& edMinL = Control<QDoubleSpinBox>(f, "edMinL");
  edMinL.setValue(edMinL.value() + 0.5);
  WriteFile(Folder + "egne/fra_et_annet_vindu.tuner", SmallTunerFile("Min 8x8"));
  Dialogs.QuestionAnswers.push_back("Lagre som ny …");
  Dialogs.TextAnswers = {QString("Min 8x8"), QString("Min 8x8 b")};
  cbTuner.setCurrentIndex(0);
  ASSERT_EQ(Dialogs.OfKind("text").size(), 2u);
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].Text.startsWith(QString::fromUtf8("Navnet «Min 8x8» er allerede i bruk av en annen tuner")));
  EXPECT_TRUE(QFile::exists(Folder + "egne/min_8x8_b.tuner"));
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
}

// "Avbryt" at "Endret tunerfil" keeps the editor open with the edit, so it can be stored
// as a new tuner instead.
TEST_F(TwoWindowsTest, DecliningAChangedFileKeepsTheEditorOpen) {
  const QString path = Folder + "egne/min_tuner.tuner";
  WriteFile(path, kHandMadeTuner);
  TMainForm& f = Open();
  QComboBox& cbTuner = Control<QComboBox>(f, "cbTuner");
  cbTuner.setCurrentIndex(Row("Min tuner"));
  const QByteArray changed = kHandMadeTuner + "; rettet i et annet vindu\r\n";
  WriteFile(path, changed);
  Dialogs.QuestionAnswers = {"Avbryt"};
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    d.edMinimumL->setText(QStringLiteral("0.75"));
    d.SaveClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.edMinimumL->text(), "0.75");
    d.edNavn->setText(QStringLiteral("Min tuner, kopi"));
    d.SaveClick();
  });
  Control<QPushButton>(f, "btnTunerEdit").click();
  ASSERT_EQ(Dialogs.OfKind("question").size(), 1u);
  EXPECT_EQ(Dialogs.OfKind("question")[0].Title, "Endret tunerfil");
  EXPECT_EQ(ReadAll(path), changed);
  EXPECT_TRUE(ReadAll(Folder + "egne/min_tuner_kopi.tuner").contains("MinimumL_uH=0.75\r\n"));
  EXPECT_EQ(cbTuner.currentText(), "Min tuner, kopi");
}

// Each window writes back what it changed; the other's change survives.
TEST_F(TwoWindowsTest, SettingsOfBothWindowsSurvive) {
  TMainForm& first = Open();
  TMainForm& second = OpenSecond();
  Control<QDoubleSpinBox>(first, "edFreq").setValue(7.1);
  Control<QDoubleSpinBox>(second, "edPower").setValue(400.0);
  Close();
  Second->close();
  Second.reset();
  TIniFile ini;
  QString error;
  ASSERT_TRUE(ini.LoadFile(Folder + "vindulo.ini", error)) << error.toStdString();
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Tuner", "FrekvensMHz", 0.0), 7.1);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Tap", "EffektW", 0.0), 400.0);
}

// A name with a right-to-left override and a control character shows escaped in the list.
TEST_F(TwoWindowsTest, NamesShowEscapedInTheList) {
  WriteFile(Folder + "egne/snudd.tuner", SmallTunerFile("Snudd \xE2\x80\xAEnavn\x01"));
  TMainForm& f = Open();
  EXPECT_EQ(Row("Snudd \\u202Enavn\\x01"), Row("Snudd"));
  EXPECT_GE(Row("Snudd \\u202Enavn\\x01"), 0);
  (void)f;
}

namespace {

class UnusableSettingsFolderTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FInstalled.Make(Folder);
    QDir().mkpath(FInstalled.Prefix + "share/vindulo");
    ASSERT_TRUE(QDir().rename(Folder + "predefinerte", FInstalled.Prefix + "share/vindulo/predefinerte"));
  }
  TInstalledPrefix FInstalled;
};

}  // namespace

// XDG_CONFIG_HOME below a file: the user is told once at start-up why the settings cannot
// be stored, and again when the save at closing fails; the window still closes.
TEST_F(UnusableSettingsFolderTest, TheUserIsToldAtStartAndAtClosing) {
  WriteFile(Folder + "fil", "ikke en mappe");
  FInstalled.Config.Set(Folder + "fil/config");
  Open();
  const auto warnings = Dialogs.OfKind("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Text, QString::fromUtf8("Innstillingene kan ikke lagres i mappen:\n") + Folder +
                                  QString::fromUtf8("fil/config/vindulo/\n\nEn del av stien er ikke en mappe.\n\n"
                                                    "Endringer i innstillingene gjelder bare til programmet lukkes."));
  Dialogs.Shown.clear();
  Close();
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Text.startsWith(QString::fromUtf8("Innstillingene kunne ikke lagres i ") + Folder +
                                        "fil/config/vindulo/vindulo.ini:\n"))
      << errors[0].Text.toStdString();
}
