#include "core/tunercore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

// Each bit of a code is one relay: a set bit adds its value, a clear bit adds shortedValue. With
// values {1, 2, 4} and shortedValue 0.1, code 5 gives 1 + 0.1 + 4 = 5.1. An empty bank still
// yields one entry, total 0 with code 0, so the tables are never empty. On return totals[i] is the
// sum that codes[i] produces.
void BuildSwitchedValues(const TDoubleArr& values, TDoubleArr& totals, TIntArr& codes, double shortedValue) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(values.size()), kMaxBankRelays);
  const int32_t count = int32_t{1} << n;
  TDoubleArr raw(static_cast<size_t>(count));
  for (int32_t c = 0; c < count; ++c) {
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) sum += (c & (1 << i)) ? values[static_cast<size_t>(i)] : shortedValue;
    raw[static_cast<size_t>(c)] = sum;
  }
  // Stable by total: equal totals keep ascending code order.
  codes.resize(static_cast<size_t>(count));
  std::iota(codes.begin(), codes.end(), 0);
  std::stable_sort(codes.begin(), codes.end(),
                   [&raw](int32_t a, int32_t b) { return raw[static_cast<size_t>(a)] < raw[static_cast<size_t>(b)]; });
  totals.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) totals[static_cast<size_t>(i)] = raw[static_cast<size_t>(codes[static_cast<size_t>(i)])];
}

int32_t FloorIndex(const TDoubleArr& table, double x) {
  // Largest i with table[i] <= x; -1 below the first entry (and for NaN).
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(table.size());  // answer lies in [lo-1, hi-1]
  // Halves the range until lo is the first entry above x. For {0, 1, 2, 3} and x = 2.5, lo goes 0,
  // 3 while hi goes 4, 3, and the result is 2. A NaN fails every comparison, so hi falls to 0.
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (table[static_cast<size_t>(mid)] <= x) lo = mid + 1;
    else hi = mid;
  }
  return lo - 1;
}

// Fills in default banks, trims them and derives the sorted tables. Explicit values win over bit
// counts and steps, so once the banks are filled, a changed LBits or LStep has no effect until
// LValues is emptied. Running it again on an unchanged result gives the same tables.
void PrepareSpec(TTunerSpec& spec) {
  if (spec.LValues.empty()) {
    const int32_t n = std::clamp<int32_t>(spec.LBits, 0, kMaxBankRelays);
    spec.LValues.resize(static_cast<size_t>(n));
    // Binary-weighted bank: relay i carries LStep times 2^i, so a step of 0.1 gives 0.1, 0.2, 0.4
    // and so on.
    for (int32_t i = 0; i < n; ++i) spec.LValues[static_cast<size_t>(i)] = std::ldexp(spec.LStep, i);
  }
  if (spec.CValues.empty()) {
    const int32_t n = std::clamp<int32_t>(spec.CBits, 0, kMaxBankRelays);
    spec.CValues.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) spec.CValues[static_cast<size_t>(i)] = std::ldexp(spec.CStep, i);
  }
  if (spec.LValues.size() > kMaxBankRelays) spec.LValues.resize(kMaxBankRelays);
  if (spec.CValues.size() > kMaxBankRelays) spec.CValues.resize(kMaxBankRelays);
  if (spec.CAntValues.size() > kMaxBankRelays) spec.CAntValues.resize(kMaxBankRelays);
  // The bit counts follow the banks actually in use, including banks given explicitly or cut to
  // kMaxBankRelays.
  spec.LBits = static_cast<int32_t>(spec.LValues.size());
  spec.CBits = static_cast<int32_t>(spec.CValues.size());

  BuildSwitchedValues(spec.LValues, spec.LTotals, spec.LCodes, spec.ContactL);
  // Adding one constant and doubling both preserve the ascending order, so LCodes still matches
  // LTotals entry by entry.
  for (double& l : spec.LTotals) {
    l += spec.MinL;
    if (spec.Balanced) l *= 2.0;  // both legs in series, the residual inductance in each
  }

  if (spec.IsStepless) {
    for (size_t k = 0; k < 3; ++k) {
      if (!spec.ElemIsL[k]) continue;
      // An inductor cannot go below the residual inductance, so its lower bound rises to MinL. The
      // upper bound is then lifted if needed to keep the range from inverting: limits 0.1 to 0.2
      // with MinL 0.3 become 0.3 to 0.3.
      spec.ElemMin[k] = std::max(spec.ElemMin[k], spec.MinL);
      spec.ElemMax[k] = std::max(spec.ElemMax[k], spec.ElemMin[k]);
    }
  }

  BuildSwitchedValues(spec.CValues, spec.CTotals, spec.CCodes, 0.0);
  if (spec.Balanced)
    for (double& c : spec.CTotals) c *= 0.5;  // a capacitor from each leg, in series across the line

  // A balanced tuner has no extra antenna-side capacitors: the search would take a Pi of
  // its high-pass couplings for coupling 4 and compute the losses of the wrong network.
  if (spec.Balanced) {
    spec.CAntValues.clear();
    spec.CAnt = 0.0;
  }
  // A lone CAnt counts as a bank of one relay, but only when no explicit bank is given.
  if (spec.CAntValues.empty() && spec.CAnt > 0.0) spec.CAntValues.assign(1, spec.CAnt);
  BuildSwitchedValues(spec.CAntValues, spec.CAntTotals, spec.CAntCodes, 0.0);
  // From here on CAnt holds the largest extra capacitance, with all relays of that bank set, or 0
  // without a bank.
  spec.CAnt = spec.CAntTotals.size() >= 2 ? spec.CAntTotals.back() : 0.0;
}

