#include "core/linetuner.h"
#include "reference/line_allmasks.h"
#include "reference/line_search_every_subset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "core/cabledata.h"
#include "core/pointeval.h"

namespace {

constexpr int32_t kRG58 = 0, kLMR400 = 2, kRG59 = 3, kLadder450 = 4, kLadder300 = 5;

struct TPiece {
  int32_t Cable;
  double Length;
};

TTunerSpec LineSpec(double freqHz, const std::vector<TPiece>& pieces, double zref = 50.0, double minL = 0.0) {
  TTunerSpec s;
  s.FreqHz = freqHz;
  s.Z0 = zref;
  s.MinL = minL;
  s.IsLineTuner = true;
  for (const TPiece& p : pieces) {
    s.LineCable.push_back(p.Cable);
    s.LineLength.push_back(p.Length);
  }
  PrepareLineSums(s);
  return s;
}

// The cable table with every loss removed.
std::array<TCable, kCableCount> LosslessCables() {
  std::array<TCable, kCableCount> t = Cables;
  for (TCable& c : t) {
    c.K1 = c.K2 = 0.0;
    c.NPoints = 0;
  }
  return t;
}

double WavelengthIn(int32_t cable, double freqHz) {
  return Cables[static_cast<size_t>(cable)].VF * kSpeedOfLight / freqHz;
}

complex LoadFromGamma(complex g, double zref) { return GammaToZ(g, zref); }

// The antenna with the residual inductance, as the search starts from it.
// Rank of a mask under the selection rule: class (2 good, 1 fair, 0 poor) and the value compared within it.
struct TRank {
  int Class = 0;
  double Value = 0.0;
};

TRank RankOf(const TMaskValue& v) {
  if (v.Gamma2 <= kLineGoodGamma2) return {2, v.Eff};
  if (v.Gamma2 <= kLineFairGamma2) return {1, (1.0 - v.Gamma2) * v.Eff};
  return {0, -v.Gamma2};
}

// The mask found is as good as the best of all masks (ties and rounding aside).
bool AsGoodAsBest(const TLineMasksReference& ref, int32_t mask) {
  const TRank found = RankOf(ref.Values[static_cast<size_t>(mask)]);
  const TRank best = RankOf(ref.Values[static_cast<size_t>(ref.BestMask)]);
  if (found.Class != best.Class) return found.Class > best.Class;
  return found.Value >= best.Value - 1e-12;
}

// ---- Independent physics: voltage and current carried through each piece. ----

struct TChain {
  complex ZIn;
  double Efficiency = 0.0;
};

TChain ChainOf(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, int32_t mask) {
  complex i{1.0, 0.0};
  complex v = WithSeriesL(spec, loss, zAnt) * i;
  for (size_t k = 0; k < spec.LineCable.size(); ++k) {
    if ((mask & (1 << k)) == 0) continue;
    const TCable& c = Cables[static_cast<size_t>(spec.LineCable[k])];
    const double alpha = CableLossDB100(c, spec.FreqHz) / 100.0 / kNeperToDB;
    const double beta = 2.0 * kPi * spec.FreqHz / (c.VF * kSpeedOfLight);
    const complex gl{alpha * spec.LineLength[k], beta * spec.LineLength[k]};
    const complex ep = Exp(gl), em = Exp(-gl);
    const complex ch = (ep + em) * 0.5, sh = (ep - em) * 0.5;
    const complex zc{c.Z0, 0.0};
    const complex v2 = v * ch + i * zc * sh;
    i = v / zc * sh + i * ch;
    v = v2;
  }
  const double pIn = (v * Conj(i)).re;
  return {v / i, zAnt.re / pIn};
}

// ---- Random tuners for the comparisons. ----

struct TRandomTuner {
  TTunerSpec Spec;
  bool Lossless = false;
};

TRandomTuner RandomTuner(std::mt19937_64& rng, int runMin, int runMax) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const double f = 1.8e6 * std::pow(30.0 / 1.8, u(rng));
  const int32_t runCable = pick(0, kCableCount - 1);
  std::vector<TPiece> pieces;
  const int before = pick(0, 4);
  for (int i = 0; i < before; ++i) {
    int32_t c = pick(0, kCableCount - 1);
    if (i == before - 1 && c == runCable) c = (c + 1) % kCableCount;  // the run must start after it
    pieces.push_back({c, (0.01 + 0.29 * u(rng)) * WavelengthIn(c, f)});
  }
  const int run = pick(runMin, runMax);
  for (int i = 0; i < run; ++i) pieces.push_back({runCable, (0.01 + 0.29 * u(rng)) * WavelengthIn(runCable, f)});
  const double zref = u(rng) < 0.7 ? 50.0 : 25.0 + 75.0 * u(rng);
  const double minL = u(rng) < 0.5 ? 0.0 : 0.3e-6 * u(rng);
  return {LineSpec(f, pieces, zref, minL), u(rng) < 0.3};
}

complex RandomLoad(std::mt19937_64& rng, double zref) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double r = 0.98 * std::sqrt(u(rng)), phi = 2.0 * kPi * u(rng);
  return LoadFromGamma({r * std::cos(phi), r * std::sin(phi)}, zref);
}

}  // namespace

