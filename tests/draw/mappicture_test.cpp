#include "draw/mappicture.h"

#include <gtest/gtest.h>

#include "draw/smithchart.h"
#include "support/default_tuner.h"
#include "support/paint_app.h"

namespace {

TMapCell Done(float swr) {
  TMapCell c;
  c.SWR = swr;
  c.Done = true;
  return c;
}

constexpr int kN = 4;
const QSize kSize(200, 180);

// A pixel between grid lines inside the chart, and the colour a cell of `swr` gives it.
QPoint Probe(QSize size) { return GammaToPixel(ZToGamma({35.0, 35.0}, 50.0), ChartRect(size.width(), size.height())); }
QRgb Colour(float swr) { return CellColor(Done(swr), kViewSwr) & 0xFFFFFF; }

}  // namespace

// The picture is drawn once per map, size and view: a repaint with the same size copies it
// even when cells changed meanwhile, until the chart invalidates it; a new size draws again.
TEST(MapPicture, IsDrawnOncePerMapSizeAndView) {
  EnsurePaintApplication();
  TMapArray cells(static_cast<size_t>(kN * kN), Done(1.0f));
  TMapPicture picture;
  ASSERT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Image().size(), kSize);
  const QPoint probe = Probe(kSize);
  EXPECT_EQ(picture.Image().pixel(probe) & 0xFFFFFF, Colour(1.0f));

  for (TMapCell& c : cells) c = Done(5.0f);
  EXPECT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Cached);
  EXPECT_EQ(picture.Image().pixel(probe) & 0xFFFFFF, Colour(1.0f));

  picture.Invalidate();
  EXPECT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Image().pixel(probe) & 0xFFFFFF, Colour(5.0f));
  EXPECT_EQ(picture.Ensure(QSize(260, 180), 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Image().size(), QSize(260, 180));
  // An empty paint area still gives a 1 × 1 picture; without a map the chart is a white disc.
  EXPECT_EQ(picture.Ensure(QSize(0, 0), 50.0, kViewSwr, 0, {}, false), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Image().size(), QSize(1, 1));
  EXPECT_EQ(picture.Ensure(QSize(0, 0), 50.0, kViewSwr, 0, {}, false), TMapPicture::TOutcome::Cached);
}

// While a map grows only the cells finished since the last look are coloured, and only
// the area around them is drawn again.
TEST(MapPicture, GrowingMapColoursOnlyTheNewCells) {
  EnsurePaintApplication();
  TMapArray cells(static_cast<size_t>(kN * kN));  // nothing done yet
  TMapPicture picture;
  ASSERT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, true), TMapPicture::TOutcome::Drawn);
  EXPECT_TRUE(picture.AddFinishedCells(kSize, 50.0, kViewSwr, kN, cells).isEmpty());

  for (int c = 0; c < kN; ++c) cells[static_cast<size_t>(kN + c)] = Done(1.0f);  // row 1
  const QRect band = picture.AddFinishedCells(kSize, 50.0, kViewSwr, kN, cells);
  ASSERT_FALSE(band.isEmpty());
  EXPECT_LT(band.height(), kSize.height() / 2);
  const TChartRect chart = ChartRect(kSize.width(), kSize.height());
  EXPECT_LE(band.left(), chart.Left);
  EXPECT_GE(band.right(), chart.Right - 1);
  EXPECT_TRUE(picture.AddFinishedCells(kSize, 50.0, kViewSwr, kN, cells).isEmpty());  // nothing new

  // Another size or view: the whole area is to be drawn again.
  EXPECT_EQ(picture.AddFinishedCells(QSize(210, 180), 50.0, kViewSwr, kN, cells), QRect(0, 0, 210, 180));
  EXPECT_FALSE(picture.Valid());
}

namespace {

// A grid of 20 × 20 (no multiple of 8) in the coupling view, where each coupling code has
// its own colour; the cells outside the circle are done from the start, as in a job.
constexpr int kGrowN = 20;
const QSize kGrowSize(300, 300);

TMapArray GrowingGrid() {
  TMapArray cells(static_cast<size_t>(kGrowN * kGrowN));
  for (int r = 0; r < kGrowN; ++r)
    for (int c = 0; c < kGrowN; ++c)
      if (!IsInsideChart(CellGamma(kGrowN, r, c))) cells[static_cast<size_t>(kGrowN * r + c)].Done = true;
  return cells;
}

void SetCoupling(TMapArray& cells, int row, int col, int coupling) {
  TMapCell& cell = cells[static_cast<size_t>(kGrowN * row + col)];
  cell.SWR = 1.0f;
  cell.Coupling = static_cast<TCoupling>(coupling);
  cell.Done = true;
}

QRgb CouplingColour(int coupling) {
  TMapCell cell;
  cell.SWR = 1.0f;
  cell.Coupling = static_cast<TCoupling>(coupling);
  cell.Done = true;
  return CellColor(cell, kViewCoupling);
}

struct TShown {
  int Row, Col;
  int Coupling;  // the colour of this coupling; 0: not yet computed, -1: white (outside)
};

void ExpectShown(const TMapPicture& picture, const std::vector<TShown>& table) {
  const QImage& img = picture.GrowingCells();
  ASSERT_EQ(img.size(), QSize(kGrowN, kGrowN));
  for (const TShown& t : table) {
    SCOPED_TRACE(testing::Message() << "cell " << t.Row << "," << t.Col);
    const QRgb expected = t.Coupling > 0    ? CouplingColour(t.Coupling)
                          : t.Coupling == 0 ? CellColor(TMapCell{}, kViewCoupling)
                                            : qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(t.Col, t.Row) & 0xFFFFFF, expected & 0xFFFFFF);
  }
}

}  // namespace