// The flags are read in order of precedence: line tuner first, then stepless, then balanced. IsPi
// matters only for a stepless tuner.
TTunerKind TunerKindOf(const TTunerSpec& spec) {
  if (spec.IsLineTuner) return TTunerKind::Line;
  if (spec.IsStepless) return spec.IsPi ? TTunerKind::SteplessPi : TTunerKind::SteplessT;
  return spec.Balanced ? TTunerKind::BalancedL : TTunerKind::RelayL;
}

// Writes all four flags, so nothing is left over from the previous kind and TunerKindOf returns
// the kind just set.
void SetTunerKind(TTunerSpec& spec, TTunerKind kind) {
  spec.Balanced = kind == TTunerKind::BalancedL;
  spec.IsLineTuner = kind == TTunerKind::Line;
  spec.IsStepless = kind == TTunerKind::SteplessT || kind == TTunerKind::SteplessPi;
  spec.IsPi = kind == TTunerKind::SteplessPi;
}

// Z0 in parallel with CIn, as a series impedance. A positive CIn makes the reactance negative and
// the resistance smaller than Z0.
complex SourceImpedance(const TTunerSpec& spec) {
  const double w = 2.0 * kPi * spec.FreqHz;
  return Recip(complex{1.0 / spec.Z0, w * spec.CIn});
}

complex AddParallelC(complex zLoad, double freqHz, double capacitance) {
  const double w = 2.0 * kPi * freqHz;
  return Recip(Recip(zLoad) + complex{0.0, w * capacitance});
}

namespace {

// One lossless search: the load, the source and the best candidate so far.
// Each evaluation offers the best companion for one index of one bank and tells,
// from the reflection a perfectly tuned companion would leave, whether walking
// further away from the ideal value can still improve on the best.
struct LSearch {
  const TTunerSpec& s;
  const TDoubleArr& LT;
  const TDoubleArr& CT;
  int32_t lastL, lastC;
  double w, G0, RL, XL, GL, BL, Rs, Xs;
  double best = 1e30;
  TCoupling coupling = cplNone;
  int32_t li = 0, ci = 0;

  LSearch(const TTunerSpec& spec, complex z)
      : s(spec), LT(spec.LTotals), CT(spec.CTotals),
        lastL(static_cast<int32_t>(spec.LTotals.size()) - 1),
        lastC(static_cast<int32_t>(spec.CTotals.size()) - 1) {
    w = 2.0 * kPi * spec.FreqHz;
    G0 = 1.0 / spec.Z0;
    RL = z.re;
    XL = z.im;
    const complex y = Recip(z);
    GL = y.re;
    BL = y.im;
    const complex zs = SourceImpedance(spec);
    Rs = zs.re;
    Xs = zs.im;
  }

