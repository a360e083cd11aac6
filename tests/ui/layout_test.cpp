// The window's layout: it fits the designed 1280 × 800 screen at 96 and at 144 dpi (this
// program runs once more under QT_SCALE_FACTOR=1.5), the rows of every group stand apart,
// and the readout keeps its height while the pointer comes and goes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <vector>

#include "app/windowbounds.h"
#include "draw/smithchart.h"
#include "support/posix_only.h"
#include "support/window_fixture.h"
#include "ui/widgets.h"

namespace {

using WindowLayoutTest = TWindowFixture;

// The designed screen's area without a task bar, in the device pixels of `scale`.
QSize DesignedScreenArea(double scale) {
  constexpr int kTaskBar = 40;
  return {static_cast<int>(1280 / scale), static_cast<int>((800 - kTaskBar) / scale)};
}

QRect InWindow(const QWidget& w, const QWidget& window) { return {w.mapTo(&window, QPoint(0, 0)), w.size()}; }

}  // namespace

TEST(WindowBounds, TheMinimumSizeIsTheDesignedOneWhereTheScreenHoldsIt) {
  const QMargins frame(4, 32, 4, 4);
  const struct {
    const char* What;
    QSize Layout;
    QRect Available;
    QSize Expected;
  } cases[] = {
      {"1280 x 800 at 96 dpi", {820, 334}, {0, 0, 1280, 760}, {900, 600}},
      {"1280 x 800 at 144 dpi", {820, 334}, {0, 0, 853, 507}, {845, 471}},
      {"the layout needs more than the screen holds", {870, 520}, {0, 0, 853, 507}, {870, 520}},
      {"a screen larger than the design", {820, 334}, {0, 0, 1920, 1040}, {900, 600}},
      {"no screen", {820, 334}, {}, {900, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(FittedMinimumSize({900, 600}, c.Layout, c.Available, frame), c.Expected);
  }
}

// The window's minimum, with the frame a desktop adds, fits the designed screen at 96 and
// at 144 dpi; on the screen this program runs on, the whole window is on it, also
// maximised, and the status line is in view.
TEST_F(WindowLayoutTest, TheWindowFitsTheDesignedScreenAtBothScales) {
  TMainForm& f = Open();
  // What the layout needs does not depend on the scale: Qt scales it as a whole.
  const QSize needed = f.layout()->totalMinimumSize();
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    const QSize room = DesignedScreenArea(scale).shrunkBy(kTypicalFrame);
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
  }
  const QScreen* screen = f.screen();
  ASSERT_NE(screen, nullptr);
  // The run at 144 dpi is at that scale.
  if (const QByteArray scale = qgetenv("VINDULO_TEST_SCALE"); !scale.isEmpty()) {
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), scale.toDouble());
  }
  const QRect available = screen->availableGeometry();
  // With the frame the platform gives the window.
  const QSize framed = f.minimumSize() + (f.frameGeometry().size() - f.geometry().size());
  EXPECT_LE(framed.width(), available.width()) << "scale " << screen->devicePixelRatio();
  EXPECT_LE(framed.height(), available.height()) << "scale " << screen->devicePixelRatio();
  EXPECT_TRUE(available.contains(f.frameGeometry())) << f.frameGeometry().width() << "x" << f.frameGeometry().height();

  // However low the screen, the chart keeps a useful size beside the bottom panel.
  const QWidget& chart = Control<QWidget>(f, "pbSmith");
  EXPECT_GE(std::min(chart.width(), chart.height()), 150) << chart.width() << "x" << chart.height();

  // Opening every group lets the column scroll; the window stays as it was.
  const QSize before = f.size();
  for (int g = 0; g < 7; ++g)
    if (!GroupExpanded(f, g)) ClickGroupHeader(f, g);
  QApplication::processEvents();
  EXPECT_EQ(f.size(), before);
  EXPECT_GT(Control<QScrollArea>(f, "pnlRight").verticalScrollBar()->maximum(), 0);

  // At its smallest the window still shows the status line, "Regn ut" and the views whole.
  f.resize(f.minimumSize());
  QApplication::processEvents();
  for (const char* name : {"lblStatus", "pbCalc", "btnCalc", "rbView2", "hdrGroup6"}) {
    SCOPED_TRACE(name);
    const QWidget& w = Control<QWidget>(f, name);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.rect().contains(InWindow(w, f)));
  }

  f.showMaximized();
  ASSERT_TRUE(WaitFor([&] { return f.isMaximized(); }, 2000));
  QApplication::processEvents();
  EXPECT_TRUE(available.contains(f.frameGeometry()));
  const QWidget& status = Control<QWidget>(f, "lblStatus");
  EXPECT_TRUE(status.isVisible());
  EXPECT_TRUE(f.rect().contains(InWindow(status, f)));
  EXPECT_TRUE(Control<QLabel>(f, "lblStatus").text().startsWith("Ferdig: "));
  Close();
}

// Before any desktop has framed it (a platform that reports no frame, wine without a
// window manager), the window starts centred on the screen at the size the screen holds.
TEST_F(WindowLayoutTest, TheWindowStartsOnTheScreenBeforeItIsFramed) {
  Form = std::make_unique<TMainForm>(Dialogs);
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect available = screen->availableGeometry();
  EXPECT_TRUE(available.contains(Form->geometry())) << Form->x() << "," << Form->y() << " " << Form->width() << "x"
                                                    << Form->height();
  EXPECT_LE(std::abs(Form->geometry().center().x() - available.center().x()), 1);
  Form->show();
  EXPECT_TRUE(WaitFor([this] { return Finished() && TableDone(); }));
  Close();
}

