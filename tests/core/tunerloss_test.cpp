#include <gtest/gtest.h>

#include <random>

#include "core/linetuner.h"
#include "core/pointeval.h"
#include "support/default_tuner.h"
#include "reference/relay_lossy_exhaustive.h"
#include "support/lossless.h"
#include "support/random_relay_tuner.h"

namespace {

// The flags and extra capacitors are set before `PrepareSpec`, which derives the totals from them.
// Asking for both a balanced tuner and extra capacitors is allowed, but the preparation then
// leaves a single extra-capacitor total, zero.
TTunerSpec RelayTuner(bool balanced, bool extraC) {
  TTunerSpec s = DefaultBinaryTunerInputs();
  s.CIn = 12e-12;
  s.Balanced = balanced;
  if (extraC) s.CAntValues = {100e-12, 200e-12};
  PrepareSpec(s);
  return s;
}

complex LoadAt(complex g, double z0) { return GammaToZ(g, z0); }

}  // namespace

TEST(CoilQ, InterpolatesLinearlyOverLogFrequency) {
  TLossSpec loss;
  loss.QL = 77;
  // With no table of frequencies, the single `QL` value holds at any frequency.
  EXPECT_EQ(CoilQ(loss, 7e6), 77);
  loss.QFreqMHz = {1.8, 28};
  loss.QValues = {120, 150};
  // Outside the table the Q stays at the nearest end value; it is not extrapolated.
  EXPECT_EQ(CoilQ(loss, 1e6), 120);
  EXPECT_EQ(CoilQ(loss, 30e6), 150);
  // 7.1 MHz lies almost at the geometric mean of 1.8 and 28 MHz (about 7.099), so the logarithmic
  // fraction is about 0.5 and Q is 120 + 30 × 0.5 = 135. Interpolating linearly in frequency would
  // give only about 126.
  EXPECT_NEAR(CoilQ(loss, 7.1e6), 120 + 30 * std::log(7.1 / 1.8) / std::log(28 / 1.8), 1e-12);
  EXPECT_NEAR(CoilQ(loss, 7.1e6), 135.0, 0.05);
  loss.QFreqMHz = {1.8, 14, 28};
  loss.QValues = {150, 250, 200};
  EXPECT_NEAR(CoilQ(loss, 14e6), 250, 1e-12);
  // Between 14 and 28 MHz the fraction is ln 1.5 / ln 2, about 0.585, so Q falls from 250 to about
  // 220.8.
  EXPECT_NEAR(CoilQ(loss, 21e6), 250 - 50 * std::log(1.5) / std::log(2), 1e-12);
}

TEST(EvaluateLosses, PowerBalancesForEveryNetwork) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const bool balanced : {false, true}) {
    for (const bool extraC : {false, true}) {
      const TTunerSpec s = RelayTuner(balanced, extraC);
      if (balanced) {
        EXPECT_EQ(s.CAntTotals.size(), 1u);  // extra capacitors dropped
      }
      TLossSpec loss;
      loss.QFreqMHz = {1.8, 28};
      loss.QValues = {120, 200};
      PrecomputeCBank(s, loss);
      for (const TCoupling coupling : {cplNone, cplA, cplB, cplAExtraC, cplBExtraC, cplHighPassAnt, cplHighPassTx}) {
        for (int p = 0; p < 300; ++p) {
          const double mag = std::sqrt(u(rng)) * 0.999, ang = 2 * kPi * u(rng);
          const complex z = LoadAt({mag * std::cos(ang), mag * std::sin(ang)}, 50);
          const auto l = static_cast<int32_t>(u(rng) * s.LTotals.size());
          const auto c = 1 + static_cast<int32_t>(u(rng) * (s.CTotals.size() - 1));
          TTunerSpec local = s;
          local.CAnt = s.CAntTotals[static_cast<size_t>(u(rng) * s.CAntTotals.size())];
          const TLossResult r = EvaluateLosses(local, loss, coupling, l, c, z);
          SCOPED_TRACE(testing::Message() << "balanced " << balanced << " coupling " << CouplingCode(coupling)
                                          << " L " << l << " C " << c << " Z " << z.re << "+j" << z.im);
          if (Recip(r.ZIn).re <= 1e-15) continue;
          EXPECT_NEAR(r.PAccepted, r.PLoad + r.PLossL + r.PLossC, 1e-9 * r.PAccepted);
          EXPECT_GE(r.PLossL, 0);
          EXPECT_GE(r.PLossC, 0);
          EXPECT_GE(r.SWR, 1.0);
          EXPECT_LE(r.Efficiency, 1.0);
        }
      }
    }
  }
}

