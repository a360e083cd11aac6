// Ranking every shipped tuner and the custom one against a measured antenna.
// Target on two cores: the LWA dipole (1001 points, 5 … 200 MHz, eight bands) at most
// 0.5 s, preparation included. The dense model antenna (10 000 points, 1.8 … 71 MHz,
// every band) is reported beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "app/tunerrank.h"
#include "calc/mapcalc.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"
#include "support/model_doublet.h"
#include "shipped_tuners.h"

namespace {

const TS1PData& LwaDipole() {
  static const TS1PData data = [] {
    TS1PData d;
    double ref = 50.0;
    QString error;
    LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p"), d,
            ref, error);
    return d;
  }();
  return data;
}

// The window's defaults with the custom tuner shown and a feed line of RG-58A/U.
TWindowFields Fields() {
  TWindowFields f;
  f.cbCable = true;
  return f;
}

void Counters(benchmark::State& state, const TRankInput& input) {
  state.counters["tuners"] = static_cast<double>(input.Tuners.size());
  state.counters["bands"] = static_cast<double>(input.Bands.size());
  state.counters["points"] = static_cast<double>(input.Points.size());
  state.counters["workers"] = DefaultWorkerCount();
}

void RunRanking(benchmark::State& state, const TS1PData& data) {
  const TWindowFields fields = Fields();
  for (auto _ : state) {
    TRankJob job(PrepareRanking(ShippedTuners(), fields, data));
    job.Start();
    TRankResult r;
    while (!job.TakeResult(r)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    benchmark::DoNotOptimize(r.Entries.data());
  }
  Counters(state, PrepareRanking(ShippedTuners(), fields, data));
}

void BM_RankLwaDipole(benchmark::State& state) { RunRanking(state, LwaDipole()); }

void BM_RankDenseModel(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(10000, 1.8, 71.0);
  RunRanking(state, data);
}

// The same work on the calling thread: what the workers share.
void BM_RankLwaDipoleSerial(benchmark::State& state) {
  const TRankInput input = PrepareRanking(ShippedTuners(), Fields(), LwaDipole());
  for (auto _ : state) benchmark::DoNotOptimize(ComputeRanking(input).Entries.data());
  Counters(state, input);
}

// What the window's thread does with a finished ranking: the table's cells, and the
// clipboard text of every row (Ctrl+A, Ctrl+C), for the dense model's twelve bands.
void BM_RankTableAndCopyText(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(2000, 1.8, 71.0);
  const TRankResult result = ComputeRanking(PrepareRanking(ShippedTuners(), Fields(), data));
  for (auto _ : state) {
    const TRankTable table = BuildRankTable(result);
    TIntArr all(table.Rows.size());
    for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int32_t>(r);
    benchmark::DoNotOptimize(RankTableText(table, all).size());
  }
  state.counters["bands"] = static_cast<double>(result.Bands.size());
  state.counters["rows"] = static_cast<double>(result.Entries.size());
}

}  // namespace

BENCHMARK(BM_RankLwaDipole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RankDenseModel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RankLwaDipoleSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankTableAndCopyText)->Unit(benchmark::kMicrosecond);
