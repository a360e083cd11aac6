// The result table and the cable-length sweep over a measured antenna.
// Targets on two cores: the sweep of a measurement covering all twelve bands densely
// (10 000 points of a model antenna, 1.8 … 71 MHz) at most 1 s for a stepless T tuner
// and for the shipped line tuner; the sweep of the EFHW measurement at most 0.3 s; the
// 400 rows of a 1000-point measurement at most 100 ms for the slowest tuner kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/sweep.h"
#include "calc/mapcalc.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"
#include "support/model_doublet.h"
#include "shipped_tuners.h"

namespace {

// The shipped tuners, by kind.
const char* const kShipped[] = {"rele_l_7x7_binaer.tuner", "balansert_rele_l_7x7.tuner", "linjetuner_2x4_3_5mhz.tuner",
                                "t_lavpass_trinnlos.tuner", "pi_lavpass_trinnlos.tuner", "rele_l_ekstra_c_pi.tuner"};

struct TWindow {
  TTunerSelection Selection;
  TWindowFields Fields;
};

TWindow WindowWith(const char* file) {
  TWindow w;
  ChooseShipped(file, w.Selection, w.Fields);
  return w;
}

void RunSweep(benchmark::State& state, const char* file, const TS1PData& data) {
  TWindow w = WindowWith(file);
  w.Fields.cbCable = true;
  const TSweepInput input = PrepareSweep(w.Selection, w.Fields, data);
  size_t samples = 0;
  for (const auto& band : input.Samples) samples += band.size();
  for (auto _ : state) {
    TSweepJob job(input);
    job.Start();
    TSweepResult r;
    while (!job.TakeResult(r)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    benchmark::DoNotOptimize(r.Worst.data());
  }
  state.counters["bands"] = static_cast<double>(input.Bands.size());
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["workers"] = DefaultWorkerCount();
}

void BM_SweepAllBandsDense(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(10000, 1.8, 71.0);
  const char* file = state.range(0) == 0 ? "t_lavpass_trinnlos.tuner" : "linjetuner_2x4_3_5mhz.tuner";
  state.SetLabel(file);
  RunSweep(state, file, data);
}

const TS1PData& Efhw() {
  static const TS1PData data = [] {
    TS1PData d;
    double ref = 50.0;
    QString error;
    LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR
                           "/s1p/antennas/efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p"),
            d, ref, error);
    return d;
  }();
  return data;
}

void BM_SweepEfhw(benchmark::State& state) {
  const char* file = kShipped[state.range(0)];
  state.SetLabel(file);
  RunSweep(state, file, Efhw());
}

// The slowest kinds on the calling thread.
void BM_SweepEfhwSerial(benchmark::State& state) {
  const char* file = kShipped[state.range(0)];
  state.SetLabel(file);
  TWindow w = WindowWith(file);
  w.Fields.cbCable = true;
  const TSweepInput input = PrepareSweep(w.Selection, w.Fields, Efhw());
  for (auto _ : state) benchmark::DoNotOptimize(ComputeSweep(input).Worst.data());
}

// The same sweep on the calling thread: the work the workers share.
void BM_SweepAllBandsDenseSerial(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(10000, 1.8, 71.0);
  const char* file = state.range(0) == 0 ? "t_lavpass_trinnlos.tuner" : "linjetuner_2x4_3_5mhz.tuner";
  state.SetLabel(file);
  TWindow w = WindowWith(file);
  w.Fields.cbCable = true;
  const TSweepInput input = PrepareSweep(w.Selection, w.Fields, data);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeSweep(input).Worst.data());
}

void BM_Table400Rows(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(1000, 1.8, 30.0);
  const char* file = kShipped[state.range(0)];
  state.SetLabel(file);
  TWindow w = WindowWith(file);
  w.Fields.cbCable = true;
  for (auto _ : state) {
    const TResultTable t = BuildResultTable(w.Selection, w.Fields, data);
    benchmark::DoNotOptimize(t.Rows.data());
  }
}

}  // namespace

BENCHMARK(BM_SweepAllBandsDense)->ArgName("line")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepAllBandsDenseSerial)->ArgName("line")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepEfhw)->ArgName("tuner")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepEfhwSerial)->ArgName("tuner")->DenseRange(3, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table400Rows)->ArgName("tuner")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
