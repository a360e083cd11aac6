#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <bit>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "core/steplesstuner.h"
#include "core/pointeval.h"
#include "support/lossless.h"
#include "reference/stepless_dense.h"

namespace {

constexpr double kUH = 1e-6, kPF = 1e-12;

struct TElement {
  bool IsL;
  double Min;
  double Max;
};

TTunerSpec SteplessSpec(double freqHz, bool isPi, const std::array<TElement, 3>& e, double cIn = 0.0) {
  TTunerSpec s;
  s.FreqHz = freqHz;
  s.Z0 = 50.0;
  s.CIn = cIn;
  s.IsStepless = true;
  s.IsPi = isPi;
  for (size_t k = 0; k < 3; ++k) {
    s.ElemIsL[k] = e[k].IsL;
    s.ElemMin[k] = e[k].Min;
    s.ElemMax[k] = e[k].Max;
  }
  PrepareSpec(s);
  return s;
}

struct TNamedTuner {
  const char* Name;
  TTunerSpec Spec;
};

// Loads the T low-pass at 1.8 MHz matches only in the later looks of the search: between two
// grid values along element 3, under the second peak of a pinned scan, and by walking down
// the reflection from a fair setting just above SWR 1.2.
const std::vector<complex> kLateLoads = {{19.5368, 7.1416}, {14.3762, -48.4069}, {19.2839, -88.8005}};

// The tuners of the speed cases and one of each other variant.
std::vector<TNamedTuner> Tuners() {
  return {
      {"T high-pass 3.5 MHz",
       SteplessSpec(3.5e6, false,
                    {{{false, 25 * kPF, 250 * kPF}, {true, 0.3 * kUH, 28 * kUH}, {false, 25 * kPF, 250 * kPF}}})},
      {"Pi low-pass 7.1 MHz",
       SteplessSpec(7.1e6, true,
                    {{{false, 20 * kPF, 1000 * kPF}, {true, 0.3 * kUH, 25 * kUH}, {false, 50 * kPF, 3000 * kPF}}},
                    15 * kPF)},
      {"T low-pass 14 MHz",
       SteplessSpec(14e6, false,
                    {{{true, 0.2 * kUH, 20 * kUH}, {false, 20 * kPF, 1500 * kPF}, {true, 0.2 * kUH, 20 * kUH}}},
                    10 * kPF)},
      {"Pi high-pass 10.1 MHz",
       SteplessSpec(10.1e6, true,
                    {{{true, 0.5 * kUH, 30 * kUH}, {false, 15 * kPF, 500 * kPF}, {true, 0.5 * kUH, 30 * kUH}}})},
      // Its matches near 20 ohms lie between grid values or under a second peak (kLateLoads).
      {"T low-pass 1.8 MHz",
       SteplessSpec(1.8e6, false,
                    {{{true, 0.2 * kUH, 20 * kUH}, {false, 20 * kPF, 1000 * kPF}, {true, 0.2 * kUH, 20 * kUH}}})},
  };
}

complex LoadFromGamma(complex g, double zref) { return GammaToZ(g, zref); }

complex RandomLoad(std::mt19937_64& rng, double maxGamma) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double r = maxGamma * std::sqrt(u(rng)), phi = 2.0 * kPi * u(rng);
  return LoadFromGamma({r * std::cos(phi), r * std::sin(phi)}, 50.0);
}

// ---- An independent model of the lossy ladder, for the dense reference search. ----

struct TLadder {
  double Omega, InvQL, InvQC, RContact, RSeries;
  complex Stray;
  bool IsPi;
  std::array<bool, 3> IsL;

  TLadder(const TTunerSpec& s, const TLossSpec& loss)
      : Omega(2.0 * kPi * s.FreqHz),
        InvQL(CoilQ(loss, s.FreqHz) > 0.0 ? 1.0 / CoilQ(loss, s.FreqHz) : 0.0),
        InvQC(loss.QC > 0.0 ? 1.0 / loss.QC : 0.0),
        RContact(loss.RContact),
        RSeries(loss.RSeries),
        Stray{Omega * s.CIn * InvQC, Omega * s.CIn},
        IsPi(s.IsPi),
        IsL(s.ElemIsL) {}

  complex Z(int k, double v) const {
    complex z = IsL[static_cast<size_t>(k)] ? complex{Omega * v * InvQL + RContact, Omega * v}
                                            : Recip(complex{Omega * v * InvQC, Omega * v});
    if (k == (IsPi ? 1 : 0)) z.re += RSeries;
    return z;
  }