TEST(EvaluateLosses, WithoutLossesAgreesWithTheLosslessSearch) {
  const TTunerSpec s = RelayTuner(true, false);
  const TLossSpec lossless = LosslessLossSpec();
  for (const complex z : {complex{12, 30}, complex{300, -200}, complex{20, -100}, complex{900, 400}}) {
    const TMatchResult m = SearchLNetwork(s, z);
    const TLossResult r = EvaluateLosses(s, lossless, m.Coupling, m.LIndex, m.CIndex, z);
    SCOPED_TRACE(CouplingCode(m.Coupling));
    EXPECT_NEAR(r.SWR, m.SWR, 1e-9 * m.SWR);
    EXPECT_NEAR(r.Efficiency, 1.0, 1e-12);
    EXPECT_NEAR(r.LossDB, 0.0, 1e-10);
  }
}

TEST(EvaluateLosses, CoilBranchResistanceAndBalancedHalves) {
  // A zero bit is a shorted coil: 0b0101 over four relays leaves bits 1 and 3 shorted.
  EXPECT_EQ(CountShorted(0b0101, 4), 2);
  EXPECT_EQ(CountShorted(0, 7), 7);
  for (const bool balanced : {false, true}) {
    TTunerSpec s;
    s.FreqHz = 7e6;
    s.LValues = {1e-6, 2e-6, 4e-6, 8e-6};
    s.CValues = {50e-12, 100e-12};
    s.Balanced = balanced;
    PrepareSpec(s);
    TLossSpec loss;
    loss.QL = 0;  // no Q term: the branch holds only contacts and the series resistance
    loss.QC = 0;
    // Banks are ordered by total, so the position of a relay code has to be looked up. Code 0b0101
    // puts 1 + 4 = 5 µH in circuit, or 10 µH in total when balanced.
    const auto l = static_cast<int32_t>(std::find(s.LCodes.begin(), s.LCodes.end(), 0b0101) - s.LCodes.begin());
    const TLossResult r = EvaluateLosses(s, loss, cplB, l, 1, {20, 10});
    SCOPED_TRACE(balanced);
    // A balanced tuner has a coil branch in each wire, so the resistance doubles, while `VL` is
    // the voltage over one half only.
    const double rBranch = balanced ? 0.24 : 0.12;
    EXPECT_NEAR(r.PLossL / (r.IL * r.IL), rBranch, 1e-12);
    const double xL = 2 * kPi * s.FreqHz * s.LTotals[static_cast<size_t>(l)];
    EXPECT_NEAR(r.VL, r.IL * std::hypot(rBranch, xL) * (balanced ? 0.5 : 1.0), 1e-9 * r.VL);
  }
}

TEST(EvaluateLosses, EmptyBankAndUnusedExtraCapacitor) {
  const TTunerSpec s = RelayTuner(false, false);
  TLossSpec loss;
  EXPECT_EQ(Abs(CBankAdmittance(s, loss, 0, 2 * kPi * s.FreqHz)), 0.0);
  // Couplings 3 and 4 with no extra capacitance are couplings 1 and 2.
  for (const auto& [plain, extra] : {std::pair{cplA, cplAExtraC}, std::pair{cplB, cplBExtraC}}) {
    const TLossResult a = EvaluateLosses(s, loss, plain, 40, 30, {30, 40});
    const TLossResult b = EvaluateLosses(s, loss, extra, 40, 30, {30, 40});
    EXPECT_EQ(a.SWR, b.SWR);
    EXPECT_EQ(a.LossDB, b.LossDB);
    EXPECT_EQ(b.VCAnt, 0.0);
    EXPECT_EQ(b.ICAnt, 0.0);
  }
  // Without any loss the tuner loses nothing.
  const TLossSpec none = LosslessLossSpec();
  const TLossResult r = EvaluateLosses(s, none, cplA, 10, 10, {30, 40});
  // Compared exactly: with no loss terms, not even a rounding residue may show up as loss.
  EXPECT_EQ(r.Efficiency, 1.0);
  EXPECT_EQ(r.LossDB, 0.0);
}

