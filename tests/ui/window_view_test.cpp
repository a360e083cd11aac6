// The window is a view of its model: what the user does reaches the model at once, the
// panels show the model's state, and nothing is learnt by reading a widget back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include "support/window_fixture.h"
#include "ui/widgets.h"

// A value set in a widget without its report (as a widget out of step with the model
// would be) is never taken over: not by painting the chart or the sweep page, not by
// another change, not by a new map; the next value the user gives is.
TEST_F(MainWindowTest, TheModelIsNeverReadBackFromTheWidgets) {
  TMainForm& f = Open();
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  QDoubleSpinBox& edPower = Control<QDoubleSpinBox>(f, "edPower");
  QDoubleSpinBox& edQL = Control<QDoubleSpinBox>(f, "edQL");

  edFreq.setValue(7.05);
  EXPECT_DOUBLE_EQ(Model(f).Fields().edFreq, 7.05);  // at once, before any event

  const double power = Model(f).Fields().edPower;
  {
    const QSignalBlocker quiet(edPower);
    edPower.setValue(power + 333.0);
  }
  Control<TPaintBox>(f, "pbSmith").repaint();
  Control<TPaintBox>(f, "pbSweep").repaint();
  edQL.setValue(edQL.value() + 10.0);
  QTest::mouseClick(&Control<QWidget>(f, "btnCalc"), Qt::LeftButton);
  ASSERT_TRUE(WaitFor([this] { return Finished(); }));
  EXPECT_DOUBLE_EQ(Model(f).Fields().edPower, power);
  EXPECT_DOUBLE_EQ(Model(f).Fields().edQL, edQL.value());

  edPower.setValue(power + 10.0);
  EXPECT_DOUBLE_EQ(Model(f).Fields().edPower, power + 10.0);
}

// The model's reports reach every view that listens, the window among them; a listener
// that is gone hears nothing.
TEST_F(MainWindowTest, TheModelsReportsReachEveryListener) {
  TMainForm& f = Open();
  Control<QComboBox>(f, "cbAntSrc").setCurrentIndex(1);  // the typed impedance: a table of no rows
  WaitForTable();
  QApplication::processEvents();
  int heard = 0;
  QObject listener;
  QObject::connect(&Model(f), &TWindowModel::tableReady, &listener, [&] { ++heard; });
  {
    QObject gone;
    QObject::connect(&Model(f), &TWindowModel::tableReady, &gone, [] { ADD_FAILURE() << "a listener that is gone"; });
  }
  Control<QDoubleSpinBox>(f, "edQL").setValue(Model(f).Fields().edQL + 10.0);
  WaitForTable();
  QApplication::processEvents();
  EXPECT_EQ(heard, 1);
}