  void Offer(double g2, TCoupling cpl, int32_t l, int32_t c) {
    if (g2 < best) {
      best = g2;
      coupling = cpl;
      li = l;
      ci = c;
    }
  }

  static double Ratio(double a, double b, double t) {
    const double d = a - b, e = a + b, t2 = t * t;
    return (d * d + t2) / (e * e + t2);
  }

  // Capacitor c across the load, then a series inductor toward the source. The parallel pair is
  // rewritten as R + jX, and the inductor should cancel X + Xs. Only R against Rs then remains, so
  // q * q is the least reflection this capacitor can reach; false means it cannot beat the best.
  bool A(int32_t c) {
    const double b = BL + w * CT[static_cast<size_t>(c)];
    const double d = GL * GL + b * b;
    const double R = GL / d, X = -b / d;
    const double q = (R - Rs) / (R + Rs);
    if (best <= q * q) return false;
    const double h = X + Xs;
    const int32_t l = FloorIndex(LT, -h / w);
    // FloorIndex may return -1 or the last index, in which case just one of the two neighbours
    // exists.
    for (int32_t i = l; i <= l + 1; ++i)
      if (i >= 0 && i <= lastL) Offer(Ratio(R, Rs, h + w * LT[static_cast<size_t>(i)]), cplA, i, c);
    return true;
  }

  // Mirror image of A: inductor l in series with the load, then a capacitor across the input. It
  // works in admittances against G0, and CIn counts as part of that capacitor, so it is subtracted
  // before the lookup.
  bool B(int32_t l) {
    const double x = XL + w * LT[static_cast<size_t>(l)];
    const double d = RL * RL + x * x;
    const double G = RL / d, Bv = -x / d;
    const double q = (G0 - G) / (G0 + G);
    if (best <= q * q) return false;
    const int32_t c = FloorIndex(CT, -Bv / w - s.CIn);
    for (int32_t i = c; i <= c + 1; ++i)
      if (i >= 0 && i <= lastC) Offer(Ratio(G0, G, Bv + w * (s.CIn + CT[static_cast<size_t>(i)])), cplB, l, i);
    return true;
  }

  // Inductor across the load, capacitor in series toward the source. The capacitor can only
  // subtract reactance, so it cancels h only when h is positive, at C = 1 / (w * h). Otherwise the
  // largest capacitor adds the least and is the best choice.
  void HighPassAnt(int32_t l) {
    const double lv = LT[static_cast<size_t>(l)];
    if (lv <= 0.0) return;
    const double b = BL - 1.0 / (w * lv);
    const double d = GL * GL + b * b;
    const double R = GL / d, X = -b / d;
    const double q = (R - Rs) / (R + Rs);
    if (best <= q * q) return;
    const double h = X + Xs;
    const int32_t m = h > 0.0 ? FloorIndex(CT, 1.0 / (w * h)) : lastC;
    for (int32_t i = m; i <= m + 1; ++i) {
      // A series capacitor of zero is an open circuit and would divide by zero, so entry 0 is
      // skipped.
      if (i < 1 || i > lastC || CT[static_cast<size_t>(i)] <= 0.0) continue;
      Offer(Ratio(R, Rs, h - 1.0 / (w * CT[static_cast<size_t>(i)])), cplHighPassAnt, l, i);
    }
  }

  // Capacitor in series with the load, inductor across the input beside CIn. As in HighPassAnt,
  // the inductor can cancel only a positive h; otherwise the largest one disturbs least.
  void HighPassTx(int32_t c) {
    const double cv = CT[static_cast<size_t>(c)];
    if (cv <= 0.0) return;
    const double x = XL - 1.0 / (w * cv);
    const double d = RL * RL + x * x;
    const double G = RL / d, Bv = -x / d;
    const double q = (G0 - G) / (G0 + G);
    if (best <= q * q) return;
    const double h = Bv + w * s.CIn;
    const int32_t m = h > 0.0 ? FloorIndex(LT, 1.0 / (w * h)) : lastL;
    for (int32_t i = m; i <= m + 1; ++i) {
      if (i < 0 || i > lastL || LT[static_cast<size_t>(i)] <= 0.0) continue;
      Offer(Ratio(G0, G, h - 1.0 / (w * LT[static_cast<size_t>(i)])), cplHighPassTx, i, c);
    }
  }
};

int32_t ClampIndex(int32_t k, int32_t last) { return k < 0 ? 0 : (k > last ? last : k); }

}  // namespace