  // Impedance the transmitter sees.
  complex ZIn(complex zAnt, const std::array<complex, 3>& z) const {
    if (!IsPi) return Recip(Recip(Recip(Recip(zAnt + z[2]) + Recip(z[1])) + z[0]) + Stray);
    return Recip(Recip(Recip(Recip(zAnt) + Recip(z[2])) + z[1]) + Recip(z[0]) + Stray);
  }
};

double Gamma2(complex z) { return Norm2(ZToGamma(z, 50.0)); }

}  // namespace

TEST(Stepless, ElementNamesAndPositions) {
  struct Case {
    const char* name;
    bool isPi;
    std::array<bool, 3> isL;
    std::array<const char*, 3> names;
    std::array<bool, 3> series;
  };
  const Case cases[] = {
      {"T høypass", false, {false, true, false}, {"C1", "L", "C2"}, {true, false, true}},
      {"T lavpass", false, {true, false, true}, {"L1", "C", "L2"}, {true, false, true}},
      {"Pi lavpass", true, {false, true, false}, {"C1", "L", "C2"}, {false, true, false}},
      {"Pi høypass", true, {true, false, true}, {"L1", "C", "L2"}, {false, true, false}},
      {"two of a kind side by side", false, {true, false, false}, {"L", "C1", "C2"}, {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTunerSpec s;
    s.IsStepless = true;
    s.IsPi = c.isPi;
    s.ElemIsL = c.isL;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(SteplessElementName(s, k), c.names[static_cast<size_t>(k)]);
      EXPECT_EQ(IsSeriesPosition(s, k), c.series[static_cast<size_t>(k)]);
    }
  }
}

// The network model against an independently written ladder; without any loss every
// setting is fully efficient and a good match scores 3.
TEST(Stepless, NetworkModel) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const TLossSpec lossless = LosslessLossSpec();
  for (const TNamedTuner& t : Tuners()) {
    SCOPED_TRACE(t.Name);
    for (const TLossSpec& loss : {TLossSpec{}, lossless}) {
      TTunerSpec spec = t.Spec;
      if (loss.QC == 0.0) spec.CIn = 0.0;
      const TSteplessContext ctx = MakeSteplessContext(spec, loss);
      const TLadder ladder(spec, loss);
      for (int i = 0; i < 50; ++i) {
        const complex z = RandomLoad(rng, 0.95);
        std::array<double, 3> v;
        std::array<complex, 3> zs;
        for (size_t k = 0; k < 3; ++k) {
          v[k] = spec.ElemMin[k] * std::pow(spec.ElemMax[k] / spec.ElemMin[k], u(rng));
          zs[k] = ladder.Z(static_cast<int>(k), v[k]);
        }
        const TSteplessPoint p = SteplessNetwork(ctx, z, v);
        EXPECT_NEAR(p.Gamma2, Gamma2(ladder.ZIn(z, zs)), 1e-12);
        const TSteplessAnalysis a = SteplessAnalysis(ctx, z, v, 100.0);
        if (loss.QC == 0.0) {
          EXPECT_EQ(p.Eta, 1.0);
          EXPECT_NEAR(a.Loss.Efficiency, 1.0, 1e-12);
        } else {
          // The chain of power shares and the power walk through the ladder are two derivations.
          EXPECT_NEAR(p.Eta, a.Loss.Efficiency, 1e-9);
          EXPECT_LT(p.Eta, 1.0);
        }
      }
    }
  }
  // A good lossless match: efficiency 1, no loss in dB.
  TTunerSpec s = Tuners()[0].Spec;
  TLossResult lr;
  TMatchResult mr;
  EvaluatePoint(s, lossless, {25.0, 10.0}, lr, mr);
  EXPECT_LE(mr.SWR, 1.2);
  EXPECT_NEAR(lr.Efficiency, 1.0, 1e-12);
  EXPECT_NEAR(lr.LossDB, 0.0, 1e-9);
}

