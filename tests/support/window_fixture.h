// The window under test: a program folder of its own, scripted dialogs, and waiting
// for the window's own work without fixed sleeps.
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
#include "support/env_guard.h"
#include "support/gui_app.h"
#include "support/scripted_dialogs.h"
#include "support/window_controls.h"
#include "ui/mainunit.h"

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 60000) { return QTest::qWaitFor(done, timeoutMs); }

inline void Pause(int ms) { QTest::qWait(ms); }

inline QString TestFile(const char* name) { return QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/") + QString::fromUtf8(name); }

// A program folder of its own for every window: the shipped tuners (unless a test
// leaves them out) and a per-user folder that holds nothing from earlier versions.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    // Not under the temporary folder, which the window would take for an unpacked archive.
    FRoot = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + "/window-test-XXXXXX");
    ASSERT_TRUE(FRoot->isValid());
    Folder = FRoot->path() + "/";
    // A clone of the sources may itself lie in the temporary folder (/tmp); a temporary
    // folder of the test's own keeps the program folder outside it wherever the build is.
    QDir().mkpath(Folder + "tmp");
    FTmpDir.Set(Folder + "tmp");
    FConfigHome.Set(Folder + "config");
    SetProgramFolder(Folder);
    CopyShippedTuners();
  }

  void TearDown() override {
    Form.reset();
    SetProgramFolder(QString());
  }

  void CopyShippedTuners() {
    const QDir shipped(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"));
    QDir().mkpath(Folder + "predefinerte");
    for (const QString& name : shipped.entryList({"*.tuner"}, QDir::Files))
      QFile::copy(shipped.filePath(name), Folder + "predefinerte/" + name);
  }

  bool Finished() const { return Form && Model(*Form).CalcCount() > 0 && !Model(*Form).MapRunning(); }
  // The result table is computed on workers; its rows are shown once this holds.
  bool TableDone() const { return Form && !Model(*Form).TableRunning(); }
  void WaitForTable() { EXPECT_TRUE(WaitFor([this] { return TableDone(); })); }

  TMainForm& Open() {
    Form = std::make_unique<TMainForm>(Dialogs);
    Form->show();
    EXPECT_TRUE(WaitFor([this] { return Finished() && TableDone(); }));
    QApplication::processEvents();
    return *Form;
  }

  // Closes the window as the user does, then lets it go (settings are written then).
  void Close() {
    Form->close();
    Form.reset();
  }

  int Row(const QString& captionStart) const {
    const QComboBox& tuners = Control<QComboBox>(*Form, "cbTuner");
    for (int i = 0; i < tuners.count(); ++i)
      if (tuners.itemText(i).startsWith(captionStart)) return i;
    return -1;
  }

  std::unique_ptr<QTemporaryDir> FRoot;
  EnvGuard FTmpDir{"TMPDIR"}, FConfigHome{"XDG_CONFIG_HOME"};
  QString Folder;
  TScriptedDialogs Dialogs;
  std::unique_ptr<TMainForm> Form;
};

using TWindowFixture = MainWindowTest;