TMatchResult SearchLNetwork(const TTunerSpec& spec, complex zLoad) {
  TMatchResult r;
  if (spec.LTotals.empty() || spec.CTotals.empty()) return r;
  LSearch s(spec, zLoad);
  const bool allowA = !spec.OnlyTxSide;
  const bool allowB = !spec.OnlyAntSide;

  // Total susceptance at which the load's series resistance equals Rs. For GL = 0.01 and Rs = 50
  // it is sqrt(0.0002 - 0.0001) = 0.01, with either sign. When GL is too large no such point
  // exists, and 0 brings the resistance closest to Rs.
  const double bIdeal = s.GL < 1.0 / s.Rs ? std::sqrt(s.GL / s.Rs - s.GL * s.GL) : 0.0;
  const double xIdeal = s.RL < spec.Z0 ? std::sqrt(s.RL * spec.Z0 - s.RL * s.RL) : 0.0;
  int32_t cLo[2], cHi[2], lLo[2], lHi[2];
  for (int k = 0; k < 2; ++k) {
    const double sign = k == 0 ? -1.0 : 1.0;
    const int32_t kc = FloorIndex(spec.CTotals, (sign * bIdeal - s.BL) / s.w);
    cLo[k] = ClampIndex(kc, s.lastC);
    cHi[k] = ClampIndex(kc + 1, s.lastC);
    const int32_t kl = FloorIndex(spec.LTotals, (sign * xIdeal - s.XL) / s.w);
    lLo[k] = ClampIndex(kl, s.lastL);
    lHi[k] = ClampIndex(kl + 1, s.lastL);
  }

  // Trying the entries around both roots first gives a low best early, which makes the walks below
  // stop sooner.
  for (int k = 0; k < 2; ++k) {
    if (allowA) s.A(cLo[k]);
    if (allowB) s.B(lLo[k]);
    if (allowA) s.A(cHi[k]);
    if (allowB) s.B(lHi[k]);
  }
  // Away from a root the bound q * q only grows, except between the two roots, where it peaks
  // midway and falls again. A walk that stops before that peak loses nothing, because the walk
  // from the other root covers the far side.
  for (int k = 0; k < 2; ++k) {
    if (allowA) {
      for (int32_t c = cLo[k] - 1; c >= 0 && s.A(c); --c) {}
      for (int32_t c = cHi[k] + 1; c <= s.lastC && s.A(c); ++c) {}
    }
    if (allowB) {
      for (int32_t l = lLo[k] - 1; l >= 0 && s.B(l); --l) {}
      for (int32_t l = lHi[k] + 1; l <= s.lastL && s.B(l); ++l) {}
    }
  }
  // High-pass couplings exist only for balanced tuners; one bank is scanned exhaustively.
  if (spec.Balanced) {
    if (!spec.OnlyTxSide)
      for (int32_t l = 0; l <= s.lastL; ++l) s.HighPassAnt(l);
    if (!spec.OnlyAntSide)
      for (int32_t c = 1; c <= s.lastC; ++c) s.HighPassTx(c);
  }

  r.SWR = SwrFromGammaSquared(s.best);
  r.Coupling = s.coupling;
  r.LIndex = s.li;
  r.CIndex = s.ci;
  r.CAntIndex = 0;
  // Provisional: FindBestMatch replaces it with the real classification.
  r.Limit = limMatched;
  return r;
}

