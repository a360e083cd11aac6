// Switched-line and stepless T/Pi tuners: whole maps on all workers and on one, how fast a
// running map stops, the cost of one point, and for the line tuners the split search against
// the search over every combination.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "calc/mapcalc.h"
#include "core/linetuner.h"
#include "core/steplesstuner.h"
#include "reference/line_allmasks.h"
#include "reference/line_search_every_subset.h"
#include "support/chart_sample.h"

namespace {

constexpr int32_t kRG58 = 0, kLMR400 = 2, kLadder450 = 4;

// Two sections from the antenna, each with binary lengths up to a quarter wave at 3.5 MHz,
// evaluated at 7.1 MHz: (e) 4 + 4 pieces, (f) 8 + 8.
TTunerSpec LineCase(int piecesPerSection) {
  TTunerSpec s;
  s.FreqHz = 7.1e6;
  s.Z0 = 50.0;
  s.IsLineTuner = true;
  const double lambda = kSpeedOfLight / 3.5e6;
  for (const int32_t cable : {kLMR400, kLadder450}) {
    for (int j = 0; j < piecesPerSection; ++j) {
      s.LineCable.push_back(cable);
      s.LineLength.push_back(std::ldexp(1.0, j) / std::ldexp(1.0, piecesPerSection + 1) * lambda *
                             Cables[static_cast<size_t>(cable)].VF);
    }
  }
  PrepareSpec(s);
  PrepareLineSums(s);
  return s;
}

// (g) T high-pass C 25-250 pF, L 0.3-28 µH, C 25-250 pF at 3.5 MHz;
// (h) Pi low-pass C 20-1000 pF, L 0.3-25 µH, C 50-3000 pF at 7.1 MHz.
TTunerSpec SteplessCase(bool pi) {
  TTunerSpec s;
  s.Z0 = 50.0;
  s.IsStepless = true;
  s.IsPi = pi;
  s.ElemIsL = {false, true, false};
  if (!pi) {
    s.FreqHz = 3.5e6;
    s.ElemMin = {25e-12, 0.3e-6, 25e-12};
    s.ElemMax = {250e-12, 28e-6, 250e-12};
  } else {
    s.FreqHz = 7.1e6;
    s.ElemMin = {20e-12, 0.3e-6, 50e-12};
    s.ElemMax = {1000e-12, 25e-6, 3000e-12};
  }
  PrepareSpec(s);
  return s;
}

// Case index: 0 = (e), 1 = (f), 2 = (g), 3 = (h).
TTunerSpec MakeCase(int64_t which) {
  switch (which) {
    case 0:
      return LineCase(4);
    case 1:
      return LineCase(8);
    case 2:
      return SteplessCase(false);
    default:
      return SteplessCase(true);
  }
}

void BM_TunerMap(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const auto workers = static_cast<int32_t>(state.range(1));
  const int32_t n = 520;
  for (auto _ : state) {
    TMapJob job(spec, n, TLossSpec{}, TFeedSpec{}, workers);
    job.Start();
    job.WaitForWorkers();
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.counters["workers"] = workers ? workers : DefaultWorkerCount();
  state.SetItemsProcessed(state.iterations() * n * n);
}

// How long stopping a running map takes (the target is 100 ms): the workers are stopped
// while busy in the chart; the slowest cell among the sample is reported beside it.
void BM_MapStopLatency(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const int32_t n = 520;
  double worstCellMs = 0.0;
  TMapJob probe(spec, n, TLossSpec{}, TFeedSpec{}, 1);
  for (int32_t row = 0; row < n; row += 13)
    for (int32_t col = 0; col < n; col += 13) {
      TMapCell cell;
      const auto t0 = std::chrono::steady_clock::now();
      probe.ComputeCell(row, col, cell);
      worstCellMs = std::max(
          worstCellMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  for (auto _ : state) {
    TMapJob job(spec, n, TLossSpec{}, TFeedSpec{}, 0);
    job.Start();
    while (job.Progress() < 0.2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto t0 = std::chrono::steady_clock::now();
    job.StopWorkers();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["worst_cell_ms"] = worstCellMs;
}

// The antenna impedances of a 60 x 60 map inside the chart.
std::vector<complex> SampleLoads(double zref) { return ChartSampleLoads(60, zref); }

void BM_TunerPointEvaluate(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const TLossSpec loss;
  const std::vector<complex> loads = SampleLoads(spec.Z0);
  for (auto _ : state)
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(spec, loss, z, lr, m);
      benchmark::DoNotOptimize(m);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

// The search for the best combination alone: split (1) or over every combination (0).
void BM_LineSearch(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const bool split = state.range(1) != 0;
  const TLossSpec loss;
  const std::vector<complex> loads = SampleLoads(spec.Z0);
  for (auto _ : state)
    for (const complex z : loads) benchmark::DoNotOptimize(SearchLineTuner(spec, loss, z, Cables, split));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

// What a naive program pays: every mask evaluated piece by piece.
void BM_LineAllMasksReference(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const TLossSpec loss;
  const std::vector<complex> loads = SampleLoads(spec.Z0);
  for (auto _ : state)
    for (const complex z : loads) benchmark::DoNotOptimize(AllMasks(spec, loss, z, Cables).BestMask);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

// 16-piece line tuners, binary lengths up to half a wave at 3.5 MHz, at 7.1 MHz: (k) one
// run of RG-58 with Zref 50 Ω, whose cable matches Zref, so that every subset used to be
// offered; (l) 8 pieces of ladder line and 8 of RG-58; (m) LMR-400 and ladder line
// alternating, so that no run is long enough to split off and every mask is visited.
TTunerSpec Line16Case(int which) {
  TTunerSpec s;
  s.FreqHz = 7.1e6;
  s.Z0 = 50.0;
  s.IsLineTuner = true;
  const double lambda = kSpeedOfLight / 3.5e6;
  for (int j = 0; j < 16; ++j) {
    const int32_t cable = which == 0 ? kRG58 : which == 1 ? (j < 8 ? kLadder450 : kRG58) : (j % 2 ? kLMR400 : kLadder450);
    const int bit = which == 1 ? j % 8 : j;
    const int bits = which == 1 ? 8 : 16;
    s.LineCable.push_back(cable);
    s.LineLength.push_back(std::ldexp(1.0, bit) / std::ldexp(1.0, bits + 1) * lambda *
                           Cables[static_cast<size_t>(cable)].VF);
  }
  PrepareSpec(s);
  PrepareLineSums(s);
  return s;
}

// The search per point (reference = 1: every subset of a matched run offered, as before),
// over the points of a coarse map, and what that costs for a 520 x 520 map on one worker.
void BM_Line16Search(benchmark::State& state) {
  const TTunerSpec spec = Line16Case(static_cast<int>(state.range(0)));
  const bool reference = state.range(1) != 0;
  const TLossSpec loss;
  const std::vector<complex> loads = ChartSampleLoads(reference ? 10 : 40, spec.Z0);
  const double mapPoints = static_cast<double>(ChartSampleLoads(520, spec.Z0).size());
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const complex z : loads)
      benchmark::DoNotOptimize(reference ? line_reference::SearchLineTuner(spec, loss, z, Cables)
                                         : SearchLineTuner(spec, loss, z, Cables));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perPoint = seconds / static_cast<double>(state.iterations()) / static_cast<double>(loads.size());
  state.counters["points"] = static_cast<double>(loads.size());
  state.counters["us_per_point"] = perPoint * 1e6;
  state.counters["s_per_map520"] = perPoint * mapPoints;
}

}  // namespace

BENCHMARK(BM_TunerMap)
    ->ArgNames({"case", "workers"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_MapStopLatency)
    ->ArgName("case")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_TunerPointEvaluate)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSearch)->ArgNames({"case", "split"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineAllMasksReference)->ArgName("case")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
// Case 0 = (k) 16 x RG-58 at Zref 50 Ω, 1 = (l) 8 ladder + 8 RG-58, 2 = (m) alternating cables.
BENCHMARK(BM_Line16Search)
    ->ArgNames({"case", "reference"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