// Accepted power splits exactly into antenna power and losses; currents and voltages agree with
// the impedances; the point result carries the search's values.
TEST(Stepless, PowerBalanceAndStress) {
  std::mt19937_64 rng(3);
  TLossSpec loss;
  loss.PowerW = 400.0;
  for (const TNamedTuner& t : Tuners()) {
    SCOPED_TRACE(t.Name);
    const TLadder ladder(t.Spec, loss);
    for (int i = 0; i < 25; ++i) {
      const complex z = RandomLoad(rng, 0.97);
      TLossResult lr;
      TMatchResult mr;
      EvaluatePoint(t.Spec, loss, z, lr, mr);
      SCOPED_TRACE(testing::Message() << z.re << " " << z.im);
      EXPECT_EQ(mr.Coupling, cplStepless);
      EXPECT_EQ(mr.LIndex, 0);
      EXPECT_EQ(mr.CIndex, 0);
      EXPECT_EQ(mr.SWR, lr.SWR);
      std::array<complex, 3> zs;
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_GE(mr.ElemValue[k], t.Spec.ElemMin[k] * (1 - 1e-12));
        EXPECT_LE(mr.ElemValue[k], t.Spec.ElemMax[k] * (1 + 1e-12));
        zs[k] = ladder.Z(static_cast<int>(k), mr.ElemValue[k]);
      }
      const complex zIn = ladder.ZIn(z, zs);
      EXPECT_NEAR(lr.ZIn.re, zIn.re, 1e-9 * Abs(zIn));
      EXPECT_NEAR(lr.ZIn.im, zIn.im, 1e-9 * Abs(zIn));
      EXPECT_NEAR(lr.PAccepted, (1.0 - Gamma2(zIn)) * loss.PowerW, 1e-9 * loss.PowerW);
      EXPECT_NEAR(lr.PLoad + lr.PLossL + lr.PLossC, lr.PAccepted, 1e-9 * lr.PAccepted);
      EXPECT_GT(lr.PLossL, 0.0);
      EXPECT_GT(lr.PLossC, 0.0);

      const TSteplessStress st = SteplessStress(t.Spec, loss, mr.ElemValue, z);
      double vc = 0, il = 0, vl = 0, ic = 0, lossL = 0;
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(st.V[k], Abs(zs[k]) * st.I[k], 1e-9 * (st.V[k] + 1.0));
        if (t.Spec.ElemIsL[k]) {
          il = std::max(il, st.I[k]);
          vl = std::max(vl, st.V[k]);
          lossL += st.I[k] * st.I[k] * zs[k].re;
        } else {
          ic = std::max(ic, st.I[k]);
          vc = std::max(vc, st.V[k]);
        }
      }
      EXPECT_EQ(lr.VC, vc);
      EXPECT_EQ(lr.IL, il);
      EXPECT_EQ(lr.VL, vl);
      EXPECT_EQ(lr.IC, ic);
      EXPECT_NEAR(lr.PLossL, lossL, 1e-9 * lr.PAccepted);
      EXPECT_EQ(lr.VCAnt, 0.0);
      EXPECT_EQ(lr.ICAnt, 0.0);
      EXPECT_EQ(mr.Limit == limMatched, mr.SWR <= 1.2);
    }
  }
}

