// The relay searches where every load comes alone, each at its own frequency: the result
// table (400 rows of a 1000-point model antenna) of the shipped relay tuners and the
// ranking of every shipped tuner over the LWA dipole, on the calling thread. The second
// argument picks the relay search for the whole run: 0 the exact one, 1 the older lossless
// match with its eight neighbours.
#include <benchmark/benchmark.h>

#include "app/resulttable.h"
#include "app/tunerrank.h"
#include "io/touchstone.h"
#include "shipped_tuners.h"
#include "support/model_doublet.h"

namespace {

const char* const kRelayShipped[] = {"rele_l_7x7_binaer.tuner", "balansert_rele_l_7x7.tuner", "rele_l_ekstra_c_pi.tuner",
                                     "rele_l_8x8_1kw.tuner"};

// The relay search every new loss record starts with, for one benchmark.
class TSearchScope {
 public:
  explicit TSearchScope(int64_t neighbours) : FOld(DefaultRelaySearch()) {
    SetDefaultRelaySearch(neighbours == 1 ? TRelaySearch::Neighbours : TRelaySearch::Exact);
  }
  ~TSearchScope() { SetDefaultRelaySearch(FOld); }
  TSearchScope(const TSearchScope&) = delete;
  TSearchScope& operator=(const TSearchScope&) = delete;

 private:
  TRelaySearch FOld;
};

void BM_RelayTable400Rows(benchmark::State& state) {
  static const TS1PData data = ModelDoublet(1000, 1.8, 30.0);
  const TSearchScope scope(state.range(1));
  const char* file = kRelayShipped[state.range(0)];
  state.SetLabel(file);
  TTunerSelection selection;
  TWindowFields fields;
  ChooseShipped(file, selection, fields);
  fields.cbCable = true;
  for (auto _ : state) {
    const TResultTable t = BuildResultTable(selection, fields, data);
    benchmark::DoNotOptimize(t.Rows.data());
  }
}

void BM_RelayRankLwaDipoleSerial(benchmark::State& state) {
  static const TS1PData data = [] {
    TS1PData d;
    double ref = 50.0;
    QString error;
    LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p"), d,
            ref, error);
    return d;
  }();
  const TSearchScope scope(state.range(0));
  TWindowFields fields;
  fields.cbCable = true;
  const TRankInput input = PrepareRanking(ShippedTuners(), fields, data);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeRanking(input).Entries.data());
}

}  // namespace

BENCHMARK(BM_RelayTable400Rows)
    ->ArgNames({"tuner", "neighbours"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayRankLwaDipoleSerial)->ArgName("neighbours")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