TEST(EvaluateLosses, PrecomputedBankGivesTheSameResult) {
  const TTunerSpec s = RelayTuner(true, false);
  TLossSpec fresh;
  TLossSpec cached = fresh;
  PrecomputeCBank(s, cached);
  for (const TCoupling coupling : {cplA, cplB, cplHighPassAnt, cplHighPassTx}) {
    const TLossResult a = EvaluateLosses(s, fresh, coupling, 33, 77, {17, -40});
    const TLossResult b = EvaluateLosses(s, cached, coupling, 33, 77, {17, -40});
    EXPECT_EQ(a.SWR, b.SWR);
    EXPECT_EQ(a.PLossC, b.PLossC);
  }
}

// The older search returns the best of the lossless winner's 3 x 3 neighbours under
// losses, with the coupling of the lossless search.
TEST(EvaluatePoint, NeighbourSearchPicksTheBestLossyNeighbour) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const bool balanced : {false, true}) {
    for (const bool extraC : {false, true}) {
      if (balanced && extraC) continue;
      const TTunerSpec s = RelayTuner(balanced, extraC);
      TLossSpec loss;
      loss.QL = 40;  // lossy enough that neighbours sometimes win
      loss.RelaySearch = TRelaySearch::Neighbours;
      PrecomputeCBank(s, loss);
      int moved = 0;
      for (int p = 0; p < 400; ++p) {
        const double mag = std::sqrt(u(rng)) * 0.99, ang = 2 * kPi * u(rng);
        const complex z = LoadAt({mag * std::cos(ang), mag * std::sin(ang)}, 50);
        TLossResult lr;
        TMatchResult m;
        EvaluatePoint(s, loss, z, lr, m);
        const TMatchResult lossless = FindBestMatch(s, z);
        SCOPED_TRACE(testing::Message() << "Z " << z.re << "+j" << z.im);
        EXPECT_EQ(m.Coupling, lossless.Coupling);
        EXPECT_EQ(m.CAntIndex, lossless.CAntIndex);
        EXPECT_EQ(m.Limit, lossless.Limit);
        EXPECT_EQ(m.SWR, lr.SWR);
        EXPECT_LE(std::abs(m.LIndex - lossless.LIndex), 1);
        EXPECT_LE(std::abs(m.CIndex - lossless.CIndex), 1);
        if (IsHighPass(m.Coupling)) {
          EXPECT_GE(m.CIndex, 1);
        }
        const TTunerSpec local = SpecWithExtraC(s, m);
        EXPECT_EQ(EvaluateLosses(local, loss, m.Coupling, m.LIndex, m.CIndex, z).SWR, m.SWR);
        for (int dl = -1; dl <= 1; ++dl)
          for (int dc = -1; dc <= 1; ++dc) {
            const int l = lossless.LIndex + dl, c = lossless.CIndex + dc;
            if (l < 0 || c < 0 || l >= static_cast<int>(s.LTotals.size()) || c >= static_cast<int>(s.CTotals.size()))
              continue;
            if (IsHighPass(m.Coupling) && c < 1) continue;
            EXPECT_GE(EvaluateLosses(local, loss, m.Coupling, l, c, z).SWR, m.SWR);
          }
        moved += m.LIndex != lossless.LIndex || m.CIndex != lossless.CIndex;
      }
      EXPECT_GT(moved, 0);
    }
  }
}

