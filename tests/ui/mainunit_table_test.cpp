// The result table and the cable-length sweep in the window: rows from a measurement,
// clicks on rows and on the diagram, the marked row, and the sweep on its worker threads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/bands.h"
#include "app/exports.h"
#include "app/resulttable.h"
#include "app/sweep.h"
#include "app/tablejob.h"
#include "core/cabledata.h"
#include "draw/sweepchart.h"
#include "io/ini.h"
#include "support/qt_print.h"
#include "support/small_disk.h"
#include "support/table_texts.h"
#include "support/window_fixture.h"
#include "ui/widgets.h"

namespace {

const char* const kLwaDipole = "antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p";  // 5–200 MHz, 1001 points
const char* const kLoop20m = "antennas/magloop_20m_cal__20m310322.s1p";                   // 13.65–14.35 MHz

class TableWindowTest : public MainWindowTest {
 protected:
  TMainForm& OpenWith(const char* measurement) {
    TMainForm& f = Open();
    Dialogs.Files.push_back(TestFile(measurement));
    Control<QPushButton>(f, "btnOpenS1P").click();
    EXPECT_FALSE(Model(f).Measurement().empty());
    WaitForTable();
    return f;
  }

  // Data row (0-based) whose measured frequency lies nearest `mhz`, found by a plain scan.
  static int RowNearest(const QObject& f, double mhz) {
    const TWindowModel& model = Model(f);
    const auto freq = [&](int row) {
      return model.Measurement()[static_cast<size_t>(model.TableRowPoints()[static_cast<size_t>(row)])].FreqHz / 1e6;
    };
    int best = 0;
    for (int r = 0; r < static_cast<int>(model.TableRowPoints().size()); ++r)
      if (std::fabs(freq(r) - mhz) < std::fabs(freq(best) - mhz)) best = r;
    return best;
  }

  static QTableView& Grid(const QObject& f) { return Control<QTableView>(f, "sgTable"); }

  static bool RowVisible(const QObject& f, int row) {
    const QTableView& grid = Grid(f);
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    return cell.top() >= 0 && cell.bottom() < grid.viewport()->height();
  }

  // The colour of a cell's empty right end, as the screen shows it.
  static QColor CellBackground(const QObject& f, int row) {
    const QTableView& grid = Grid(f);
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    const QImage shot = grid.viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    return shot.pixelColor(static_cast<int>((cell.right() - 3) * dpr), static_cast<int>(cell.center().y() * dpr));
  }

  static QStyleOptionViewItem PreparedCell(const QObject& f, int row) { return ::PreparedCell(Grid(f), row); }

  // The row drawn as the one nearest the frequency; −1 when none is.
  static int NearestRowShown(const QObject& f) {
    return MarkedRow(Grid(f), QColor::fromRgb(static_cast<QRgb>(kNearestRowRgb)));
  }

  // The measurement bar says the frequency lies outside the measurement.
  static bool OutOfRangeShown(const QObject& f) {
    return Control<QLabel>(f, "lblS1P").toolTip().contains(QStringLiteral("  –  gjelder ikke "));
  }

  // Shows the sweep page and lets the sweep finish on its threads.
  static void ShowSweep(TMainForm& f) {
    Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsSweep"));
    ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  }
};

}  // namespace

