// What a tuner's bypass costs: the map of the custom relay tuner and of a stepless Pi
// tuner on two workers, without the bypass and with it (one reflection per cell more,
// and no loss evaluation where it is chosen).
#include <benchmark/benchmark.h>

#include "calc/mapcalc.h"
#include "support/default_tuner.h"

namespace {

TTunerSpec BypassCase(int which, bool bypass) {
  TTunerSpec s;
  if (which == 0) {
    s = DefaultBinaryTuner();
    s.FreqHz = 28.5e6;
  } else {
    // The shipped "Pi høypass, trinnløs" at 1.85 MHz.
    s.FreqHz = 1.85e6;
    s.MinL = 0.2e-6;
    SetTunerKind(s, TTunerKind::SteplessPi);
    s.ElemIsL = {true, false, true};
    s.ElemMin = {0.5e-6, 20e-12, 0.5e-6};
    s.ElemMax = {30e-6, 500e-12, 30e-6};
    PrepareSpec(s);
  }
  s.Bypass = bypass;
  return s;
}

void BM_BypassMap(benchmark::State& state) {
  const TTunerSpec spec = BypassCase(static_cast<int>(state.range(0)), state.range(1) != 0);
  const int32_t n = 520;
  int64_t bypassed = 0;
  for (auto _ : state) {
    TMapJob job(spec, n, TLossSpec{}, TFeedSpec{}, 2);
    job.Start();
    job.WaitForWorkers();
    bypassed = 0;
    for (const TMapCell& cell : job.Cells()) bypassed += cell.Coupling == cplBypass;
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.counters["bypassed_cells"] = static_cast<double>(bypassed);
  state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

// case 0: custom relay tuner at 28.5 MHz, 1: stepless Pi high-pass at 1.85 MHz; bypass 0/1.
BENCHMARK(BM_BypassMap)
    ->ArgNames({"case", "bypass"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
