/*
 * Checks the bypass option, which connects the antenna directly when the tuner would not improve
 * it enough to matter. Small builders make one spec per tuner kind, and Evaluate runs a single
 * load through EvaluatePoint. The first test feeds the decision rule hand-picked SWR values, the
 * second checks the numbers reported for a bypassed load, and the third recomputes the rule over
 * random loads for four tuners and compares single with batch evaluation.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/linetuner.h"
#include "core/pointeval.h"
#include "support/default_tuner.h"

namespace {

// Takes the spec by value, so the caller's copy keeps its setting and the same tuner can be
// evaluated with and without bypass.
TTunerSpec WithBypass(TTunerSpec s, bool bypass) {
  s.Bypass = bypass;
  return s;
}

TTunerSpec CustomAt(double freqHz) {
  TTunerSpec s = DefaultBinaryTuner();
  s.FreqHz = freqHz;
  return s;
}

TTunerSpec LineTuner() {
  TTunerSpec s;
  s.FreqHz = 7.1e6;
  SetTunerKind(s, TTunerKind::Line);
  // Gives two cable sections of 2.3, 4.6, 9.2 and 18.4 m each. The last four pieces share one
  // cable and form the trailing run whose subset lengths PrepareLineSums tabulates, so that call
  // has to follow this loop.
  for (int i = 0; i < 8; ++i) {
    s.LineCable.push_back(i < 4 ? 2 : 4);
    s.LineLength.push_back(2.3 * (1 << (i % 4)));
  }
  PrepareSpec(s);
  PrepareLineSums(s);
  return s;
}

// The shipped "Pi høypass, trinnløs": L 0.5–30 µH, C 20–500 pF, L 0.5–30 µH.
TTunerSpec PiHighPass(double freqHz) {
  TTunerSpec s;
  s.FreqHz = freqHz;
  s.MinL = 0.2e-6;
  SetTunerKind(s, TTunerKind::SteplessPi);
  // The three lists run in parallel, one entry per element: true means limits in henries, false
  // limits in farads.
  s.ElemIsL = {true, false, true};
  s.ElemMin = {0.5e-6, 20e-12, 0.5e-6};
  s.ElemMax = {30e-6, 500e-12, 30e-6};
  PrepareSpec(s);
  return s;
}

TTunerSpec THighPass() {
  TTunerSpec s;
  s.FreqHz = 14.2e6;
  s.MinL = 0.2e-6;
  SetTunerKind(s, TTunerKind::SteplessT);
  s.ElemIsL = {false, true, false};
  s.ElemMin = {25e-12, 0.3e-6, 25e-12};
  s.ElemMax = {250e-12, 28e-6, 250e-12};
  PrepareSpec(s);
  return s;
}

struct TEval {
  TLossResult Loss;
  TMatchResult Match;
};
// EvaluatePoint takes the loss output before the match output. Without a loss argument the default
// TLossSpec applies.
TEval Evaluate(const TTunerSpec& s, complex z, const TLossSpec& loss = {}) {
  TEval e;
  EvaluatePoint(s, loss, z, e.Loss, e.Match);
  return e;
}

}  // namespace

// The antenna is left alone when it is as good as the best setting, or good on its own.
TEST(Bypass, ChosenWhenNoWorseThanTheTunerOrGoodAlone) {
  const TTunerSpec s = WithBypass(CustomAt(28.5e6), true);
  const complex z15{75.0, 0.0};  // SWR 1.5 alone
  const double alone = SwrOf(z15, 50.0);
  // The tuned SWR is passed in, so no search runs. With 75 Ω (1.5 alone), a tuner reaching 1.4 is
  // used, while 1.5 or 1.6 leaves the antenna alone. 59.9 Ω gives 1.198 and is bypassed even
  // against a perfect 1.0; 60.01 Ω gives 1.2002 and is not. The NaN row needs its own refusal: its
  // SWR is the sentinel too, so the tie with the tuned value would otherwise choose bypass.
  const struct {
    const char* name;
    complex z;
    double tuned;
    bool chosen;
  } cases[] = {
      {"tuner better", z15, alone - 0.1, false},
      {"tuner as good", z15, alone, true},
      {"tuner worse", z15, alone + 0.1, true},
      {"good alone, tuner perfect", {59.9, 0.0}, 1.0, true},
      {"good alone at the rim of 1.2", {50.0 * 1.2 - 1e-9, 0.0}, 1.0, true},
      {"just worse than 1.2, tuner perfect", {60.01, 0.0}, 1.0, false},
      {"not a number", {std::nan(""), 0.0}, kSwrSentinel, false},
      {"infinite", {1e308 * 10.0, 0.0}, kSwrSentinel, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBypassChoice choice = BypassChoice(s, c.z, c.tuned);
    EXPECT_EQ(choice.Chosen, c.chosen);
    if (std::isfinite(c.z.re)) {
      EXPECT_DOUBLE_EQ(choice.SWR, SwrOf(c.z, 50.0));
    }
    EXPECT_FALSE(BypassChoice(WithBypass(s, false), c.z, c.tuned).Chosen);
  }
}

TEST(Bypass, LeavesAGoodAntennaAloneWithoutLoss) {
  // Custom tuner at 28.5 MHz: 55 + j5 Ω has SWR 1.14 alone, the best setting 2.23.
  const TTunerSpec off = CustomAt(28.5e6);
  const complex z{55.0, 5.0};
  const TEval tuned = Evaluate(off, z);
  EXPECT_NEAR(tuned.Match.SWR, 2.23, 0.005);
  TLossSpec loss;
  loss.PowerW = 400.0;
  const TEval bypassed = Evaluate(WithBypass(off, true), z, loss);
  // For 55 + j5 Ω, |Γ|² is 50/11050, about 0.0045, so roughly 398.2 of the 400 W are accepted.
  // Mismatch still reduces the power although nothing is lost in the tuner.
  const double g = Abs(ZToGamma(z, 50.0));
  EXPECT_EQ(bypassed.Match.Coupling, cplBypass);
  EXPECT_EQ(bypassed.Match.SWR, SwrOf(z, 50.0));
  EXPECT_NEAR(bypassed.Match.SWR, 1.14, 0.005);
  EXPECT_EQ(bypassed.Match.Limit, limMatched);
  EXPECT_EQ(bypassed.Loss.SWR, bypassed.Match.SWR);
  EXPECT_EQ(bypassed.Loss.LossDB, 0.0);
  EXPECT_EQ(bypassed.Loss.Efficiency, 1.0);
  EXPECT_DOUBLE_EQ(bypassed.Loss.PAccepted, (1.0 - g * g) * 400.0);
  EXPECT_EQ(bypassed.Loss.PLoad, bypassed.Loss.PAccepted);
  EXPECT_EQ(bypassed.Loss.PLossL + bypassed.Loss.PLossC, 0.0);
  EXPECT_EQ(bypassed.Loss.VC + bypassed.Loss.VL + bypassed.Loss.VCAnt + bypassed.Loss.IL + bypassed.Loss.IC, 0.0);

  // The Pi high-pass cannot match 50 Ω at 1.85 MHz; bypassed it is matched.
  const TTunerSpec pi = PiHighPass(1.85e6);
  EXPECT_GT(Evaluate(pi, {50.0, 0.0}).Match.SWR, 3.0);
  const TEval centre = Evaluate(WithBypass(pi, true), {50.0, 0.0});
  EXPECT_EQ(centre.Match.Coupling, cplBypass);
  EXPECT_EQ(centre.Match.SWR, 1.0);
}

// Over the whole chart and every kind: the bypass result is the antenna's own where
// the rule chooses it and the tuner's own, bit for bit, everywhere else; the loads
// searched side by side agree with each load alone.
TEST(Bypass, EveryKindFollowsTheRuleOverTheChart) {
  const struct {
    const char* name;
    TTunerSpec spec;
  } tuners[] = {
      {"relay L", CustomAt(28.5e6)},
      {"line", LineTuner()},
      {"Pi high-pass", PiHighPass(1.85e6)},
      {"T high-pass", THighPass()}};
  std::mt19937_64 rng(28);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<complex> loads;
  for (int i = 0; i < 40; ++i) {
    // The square root spreads the points evenly over the chart's area instead of crowding the
    // centre. The factor 0.995 keeps them off the rim, with SWR at most about 399.
    const double mag = std::sqrt(u(rng)) * 0.995, ang = 2 * kPi * u(rng);
    loads.push_back(GammaToZ({mag * std::cos(ang), mag * std::sin(ang)}, 50.0));
  }
  // These two fixed loads, with SWR 1.0 and about 1.16, are good on their own, so the bypass
  // branch is reached whatever the random loads are.
  loads.push_back({50.0, 0.0});
  loads.push_back({57.0, -4.0});
  const TLossSpec loss;
  for (const auto& t : tuners) {
    SCOPED_TRACE(t.name);
    const TTunerSpec on = WithBypass(t.spec, true);
    int bypassed = 0, tuned = 0;
    std::vector<TLossResult> batchLoss(loads.size());
    std::vector<TMatchResult> batch(loads.size());
    EvaluatePoints(on, loss, loads.data(), batchLoss.data(), batch.data(), loads.size());
    for (size_t i = 0; i < loads.size(); ++i) {
      const complex z = loads[i];
      SCOPED_TRACE(testing::Message() << "Z " << z.re << " + j" << z.im);
      const TEval off = Evaluate(t.spec, z);
      const TEval with = Evaluate(on, z);
      const double alone = SwrOf(z, 50.0);
      // The expected choice is rebuilt from the plain tuner's result and the antenna's own SWR,
      // independently of BypassChoice.
      if (alone <= off.Match.SWR || alone <= kBypassGoodSwr) {
        ++bypassed;
        EXPECT_EQ(with.Match.Coupling, cplBypass);
        EXPECT_EQ(with.Match.SWR, alone);
        EXPECT_EQ(with.Loss.LossDB, 0.0);
        // Bypass can also win with a poor SWR, merely because the tuner does no better. The limit
        // then remains the one the tuner reported.
        EXPECT_EQ(with.Match.Limit, alone <= kMatchedSwr ? limMatched : off.Match.Limit);
      } else {
        ++tuned;
        EXPECT_EQ(with.Match.Coupling, off.Match.Coupling);
        EXPECT_EQ(with.Match.SWR, off.Match.SWR);
        EXPECT_EQ(with.Loss.LossDB, off.Loss.LossDB);
      }
      EXPECT_LE(with.Match.SWR, off.Match.SWR);
      EXPECT_EQ(batch[i].Coupling, with.Match.Coupling);
      EXPECT_EQ(batch[i].SWR, with.Match.SWR);
      EXPECT_EQ(batchLoss[i].LossDB, with.Loss.LossDB);
    }
    // Each tuner must meet both outcomes, or one branch above would pass without having been
    // tested.
    EXPECT_GT(bypassed, 0);
    EXPECT_GT(tuned, 0);
  }
}