TEST_F(TableWindowTest, MeasurementFillsOneRowPerPointUpToFourHundred) {
  struct TCase {
    const char* file;
    int rows;
    int secondPoint;
    int lastPoint;
  };
  const TCase cases[] = {
      {kLwaDipole, 400, 3, 1000},  // 1001 points spread evenly: round(i · 1000 / 399)
      {"antennas/magloop_17m_cal__17m310322.s1p", 100, 1, 99},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    TMainForm& f = OpenWith(c.file);
    QComboBox& cbAntSrc = Control<QComboBox>(f, "cbAntSrc");
    ASSERT_EQ(Grid(f).model()->rowCount(), c.rows);
    ASSERT_EQ(Grid(f).model()->columnCount(), kTableColumnCount);
    EXPECT_EQ(Grid(f).model()->headerData(0, Qt::Horizontal).toString(), "Frekvens (MHz)");
    EXPECT_EQ(Grid(f).model()->headerData(16, Qt::Horizontal).toString(), "U over L (V topp)");
    ASSERT_EQ(static_cast<int>(Model(f).TableRowPoints().size()), c.rows);
    EXPECT_EQ(Model(f).TableRowPoints().front(), 0);
    EXPECT_EQ(Model(f).TableRowPoints()[1], c.secondPoint);
    EXPECT_EQ(Model(f).TableRowPoints().back(), c.lastPoint);
    // Every cell is written; the first column is the point's frequency in MHz.
    for (int r : {0, c.rows - 1}) {
      const double mhz = Model(f).Measurement()[static_cast<size_t>(Model(f).TableRowPoints()[r])].FreqHz / 1e6;
      EXPECT_NEAR(QLocale().toDouble(Grid(f).model()->index(r, 0).data().toString()), mhz, 5e-5);
      for (int col = 0; col < kTableColumnCount; ++col)
        EXPECT_FALSE(Grid(f).model()->index(r, col).data().toString().isEmpty());
    }
    // The typed impedance leaves only the header; the measurement brings the rows back.
    cbAntSrc.setCurrentIndex(1);
    WaitForTable();
    EXPECT_EQ(Grid(f).model()->rowCount(), 0);
    EXPECT_TRUE(Model(f).TableRowPoints().empty());
    cbAntSrc.setCurrentIndex(2);
    WaitForTable();
    EXPECT_EQ(Grid(f).model()->rowCount(), c.rows);
    Close();
  }
}

TEST_F(TableWindowTest, ClickOnRowSetsTheFrequency) {
  TMainForm& f = OpenWith(kLwaDipole);
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  struct TCase {
    double rowNearMHz;
    bool beyondField;  // above the 75 MHz of edFreq
  };
  for (const TCase& c : {TCase{80.0, true}, TCase{14.2, false}, TCase{7.1, false}}) {
    SCOPED_TRACE(c.rowNearMHz);
    const int row = RowNearest(f, c.rowNearMHz);
    const double rowMHz = Model(f).Measurement()[static_cast<size_t>(Model(f).TableRowPoints()[row])].FreqHz / 1e6;
    const QModelIndex cell = Grid(f).model()->index(row, 3);
    Grid(f).scrollTo(cell);
    QTest::mouseClick(Grid(f).viewport(), Qt::LeftButton, {}, Grid(f).visualRect(cell).center());
    if (c.beyondField) {
      EXPECT_DOUBLE_EQ(edFreq.value(), 75.0);
      EXPECT_EQ(NearestRowShown(f), RowNearest(f, 75.0));
    } else {
      EXPECT_NEAR(edFreq.value(), rowMHz, 0.0005);
      EXPECT_EQ(NearestRowShown(f), row);
    }
  }
}

TEST_F(TableWindowTest, NearestRowIsMarkedAndScrolledIntoViewOutOfRangeGreysAll) {
  TMainForm& f = OpenWith(kLwaDipole);
  QDoubleSpinBox& edFreq = Control<QDoubleSpinBox>(f, "edFreq");
  const QColor highlight = QColor::fromRgb(static_cast<QRgb>(kNearestRowRgb));
  for (double mhz : {14.2, 70.0, 28.5}) {
    SCOPED_TRACE(mhz);
    edFreq.setValue(mhz);
    QApplication::processEvents();
    const int row = RowNearest(f, mhz);
    ASSERT_EQ(NearestRowShown(f), row);
    EXPECT_FALSE(OutOfRangeShown(f));
    EXPECT_TRUE(RowVisible(f, row));
    EXPECT_EQ(CellBackground(f, row), highlight);
    EXPECT_NE(CellBackground(f, row == 0 ? 1 : row - 1), highlight);
    EXPECT_TRUE(PreparedCell(f, row).font.bold());
    EXPECT_FALSE(PreparedCell(f, row + 1).font.bold());
  }
  // Below the measurement: no marked row, every data row in grey text.
  edFreq.setValue(3.5);
  QApplication::processEvents();
  EXPECT_TRUE(OutOfRangeShown(f));
  EXPECT_EQ(NearestRowShown(f), -1);
  const QColor grey = f.palette().color(QPalette::Disabled, QPalette::Text);
  for (int row : {0, 199, 399}) {
    const QStyleOptionViewItem option = PreparedCell(f, row);
    EXPECT_EQ(option.palette.color(QPalette::Text), grey) << row;
    EXPECT_FALSE(option.font.bold()) << row;
  }
  EXPECT_NE(CellBackground(f, Grid(f).rowAt(0)), highlight);
}