// A negative resistance lies beyond the chart's rim: no setting is searched and no bypass
// is chosen, as for a point outside the map's circle, while a load just inside the rim is
// still matched.
TEST(EvaluatePoint, NegativeResistanceGetsTheSentinelsOfAPointOutsideTheChart) {
  for (const TTunerSpec& tuner : {RelayTuner(false, false), RelayTuner(true, false), RelayTuner(false, true)}) {
    for (const bool bypass : {false, true}) {
      TTunerSpec s = tuner;
      s.Bypass = bypass;
      TLossSpec loss;
      PrecomputeCBank(s, loss);
      for (const complex z : {complex{-1e-9, 20.0}, complex{-3.0, -40.0}, complex{-50.0, 0.0}, complex{-1e6, 1e6}}) {
        SCOPED_TRACE(testing::Message() << "balanced " << s.Balanced << " extra " << s.CAntValues.size()
                                        << " bypass " << bypass << " z " << z.re << "+j" << z.im);
        TLossResult lr;
        TMatchResult m;
        EvaluatePoint(s, loss, z, lr, m);
        EXPECT_EQ(m.SWR, kSwrSentinel);
        EXPECT_EQ(m.Coupling, cplNone);
        EXPECT_EQ(lr.PAccepted, 0.0);
        EXPECT_EQ(lr.LossDB, TLossResult{}.LossDB);
      }
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(s, loss, {0.5, 20.0}, lr, m);
      EXPECT_NE(m.Coupling, cplNone);
      EXPECT_LT(m.SWR, kSwrSentinel);
    }
  }
}

TEST(EvaluatePoint, DegenerateLoadsGiveFiniteSentinels) {
  const TTunerSpec tuners[] = {RelayTuner(false, false), RelayTuner(true, false), RelayTuner(false, true)};
  // Squaring 1e300 overflows a double and squaring 1e-300 underflows to zero, so a magnitude
  // formed carelessly would turn into infinity or a division by zero. The purely reactive load can
  // take no power at all.
  const complex loads[] = {{0, 0},       {1e-12, 0},     {1e-12, 50},   {1e12, 0},     {1e12, -1e12},
                           {1e300, 0},   {0, 1e-300},    {0, 30},       {5e5, 2e6},    {50, 1e9}};
  for (const TTunerSpec& s : tuners) {
    TLossSpec loss;
    PrecomputeCBank(s, loss);
    for (const complex z : loads) {
      SCOPED_TRACE(testing::Message() << z.re << "+j" << z.im);
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(s, loss, z, lr, m);
      // Needed beside the lower bound, since infinity would pass that one.
      EXPECT_TRUE(std::isfinite(m.SWR));
      EXPECT_GE(m.SWR, 1.0);
      EXPECT_TRUE(std::isfinite(lr.LossDB));
      EXPECT_TRUE(std::isfinite(lr.PAccepted));
      EXPECT_TRUE(std::isfinite(lr.VC) && std::isfinite(lr.IL) && std::isfinite(lr.VL) && std::isfinite(lr.IC));
    }
  }
}

