// What one point of a line tuner costs with the longest pieces: the shipped line tuner, tuners
// of 16 pieces at the longest length a tuner file may give, and tuners built directly with far
// longer pieces (no file can hold them) to show that the search does not grow with the lengths.
// Reported per point, in processor time: the mean and the slowest point of a sample of the chart.
// Then the hardest of them as whole 520 x 520 maps on two workers, as the window computes them.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "calc/mapcalc.h"
#include "core/linetuner.h"
#include "core/pointeval.h"
#include "io/tunerlib.h"
#include "support/chart_sample.h"

namespace {

constexpr int32_t kRG58 = 0, kLMR400 = 2, kLadder450 = 4;

TTunerSpec LineSpec(double freqHz, const TLineSections& bits, double minLuH) {
  TTunerSpec s;
  s.FreqHz = freqHz;
  s.Z0 = 50.0;
  s.MinL = minLuH * 1e-6;
  s.IsLineTuner = true;
  for (const TLineSection& b : bits) {
    s.LineCable.push_back(b.Cable);
    s.LineLength.push_back(b.Length_m);
  }
  PrepareSpec(s);
  PrepareLineSums(s);
  return s;
}

TTunerSpec ShippedLineTuner(double freqHz) {
  TTunerDef def;
  QString error;
  if (!LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/linjetuner_2x4_3_5mhz.tuner"), def, error))
    return TTunerSpec{};
  return LineSpec(freqHz, def.Bits, def.MinimumL_uH);
}

// 16 pieces of one length: one run of ladder line, or 8 of LMR-400 before 8 of ladder line
// (every outer combination then leads to a run of its own).
TTunerSpec SixteenPieces(double freqHz, double length, bool twoCables) {
  TLineSections bits;
  for (int i = 0; i < 16; ++i) bits.push_back({twoCables && i < 8 ? kLMR400 : kLadder450, length});
  return LineSpec(freqHz, bits, 0.0);
}

// Lengths l(i) for i = 0 … 15 of one cable.
template <typename F>
TLineSections Pieces(int32_t cable, F length) {
  TLineSections bits;
  for (int i = 0; i < 16; ++i) bits.push_back({cable, length(i)});
  return bits;
}

// Tuners of 16 pieces with binary lengths, as a file may hold them, that the search finds
// hardest, at the frequency where each is slowest: 0: 8 pieces of LMR-400, then 8 of ladder
// line (two sections, lengths up to a half wave at 3.5 MHz), 28.5 MHz; 1: 13 of LMR-400 and
// 3 of ladder line (a trailing run too short to split off: every combination is walked),
// 3.5 MHz; 2: ladder line and LMR-400 alternating (no run at all), 3.5 MHz; 3, 4, 5, 6, 7: 10,
// 12, 14, 11 and 5 pieces of LMR-400, then 6, 4, 2, 5 and 11 of ladder line, binary in each
// section, 3.5 MHz.
TTunerSpec BinaryLineTuner(int64_t which) {
  const double lambda = kSpeedOfLight / 3.5e6;
  TLineSections bits;
  double freqHz = 3.5e6;
  for (int j = 0; j < 16; ++j) {
    if (which >= 3 && which <= 7) {
      constexpr int kCoax[] = {10, 12, 14, 11, 5};
      const int coax = kCoax[which - 3], ladder = 16 - coax;
      bits.push_back(j < coax ? TLineSection{kLMR400, std::ldexp(1.0, j - coax - 1) * lambda * 0.85}
                              : TLineSection{kLadder450, std::ldexp(1.0, j - coax - ladder - 1) * lambda * 0.9});
    } else if (which == 0) {
      freqHz = 28.5e6;
      bits.push_back({j < 8 ? kLMR400 : kLadder450, std::ldexp(1.0, j % 8) / 512.0 * lambda * (j < 8 ? 0.85 : 0.9)});
    } else if (which == 1) {
      bits.push_back(j < 13 ? TLineSection{kLMR400, std::ldexp(1.0, j) / 16384.0 * lambda * 0.85}
                            : TLineSection{kLadder450, std::ldexp(1.0, j - 13) / 16.0 * lambda * 0.9});
    } else {
      bits.push_back({j % 2 ? kLMR400 : kLadder450, std::ldexp(1.0, j / 2) / 512.0 * lambda * 0.87});
    }
  }
  return LineSpec(freqHz, bits, 0.0);
}

TTunerSpec MakeCase(int64_t which) {
  const double longest = kMaxLineBitLength_m;
  switch (which) {
    case 0: return ShippedLineTuner(3.5e6);
    case 1: return ShippedLineTuner(28.5e6);
    case 2: return SixteenPieces(28.5e6, longest, false);
    case 3: return SixteenPieces(28.5e6, longest, true);
    case 4: return LineSpec(75e6, Pieces(kLadder450, [&](int i) { return longest * (1.0 - 0.031 * i); }), 0.0);
    case 5: {
      TLineSections bits;
      for (int i = 0; i < 12; ++i) bits.push_back({i % 2 ? kRG58 : kLMR400, longest * (1.0 - 0.043 * i)});
      for (int i = 0; i < 4; ++i) bits.push_back({kLadder450, longest * (1.0 - 0.11 * i)});
      return LineSpec(75e6, bits, 0.0);
    }
    case 6: return SixteenPieces(3.5e6, 1e5, false);
    case 7: return SixteenPieces(3.5e6, 1e6, false);
    case 8: return LineSpec(28.5e6, Pieces(kLadder450, [](int i) { return std::ldexp(10.0, i); }), 0.0);
    case 9: return SixteenPieces(28.5e6, 1e300, true);
    case 10: return SixteenPieces(28.5e6, std::numeric_limits<double>::max(), false);
    default: return BinaryLineTuner(which - 11);
  }
}

// The calling thread's processor time: the machine may be shared while this runs.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Evaluate(const TTunerSpec& spec, const TLossSpec& loss, complex z) {
  TLossResult lr;
  TMatchResult m;
  EvaluatePoint(spec, loss, z, lr, m);
  benchmark::DoNotOptimize(m);
  return m.SWR;
}

// Args: case, and the grid whose cells inside the chart are the sample. The whole sample is
// timed once for the mean, then every point alone for the slowest.
void BM_LineTunerPerPoint(benchmark::State& state) {
  const TTunerSpec spec = MakeCase(state.range(0));
  const TLossSpec loss;
  const std::vector<complex> loads = ChartSampleLoads(static_cast<int32_t>(state.range(1)), spec.Z0);
  double total = 0.0, slowest = 0.0;
  int64_t points = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    for (const complex z : loads) Evaluate(spec, loss, z);
    total += ThreadSeconds() - t0;
    points += static_cast<int64_t>(loads.size());
    for (const complex z : loads) {
      const double t1 = ThreadSeconds();
      Evaluate(spec, loss, z);
      slowest = std::max(slowest, ThreadSeconds() - t1);
    }
  }
  state.counters["points"] = static_cast<double>(loads.size());
  const double perPoint = points ? total / static_cast<double>(points) : 0.0;
  state.counters["us_per_point"] = perPoint * 1e6;
  state.counters["slowest_point_us"] = slowest * 1e6;
  // What a 520 × 520 map costs on two workers at this mean (the inside cells shared evenly).
  state.counters["s_map520_two_workers"] =
      perPoint * static_cast<double>(ChartSampleLoads(520, spec.Z0).size()) / 2.0;
}

}  // namespace

