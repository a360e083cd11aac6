// The "Frekvens" page: SWR and loss against frequency computed in the background while
// the page is shown, a click choosing the working frequency, the pointer's values, the
// tuners compared beside the chosen one, and the values and picture of the right-click.
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "app/freqcurves.h"
#include "app/tunerrank.h"
#include "draw/freqchart.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"
#include "ui/freqpage.h"
#include "ui/widgets.h"

namespace {

class FreqPageTest : public MainWindowTest {
 protected:
  TMainForm& OpenShown() {
    TMainForm& f = Open();
    Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
    Control<QPushButton>(f, "btnOpenS1P").click();
    EXPECT_EQ(Model(f).Measurement().size(), 500u);
    WaitForTable();
    QTabWidget& tabs = Control<QTabWidget>(f, "pcBottom");
    EXPECT_EQ(tabs.tabText(3), QStringLiteral("Frekvens"));
    tabs.setCurrentWidget(&Control<QWidget>(f, "tsFreq"));
    EXPECT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
    QApplication::processEvents();
    return f;
  }

  // The curves the window's fields and measurement give, computed here.
  static TFreqCurves Expected(const QObject& f) {
    TTunerSelection selection = Model(f).Selection();
    return ComputeFreqCurves(
        PrepareFreqCurves(selection, Model(f).Fields(), Model(f).Measurement(), Model(f).FreqComparisons()));
  }

  static TFreqPage& Page(const QObject& f) { return Control<TFreqPage>(f, "tsFreq"); }
  static TPaintBox& Plot(const QObject& f) { return Control<TPaintBox>(f, "pbFreq"); }
  static TFreqPlot PlotGeometry(const QObject& f) {
    TPaintBox& box = Plot(f);
    return FreqPlotOn(&box, box.rect(), Model(f).FreqCurves());
  }
  static QPoint AtFrequency(const QObject& f, double hz) {
    const TFreqPlot p = PlotGeometry(f);
    return QPoint(static_cast<int>(std::lround(FreqXOf(p, hz))), p.Swr.center().y());
  }
};

}  // namespace

// Nothing is computed while the page is hidden; shown, the curves come from the workers
// and are those of the window's fields, with the caption above them.
// A setting renews them; the frequency field renews only the fixed setting.
TEST_F(FreqPageTest, ShownItComputesTheModelsCurvesAndASettingRenewsThem) {
  TMainForm& f = Open();
  Dialogs.Files.push_back(TestFile("antennas/magloop_20m_cal__20m310322.s1p"));
  Control<QPushButton>(f, "btnOpenS1P").click();
  WaitForTable();
  EXPECT_FALSE(Model(f).FreqCurvesRunning());
  EXPECT_FALSE(Model(f).FreqCurvesValid());
  Control<QTabWidget>(f, "pcBottom").setCurrentWidget(&Control<QWidget>(f, "tsFreq"));
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));

  const TFreqCurves expected = Expected(f);
  const TFreqCurves& shown = Model(f).FreqCurves();
  ASSERT_EQ(shown.FreqHz.size(), 500u);
  ASSERT_EQ(shown.Tuners.size(), 1u);
  EXPECT_EQ(shown.Tuners[0].Swr, expected.Tuners[0].Swr);
  EXPECT_EQ(shown.Tuners[0].LossDB, expected.Tuners[0].LossDB);
  EXPECT_EQ(shown.Antenna.Swr, expected.Antenna.Swr);
  ASSERT_TRUE(shown.HasFixed);  // the measurement's middle is the working frequency
  EXPECT_EQ(shown.Fixed.Swr, expected.Fixed.Swr);
  EXPECT_EQ(Control<QLabel>(f, "lblFreq").text(), FreqCaption(expected, false));
  EXPECT_TRUE(FreqCaption(expected, false).startsWith(QStringLiteral("Fast innstilling fra ")));

  // A new frequency in the field: the retuned curves stay as they are, the fixed setting
  // is that of the new frequency.
  const TDoubleArr retuned = shown.Tuners[0].Swr;
  Control<QDoubleSpinBox>(f, "edFreq").setValue(14.2);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  EXPECT_EQ(Model(f).FreqCurves().WorkFreqHz, 14.2e6);
  EXPECT_EQ(Model(f).FreqCurves().Tuners[0].Swr, retuned);
  EXPECT_EQ(Model(f).FreqCurves().Fixed.Swr, Expected(f).Fixed.Swr);

  // A loss value renews them all.
  Control<QDoubleSpinBox>(f, "edQL").setValue(60.0);
  EXPECT_FALSE(Model(f).FreqCurvesValid());
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  EXPECT_NE(Model(f).FreqCurves().Tuners[0].LossDB, expected.Tuners[0].LossDB);
  EXPECT_EQ(Model(f).FreqCurves().Tuners[0].LossDB, Expected(f).Tuners[0].LossDB);
}