TEST(LineTuner, SubsetTableOfTheTrailingRun) {
  struct Case {
    const char* name;
    std::vector<TPiece> pieces;
    int32_t start;
    std::vector<double> sums;
    std::vector<int32_t> masks;
  };
  const std::vector<Case> cases = {
      {"one cable throughout", {{kLMR400, 1.0}, {kLMR400, 2.0}}, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"run after other cables", {{kRG58, 9.0}, {kLadder450, 4.0}, {kLadder450, 1.0}}, 1, {0, 1, 4, 5}, {0, 2, 1, 3}},
      {"equal lengths: without the later piece first", {{kLMR400, 1.0}, {kLMR400, 1.0}}, 0, {0, 1, 1, 2}, {0, 1, 2, 3}},
      {"equal sums of different subsets",
       {{kLMR400, 3.0}, {kLMR400, 1.0}, {kLMR400, 2.0}},
       0,
       {0, 1, 2, 3, 3, 4, 5, 6},
       {0, 2, 4, 1, 6, 3, 5, 7}},
      {"single piece", {{kRG59, 2.5}}, 0, {0, 2.5}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTunerSpec s = LineSpec(7e6, c.pieces);
    ASSERT_TRUE(s.LineSumsReady);
    EXPECT_EQ(s.LineRunStart, c.start);
    EXPECT_EQ(s.LineSums, c.sums);
    EXPECT_EQ(s.LineSumMasks, c.masks);
  }

  // A long run: every subset once, ascending, each sum the lengths of its mask.
  std::vector<TPiece> pieces = {{kRG58, 3.0}};
  for (int i = 0; i < 12; ++i) pieces.push_back({kLadder300, 0.37 * (i + 1) + 0.01 * i * i});
  const TTunerSpec s = LineSpec(7e6, pieces);
  ASSERT_EQ(s.LineSums.size(), 4096u);
  std::vector<int32_t> seen = s.LineSumMasks;
  std::sort(seen.begin(), seen.end());
  for (int32_t i = 0; i < 4096; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i);
  for (size_t i = 0; i < s.LineSums.size(); ++i) {
    if (i > 0) {
      ASSERT_LE(s.LineSums[i - 1], s.LineSums[i]);
    }
    double sum = 0.0;
    for (int b = 0; b < 12; ++b)
      if (s.LineSumMasks[i] & (1 << b)) sum += pieces[static_cast<size_t>(b + 1)].Length;
    ASSERT_NEAR(s.LineSums[i], sum, 1e-12);
  }

  TTunerSpec relay = LineSpec(7e6, {{kLMR400, 1.0}});
  relay.IsLineTuner = false;
  PrepareLineSums(relay);
  EXPECT_FALSE(relay.LineSumsReady);
  TTunerSpec empty = LineSpec(7e6, {});
  EXPECT_FALSE(empty.LineSumsReady);

  EXPECT_DOUBLE_EQ(LineLengthIn(s, 0), 0.0);
  EXPECT_DOUBLE_EQ(LineLengthIn(s, 0b101), 3.0 + pieces[2].Length);
}

TEST(LineTuner, SelectionRule) {
  struct Offer {
    int32_t mask;
    double eff;
    double gamma2;
  };
  struct Case {
    const char* name;
    std::vector<Offer> offers;
    int32_t expected;
  };
  const double good = 0.005, fair = 0.05, poor = 0.3;
  const std::vector<Case> cases = {
      {"good beats a better-delivering fair", {{1, 0.99, fair}, {2, 0.5, good}}, 2},
      {"the more efficient good wins", {{1, 0.8, good}, {2, 0.9, 0.0}, {3, 0.85, 0.0}}, 2},
      {"equal good: the first stays", {{1, 0.9, good}, {2, 0.9, 0.0}}, 1},
      {"SWR 1.2 exactly is good", {{1, 1.0, fair}, {2, 0.1, kLineGoodGamma2}}, 2},
      {"fair: the most delivered power", {{1, 0.85, 0.1}, {2, 0.8, 0.02}, {3, 0.85, 0.11}}, 2},
      {"poor never replaces fair", {{1, 0.2, fair}, {2, 1.0, poor}}, 1},
      {"poor: the smallest reflection, first on ties", {{1, 1.0, 0.5}, {2, 0.1, poor}, {3, 1.0, poor}}, 2},
      {"SWR 2 is still fair", {{1, 1.0, 0.2}, {2, 0.01, kLineFairGamma2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLineBest best;
    for (const Offer& o : c.offers) OfferCandidate(best, o.mask, o.eff, o.gamma2);
    EXPECT_EQ(best.BestMask, c.expected);
  }
}

// A load equal to Zref needs nothing switched in, whichever search runs.
TEST(LineTuner, MatchedLoadBypassesEverything) {
  for (const int run : {3, 6}) {
    SCOPED_TRACE(run);
    std::vector<TPiece> pieces = {{kRG58, 2.0}};
    for (int i = 0; i < run; ++i) pieces.push_back({kLadder450, 1.5 * (i + 1)});
    const TTunerSpec s = LineSpec(7.1e6, pieces);
    TLossResult lr;
    TMatchResult mr;
    EvaluatePoint(s, TLossSpec{}, {50.0, 0.0}, lr, mr);
    EXPECT_EQ(mr.Coupling, cplLineTuner);
    EXPECT_EQ(mr.LIndex, 0);
    EXPECT_NEAR(mr.SWR, 1.0, 1e-12);
    EXPECT_NEAR(lr.Efficiency, 1.0, 1e-12);
    EXPECT_EQ(mr.Limit, limMatched);
  }
}

// Closed form: one matched piece passes exp(-2 alpha l) of the power; its voltage and current
// are those of a flat line.
TEST(LineTuner, MatchedPieceClosedForm) {
  const double f = 14e6, len = 10.0;
  TTunerSpec s = LineSpec(f, {{kLMR400, len}});
  TLossSpec loss;
  loss.PowerW = 100.0;
  const TSecArr sec = BuildSections(s, Cables);
  TMatchResult mr;
  TLossResult lr;
  EvaluateCombination(s, sec, loss, {50.0, 0.0}, 1, mr, lr);
  const double alpha = CableLossDB100(Cables[kLMR400], f) / 100.0 / kNeperToDB;
  EXPECT_NEAR(lr.Efficiency, std::exp(-2.0 * alpha * len), 1e-12);
  EXPECT_NEAR(lr.LossDB, CableLossDB100(Cables[kLMR400], f) * len / 100.0, 1e-9);
  EXPECT_NEAR(lr.VC, std::sqrt(100.0 * 50.0), 1e-9);
  EXPECT_NEAR(lr.IL, std::sqrt(100.0 / 50.0), 1e-12);
  EXPECT_EQ(lr.VL, 0.0);
  EXPECT_EQ(lr.IC, 0.0);
  EXPECT_EQ(lr.PLossC, 0.0);
  EXPECT_EQ(mr.LIndex, 1);
}

// Input impedance, SWR and efficiency agree with voltage and current carried through each piece,
// and the power balances, for both searches.
TEST(LineTuner, PowerBalanceAndIndependentChain) {
  std::mt19937_64 rng(11);
  TLossSpec loss;
  loss.PowerW = 250.0;
  for (int t = 0; t < 40; ++t) {
    const TRandomTuner rt = RandomTuner(rng, 1, 6);
    for (int l = 0; l < 5; ++l) {
      const complex z = RandomLoad(rng, rt.Spec.Z0);
      TLossResult lr;
      TMatchResult mr;
      EvaluatePoint(rt.Spec, loss, z, lr, mr);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " load " << z.re << " " << z.im << " mask " << mr.LIndex);
      const TChain chain = ChainOf(rt.Spec, loss, z, mr.LIndex);
      EXPECT_NEAR(lr.ZIn.re, chain.ZIn.re, 1e-9 * Abs(chain.ZIn));
      EXPECT_NEAR(lr.ZIn.im, chain.ZIn.im, 1e-9 * Abs(chain.ZIn));
      EXPECT_NEAR(lr.Efficiency, chain.Efficiency, 1e-9);
      EXPECT_NEAR(mr.SWR, SwrOf(chain.ZIn, rt.Spec.Z0), 1e-9 * mr.SWR);
      EXPECT_EQ(mr.SWR, lr.SWR);
      const double g2 = Norm2((chain.ZIn - rt.Spec.Z0) / (chain.ZIn + rt.Spec.Z0));
      EXPECT_NEAR(lr.PAccepted, (1.0 - g2) * loss.PowerW, 1e-9 * loss.PowerW);
      EXPECT_NEAR(lr.PLoad + lr.PLossL + lr.PLossC, lr.PAccepted, 1e-9 * lr.PAccepted);
      EXPECT_EQ(mr.Limit, mr.SWR <= 1.2 ? limMatched : limStepsTooCoarse);
    }
  }
}

// The split of the trailing run against every mask offered to the same rule: as good as the
// best of all masks on every load, lossy or lossless (the subsets' values come from their total
// lengths, so where masks tie within rounding another of them may be taken).
TEST(LineTuner, SplitSearchAgreesWithAllMasks) {
  std::mt19937_64 rng(2024);
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  for (int t = 0; t < 300; ++t) {
    const TRandomTuner rt = RandomTuner(rng, 4, 8);
    const std::span<const TCable> cables =
        rt.Lossless ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    for (int l = 0; l < 10; ++l) {
      const complex z = RandomLoad(rng, rt.Spec.Z0);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " load " << z.re << " " << z.im);
      const TLineMasksReference ref = AllMasks(rt.Spec, loss, z, cables);
      const int32_t split = SearchLineTuner(rt.Spec, loss, z, cables);
      EXPECT_EQ(SearchLineTuner(rt.Spec, loss, z, cables, false), ref.BestMask);
      EXPECT_TRUE(AsGoodAsBest(ref, split)) << "found " << split << " best " << ref.BestMask;
    }
  }
}

// A run whose cable matches Zref offers only the subsets that can still change the best; the
// mask must be the one of offering every subset, at every outer combination. 50 Ω runs with
// Zref 50 Ω (|d| = 0) or a hair off it, equal pieces (tied subsets), lossless cables, runs too
// long for the local table, and loads from matched to the rim.
TEST(LineTuner, MatchedRunLeavesOutOnlySubsetsThatCannotWin) {
  std::mt19937_64 rng(1216);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  int compared = 0, good = 0, fair = 0, poor = 0;
  for (int t = 0; t < 200; ++t) {
    const double f = 1.8e6 * std::pow(30.0 / 1.8, u(rng));
    const int32_t runCable = pick(0, 2);  // RG-58, RG-214, LMR-400: 50 Ω
    std::vector<TPiece> pieces;
    const int before = pick(0, 3);
    for (int i = 0; i < before; ++i) {
      const int32_t c = pick(3, kCableCount - 1);
      pieces.push_back({c, (0.01 + 0.29 * u(rng)) * WavelengthIn(c, f)});
    }
    const int run = t % 25 == 0 ? 12 : pick(4, 9);
    const bool equal = u(rng) < 0.2;
    const double step = (0.002 + 0.05 * u(rng)) * WavelengthIn(runCable, f);
    for (int i = 0; i < run; ++i)
      pieces.push_back({runCable, equal ? step : (u(rng) < 0.5 ? std::ldexp(step, i % 6) : (0.01 + 0.29 * u(rng)) * WavelengthIn(runCable, f))});
    const double zref = u(rng) < 0.7 ? 50.0 : 50.0 * (1.0 + 1e-8 * (u(rng) - 0.5));
    TTunerSpec s = LineSpec(f, pieces, zref, u(rng) < 0.5 ? 0.0 : 0.3e-6 * u(rng));
    if (t % 7 == 0) s.LineSumsReady = false;
    const bool isLossless = u(rng) < 0.15;
    const std::span<const TCable> cables =
        isLossless ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    for (int l = 0; l < 25; ++l) {
      complex z;
      if (l < 3) {
        z = LoadFromGamma({0.02 * l * u(rng), 0.02 * l * u(rng)}, zref);
      } else if (l < 6) {
        const double phi = 2.0 * kPi * u(rng);
        z = LoadFromGamma({0.999 * std::cos(phi), 0.999 * std::sin(phi)}, zref);
      } else {
        z = RandomLoad(rng, zref);
      }
      SCOPED_TRACE(testing::Message() << "tuner " << t << " load " << z.re << " " << z.im);
      const int32_t mask = SearchLineTuner(s, loss, z, cables);
      ASSERT_EQ(mask, line_reference::SearchLineTuner(s, loss, z, cables));
      TMatchResult mr;
      TLossResult lr;
      EvaluateCombination(s, BuildSections(s, cables), loss, z, mask, mr, lr);
      good += mr.SWR <= 1.2;
      fair += mr.SWR > 1.2 && mr.SWR <= 2.0;
      poor += mr.SWR > 2.0;
      ++compared;
    }
  }
  // Every branch of the selection rule must be exercised.
  EXPECT_GT(good, compared / 20);
  EXPECT_GT(fair, compared / 20);
  EXPECT_GT(poor, compared / 20);
}

// Runs of fewer than four pieces take the exhaustive search: exactly the reference's mask.
TEST(LineTuner, ShortRunsAreExhaustive) {
  std::mt19937_64 rng(7);
  const TLossSpec loss;
  for (int t = 0; t < 60; ++t) {
    const TRandomTuner rt = RandomTuner(rng, 1, 3);
    for (int l = 0; l < 5; ++l) {
      const complex z = RandomLoad(rng, rt.Spec.Z0);
      EXPECT_EQ(SearchLineTuner(rt.Spec, loss, z, Cables), AllMasks(rt.Spec, loss, z, Cables).BestMask);
    }
  }
}

// The split search's own special cases are as good as the best of all masks; lossless pieces
// tie, so there the mask itself may differ. With Zref equal to a lossy run's Zc it is the very mask.
TEST(LineTuner, SplitSearchSpecialCases) {
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  const double f = 7.1e6;
  const double lmr = WavelengthIn(kLMR400, f), lad = WavelengthIn(kLadder450, f);
  struct Case {
    const char* name;
    std::vector<TPiece> pieces;
    double zref;
    bool lossless;
    std::vector<complex> loads;
    bool sameMask = false;
  };
  const std::vector<Case> cases = {
      {"Zref equals the run cable (|d| = 0)",
       {{kRG58, 0.07 * lmr},
        {kLMR400, 0.03 * lmr},
        {kLMR400, 0.06 * lmr},
        {kLMR400, 0.12 * lmr},
        {kLMR400, 0.24 * lmr}},
       50.0,
       false,
       {{12, 30}, {200, -150}, {50, 0}, {5, -2}, {900, 700}},
       true},
      {"Zref equals the run cable, lossless",
       {{kLMR400, 0.03 * lmr}, {kLMR400, 0.06 * lmr}, {kLMR400, 0.12 * lmr}, {kLMR400, 0.24 * lmr}},
       50.0,
       true,
       {{12, 30}, {200, -150}, {50, 0}}},
      {"the run sees its own Zc (|reflection| = 0)",
       {{kLadder450, 0.03 * lad}, {kLadder450, 0.06 * lad}, {kLadder450, 0.12 * lad}, {kLadder450, 0.24 * lad}},
       50.0,
       false,
       {{400, 0}}},
      {"the run sees its own Zc, lossless",
       {{kLadder450, 0.03 * lad}, {kLadder450, 0.06 * lad}, {kLadder450, 0.12 * lad}, {kLadder450, 0.24 * lad}},
       50.0,
       true,
       {{400, 0}}},
      {"equal piece lengths",
       {{kRG58, 0.1 * lmr},
        {kLadder450, 0.05 * lad},
        {kLadder450, 0.05 * lad},
        {kLadder450, 0.1 * lad},
        {kLadder450, 0.1 * lad},
        {kLadder450, 0.1 * lad}},
       50.0,
       false,
       {{12, 30}, {200, -150}, {30, 80}, {5, -2}, {900, 700}, {400, 0}}},
      {"equal piece lengths, lossless",
       {{kLadder450, 0.05 * lad}, {kLadder450, 0.05 * lad}, {kLadder450, 0.1 * lad}, {kLadder450, 0.1 * lad}},
       50.0,
       true,
       {{12, 30}, {200, -150}, {30, 80}, {5, -2}, {900, 700}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTunerSpec s = LineSpec(f, c.pieces, c.zref);
    const std::span<const TCable> cables =
        c.lossless ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    for (const complex z : c.loads) {
      SCOPED_TRACE(testing::Message() << z.re << " " << z.im);
      const TLineMasksReference ref = AllMasks(s, loss, z, cables);
      const int32_t split = SearchLineTuner(s, loss, z, cables);
      EXPECT_TRUE(AsGoodAsBest(ref, split)) << "split " << split << " best " << ref.BestMask;
      if (c.sameMask) {
        EXPECT_EQ(split, ref.BestMask);
      }
    }
  }

  // With the run at its own Zc only the empty and the full run are tried: the empty one wins.
  const TTunerSpec s = LineSpec(f, cases[2].pieces, 50.0);
  EXPECT_EQ(SearchLineTuner(s, loss, {400.0, 0.0}, Cables), 0);
}

// Lossless pieces make every good candidate equally efficient: the first good one offered wins.
TEST(LineTuner, LosslessTakesTheFirstGoodCandidate) {
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  const double f = 7.1e6, quarter = WavelengthIn(kRG59, f) / 4.0;
  // Either 75-ohm quarter wave turns 112.5 ohms into 50; depth-first from the antenna,
  // bypassed before switched in, the one nearer the transmitter is offered first.
  const TTunerSpec s =
      LineSpec(f, {{kRG59, quarter}, {kLadder300, 0.01 * WavelengthIn(kLadder300, f)}, {kRG59, quarter}});
  const std::array<int32_t, 8> order = {0, 4, 2, 6, 1, 5, 3, 7};
  const TSecArr sec = BuildSections(s, lossless);
  for (const complex z : {complex{112.5, 0.0}, complex{105.0, 8.0}, complex{120.0, -10.0}}) {
    SCOPED_TRACE(testing::Message() << z.re << " " << z.im);
    int32_t firstGood = -1, goodCount = 0;
    for (const int32_t m : order) {
      TMatchResult mr;
      TLossResult lr;
      EvaluateCombination(s, sec, loss, z, m, mr, lr);
      if (mr.SWR > 1.2) continue;
      EXPECT_EQ(lr.Efficiency, 1.0);
      ++goodCount;
      if (firstGood < 0) firstGood = m;
    }
    ASSERT_GE(goodCount, 2);
    EXPECT_EQ(firstGood, 4);
    EXPECT_EQ(SearchLineTuner(s, loss, z, lossless), firstGood);
  }
}

// Out of reach: limit 4 and the smallest SWR of all combinations.
TEST(LineTuner, UnreachableLoadReportsTheSmallestSwr) {
  const double f = 3.6e6;
  const TTunerSpec s = LineSpec(f, {{kLMR400, 1.0}, {kLMR400, 2.0}});
  const complex z{2.0, 1.0};
  TLossResult lr;
  TMatchResult mr;
  EvaluatePoint(s, TLossSpec{}, z, lr, mr);
  double smallest = 1e9;
  for (int32_t m = 0; m < 4; ++m) {
    TMatchResult r;
    TLossResult l;
    EvaluateCombination(s, BuildSections(s, Cables), TLossSpec{}, z, m, r, l);
    smallest = std::min(smallest, r.SWR);
  }
  EXPECT_GT(mr.SWR, 2.0);
  EXPECT_EQ(mr.SWR, smallest);
  EXPECT_EQ(mr.Limit, limStepsTooCoarse);
}

// A table that was never prepared, or no longer fits the pieces, is rebuilt for the call.
TEST(LineTuner, UnpreparedOrStaleTable) {
  std::mt19937_64 rng(5);
  const TLossSpec loss;
  for (int t = 0; t < 20; ++t) {
    const TRandomTuner rt = RandomTuner(rng, 4, 8);
    TTunerSpec unprepared = rt.Spec;
    unprepared.LineSumsReady = false;
    unprepared.LineSums.clear();
    TTunerSpec stale = rt.Spec;
    stale.LineCable.pop_back();
    stale.LineLength.pop_back();  // the table still holds the longer run
    TTunerSpec restale = stale;
    PrepareLineSums(restale);
    for (int l = 0; l < 5; ++l) {
      const complex z = RandomLoad(rng, rt.Spec.Z0);
      EXPECT_EQ(SearchLineTuner(unprepared, loss, z, Cables), SearchLineTuner(rt.Spec, loss, z, Cables));
      EXPECT_EQ(SearchLineTuner(stale, loss, z, Cables), SearchLineTuner(restale, loss, z, Cables));
    }
  }
}

// A long run without a table: the search stays on its stack and still finds the best rank.
TEST(LineTuner, LongUnpreparedRun) {
  std::vector<TPiece> pieces;
  const double lam = WavelengthIn(kLadder450, 7.1e6);
  for (int i = 0; i < 14; ++i) pieces.push_back({kLadder450, lam * std::ldexp(1.0, i) / std::ldexp(1.0, 15)});
  TTunerSpec s = LineSpec(7.1e6, pieces);
  s.LineSumsReady = false;
  std::mt19937_64 rng(3);
  for (int l = 0; l < 5; ++l) {
    const complex z = RandomLoad(rng, 50.0);
    const TLineMasksReference ref = AllMasks(s, TLossSpec{}, z, Cables);
    EXPECT_TRUE(AsGoodAsBest(ref, SearchLineTuner(s, TLossSpec{}, z, Cables)));
  }
}

// Loads at the edge of the chart give finite numbers and the sentinels, never NaN.
TEST(LineTuner, DegenerateLoadsStayFinite) {
  const double f = 7.1e6;
  const double lam = WavelengthIn(kLadder450, f);
  std::vector<TPiece> pieces = {{kLMR400, 3.0}, {kLMR400, 6.0}};
  for (int i = 0; i < 5; ++i) pieces.push_back({kLadder450, lam * std::ldexp(1.0, i) / 64.0});
  for (const double minL : {0.0, 0.2e-6}) {
    const TTunerSpec s = LineSpec(f, pieces, 50.0, minL);
    for (const complex z : {complex{1e-9, 30.0}, complex{0.0, 0.0}, complex{0.0, -80.0}, complex{1e9, 1e9},
                            complex{1e12, 0.0}, LoadFromGamma({0.9999999, 0.0}, 50.0),
                            LoadFromGamma({-0.9999999, 0.0}, 50.0), LoadFromGamma({0.0, 0.9999999}, 50.0)}) {
      SCOPED_TRACE(testing::Message() << minL << ": " << z.re << " " << z.im);
      TLossResult lr;
      TMatchResult mr;
      EvaluateLineTuner(s, TLossSpec{}, z, mr, lr);
      for (const double v : {lr.ZIn.re, lr.ZIn.im, lr.PAccepted, lr.PLoad, lr.PLossL, lr.VC, lr.IL})
        EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(mr.SWR, 1.0);
      EXPECT_LE(mr.SWR, kSwrSentinel);
      EXPECT_GE(lr.LossDB, 0.0);
      EXPECT_LE(lr.LossDB, kTunerLossSentinelDB);
    }
    // An undefined load has no meaningful answer, but the search must still come back.
    TLossResult lr;
    TMatchResult mr;
    EvaluateLineTuner(s, TLossSpec{}, {std::nan(""), 1.0}, mr, lr);
  }
}

// Long run pieces span many half waves: the search must find a mask as good as the best of
// every mask, ties and lossless cables included, also without a prepared table; loads off the
// chart (negative resistance) must come back with a mask.
TEST(LineTuner, LongPiecesFindTheBestOfAllMasks) {
  std::mt19937_64 rng(1612);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  int compared = 0, differentFromEmpty = 0;
  for (int t = 0; t < 120; ++t) {
    const double f = 1.8e6 * std::pow(30.0 / 1.8, u(rng));
    const int32_t runCable = pick(0, kCableCount - 1);
    std::vector<TPiece> pieces;
    const int before = pick(0, 3);
    for (int i = 0; i < before; ++i) {
      int32_t c = pick(0, kCableCount - 1);
      if (i == before - 1 && c == runCable) c = (c + 1) % kCableCount;
      pieces.push_back({c, 1.0 + 999.0 * u(rng)});
    }
    const int run = pick(4, 9);
    const int shape = pick(0, 2);  // binary, equal, random lengths
    const double unit = 1.0 + 120.0 * u(rng);
    for (int i = 0; i < run; ++i)
      pieces.push_back({runCable, shape == 0 ? std::min(1000.0, std::ldexp(unit, i)) : shape == 1 ? unit * 8.0
                                                                                         : 1.0 + 999.0 * u(rng)});
    // Zref away from the run cable's Zc, so that the windows are walked.
    const double zc = Cables[static_cast<size_t>(runCable)].Z0;
    double zref = u(rng) < 0.6 ? 50.0 : 20.0 + 280.0 * u(rng);
    if (std::fabs(zref - zc) < 1.0) zref = zc + 7.0;
    TTunerSpec s = LineSpec(f, pieces, zref, u(rng) < 0.5 ? 0.0 : 0.3e-6 * u(rng));
    if (t % 5 == 0) s.LineSumsReady = false;
    const std::span<const TCable> cables =
        u(rng) < 0.2 ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    for (int l = 0; l < 8; ++l) {
      complex z = RandomLoad(rng, zref);
      if (l == 6) z = {-0.5 * zref * u(rng), zref * (u(rng) - 0.5)};  // a measurement beyond |Γ| = 1
      if (l == 7) z = LoadFromGamma({0.9999 * std::cos(7.0 * t), 0.9999 * std::sin(7.0 * t)}, zref);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " load " << z.re << " " << z.im);
      const int32_t mask = SearchLineTuner(s, loss, z, cables);
      ASSERT_GE(mask, 0);
      ASSERT_LT(mask, 1 << s.LineCable.size());
      if (z.re >= 0.0) {
        const TLineMasksReference ref = AllMasks(s, loss, z, cables);
        EXPECT_TRUE(AsGoodAsBest(ref, mask)) << "found " << mask << " best " << ref.BestMask;
      }
      ++compared;
      differentFromEmpty += mask != 0;
    }
  }
  EXPECT_GT(differentFromEmpty, compared / 2);
}

// Pieces far longer than any file may hold, built directly: the search comes back with
// finite numbers or the sentinels, up to the largest double (whose sums overflow).
TEST(LineTuner, HostileLengthsComeBackWithFiniteResults) {
  const double maxLen = std::numeric_limits<double>::max();
  struct Case {
    const char* name;
    std::vector<TPiece> pieces;
  };
  auto sixteen = [](double len, auto cableOf) {
    std::vector<TPiece> p;
    for (int i = 0; i < 16; ++i) p.push_back({cableOf(i), len});
    return p;
  };
  auto ladder = [](int) { return kLadder450; };
  auto twoRuns = [](int i) { return i < 8 ? kLMR400 : kLadder450; };
  auto alternating = [](int i) { return i % 2 ? kLMR400 : kLadder450; };
  std::vector<TPiece> mixed;
  for (const double len : {1e6, 1e12, 1e100, 1e300, maxLen, 2.0, 1e7, 1e200})
    mixed.push_back({kLadder450, len});
  const std::vector<Case> cases = {
      {"16 x 1e6 m, one run", sixteen(1e6, ladder)},
      {"16 x 1e300 m, one run", sixteen(1e300, ladder)},
      {"16 x the largest double, one run", sixteen(maxLen, ladder)},
      {"8 + 8 x 1e300 m", sixteen(1e300, twoRuns)},
      {"8 + 8 x the largest double", sixteen(maxLen, twoRuns)},
      {"alternating cables, the largest double", sixteen(maxLen, alternating)},
      {"mixed lengths in one run", mixed},
  };
  const std::vector<complex> loads = {{50.0, 0.0},   {10.0, 0.0},       {300.0, -200.0}, {5.0, 40.0},
                                      {450.0, 0.0},  {1e-9, 30.0},      {0.0, 0.0},      {-20.0, 5.0},
                                      {1e12, 1e12},  {-450.0, 0.0}};
  for (const Case& c : cases) {
    for (const double f : {0.1e6, 3.5e6, 75e6}) {
      for (const bool prepared : {true, false}) {
        TTunerSpec s = LineSpec(f, c.pieces, 50.0, 0.2e-6);
        if (!prepared) s.LineSumsReady = false;
        for (const complex z : loads) {
          SCOPED_TRACE(testing::Message() << c.name << " at " << f << " Hz, prepared " << prepared << ": " << z.re
                                          << " " << z.im);
          TLossResult lr;
          TMatchResult mr;
          EvaluatePoint(s, TLossSpec{}, z, lr, mr);
          EXPECT_GE(mr.SWR, 1.0);
          EXPECT_LE(mr.SWR, kSwrSentinel);
          EXPECT_GE(mr.LIndex, 0);
          EXPECT_LT(mr.LIndex, 1 << 16);
          EXPECT_GE(lr.LossDB, 0.0);
          EXPECT_LE(lr.LossDB, kTunerLossSentinelDB);
          for (const double v : {lr.ZIn.re, lr.ZIn.im, lr.PAccepted, lr.PLoad, lr.VC, lr.IL})
            EXPECT_TRUE(std::isfinite(v)) << v;
        }
      }
    }
  }
}

// The search keeps the pieces at the working frequency and the run's rotations for the next
// load of the same thread. A following evaluation with a length, a cable or the frequency
// changed must give exactly what a thread that never saw the first tuner gives.
TEST(LineTuner, AChangedTunerOnTheSameThreadGivesTheFreshResult) {
  const double q = WavelengthIn(kLMR400, 3.5e6) / 4.0;
  const TTunerSpec base = LineSpec(7.1e6, {{kRG58, 0.3 * q},
                                           {kRG58, 0.6 * q},
                                           {kLMR400, q / 8.0},
                                           {kLMR400, q / 4.0},
                                           {kLMR400, q / 2.0},
                                           {kLMR400, q}});
  struct TChange {
    const char* Name;
    std::function<void(TTunerSpec&)> Apply;
  };
  const std::vector<TChange> changes = {
      {"outer length", [](TTunerSpec& s) { s.LineLength[1] *= 1.3; }},
      {"run length", [](TTunerSpec& s) { s.LineLength[4] *= 0.7; }},
      {"outer cable", [](TTunerSpec& s) { s.LineCable[0] = kRG59; }},
      {"run cable", [](TTunerSpec& s) { std::fill(s.LineCable.begin() + 2, s.LineCable.end(), kLadder450); }},
      {"frequency", [](TTunerSpec& s) { s.FreqHz = 14.2e6; }},
      {"one piece less", [](TTunerSpec& s) {
         s.LineCable.pop_back();
         s.LineLength.pop_back();
       }},
  };
  const std::vector<complex> loads = {{50.0, 0.0}, {12.0, -35.0}, {400.0, 250.0}, {3.0, 8.0}, {150.0, -300.0}};
  auto evaluate = [&](const TTunerSpec& spec) {
    std::vector<std::pair<int32_t, double>> out;
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult mr;
      EvaluateLineTuner(spec, TLossSpec{}, z, mr, lr);
      out.emplace_back(mr.LIndex, lr.Efficiency);
    }
    return out;
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.Name);
    TTunerSpec spec = base;
    evaluate(spec);
    c.Apply(spec);
    PrepareLineSums(spec);
    const auto after = evaluate(spec);
    std::vector<std::pair<int32_t, double>> fresh;
    std::thread([&] { fresh = evaluate(spec); }).join();
    ASSERT_EQ(after.size(), fresh.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].first, fresh[i].first) << "load " << i;
      EXPECT_EQ(std::bit_cast<uint64_t>(after[i].second), std::bit_cast<uint64_t>(fresh[i].second)) << "load " << i;
    }
  }
}

