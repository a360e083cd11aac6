#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "support/window_fixture.h"

// The custom tuner's bypass is the user's to choose and is kept; a listed tuner's comes
// from its file and is shown read-only.
TEST_F(MainWindowTest, BypassBoxOfTheCustomAndOfAListedTuner) {
  {
    TMainForm& f = Open();
    ClickGroupHeader(f, 2);
    QCheckBox& box = Control<QCheckBox>(f, "cbBypass");
    EXPECT_TRUE(box.isEnabled());
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(Model(f).CalcSpec().Bypass);
    box.click();
    EXPECT_FALSE(Model(f).Fields().cbBypass);
    Control<QPushButton>(f, "btnCalc").click();
    EXPECT_FALSE(Model(f).CalcSpec().Bypass);

    QComboBox& tuners = Control<QComboBox>(f, "cbTuner");
    const struct {
      const char* row;
      bool shown;
    } listed[] = {{"Relé-L 8×8", true}, {"T lavpass", false}};
    for (const auto& t : listed) {
      SCOPED_TRACE(t.row);
      tuners.setCurrentIndex(Row(t.row));
      QApplication::processEvents();
      EXPECT_FALSE(box.isEnabled());
      EXPECT_EQ(box.isChecked(), t.shown);
      Control<QPushButton>(f, "btnCalc").click();
      EXPECT_EQ(Model(f).CalcSpec().Bypass, t.shown);
      EXPECT_FALSE(Model(f).Fields().cbBypass);  // the custom tuner's choice stays as it was
    }
    tuners.setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(box.isChecked());
    Close();
  }
  // The settings keep the choice.
  TMainForm& g = Open();
  EXPECT_FALSE(Control<QCheckBox>(g, "cbBypass").isChecked());
  EXPECT_FALSE(Model(g).CalcSpec().Bypass);
  Close();
}