TEST_F(TableWindowTest, SweepRunsInBackgroundAndClickChoosesTheLength) {
  TMainForm& f = OpenWith(kLoop20m);
  TPaintBox& pbSweep = Control<TPaintBox>(f, "pbSweep");
  QCheckBox& cbCable = Control<QCheckBox>(f, "cbCable");
  QDoubleSpinBox& edLength = Control<QDoubleSpinBox>(f, "edLength");
  EXPECT_FALSE(Model(f).SweepValid());
  // Shown, the page starts the sweep and returns from painting at once.
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsSweep"));
  pbSweep.repaint();
  EXPECT_TRUE(Model(f).SweepRunning());
  EXPECT_FALSE(Model(f).SweepValid());
  EXPECT_EQ(pbSweep.cursor().shape(), Qt::WaitCursor);
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  EXPECT_TRUE(!Model(f).SweepRunning());
  EXPECT_FALSE(pbSweep.testAttribute(Qt::WA_SetCursor));
  ASSERT_EQ(Model(f).Sweep().Bands.size(), 1u);
  EXPECT_EQ(Bands[static_cast<size_t>(Model(f).Sweep().Bands[0])].Name, std::string_view("20 m"));
  EXPECT_DOUBLE_EQ(Model(f).Sweep().MaxLen, HalfWaveAt1_8MHz(Cables[0]));
  EXPECT_TRUE(Control<QLabel>(f, "lblSweep")
                  .text()
                  .startsWith("Dårligste beste SWR i hvert bånd mot lengden av RG-58A/U (0 – "));

  // A click in the middle of the plot switches the feed line on at about half the length.
  ASSERT_FALSE(cbCable.isChecked());
  EXPECT_EQ(Grid(f).model()->index(0, 2).data().toString(), "–");
  const TSweepPlot plot = SweepPlotOn(&pbSweep, pbSweep.width(), pbSweep.height());
  ASSERT_TRUE(plot.Valid);
  QTest::mouseClick(&pbSweep, Qt::LeftButton, {}, QPoint((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2));
  EXPECT_TRUE(cbCable.isChecked());
  const double metresPerPixel = Model(f).Sweep().MaxLen / (plot.Right - plot.Left);
  EXPECT_NEAR(edLength.value(), Model(f).Sweep().MaxLen / 2, metresPerPixel + 0.005);
  WaitForTable();
  EXPECT_NE(Grid(f).model()->index(0, 2).data().toString(), "–");  // the table now has a feed line
  EXPECT_TRUE(Model(f).SweepValid());  // switching the line on and its length keep the sweep
  // A click beside the plot chooses nothing.
  const double length = edLength.value();
  QTest::mouseClick(&pbSweep, Qt::LeftButton, {}, QPoint(plot.Left - 3, (plot.Top + plot.Bottom) / 2));
  EXPECT_DOUBLE_EQ(edLength.value(), length);
}

TEST_F(TableWindowTest, ChangesInvalidateTheSweepEvenWhileItRuns) {
  TMainForm& f = OpenWith(kLoop20m);
  QComboBox& cbCableType = Control<QComboBox>(f, "cbCableType");
  QLabel& lblSweep = Control<QLabel>(f, "lblSweep");
  QComboBox& cbAntSrc = Control<QComboBox>(f, "cbAntSrc");
  ShowSweep(f);
  // Another cable: the old sweep is gone at once and a new one follows while the page shows.
  cbCableType.setCurrentIndex(1);
  EXPECT_FALSE(Model(f).SweepValid());
  EXPECT_TRUE(Model(f).Sweep().Bands.empty());
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  EXPECT_DOUBLE_EQ(Model(f).Sweep().MaxLen, HalfWaveAt1_8MHz(Cables[1]));
  EXPECT_TRUE(lblSweep.text().contains(
      QString::fromUtf8(Cables[1].Name.data(), static_cast<qsizetype>(Cables[1].Name.size()))));

  // A change while a sweep runs stops it; the sweep that follows is the new cable's.
  cbCableType.setCurrentIndex(2);
  Control<TPaintBox>(f, "pbSweep").repaint();
  ASSERT_TRUE(Model(f).SweepRunning());
  cbCableType.setCurrentIndex(0);
  EXPECT_TRUE(!Model(f).SweepRunning());
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  EXPECT_DOUBLE_EQ(Model(f).Sweep().MaxLen, HalfWaveAt1_8MHz(Cables[0]));

  // The typed impedance has no bands to draw, and says why.
  cbAntSrc.setCurrentIndex(1);
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  EXPECT_TRUE(Model(f).Sweep().Bands.empty());
  EXPECT_EQ(lblSweep.text(), "Antennen er hentet fra angitt impedans; kabellengde-diagrammet bruker bare S1P-filen.");
  // Hidden, the page computes nothing.
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsTable"));
  cbAntSrc.setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_FALSE(Model(f).SweepValid());
  EXPECT_TRUE(!Model(f).SweepRunning());
}

// Measured in the shack, the antenna is the measurement with the set feed line taken
// off: its length (field or track bar) and whether it is there change every curve, so
// each of them renews the sweep, which then is the one the new settings give.
TEST_F(TableWindowTest, InTheShackTheCableLengthAndSwitchRenewTheSweep) {
  TMainForm& f = OpenWith(kLoop20m);
  QCheckBox& cbCable = Control<QCheckBox>(f, "cbCable");
  QComboBox& cbS1PRef = Control<QComboBox>(f, "cbS1PRef");
  QDoubleSpinBox& edLength = Control<QDoubleSpinBox>(f, "edLength");
  QSlider& tbLength = Control<QSlider>(f, "tbLength");
  cbCable.setChecked(true);
  cbS1PRef.setCurrentIndex(kS1PInShack);
  ShowSweep(f);
  const auto expectFreshSweep = [&](const char* change) {
    SCOPED_TRACE(change);
    EXPECT_FALSE(Model(f).SweepValid());
    ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
    TTunerSelection selection = Model(f).Selection();
    const TSweepResult expected = ComputeSweep(PrepareSweep(selection, Model(f).Fields(), Model(f).Measurement()));
    EXPECT_EQ(Model(f).Sweep().Bands, expected.Bands);
    EXPECT_EQ(Model(f).Sweep().Worst, expected.Worst);
  };
  const std::vector<TDoubleArr> atStart = Model(f).Sweep().Worst;
  edLength.setValue(5.0);
  expectFreshSweep("length field");
  EXPECT_NE(Model(f).Sweep().Worst, atStart);
  tbLength.setValue(tbLength.value() + 100);
  expectFreshSweep("track bar");
  cbCable.setChecked(false);
  expectFreshSweep("feed line off");

  // Measured at the antenna the length moves only the marker: the sweep stays.
  cbS1PRef.setCurrentIndex(kS1PAtAntenna);
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  edLength.setValue(7.0);
  EXPECT_TRUE(Model(f).SweepValid());
}

// The rows as the grid shows them.
static std::vector<std::vector<QString>> GridTexts(const QObject& f) {
  std::vector<std::vector<QString>> rows;
  const QAbstractItemModel& model = *Control<QTableView>(f, "sgTable").model();
  for (int r = 0; r < model.rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < model.columnCount(); ++c) rows.back().push_back(model.index(r, c).data().toString());
  }
  return rows;
}