namespace {

// Which extra-capacitor totals cannot beat the best match found so far, so that
// FindBestMatch need not run the L-network search for them.
//
// The search offers only reflections of real combinations: for coupling A, capacitor index c
// with the coil just below and above the ideal one, for coupling B, coil index l with the
// capacitors around the ideal one. So no offer of A at index c is below
// hA(c) = min over every coil of that reflection, and no offer at all is below
// qA(c)^2 = ((R_c - Rs)/(R_c + Rs))^2, the reflection a perfectly tuned coil would leave
// (R_c = GL/(GL^2 + b_c^2), b_c = BL + w C_c); likewise hB(l) and
// qB(l)^2 = ((G0 - G_l)/(G0 + G_l))^2 with G_l = RL/(RL^2 + x_l^2), x_l = XL + w L_l.
// hA(c) and hB(l) are exactly the offers of the search's own evaluation at that index.
//
// R_c is unimodal in b_c, and qA^2 is zero where R_c = Rs and grows with the distance from
// it, so along the ascending table qA^2 falls, rises, falls and rises again, with its two
// minima at the search's ideal values b = +-sqrt(GL/Rs - GL^2) (one minimum at the peak
// when R_c never reaches Rs); the same holds for qB^2 in x_l. Every index outside a window
// around the two minima therefore has qA^2 (qB^2) at least that of the nearest index just
// outside a window. The windows start at the entries next to each minimum and grow while
// the entry just outside is below the threshold; a total is skipped when every entry inside
// has h at or above it and every entry just outside has q^2 at or above it.
//
// The threshold T is the best SWR so far turned into a reflection and raised so that a value
// lowered by a relative 1e-6 and by 1e-14 still gives an SWR not below the best (checked with
// SwrFromGammaSquared itself). The entries inside the windows are computed as the search
// computes them; only the shape argument for the entries outside leans on exact arithmetic,
// and loads whose reactances are within a factor 1e5 of their resistance keep its rounding
// far inside that margin (other loads are searched). SwrFromGammaSquared does not fall as
// its argument grows, except where it jumps to its sentinel 1e6, so with the best SWR at
// most 1e6 a skipped total could never have been strictly better: the result, its indexes
// and the first-found rule on ties stay those of searching every total.
class TExtraCBound {
 public:
  TExtraCBound(const TTunerSpec& spec, complex zLoad)
      : s_(spec), LT_(spec.LTotals), CT_(spec.CTotals),
        lastL_(static_cast<int32_t>(spec.LTotals.size()) - 1),
        lastC_(static_cast<int32_t>(spec.CTotals.size()) - 1) {
    w_ = 2.0 * kPi * spec.FreqHz;
    yLoad_ = Recip(zLoad);
    // The high-pass couplings of a balanced tuner are not covered.
    if (spec.Balanced || lastL_ < 0 || lastC_ < 0) return;
    G0_ = 1.0 / spec.Z0;
    const complex zs = SourceImpedance(spec);
    Rs_ = zs.re;
    Xs_ = zs.im;
    usable_ = w_ > 0.0 && std::isfinite(w_) && Rs_ > 0.0 && std::isfinite(Rs_) && std::isfinite(Xs_) &&
              G0_ > 0.0 && std::isfinite(G0_);
  }

  // The load with extra capacitance c across it, as AddParallelC gives it.
  complex LoadWith(double c) const { return Recip(yLoad_ + complex{0.0, w_ * c}); }

  // The threshold for the best SWR so far; +infinity (nothing skipped) when it cannot be had.
  void SetBest(double bestSwr) {
    T_ = std::numeric_limits<double>::infinity();
    if (!usable_ || !(bestSwr > 1.0 && bestSwr <= kSwrSentinel)) return;
    const double g = (bestSwr - 1.0) / (bestSwr + 1.0);
    double t = (g * g + kAbsMargin) / (1.0 - kRelMargin) * (1.0 + 1e-9);
    for (int tries = 0; tries < 4; ++tries, t *= 1.0 + 1e-6) {
      if (SwrFromGammaSquared(t * (1.0 - kRelMargin) - kAbsMargin) >= bestSwr) {
        T_ = t;
        return;
      }
    }
  }

  // True when no offer of the search at load zk can be strictly below the best SWR.
  bool CannotBeat(complex zk) {
    if (!(T_ < std::numeric_limits<double>::infinity())) return false;
    const complex y = Recip(zk);  // as the search works it out
    if (!s_.OnlyTxSide && !ExcludesA(y.re, y.im)) return false;
    if (!s_.OnlyAntSide && !ExcludesB(zk.re, zk.im)) return false;
    return true;
  }

 private:
  static constexpr double kRelMargin = 1e-6;
  static constexpr double kAbsMargin = 1e-14;
  static constexpr double kWellConditioned = 1e5;

  static double Ratio(double a, double b, double t) {
    const double d = a - b, e = a + b, t2 = t * t;
    return (d * d + t2) / (e * e + t2);
  }