// A click on the plots chooses that frequency; the pointer marks the nearest point and
// shows its values until it leaves.
TEST_F(FreqPageTest, AClickChoosesTheFrequencyAndThePointerShowsThePoint) {
  TMainForm& f = OpenShown();
  TPaintBox& plot = Plot(f);
  const QPoint at = AtFrequency(f, 14.05e6);
  MovePointer(plot, at);
  const int32_t point = Page(f).PointerPoint();
  ASSERT_GE(point, 0);
  EXPECT_NEAR(Model(f).FreqCurves().FreqHz[static_cast<size_t>(point)], 14.05e6, 2e3);
  LeavePointer(plot);
  EXPECT_EQ(Page(f).PointerPoint(), -1);

  QTest::mouseClick(&plot, Qt::LeftButton, {}, at);
  EXPECT_NEAR(Model(f).Fields().edFreq, 14.05, 0.002);
  EXPECT_NEAR(Control<QDoubleSpinBox>(f, "edFreq").value(), Model(f).Fields().edFreq, 1e-9);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  EXPECT_EQ(Model(f).FreqCurves().WorkFreqHz, Model(f).Fields().edFreq * 1e6);
  // Outside the plots a click does nothing.
  const double before = Model(f).Fields().edFreq;
  QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(Model(f).Fields().edFreq, before);
}

// Tuners are compared from the page's "Sammenlign" (checked entries of the tuner list, at
// most two) and from "Sammenlign" in "Tunervalg", which shows the page; each curve is
// the tuner as the window calculates it when chosen.
TEST_F(FreqPageTest, TunersAreComparedFromThePageAndFromTheRanking) {
  TMainForm& f = OpenShown();
  QMenu& menu = *Control<QPushButton>(f, "btnFreqCompare").menu();
  const auto entry = [&](const QString& start) -> QAction* {
    emit menu.aboutToShow();
    for (QAction* a : menu.actions())
      if (a->text().startsWith(start)) return a;
    return nullptr;
  };
  QAction* line = entry(QStringLiteral("Linjetuner"));
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isChecked());
  line->trigger();
  ASSERT_EQ(Model(f).FreqComparisons().size(), 1u);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  ASSERT_EQ(Model(f).FreqCurves().Tuners.size(), 2u);
  EXPECT_TRUE(Model(f).FreqCurves().Tuners[1].Name.startsWith(QStringLiteral("Linjetuner")));
  EXPECT_EQ(Model(f).FreqCurves().Tuners[1].Swr, Expected(f).Tuners[1].Swr);
  EXPECT_TRUE(entry(QStringLiteral("Linjetuner"))->isChecked());
  // The chosen tuner is not offered.
  EXPECT_FALSE(entry(QStringLiteral("Egendefinert"))->isEnabled());

  // From the ranking: the row's tuner joins, and the page shows.
  QTabWidget& tabs = Control<QTabWidget>(f, "pcBottom");
  tabs.setCurrentWidget(&Control<QWidget>(f, "tsRank"));
  ASSERT_TRUE(WaitFor([&] { return Model(f).RankingValid(); }));
  QTableWidget& sgRank = Control<QTableWidget>(f, "sgRank");
  int stepless = -1;
  for (size_t r = 0; r < Model(f).RankTable().Rows.size(); ++r)
    if (Model(f).RankTable().ListRows[r] == Row(QStringLiteral("T lavpass"))) stepless = static_cast<int>(r);
  ASSERT_GE(stepless, 0);
  QApplication::processEvents();
  sgRank.scrollToItem(sgRank.item(stepless, sgRank.columnCount() - 1));
  const QPoint at = sgRank.visualItemRect(sgRank.item(stepless, sgRank.columnCount() - 1)).center();
  ASSERT_TRUE(ChooseFromContextMenu(f, *sgRank.viewport(), at, QStringLiteral("Sammenlign")));
  EXPECT_EQ(tabs.currentWidget(), &Control<QWidget>(f, "tsFreq"));
  ASSERT_EQ(Model(f).FreqComparisons().size(), 2u);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  ASSERT_EQ(Model(f).FreqCurves().Tuners.size(), 3u);
  EXPECT_TRUE(Model(f).FreqCurves().Tuners[2].Name.startsWith(QStringLiteral("T lavpass")));

  // Unchecked, it goes again.
  entry(QStringLiteral("Linjetuner"))->trigger();
  ASSERT_EQ(Model(f).FreqComparisons().size(), 1u);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  ASSERT_EQ(Model(f).FreqCurves().Tuners.size(), 2u);
}

