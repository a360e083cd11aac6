#include <gtest/gtest.h>

#include <random>

#include "core/tunercore.h"
#include "reference/relay_exhaustive.h"
#include "reference/relay_unbounded.h"
#include "support/default_tuner.h"
#include "support/random_relay_tuner.h"

namespace {

TTunerSpec BinaryTuner(int lBits = 7, int cBits = 7) {
  TTunerSpec s = DefaultBinaryTunerInputs();
  s.LBits = lBits;
  s.CBits = cBits;
  PrepareSpec(s);
  return s;
}

bool StrictlyAscending(const TDoubleArr& a) {
  for (size_t i = 1; i < a.size(); ++i)
    if (!(a[i] > a[i - 1])) return false;
  return true;
}

}  // namespace

TEST(PrepareSpec, BinaryBanksSpanFromAllShortedToAllIn) {
  const TTunerSpec s = BinaryTuner();
  ASSERT_EQ(s.LTotals.size(), 128u);
  ASSERT_EQ(s.CTotals.size(), 128u);
  EXPECT_EQ(s.LBits, 7);
  EXPECT_NEAR(s.LTotals.front(), 0.2e-6 + 7 * 20e-9, 1e-18);
  EXPECT_NEAR(s.LTotals.back(), 0.2e-6 + 12.7e-6, 1e-15);
  EXPECT_TRUE(StrictlyAscending(s.LTotals));
  EXPECT_EQ(s.CTotals.front(), 0.0);
  EXPECT_NEAR(s.CTotals.back(), 1270e-12, 1e-21);
  EXPECT_EQ(s.LCodes.front(), 0);
  EXPECT_EQ(s.LCodes.back(), 127);
  // Each code's total is what its relays give.
  for (size_t i = 0; i < s.LTotals.size(); ++i) {
    double sum = 0.2e-6;
    for (int b = 0; b < 7; ++b) sum += (s.LCodes[i] >> b & 1) ? 100e-9 * (1 << b) : 20e-9;
    EXPECT_NEAR(s.LTotals[i], sum, 1e-18);
  }
}

TEST(PrepareSpec, ListsCollisionsBalanceAndExtraCapacitors) {
  TTunerSpec s;
  s.FreqHz = 7e6;
  s.LStep = 1e-6;  // ignored: the list wins
  s.LBits = 9;
  s.LValues = {1e-6, 2e-6, 3e-6};
  s.CValues = {10e-12};
  PrepareSpec(s);
  EXPECT_EQ(s.LBits, 3);
  EXPECT_EQ(s.CBits, 1);
  EXPECT_EQ(s.LTotals.front(), 0.0);  // no MinL, no contact inductance
  // 3 µH is reached by code 0b011 (1 + 2) and 0b100; the lower code comes first.
  const std::vector<int32_t> codes(s.LCodes.begin(), s.LCodes.end());
  EXPECT_EQ(codes, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s.LTotals[3], s.LTotals[4]);
  EXPECT_EQ(s.CAntTotals, TDoubleArr{0.0});
  EXPECT_EQ(s.CAnt, 0.0);

  TTunerSpec b;
  b.FreqHz = 7e6;
  b.Balanced = true;
  b.MinL = 0.2e-6;
  b.ContactL = 10e-9;
  b.LValues = {1e-6, 2e-6};
  b.CValues = {100e-12, 200e-12};
  b.CAnt = 100e-12;
  PrepareSpec(b);
  ASSERT_EQ(b.LTotals.size(), 4u);
  EXPECT_NEAR(b.LTotals[0], 2 * (0.2e-6 + 2 * 10e-9), 1e-18);
  EXPECT_NEAR(b.LTotals[3], 2 * (0.2e-6 + 3e-6), 1e-18);
  EXPECT_NEAR(b.CTotals[3], 150e-12, 1e-22);
  // A balanced tuner has no extra antenna-side capacitors: the preparation drops them.
  EXPECT_TRUE(b.CAntValues.empty());
  EXPECT_EQ(b.CAntTotals, TDoubleArr{0.0});
  EXPECT_EQ(b.CAnt, 0.0);
}

TEST(PrepareSpec, SteplessCoilLimitsRiseToTheResidualInductance) {
  TTunerSpec s;
  s.IsStepless = true;
  s.MinL = 0.2e-6;
  s.ElemIsL = {true, false, true};
  s.ElemMin = {0.1e-6, 1e-12, 0.5e-6};
  s.ElemMax = {0.15e-6, 2e-12, 5e-6};
  PrepareSpec(s);
  EXPECT_EQ(s.ElemMin[0], 0.2e-6);
  EXPECT_EQ(s.ElemMax[0], 0.2e-6);
  EXPECT_EQ(s.ElemMin[1], 1e-12);  // capacitors untouched
  EXPECT_EQ(s.ElemMin[2], 0.5e-6);
}

