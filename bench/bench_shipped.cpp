// The whole 520 × 520 map of every shipped tuner, as the window computes it: the map job
// with the window's default fields (3.5 MHz, no feed line), on two workers (the machine the
// speed targets are set for has two cores) and on one (the cost per cell). The label names
// the tuner; the index follows the catalogue order of the shipped folder. A third argument
// picks the relay search: 0 the exact one, 1 the older lossless match with its neighbours,
// side by side in one run.
#include <benchmark/benchmark.h>

#include "app/fieldrules.h"
#include "app/tunerspec.h"
#include "calc/mapcalc.h"
#include "io/tunerlib.h"
#include "shipped_tuners.h"

namespace {

void BM_ShippedTunerMap(benchmark::State& state) {
  const TTunerDefs& defs = ShippedTuners();
  const auto index = static_cast<size_t>(state.range(0));
  if (index >= defs.size()) {
    state.SkipWithError("no such shipped tuner");
    return;
  }
  state.SetLabel(defs[index].Navn.toStdString());
  TTunerSelection selection;
  TWindowFields fields;
  ChooseOnly(defs[index], selection, fields);
  const TTunerSpec spec = BuildTunerSpec(selection, fields);
  const TFeedSpec feed = FeedSpecFromWindow(selection, fields);
  TLossSpec loss = LossSpecFromWindow(selection, fields);
  loss.RelaySearch = state.range(2) == 1 ? TRelaySearch::Neighbours : TRelaySearch::Exact;
  const int32_t n = 520;
  const auto workers = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    TMapJob job(spec, n, loss, feed, workers);
    job.Start();
    job.WaitForWorkers();
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.counters["workers"] = workers;
  state.counters["neighbours"] = static_cast<double>(state.range(2));
  state.SetItemsProcessed(state.iterations() * n * n);
}

}  // namespace

// Eleven tuners ship with the program; an index past the catalogue reports an error.
BENCHMARK(BM_ShippedTunerMap)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {2, 1}, {0, 1}})
    ->ArgNames({"tuner", "workers", "neighbours"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
