// The window's own-tuner buttons: "Ny tuner …", "Kopier …" and "Rediger …" through the
// tuner editor (driven by its hook) into "egne", back into the list and into the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "io/folders.h"
#include "io/tunerlib.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/window_fixture.h"
#include "ui/mainunit.h"
#include "ui/tunereditor.h"

namespace {

// The window with the shipped tuners and no own ones; the editor is driven by its hook.
class OwnTunerWindowTest : public MainWindowTest {
 protected:
  void TearDown() override {
    SetEditTunerDefHook(nullptr);
    MainWindowTest::TearDown();
  }

  // Waits for the calculation that follows a change (the auto timer starts it).
  void WaitForNextMap(int32_t countBefore) {
    EXPECT_TRUE(WaitFor([&] { return Form->FCalcCount > countBefore && !Form->tmrCalc.isActive(); }));
  }

  // The catalogue entry of the window's selected row.
  const TTunerDef& Selected() const {
    const int32_t index = Form->FSelection.SelectedTunerIndex(Form->cbTuner->currentIndex());
    EXPECT_GE(index, 0);
    return Form->FSelection.Defs.at(static_cast<size_t>(index));
  }
};

}  // namespace

TEST_F(OwnTunerWindowTest, NewRenameAndCopyOfTheCustomTuner) {
  TMainForm& f = Open();
  ASSERT_EQ(f.cbTuner->currentIndex(), 0);  // the custom binary tuner
  EXPECT_TRUE(f.btnTunerNew->isEnabled());
  EXPECT_TRUE(f.btnTunerSave->isEnabled());
  EXPECT_FALSE(f.btnTunerEdit->isEnabled());  // nothing listed to edit

  // "Ny tuner …": a binary relay tuner from 0.1 µH, stored and then shown and calculated.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Ny tuner");
    EXPECT_EQ(d.edNavn->text(), "");
    d.edNavn->setText(QStringLiteral("Min relétuner"));
    d.btnFillBinary->click();
    d.SaveClick();
  });
  int32_t count = f.FCalcCount;
  f.btnTunerNew->click();
  const QString firstFile = Folder + "egne/min_reletuner.tuner";
  ASSERT_TRUE(QFile::exists(firstFile));
  EXPECT_EQ(f.cbTuner->currentText(), "Min relétuner");
  EXPECT_TRUE(Selected().IsOwn);
  EXPECT_FALSE(f.FSelection.Modified);
  EXPECT_TRUE(f.btnTunerEdit->isEnabled());
  WaitForNextMap(count);
  ASSERT_EQ(f.FCalcSpec.LValues.size(), 7u);
  EXPECT_NEAR(f.FCalcSpec.LValues[0], 0.1e-6, 1e-15);
  EXPECT_EQ(f.FCalcSpec.LValues, Selected().L);

  // "Rediger …" with a new name: the tuner moves to a new file, the old one is gone.
  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rediger tuner");
    EXPECT_EQ(d.edNavn->text(), "Min relétuner");
    d.edNavn->setText(QStringLiteral("Omdøpt"));
    d.SaveClick();
  });
  f.btnTunerEdit->click();
  EXPECT_FALSE(QFile::exists(firstFile));
  EXPECT_EQ(f.cbTuner->currentText(), "Omdøpt");
  EXPECT_EQ(QFileInfo(Selected().FileName).fileName(), "omdopt.tuner");
  EXPECT_EQ(Selected().L.size(), 7u);
  EXPECT_EQ(Row("Min relétuner"), -1);
  {
    TTunerDef loaded;
    QString error;
    ASSERT_TRUE(LoadTunerDef(Selected().FileName, loaded, error)) << error.toStdString();
    EXPECT_EQ(loaded.Navn, "Omdøpt");
  }

  // "Kopier …" of the custom tuner opens the editor on its binary banks, unnamed.
  f.cbTuner->setCurrentIndex(0);
  f.edLStep->setValue(50);
  f.seLBits->setValue(3);
  f.edCStep->setValue(22);
  f.seCBits->setValue(2);
  bool opened = false;
  SetEditTunerDefHook([&opened](TTunerEditorDialog& d) {
    opened = true;
    EXPECT_EQ(d.windowTitle(), "Kopier tuner");
    EXPECT_EQ(d.edNavn->text(), "");
    EXPECT_EQ(d.edL->text(), "0.05; 0.1; 0.2");
    EXPECT_EQ(d.edC->text(), "22; 44");
    d.reject();
  });
  f.btnTunerSave->click();
  EXPECT_TRUE(opened);
  EXPECT_EQ(f.cbTuner->currentIndex(), 0);  // a cancelled copy changes nothing
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(OwnTunerWindowTest, AStoreThatCannotBeWrittenLosesNothing) {
  // "egne" is a plain file, so no tuner can be stored in it.
  QFile blocker(Folder + "egne");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("ikke en mappe");
  blocker.close();

  TMainForm& f = Open();
  const int row = Row("T høypass, trinnløs");
  ASSERT_GT(row, 0);
  f.cbTuner->setCurrentIndex(row);
  f.edMinL->setValue(f.edMinL->value() + 0.5);  // an override of the predefined tuner
  ASSERT_TRUE(f.FSelection.Modified);
  const double overridden = f.FSelection.WorkingCopy().MinimumL_uH;
  const QStringList rowsBefore = [&] {
    QStringList rows;
    for (int i = 0; i < f.cbTuner->count(); ++i) rows << f.cbTuner->itemText(i);
    return rows;
  }();

  SetEditTunerDefHook([](TTunerEditorDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rediger tuner – lagres som egen tuner");
    EXPECT_TRUE(d.edNavn->text().endsWith(" (egen)"));
    d.SaveClick();
  });
  f.btnTunerEdit->click();

  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Kind, "error");
  const QString head = QStringLiteral("Kunne ikke lagre tuneren i ") + OwnFolder() + QStringLiteral(":\n");
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith(head)) << Dialogs.Shown[0].Text.toStdString();
  EXPECT_GT(Dialogs.Shown[0].Text.size(), head.size());  // the system's reason follows

  EXPECT_EQ(f.cbTuner->currentIndex(), row);
  EXPECT_TRUE(f.FSelection.Modified);
  EXPECT_DOUBLE_EQ(f.FSelection.WorkingCopy().MinimumL_uH, overridden);
  QStringList rowsAfter;
  for (int i = 0; i < f.cbTuner->count(); ++i) rowsAfter << f.cbTuner->itemText(i);
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_TRUE(QFileInfo(Folder + "egne").isFile());
  EXPECT_TRUE(QFile::exists(Folder + "predefinerte/t_hoypass_trinnlos.tuner"));
}