// 0, 1: the shipped line tuner at 3.5 and 28.5 MHz. At the longest length a file may give:
// 2: 16 x ladder line, 28.5 MHz; 3: 8 x LMR-400 and 8 x ladder line; 4: 16 x ladder line of
// different lengths, 75 MHz; 5: 12 pieces of alternating coax (4096 outer combinations) and
// 4 of ladder line, 75 MHz. Built directly: 6, 7: 16 x ladder line of 1e5 and 1e6 m, 3.5 MHz;
// 8: 16 x ladder line of 10 m · 2^i (every subset spans its own half waves), 28.5 MHz; 9: case 3
// with 1e300 m; 10: 16 x ladder line of the largest double. 11 … 13: the binary tuners of
// BinaryLineTuner (two sections, a short trailing run, alternating cables); 14, 15, 16: its
// tuners of 10 + 6, 12 + 4 and 14 + 2 pieces; 17, 18: those of 11 + 5 and 5 + 11.
BENCHMARK(BM_LineTunerPerPoint)
    ->ArgNames({"case", "grid"})
    ->Args({0, 40})
    ->Args({1, 40})
    ->Args({2, 12})
    ->Args({3, 12})
    ->Args({4, 12})
    ->Args({5, 12})
    ->Args({6, 6})
    ->Args({7, 4})
    ->Args({8, 12})
    ->Args({9, 12})
    ->Args({10, 12})
    ->Args({11, 40})
    ->Args({12, 12})
    ->Args({13, 12})
    ->Args({14, 12})
    ->Args({15, 12})
    ->Args({16, 12})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