// Every tuner kind answers for a short circuit and for absurdly large loads with its own
// coupling code and finite numbers; only a non-finite load falls back to "nothing found".
TEST(EvaluatePoint, EveryKindHandlesExtremeLoads) {
  TTunerSpec line;
  line.FreqHz = 7.1e6;
  line.IsLineTuner = true;
  for (int i = 0; i < 8; ++i) {
    line.LineCable.push_back(i < 4 ? 2 : 4);
    line.LineLength.push_back(2.3 * (1 << (i % 4)));
  }
  PrepareSpec(line);
  PrepareLineSums(line);
  TTunerSpec pi;
  pi.FreqHz = 7.1e6;
  pi.IsStepless = true;
  pi.IsPi = true;
  pi.ElemIsL = {false, true, false};
  pi.ElemMin = {20e-12, 0.3e-6, 50e-12};
  pi.ElemMax = {1000e-12, 25e-6, 3000e-12};
  PrepareSpec(pi);
  const struct {
    const TTunerSpec* spec;
    TCoupling coupling;
  } kinds[] = {{&line, cplLineTuner}, {&pi, cplStepless}};
  for (const auto& k : kinds) {
    TLossSpec loss;
    for (const complex z : {complex{0, 0}, complex{1e200, 0}, complex{1e-300, 1e200}, complex{0, -40}}) {
      SCOPED_TRACE(testing::Message() << "coupling " << CouplingCode(k.coupling) << " Z " << z.re << "+j" << z.im);
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(*k.spec, loss, z, lr, m);
      EXPECT_EQ(m.Coupling, k.coupling);
      EXPECT_TRUE(std::isfinite(m.SWR));
      EXPECT_TRUE(std::isfinite(lr.LossDB) && std::isfinite(lr.PLoad) && std::isfinite(lr.Efficiency));
      EXPECT_TRUE(std::isfinite(lr.PLossL) && std::isfinite(lr.PLossC));
    }
    TLossResult lr;
    TMatchResult m;
    EvaluatePoint(*k.spec, loss, {std::nan(""), 0}, lr, m);
    EXPECT_EQ(m.Coupling, cplNone);
    EXPECT_EQ(m.SWR, kSwrSentinel);
  }
}

namespace {

// Losses from none at all to a poor tuner, so that ties of the lossless network and
// settings that only losses tell apart both occur.
TLossSpec RandomLosses(TRandomRelayTuners& r) {
  TLossSpec loss;
  const double form = r.Uniform();
  if (form < 0.1) return LosslessLossSpec();
  if (form < 0.2) {
    loss.QL = 0;  // contacts only
    loss.QC = 0;
  } else {
    loss.QL = r.LogUniform(20, 400);
    loss.QC = r.Uniform() < 0.2 ? 0 : r.LogUniform(100, 5000);
  }
  loss.RContact = r.Uniform() < 0.1 ? 0 : r.LogUniform(5e-3, 0.2);
  loss.RSeries = r.Uniform() < 0.2 ? 0 : r.LogUniform(5e-3, 0.2);
  return loss;
}

// A load for the comparison: over the whole chart, at its rim, or below 1 Ω.
complex RandomLoad(TRandomRelayTuners& r, int p, double z0) {
  if (p % 4 == 3) return {r.LogUniform(0.005, 1.0), (r.Uniform() - 0.5) * r.LogUniform(0.1, 2000)};
  const double mag = p % 4 == 2 ? 1.0 - r.LogUniform(1e-5, 1e-3) : std::sqrt(r.Uniform()) * 0.999;
  const double ang = 2 * kPi * r.Uniform();
  return GammaToZ({mag * std::cos(ang), mag * std::sin(ang)}, z0);
}

void ExpectExhaustiveAnswer(const TTunerSpec& s, const TLossSpec& loss, complex z) {
  TLossResult lr;
  TMatchResult m;
  EvaluatePoint(s, loss, z, lr, m);
  const TLossyExhaustiveBest ref = LossyExhaustiveBest(s, loss, z);
  SCOPED_TRACE(testing::Message() << "Z " << z.re << "+j" << z.im << " reference SWR " << ref.SWR << " coupling "
                                  << static_cast<int>(ref.Coupling) << " L " << ref.LIndex << " C " << ref.CIndex
                                  << " extra " << ref.CAntIndex);
  EXPECT_EQ(m.SWR, ref.SWR);
  EXPECT_EQ(m.Coupling, ref.Coupling);
  EXPECT_EQ(m.LIndex, ref.LIndex);
  EXPECT_EQ(m.CIndex, ref.CIndex);
  EXPECT_EQ(m.CAntIndex, ref.CAntIndex);
  EXPECT_EQ(lr.LossDB, ref.LossDB);
  // The fields shown are those of the chosen setting's lossy network.
  const TTunerSpec local = SpecWithExtraC(s, m);
  const TLossResult again = EvaluateLosses(local, loss, m.Coupling, m.LIndex, m.CIndex, z);
  EXPECT_EQ(again.SWR, lr.SWR);
  EXPECT_EQ(again.VC, lr.VC);
  EXPECT_EQ(again.IL, lr.IL);
}

}  // namespace

