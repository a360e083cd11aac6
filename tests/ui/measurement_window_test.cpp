// The window opens measurements of every format: the dialog offers them, the bar says
// where the file came from, the table rows are its points, and the file is reopened at
// the next start.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace {

QString Fixture(const char* name) { return QStringLiteral(VINDULO_FIXTURES_DIR "/") + QString::fromUtf8(name); }

}  // namespace

TEST_F(MainWindowTest, MeasurementsOfEveryFormat) {
  TMainForm& f = Open();
  QPushButton& btnOpenS1P = Control<QPushButton>(f, "btnOpenS1P");
  QLabel& lblS1P = Control<QLabel>(f, "lblS1P");
  const QString csv = Fixture("antscope2_40m_one_row_without_value.csv");
  Dialogs.Files.push_back(csv);
  btnOpenS1P.click();
  const auto open = Dialogs.OfKind("open");
  ASSERT_EQ(open.size(), 1u);
  const QStringList filters = open[0].Buttons;
  ASSERT_FALSE(filters.isEmpty());
  for (const char* pattern : {"*.s1p", "*.s2p", "*.ts", "*.csv", "*.asd"})
    EXPECT_TRUE(filters.front().contains(QString::fromUtf8(pattern))) << pattern;
  EXPECT_EQ(filters.back(), "Alle filer (*)");

  EXPECT_TRUE(Dialogs.OfKind("error").empty());
  EXPECT_EQ(Model(f).MeasurementFile(), csv);
  EXPECT_TRUE(lblS1P.toolTip().startsWith("antscope2_40m_one_row_without_value.csv (AntScope2, CSV): 4 punkter, 7"))
      << lblS1P.toolTip().toStdString();
  EXPECT_TRUE(lblS1P.toolTip().contains("1 linje uten verdi hoppet over"));
  WaitForTable();
  EXPECT_EQ(Control<QTableView>(f, "sgTable").model()->rowCount(), 4);
  // The table says what its rows are of.
  const QLabel& caption = Control<QLabel>(f, "lblTableCaption");
  EXPECT_FALSE(caption.isHidden());
  EXPECT_TRUE(caption.text().startsWith("antscope2_40m_one_row_without_value.csv (AntScope2, CSV): 4 punkter, 7"))
      << caption.text().toStdString();
  EXPECT_TRUE(caption.text().contains("impedans i Ω"));

  // Reopened quietly at the next start, format and all.
  Close();
  TMainForm& again = Open();
  EXPECT_EQ(Model(again).MeasurementFile(), csv);
  EXPECT_EQ(Model(again).Measurement().Source, "AntScope2");

  const QString asd = Fixture("antscope2_20m_three_points.asd");
  Dialogs.Files.push_back(asd);
  Control<QPushButton>(again, "btnOpenS1P").click();
  EXPECT_EQ(Model(again).MeasurementFile(), asd);
  ASSERT_EQ(Model(again).Measurement().size(), 3u);
  EXPECT_EQ(Model(again).Measurement()[1].Z, (complex{47.2, 1.5}));
  EXPECT_TRUE(Control<QLabel>(again, "lblS1P").toolTip().startsWith("antscope2_20m_three_points.asd (AntScope2, ASD)"));
  EXPECT_TRUE(Control<QLabel>(again, "lblTableCaption").text().startsWith("antscope2_20m_three_points.asd (AntScope2, ASD)"));
}