// A cell not yet computed shows the nearest cell of a coarser pass that is: after the
// first pass the chart is covered by blocks of 8, a cell of the next pass takes over its
// block of 4, and a finer cell is never covered again by a coarser one that comes later.
// A block never stands on a cell outside the circle, and the finished cells show
// themselves.
TEST(MapPicture, GrowingMapFillsBlocksFromCoarserCells) {
  EnsurePaintApplication();
  TMapArray cells = GrowingGrid();
  // The first pass: every 8th cell in both directions, those inside the circle.
  const struct {
    int Row, Col, Coupling;
  } firstPass[] = {{0, 8, 3}, {8, 0, 8}, {8, 8, 1}, {8, 16, 5}, {16, 8, 6}, {16, 16, 7}};
  for (const auto& a : firstPass) {
    ASSERT_TRUE(IsInsideChart(CellGamma(kGrowN, a.Row, a.Col)));
    SetCoupling(cells, a.Row, a.Col, a.Coupling);
  }
  TMapPicture picture;
  ASSERT_EQ(picture.Ensure(kGrowSize, 50.0, kViewCoupling, kGrowN, cells, true), TMapPicture::TOutcome::Drawn);
  ExpectShown(picture, {
                           {8, 8, 1},    // itself
                           {5, 5, 1},    // nearest of the first pass
                           {11, 11, 1},  //
                           {4, 8, 1},    // halfway: the later one
                           {3, 8, 3},    //
                           {12, 12, 7},  //
                           {19, 12, 7},  // beyond the last row of the pass: the last one
                           {12, 3, 0},   // its nearest, (16, 0), is outside the circle
                           {0, 0, -1},   // outside
                       });

  // A cell of the second pass takes over its block of 4.
  SetCoupling(cells, 12, 12, 2);
  const QRect area = picture.AddFinishedCells(kGrowSize, 50.0, kViewCoupling, kGrowN, cells);
  ASSERT_FALSE(area.isEmpty());
  const TChartRect chart = ChartRect(kGrowSize.width(), kGrowSize.height());
  EXPECT_LT(area.width(), chart.Side() / 3);
  EXPECT_TRUE(area.contains(GammaToPixel(CellGamma(kGrowN, 12, 12), chart)));
  ExpectShown(picture, {{12, 12, 2}, {10, 10, 2}, {13, 13, 2}, {11, 11, 2}, {9, 9, 1}, {14, 14, 7}, {19, 12, 7}});

  // A cell of the third pass and one of the second arriving together, and a first-pass
  // cell after them: each cell shows the finest one near it.
  TMapArray later = GrowingGrid();
  SetCoupling(later, 10, 10, 4);  // spacing 2
  SetCoupling(later, 12, 12, 2);  // spacing 4
  TMapPicture fresh;
  ASSERT_EQ(fresh.Ensure(kGrowSize, 50.0, kViewCoupling, kGrowN, later, true), TMapPicture::TOutcome::Drawn);
  SetCoupling(later, 8, 8, 1);
  fresh.AddFinishedCells(kGrowSize, 50.0, kViewCoupling, kGrowN, later);
  ExpectShown(fresh, {{10, 10, 4}, {9, 9, 4}, {11, 11, 2}, {13, 13, 2}, {8, 8, 1}, {6, 6, 1}, {9, 10, 4}});

  // Every cell done: each shows itself, whatever stood in for it before.
  for (int r = 0; r < kGrowN; ++r)
    for (int c = 0; c < kGrowN; ++c)
      if (!cells[static_cast<size_t>(kGrowN * r + c)].Done) SetCoupling(cells, r, c, 1 + (r + 3 * c) % 8);
  picture.AddFinishedCells(kGrowSize, 50.0, kViewCoupling, kGrowN, cells);
  for (int r = 0; r < kGrowN; ++r)
    for (int c = 0; c < kGrowN; ++c) {
      const TMapCell& cell = cells[static_cast<size_t>(kGrowN * r + c)];
      const QRgb expected = cell.SWR < 0.0f ? qRgb(255, 255, 255) : CellColor(cell, kViewCoupling);
      ASSERT_EQ(picture.GrowingCells().pixel(c, r) & 0xFFFFFF, expected & 0xFFFFFF) << r << "," << c;
    }
}

