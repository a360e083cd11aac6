// Relay L-network tuners: whole maps on all workers and on one, and the per-point
// cost of the search against the exhaustive search a naive program would run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "calc/mapcalc.h"
#include "reference/relay_exhaustive.h"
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

void BM_RelayMap(benchmark::State& state) {
  const RelayCase c = MakeCase(static_cast<int>(state.range(0)));
  const auto workers = static_cast<int32_t>(state.range(1));
  const int32_t n = 520;
  for (auto _ : state) {
    TMapJob job(c.spec, n, TLossSpec{}, c.feed, workers);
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
  TLossSpec loss;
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

}  // namespace

// Case index: 0 = (a) plain, 1 = (b) extra C, 2 = (c) balanced, 3 = (d) feed line. Workers 0 = all.
BENCHMARK(BM_RelayMap)
    ->ArgNames({"case", "workers"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_RelayPointEvaluate)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayLosslessSearch)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayExhaustiveReference)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RelayMapTwoWorkerSpeedup)->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);