// "Kopier verdiene": a column per curve's SWR and loss as the window rounds them, in the
// user's notation; "Lagre bildet …": the caption over the plots the page shows.
TEST_F(FreqPageTest, ValuesAreCopiedAndThePlotsSavedAsAPicture) {
  TMainForm& f = OpenShown();
  TPaintBox& plot = Plot(f);
  const QPoint at(plot.width() / 2, plot.height() / 2);
  QClipboard& clipboard = *QGuiApplication::clipboard();
  clipboard.clear();
  ASSERT_TRUE(ChooseFromContextMenu(f, plot, at, QStringLiteral("Kopier verdiene")));
  const TFreqCurves& c = Model(f).FreqCurves();
  const QStringList lines = clipboard.text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 500);
  const QStringList header = lines[0].split(u'\t');
  ASSERT_EQ(header.size(), 1 + 2 * 3);
  EXPECT_EQ(header[0], QStringLiteral("Frekvens (MHz)"));
  EXPECT_EQ(header[1], QStringLiteral("Antenne alene: SWR"));
  EXPECT_EQ(header[5], QStringLiteral("Fast innstilling: SWR"));
  for (const int p : {0, 250, 499}) {
    const size_t i = static_cast<size_t>(p);
    const QStringList cells = lines[p + 1].split(u'\t');
    ASSERT_EQ(cells.size(), 7);
    EXPECT_NEAR(QLocale().toDouble(cells[0]), c.FreqHz[i] / 1e6, 0.5e-4);
    EXPECT_NEAR(QLocale().toDouble(cells[3]), c.Tuners[0].Swr[i], 0.005 + 1e-9);
    EXPECT_NEAR(QLocale().toDouble(cells[4]), c.Tuners[0].LossDB[i], 0.005 + 1e-9);
    EXPECT_EQ(cells[6], QLocale().toString(c.Fixed.LossDB[i], 'f', 2));
  }

  LeavePointer(plot);
  const QString path = Folder + "frekvens.png";
  Dialogs.Files.push_back(path);
  ASSERT_TRUE(ChooseFromContextMenu(f, plot, at, QStringLiteral("Lagre bildet …")));
  ASSERT_EQ(Dialogs.OfKind("save").size(), 1u);
  // Named as the other pictures are: what, the tuner, the measurement.
  EXPECT_TRUE(
      Dialogs.OfKind("save")[0].Text.endsWith(QStringLiteral("/frekvens_egendefinert_magloop_20m_cal__20m310322.png")))
      << Dialogs.OfKind("save")[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.OfKind("error").empty());
  const QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved.width(), plot.width());
  ASSERT_GT(saved.height(), plot.height());
  QApplication::processEvents();
  const QImage shown = plot.grab().toImage().convertToFormat(saved.format());
  EXPECT_EQ(saved.copy(0, saved.height() - plot.height(), saved.width(), plot.height()), shown);

  // From the typed impedance there is nothing to copy or save, and the page says why.
  Control<QComboBox>(f, "cbAntSrc").setCurrentIndex(1);
  ASSERT_TRUE(WaitFor([&] { return Model(f).FreqCurvesValid(); }));
  EXPECT_TRUE(Control<QLabel>(f, "lblFreq").text().contains(QStringLiteral("angitt impedans")));
  clipboard.setText(QStringLiteral("uendret"));
  ASSERT_TRUE(ChooseFromContextMenu(f, plot, at, QStringLiteral("Kopier verdiene")));
  EXPECT_EQ(clipboard.text(), QStringLiteral("uendret"));
  ASSERT_TRUE(ChooseFromContextMenu(f, plot, at, QStringLiteral("Lagre bildet …")));
  EXPECT_EQ(Dialogs.OfKind("save").size(), 1u);
}