// The finished picture of a map computed coarse to fine on several workers is the one of
// the same map computed row by row, pixel for pixel, in every view.
TEST(MapPicture, FinishedMapEqualsTheRowOrderOne) {
  EnsurePaintApplication();
  TTunerSpec spec = DefaultBinaryTunerInputs();
  spec.CAntValues = {100e-12, 200e-12};
  PrepareSpec(spec);
  TFeedSpec feed;
  feed.UseCable = true;
  feed.CableIndex = 0;
  feed.LengthM = 12;
  feed.BalunRatio = 1;
  const int n = 83;
  TMapJob job(spec, n, TLossSpec{}, feed, 2);
  job.Start();
  job.WaitForWorkers();
  ASSERT_TRUE(job.IsFinished());
  TMapArray rowOrder(static_cast<size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      TMapCell& cell = rowOrder[static_cast<size_t>(n) * r + c];
      job.ComputeCell(r, c, cell);
      cell.Done = true;
    }
  for (const int view : {kViewSwr, kViewCoupling, kViewLoss}) {
    SCOPED_TRACE(view);
    TMapPicture picture;
    ASSERT_EQ(picture.Ensure(QSize(260, 240), 50.0, view, n, job.Cells(), false), TMapPicture::TOutcome::Drawn);
    QImage reference;
    ASSERT_TRUE(RenderMap(reference, QSize(260, 240), 50.0, view, n, rowOrder));
    EXPECT_EQ(picture.Image().convertToFormat(QImage::Format_RGB32), reference.convertToFormat(QImage::Format_RGB32));
  }
}

// A picture that cannot be allocated is reported once and not tried again for that size;
// another size is tried, and draws.
TEST(MapPicture, APictureThatCannotBeAllocatedIsNotTriedAgainAtThatSize) {
  EnsurePaintApplication();
  const TMapArray cells(static_cast<size_t>(kN * kN), Done(1.0f));
  const QSize huge(2000000000, 300);
  TMapPicture picture;
  EXPECT_EQ(picture.Ensure(huge, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Failed);
  EXPECT_TRUE(picture.Image().isNull());
  EXPECT_EQ(picture.FailedSize(), huge);
  EXPECT_EQ(picture.Ensure(huge, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Cached);
  EXPECT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Drawn);
  EXPECT_TRUE(picture.FailedSize().isEmpty());
  EXPECT_EQ(picture.Ensure(huge, 50.0, kViewSwr, kN, cells, true), TMapPicture::TOutcome::Failed);
}

// The picture is drawn for the screen's pixels: another ratio at the same size draws it
// again, finished or growing, and the area a growing map reports is in the chart's pixels.
TEST(MapPicture, IsDrawnForTheDevicePixelRatio) {
  EnsurePaintApplication();
  const TMapArray cells(static_cast<size_t>(kN * kN), Done(1.0f));
  TMapPicture picture;
  ASSERT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false, 1.5), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(picture.Image().size(), QSize(300, 270));
  EXPECT_DOUBLE_EQ(picture.Image().devicePixelRatio(), 1.5);
  EXPECT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, false, 1.5), TMapPicture::TOutcome::Cached);
  const QPoint probe = Probe(kSize);
  EXPECT_EQ(picture.Image().pixel(probe * 1.5) & 0xFFFFFF, Colour(1.0f));

  TMapArray growing(static_cast<size_t>(kN * kN));
  TMapPicture grows;
  ASSERT_EQ(grows.Ensure(kSize, 50.0, kViewSwr, kN, growing, true, 1.5), TMapPicture::TOutcome::Drawn);
  EXPECT_EQ(grows.Image().size(), QSize(300, 270));
  for (TMapCell& c : growing) c = Done(1.0f);
  const QRect area = grows.AddFinishedCells(kSize, 50.0, kViewSwr, kN, growing, 1.5);
  EXPECT_FALSE(area.isEmpty());
  EXPECT_TRUE(QRect(QPoint(0, 0), kSize).contains(area));
  EXPECT_EQ(grows.Image().pixel(probe * 1.5) & 0xFFFFFF, Colour(1.0f));
  // Outside the chart circle it stays white, as in the finished picture.
  EXPECT_EQ(grows.Image().pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  // Another ratio is another picture: drawn afresh.
  EXPECT_EQ(grows.AddFinishedCells(kSize, 50.0, kViewSwr, kN, growing, 1.0), QRect(QPoint(0, 0), kSize));
}