// Where the processor has AVX2 the search and the final evaluation run on its instructions,
// four outer combinations or run subsets to a register; every result must keep the bits of the
// x86-64 baseline build and a mask as good as the best of every mask, and the final numbers are
// those of the mask's chain worked out piece by piece. Tuners with 0 to 14 pieces
// before the run (the outer combinations worked out in full up to 12 of them, walked one by one
// beyond), runs of 1 to 9 pieces (at most 16 pieces in all; exhaustive below 4, subsets one
// by one above 8), lossless
// cables, Zref on and off the run cable's Zc, and loads over the chart, at its rim, beyond it
// and infinite.
TEST(LineTuner, InstructionSetDoesNotChangeABit) {
  std::mt19937_64 rng(2027);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto lossless = LosslessCables();
  auto evaluate = [](const TTunerSpec& spec, complex z, bool baseline) {
    const bool before = LineUsesBaselineOnly(baseline);
    TMatchResult mr;
    TLossResult lr;
    EvaluateLineTuner(spec, TLossSpec{}, z, mr, lr);
    LineUsesBaselineOnly(before);
    return std::array<double, 7>{static_cast<double>(mr.LIndex), mr.SWR, lr.ZIn.re, lr.ZIn.im, lr.Efficiency, lr.VC,
                                 lr.IL};
  };
  for (int t = 0; t < 105; ++t) {
    const double f = 1.8e6 * std::pow(30.0 / 1.8, u(rng));
    const int32_t runCable = pick(0, kCableCount - 1);
    const int before = t % 15;
    std::vector<TPiece> pieces;
    for (int i = 0; i < before; ++i) {
      int32_t c = pick(0, kCableCount - 1);
      if (i == before - 1 && c == runCable) c = (c + 1) % kCableCount;
      pieces.push_back({c, (0.01 + 0.29 * u(rng)) * WavelengthIn(c, f)});
    }
    const int run = pick(1, std::min(9, kMaxLinePieces - before));
    for (int i = 0; i < run; ++i) pieces.push_back({runCable, (0.01 + 0.29 * u(rng)) * WavelengthIn(runCable, f)});
    const double zc = Cables[static_cast<size_t>(runCable)].Z0;
    const double zref = t % 4 == 0 ? zc : u(rng) < 0.6 ? 50.0 : 25.0 + 75.0 * u(rng);
    TTunerSpec s = LineSpec(f, pieces, zref, u(rng) < 0.5 ? 0.0 : 0.3e-6 * u(rng));
    const std::span<const TCable> cables =
        t % 5 == 1 ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    const double inf = std::numeric_limits<double>::infinity();
    for (int l = 0; l < 12; ++l) {
      complex z = RandomLoad(rng, zref);
      if (l == 7) z = {-0.5 * zref * u(rng), zref * (u(rng) - 0.5)};
      if (l == 8) z = LoadFromGamma({0.9999 * std::cos(3.0 * t), 0.9999 * std::sin(3.0 * t)}, zref);
      if (l == 9) z = {zref, 0.0};
      if (l == 10) z = {inf, 0.0};  // no number survives the pieces: every candidate is NaN
      if (l == 11) z = {0.0, t % 2 ? inf : -inf};
      SCOPED_TRACE(testing::Message() << "tuner " << t << " (" << before << " + " << run << " pieces) load " << z.re
                                      << " " << z.im);
      std::array<int32_t, 2> masks{};
      for (const bool baseline : {false, true}) {
        const bool was = LineUsesBaselineOnly(baseline);
        masks[baseline ? 1 : 0] = SearchLineTuner(s, TLossSpec{}, z, cables);
        LineUsesBaselineOnly(was);
      }
      ASSERT_EQ(masks[0], masks[1]);
      if (l < 10 && z.re >= 0.0) {
        const TLineMasksReference ref = AllMasks(s, TLossSpec{}, z, cables);
        EXPECT_TRUE(AsGoodAsBest(ref, masks[0])) << "found " << masks[0] << " best " << ref.BestMask;
      }
      const auto fast = evaluate(s, z, false), plain = evaluate(s, z, true);
      // The final numbers are those of the mask's chain worked out piece by piece.
      TMatchResult chainMatch;
      TLossResult chainLoss;
      EvaluateCombination(s, BuildSections(s, Cables), TLossSpec{}, z, static_cast<int32_t>(plain[0]), chainMatch,
                          chainLoss);
      const std::array<double, 7> chain{static_cast<double>(chainMatch.LIndex), chainMatch.SWR, chainLoss.ZIn.re,
                                        chainLoss.ZIn.im, chainLoss.Efficiency, chainLoss.VC, chainLoss.IL};
      for (size_t k = 0; k < fast.size(); ++k) {
        EXPECT_EQ(std::bit_cast<uint64_t>(fast[k]), std::bit_cast<uint64_t>(plain[k])) << "quantity " << k;
        EXPECT_EQ(std::bit_cast<uint64_t>(chain[k]), std::bit_cast<uint64_t>(plain[k])) << "quantity " << k;
      }
    }
  }
}