  // FloorIndex, found by a few steps from where it was last time (the ideal values move
  // little from one total to the next), or by bisection when that does not reach it.
  static int32_t FloorNear(const TDoubleArr& t, int32_t last, double x, int32_t& hint) {
    int32_t f = hint;
    for (int steps = 0; steps < 8; ++steps) {
      if (f >= 0 && !(t[static_cast<size_t>(f)] <= x)) {
        --f;
      } else if (f < last && t[static_cast<size_t>(f) + 1] <= x) {
        ++f;
      } else {
        hint = f;
        return f;
      }
    }
    hint = FloorIndex(t, x);
    return hint;
  }

  // Walks the windows around the two minima of q^2 over one table, starting at the entries
  // next to each: q2(i) is the bound at index i, inside(i, side) tells whether the best the
  // search can offer there is at or above T (side: near the first or the second minimum, for
  // the companion's starting point). False as soon as an offer may be below T.
  template <class Q2, class Inside>
  bool Excludes(int32_t last, int32_t f1, int32_t f2, Q2 q2, Inside inside) {
    int32_t lo1 = std::max(f1, 0), hi1 = std::min(f1 + 1, last);
    int32_t lo2 = std::max(f2, 0), hi2 = std::min(f2 + 1, last);
    if (lo2 <= hi1 + 1) {  // the windows touch: one window
      hi1 = hi2 = std::max(hi1, hi2);
      lo2 = lo1;
    }
    for (int32_t i = lo1; i <= hi1; ++i)
      if (!inside(i, 0)) return false;
    for (int32_t i = std::max(lo2, hi1 + 1); i <= hi2; ++i)
      if (!inside(i, 1)) return false;
    for (; lo1 > 0 && !(q2(lo1 - 1) >= T_); --lo1)
      if (!inside(lo1 - 1, 0)) return false;
    for (; hi2 < last && !(q2(hi2 + 1) >= T_); ++hi2)
      if (!inside(hi2 + 1, 1)) return false;
    if (hi1 < lo2) {
      for (; hi1 + 1 < lo2 && !(q2(hi1 + 1) >= T_); ++hi1)
        if (!inside(hi1 + 1, 0)) return false;
      for (; lo2 - 1 > hi1 && !(q2(lo2 - 1) >= T_); --lo2)
        if (!inside(lo2 - 1, 1)) return false;
    }
    return true;
  }

  bool ExcludesA(double GL, double BL) {
    if (!(GL > 0.0) || !(std::fabs(BL) + w_ * CT_[static_cast<size_t>(lastC_)] <= kWellConditioned * GL))
      return false;
    const double bIdeal = GL < 1.0 / Rs_ ? std::sqrt(GL / Rs_ - GL * GL) : 0.0;
    const int32_t f1 = FloorNear(CT_, lastC_, (-bIdeal - BL) / w_, hintA_[0]);
    const int32_t f2 = FloorNear(CT_, lastC_, (bIdeal - BL) / w_, hintA_[1]);
    const auto q2 = [&](int32_t c) {
      const double b = BL + w_ * CT_[static_cast<size_t>(c)];
      const double R = GL / (GL * GL + b * b);
      const double q = (R - Rs_) / (R + Rs_);
      return q * q;
    };
    // As the search evaluates coupling A at capacitor index c.
    const auto inside = [&](int32_t c, int side) {
      const double b = BL + w_ * CT_[static_cast<size_t>(c)];
      const double d = GL * GL + b * b;
      const double R = GL / d, X = -b / d;
      const double q = (R - Rs_) / (R + Rs_);
      if (q * q >= T_) return true;
      const double h = X + Xs_;
      const int32_t l = FloorNear(LT_, lastL_, -h / w_, hintA_[2 + side]);
      for (int32_t i = std::max(l, 0); i <= std::min(l + 1, lastL_); ++i)
        if (!(Ratio(R, Rs_, h + w_ * LT_[static_cast<size_t>(i)]) >= T_)) return false;
      return true;
    };
    return Excludes(lastC_, f1, f2, q2, inside);
  }