namespace {

// Args: case (as above) and frequency in kHz (0: the case's own). The whole map, once.
void BM_LineTunerMap(benchmark::State& state) {
  TTunerSpec spec = MakeCase(state.range(0));
  if (state.range(1) > 0) spec.FreqHz = static_cast<double>(state.range(1)) * 1e3;
  const TLossSpec loss;
  const TFeedSpec feed;
  const int32_t n = 520, workers = 2;
  for (auto _ : state) {
    TMapJob job(spec, n, loss, feed, workers);
    job.Start();
    job.WaitForWorkers();
    benchmark::DoNotOptimize(job.Cells().data());
  }
  state.counters["MHz"] = spec.FreqHz * 1e-6;
  state.counters["workers"] = workers;
}

}  // namespace

// The shipped line tuner; 16 pieces at the longest length a file may hold (2, 4: one run, 5: 12 of
// alternating coax and 4 of ladder line); the binary tuners of 8 + 8, 13 + 3, 16 alternating,
// 10 + 6, 12 + 4 and 14 + 2 pieces at 3.5, 14.2 and 28.5 MHz; the slowest of them, where most of
// the chart reaches no SWR 2 and the least reflection of all combinations is sought: 13 + 3,
// 14 + 2, 11 + 5 and 5 + 11 at 1.8 MHz.
BENCHMARK(BM_LineTunerMap)
    ->ArgNames({"case", "kHz"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->ArgsProduct({{11, 12, 13, 14, 15, 16}, {3500, 14200, 28500}})
    ->ArgsProduct({{12, 16, 17, 18}, {1800}})
    ->Args({17, 3500})
    ->Args({18, 3500})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

namespace {

// Points each at a frequency of its own, as the rows of a result table over a measurement come:
// whatever the search prepares per tuner and frequency is paid at every point. Args: case;
// 200 points from 3.5 to 3.8 MHz.
void BM_LineTunerLonePoints(benchmark::State& state) {
  TTunerSpec spec = MakeCase(state.range(0));
  const TLossSpec loss;
  const std::vector<complex> loads = ChartSampleLoads(16, spec.Z0);
  const int32_t points = 200;
  double total = 0.0, slowest = 0.0;
  for (auto _ : state) {
    for (int32_t i = 0; i < points; ++i) {
      spec.FreqHz = 3.5e6 + 0.3e6 * i / points;
      const double t0 = ThreadSeconds();
      Evaluate(spec, loss, loads[static_cast<size_t>(i) % loads.size()]);
      const double dt = ThreadSeconds() - t0;
      total += dt;
      slowest = std::max(slowest, dt);
    }
  }
  state.counters["us_per_point"] = total / points * 1e6;
  state.counters["slowest_point_us"] = slowest * 1e6;
}

}  // namespace

BENCHMARK(BM_LineTunerLonePoints)->ArgName("case")->Arg(0)->Arg(2)->Arg(4)->Arg(5)->DenseRange(11, 16)->Unit(benchmark::kMillisecond)->Iterations(1);