// The shown setting is the lowest SWR with losses over every setting and coupling, ties
// going to the lower loss: random small tuners of every relay kind, with and without
// extra capacitors and losses, at loads over the chart, at its rim and below 1 Ω.
TEST(EvaluatePoint, RelaySearchEqualsExhaustiveLossySearch) {
  TRandomRelayTuners tuners(20270104);
  int points = 0, extraWins = 0, highPassWins = 0;
  for (int t = 0; t < 300; ++t) {
    TTunerSpec s = tuners.Next({.MaxBits = 5, .BinaryShare = 0.5, .BalancedShare = 0.3, .MinLShare = 0.5});
    const double extra = tuners.Uniform();
    if (extra < 0.2) {
      s.CAnt = tuners.LogUniform(10e-12, 500e-12);
    } else if (extra < 0.4) {
      const bool equal = tuners.Uniform() < 0.5;  // equal capacitors: many equal totals
      const double v = tuners.LogUniform(5e-12, 300e-12);
      for (int i = 0; i < 1 + static_cast<int>(tuners.Uniform() * 3); ++i)
        s.CAntValues.push_back(equal ? v : tuners.LogUniform(5e-12, 500e-12));
    }
    PrepareSpec(s);
    TLossSpec loss = RandomLosses(tuners);
    if (t % 2 == 0) PrecomputeCBank(s, loss);  // the map's tables and the on-the-fly ones
    for (int p = 0; p < 24; ++p) {
      const complex z = RandomLoad(tuners, p, s.Z0);
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p);
      ExpectExhaustiveAnswer(s, loss, z);
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(s, loss, z, lr, m);
      extraWins += HasExtraC(m.Coupling);
      highPassWins += IsHighPass(m.Coupling);
      ++points;
    }
  }
  EXPECT_GT(extraWins, points / 20);
  EXPECT_GT(highPassWins, points / 50);
}

// Full 7 x 7 banks as shipped: binary, balanced and with extra capacitors, default losses.
TEST(EvaluatePoint, RelaySearchEqualsExhaustiveLossySearchOnFullBanks) {
  TRandomRelayTuners r(4711);
  for (int t = 0; t < 6; ++t) {
    TTunerSpec s = DefaultBinaryTunerInputs();
    s.FreqHz = r.LogUniform(1.8e6, 30e6);
    if (t % 3 == 1) s.Balanced = true;
    if (t % 3 == 2) s.CAntValues = {100e-12, 220e-12};
    PrepareSpec(s);
    TLossSpec loss;
    PrecomputeCBank(s, loss);
    for (int p = 0; p < 8; ++p) {
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p);
      ExpectExhaustiveAnswer(s, loss, RandomLoad(r, p, s.Z0));
    }
  }
}

// Many extra capacitors (up to 128 totals, binary or with equal capacitors) on small
// banks: the extra capacitances coupling A passes over as a range must hold no better
// setting, with the map's tables and without.
TEST(EvaluatePoint, RelaySearchEqualsExhaustiveLossySearchWithManyExtraCapacitors) {
  TRandomRelayTuners tuners(20270105);
  for (int t = 0; t < 24; ++t) {
    TTunerSpec s = tuners.Next({.MaxBits = 4, .BinaryShare = 0.5, .BalancedShare = 0.0, .MinLShare = 0.5});
    const int n = 5 + static_cast<int>(tuners.Uniform() * 3);
    const bool equal = t % 3 == 2;
    const double v = tuners.LogUniform(2e-12, 100e-12);
    s.CAntValues.clear();
    for (int i = 0; i < n; ++i) s.CAntValues.push_back(equal ? v : std::ldexp(v, i));
    PrepareSpec(s);
    TLossSpec loss = RandomLosses(tuners);
    if (t % 2 == 0) PrecomputeCBank(s, loss);
    for (int p = 0; p < 8; ++p) {
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p);
      ExpectExhaustiveAnswer(s, loss, RandomLoad(tuners, p, s.Z0));
    }
  }
}