TEST(FloorIndex, FindsLastEntryNotAboveValue) {
  const TDoubleArr t{1, 2, 2, 3};
  const struct {
    double x;
    int32_t expected;
  } cases[] = {{0.5, -1}, {1, 0}, {2, 2}, {2.5, 2}, {3, 3}, {99, 3}, {std::nan(""), -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FloorIndex(t, c.x), c.expected);
  }
}

TEST(FindBestMatch, MatchedLoadWithoutParasiticsIsPerfect) {
  TTunerSpec s;
  s.FreqHz = 3.5e6;
  s.LStep = 100e-9;
  s.LBits = 7;
  s.CStep = 10e-12;
  s.CBits = 7;
  PrepareSpec(s);
  const TMatchResult r = FindBestMatch(s, {50, 0});
  EXPECT_EQ(r.Coupling, cplA);
  EXPECT_EQ(r.LIndex, 0);
  EXPECT_EQ(r.CIndex, 0);
  EXPECT_NEAR(r.SWR, 1.0, 1e-12);
  EXPECT_EQ(r.Limit, limMatched);
}

// The search's bounds and outward walks must find the same SWR as trying every
// combination, for every kind of bank and for loads all over the chart.
TEST(FindBestMatch, EqualsExhaustiveSearchOverRandomTuners) {
  TRandomRelayTuners tuners(20261216);
  const auto u = [&] { return tuners.Uniform(); };
  const auto logUniform = [&](double lo, double hi) { return tuners.LogUniform(lo, hi); };
  int points = 0, highPassWins = 0, extraWins = 0;
  for (int t = 0; t < 400; ++t) {
    TTunerSpec s = tuners.Next({.MaxBits = 5, .BinaryShare = 0.5, .BalancedShare = 0.3, .MinLShare = 0.5});
    const double extra = u();
    if (extra < 0.2) s.CAnt = logUniform(10e-12, 500e-12);
    else if (extra < 0.35)
      for (int i = 0; i < 1 + static_cast<int>(u() * 3); ++i) s.CAntValues.push_back(logUniform(10e-12, 500e-12));
    PrepareSpec(s);
    for (int p = 0; p < 60; ++p) {
      // Γ uniform over the disc, with every fifth point pushed to the rim.
      const double mag = p % 5 == 0 ? 0.999 + 0.00099 * u() : std::sqrt(u()) * 0.999;
      const double ang = 2 * kPi * u();
      const complex g{mag * std::cos(ang), mag * std::sin(ang)};
      const complex z = GammaToZ(g, s.Z0);
      const TMatchResult r = FindBestMatch(s, z);
      const TExhaustiveBest ref = ExhaustiveBestMatch(s, z);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p << " Z " << z.re << "+j" << z.im);
      EXPECT_NEAR(r.SWR, ref.SWR, 1e-9 * ref.SWR);
      if (s.OnlyTxSide) {
        EXPECT_TRUE(r.Coupling != cplA && r.Coupling != cplAExtraC && r.Coupling != cplHighPassAnt);
      }
      if (s.OnlyAntSide) {
        EXPECT_TRUE(r.Coupling != cplB && r.Coupling != cplHighPassTx);
      }
      if (!s.Balanced) {
        EXPECT_FALSE(IsHighPass(r.Coupling));
      } else {
        // Extra capacitors asked for a balanced tuner were dropped: no Pi of a high-pass match.
        EXPECT_EQ(s.CAntTotals.size(), 1u);
        EXPECT_FALSE(HasExtraC(r.Coupling));
      }
      EXPECT_EQ(r.CAntIndex >= 1, HasExtraC(r.Coupling));
      highPassWins += IsHighPass(r.Coupling);
      extraWins += HasExtraC(r.Coupling);
      ++points;
    }
  }
  // The random tuners must actually exercise the high-pass and extra-capacitor paths.
  EXPECT_GT(highPassWins, 100);
  EXPECT_GT(extraWins, 100);
  EXPECT_EQ(points, 400 * 60);
}

