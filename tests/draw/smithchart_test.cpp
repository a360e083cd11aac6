#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <random>
#include <set>

#include "draw/chartimage.h"
#include "draw/smithchart.h"
#include "reference/s1p_curve_allpoints.h"
#include "support/default_tuner.h"
#include "support/locale_guard.h"
#include "support/paint_app.h"
#include "support/qt_print.h"

namespace {

TMapCell Cell(float swr, TCoupling coupling = cplNone, int32_t limit = 0, float loss = 0.0f, bool done = true) {
  TMapCell c;
  c.SWR = swr;
  c.Coupling = coupling;
  c.Limit = limit;
  c.TotalLossDB = loss;
  c.Done = done;
  return c;
}

QImage WhiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace

TEST(ChartGeometry, ChartRectShrinksByMarginAndHalvesGoToEven) {
  const struct {
    int w, h;
    int left, top, side;
  } cases[] = {
      {104, 104, 27, 27, 50},    // 104 − (2·5 + 44) = 50
      {105, 105, 27, 27, 51},    // the first size above the minimum
      {100, 100, 25, 25, 50},    // 0.045·100 = 4.5 rounds to 4: 48, raised to 50
      {500, 500, 44, 44, 412},   // 22.5 rounds to 22, not 23
      {1000, 600, 249, 49, 502}, // the smaller side decides, the square is centred
      {610, 610, 49, 49, 512},
      {20, 30, -15, -10, 50},    // smaller than the minimum chart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const TChartRect r = ChartRect(c.w, c.h);
    EXPECT_EQ(r.Left, c.left);
    EXPECT_EQ(r.Top, c.top);
    EXPECT_EQ(r.Side(), c.side);
    EXPECT_EQ(r.Bottom - r.Top, c.side);
  }
  EXPECT_EQ(MapResolution(610, 610), 512);
  EXPECT_EQ(MapResolution(104, 104), 60);
  EXPECT_EQ(MapResolution(2000, 1500), 520);
}

TEST(ChartGeometry, PixelAndGammaRoundTrips) {
  for (const auto& [w, h] : {std::pair{200, 150}, std::pair{105, 105}, std::pair{611, 700}}) {
    const TChartRect r = ChartRect(w, h);
    for (int y = 0; y < h; y += 7) {
      for (int x = 0; x < w; x += 5) {
        const TPixelGamma p = PixelToGamma(x, y, r);
        const QPointF back = GammaToPixelF(p.Gamma, r);
        ASSERT_NEAR(back.x(), x + 0.5, 1e-9);
        ASSERT_NEAR(back.y(), y + 0.5, 1e-9);
        // Pixel centre strictly inside the circle, decided in exact integer arithmetic.
        const int64_t dx = 2 * x + 1 - 2 * r.Left - r.Side(), dy = 2 * y + 1 - 2 * r.Top - r.Side();
        ASSERT_EQ(p.Inside, dx * dx + dy * dy < int64_t{r.Side()} * r.Side()) << x << "," << y;
      }
    }
    for (const complex g : {complex{0, 0}, complex{0.5, -0.25}, complex{-0.99, 0.01}, complex{0.3, 0.9}}) {
      const QPoint px = GammaToPixel(g, r);
      const complex back = PixelToGamma(px.x(), px.y(), r).Gamma;
      EXPECT_LE(std::abs(back.re - g.re), 1.0 / r.Radius() + 1e-12);
      EXPECT_LE(std::abs(back.im - g.im), 1.0 / r.Radius() + 1e-12);
    }
  }
  // Γ = 0 sits at the centre, +j at the top, −1 at the left edge.
  const TChartRect r = ChartRect(204, 204);  // side 142
  EXPECT_EQ(GammaToPixel({0, 0}, r), QPoint(r.Left + 71, r.Top + 71));
  EXPECT_EQ(GammaToPixel({0, 1}, r), QPoint(r.Left + 71, r.Top));
  EXPECT_EQ(GammaToPixel({-1, 0}, r), QPoint(r.Left, r.Top + 71));
}

TEST(ChartColours, CellColourAtEveryThreshold) {
  const float nan = std::nanf("");
  const float above15 = std::nextafter(1.5f, 2.0f);
  const struct {
    const char* name;
    int view;
    TMapCell cell;
    QRgb expected;
  } cases[] = {
      {"not done, swr view", kViewSwr, Cell(1.0f, cplA, limMatched, 0, false), qRgb(240, 240, 240)},
      {"not done, coupling view", kViewCoupling, Cell(1.0f, cplA, limMatched, 0, false), qRgb(240, 240, 240)},
      {"not done, loss view", kViewLoss, Cell(1.0f, cplA, limMatched, 0, false), qRgb(240, 240, 240)},
      {"swr 1.0", kViewSwr, Cell(1.0f), qRgb(26, 152, 80)},
      {"swr 1.2 as a cell holds it", kViewSwr, Cell(static_cast<float>(1.2)), qRgb(26, 152, 80)},
      {"swr just above 1.2", kViewSwr, Cell(std::nextafter(1.2f, 2.0f)), qRgb(102, 189, 99)},
      {"swr 1.5", kViewSwr, Cell(1.5f), qRgb(102, 189, 99)},
      {"swr just above 1.5", kViewSwr, Cell(above15), qRgb(217, 239, 139)},
      {"swr 2", kViewSwr, Cell(2.0f), qRgb(217, 239, 139)},
      {"swr 3", kViewSwr, Cell(3.0f), qRgb(253, 174, 97)},
      {"swr above 3", kViewSwr, Cell(3.01f), qRgb(205, 205, 205)},
      {"swr sentinel", kViewSwr, Cell(1e6f), qRgb(205, 205, 205)},
      {"swr nan", kViewSwr, Cell(nan), qRgb(205, 205, 205)},
      {"unknown view counts as swr", 7, Cell(2.5f), qRgb(253, 174, 97)},
      {"loss view, swr 3.5 hides the loss", kViewLoss, Cell(3.5f, cplA, limMatched, 0.2f), qRgb(205, 205, 205)},
      {"loss 0.5", kViewLoss, Cell(3.0f, cplA, limMatched, 0.5f), qRgb(26, 152, 80)},
      {"loss 1", kViewLoss, Cell(1.0f, cplA, limMatched, 1.0f), qRgb(145, 207, 96)},
      {"loss 2", kViewLoss, Cell(1.0f, cplA, limMatched, 2.0f), qRgb(254, 224, 139)},
      {"loss 3", kViewLoss, Cell(1.0f, cplA, limMatched, 3.0f), qRgb(252, 141, 89)},
      {"loss above 3", kViewLoss, Cell(1.0f, cplA, limMatched, 3.5f), qRgb(215, 48, 39)},
      {"loss nan", kViewLoss, Cell(1.0f, cplA, limMatched, nan), qRgb(215, 48, 39)},
      {"coupling 0 at swr 1.5 is B", kViewCoupling, Cell(1.5f, cplNone), qRgb(178, 24, 43)},
      {"coupling A", kViewCoupling, Cell(1.1f, cplA), qRgb(69, 117, 180)},
      {"coupling B", kViewCoupling, Cell(1.1f, cplB), qRgb(178, 24, 43)},
      {"coupling 3", kViewCoupling, Cell(1.1f, cplAExtraC), qRgb(46, 155, 60)},
      {"coupling 4", kViewCoupling, Cell(1.1f, cplBExtraC), qRgb(46, 155, 60)},
      {"line tuner", kViewCoupling, Cell(1.1f, cplLineTuner), qRgb(0, 139, 139)},
      {"stepless", kViewCoupling, Cell(1.1f, cplStepless), qRgb(216, 127, 45)},
      {"high-pass 7", kViewCoupling, Cell(1.1f, cplHighPassAnt), qRgb(159, 64, 176)},
      {"high-pass 8", kViewCoupling, Cell(1.1f, cplHighPassTx), qRgb(160, 111, 30)},
      {"bypassed", kViewCoupling, Cell(1.1f, cplBypass), qRgb(166, 206, 227)},
      {"bypassed above 1.5 shows the limit", kViewCoupling, Cell(2.0f, cplBypass, limNeedMoreL), qRgb(158, 154, 200)},
      {"not a coupling", kViewCoupling, Cell(1.1f, static_cast<TCoupling>(10)), qRgb(205, 205, 205)},
      {"limit 1", kViewCoupling, Cell(above15, cplA, limNeedMoreL), qRgb(158, 154, 200)},
      {"limit 2", kViewCoupling, Cell(2.0f, cplA, limNeedMoreC), qRgb(253, 208, 162)},
      {"limit 3", kViewCoupling, Cell(2.0f, cplA, limNeedOtherCoupling), qRgb(150, 150, 150)},
      {"limit 4", kViewCoupling, Cell(2.0f, cplA, limStepsTooCoarse), qRgb(255, 255, 153)},
      {"limit 5", kViewCoupling, Cell(2.0f, cplA, limMinLTooLarge), qRgb(255, 192, 192)},
      {"limit 6", kViewCoupling, Cell(2.0f, cplA, limMinCTooLarge), qRgb(255, 192, 192)},
      {"limit 0 above 1.5", kViewCoupling, Cell(2.0f, cplA, limMatched), qRgb(205, 205, 205)},
      {"swr nan uses the limit", kViewCoupling, Cell(nan, cplA, limNeedMoreC), qRgb(253, 208, 162)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellColor(c.cell, c.view), c.expected);
  }
}

TEST(ChartColours, LegendsListTheirRowsAndEveryColourAViewCanShow) {
  const TLegend swr = BuildLegend(kViewSwr), coupling = BuildLegend(kViewCoupling), loss = BuildLegend(kViewLoss);
  ASSERT_EQ(swr.size(), 5u);
  ASSERT_EQ(coupling.size(), 13u);
  ASSERT_EQ(loss.size(), 6u);
  EXPECT_EQ(loss.back().Text, "SWR > 3 (kan ikke tilpasses)");
  EXPECT_EQ(loss.back().Color, qRgb(205, 205, 205));
  EXPECT_EQ(coupling[2].Text, "Med ekstra C på antennesiden (Pi)");
  EXPECT_EQ(coupling[7].Text, "Forbikoblet");
  EXPECT_EQ(coupling[7].Color, CellColor(Cell(1.1f, cplBypass), kViewCoupling));
  EXPECT_EQ(coupling.back().Text, "Minste L eller C er for stor");
  EXPECT_EQ(BuildLegend(-3).size(), 5u);
  for (const TLegendItem& item : swr) EXPECT_FALSE(item.Note);

  // A line tuner's legend keeps every row of its view and ends with the note on its rule.
  for (int view : {kViewSwr, kViewCoupling, kViewLoss}) {
    SCOPED_TRACE(view);
    const TLegend plain = BuildLegend(view), line = BuildLegend(view, true);
    ASSERT_EQ(line.size(), plain.size() + 1);
    for (size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(line[k].Text, plain[k].Text);
    EXPECT_TRUE(line.back().Note);
    EXPECT_EQ(line.back().Text, "Linjetuner: under SWR 2 mest effekt, ikke lavest SWR");
  }

  // Every colour a finished cell can take is explained in its view's legend
  // (the coupling view's grey for limit 0 is the one colour without a row).
  for (int view : {kViewSwr, kViewCoupling, kViewLoss}) {
    std::set<QRgb> listed;
    for (const TLegendItem& item : BuildLegend(view)) listed.insert(item.Color);
    for (float s : {1.0f, 1.3f, 1.5f, 1.8f, 2.5f, 3.0f, 4.0f, 1e6f})
      for (int32_t cpl = 0; cpl <= 9; ++cpl)
        for (int32_t lim = 0; lim <= 6; ++lim)
          for (float l : {0.1f, 0.7f, 1.5f, 2.5f, 5.0f}) {
            const QRgb c = CellColor(Cell(s, static_cast<TCoupling>(cpl), lim, l), view);
            if (view == kViewCoupling && lim == 0 && c == qRgb(205, 205, 205)) continue;
            EXPECT_TRUE(listed.count(c)) << "view " << view << " swr " << s << " coupling " << cpl << " limit "
                                         << lim << " loss " << l;
          }
  }
}

// The legend writes its limits with the separator of every other number in the window.
TEST(ChartColours, LegendLimitsUseTheRegionalSeparator) {
  const struct {
    const char* name;
    QLocale locale;
    const char* swr[5];
    const char* loss[6];
  } cases[] = {
      {"point", QLocale::c(),
       {"SWR ≤ 1.2", "SWR ≤ 1.5", "SWR ≤ 2", "SWR ≤ 3", "SWR > 3 (kan ikke tilpasses)"},
       {"Samlet tap ≤ 0.5 dB", "Samlet tap ≤ 1 dB", "Samlet tap ≤ 2 dB", "Samlet tap ≤ 3 dB", "Samlet tap > 3 dB",
        "SWR > 3 (kan ikke tilpasses)"}},
      {"comma", QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
       {"SWR ≤ 1,2", "SWR ≤ 1,5", "SWR ≤ 2", "SWR ≤ 3", "SWR > 3 (kan ikke tilpasses)"},
       {"Samlet tap ≤ 0,5 dB", "Samlet tap ≤ 1 dB", "Samlet tap ≤ 2 dB", "Samlet tap ≤ 3 dB", "Samlet tap > 3 dB",
        "SWR > 3 (kan ikke tilpasses)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleGuard guard(c.locale);
    const TLegend swr = BuildLegend(kViewSwr), loss = BuildLegend(kViewLoss);
    ASSERT_EQ(swr.size(), 5u);
    ASSERT_EQ(loss.size(), 6u);
    for (size_t k = 0; k < swr.size(); ++k) EXPECT_EQ(swr[k].Text, QString::fromUtf8(c.swr[k]));
    for (size_t k = 0; k < loss.size(); ++k) EXPECT_EQ(loss[k].Text, QString::fromUtf8(c.loss[k]));
  }
}

TEST(ChartDrawing, MapShowsEachCellAtItsGammaAndWhiteOutside) {
  // Four cells: top left, top right, bottom left, bottom right.
  const TMapArray cells = {Cell(1.0f), Cell(1.4f), Cell(1.8f), Cell(2.5f, cplNone, 0, 0, false)};
  const int w = 140, h = 140;
  const TChartRect rect = ChartRect(w, h);
  QImage img = WhiteImage(w, h);
  {
    QPainter p(&img);
    DrawMap(p, rect, cells, kViewSwr, 2);
  }
  const struct {
    complex gamma;
    QRgb expected;
  } probes[] = {
      {{-0.5, 0.5}, qRgb(26, 152, 80)},
      {{0.5, 0.5}, qRgb(102, 189, 99)},
      {{-0.5, -0.5}, qRgb(217, 239, 139)},
      {{0.5, -0.5}, qRgb(240, 240, 240)},  // not computed yet
      {{0.9, 0.9}, qRgb(255, 255, 255)},   // outside the circle
      {{-0.72, -0.72}, qRgb(255, 255, 255)},
  };
  for (const auto& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.gamma.re << " " << probe.gamma.im);
    const QPoint px = GammaToPixel(probe.gamma, rect);
    EXPECT_EQ(img.pixel(px) & 0xFFFFFF, probe.expected & 0xFFFFFF);
  }
  // Exactly the pixels whose centres lie strictly inside the circle are coloured.
  int coloured = 0, inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      coloured += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      inside += PixelToGamma(x, y, rect).Inside;
    }
  EXPECT_EQ(coloured, inside);
  EXPECT_GT(inside, 0);
}

TEST(ChartDrawing, ComputedMapColoursMatchTheirCells) {
  const TTunerSpec spec = DefaultBinaryTuner();
  const int32_t n = 60;
  TMapJob job(spec, n, TLossSpec{}, TFeedSpec{}, 1);
  TMapArray cells(static_cast<size_t>(n * n));
  for (int32_t row = 0; row < n; ++row)
    for (int32_t col = 0; col < n; ++col) {
      TMapCell& cell = cells[static_cast<size_t>(row * n + col)];
      job.ComputeCell(row, col, cell);
      cell.Done = true;
    }
  // A chart exactly as large as the grid: every pixel is one cell, at the cell's own Γ.
  int size = 60;
  while (ChartRect(size, size).Side() != n) ++size;
  const TChartRect rect = ChartRect(size, size);
  QImage img = WhiteImage(size, size);
  {
    QPainter p(&img);
    DrawMap(p, rect, cells, kViewCoupling, n);
  }
  int checked = 0;
  for (int32_t row = 0; row < n; ++row)
    for (int32_t col = 0; col < n; ++col) {
      const TPixelGamma px = PixelToGamma(rect.Left + col, rect.Top + row, rect);
      const complex g = CellGamma(n, row, col);
      ASSERT_NEAR(px.Gamma.re, g.re, 1e-12);
      ASSERT_NEAR(px.Gamma.im, g.im, 1e-12);
      const TMapCell& cell = cells[static_cast<size_t>(row * n + col)];
      const QRgb expected = px.Inside && cell.SWR >= 0.0f ? CellColor(cell, kViewCoupling) : qRgb(255, 255, 255);
      ASSERT_EQ(img.pixel(rect.Left + col, rect.Top + row) & 0xFFFFFF, expected & 0xFFFFFF) << row << "," << col;
      ++checked;
    }
  EXPECT_EQ(checked, n * n);
}

TEST(ChartGrid, LabelsFollowTheReferenceImpedance) {
  const TChartRect rect = ChartRect(400, 400);
  const struct {
    double z0;
    QStringList texts;
  } cases[] = {
      {50.0, {"10", "25", "50", "100", "250", "+j25", "−j25", "+j50", "−j50", "+j100", "−j100", "0", "∞"}},
      {75.0, {"15", "38", "75", "150", "375", "+j38", "−j38", "+j75", "−j75", "+j150", "−j150", "0", "∞"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z0);
    const std::vector<TGridLabel> labels = GridLabels(rect, c.z0);
    QStringList texts;
    for (const TGridLabel& l : labels) texts << l.Text;
    EXPECT_EQ(texts, c.texts);
    const int cx = rect.Left + rect.Side() / 2, cy = rect.Top + rect.Side() / 2;
    // The Z0 label sits below the centre; the real-axis labels run left to right.
    EXPECT_EQ(labels[2].Anchor, QPoint(cx, cy));
    for (int i = 1; i < 5; ++i) EXPECT_GT(labels[static_cast<size_t>(i)].Anchor.x(), labels[static_cast<size_t>(i - 1)].Anchor.x());
    // +j labels above the axis, −j below, all 7 % outside the circle.
    for (size_t i = 5; i < 11; ++i) {
      const QPoint a = labels[i].Anchor;
      EXPECT_EQ(a.y() < cy, labels[i].Text.startsWith('+')) << labels[i].Text.toStdString();
      EXPECT_NEAR(std::hypot(a.x() - cx, a.y() - cy), 1.07 * rect.Radius(), 1.0);
    }
    EXPECT_EQ(labels[8].Anchor, QPoint(cx, cy + static_cast<int>(std::nearbyint(1.07 * rect.Radius()))));
  }
}

TEST(ChartDrawing, DashesContinueAcrossVertices) {
  using Seg = std::pair<QPoint, QPoint>;
  const std::vector<Seg> straight = DashSegments({{0, 0}, {30, 0}}, 7, 5);
  EXPECT_EQ(straight, (std::vector<Seg>{{{0, 0}, {7, 0}}, {{12, 0}, {19, 0}}, {{24, 0}, {30, 0}}}));
  // The second dash starts 2 px after the corner: 10 px of the pattern were used before it.
  const std::vector<Seg> bent = DashSegments({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, 7, 5);
  EXPECT_EQ(bent, (std::vector<Seg>{{{0, 0}, {7, 0}}, {{10, 2}, {10, 9}}}));
  EXPECT_TRUE(DashSegments({{5, 5}}, 7, 5).empty());
}

TEST(ChartDrawing, TranslucentFillBlendsAndEmptyRectDoesNothing) {
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    FillTranslucent(p, QRect(0, 0, 10, 10), qRgb(255, 255, 255), 222);
    FillTranslucent(p, QRect(10, 10, 0, 5), qRgb(255, 0, 0), 255);
  }
  EXPECT_NEAR(qRed(img.pixel(5, 5)), 222, 1);
  EXPECT_EQ(img.pixel(15, 15) & 0xFFFFFF, 0u);
  EXPECT_EQ(img.pixel(10, 12) & 0xFFFFFF, 0u);
}

TEST(ChartDrawing, LegendSwatchesCarryTheirColours) {
  const TLegend legend = BuildLegend(kViewCoupling);
  QImage img = WhiteImage(300, 300);
  {
    QPainter p(&img);
    DrawLegend(p, legend);
  }
  for (size_t k = 0; k < legend.size(); ++k) {
    const int y = 4 + 21 * static_cast<int>(k);
    EXPECT_EQ(img.pixel(16, y + 7) & 0xFFFFFF, legend[k].Color & 0xFFFFFF) << k;
    EXPECT_EQ(img.pixel(6, y) & 0xFFFFFF, qRgb(80, 80, 80) & 0xFFFFFF) << k;
  }
  const QSize size = LegendSize(legend, &img);
  EXPECT_EQ(size.height(), 4 + 21 * 13 + 4);
  EXPECT_GT(size.width(), 100);
}

// A measurement with negative resistance (an uncalibrated analyser) may put points
// far outside the chart or at infinity (Z = -Z0); drawing it must stay quick and sane:
// the points that have a place are still drawn, the others cost nothing.
TEST(ChartDrawing, CurveThroughPointsFarOutsideTheChart) {
  const TS1PData points = {{14.0e6, {-50.0, 0.0}}, {14.1e6, {-49.999, 0.0}}, {14.2e6, {1e15, 0.0}},
                           {14.3e6, {30.0, 20.0}}, {14.4e6, {-1e-300, 1e-300}}};
  const TChartRect rect = ChartRect(300, 300);
  for (const double freq : {14.25e6, 7.1e6}) {  // covered (solid) and not covered (dashed)
    SCOPED_TRACE(freq);
    const bool covered = freq == 14.25e6;
    const QRgb curve = covered ? qRgb(31, 46, 107) : qRgb(60, 60, 60);
    QImage img = WhiteImage(300, 300);
    {
      QPainter p(&img);
      DrawS1PCurve(p, 300, 300, freq, 50.0, points);
    }
    // The last point, a short circuit, carries its filled end marker on the rim.
    EXPECT_EQ(img.pixel(GammaToPixel({-1.0, 0.0}, rect)) & 0xFFFFFF, curve & 0xFFFFFF);
    if (covered) {  // the solid curve passes through the one point inside the chart
      const QPoint inside = GammaToPixel(ZToGamma({30.0, 20.0}, 50.0), rect);
      EXPECT_EQ(img.pixel(inside) & 0xFFFFFF, curve & 0xFFFFFF);
    }
  }
  // Segments without a place or far larger than any picture give no dashes, and the
  // pattern goes on unharmed after them.
  const std::vector<QPointF> far = {{0, 0}, {2e9, 0}, {std::nan(""), 5}, {10, 10}, {40, 10}};
  const auto dashes = DashSegments(far, 7, 5);
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[0], std::make_pair(QPoint(10, 10), QPoint(17, 10)));
  EXPECT_EQ(dashes[2], std::make_pair(QPoint(34, 10), QPoint(40, 10)));
}

// A measurement that was not calibrated lies mostly outside the chart: nothing of its
// curve, its end markers or its frequency marker is drawn beyond the chart circle
// (a margin of the curve's half width kept), while the part inside is drawn.
TEST(ChartDrawing, CurveStaysInsideTheChart) {
  TS1PData points;
  for (int i = 0; i <= 40; ++i) {
    const double a = i * 0.157;
    const double mag = 0.3 + 1.4 * i / 40.0;  // from inside to far outside
    const complex g{mag * std::cos(a), mag * std::sin(a)};
    points.push_back({14e6 + i * 1e4, GammaToZ(g, 50.0)});
  }
  constexpr int kSize = 320;
  const TChartRect rect = ChartRect(kSize, kSize);
  for (const double freq : {14.35e6, 14.05e6, 7e6}) {  // marker outside, marker inside, not covered
    SCOPED_TRACE(freq);
    QImage img = WhiteImage(kSize, kSize);
    {
      QPainter p(&img);
      DrawS1PCurve(p, kSize, kSize, freq, 50.0, points);
    }
    const double cx = (rect.Left + rect.Right) / 2.0, cy = (rect.Top + rect.Bottom) / 2.0;
    int inside = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool white = (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d > rect.Radius() + 3.5 && freq != 14.05e6) {
          ASSERT_TRUE(white) << x << "," << y;
        }
        inside += !white && d < rect.Radius() - 3 ? 1 : 0;
      }
    EXPECT_GT(inside, 100);
  }
}

// A file written from the highest frequency down carries the square at its lowest
// frequency and the circle at its highest, as the same points written upwards do.
TEST(ChartDrawing, EndMarkersFollowFrequencyNotFileOrder) {
  const TS1PData up = {{7.0e6, {20, -30}}, {7.1e6, {35, 0}}, {7.2e6, {60, 40}}};
  const TS1PData down(up.rbegin(), up.rend());
  constexpr int kSize = 300;
  const TChartRect rect = ChartRect(kSize, kSize);
  QImage a = WhiteImage(kSize, kSize), b = WhiteImage(kSize, kSize);
  {
    QPainter p(&a);
    DrawS1PCurve(p, kSize, kSize, 7.0e6, 50.0, up);
  }
  {
    QPainter p(&b);
    DrawS1PCurve(p, kSize, kSize, 7.0e6, 50.0, down);
  }
  const QPoint top = GammaToPixel(ZToGamma({60, 40}, 50.0), rect);
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) EXPECT_EQ(a.pixel(top + QPoint(dx, dy)), b.pixel(top + QPoint(dx, dy)));
}