// Larger extra banks (128 to 1024 totals) beside 4- to 6-relay banks, whose search runs coil
// by coil over all extra capacitances at once, with the map's pair table: the default
// tuner's steps at several frequencies, default and random losses, and loads over the
// chart, at its rim, below 1 Ω and where nothing matches well (a poor best leaves a large
// disk, the hardest case for the bounds).
TEST(EvaluatePoint, RelaySearchEqualsExhaustiveLossySearchWithLargeExtraBanks) {
  TRandomRelayTuners r(20270106);
  const complex poorMatches[] = {{0.098, 79.568}, {0.562, 219.1}, {0.029, -11.41}, {2.486, 2.762}, {10.0, 420.0}};
  for (int t = 0; t < 6; ++t) {
    TTunerSpec s = DefaultBinaryTunerInputs();
    s.LBits = t >= 4 ? 4 : (t % 2 ? 5 : 6);
    s.CBits = t >= 4 ? 4 : (t % 2 ? 6 : 5);
    s.LStep = t >= 4 ? 800e-9 : 200e-9;
    s.CStep = t >= 4 ? 80e-12 : 20e-12;
    s.FreqHz = t < 2 ? 3.5e6 : r.LogUniform(1.8e6, 30e6);
    const int n = t >= 4 ? 10 : (t % 2 ? 8 : 7);
    const double step = t == 3 ? 10e-12 : 4e-12;
    for (int i = 0; i < n; ++i) s.CAntValues.push_back(std::ldexp(step, i));
    PrepareSpec(s);
    TLossSpec loss = t % 2 ? RandomLosses(r) : TLossSpec{};
    PrecomputeCBank(s, loss);
    ASSERT_FALSE(loss.RelayTables.PairB.empty());
    for (int p = 0; p < 10; ++p) {
      SCOPED_TRACE(testing::Message() << "tuner " << t << " point " << p);
      ExpectExhaustiveAnswer(s, loss, p < 5 ? poorMatches[p] : RandomLoad(r, p, s.Z0));
    }
  }
}

