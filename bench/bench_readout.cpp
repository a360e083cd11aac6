// The readout of the point under the pointer, which the window builds on its own thread
// at every pointer move: one full point evaluation plus the texts. Target: the slowest
// shipped tuner with a feed line well under 20 ms for its worst point, so that the
// window never stutters. "worst_ms" is the mean time of the slowest of the points tried.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/tunerspec.h"
#include "io/tunerlib.h"
#include "shipped_tuners.h"

namespace {

const char* const kReadoutTuners[] = {"rele_l_7x7_binaer.tuner",  "balansert_rele_l_7x7.tuner",
                                      "linjetuner_2x4_3_5mhz.tuner", "t_lavpass_trinnlos.tuner",
                                      "pi_lavpass_trinnlos.tuner", "pi_hoypass_trinnlos.tuner",
                                      "t_hoypass_trinnlos.tuner",  "rele_l_8x8_1kw.tuner"};

// Points over the whole chart: rings of radius 0.05 … 0.98, twelve angles each.
std::vector<complex> ChartPoints() {
  std::vector<complex> points;
  for (const double r : {0.05, 0.3, 0.6, 0.85, 0.95, 0.98})
    for (int k = 0; k < 12; ++k) points.push_back({r * std::cos(k * 0.5236), r * std::sin(k * 0.5236)});
  return points;
}

void BM_PointReadout(benchmark::State& state) {
  const char* file = kReadoutTuners[state.range(0)];
  state.SetLabel(file);
  TTunerSelection selection;
  TWindowFields fields;
  if (!ChooseShipped(file, selection, fields)) {
    state.SkipWithError("tuner file");
    return;
  }
  fields.edFreq = 3.6;
  fields.cbCable = true;  // the feed line adds its transformation and its loss
  fields.edLength = 23.0;
  const TTunerSpec spec = BuildTunerSpec(selection, fields);
  const TFeedSpec feed = FeedSpecFromWindow(selection, fields);
  const TLossSpec loss = LossSpecFromWindow(selection, fields);
  const std::vector<complex> points = ChartPoints();
  // Time per point summed over the iterations: the slowest point's mean is robust
  // against the scheduler's pauses, which a single maximum is not.
  std::vector<double> perPoint(points.size(), 0.0);
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(BuildPointReadout(spec, feed, loss, points[i]));
      perPoint[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  double total = 0.0;
  for (const double t : perPoint) total += t;
  state.counters["worst_ms"] = *std::max_element(perPoint.begin(), perPoint.end()) / n;
  state.counters["mean_ms"] = total / n / static_cast<double>(points.size());
}

}  // namespace

BENCHMARK(BM_PointReadout)->ArgName("tuner")->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