// Wherever some setting within the limits reaches SWR 1.2 (a dense search over all three
// elements finds it), the search reports 1.2 or better: the four kinds as shipped at both ends
// of the bands and between, the tuners of the speed cases, and loads over the whole chart.
// Among them the T low-pass at 1.8 MHz whose match lies in a window narrower than the grid
// along element 3, loads whose good match sits beside a fair one of higher efficiency, and a
// table of loads from a scan of the shipped kinds over the chart at 1.8 to 28.5 MHz where the
// search once ended just above 1.2 with 1.19 within reach.
TEST(Stepless, ReachesSwr12WhereverTheDenseSearchDoes) {
  struct TCase {
    std::string Name;
    TTunerSpec Spec;
  };
  std::vector<TCase> cases;
  const std::array<TElement, 3> tLow{{{true, 0.2 * kUH, 20 * kUH}, {false, 20 * kPF, 1000 * kPF}, {true, 0.2 * kUH, 20 * kUH}}};
  const std::array<TElement, 3> tHigh{{{false, 25 * kPF, 250 * kPF}, {true, 0.3 * kUH, 28 * kUH}, {false, 25 * kPF, 250 * kPF}}};
  const std::array<TElement, 3> piLow{{{false, 20 * kPF, 1000 * kPF}, {true, 0.3 * kUH, 25 * kUH}, {false, 50 * kPF, 3000 * kPF}}};
  const std::array<TElement, 3> piHigh{{{true, 0.5 * kUH, 30 * kUH}, {false, 20 * kPF, 500 * kPF}, {true, 0.5 * kUH, 30 * kUH}}};
  for (const double f : {1.8e6, 7.1e6, 28.5e6}) {
    const std::string mhz = " " + std::to_string(f / 1e6) + " MHz";
    cases.push_back({"T lavpass" + mhz, SteplessSpec(f, false, tLow)});
    cases.push_back({"T høypass" + mhz, SteplessSpec(f, false, tHigh)});
    cases.push_back({"Pi lavpass" + mhz, SteplessSpec(f, true, piLow)});
    cases.push_back({"Pi høypass" + mhz, SteplessSpec(f, true, piHigh)});
  }
  for (const TNamedTuner& t : Tuners()) cases.push_back({t.Name, t.Spec});
  const size_t randomCases = cases.size();
  // The shipped kinds at two more frequencies, for the loads of the table below only.
  for (const double f : {3.5e6, 14.2e6}) {
    const std::string mhz = " " + std::to_string(f / 1e6) + " MHz";
    cases.push_back({"T lavpass" + mhz, SteplessSpec(f, false, tLow)});
    cases.push_back({"T høypass" + mhz, SteplessSpec(f, false, tHigh)});
    cases.push_back({"Pi lavpass" + mhz, SteplessSpec(f, true, piLow)});
    cases.push_back({"Pi høypass" + mhz, SteplessSpec(f, true, piHigh)});
  }
  // The case of a shipped kind (0 T lavpass, 1 T høypass, 2 Pi lavpass, 3 Pi høypass) at f.
  auto shipped = [&](size_t kind, double f) -> size_t {
    if (f == 1.8e6) return kind;
    if (f == 7.1e6) return 4 + kind;
    if (f == 28.5e6) return 8 + kind;
    return randomCases + (f == 3.5e6 ? 0 : 4) + kind;
  };

  struct TLoad {
    size_t Case;
    complex Z;
    double Dense = 0.0, Found = 0.0;
  };
  std::vector<TLoad> loads = {{0, {19.5, -6.9}}, {0, {19.5368, 7.1416}}, {0, {14.3762, -48.4069}}};
  // Loads of a scan over the chart where the best setting the grids and refinements found
  // lay just above SWR 1.2 (1.2008 to 1.21) with a setting of 1.19 to 1.199 within the limits,
  // three at the rim of the T low-pass's reach (found 1.20, 1.43 and 1.65) whose good match
  // has its capacitor and output coil at their maxima, far from the best-scored setting, and
  // two (found 1.26 and 1.43) whose good match has elements 1 and 2 both at a limit.
  const struct {
    size_t Kind;
    double F;
    complex Z;
  } borderline[] = {
      {2, 1.8e6, {31.2525, 1.9818}},  {2, 3.5e6, {16.6071, 5.8114}},   {2, 3.5e6, {14.4215, 7.8087}},
      {2, 3.5e6, {16.5850, 5.9187}},  {2, 3.5e6, {17.3662, 4.8335}},   {2, 3.5e6, {18.1862, 3.0853}},
      {2, 7.1e6, {6.0564, 2.0839}},   {2, 7.1e6, {6.5258, 1.2702}},    {3, 7.1e6, {28.1934, 11.8854}},
      {3, 14.2e6, {17.8733, -3.2321}}, {3, 14.2e6, {17.4472, -4.2344}}, {3, 14.2e6, {18.2755, -1.8536}},
      {3, 14.2e6, {18.3034, -1.2363}}, {0, 1.8e6, {32.0230, -79.4328}}, {0, 1.8e6, {26.8297, -82.7397}},
      {0, 1.8e6, {23.0930, -85.6952}}, {2, 1.8e6, {64.2176, -367.9578}}, {1, 28.5e6, {35.1541, 150.5049}},
  };
  for (const auto& b : borderline) loads.push_back({shipped(b.Kind, b.F), b.Z});
  std::mt19937_64 rng(99);
  for (size_t c = 0; c < randomCases; ++c)
    for (int i = 0; i < 24; ++i) loads.push_back({c, RandomLoad(rng, 0.99)});
  const TLossSpec loss;
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (size_t i; (i = next.fetch_add(1)) < loads.size();) {
        TLoad& l = loads[i];
        l.Dense = DenseSteplessSearch(cases[l.Case].Spec, loss, l.Z).Swr();
        TLossResult lr;
        TMatchResult mr;
        EvaluateStepless(cases[l.Case].Spec, loss, l.Z, mr, lr);
        l.Found = mr.SWR;
      }
    });
  for (std::thread& t : threads) t.join();

  int reachable = 0;
  for (const TLoad& l : loads) {
    // The dense search is a reference, never better than what exists.
    EXPECT_GE(l.Dense, 1.0);
    if (l.Dense > kMatchedSwr) continue;
    ++reachable;
    EXPECT_LE(l.Found, kMatchedSwr) << cases[l.Case].Name << ", load " << l.Z.re << " " << l.Z.im
                                    << ": the dense search reaches " << l.Dense;
  }
  EXPECT_GT(reachable, 200);
  // Every load of the table is reachable by the dense search.
  for (size_t i = 3; i < 3 + std::size(borderline); ++i)
    EXPECT_LE(loads[i].Dense, kMatchedSwr) << cases[loads[i].Case].Name << ", load " << loads[i].Z.re << " "
                                           << loads[i].Z.im;
  // The case that used to read 1.99 "C for liten".
  EXPECT_LE(loads[0].Found, 1.05);
}