TEST_F(TableWindowTest, TableIsComputedOnWorkersAndTheNewestRequestWins) {
  // A slow tuner and a remembered measurement: the window is built without evaluating
  // a single row; the rows follow when the job is done.
  {
    TIniFile ini;
    ini.LoadData(("[Tuner]\r\nValgt=Pi lavpass, trinnløs\r\n[Antenne]\r\nKilde=0\r\nS1P=" + TestFile(kLwaDipole) +
                  "\r\n")
                     .toUtf8());
    QString error;
    ASSERT_TRUE(ini.SaveFile(Folder + "vindulo.ini", error));
  }
  Form = std::make_unique<TMainForm>(Dialogs);
  TMainForm& f = *Form;
  QDoubleSpinBox& edLength = Control<QDoubleSpinBox>(f, "edLength");
  ASSERT_EQ(Model(f).Measurement().size(), 1001u);
  ASSERT_TRUE(Model(f).TableRunning());
  EXPECT_EQ(Grid(f).model()->rowCount(), 0);
  EXPECT_TRUE(Model(f).TableRowPoints().empty());
  f.show();
  WaitForTable();
  ASSERT_EQ(Grid(f).model()->rowCount(), 400);
  TTunerSelection selection = Model(f).Selection();
  EXPECT_EQ(GridTexts(f), TableTexts(BuildResultTable(selection, Model(f).Fields(), Model(f).Measurement())));
  EXPECT_EQ(Model(f).TableRowPoints().size(), 400u);

  // Three changes in a row: each replaces the running job, and the rows shown are those
  // of the last settings. Until then no old row is marked or clickable.
  Control<QDoubleSpinBox>(f, "edFreq").setValue(14.2);
  QApplication::processEvents();
  ASSERT_GE(NearestRowShown(f), 0);
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  ASSERT_TRUE(Model(f).TableRunning());
  EXPECT_EQ(NearestRowShown(f), -1);
  EXPECT_EQ(Grid(f).viewport()->cursor().shape(), Qt::BusyCursor);
  edLength.setValue(12.5);
  Control<QComboBox>(f, "cbS1PRef").setCurrentIndex(1);
  WaitForTable();
  EXPECT_FALSE(Grid(f).viewport()->testAttribute(Qt::WA_SetCursor));
  EXPECT_GE(NearestRowShown(f), 0);
  TTunerSelection shownSelection = Model(f).Selection();
  const TResultTable expected = BuildResultTable(shownSelection, Model(f).Fields(), Model(f).Measurement());
  EXPECT_EQ(GridTexts(f), TableTexts(expected));
  EXPECT_EQ(Model(f).TableRowPoints(), expected.RowPoints);
  // With the feed line (measured in the shack, the first points are more than its loss
  // can explain and stay without a value).
  const auto evaluated = std::find_if(expected.Rows.begin(), expected.Rows.end(),
                                      [](const TTableRow& row) { return row.Evaluated; });
  ASSERT_NE(evaluated, expected.Rows.end());
  EXPECT_NE(Grid(f).model()->index(static_cast<int>(evaluated - expected.Rows.begin()), 2).data().toString(), "–");

  // Closing while a table is computed stops its job.
  edLength.setValue(20.0);
  ASSERT_TRUE(Model(f).TableRunning());
  Close();
}