namespace {

// The halo and the line of a curve, as DrawS1PCurve draws them, either through the pixel
// path or through every point; and how many pixels of two pictures differ, and by how much.
QImage CurveLinePicture(int size, double z0, const TS1PData& points, bool solid, bool allPoints) {
  QImage img = WhiteImage(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  const TChartRect rect = ChartRect(size, size);
  const TCurvePixels curve = S1PCurvePixels(points, rect, z0);
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4}, std::pair{QColor(31, 46, 107), 2}}) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const bool lineSolid = width == 4 || solid;
    if (allPoints)
      DrawCurveLineThroughAllPoints(p, rect, z0, points, lineSolid);
    else
      DrawCurveLine(p, curve, lineSolid);
  }
  return img;
}

struct TPictureDiff {
  int Pixels = 0;
  int Largest = 0;
};

TPictureDiff Compare(const QImage& a, const QImage& b) {
  TPictureDiff d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      d.Pixels += m > 0;
      d.Largest = std::max(d.Largest, m);
    }
  return d;
}

// A long sweep along a resonance circle, sampled far more densely than pixels, with noise.
TS1PData DenseNoisySweep(int count, double noise, uint32_t seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> n(0.0, noise);
  TS1PData data(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double a = 2.0 * kPi * 1.7 * t;  // the curve winds over itself
    const complex g{0.45 * std::cos(a) + 0.2 + n(rng), 0.45 * std::sin(a) + n(rng)};
    data[static_cast<size_t>(i)] = {1e6 + 29e6 * t, GammaToZ(g, 50.0)};
  }
  return data;
}

}  // namespace