// The limit names the element that ran into its range.
TEST(Stepless, LimitCodes) {
  struct Case {
    const char* name;
    TTunerSpec spec;
    complex load;
    int32_t limit;
  };
  const std::vector<TNamedTuner> t = Tuners();
  const std::vector<Case> cases = {
      // A big capacitive load wants more than 28 µH across the T.
      {"inductor at its maximum", t[0].Spec, {1.0, -3000.0}, limNeedMoreL},
      // The Pi's input capacitor cannot bring 1 - j3000 ohms down to 50.
      {"capacitor at its maximum", t[1].Spec, {1.0, -3000.0}, limNeedMoreC},
      // The series capacitor of the T low-pass cannot get smaller than 20 pF.
      {"capacitor at its minimum", t[2].Spec, {1.0, 1000.0}, limMinCTooLarge},
      // The Pi high-pass's input coil cannot get smaller than 0.5 µH.
      {"inductor at its minimum", t[3].Spec, {1.0, -3000.0}, limMinLTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLossResult lr;
    TMatchResult mr;
    EvaluatePoint(c.spec, TLossSpec{}, c.load, lr, mr);
    EXPECT_GT(mr.SWR, 1.2);
    EXPECT_EQ(mr.Limit, c.limit);
    // The code follows from the values: a limit reached, or none.
    bool atLimit = false;
    for (size_t k = 0; k < 3; ++k)
      atLimit =
          atLimit || mr.ElemValue[k] >= 0.999999 * c.spec.ElemMax[k] || mr.ElemValue[k] <= 1.000001 * c.spec.ElemMin[k];
    EXPECT_EQ(atLimit, c.limit != limNeedOtherCoupling);
  }
}

// With element 1 fixed no solve along element 3 lands in its range; the searches with element 1
// tuned still find a match. Loads made for known values (the ladder undone from a 50-ohm input)
// that stay within SWR 1.2 once losses are counted.
TEST(Stepless, FixedInputElementStillMatches) {
  const double f = 3.5e6, w = 2.0 * kPi * f;
  const double c1 = 100 * kPF;
  const TTunerSpec s =
      SteplessSpec(f, false, {{{false, c1, c1}, {true, 0.3 * kUH, 28 * kUH}, {false, 25 * kPF, 250 * kPF}}});
  struct Values {
    double l, c3;
  };
  for (const Values v : {Values{8 * kUH, 100 * kPF}, Values{8 * kUH, 150 * kPF}, Values{8 * kUH, 250 * kPF}}) {
    SCOPED_TRACE(testing::Message() << v.l << " " << v.c3);
    complex z = complex{50.0, 0.0} - complex{0.0, -1.0 / (w * c1)};
    z = Recip(Recip(z) - Recip(complex{0.0, w * v.l}));
    z = z - complex{0.0, -1.0 / (w * v.c3)};
    ASSERT_GT(z.re, 0.0);
    TLossResult lr;
    TMatchResult mr;
    EvaluatePoint(s, TLossSpec{}, z, lr, mr);
    EXPECT_EQ(mr.Limit, limMatched) << mr.SWR;
    EXPECT_EQ(mr.ElemValue[0], c1);
    EXPECT_NEAR(mr.ElemValue[1], v.l, 0.1 * v.l);
  }
  // Nothing variable at all: the one setting there is.
  const TTunerSpec fixed = SteplessSpec(f, true, {{{false, c1, c1}, {true, 2 * kUH, 2 * kUH}, {false, c1, c1}}});
  TLossResult lr;
  TMatchResult mr;
  EvaluatePoint(fixed, TLossSpec{}, {30.0, 20.0}, lr, mr);
  EXPECT_EQ(mr.ElemValue, fixed.ElemMin);
  EXPECT_TRUE(std::isfinite(lr.LossDB));
}

// Loads at the edge of the chart give finite numbers and the sentinels, never NaN.
TEST(Stepless, DegenerateLoadsStayFinite) {
  for (const TNamedTuner& t : Tuners()) {
    for (const complex z : {complex{1e-9, 30.0}, complex{0.0, 0.0}, complex{0.0, -80.0}, complex{1e9, 1e9},
                            complex{1e12, 0.0}, LoadFromGamma({0.9999999, 0.0}, 50.0),
                            LoadFromGamma({-0.9999999, 0.0}, 50.0), LoadFromGamma({0.0, 0.9999999}, 50.0)}) {
      SCOPED_TRACE(testing::Message() << t.Name << ": " << z.re << " " << z.im);
      TLossResult lr;
      TMatchResult mr;
      EvaluateStepless(t.Spec, TLossSpec{}, z, mr, lr);
      for (const double v : {lr.ZIn.re, lr.ZIn.im, lr.PAccepted, lr.PLoad, lr.PLossL, lr.PLossC, lr.VC, lr.IL, lr.VL,
                             lr.IC, mr.ElemValue[0], mr.ElemValue[1], mr.ElemValue[2]})
        EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(mr.SWR, 1.0);
      EXPECT_LE(mr.SWR, kSwrSentinel);
      EXPECT_GE(lr.LossDB, 0.0);
      EXPECT_LE(lr.LossDB, kTunerLossSentinelDB);
      EXPECT_EQ(mr.Coupling, cplStepless);
    }
  }
}

// The search keeps what it works out from the tuner and the losses for the next load of the
// same thread. A following evaluation with any of those inputs changed must give exactly
// what a thread that never saw the first tuner gives.
TEST(Stepless, AChangedTunerOnTheSameThreadGivesTheFreshResult) {
  struct TChange {
    const char* Name;
    std::function<void(TTunerSpec&, TLossSpec&)> Apply;
  };
  const std::vector<TChange> changes = {
      {"element 1 minimum", [](TTunerSpec& s, TLossSpec&) { s.ElemMin[0] *= 1.5; }},
      {"element 2 maximum", [](TTunerSpec& s, TLossSpec&) { s.ElemMax[1] *= 0.5; }},
      {"element 3 minimum", [](TTunerSpec& s, TLossSpec&) { s.ElemMin[2] *= 2.0; }},
      {"frequency", [](TTunerSpec& s, TLossSpec&) { s.FreqHz *= 1.01; }},
      {"input capacitance", [](TTunerSpec& s, TLossSpec&) { s.CIn += 5 * kPF; }},
      {"kind", [](TTunerSpec& s, TLossSpec&) { s.IsPi = !s.IsPi; }},
      {"element kinds", [](TTunerSpec& s, TLossSpec&) { for (bool& l : s.ElemIsL) l = !l; }},
      {"coil Q", [](TTunerSpec&, TLossSpec& l) { l.QL = 60.0; }},
      {"capacitor Q", [](TTunerSpec&, TLossSpec& l) { l.QC = 300.0; }},
      {"series resistance", [](TTunerSpec&, TLossSpec& l) { l.RSeries = 0.5; }},
      {"contact resistance", [](TTunerSpec&, TLossSpec& l) { l.RContact = 0.0; }},
  };
  const std::vector<complex> loads = {{50.0, 0.0}, {12.0, -35.0}, {400.0, 250.0}, {3.0, 8.0}};
  auto evaluate = [&](const TTunerSpec& spec, const TLossSpec& loss) {
    std::vector<TMatchResult> out;
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult mr;
      EvaluateStepless(spec, loss, z, mr, lr);
      out.push_back(mr);
    }
    return out;
  };
  for (const TNamedTuner& t : Tuners()) {
    for (const TChange& c : changes) {
      SCOPED_TRACE(testing::Message() << t.Name << ", changed " << c.Name);
      TTunerSpec spec = t.Spec;
      TLossSpec loss;
      evaluate(spec, loss);
      c.Apply(spec, loss);
      const std::vector<TMatchResult> after = evaluate(spec, loss);
      std::vector<TMatchResult> fresh;
      std::thread([&] { fresh = evaluate(spec, loss); }).join();
      ASSERT_EQ(after.size(), fresh.size());
      for (size_t i = 0; i < after.size(); ++i) {
        for (size_t k = 0; k < 3; ++k)
          EXPECT_EQ(std::bit_cast<uint64_t>(after[i].ElemValue[k]), std::bit_cast<uint64_t>(fresh[i].ElemValue[k]))
              << "load " << i << ", element " << k + 1;
        EXPECT_EQ(std::bit_cast<uint64_t>(after[i].SWR), std::bit_cast<uint64_t>(fresh[i].SWR)) << "load " << i;
      }
    }
  }
}