// A listed tuner with losses of its own, remembered with a measurement: the first table
// uses the tuner file's losses, as the fields, the map and the readout do, not the
// user's own values the settings file holds.
TEST_F(TableWindowTest, StartUpTableUsesTheSelectedTunersOwnLosses) {
  {
    TIniFile ini;
    ini.LoadData((QStringLiteral("[Tuner]\r\nValgt=Relé-L 8×8 for 1 kW\r\nFrekvensMHz=14.0\r\n"
                                 "[Antenne]\r\nKilde=0\r\nS1P=") +
                  TestFile(kLoop20m) +
                  QStringLiteral("\r\n[Tap]\r\nQSpole=150\r\nQKondensator=1000\r\nKontakt_mOhm=50\r\n"))
                     .toUtf8());
    QString error;
    ASSERT_TRUE(ini.SaveFile(Folder + "vindulo.ini", error)) << error.toStdString();
  }
  TMainForm& f = Open();
  ASSERT_TRUE(Control<QComboBox>(f, "cbTuner").currentText().startsWith("Relé-L 8×8"));
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edQC").value(), 2000.0);
  EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>(f, "edRk").value(), 20.0);
  WaitForTable();
  ASSERT_GT(Grid(f).model()->rowCount(), 0);
  TTunerSelection selection = Model(f).Selection();
  EXPECT_EQ(GridTexts(f), TableTexts(BuildResultTable(selection, Model(f).Fields(), Model(f).Measurement())));
}