  bool ExcludesB(double RL, double XL) {
    if (!(RL > 0.0) || !(std::fabs(XL) + w_ * LT_[static_cast<size_t>(lastL_)] <= kWellConditioned * RL))
      return false;
    const double xIdeal = RL < s_.Z0 ? std::sqrt(RL * s_.Z0 - RL * RL) : 0.0;
    const int32_t f1 = FloorNear(LT_, lastL_, (-xIdeal - XL) / w_, hintB_[0]);
    const int32_t f2 = FloorNear(LT_, lastL_, (xIdeal - XL) / w_, hintB_[1]);
    const auto q2 = [&](int32_t l) {
      const double x = XL + w_ * LT_[static_cast<size_t>(l)];
      const double G = RL / (RL * RL + x * x);
      const double q = (G0_ - G) / (G0_ + G);
      return q * q;
    };
    // As the search evaluates coupling B at coil index l.
    const auto inside = [&](int32_t l, int side) {
      const double x = XL + w_ * LT_[static_cast<size_t>(l)];
      const double d = RL * RL + x * x;
      const double G = RL / d, Bv = -x / d;
      const double q = (G0_ - G) / (G0_ + G);
      if (q * q >= T_) return true;
      const int32_t c = FloorNear(CT_, lastC_, -Bv / w_ - s_.CIn, hintB_[2 + side]);
      for (int32_t i = std::max(c, 0); i <= std::min(c + 1, lastC_); ++i)
        if (!(Ratio(G0_, G, Bv + w_ * (s_.CIn + CT_[static_cast<size_t>(i)])) >= T_)) return false;
      return true;
    };
    return Excludes(lastL_, f1, f2, q2, inside);
  }

  const TTunerSpec& s_;
  const TDoubleArr& LT_;
  const TDoubleArr& CT_;
  int32_t lastL_, lastC_;
  bool usable_ = false;
  double w_ = 0.0, G0_ = 0.0, Rs_ = 0.0, Xs_ = 0.0;
  complex yLoad_;
  double T_ = std::numeric_limits<double>::infinity();
  std::array<int32_t, 4> hintA_{}, hintB_{};  // FloorNear's starting points: two ideal values, their companions
};

}  // namespace

TMatchResult FindBestMatch(const TTunerSpec& spec, complex zLoad) {
  TMatchResult r = SearchLNetwork(spec, zLoad);
  complex classifyLoad = zLoad;
  const int32_t nExtra = static_cast<int32_t>(spec.CAntTotals.size());
  if (nExtra > 1) {
    TExtraCBound bound(spec, zLoad);
    bound.SetBest(r.SWR);
    for (int32_t k = 1; k < nExtra; ++k) {
      if (r.SWR <= 1.0) break;  // no SWR is below 1
      const complex zk = bound.LoadWith(spec.CAntTotals[static_cast<size_t>(k)]);
      if (bound.CannotBeat(zk)) continue;
      TMatchResult cand = SearchLNetwork(spec, zk);
      if (cand.Coupling != cplNone && cand.SWR < r.SWR) {
        cand.CAntIndex = k;
        cand.Coupling = cand.Coupling == cplA ? cplAExtraC : cplBExtraC;
        r = cand;
        classifyLoad = zk;
        bound.SetBest(r.SWR);
      }
    }
  }
  r.Limit = ClassifyLimit(spec, classifyLoad, r.SWR);
  return r;
}

TIdealLowPass IdealLowPass(const TTunerSpec& spec, TCoupling coupling, complex zLoad) {
  TIdealLowPass out;
  const double w = 2.0 * kPi * spec.FreqHz;
  if (coupling == cplA) {
    const complex y = Recip(zLoad);
    const complex zs = SourceImpedance(spec);
    if (!(y.re > 0.0) || y.re > 1.0 / zs.re) return out;
    const double bp = std::sqrt(y.re / zs.re - y.re * y.re);
    const double b = bp - y.im;
    const double x = bp * zs.re / y.re - zs.im;
    if (b >= 0.0) out = {true, b, x};
  } else if (coupling == cplB) {
    const double rl = zLoad.re;
    if (!(rl > 0.0) || rl > spec.Z0) return out;
    const double xp = std::sqrt(rl * spec.Z0 - rl * rl);
    const double x = xp - zLoad.im;
    const double b = xp / (rl * spec.Z0) - w * spec.CIn;
    if (x >= 0.0 && b >= 0.0) out = {true, b, x};
  }
  return out;
}