// Loads where the lossless choice and its neighbours miss what the shipped tuners can do
// (default losses): the right capacitor lies steps away at low resistance, a balanced
// tuner far off, and a Pi whose lossless ties hide a setting of far lower loss.
TEST(EvaluatePoint, RelaySearchFindsWhatTheNeighboursMiss) {
  const auto tuner = [](double freqMHz, double lStep, bool balanced, TDoubleArr extra) {
    TTunerSpec s = DefaultBinaryTunerInputs();
    s.FreqHz = freqMHz * 1e6;
    s.LStep = lStep;
    s.Balanced = balanced;
    s.CAntValues = std::move(extra);
    PrepareSpec(s);
    return s;
  };
  const struct {
    const char* name;
    TTunerSpec spec;
    complex z;
    double swrLo, swrHi;  // the neighbours showed 1.93, 62.4 and 1.89 (5.3 dB, coupling 4)
    double maxLossDB;
    TCoupling coupling;
  } cases[] = {
      {"7x7 binary, 14.2 MHz", tuner(14.2, 100e-9, false, {}), {3.24, -21.0}, 1.45, 1.47, 1.0, cplB},
      {"balanced 7x7, 1.8 MHz", tuner(1.8, 50e-9, true, {}), {0.022, -44.1}, 1.22, 1.24, 90, cplHighPassAnt},
      {"Pi, 30 MHz", tuner(30, 100e-9, false, {100e-12, 220e-12}), {47.3, 616}, 1.0, 1.80, 0.7, cplA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLossSpec exact;
    PrecomputeCBank(c.spec, exact);
    TLossSpec old = exact;
    old.RelaySearch = TRelaySearch::Neighbours;
    TLossResult lr, lrOld;
    TMatchResult m, mOld;
    EvaluatePoint(c.spec, exact, c.z, lr, m);
    EvaluatePoint(c.spec, old, c.z, lrOld, mOld);
    EXPECT_GE(m.SWR, c.swrLo);
    EXPECT_LE(m.SWR, c.swrHi);
    EXPECT_LT(lr.LossDB, c.maxLossDB);
    EXPECT_EQ(m.Coupling, c.coupling);
    EXPECT_LT(m.SWR, mOld.SWR - 0.2);
    ExpectExhaustiveAnswer(c.spec, exact, c.z);
  }
}

// A map cell and `vindulo-cli point --z` with the impedance the map's CSV prints for it
// must give the same answer. The point's load comes back through Γ and so differs from
// the cell's in the last bits; the Pi tuner's extra capacitors duplicate bank totals, so
// without losses many settings tie there, and only the tie rule keeps the choice stable.
TEST(EvaluatePoint, MapCellAndTypedImpedanceAgree) {
  TTunerSpec s = DefaultBinaryTunerInputs();
  s.FreqHz = 7.1e6;
  s.CAntValues = {100e-12, 220e-12};
  PrepareSpec(s);
  const TFeedAtFreq noFeed = PrepareFeed(TFeedSpec{}, s.FreqHz);
  int differs[2] = {0, 0};
  for (const TRelaySearch search : {TRelaySearch::Exact, TRelaySearch::Neighbours}) {
    TLossSpec loss;
    loss.RelaySearch = search;
    PrecomputeCBank(s, loss);
    TRandomRelayTuners r(150);
    const int n = 520;
    for (int i = 0; i < 400; ++i) {
      const int row = static_cast<int>(r.Uniform() * n), col = static_cast<int>(r.Uniform() * n);
      const complex cell{(col + 0.5) * 2.0 / n - 1.0, 1.0 - (row + 0.5) * 2.0 / n};
      if (Norm2(cell) >= 0.9999) continue;
      const complex typed = ZToGamma(GammaToZ(cell, s.Z0), s.Z0);
      TAntennaEvaluation a, b;
      EvaluateAntenna(s, noFeed, loss, cell, a);
      EvaluateAntenna(s, noFeed, loss, typed, b);
      const bool same = static_cast<float>(a.Match.SWR) == static_cast<float>(b.Match.SWR) &&
                        a.Match.Coupling == b.Match.Coupling && a.Match.LIndex == b.Match.LIndex &&
                        a.Match.CIndex == b.Match.CIndex && a.Match.CAntIndex == b.Match.CAntIndex &&
                        static_cast<float>(a.TotalLossDB) == static_cast<float>(b.TotalLossDB);
      differs[search == TRelaySearch::Neighbours] += !same;
      if (search == TRelaySearch::Exact) {
        SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
        EXPECT_TRUE(same) << a.Match.SWR << " " << b.Match.SWR;
      }
    }
  }
  EXPECT_EQ(differs[0], 0);
  // The older search has no tie rule: the same loads show what this guards against.
  EXPECT_GT(differs[1], 0);
}

// The relay search's own table of capacitor combinations, built without the map's table,
// holds exactly what the lossy network takes for each combination.
TEST(EvaluatePoint, RelayTablesHoldTheNetworksBankAdmittances) {
  TRandomRelayTuners r(99);
  for (int t = 0; t < 40; ++t) {
    TTunerSpec s = r.Next({.MaxBits = 8, .BinaryShare = 0.5, .BalancedShare = 0.5, .MinLShare = 0.5});
    PrepareSpec(s);
    TLossSpec loss = RandomLosses(r);
    TRelayTables tables;
    BuildRelayTables(s, loss, tables);
    const double w = 2 * kPi * s.FreqHz;
    for (size_t c = 0; c < s.CTotals.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "tuner " << t << " combination " << c);
      const complex y = CBankAdmittance(s, loss, static_cast<int32_t>(c), w);
      EXPECT_EQ(tables.YC[c].re, y.re);
      EXPECT_EQ(tables.YC[c].im, y.im);
    }
  }
}