// Where the processor has AVX2 the search runs on its instructions; every result must keep
// the bits of the x86-64 baseline build (no fused multiply-add, the same order of operations),
// for every tuner kind and for loads over the whole chart and at its edge.
TEST(Stepless, InstructionSetDoesNotChangeABit) {
  std::mt19937_64 rng(20);
  std::vector<complex> loads = {{50.0, 0.0}, {1e-9, 30.0}, {0.0, -80.0}, {1e9, 1e9}, {0.0, 0.0}};
  loads.insert(loads.end(), kLateLoads.begin(), kLateLoads.end());
  for (int i = 0; i < 60; ++i) loads.push_back(RandomLoad(rng, 0.97));
  auto evaluate = [&](const TTunerSpec& spec, bool baseline) {
    const bool before = SteplessUsesBaselineOnly(baseline);
    std::vector<std::array<double, 5>> out;
    for (const complex z : loads) {
      TLossResult lr;
      TMatchResult mr;
      EvaluateStepless(spec, TLossSpec{}, z, mr, lr);
      out.push_back({mr.ElemValue[0], mr.ElemValue[1], mr.ElemValue[2], lr.SWR, lr.Efficiency});
    }
    SteplessUsesBaselineOnly(before);
    return out;
  };
  for (const TNamedTuner& t : Tuners()) {
    SCOPED_TRACE(t.Name);
    const auto best = evaluate(t.Spec, false);
    const auto baseline = evaluate(t.Spec, true);
    for (size_t i = 0; i < loads.size(); ++i)
      for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(std::bit_cast<uint64_t>(best[i][k]), std::bit_cast<uint64_t>(baseline[i][k]))
            << "load " << loads[i].re << " " << loads[i].im << ", quantity " << k;
  }
}