// In every group and for every kind of tuner the rows stand apart: no two controls that
// show overlap, and each lies inside its group.
TEST_F(WindowLayoutTest, TheRowsOfEveryGroupStandApartForEveryTunerKind) {
  TMainForm& f = Open();
  for (int g = 0; g < 7; ++g)
    if (!GroupExpanded(f, g)) ClickGroupHeader(f, g);
  Control<QAbstractButton>(f, "cbCable").click();
  for (const char* tuner : {"Egendefinert", "Relé-L med ekstra C", "Balansert relé-L", "Linjetuner", "T lavpass"}) {
    SCOPED_TRACE(tuner);
    Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row(tuner));
    QApplication::processEvents();
    // Nothing is cut at the right: the column is no wider than its view beside the scroll bar.
    const QScrollArea& column = Control<QScrollArea>(f, "pnlRight");
    EXPECT_LE(column.widget()->width(), column.viewport()->width());
    for (const char* name : {"gbTuner", "gbBands", "pnlTunerData", "gbAnt", "gbCable", "gbLoss"}) {
      SCOPED_TRACE(name);
      const QWidget& group = Control<QWidget>(f, name);
      std::vector<const QWidget*> shown;
      for (const QWidget* w : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) shown.push_back(w);
      ASSERT_FALSE(shown.empty());
      for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(group.rect().contains(shown[i]->geometry())) << shown[i]->objectName().toStdString();
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
              << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
      }
    }
  }
  Close();
}

// The readout has a height of its own: the pointer entering and leaving the chart, and the
// longest readout (a tuner with extra capacitors, a feed line, the typed antenna), move
// nothing in the column.
TEST_F(WindowLayoutTest, TheReadoutKeepsItsHeightWhileThePointerComesAndGoes) {
  TMainForm& f = Open();
  Control<QComboBox>(f, "cbTuner").setCurrentIndex(Row("Relé-L med ekstra C"));
  Control<QAbstractButton>(f, "cbCable").click();
  ASSERT_TRUE(WaitFor([this] { return Finished(); }));
  QApplication::processEvents();
  QWidget& readout = Control<QWidget>(f, "gbInfo");
  QWidget& column = Control<QWidget>(f, "pnlRight");
  QWidget& lastField = Control<QWidget>(f, "edPower");
  QLabel& lblInfo = Control<QLabel>(f, "lblInfo");
  const auto place = [&] {
    return std::vector<QRect>{InWindow(readout, f), InWindow(column, f), InWindow(lastField, f)};
  };
  const std::vector<QRect> before = place();
  TPaintBox& chart = Control<TPaintBox>(f, "pbSmith");
  const QPoint centre(chart.width() / 2, chart.height() / 2);
  const auto steps = [&](const char* what, const std::function<void()>& step) {
    SCOPED_TRACE(what);
    step();
    QApplication::processEvents();
    EXPECT_EQ(place(), before);
  };
  // Away from the centre, where the tuner has to match and the readout is long.
  const QPoint matched = centre + QPoint(chart.height() / 5, 0);
  steps("pointer on the chart", [&] { MovePointer(chart, matched); });
  EXPECT_TRUE(lblInfo.text().startsWith("Antenne: Z = "));
  EXPECT_GE(lblInfo.text().count('\n'), 10) << lblInfo.text().toStdString();
  steps("pointer at the centre", [&] { MovePointer(chart, centre); });
  steps("pointer off the chart", [&] { LeavePointer(chart); });
  steps("the typed antenna", [&] { Control<QComboBox>(f, "cbAntSrc").setCurrentIndex(1); });
  EXPECT_TRUE(lblInfo.text().startsWith("Angitt antenneimpedans ("));
  steps("pointer on the chart again", [&] { MovePointer(chart, matched); });
  // The longest readout fits the readout's area at the designed size.
  EXPECT_LE(lblInfo.heightForWidth(lblInfo.width()), Control<QScrollArea>(f, "scrInfo").viewport()->height());
  Close();
}

// The map has a cell for every pixel of the screen the chart covers (up to the largest
// grid): at 144 dpi a chart of 381 px is 571 screen pixels across, not a map of the chart's
// own pixels stretched over them. The first map follows the chart to the size the window
// settles at.
TEST_F(WindowLayoutTest, TheMapHasACellForEveryScreenPixel) {
  TMainForm& f = Open();
  const QWidget& chart = Control<QWidget>(f, "pbSmith");
  const auto wanted = [&] { return MapResolution(chart.width(), chart.height(), chart.devicePixelRatioF()); };
  ASSERT_NE(Model(f).MapJob(), nullptr);
  EXPECT_EQ(Model(f).MapJob()->N(), wanted());
  const QImage& picture = Control<TChartView>(f, "pbSmith").MapPicture().Image();
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), chart.devicePixelRatioF());
  EXPECT_GE(picture.width(), static_cast<int>(chart.width() * chart.devicePixelRatioF()));

  // The window settles smaller than it started: the first map is computed again at that size.
  // (Or a little larger, where the window is at its smallest or the map at its largest grid.)
  ASSERT_EQ(Model(f).CalcCount(), 1);
  const QSize first = f.size();
  f.resize(first - QSize(120, 90));
  QApplication::processEvents();
  if (wanted() == Model(f).MapJob()->N()) {
    f.resize(first + QSize(30, 20));
    QApplication::processEvents();
  }
  ASSERT_NE(wanted(), Model(f).MapJob()->N());
  ASSERT_TRUE(WaitFor([&] { return Model(f).CalcCount() == 2 && Finished(); }));
  EXPECT_EQ(Model(f).MapJob()->N(), wanted());
  // Later a small change of size keeps the map.
  f.resize(f.width() - 20, f.height() - 10);
  QApplication::processEvents();
  Pause(600);
  EXPECT_EQ(Model(f).CalcCount(), 2);
}