// Tuners of up to 16 pieces in any arrangement (one cable, two sections, a short trailing run,
// alternating cables, lengths binary, random or many wavelengths long, lossless cables, Zref on
// and off the cables' Zc, a residual inductance) against every mask offered to the rule, on
// loads over the chart and near its rim. Where no trailing run is split off the search's values
// are those of the walk over every mask, so the mask is the very one; a split run works with
// subset lengths, so there a mask of equal rank (ties within rounding) counts, and so it does
// for a tuner's first loads.
TEST(LineTuner, ManyPiecesFindTheBestOfAllMasks) {
  std::mt19937_64 rng(4711);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto lossless = LosslessCables();
  const TLossSpec loss;
  int compared = 0, good = 0, fair = 0, poor = 0;
  for (int t = 0; t < 90; ++t) {
    const int n = t < 30 ? 16 : pick(4, 15);
    const double f = 1.8e6 * std::pow(75.0 / 1.8, u(rng));
    const int shape = t % 4;  // one cable, two sections, alternating, random cables
    const int32_t c1 = pick(0, kCableCount - 1), c2 = (c1 + pick(1, kCableCount - 1)) % kCableCount;
    const int split = pick(1, n - 1);
    const int lengths = pick(0, 2);  // binary up to half a wave, random up to a third, up to 1000 m
    std::vector<TPiece> pieces;
    for (int i = 0; i < n; ++i) {
      const int32_t c = shape == 0 ? c1 : shape == 1 ? (i < split ? c1 : c2) : shape == 2 ? (i % 2 ? c1 : c2)
                                                                               : pick(0, kCableCount - 1);
      const double lam = WavelengthIn(c, f);
      const int bit = shape == 1 ? (i < split ? i : i - split) : shape == 2 ? i / 2 : i;
      const double len = lengths == 0   ? std::ldexp(0.5 * lam, bit) / std::ldexp(1.0, shape == 2 ? 8 : n)
                         : lengths == 1 ? (0.01 + 0.32 * u(rng)) * lam
                                        : 1.0 + 999.0 * u(rng);
      pieces.push_back({c, len});
    }
    const double zref = u(rng) < 0.7 ? 50.0 : 25.0 + 75.0 * u(rng);
    TTunerSpec s = LineSpec(f, pieces, zref, u(rng) < 0.5 ? 0.0 : 0.3e-6 * u(rng));
    if (t % 9 == 4) s.LineSumsReady = false;
    const bool isLossless = t % 7 == 3;
    const std::span<const TCable> cables =
        isLossless ? std::span<const TCable>(lossless) : std::span<const TCable>(Cables);
    const int32_t run = n - LineRunStartOf(s);
    // A run of 4 or 5 behind at most 5 other pieces, or a longer one behind at most 4 (at most 8
    // when its cable matches Zref), is split off.
    const double runZc = cables[static_cast<size_t>(s.LineCable.back())].Z0;
    const bool runMatches = std::fabs((zref - runZc) / (zref + runZc)) < 1e-6;
    const bool splitsRun = run >= 4 && (run <= 5 ? n <= 10 : n - run <= (runMatches ? 8 : 4));
    // A tuner's first loads on a thread take a path without the cut's tables where one is
    // cheap: as good as the best. The loads after them are compared below.
    for (int w = 0; w < 20; ++w) {
      const complex z = RandomLoad(rng, zref);
      if (w < 2) {
        SCOPED_TRACE(testing::Message() << "tuner " << t << ", first loads: " << z.re << " " << z.im);
        const TLineMasksReference ref = AllMasks(s, loss, z, cables);
        const int32_t mask = SearchLineTuner(s, loss, z, cables);
        EXPECT_TRUE(AsGoodAsBest(ref, mask)) << "found " << mask << " best " << ref.BestMask;
      } else {
        SearchLineTuner(s, loss, z, cables);
      }
    }
    for (int l = 0; l < (n >= 14 ? 4 : 10); ++l) {
      complex z = RandomLoad(rng, zref);
      if (l == 1) {
        const double phi = 2.0 * kPi * u(rng);
        z = LoadFromGamma({0.9995 * std::cos(phi), 0.9995 * std::sin(phi)}, zref);
      }
      SCOPED_TRACE(testing::Message() << "tuner " << t << " (" << n << " pieces, shape " << shape << ", lengths "
                                      << lengths << ") at " << f << " Hz, load " << z.re << " " << z.im);
      const TLineMasksReference ref = AllMasks(s, loss, z, cables);
      const int32_t mask = SearchLineTuner(s, loss, z, cables);
      if (splitsRun) {
        EXPECT_TRUE(AsGoodAsBest(ref, mask)) << "found " << mask << " best " << ref.BestMask;
      } else {
        EXPECT_EQ(mask, ref.BestMask);
      }
      const double g2 = ref.Values[static_cast<size_t>(ref.BestMask)].Gamma2;
      good += g2 <= kLineGoodGamma2;
      fair += g2 > kLineGoodGamma2 && g2 <= kLineFairGamma2;
      poor += g2 > kLineFairGamma2;
      ++compared;
    }
  }
  // Every branch of the selection rule must be exercised.
  EXPECT_GT(good, compared / 20);
  EXPECT_GT(fair, compared / 20);
  EXPECT_GT(poor, compared / 20);
}