// The rows the user selected, under the header row, as the clipboard should hold them:
// the cell texts as the grid shows them, tab-separated.
static QString RowsAsShown(QTableView& grid, const std::vector<int>& rows) {
  QAbstractItemModel& m = *grid.model();
  QStringList lines;
  QStringList header;
  for (int c = 0; c < m.columnCount(); ++c) header.append(m.headerData(c, Qt::Horizontal).toString());
  lines.append(header.join(u'\t'));
  for (const int r : rows) {
    QStringList cells;
    for (int c = 0; c < m.columnCount(); ++c) cells.append(m.index(r, c).data().toString());
    lines.append(cells.join(u'\t'));
  }
  return lines.join(u'\n') + u'\n';
}

TEST_F(TableWindowTest, SelectedRowsAreCopiedWithTheirHeaderAsTabSeparatedText) {
  TMainForm& f = OpenWith(kLoop20m);
  QTableView& grid = Grid(f);
  ASSERT_GE(grid.model()->rowCount(), 10);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  grid.setFocus();
  QClipboard& clipboard = *QGuiApplication::clipboard();

  // Two rows chosen apart (as with Ctrl+click), copied with Ctrl+C: top row first.
  QItemSelectionModel& selection = *grid.selectionModel();
  const auto rowSelection = QItemSelectionModel::Select | QItemSelectionModel::Rows;
  selection.select(grid.model()->index(7, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  selection.select(grid.model()->index(2, 0), rowSelection);
  clipboard.clear();
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  const QString two = clipboard.text();
  EXPECT_EQ(two, RowsAsShown(grid, {2, 7}));
  EXPECT_TRUE(two.startsWith(QStringLiteral("Frekvens (MHz)\tTunertap (dB)\t")));
  EXPECT_EQ(two.count(u'\n'), 3);
  EXPECT_EQ(two.split(u'\n')[1].count(u'\t'), kTableColumnCount - 1);

  // Ctrl+A selects every row; Ctrl+C then copies the whole table.
  QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selection.selectedRows().size(), grid.model()->rowCount());
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  std::vector<int> all(static_cast<size_t>(grid.model()->rowCount()));
  for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int>(r);
  EXPECT_EQ(clipboard.text(), RowsAsShown(grid, all));

  // The right-click menu's "Kopier" copies the same way, and changes nothing else.
  const double freq = Control<QDoubleSpinBox>(f, "edFreq").value();
  selection.select(grid.model()->index(4, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  clipboard.clear();
  const QPoint at = grid.visualRect(grid.model()->index(4, 1)).center();
  ASSERT_TRUE(ChooseFromContextMenu(f, *grid.viewport(), at, QStringLiteral("Kopier")));
  EXPECT_EQ(clipboard.text(), RowsAsShown(grid, {4}));
  EXPECT_EQ(Control<QDoubleSpinBox>(f, "edFreq").value(), freq);
}

// A selected row used to turn every header bold, which cut "Frekvens (MHz)".
TEST_F(TableWindowTest, HeaderKeepsItsNormalFontWhenARowIsSelected) {
  TMainForm& f = OpenWith(kLoop20m);
  QTableView& grid = Grid(f);
  QHeaderView& header = *grid.horizontalHeader();
  const QImage before = header.grab().toImage();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(3, 2)).center());
  WaitForTable();
  QApplication::processEvents();
  ASSERT_TRUE(grid.selectionModel()->isRowSelected(3, {}));
  EXPECT_EQ(header.grab().toImage(), before);
  // Every header fits its column in the header's normal font, in the system's style.
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int c = 0; c < kTableColumnCount; ++c) {
    SCOPED_TRACE(TableHeader(c).toStdString());
    EXPECT_LE(header.fontMetrics().horizontalAdvance(TableHeader(c)) + 2 * margin, header.sectionSize(c));
  }
}