TIdealHighPass IdealHighPass(const TTunerSpec& spec, TCoupling coupling, complex zLoad) {
  TIdealHighPass out;
  const double w = 2.0 * kPi * spec.FreqHz;
  if (coupling == cplHighPassAnt) {
    const complex y = Recip(zLoad);
    const complex zs = SourceImpedance(spec);
    if (!(y.re > 0.0) || y.re > 1.0 / zs.re) return out;
    const double bp = -std::sqrt(y.re / zs.re - y.re * y.re);
    const double bln = y.im - bp;
    const double xcn = -bp * zs.re / y.re + zs.im;
    if (bln <= 0.0 || xcn <= 0.0) return out;
    out = {true, 1.0 / (w * xcn), 1.0 / (w * bln)};
  } else if (coupling == cplHighPassTx) {
    const double rl = zLoad.re;
    if (!(rl > 0.0) || rl > spec.Z0) return out;
    const double xp = -std::sqrt(rl * spec.Z0 - rl * rl);
    const double xcn = zLoad.im - xp;
    const double bln = -xp / (rl * spec.Z0) + w * spec.CIn;
    if (xcn <= 0.0 || bln <= 1e-12) return out;
    out = {true, 1.0 / (w * xcn), 1.0 / (w * bln)};
  }
  return out;
}

int32_t ClassifyLimit(const TTunerSpec& spec, complex zLoad, double swr) {
  if (swr <= kMatchedSwr) return limMatched;
  if (spec.LTotals.empty() || spec.CTotals.empty()) return limNeedOtherCoupling;
  const double w = 2.0 * kPi * spec.FreqHz;
  const double lMax = spec.LTotals.back(), cMax = spec.CTotals.back(), lMin = spec.LTotals.front();
  const double lStep = spec.LTotals.size() > 1 ? spec.LTotals[1] - spec.LTotals[0] : 0.0;
  const double cStep = spec.CTotals.size() > 1 ? spec.CTotals[1] : 0.0;
  bool lBig = false, cBig = false, lSmall = false, cSmall = false, inRange = false, noneFeasible = true;

  const auto checkL = [&](double l) {
    if (l > lMax + lStep / 2) lBig = true;
    if (l < lMin - lStep / 2) lSmall = true;
    return lMin - lStep / 2 <= l && l <= lMax + lStep / 2;
  };
  if (spec.Balanced) {
    for (TCoupling cpl : {cplHighPassAnt, cplHighPassTx}) {
      if (cpl == cplHighPassAnt && spec.OnlyTxSide) continue;
      if (cpl == cplHighPassTx && spec.OnlyAntSide) continue;
      const TIdealHighPass ideal = IdealHighPass(spec, cpl, zLoad);
      if (!ideal.ok) continue;
      noneFeasible = false;
      const bool lIn = checkL(ideal.L);
      if (ideal.C > cMax + cStep / 2) cBig = true;
      if (ideal.C < cStep / 2) cSmall = true;
      if (lIn && cStep / 2 <= ideal.C && ideal.C <= cMax + cStep / 2) inRange = true;
    }
  }
  for (TCoupling cpl : {cplA, cplB}) {
    if (cpl == cplA && spec.OnlyTxSide) continue;
    if (cpl == cplB && spec.OnlyAntSide) continue;
    const TIdealLowPass ideal = IdealLowPass(spec, cpl, zLoad);
    if (!ideal.ok) continue;
    noneFeasible = false;
    const double l = ideal.X / w, c = ideal.B / w;
    const bool lIn = checkL(l);
    if (c > cMax + cStep / 2) cBig = true;
    if (lIn && c <= cMax + cStep / 2) inRange = true;
  }

  if (noneFeasible) return limNeedOtherCoupling;
  if (inRange) return limStepsTooCoarse;
  if (lSmall) return limMinLTooLarge;
  if (cSmall && !cBig && !lBig) return limMinCTooLarge;
  if (lBig && !cBig) return limNeedMoreL;
  if (cBig && !lBig) return limNeedMoreC;
  if (lBig) return limNeedMoreL;
  return limNeedMoreC;
}