// Real measurements: the curve through the pixel path is the picture through every point.
TEST(ChartDrawing, CurveOfRealMeasurementsIsUnchanged) {
  const QDir dir(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas"));
  const QStringList files = dir.entryList({QStringLiteral("*.s1p")}, QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 5);
  for (const QString& file : files) {
    TS1PData data;
    double refOhm = 50.0;
    QString error;
    ASSERT_TRUE(LoadS1P(dir.filePath(file), data, refOhm, error)) << error.toStdString();
    for (const int size : {260, 700})
      for (const bool solid : {true, false}) {
        SCOPED_TRACE(testing::Message() << file.toStdString() << " size " << size << (solid ? " solid" : " dashed"));
        const TPictureDiff d = Compare(CurveLinePicture(size, 50.0, data, solid, false),
                                       CurveLinePicture(size, 50.0, data, solid, true));
        EXPECT_EQ(d.Pixels, 0) << "largest difference " << d.Largest;
      }
  }
}

// A dense noisy sweep that retraces itself: what is drawn is bounded by the pixels the curve
// covers, not by its points, and the picture stays that of every point (a few antialiased
// edge pixels may differ slightly where the path is split into runs).
TEST(ChartDrawing, DenseNoisyCurveDrawsNoMoreThanItsPixels) {
  const int size = 400;
  const TChartRect rect = ChartRect(size, size);
  for (const double noise : {0.0, 0.0005, 0.003}) {
    SCOPED_TRACE(noise);
    const TS1PData data = DenseNoisySweep(50000, noise, 11);
    const TCurvePixels curve = S1PCurvePixels(data, rect, 50.0);
    std::set<std::pair<int, int>> pixels;
    for (const QPoint& p : curve.Points) pixels.insert({p.x(), p.y()});
    const size_t segments = curve.Points.size() - curve.RunEnds.size();
    // Steps of under two pixels join a pixel to one of its 24 nearest: at most 12 segments each.
    EXPECT_LE(segments, 12 * pixels.size());
    EXPECT_LT(curve.Points.size(), data.size() / 4);
    EXPECT_EQ(curve.First, GammaToPixel(ZToGamma(data.front().Z, 50.0), rect));
    EXPECT_EQ(curve.Last, GammaToPixel(ZToGamma(data.back().Z, 50.0), rect));
    const TPictureDiff d = Compare(CurveLinePicture(size, 50.0, data, true, false),
                                   CurveLinePicture(size, 50.0, data, true, true));
    EXPECT_LE(d.Pixels, static_cast<int>(pixels.size()) / 10);
    EXPECT_LE(d.Largest, 64);
  }
  // A curve that never leaves one pixel is still drawn as a dot.
  const TS1PData still(50, TS1PPoint{7e6, {50.0, 0.0}});
  const TCurvePixels dot = S1PCurvePixels(still, rect, 50.0);
  EXPECT_EQ(dot.Points.size(), 2u);
  EXPECT_EQ(Compare(CurveLinePicture(size, 50.0, still, true, false), CurveLinePicture(size, 50.0, still, true, true)).Pixels, 0);
}

TEST(ChartDrawing, WholeChartDrawsGridOverMap) {
  const int n = 4;
  TMapArray cells(static_cast<size_t>(n * n), Cell(1.0f));
  QImage img = WhiteImage(300, 300);
  {
    QPainter p(&img);
    DrawChart(p, 300, 300, 50.0, kViewSwr, n, cells);
    DrawMapCaption(p, "Kart", "");
    DrawPointerMarker(p, 300, 300, {0.0, 0.0});
    DrawAntennaMarker(p, 300, 300, "Antenne 50.0 + j0.0 Ω", {0.95, 0.0});
  }
  const TChartRect rect = ChartRect(300, 300);
  // The outer circle is dark at the top; the map is green inside.
  EXPECT_LT(qGray(img.pixel(GammaToPixel({0.0, 0.999}, rect))), 150);
  EXPECT_EQ(img.pixel(GammaToPixel({-0.6, 0.3}, rect)) & 0xFFFFFF, qRgb(26, 152, 80) & 0xFFFFFF);
  // The antenna label near the right edge turns to the left of its marker.
  const QPoint marker = GammaToPixel({0.95, 0.0}, rect);
  bool purpleRight = false;
  for (int x = marker.x() + 12; x < 300; ++x)
    for (int y = marker.y() + 8; y < marker.y() + 30; ++y)
      if ((img.pixel(x, y) & 0xFFFFFF) == (qRgb(156, 24, 180) & 0xFFFFFF)) purpleRight = true;
  EXPECT_FALSE(purpleRight);
}

// Sizes whose byte count does not fit the address space: QImage refuses them without
// touching memory. Nothing may then be written, and the caller learns of it.
constexpr int kUnallocatable = 2000000000;

TEST(ChartDrawing, PicturesThatCannotBeAllocatedDrawNothing) {
  EnsurePaintApplication();
  const int n = 4;
  const TMapArray cells(static_cast<size_t>(n * n), Cell(1.0f));
  QImage bitmap(10, 10, QImage::Format_RGB32);
  EXPECT_FALSE(RenderMap(bitmap, QSize(kUnallocatable, kUnallocatable), 50.0, kViewSwr, n, cells));
  EXPECT_TRUE(bitmap.isNull());

  // The map's own raster, for a chart far larger than the canvas it is drawn on.
  QImage canvas(50, 50, QImage::Format_RGB32);
  canvas.fill(qRgb(1, 2, 3));
  {
    QPainter p(&canvas);
    EXPECT_FALSE(DrawMap(p, ChartRect(kUnallocatable, kUnallocatable), cells, kViewSwr, n));
    EXPECT_FALSE(DrawChart(p, kUnallocatable, kUnallocatable, 50.0, kViewSwr, n, cells));
  }
  // And one that can be drawn still is.
  EXPECT_TRUE(RenderMap(bitmap, QSize(120, 100), 50.0, kViewSwr, n, cells));
  EXPECT_EQ(bitmap.size(), QSize(120, 100));

  // The picture export: a null image and the reason, for a grid of that size.
  TChartPicture picture;
  picture.N = 1500000000;
  picture.Caption = "Kart";
  QString error;
  const QImage image = RenderChartImage(picture, error);
  EXPECT_TRUE(image.isNull());
  EXPECT_TRUE(error.startsWith("Ikke nok minne til kartbildet (")) << error.toStdString();
  picture.N = 60;
  error.clear();
  EXPECT_FALSE(RenderChartImage(picture, error).isNull());
  EXPECT_TRUE(error.isEmpty());
}

// The paint area of a picture with one cell per chart pixel, found from a lower bound
// instead of counting up from n: the same as the plain search.
TEST(ChartGeometry, PaintSizeForGridIsTheSmallestThatHoldsTheGrid) {
  for (int n = 0; n <= 3000; ++n) {
    int size = n;
    while (ChartRect(size, size).Side() < n) ++size;
    ASSERT_EQ(PaintSizeForGrid(n), size) << n;
  }
  const int big = PaintSizeForGrid(1500000000);
  EXPECT_GE(ChartRect(big, big).Side(), 1500000000);
  EXPECT_LT(ChartRect(big - 1, big - 1).Side(), 1500000000);
}

// At 144 dpi the map has a raster pixel for every screen pixel: a map as fine as the
// screen shows every cell, where stretching a map of the chart's own pixels would show
// each cell of it one and a half pixels wide.
TEST(ChartDrawing, HighResolutionPictureShowsEveryCellOfAFinerMap) {
  EnsurePaintApplication();
  const QSize size(381, 381);
  const double ratio = 1.5;
  const int n = MapResolution(size.width(), size.height(), ratio);
  EXPECT_EQ(MapResolution(size.width(), size.height()), 303);  // 381 − (2 · 17 + 44)
  EXPECT_EQ(n, 454);                                           // 303 · 1.5 = 454.5, halves to even
  EXPECT_EQ(MapResolution(610, 610, 1.5), 520);                // the largest grid
  EXPECT_EQ(MapResolution(104, 104, 0.0), 60);                 // no ratio counts as 1
  // Columns alternate between two colours.
  TMapArray cells(static_cast<size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) cells[static_cast<size_t>(n) * r + c] = Cell(c % 2 ? 2.5f : 1.1f);
  QImage picture;
  ASSERT_TRUE(RenderMap(picture, size, 50.0, kViewSwr, n, cells, ratio));
  EXPECT_EQ(picture.size(), QSize(572, 572));
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
  // Along a row through the chart's middle, away from the grid lines, every device pixel
  // differs from its neighbour.
  const TChartRect rect = ChartRect(size.width(), size.height());
  const int y = static_cast<int>((rect.Top + rect.Radius() * 0.6) * ratio);
  const int x0 = static_cast<int>((rect.Left + rect.Radius() * 0.55) * ratio);
  int changes = 0;
  for (int x = x0; x < x0 + 20; ++x) changes += picture.pixel(x, y) != picture.pixel(x + 1, y);
  EXPECT_GE(changes, 18);
  // At the ratio 1 the picture is what it was: one pixel per paint-area pixel.
  QImage plain;
  ASSERT_TRUE(RenderMap(plain, size, 50.0, kViewSwr, n, cells));
  EXPECT_EQ(plain.size(), size);
  EXPECT_DOUBLE_EQ(plain.devicePixelRatio(), 1.0);
}