TEST_F(TableWindowTest, SweepValuesAreCopiedAndTheDiagramIsSavedAsAPicture) {
  TMainForm& f = OpenWith(kLoop20m);
  ShowSweep(f);
  TPaintBox& pbSweep = Control<TPaintBox>(f, "pbSweep");
  QClipboard& clipboard = *QGuiApplication::clipboard();
  const QPoint at(pbSweep.width() / 2, pbSweep.height() / 2);

  // "Kopier verdiene": a Norwegian header, the lengths and the 20 m band's worst best SWR
  // rounded as the window shows them, in the user's notation.
  clipboard.clear();
  ASSERT_TRUE(ChooseFromContextMenu(f, pbSweep, at, QStringLiteral("Kopier verdiene")));
  const TSweepResult& sweep = Model(f).Sweep();
  ASSERT_EQ(sweep.Bands, (TIntArr{5}));
  const QStringList lines = clipboard.text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + kSweepLengths);
  EXPECT_EQ(lines[0], QStringLiteral("Lengde (m)\t20 m"));
  const QString point = QLocale().decimalPoint();
  for (const int k : {0, 1, 150, 300}) {
    SCOPED_TRACE(k);
    const QStringList cells = lines[k + 1].split(u'\t');
    ASSERT_EQ(cells.size(), 2);
    for (const QString& cell : cells) EXPECT_EQ(cell.size() - cell.indexOf(point), 3) << cell.toStdString();
    EXPECT_NEAR(QLocale().toDouble(cells[0]), static_cast<double>(k) / kSweepSteps * sweep.MaxLen, 0.005 + 1e-12);
    EXPECT_NEAR(QLocale().toDouble(cells[1]), sweep.Worst[0][static_cast<size_t>(k)], 0.005 + 1e-12);
  }

  // "Lagre diagrammet som bilde …": proposed under a name that says what it is, saved
  // with ".png" added, under a caption that names tuner, measurement and cable and asks
  // for no click, above the diagram the page draws.
  const QString path = Folder + "kabellengde";
  Dialogs.Files.push_back(path);
  ASSERT_TRUE(ChooseFromContextMenu(f, pbSweep, at, QStringLiteral("Lagre diagrammet som bilde …")));
  ASSERT_EQ(Dialogs.OfKind("save").size(), 1u);
  EXPECT_EQ(Dialogs.OfKind("save")[0].Text,
            QDir(Folder).filePath("kabellengde_egendefinert_magloop_20m_cal__20m310322.png"));
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
  EXPECT_FALSE(QFile::exists(path));
  const QImage saved(path + ".png");
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved.width(), pbSweep.width());
  ASSERT_GT(saved.height(), pbSweep.height());
  const QImage shown = pbSweep.grab().toImage().convertToFormat(saved.format());
  const int captionHeight = saved.height() - pbSweep.height();
  EXPECT_EQ(saved.copy(0, captionHeight, saved.width(), pbSweep.height()), shown);
  const QString caption = SweepPictureCaption(sweep, Model(f).Fields(), QString(), false, TestFile(kLoop20m));
  ASSERT_TRUE(caption.contains("magloop_20m_cal__20m310322.s1p, målt ved antennen")) << caption.toStdString();
  QString error;
  const QImage expected =
      RenderSweepImage(sweep, caption, pbSweep.width(), pbSweep.height(), Model(f).Fields().cbCable,
                       Model(f).Fields().edLength, error);
  EXPECT_EQ(saved, expected.convertToFormat(saved.format()));

  // A write that fails says so in Norwegian and leaves the file that was there.
  VINDULO_NEEDS_FILE_SIZE_LIMIT();
  QFile old(path + ".png");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
  old.write("gammelt bilde");
  old.close();
  Dialogs.Files.push_back(path + ".png");
  ASSERT_TRUE(WithFileSizeLimit(1024, [&] {
    return ChooseFromContextMenu(f, pbSweep, at, QStringLiteral("Lagre diagrammet som bilde …"));
  }));
  const auto errors = Dialogs.OfKind("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].Text.startsWith(QStringLiteral("Kunne ikke lagre bildet ") + QDir::toNativeSeparators(path + ".png") +
                                        QStringLiteral(":\n")))
      << errors[0].Text.toStdString();
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("gammelt bilde"));
  old.close();

  // Without a measurement there are no values: both entries do nothing.
  Control<QComboBox>(f, "cbAntSrc").setCurrentIndex(1);
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  clipboard.setText(QStringLiteral("uendret"));
  ASSERT_TRUE(ChooseFromContextMenu(f, pbSweep, at, QStringLiteral("Kopier verdiene")));
  EXPECT_EQ(clipboard.text(), QStringLiteral("uendret"));
  ASSERT_TRUE(ChooseFromContextMenu(f, pbSweep, at, QStringLiteral("Lagre diagrammet som bilde …")));
  EXPECT_EQ(Dialogs.OfKind("save").size(), 2u);
}