// Tuners of two sections of binary lengths (coax, then ladder line) at 1.8 MHz, where most of the
// chart reaches no SWR 2 and the least reflection of all combinations is sought; a map's many
// loads on one thread, so that the level lists are made and used where the states lie far apart
// and the groups' bounds where they lie close together. Loads near the rim most of all.
TEST(LineTuner, LeastReflectionOfTwoSectionsIsTheWalks) {
  std::mt19937_64 rng(1807);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const TLossSpec loss;
  const double lambda = kSpeedOfLight / 3.5e6;
  int poor = 0, compared = 0;
  for (const int coax : {14, 13, 11, 5}) {
    std::vector<TPiece> pieces;
    const int ladder = 16 - coax;
    for (int j = 0; j < 16; ++j)
      pieces.push_back(j < coax ? TPiece{kLMR400, std::ldexp(1.0, j - coax - 1) * lambda * 0.85}
                                : TPiece{kLadder450, std::ldexp(1.0, j - coax - ladder - 1) * lambda * 0.9});
    const TTunerSpec s = LineSpec(1.8e6, pieces);
    for (int w = 0; w < 300; ++w) SearchLineTuner(s, loss, RandomLoad(rng, s.Z0), Cables);
    for (int l = 0; l < 24; ++l) {
      const double phi = 2.0 * kPi * u(rng), rho = l % 3 == 0 ? 0.3 + 0.6 * u(rng) : 0.9 + 0.0995 * u(rng);
      const complex z = LoadFromGamma({rho * std::cos(phi), rho * std::sin(phi)}, s.Z0);
      SCOPED_TRACE(testing::Message() << coax << " + " << ladder << " pieces, load " << z.re << " " << z.im);
      const TLineMasksReference ref = AllMasks(s, loss, z, Cables);
      EXPECT_EQ(SearchLineTuner(s, loss, z, Cables), ref.BestMask);
      poor += ref.Values[static_cast<size_t>(ref.BestMask)].Gamma2 > kLineFairGamma2;
      ++compared;
    }
  }
  EXPECT_GT(poor, compared / 3);
}
