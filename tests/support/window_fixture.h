// A window for widget tests: offscreen, its own program folder with the shipped tuners,
// scripted dialogs, and the first map calculated before the test goes on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "io/folders.h"
#include "support/scripted_dialogs.h"
#include "ui/mainunit.h"

class TWindowFixture : public ::testing::Test {
 protected:
  static bool WaitFor(const std::function<bool()>& done, int timeoutMs = 60000) {
    return QTest::qWaitFor(done, timeoutMs);
  }
  static QString TestFile(const char* name) {
    return QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/") + QString::fromUtf8(name);
  }

  void SetUp() override {
    if (!QCoreApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      static int argc = 1;
      static char arg0[] = "test_ui";
      static char* argv[] = {arg0, nullptr};
      new QApplication(argc, argv);
    }
    // Not under the temporary folder, which the window would take for an unpacked archive.
    FRoot = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + "/window-test-XXXXXX");
    ASSERT_TRUE(FRoot->isValid());
    Folder = FRoot->path() + "/";
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder + "config"));
    SetProgramFolder(Folder);
    const QDir shipped(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"));
    QDir().mkpath(Folder + "predefinerte");
    for (const QString& name : shipped.entryList({"*.tuner"}, QDir::Files))
      QFile::copy(shipped.filePath(name), Folder + "predefinerte/" + name);
  }

  void TearDown() override {
    Form.reset();
    SetProgramFolder(QString());
  }

  TMainForm& Open() {
    Form = std::make_unique<TMainForm>(Dialogs);
    Form->show();
    EXPECT_TRUE(WaitFor([this] { return Form->FCalcCount > 0 && !Form->tmrCalc.isActive(); }));
    QApplication::processEvents();
    return *Form;
  }

  // The list row whose caption starts so; −1 if none.
  int Row(const QString& captionStart) const {
    for (int i = 0; i < Form->cbTuner->count(); ++i)
      if (Form->cbTuner->itemText(i).startsWith(captionStart)) return i;
    return -1;
  }

  std::unique_ptr<QTemporaryDir> FRoot;
  QString Folder;
  TScriptedDialogs Dialogs;
  std::unique_ptr<TMainForm> Form;
};
