// The largest relay tuners a tuner file may describe, as whole 520 × 520 maps on two
// workers (the machine the speed targets are set for): a relay L with twelve extra
// antenna-side capacitors (4096 extra totals), a balanced tuner with 12 × 12 relays, and
// 12 × 12 relays with twelve extra capacitors (the exact search only: it takes about a
// minute). Both relay searches side by side: neighbours 0 the exact one, 1 the older
// lossless match with its eight neighbours.
#include <benchmark/benchmark.h>

#include <cmath>

#include "calc/mapcalc.h"
#include "core/pointeval.h"
#include "support/default_tuner.h"

namespace {

// 0: the default 7 × 7 binary tuner at 3.5 MHz with 12 binary extra capacitors from 2 pF;
// 1: a balanced tuner with 12 binary coils from 10 nH and 12 binary capacitors from 1 pF;
// 2: those 12 × 12 relays unbalanced, with the extra capacitors of case 0.
TTunerSpec WorstCase(int which) {
  TTunerSpec s = DefaultBinaryTunerInputs();
  if (which != 0) {
    s.Balanced = which == 1;
    s.LStep = 10e-9;
    s.LBits = 12;
    s.CStep = 1e-12;
    s.CBits = 12;
  }
  if (which != 1)
    for (int i = 0; i < 12; ++i) s.CAntValues.push_back(std::ldexp(2e-12, i));
  PrepareSpec(s);
  return s;
}

void BM_RelayWorstCaseMap(benchmark::State& state) {
  const TTunerSpec spec = WorstCase(static_cast<int>(state.range(0)));
  TLossSpec loss;
  loss.RelaySearch = state.range(1) == 1 ? TRelaySearch::Neighbours : TRelaySearch::Exact;
  const int32_t n = 520;
  for (auto _ : state) {
    TMapJob job(spec, n, loss, TFeedSpec{}, 2);
    job.Start();
    job.WaitForWorkers();
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

// case 0 = twelve extra capacitors, 1 = balanced 12 × 12, 2 = 12 × 12 with twelve extra
// capacitors; one map each (they take seconds).
BENCHMARK(BM_RelayWorstCaseMap)
    ->ArgNames({"case", "neighbours"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

namespace {

// Loads with a negative resistance, such as a measurement slightly beyond the rim becomes
// once a lossy feed line is taken off, on the tuner of case 0.
void BM_RelayNegativeResistance(benchmark::State& state) {
  const TTunerSpec spec = WorstCase(0);
  TLossSpec loss;
  PrecomputeCBank(spec, loss);
  const complex loads[] = {{-0.5, 20.0}, {-3.0, -40.0}, {-20.0, 5.0}, {-1e-3, 300.0}};
  for (auto _ : state) {
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(spec, loss, z, lr, m);
      benchmark::DoNotOptimize(m.SWR);
    }
  }
  state.SetItemsProcessed(state.iterations() * 4);
}

}  // namespace

BENCHMARK(BM_RelayNegativeResistance)->Unit(benchmark::kMillisecond);
