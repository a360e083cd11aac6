/*
 * Draws sweep charts of SWR against feed line length into in-memory images and checks single
 * pixels of them. The tests build on one synthetic sweep, render it, then take the plot layout
 * again from the same image and size, so that lengths and SWR values can be turned into the pixel
 * positions to probe. Those positions hold only while the layout call gets the same device, width
 * and height as the drawing did.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "draw/sweepchart.h"
#include "support/paint_app.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 240;
constexpr double kMaxLen = 54.96;

QImage Blank() {
  // 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96). Setting it keeps text metrics from
  // following the screen's resolution.
  QImage image(kW, kH, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::black);  // DrawSweep must paint every pixel itself
  return image;
}

QImage Render(const TSweepResult& sweep, bool cableOn = false, double lengthM = 0.0) {
  QImage image = Blank();
  QPainter painter(&image);
  DrawSweep(painter, kW, kH, sweep, cableOn, lengthM);
  // The painter must let go of the image before it is returned.
  painter.end();
  return image;
}

// The mask drops the alpha byte, which an RGB32 image reports as 0xFF, so the result compares with
// plain 0xRRGGBB values.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// 40 m: SWR 7 over the first lengths, good (1.2) over k = 150 … 250, 2.5 elsewhere.
TSweepResult FortyMetres() {
  TSweepResult s;
  s.Bands = {3};
  s.MaxLen = kMaxLen;
  // 301 samples make 300 equal steps from 0 to MaxLen, the same scale LengthAt uses: k = 200 is
  // 36.64 m.
  TDoubleArr worst(301, 2.5);
  for (int k = 0; k < 100; ++k) worst[static_cast<size_t>(k)] = 7.0;
  for (int k = 150; k <= 250; ++k) worst[static_cast<size_t>(k)] = 1.2;
  // One array per entry of Bands, in the same order.
  s.Worst = {worst};
  return s;
}

double LengthAt(int k) { return k / 300.0 * kMaxLen; }

}  // namespace

TEST(SweepChart, GoodLengthsAreGreenAndSwrSevenRunsAlongTheTopEdge) {
  const TSweepResult sweep = FortyMetres();
  const QImage image = Render(sweep);
  const TSweepPlot p = SweepPlotOn(const_cast<QImage*>(&image), kW, kH);
  ASSERT_TRUE(p.Valid);
  // From k = 100 on the curve stays at 2.5 or lower, so this row shows the background there and
  // not the curve.
  const int yBetween3And4 = (SweepY(p, 3.0) + SweepY(p, 4.0)) / 2;

  EXPECT_EQ(At(image, SweepX(p, LengthAt(200), kMaxLen), yBetween3And4), kSweepGoodRgb);
  EXPECT_EQ(At(image, SweepX(p, LengthAt(130), kMaxLen), yBetween3And4), 0xFFFFFFu);
  // The run reaches its last length and stops within the next step.
  EXPECT_EQ(At(image, SweepX(p, LengthAt(250), kMaxLen), yBetween3And4), kSweepGoodRgb);
  // Sample 251 is the first bad one; probing 252 leaves room for the edge between 250 and 251.
  EXPECT_NE(At(image, SweepX(p, LengthAt(252), kMaxLen), yBetween3And4), kSweepGoodRgb);

  // SWR 7 is drawn at SWR 4, the top edge, in the band's colour.
  const int x = SweepX(p, LengthAt(50), kMaxLen);
  bool orangeAtTop = false;
  for (int y = p.Top - 1; y <= p.Top + 1; ++y) orangeAtTop |= At(image, x, y) == SweepBandRgb(3);
  EXPECT_TRUE(orangeAtTop);
  // SWR 2.5 halfway up.
  bool orangeMiddle = false;
  const int xMid = SweepX(p, LengthAt(280), kMaxLen);
  for (int y = SweepY(p, 2.5) - 1; y <= SweepY(p, 2.5) + 1; ++y) orangeMiddle |= At(image, xMid, y) == SweepBandRgb(3);
  EXPECT_TRUE(orangeMiddle);

  // Outside the plot: white, except for labels and the legend.
  EXPECT_EQ(At(image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(At(image, kW - 1, kH - 1), 0xFFFFFFu);
  // The dashed SWR 1.5 line in its colour, with gaps.
  int dashed = 0;
  // Stops short of k = 150, where the curve drops through 1.5. The loop visits X − Left − 2
  // pixels, so the upper bound below demands at least four that are not in the line's colour.
  for (int px = p.Left + 1; px < SweepX(p, LengthAt(150), kMaxLen) - 1; ++px)
    dashed += At(image, px, SweepY(p, 1.5)) == kSweepLimitRgb;
  EXPECT_GT(dashed, 10);
  EXPECT_LT(dashed, SweepX(p, LengthAt(150), kMaxLen) - p.Left - 5);
}

TEST(SweepChart, OneLegendRowPerDrawnBand) {
  TSweepResult one = FortyMetres();
  TSweepResult two = one;
  two.Bands = {3, 11};
  two.Worst.push_back(TDoubleArr(301, 3.0));
  const struct {
    const char* name;
    TSweepResult sweep;
    std::vector<uint32_t> rows;
  } cases[] = {
      {"40 m", one, {SweepBandRgb(3)}},
      {"40 m and 4 m", two, {SweepBandRgb(3), SweepBandRgb(0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = Render(c.sweep);
    const TSweepPlot p = SweepPlotOn(const_cast<QImage*>(&image), kW, kH);
    // Runs one row past the expected ones: that place must be white, which shows that no extra row
    // was drawn.
    for (size_t i = 0; i <= c.rows.size(); ++i) {
      const int y = p.Top + 16 * static_cast<int>(i) + 9;
      const uint32_t expected = i < c.rows.size() ? c.rows[i] : 0xFFFFFFu;
      EXPECT_EQ(At(image, p.Right + 17, y), expected) << i;
    }
    // The band name beside its swatch.
    bool text = false;
    for (int x = p.Right + 28; x < p.Right + 60; ++x)
      for (int y = p.Top; y < p.Top + 16; ++y) text |= At(image, x, y) != 0xFFFFFFu;
    EXPECT_TRUE(text);
  }
}

TEST(SweepChart, CurrentLengthIsDottedOnlyWithTheFeedLine) {
  const TSweepResult sweep = FortyMetres();
  // 500 m lies beyond the sweep, so its dots are expected at the longest length, 54.96 m.
  for (const auto& [cableOn, length, expectDots] :
       {std::tuple{true, 33.3, true}, std::tuple{false, 33.3, false}, std::tuple{true, 500.0, true}}) {
    SCOPED_TRACE(length);
    const QImage image = Render(sweep, cableOn, length);
    const TSweepPlot p = SweepPlotOn(const_cast<QImage*>(&image), kW, kH);
    const int x = SweepX(p, std::min(length, kMaxLen), kMaxLen);
    int black = 0, gaps = 0;
    // Two pixels are left out at each end to keep the plot's frame out of the count.
    for (int y = p.Top + 2; y < p.Bottom - 2; ++y) (At(image, x, y) == 0u ? black : gaps) += 1;
    if (expectDots) {
      EXPECT_GT(black, 5);
      EXPECT_GT(gaps, black / 2);  // dots, not a solid line
    } else {
      EXPECT_EQ(black, 0);
    }
  }
}

TEST(SweepChart, LengthLabelsAndEmptySweeps) {
  const TSweepResult sweep = FortyMetres();
  const QImage image = Render(sweep);
  const TSweepPlot p = SweepPlotOn(const_cast<QImage*>(&image), kW, kH);
  // Something is written under every tick from 0 m to 50 m, nothing under 60 m's place.
  const auto inkBelow = [&](int x) {
    int ink = 0;
    for (int y = p.Bottom + 2; y < kH; ++y)
      for (int dx = -3; dx <= 3; ++dx) ink += At(image, x + dx, y) != 0xFFFFFFu;
    return ink;
  };
  for (int len = 0; len <= 50; len += 10) EXPECT_GT(inkBelow(SweepX(p, len, kMaxLen)), 0) << len;
  EXPECT_EQ(inkBelow(p.Right + 40), 0);

  // No bands, or no room: a white box.
  TSweepResult tiny = sweep;
  // Both cases start from black, so an early return that paints nothing would fail. Only the w × h
  // area handed to DrawSweep is checked, 150 × 60 in the second case.
  for (const auto& [name, s, w, h] : {std::tuple{"no bands", TSweepResult{}, kW, kH}, std::tuple{"too small", tiny, 150, 60}}) {
    SCOPED_TRACE(name);
    QImage blank(kW, kH, QImage::Format_RGB32);
    blank.fill(Qt::black);
    QPainter painter(&blank);
    DrawSweep(painter, w, h, s, true, 10.0);
    painter.end();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(At(blank, x, y), 0xFFFFFFu) << x << "," << y;
  }
}
