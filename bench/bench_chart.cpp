// Drawing the chart: the coloured 520 × 520 map into an off-screen image (target: at
// most 30 ms), and the whole chart with its grid and labels.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/smithchart.h"

namespace {

void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vindulo-bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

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
      c.Coupling = (row + col) % 9;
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

}  // namespace
