// The window opens measurements of every format: the dialog offers them, the bar says
// where the file came from, the table rows are its points, and the file is reopened at
// the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/resulttable.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "ui/widgets.h"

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

namespace {

QTableView& Table(const QObject& f) { return Control<QTableView>(f, "sgTable"); }

// The row drawn as the one nearest the frequency; −1 when none is.
int MarkedTableRow(const QObject& f) { return MarkedRow(Table(f), QColor::fromRgb(static_cast<QRgb>(kNearestRowRgb))); }

bool RowInView(const QObject& f, int row) {
  const QTableView& grid = Table(f);
  const QRect cell = grid.visualRect(grid.model()->index(row, 0));
  return cell.isValid() && cell.top() >= 0 && cell.bottom() < grid.viewport()->height();
}

}  // namespace

// An opened measurement is shown where the user looks: a frequency outside it moves to the
// lowest amateur band it covers (its middle when it covers none), one inside it stays, and
// the table comes to the marked row.
TEST_F(MainWindowTest, AnOpenedMeasurementShowsItsBandAndTheMarkedRow) {
  TMainForm& f = Open();
  f.resize(1280, 800);
  QApplication::processEvents();
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  const struct {
    const char* name;
    QString file;
    double before;
    double after;
  } cases[] = {
      {"magloop 20 m from 80 m", TestFile("antennas/magloop_20m_cal__20m310322.s1p"), 3.5, 14.2},
      {"inside: kept", TestFile("antennas/magloop_20m_cal__20m310322.s1p"), 13.9, 13.9},
      {"5–200 MHz: 60 m, not the clamped middle", TestFile("antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p"),
       3.5, 5.36},
      {"EFHW from 50 kHz: 160 m, not 15.025 MHz",
       TestFile("antennas/efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p"), 50.5, 1.85},
      {"between bands: the middle", Fixture("between_bands_8_to_9_mhz.s1p"), 3.5, 8.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edFreq.setValue(c.before);
    WaitForTable();
    Table(f).scrollToTop();
    Dialogs.Files.push_back(c.file);
    Control<QPushButton>(f, "btnOpenS1P").click();
    ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
    WaitForTable();
    QApplication::processEvents();
    EXPECT_NEAR(edFreq.value(), c.after, 1e-9);
    const int row = MarkedTableRow(f);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(RowInView(f, row)) << "row " << row << ", top row " << Table(f).rowAt(0);
  }
}

// At the designed width the bar tells the shipped measurements apart by the start and end
// of their names, also while it warns that the frequency lies outside the file; the full
// line is the tooltip.
TEST_F(MainWindowTest, TheBarKeepsTheFileNameRecognisable) {
#ifdef _WIN32
  GTEST_SKIP()
      << "measured under wine (offscreen fonts and timing differ there); to be checked on a real Windows machine";
#endif
  TMainForm& f = Open();
  f.resize(1280, 800);
  QApplication::processEvents();
  const QStringList names = {"magloop_10m_cal__10m310322.s1p",
                             "magloop_15m_cal__15m310322.s1p",
                             "magloop_17m_cal__17m310322.s1p",
                             "magloop_20m_cal__20m310322.s1p",
                             "magloop_uncal_maxcap_10MHz__maxCapacitance.s1p",
                             "lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p",
                             "lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p",
                             "efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p"};
  const TElidedLabel& lblS1P = Control<TElidedLabel>(f, "lblS1P");
  for (const bool outside : {false, true}) {
    QStringList shown;
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString() + (outside ? ", outside" : ""));
      Dialogs.Files.push_back(TestFile(("antennas/" + name).toUtf8().constData()));
      Control<QPushButton>(f, "btnOpenS1P").click();
      ASSERT_TRUE(WaitFor([&] { return !Model(f).MeasurementReading(); }));
      // Below every file but the EFHW's, which goes down to 50 kHz.
      if (outside) Control<QDoubleSpinBox>(f, "edFreq").setValue(name.startsWith("efhw") ? 50.5 : 0.5);
      QApplication::processEvents();
      const QString text = lblS1P.text();
      EXPECT_TRUE(lblS1P.toolTip().startsWith(name));
      EXPECT_TRUE(text.startsWith(name.left(TElidedLabel::kNameHead))) << text.toStdString();
      EXPECT_TRUE(text.contains(name.right(TElidedLabel::kNameTail))) << text.toStdString();
      EXPECT_EQ(text.contains("  –  gjelder ikke "), outside) << text.toStdString();
      EXPECT_LE(lblS1P.fontMetrics().horizontalAdvance(text), lblS1P.contentsRect().width());
      shown << text.section(QStringLiteral(".s1p"), 0, 0) + ".s1p";
    }
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), names.size()) << shown.join(" | ").toStdString();
  }
}
