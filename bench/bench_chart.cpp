// Drawing the chart: the coloured 520 × 520 map into an off-screen image (target: at
// most 30 ms), the whole chart with its grid and labels, and the antenna curve of a noisy
// measurement of millions of points.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <random>
#include <set>

#include "draw/smithchart.h"
#include "reference/s1p_curve_allpoints.h"
#include "gui_app.h"

namespace {

// A finished map whose cells vary like a real one: every view colour and the rim occur.
TMapArray SampleCells(int n) {
  TMapArray cells(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      TMapCell& c = cells[static_cast<size_t>(row) * static_cast<size_t>(n) + static_cast<size_t>(col)];
      const complex g = CellGamma(n, row, col);
      const double r2 = Norm2(g);
      c.Done = true;
      if (r2 >= 0.9999) continue;
      c.SWR = static_cast<float>(1.0 + 4.0 * r2);
      c.Coupling = static_cast<TCoupling>((row + col) % 9);
      c.Limit = (row * 7 + col) % 7;
      c.TotalLossDB = static_cast<float>(5.0 * r2);
    }
  }
  return cells;
}

// Paint area whose chart is 520 pixels across.
int PaintSize() {
  int size = 520;
  while (ChartRect(size, size).Side() < 520) ++size;
  return size;
}

void BM_DrawMap520(benchmark::State& state) {
  EnsureGuiApp();
  const int view = static_cast<int>(state.range(0));
  const TMapArray cells = SampleCells(520);
  const int size = PaintSize();
  const TChartRect rect = ChartRect(size, size);
  QImage image(size, size, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    DrawMap(painter, rect, cells, view, 520);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DrawMap520)->Arg(kViewSwr)->Arg(kViewCoupling)->Arg(kViewLoss)->Unit(benchmark::kMillisecond);

void BM_DrawChart520(benchmark::State& state) {
  EnsureGuiApp();
  const TMapArray cells = SampleCells(520);
  const int size = PaintSize();
  QImage image(size, size, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    DrawChart(painter, size, size, 50.0, kViewSwr, 520, cells);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DrawChart520)->Unit(benchmark::kMillisecond);

// A noisy measurement along a resonance circle that winds over itself, sampled far more
// densely than the chart has pixels; noise 0.004 in the reflection is about a pixel on a
// 520-pixel chart, 0.001 a quarter of one.
TS1PData NoisySweep(int count, double noise) {
  std::mt19937 rng(5);
  std::normal_distribution<double> n(0.0, noise);
  TS1PData data(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double a = 2.0 * kPi * 1.7 * t;
    const complex g{0.45 * std::cos(a) + 0.2 + n(rng), 0.45 * std::sin(a) + n(rng)};
    data[static_cast<size_t>(i)] = {1e6 + 29e6 * t, GammaToZ(g, 50.0)};
  }
  return data;
}

// The curve as the chart draws it (allPoints = 0), and its line through every point as it
// was drawn before (1): per picture, and per pixel of curve that can be seen.
void BM_DrawS1PCurve(benchmark::State& state) {
  EnsureGuiApp();
  const int count = static_cast<int>(state.range(0));
  const bool allPoints = state.range(1) != 0;
  const TS1PData data = NoisySweep(count, static_cast<double>(state.range(2)) * 1e-4);
  const int size = PaintSize();
  const TChartRect rect = ChartRect(size, size);
  QImage image(size, size, QImage::Format_RGB32);
  double seconds = 0.0;
  for (auto _ : state) {
    image.fill(Qt::white);
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&image);
    if (allPoints) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      DrawCurveLineThroughAllPoints(painter, rect, 50.0, data, true);
      painter.setPen(QPen(QColor(31, 46, 107), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      DrawCurveLineThroughAllPoints(painter, rect, 50.0, data, true);
    } else {
      DrawS1PCurve(painter, size, size, 14e6, 50.0, data);
    }
    painter.end();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(image.constBits());
  }
  const TCurvePixels curve = S1PCurvePixels(data, rect, 50.0);
  std::set<std::pair<int, int>> pixels;
  for (const QPoint& p : curve.Points) pixels.insert({p.x(), p.y()});
  state.counters["points"] = count;
  state.counters["drawn_points"] = static_cast<double>(allPoints ? count : static_cast<int>(curve.Points.size()));
  state.counters["curve_pixels"] = static_cast<double>(pixels.size());
  state.counters["ms_per_curve_pixel"] =
      seconds * 1e3 / static_cast<double>(state.iterations()) / static_cast<double>(pixels.size());
}
BENCHMARK(BM_DrawS1PCurve)
    ->ArgNames({"points", "allPoints", "noise_e4"})
    ->Args({2000000, 0, 40})
    ->Args({2000000, 0, 10})
    ->Args({200000, 0, 40})
    ->Args({200000, 1, 40})
    ->Args({200000, 0, 10})
    ->Args({200000, 1, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
