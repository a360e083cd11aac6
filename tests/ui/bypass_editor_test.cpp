/*
 * Opens the tuner editor on a shipped tuner that has bypass, saves once with the box untouched and
 * once with it unticked, and compares the saved definition with the box.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "io/tunerlib.h"
#include "support/gui_environment.h"
#include "support/scripted_dialogs.h"
#include "ui/tunereditor.h"

// The editor shows the tuner's bypass and saves what the box says.
TEST(TunerEditorDialog, BypassBoxShowsAndSavesTheTunersChoice) {
  TTunerDef def;
  QString error;
  ASSERT_TRUE(LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/rele_l_8x8_1kw.tuner"), def, error))
      << error.toStdString();
  ASSERT_TRUE(def.Forbikobling);
  for (const bool untick : {false, true}) {
    SCOPED_TRACE(untick);
    TScriptedDialogs dialogs;
    TTunerEditorDialog dialog(def, QStringLiteral("Rediger tuner"), QString(), {}, dialogs, nullptr);
    EXPECT_TRUE(dialog.cbForbikobling->isChecked());
    if (untick) dialog.cbForbikobling->click();
    dialog.btnSave->click();
    // The dialog is never run with exec(): the click must have accepted it by now, and its
    // Result() is read only then.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().Forbikobling, !untick);
  }
}
