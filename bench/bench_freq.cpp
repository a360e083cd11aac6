// SWR and loss against frequency: the curves of the "Frekvens" page for a 1001-point
// measurement and three tuners (a relay, a line and a stepless tuner, the relay one
// chosen), with a feed line and the fixed setting. Target on two workers: at most 100 ms,
// preparation included. Beside it the same on the calling thread, and the renewal of the
// fixed setting alone when the working frequency moves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/fieldrules.h"
#include "app/freqcurves.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"
#include "support/model_doublet.h"

namespace {

const char* const kTuners[] = {"rele_l_7x7_binaer.tuner", "linjetuner_2x4_3_5mhz.tuner", "t_lavpass_trinnlos.tuner"};

const TS1PData& Measurement(int64_t which) {
  static const TS1PData dipole = [] {
    TS1PData d;
    double ref = 50.0;
    QString error;
    LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_NS__A-NS_AntennaImpedance_062222.s1p"), d,
            ref, error);
    return d;
  }();
  static const TS1PData doublet = ModelDoublet(1001, 1.8, 30.0);
  return which == 0 ? dipole : doublet;
}

// The three tuners in one list with the first chosen, a feed line of RG-58A/U and the
// working frequency inside the measurement.
struct TWindow {
  TTunerSelection Selection;
  TWindowFields Fields;
  std::vector<TFreqTunerRef> Comparisons;
};

TWindow Window(const TS1PData& data) {
  TWindow w;
  for (const char* file : kTuners) {
    TTunerDef def;
    QString error;
    LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/") + file, def, error);
    w.Selection.Defs.push_back(def);
  }
  const std::vector<TTunerListRow> rows = TunerListRows(w.Selection.Defs);
  for (const TTunerListRow& row : rows) w.Selection.ComboMap.push_back(row.Index);
  w.Selection.SelectRow(TunerRowByName(w.Selection.Defs, rows, w.Selection.Defs[0].Navn, false));
  ApplySelectedTuner(w.Selection, w.Fields);
  w.Fields.cbCable = true;
  w.Fields.edFreq = 0.5 * (data.front().FreqHz + data.back().FreqHz) / 1e6;
  for (size_t t = 1; t < w.Selection.Defs.size(); ++t)
    w.Comparisons.push_back(TFreqTunerRef{w.Selection.Defs[t].Navn, false, false});
  return w;
}

TFreqCurves OnWorkers(TFreqInput input, int32_t workers, const TFreqCurves* retuned = nullptr) {
  TFreqCurvesJob job(std::move(input), workers, retuned);
  job.Start();
  job.WaitFinished(std::chrono::milliseconds(60000));
  TFreqCurves c;
  job.TakeResult(c);
  return c;
}

void Label(benchmark::State& state, const TFreqInput& input) {
  state.SetLabel(state.range(0) == 0 ? "LWA dipole, 5-200 MHz" : "model doublet, 1.8-30 MHz");
  state.counters["points"] = static_cast<double>(input.Points.size());
  state.counters["tuners"] = static_cast<double>(input.Tuners.size());
}

void BM_FreqCurves(benchmark::State& state) {
  const TS1PData& data = Measurement(state.range(0));
  TWindow w = Window(data);
  for (auto _ : state) {
    const TFreqCurves c = OnWorkers(PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons), 2);
    benchmark::DoNotOptimize(c.Tuners.data());
  }
  Label(state, PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons));
  state.counters["workers"] = 2;
}

// The work the two workers share, on the calling thread.
void BM_FreqCurvesSerial(benchmark::State& state) {
  const TS1PData& data = Measurement(state.range(0));
  TWindow w = Window(data);
  const TFreqInput input = PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFreqCurves(input).Tuners.data());
  Label(state, input);
}

// A click moved the working frequency: the retuned curves are kept.
void BM_FreqFixedOnly(benchmark::State& state) {
  const TS1PData& data = Measurement(state.range(0));
  TWindow w = Window(data);
  const TFreqCurves all = OnWorkers(PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons), 2);
  w.Fields.edFreq *= 1.01;
  for (auto _ : state) {
    const TFreqCurves c = OnWorkers(PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons), 2, &all);
    benchmark::DoNotOptimize(c.Fixed.Swr.data());
  }
  Label(state, PrepareFreqCurves(w.Selection, w.Fields, data, w.Comparisons));
}

}  // namespace

BENCHMARK(BM_FreqCurves)->ArgName("measurement")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreqCurvesSerial)->ArgName("measurement")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreqFixedOnly)->ArgName("measurement")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