namespace {
uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// Each load searched alone; the loads must hold both matched and unmatched ones.
struct TLoneResults {
  std::vector<TMatchResult> Match;
  std::vector<TLossResult> Loss;
};
TLoneResults SearchedAlone(const TTunerSpec& spec, const TLossSpec& loss, const std::vector<complex>& loads) {
  TLoneResults r{std::vector<TMatchResult>(loads.size()), std::vector<TLossResult>(loads.size())};
  for (size_t i = 0; i < loads.size(); ++i) EvaluateStepless(spec, loss, loads[i], r.Match[i], r.Loss[i]);
  const auto matched =
      std::count_if(r.Match.begin(), r.Match.end(), [](const TMatchResult& m) { return m.SWR <= kMatchedSwr; });
  EXPECT_GT(matched, 0);
  EXPECT_LT(matched, static_cast<long>(loads.size()));
  return r;
}
}  // namespace

// Every instruction set searches a batch of loads in groups of its own width (eight lanes on
// AVX-512, four on AVX2 and the baseline), and the last group of a batch is often not full or
// holds one load alone. Each load must keep, in every such place, the bits the baseline gives
// it searched alone: matched and unmatched loads (which take the longer way) share the groups.
TEST(Stepless, BatchesOnEveryInstructionSetGiveTheBaselineLoneBits) {
  std::mt19937_64 rng(23);
  std::vector<complex> loads = {{50.0, 0.0}, {1e-9, 30.0}, {0.0, -80.0}, {1e9, 1e9}, {0.0, 0.0}, {2.0, 0.0}};
  for (int i = 0; i < 53; ++i) loads.push_back(RandomLoad(rng, i % 4 == 0 ? 0.995 : 0.9));
  loads.insert(loads.begin() + 3, kLateLoads.begin(), kLateLoads.end());
  // Batch sizes: one load alone, a part of a group, a full group of either width, a full group
  // and one load, a group of eight and a part of one, and all loads at once.
  const std::vector<size_t> batchSizes = {1, 3, 4, 5, 8, 9, 12, 13, 16, 59};
  const std::vector<TSteplessInstructions> sets = {TSteplessInstructions::Baseline, TSteplessInstructions::Avx2,
                                                   TSteplessInstructions::Avx512};
  TLossSpec loss;
  loss.RSeries = 0.2;
  for (const TNamedTuner& t : Tuners()) {
    SCOPED_TRACE(t.Name);
    const TSteplessInstructions before = SteplessUsesAtMost(TSteplessInstructions::Baseline);
    const TLoneResults lone = SearchedAlone(t.Spec, loss, loads);
    const std::vector<TMatchResult>& alone = lone.Match;
    const std::vector<TLossResult>& aloneLoss = lone.Loss;
    for (const TSteplessInstructions set : sets) {
      SteplessUsesAtMost(set);
      SCOPED_TRACE(testing::Message() << "instruction set " << static_cast<int>(SteplessInstructionsInUse()));
      for (const size_t batch : batchSizes) {
        SCOPED_TRACE(testing::Message() << "batches of " << batch);
        std::vector<TMatchResult> together(loads.size());
        std::vector<TLossResult> togetherLoss(loads.size());
        for (size_t first = 0; first < loads.size(); first += batch) {
          const size_t n = std::min(batch, loads.size() - first);
          EvaluateSteplessLoads(t.Spec, loss, loads.data() + first, together.data() + first, togetherLoss.data() + first, n);
        }
        for (size_t i = 0; i < loads.size(); ++i) {
          for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(Bits(together[i].ElemValue[k]), Bits(alone[i].ElemValue[k])) << "load " << i << ", element " << k;
          EXPECT_EQ(Bits(together[i].SWR), Bits(alone[i].SWR)) << "load " << i;
          EXPECT_EQ(Bits(togetherLoss[i].LossDB), Bits(aloneLoss[i].LossDB)) << "load " << i;
          EXPECT_EQ(Bits(togetherLoss[i].Efficiency), Bits(aloneLoss[i].Efficiency)) << "load " << i;
          EXPECT_EQ(together[i].Limit, alone[i].Limit) << "load " << i;
        }
      }
    }
    SteplessUsesAtMost(before);
  }
}

