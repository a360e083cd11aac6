#include "draw/mappicture.h"

#include <gtest/gtest.h>

#include "draw/smithchart.h"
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

// While a map grows only the rows finished since the last look are coloured, in one band;
// the finished picture then equals the one drawn in one go.
TEST(MapPicture, GrowingMapColoursOnlyTheNewRows) {
  EnsurePaintApplication();
  TMapArray cells(static_cast<size_t>(kN * kN));  // nothing done yet
  TMapPicture picture;
  ASSERT_EQ(picture.Ensure(kSize, 50.0, kViewSwr, kN, cells, true), TMapPicture::TOutcome::Drawn);
  EXPECT_TRUE(picture.AddFinishedRows(kSize, 50.0, kViewSwr, kN, cells).isEmpty());

  for (int c = 0; c < kN; ++c) cells[static_cast<size_t>(kN + c)] = Done(1.0f);  // row 1
  const QRect band = picture.AddFinishedRows(kSize, 50.0, kViewSwr, kN, cells);
  ASSERT_FALSE(band.isEmpty());
  EXPECT_LT(band.height(), kSize.height() / 2);
  EXPECT_EQ(band.width(), kSize.width());
  EXPECT_TRUE(picture.AddFinishedRows(kSize, 50.0, kViewSwr, kN, cells).isEmpty());  // nothing new

  // Another size or view: the whole area is to be drawn again.
  EXPECT_EQ(picture.AddFinishedRows(QSize(210, 180), 50.0, kViewSwr, kN, cells), QRect(0, 0, 210, 180));
  EXPECT_FALSE(picture.Valid());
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
