// Relay L-network tuners: whole maps on all workers and on one, and the per-point
// cost of the search against the exhaustive search a naive program would run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "calc/mapcalc.h"
#include "reference/relay_exhaustive.h"
#include "reference/relay_unbounded.h"
#include "support/default_tuner.h"
#include "support/chart_sample.h"

namespace {

struct RelayCase {
  TTunerSpec spec;
  TFeedSpec feed;
};

// (a) binary 7 x 100 nH and 7 x 10 pF, MinL 0.2 µH, ContactL 20 nH at 3.5 MHz;
// (b) with extra antenna-side 100 and 200 pF; (c) balanced; (d) behind 20 m RG-58A/U and a choke.
RelayCase MakeCase(int which) {
  RelayCase c;
  TTunerSpec& s = c.spec;
  s = DefaultBinaryTunerInputs();
  if (which == 1) s.CAntValues = {100e-12, 200e-12};
  if (which == 2) s.Balanced = true;
  if (which == 3) {
    c.feed.UseCable = true;
    c.feed.CableIndex = 0;
    c.feed.LengthM = 20;
    c.feed.BalunRatio = 1;
  }
  PrepareSpec(s);
  return c;
}

// The relay search of a benchmark's third argument: 0 the exact one, 1 the older lossless
// match with its eight neighbours.
TLossSpec LossFor(int64_t neighbours) {
  TLossSpec loss;
  loss.RelaySearch = neighbours == 1 ? TRelaySearch::Neighbours : TRelaySearch::Exact;
  return loss;
}

void BM_RelayMap(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  const auto workers = static_cast<int32_t>(state.range(1));
  const TLossSpec loss = LossFor(state.range(2));
  const int32_t n = 520;
  for (auto _ : state) {
    TMapJob job(c.spec, n, loss, c.feed, workers);
    job.Start();
    job.WaitForWorkers();
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.counters["workers"] = workers ? workers : DefaultWorkerCount();
  state.counters["cells_MB"] = static_cast<double>(sizeof(TMapCell)) * n * n / 1e6;
  state.SetItemsProcessed(state.iterations() * n * n);
}

// One worker and two, alternately in every iteration, so that both see the same
// machine: the speed-up of the second worker, free of drift between separate runs.
void BM_RelayMapTwoWorkerSpeedup(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  double oneWorker = 0.0, twoWorkers = 0.0;
  const auto timeMap = [&c](int32_t workers) {
    const auto start = std::chrono::steady_clock::now();
    TMapJob job(c.spec, 520, TLossSpec{}, c.feed, workers);
    job.Start();
    job.WaitForWorkers();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    oneWorker += timeMap(1);
    twoWorkers += timeMap(2);
  }
  state.counters["speedup"] = oneWorker / twoWorkers;
  state.counters["one_worker_s"] = oneWorker / static_cast<double>(state.iterations());
  state.counters["two_workers_s"] = twoWorkers / static_cast<double>(state.iterations());
}

// The 60 x 60 sample of antenna impedances inside the chart, carried through the feed.
std::vector<complex> SampleLoads(const RelayCase& c) {
  std::vector<complex> loads = ChartSampleLoads(60, c.spec.Z0);
  const TFeedAtFreq line = PrepareFeed(c.feed, c.spec.FreqHz);
  for (complex& z : loads) z = ToTuner(line, z, +1);
  return loads;
}

void BM_RelayPointEvaluate(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  TLossSpec loss = LossFor(state.range(1));
  PrecomputeCBank(c.spec, loss);
  const std::vector<complex> loads = SampleLoads(c);
  for (auto _ : state)
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(c.spec, loss, z, lr, m);
      benchmark::DoNotOptimize(m);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

void BM_RelayLosslessSearch(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  const std::vector<complex> loads = SampleLoads(c);
  for (auto _ : state)
    for (const complex z : loads) benchmark::DoNotOptimize(FindBestMatch(c.spec, z));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

void BM_RelayExhaustiveReference(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  const std::vector<complex> loads = SampleLoads(c);
  for (auto _ : state)
    for (const complex z : loads) benchmark::DoNotOptimize(ExhaustiveBestMatch(c.spec, z));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loads.size()));
}

// Tuners whose extra antenna-side bank has 12 capacitors, 4096 totals: (i) the default
// 7 x 7 binary tuner with 12 × 2 pF binary extra capacitors; (j) 12 × 12 tiny binary steps
// (10 nH, 1 pF) with the same extra bank.
TTunerSpec ManyExtraCase(int which) {
  TTunerSpec s = DefaultBinaryTunerInputs();
  if (which == 1) {
    s.LStep = 10e-9;
    s.LBits = 12;
    s.CStep = 1e-12;
    s.CBits = 12;
  }
  for (int i = 0; i < 12; ++i) s.CAntValues.push_back(std::ldexp(2e-12, i));
  PrepareSpec(s);
  return s;
}

// The lossless search per point with its skipped extra-capacitor totals (bounded = 1) or
// with every total searched (0), over the points of a coarse map, and what that costs
// for the up to 212 000 points of a 520 x 520 map on one worker.
void BM_RelayManyExtraC(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool bounded = state.range(1) != 0;
  const TTunerSpec spec = ManyExtraCase(which);
  const std::vector<complex> loads = ChartSampleLoads(which == 0 ? 24 : 10, spec.Z0);
  const double mapPoints = static_cast<double>(ChartSampleLoads(520, spec.Z0).size());
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const complex z : loads)
      benchmark::DoNotOptimize(bounded ? FindBestMatch(spec, z) : UnboundedFindBestMatch(spec, z));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perPoint = seconds / static_cast<double>(state.iterations()) / static_cast<double>(loads.size());
  state.counters["points"] = static_cast<double>(loads.size());
  state.counters["us_per_point"] = perPoint * 1e6;
  state.counters["s_per_map520"] = perPoint * mapPoints;
}

}  // namespace

// Case index: 0 = (a) plain, 1 = (b) extra C, 2 = (c) balanced, 3 = (d) feed line. Workers 0 = all.
// neighbours 1 = the older relay search.
BENCHMARK(BM_RelayMap)
    ->ArgNames({"case", "workers", "neighbours"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_RelayPointEvaluate)
    ->ArgNames({"case", "neighbours"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayLosslessSearch)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayExhaustiveReference)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RelayMapTwoWorkerSpeedup)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);
// Case 0 = (i) 7 x 7 with 12 extra capacitors, 1 = (j) 12 x 12 tiny steps with 12; bounded 0 = every total.
BENCHMARK(BM_RelayManyExtraC)
    ->ArgNames({"case", "bounded"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