// Measured in the shack through a feed line it cannot have passed through: the points
// the set line leaves with R < 0 at the antenna are counted and named in the measurement
// bar, show "–" in the evaluated columns and are left out of the sweep and the ranking,
// which say so; back at the antenna everything is used again.
TEST_F(TableWindowTest, PointsTheFeedLineCannotHaveGivenAreLeftOut) {
  TMainForm& f = OpenWith(kLoop20m);
  QLabel& lblS1P = Control<QLabel>(f, "lblS1P");
  const QString note = "233 punkter med R < 0 ved antennen brukes ikke";
  Control<QComboBox>(f, "cbS1PRef").setCurrentIndex(kS1PInShack);
  Control<QComboBox>(f, "cbCableType").setCurrentIndex(0);  // RG-58A/U
  Control<QDoubleSpinBox>(f, "edLength").setValue(20.0);
  Control<QCheckBox>(f, "cbCable").setChecked(true);
  WaitForTable();
  QApplication::processEvents();
  EXPECT_TRUE(lblS1P.toolTip().contains(note)) << lblS1P.toolTip().toStdString();
  const QAbstractItemModel& grid = *Grid(f).model();
  ASSERT_EQ(grid.rowCount(), 400);
  int dashed = 0;
  for (int r = 0; r < grid.rowCount(); ++r) {
    const QString feedLoss = grid.index(r, 2).data().toString();
    EXPECT_FALSE(feedLoss.startsWith("99")) << r;
    if (grid.index(r, 10).data().toString() != "–") continue;
    ++dashed;
    EXPECT_EQ(grid.index(r, 5).data().toString(), "–");  // R ant
    EXPECT_NE(grid.index(r, 8).data().toString(), "–");  // R tuner: the file's value
  }
  EXPECT_EQ(dashed, 187);

  QTabWidget& pcBottom = Control<QTabWidget>(f, "pcBottom");
  pcBottom.setCurrentWidget(&Control<QWidget>(f, "tsSweep"));
  ASSERT_TRUE(WaitFor([&] { return Model(f).SweepValid(); }));
  EXPECT_TRUE(Model(f).Sweep().UnusableNote.startsWith(note));
  pcBottom.setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([&] { return Model(f).RankingValid(); }, 20000));
  QApplication::processEvents();
  EXPECT_TRUE(Control<QLabel>(f, "lblRank").text().contains(note));

  Control<QComboBox>(f, "cbS1PRef").setCurrentIndex(kS1PAtAntenna);
  WaitForTable();
  QApplication::processEvents();
  EXPECT_FALSE(lblS1P.toolTip().contains("R < 0")) << lblS1P.toolTip().toStdString();
  for (int r = 0; r < grid.rowCount(); ++r) EXPECT_NE(grid.index(r, 10).data().toString(), "–") << r;
}