// Extra-capacitor totals that cannot win are skipped; the result must be the one of
// searching every total: the same SWR to the last bit, the same coupling, indexes and
// limit, and on ties the same (first) total. Banks of equal capacitors make many totals
// tie exactly; loads at the rim, far inside and near Z0 are where bounds are tightest.
TEST(FindBestMatch, SkippingExtraCapacitorTotalsChangesNoResult) {
  TRandomRelayTuners tuners(7121);
  const auto u = [&] { return tuners.Uniform(); };
  const auto logUniform = [&](double lo, double hi) { return tuners.LogUniform(lo, hi); };
  int points = 0, extraWins = 0, perfect = 0;
  for (int t = 0; t < 300; ++t) {
    const bool big = t % 10 == 0;
    TTunerSpec s = tuners.Next({.MaxBits = 7, .FullBanks = big, .BinaryShare = 0.6, .BalancedShare = 0.1, .MinLShare = 0.7});
    const int nExtra = big ? 12 : 1 + static_cast<int>(u() * 8);
    const double form = u();
    const double step = logUniform(1e-12, 100e-12);
    for (int i = 0; i < nExtra; ++i) {
      if (form < 0.4) s.CAntValues.push_back(std::ldexp(step, i));   // binary
      else if (form < 0.6) s.CAntValues.push_back(step);             // equal: many tied totals
      else s.CAntValues.push_back(logUniform(1e-12, 1000e-12));      // listed
    }
    PrepareSpec(s);
    const int nPoints = big ? 12 : 40;
    for (int p = 0; p < nPoints; ++p) {
      complex z;
      if (p == 0) {
        z = {s.Z0, 0.0};
      } else {
        const double mag = p % 4 == 0 ? 0.999 + 0.00099 * u() : (p % 4 == 1 ? 0.05 * u() : std::sqrt(u()) * 0.999);
        const double ang = 2 * kPi * u();
        const complex g{mag * std::cos(ang), mag * std::sin(ang)};
        z = s.Z0 * (complex{1, 0} + g) / (complex{1, 0} - g);
      }
      const TMatchResult r = FindBestMatch(s, z);
      const TMatchResult ref = UnboundedFindBestMatch(s, z);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p << " Z " << z.re << "+j" << z.im);
      EXPECT_EQ(r.SWR, ref.SWR);
      EXPECT_EQ(r.Coupling, ref.Coupling);
      EXPECT_EQ(r.LIndex, ref.LIndex);
      EXPECT_EQ(r.CIndex, ref.CIndex);
      EXPECT_EQ(r.CAntIndex, ref.CAntIndex);
      EXPECT_EQ(r.Limit, ref.Limit);
      extraWins += HasExtraC(ref.Coupling);
      perfect += ref.SWR == 1.0;
      ++points;
    }
  }
  EXPECT_GT(extraWins, points / 4);
  EXPECT_GT(perfect, 0);
}

TEST(FindBestMatch, TiesKeepTheEarlierCoupling) {
  // A load equal to Z0 with nothing in circuit: A with C 0, L 0 and B with L 0, C 0
  // are the same network; A is evaluated first.
  TTunerSpec s;
  s.FreqHz = 7e6;
  s.LValues = {1e-6};
  s.CValues = {100e-12};
  PrepareSpec(s);
  EXPECT_EQ(FindBestMatch(s, {50, 0}).Coupling, cplA);
  s.OnlyTxSide = true;
  EXPECT_EQ(FindBestMatch(s, {50, 0}).Coupling, cplB);
}

TEST(FindBestMatch, ExtraCapacitanceOnlyWhenStrictlyBetter) {
  TTunerSpec s = BinaryTuner(4, 4);  // C up to 150 pF only
  s.CAntValues = {200e-12, 400e-12};
  PrepareSpec(s);
  // This inductive load needs about 180 pF across the antenna side.
  const TMatchResult low = FindBestMatch(s, {50, 500});
  TTunerSpec plain = BinaryTuner(4, 4);
  const TMatchResult without = FindBestMatch(plain, {50, 500});
  ASSERT_TRUE(HasExtraC(low.Coupling));
  EXPECT_GE(low.CAntIndex, 1);
  EXPECT_LT(low.SWR, without.SWR);
  // A load the plain banks match perfectly keeps its plain coupling.
  TTunerSpec ideal = s;
  ideal.MinL = 0;
  ideal.ContactL = 0;
  PrepareSpec(ideal);
  const TMatchResult matched = FindBestMatch(ideal, {50, 0});
  EXPECT_EQ(matched.Coupling, cplA);
  EXPECT_EQ(matched.CAntIndex, 0);
}