// The map gives the search several loads at once, one per vector lane. A load's result must
// not depend on the loads beside it nor on its place in the batch: matched and unmatched loads
// (which take the longer way) share lanes here, in two orders, in a batch that does not fill
// its last group.
TEST(Stepless, LoadsSearchedTogetherGiveTheirLoneResults) {
  std::mt19937_64 rng(21);
  std::vector<complex> loads = {{50.0, 0.0}, {1e-9, 30.0}, {0.0, -80.0}, {1e9, 1e9}, {0.0, 0.0}, {2.0, 0.0}};
  for (int i = 0; i < 41; ++i) loads.push_back(RandomLoad(rng, i % 3 == 0 ? 0.995 : 0.9));
  loads.insert(loads.end(), kLateLoads.begin(), kLateLoads.end());
  TLossSpec loss;
  loss.RSeries = 0.2;
  for (const TNamedTuner& t : Tuners()) {
    SCOPED_TRACE(t.Name);
    const TLoneResults lone = SearchedAlone(t.Spec, loss, loads);
    const std::vector<TMatchResult>& alone = lone.Match;
    const std::vector<TLossResult>& aloneLoss = lone.Loss;

    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "reversed" : "in order");
      std::vector<complex> batch = loads;
      if (reversed) std::reverse(batch.begin(), batch.end());
      std::vector<TMatchResult> together(batch.size());
      std::vector<TLossResult> togetherLoss(batch.size());
      EvaluateSteplessLoads(t.Spec, loss, batch.data(), together.data(), togetherLoss.data(), batch.size());
      for (size_t i = 0; i < batch.size(); ++i) {
        const size_t lone = reversed ? batch.size() - 1 - i : i;
        for (size_t k = 0; k < 3; ++k)
          EXPECT_EQ(Bits(together[i].ElemValue[k]), Bits(alone[lone].ElemValue[k])) << "load " << lone << ", element " << k;
        EXPECT_EQ(Bits(together[i].SWR), Bits(alone[lone].SWR)) << "load " << lone;
        EXPECT_EQ(Bits(togetherLoss[i].LossDB), Bits(aloneLoss[lone].LossDB)) << "load " << lone;
        EXPECT_EQ(together[i].Limit, alone[lone].Limit) << "load " << lone;
      }
    }
  }
}

// Chart points in a batch, among them the open circuit at the rim whose impedance is not finite,
// behind a feed line and without: each as the point alone gives it.
TEST(EvaluateAntennas, EachPointAsAlone) {
  std::vector<complex> gammas = {{1.0, 0.0}, {0.0, 0.0}, {-1.0, 0.0}, {0.3, -0.4}};
  std::mt19937_64 rng(22);
  std::uniform_real_distribution<double> u(-0.7, 0.7);
  for (int i = 0; i < 19; ++i) gammas.push_back({u(rng), u(rng)});
  gammas.push_back({1.0, 0.0});
  TFeedSpec coax;
  coax.UseCable = true;
  coax.LengthM = 12.0;
  const TTunerSpec spec = Tuners()[1].Spec;
  for (const TFeedSpec& feed : {TFeedSpec{}, coax}) {
    SCOPED_TRACE(feed.UseCable ? "feed line" : "no feed line");
    const TFeedAtFreq line = PrepareFeed(feed, spec.FreqHz);
    std::vector<TAntennaEvaluation> together(gammas.size());
    EvaluateAntennas(spec, line, TLossSpec{}, gammas.data(), together.data(), gammas.size());
    for (size_t i = 0; i < gammas.size(); ++i) {
      TAntennaEvaluation alone;
      EvaluateAntenna(spec, line, TLossSpec{}, gammas[i], alone);
      EXPECT_EQ(Bits(together[i].Match.SWR), Bits(alone.Match.SWR)) << "point " << i;
      EXPECT_EQ(together[i].Match.Limit, alone.Match.Limit) << "point " << i;
      EXPECT_EQ(Bits(together[i].Match.ElemValue[1]), Bits(alone.Match.ElemValue[1])) << "point " << i;
      EXPECT_EQ(Bits(together[i].TotalLossDB), Bits(alone.TotalLossDB)) << "point " << i;
    }
  }
}
