// How soon a 520 × 520 map of a shipped tuner is readable over the whole chart: the time
// until every 8th cell in both directions (inside the chart) is done, beside the time of the
// whole map, on all workers. "coarse_s" and "total_s" are means over the iterations;
// "coarse_share" is their ratio. The manual time is the whole map. And what one progress
// tick of the window costs its thread: the growing picture taking the cells of one tick.
// And how soon a caller waiting for the map learns of its end.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <thread>
#include <vector>

#include "app/fieldrules.h"
#include "app/tunerspec.h"
#include "app/windowmodel.h"
#include "calc/mapcalc.h"
#include "draw/mappicture.h"
#include "draw/smithchart.h"
#include "io/tunerlib.h"
#include "shipped_tuners.h"
#include "gui_app.h"

namespace {

const char* const kMapTuners[] = {"pi_hoypass_trinnlos.tuner", "t_lavpass_trinnlos.tuner",
                                  "linjetuner_2x4_3_5mhz.tuner", "rele_l_7x7_binaer.tuner"};

// The cells of every 8th row and column that lie inside the chart, as indices into the grid.
std::vector<size_t> CoarseCells(int32_t n) {
  std::vector<size_t> cells;
  for (int32_t row = 0; row < n; row += 8)
    for (int32_t col = 0; col < n; col += 8)
      if (IsInsideChart(CellGamma(n, row, col)))
        cells.push_back(static_cast<size_t>(n) * static_cast<size_t>(row) + static_cast<size_t>(col));
  return cells;
}

void BM_MapFirstCoarsePass(benchmark::State& state) {
  const char* file = kMapTuners[state.range(0)];
  state.SetLabel(file);
  TTunerSelection selection;
  TWindowFields fields;
  if (!ChooseShipped(file, selection, fields)) {
    state.SkipWithError("tuner file");
    return;
  }
  const TCalcRecords records = CalcRecordsFromFields(selection, fields);
  const int32_t n = 520;
  const std::vector<size_t> coarse = CoarseCells(n);
  double coarseSum = 0.0, totalSum = 0.0;
  for (auto _ : state) {
    TMapJob job(records.Spec, n, records.Loss, records.Feed);
    const auto t0 = std::chrono::steady_clock::now();
    job.Start();
    // Cells stay done once done: each look resumes at the first coarse cell not yet seen done.
    size_t seen = 0;
    while (seen < coarse.size()) {
      while (seen < coarse.size() && CellDone(job.Cells()[coarse[seen]])) ++seen;
      if (seen < coarse.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double coarseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    job.WaitForWorkers();
    const double totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    coarseSum += coarseSeconds;
    totalSum += totalSeconds;
    state.SetIterationTime(totalSeconds);
  }
  const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["coarse_s"] = coarseSum / iterations;
  state.counters["total_s"] = totalSum / iterations;
  state.counters["coarse_share"] = totalSum > 0.0 ? coarseSum / totalSum : 0.0;
}

// How soon a caller that waits for a 520 × 520 map on all workers learns that it is done:
// woken by the last cell (WaitFinished, as vindulo-cli waits), against looking every 100 ms
// (as it used to). "map_s" is the job's own time from its start to its last cell, "woken_s"
// and "polled_s" the caller's time from the start to the end of its wait; means over the
// iterations. The manual time is the woken wait.
void BM_MapWaitForTheEnd(benchmark::State& state) {
  const char* file = kMapTuners[state.range(0)];
  state.SetLabel(file);
  TTunerSelection selection;
  TWindowFields fields;
  if (!ChooseShipped(file, selection, fields)) {
    state.SkipWithError("tuner file");
    return;
  }
  const TCalcRecords records = CalcRecordsFromFields(selection, fields);
  const int32_t n = 520;
  double mapSum = 0.0, wokenSum = 0.0, polledSum = 0.0;
  for (auto _ : state) {
    TMapJob woken(records.Spec, n, records.Loss, records.Feed);
    auto t0 = std::chrono::steady_clock::now();
    woken.Start();
    while (!woken.WaitFinished(std::chrono::milliseconds(100))) {
    }
    const double wokenSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    mapSum += woken.ElapsedSeconds();
    wokenSum += wokenSeconds;
    state.SetIterationTime(wokenSeconds);

    TMapJob polled(records.Spec, n, records.Loss, records.Feed);
    t0 = std::chrono::steady_clock::now();
    polled.Start();
    while (!polled.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    polledSum += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["map_s"] = mapSum / iterations;
  state.counters["woken_s"] = wokenSum / iterations;
  state.counters["polled_s"] = polledSum / iterations;
}

// The cells of a 520 × 520 map done up to `share` of its order (the outside ones always),
// with values that vary over the chart.
TMapArray CellsDoneUpTo(const std::vector<int32_t>& order, int32_t n, double share) {
  TMapArray cells(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int32_t row = 0; row < n; ++row)
    for (int32_t col = 0; col < n; ++col)
      if (!IsInsideChart(CellGamma(n, row, col))) cells[static_cast<size_t>(n) * row + col].Done = true;
  const auto count = static_cast<size_t>(share * static_cast<double>(order.size()));
  for (size_t k = 0; k < count; ++k) {
    TMapCell& cell = cells[static_cast<size_t>(order[k])];
    cell.SWR = 1.0f + static_cast<float>(order[k] % 7);
    cell.Coupling = static_cast<TCoupling>(1 + order[k] % 8);
    cell.TotalLossDB = static_cast<float>(order[k] % 5);
    cell.Done = true;
  }
  return cells;
}

// One tick of a growing 520 × 520 map on a 600 × 600 chart: the picture stands for the cells
// done up to `at` % of the order, and takes those of the next 4 % (a tick of 150 ms in a
// map of about 4 s) into its cells and draws the area they changed.
void BM_GrowingMapTick(benchmark::State& state) {
  EnsureGuiApp();
  const int32_t n = 520;
  const QSize size(600, 600);
  const std::vector<int32_t> order = MapCellOrder(n);
  const double at = static_cast<double>(state.range(0)) / 100.0;
  const TMapArray before = CellsDoneUpTo(order, n, at);
  const TMapArray after = CellsDoneUpTo(order, n, std::min(1.0, at + 0.04));
  for (auto _ : state) {
    state.PauseTiming();
    TMapPicture picture;
    picture.Ensure(size, 50.0, kViewSwr, n, before, true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(picture.AddFinishedCells(size, 50.0, kViewSwr, n, after));
  }
}

}  // namespace

// Tuner 0 = Pi høypass (the slowest shipped tuner), 1 = T lavpass, 2 = the line tuner,
// 3 = a binary relay L.
BENCHMARK(BM_MapFirstCoarsePass)
    ->ArgName("tuner")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_MapWaitForTheEnd)
    ->ArgName("tuner")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_GrowingMapTick)->ArgName("at_percent")->Arg(0)->Arg(50)->Arg(96)->Unit(benchmark::kMillisecond);