TEST(ClassifyLimit, NamesWhatKeepsTheTunerFromMatching) {
  const auto spec = [](double lStep, int lBits, double cStep, int cBits, double minL, bool balanced) {
    TTunerSpec s;
    s.FreqHz = 3.5e6;
    s.LStep = lStep;
    s.LBits = lBits;
    s.CStep = cStep;
    s.CBits = cBits;
    s.MinL = minL;
    s.Balanced = balanced;
    return s;
  };
  struct Case {
    const char* name;
    TTunerSpec s;
    complex z;
    double swr;
    int32_t expected;
  } cases[] = {
      {"good enough", spec(100e-9, 7, 10e-12, 7, 0, false), {5, 0}, 1.2, limMatched},
      // 5 Ω needs about 0.68 µH and 2.7 nF through coupling B; A cannot reach it.
      {"coil bank too small", spec(10e-9, 5, 100e-12, 7, 0, false), {5, 0}, 3, limNeedMoreL},
      {"capacitor bank too small", spec(100e-9, 7, 10e-12, 5, 0, false), {5, 0}, 3, limNeedMoreC},
      {"steps too coarse", spec(400e-9, 3, 1000e-12, 3, 0, false), {5, 0}, 3, limStepsTooCoarse},
      {"purely reactive", spec(100e-9, 7, 10e-12, 7, 0, false), {0, 30}, 3, limNeedOtherCoupling},
      {"residual inductance too large", spec(100e-9, 7, 10e-12, 7, 5e-6, false), {50, 0}, 3, limMinLTooLarge},
      // Only the high-pass A side is allowed; it needs ~300 pF in series, the smallest step is 1 nF.
      {"series capacitor too large", spec(500e-9, 5, 2000e-12, 3, 0, true), {20, -100}, 3, limMinCTooLarge},
  };
  cases[6].s.OnlyAntSide = true;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareSpec(c.s);
    EXPECT_EQ(ClassifyLimit(c.s, c.z, c.swr), c.expected);
  }
}

TEST(IdealValues, MatchTheLoadExactly) {
  TTunerSpec s;
  s.FreqHz = 7.1e6;
  s.CIn = 15e-12;
  s.LValues = {1e-6};
  s.CValues = {10e-12};
  PrepareSpec(s);
  const double w = 2 * kPi * s.FreqHz;
  const complex yIn{0, w * s.CIn};
  const complex one{1, 0};
  const struct {
    TCoupling coupling;
    complex z;
  } cases[] = {{cplA, {200, 80}}, {cplB, {12, -30}}, {cplHighPassAnt, {20, -100}}, {cplHighPassTx, {12, 60}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CouplingCode(c.coupling));
    complex zin;
    if (IsHighPass(c.coupling)) {
      const TIdealHighPass hp = IdealHighPass(s, c.coupling, c.z);
      ASSERT_TRUE(hp.ok);
      const complex zl{0, w * hp.L}, zc{0, -1 / (w * hp.C)};
      zin = c.coupling == cplHighPassAnt ? one / (one / (one / (one / zl + one / c.z) + zc) + yIn)
                                         : one / (one / (c.z + zc) + one / zl + yIn);
    } else {
      const TIdealLowPass lp = IdealLowPass(s, c.coupling, c.z);
      ASSERT_TRUE(lp.ok);
      const complex jx{0, lp.X}, jb{0, lp.B};
      zin = c.coupling == cplA ? one / (one / (one / (one / c.z + jb) + jx) + yIn)
                               : one / (one / (c.z + jx) + jb + yIn);
    }
    EXPECT_NEAR(zin.re, 50, 1e-9);
    EXPECT_NEAR(zin.im, 0, 1e-9);
  }
  EXPECT_FALSE(IdealLowPass(s, cplB, {80, 0}).ok);  // R above Z0: no coupling-B solution
}

// The flags of a TTunerSpec and its kind translate both ways.
TEST(TunerKind, FlagsAndKindAgree) {
  for (const TTunerKind kind : {TTunerKind::RelayL, TTunerKind::BalancedL, TTunerKind::Line, TTunerKind::SteplessT,
                                TTunerKind::SteplessPi}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TTunerSpec s;
    SetTunerKind(s, TTunerKind::SteplessPi);  // flags of another kind are cleared
    SetTunerKind(s, kind);
    EXPECT_EQ(TunerKindOf(s), kind);
    EXPECT_LE(s.Balanced + s.IsLineTuner + s.IsStepless, 1);
  }
}
