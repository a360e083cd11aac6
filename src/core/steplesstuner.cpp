#include "core/steplesstuner.h"

// Four-lane vectors are returned between functions of this unit only (internal linkage, one
// set of flags), so GCC's warning that AVX would return them differently does not concern us.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "core/lanes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kGoodGamma2 = kMatchedGamma2;
// |Γ|² of SWR 2 as the score was first written, (1/3)² with both |Γ| and the square in
// single precision; kept to the last bit because the optimiser's path depends on it.
constexpr float kFairGammaSingle = static_cast<float>(1.0 / 3.0);
constexpr double kFairGamma2 = static_cast<double>(kFairGammaSingle * kFairGammaSingle);
static_assert(kFairGamma2 == 0.111111119389534);
constexpr double kGoldenRatio = 0.6180339887498949;
constexpr double kUnsolvedScore = -10.0;

using TValues = std::array<double, 3>;

// A share of a power that is defined only when the whole is positive; no power, no share.
double Share(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

bool IsSeries(const TSteplessContext& c, int k) { return c.IsPi ? k == 1 : k != 1; }

// Element k with its losses, as an impedance (series or shunt alike).
complex ElementZ(const TSteplessContext& c, int k, double value) {
  complex z;
  const double x = c.Omega * value;
  if (c.IsL[static_cast<size_t>(k)]) {
    z = {x * c.InvQL + c.RContact, x};
  } else {
    // 1/(G + jB) with G = B/QC, worked out once: the hot loops meet it hundreds of times a point.
    const double d = x * (1.0 + c.InvQC * c.InvQC);
    z = {c.InvQC / d, -1.0 / d};
  }
  if (k == c.RSeriesElement) z.re += c.RSeries;
  return z;
}

// Element k as an admittance; a shunt capacitor is one directly.
complex ElementY(const TSteplessContext& c, int k, double value) {
  if (!c.IsL[static_cast<size_t>(k)] && k != c.RSeriesElement) {
    const double b = c.Omega * value;
    return {b * c.InvQC, b};
  }
  return Recip(ElementZ(c, k, value));
}

// Lossless element k: its reactance in series position, its susceptance in shunt position.
// Both grow with the element's value.
double LosslessQ(const TSteplessContext& c, int k, double value) {
  const bool inductor = c.IsL[static_cast<size_t>(k)];
  if (IsSeries(c, k)) return inductor ? c.Omega * value : -1.0 / (c.Omega * value);
  return inductor ? -1.0 / (c.Omega * value) : c.Omega * value;
}

// Inductors in series and capacitors in shunt have positive q, the other two negative.
bool PositiveQ(const TSteplessContext& c, int k) { return IsSeries(c, k) == c.IsL[static_cast<size_t>(k)]; }

double ValueFromQ(const TSteplessContext& c, int k, double q) {
  return PositiveQ(c, k) ? q / c.Omega : -1.0 / (q * c.Omega);
}

// The value that gives the wanted q, when this element's kind can give it.
bool ValueForQ(const TSteplessContext& c, int k, double q, double& value) {
  if (PositiveQ(c, k) ? !(q > 0.0) : !(q < 0.0)) return false;
  value = ValueFromQ(c, k, q);
  return true;
}

double Gamma2OfY(complex y, double zref) {
  const complex w = y * zref;
  const double num = (1.0 - w.re) * (1.0 - w.re) + w.im * w.im;
  const double den = (1.0 + w.re) * (1.0 + w.re) + w.im * w.im;
  return num / den;
}

// Element k in its place of the ladder: a series element by its impedance, a shunt element
// by its admittance.
complex ElementTerm(const TSteplessContext& c, int k, double value) {
  return IsSeries(c, k) ? ElementZ(c, k, value) : ElementY(c, k, value);
}

// The ladder from the antenna up to element 3 included, which the solving step shares with the
// network: for a T the admittance 1/(ZAnt + Z3), for a Pi the impedance 1/(1/ZAnt + Y3), with
// the efficiency so far.
struct TFront {
  complex W;
  double Eta = 0.0;
};

TFront Front(const TSteplessContext& c, complex zAnt, complex yAnt, complex term2) {
  TFront f;
  if (!c.IsPi) {
    const complex z = zAnt + term2;
    f.Eta = Share(zAnt.re, z.re);
    f.W = Recip(z);
  } else {
    const complex y = yAnt + term2;
    f.Eta = Share(yAnt.re, y.re);
    f.W = Recip(y);
  }
  return f;
}

// The rest of the lossy ladder: elements 2 and 1 (given as their terms) and the stray input.
TSteplessPoint Back(const TSteplessContext& c, const TFront& f, complex term1, complex term0) {
  const complex stray{c.GIn, c.BIn};
  TSteplessPoint p;
  complex y;
  if (!c.IsPi) {
    y = f.W;
    double before = y.re;
    y = y + term1;
    p.Eta = f.Eta * Share(before, y.re);
    complex z = Recip(y);
    before = z.re;
    z = z + term0;
    p.Eta *= Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = y + stray;
    p.Eta *= Share(before, y.re);
  } else {
    complex z = f.W;
    double before = z.re;
    z = z + term1;
    p.Eta = f.Eta * Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = y + term0 + stray;
    p.Eta *= Share(before, y.re);
  }
  p.Gamma2 = Gamma2OfY(y, c.Zref);
  return p;
}

// The lossy ladder of one setting; yAnt is 1/zAnt, worked out once per load.
TSteplessPoint Network(const TSteplessContext& c, complex zAnt, complex yAnt, const TValues& v) {
  const TFront f = Front(c, zAnt, yAnt, ElementTerm(c, 2, v[2]));
  return Back(c, f, ElementTerm(c, 1, v[1]), ElementTerm(c, 0, v[0]));
}

double Score(const TSteplessPoint& p) {
  if (p.Gamma2 <= kGoodGamma2) return p.Eta + 2.0;
  if (p.Gamma2 <= kFairGamma2) return p.Eta * (1.0 - p.Gamma2) + 1.0;
  return -p.Gamma2;
}

template <size_t N>
std::array<double, N> Grid(double lo, double hi) {
  std::array<double, N> g;
  const double ratio = std::pow(hi / lo, 1.0 / static_cast<double>(N - 1));
  g[0] = lo;
  for (size_t i = 1; i + 1 < N; ++i) g[i] = g[i - 1] * ratio;
  g[N - 1] = hi;
  return g;
}

// Maximises f over [lo, hi] (logarithms of a value); f offers what it scores.
template <class F>
void GoldenSection(double lo, double hi, int steps, F&& f) {
  if (!(hi > lo)) return;
  double x1 = hi - kGoldenRatio * (hi - lo), x2 = lo + kGoldenRatio * (hi - lo);
  double f1 = f(x1), f2 = f(x2);
  for (int s = 0; s < steps; ++s) {
    if (f1 >= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGoldenRatio * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGoldenRatio * (hi - lo);
      f2 = f(x2);
    }
  }
}

// Everything the search works out from the context alone: the grids, their logarithms, and
// each grid value's element term and lossless q. Every map cell of a tuner shares them.
struct TSteplessTables {
  TSteplessContext C;
  bool Ready = false;
  std::array<double, 32> Grid3A{}, LogGrid3A{};  // element 3, 32 values
  std::array<complex, 32> Term3A{};
  std::array<double, 16> Grid2{}, LogGrid2{}, Q2{};  // element 2, 16 values
  std::array<complex, 16> Term2{};
  std::array<double, 16> Grid3{}, LogGrid3{}, Q3{};  // element 3, 16 values
  std::array<complex, 16> Term3{};
  // Element 2 and 3 at their minimum [0] and maximum [1].
  std::array<std::array<complex, 2>, 3> LimitTerm{};
  std::array<std::array<double, 2>, 3> LimitQ{};
  std::array<double, 3> LogMin{}, LogMax{};
  std::array<std::array<double, 3>, 3> Width{};  // [element][round - 1]: the local search's half width
  double Q1Lo = 0.0, Q1Hi = 0.0;                 // element 1's lossless q over its range

  void Build(const TSteplessContext& c) {
    C = c;
    Grid3A = Grid<32>(c.Min[2], c.Max[2]);
    Grid2 = Grid<16>(c.Min[1], c.Max[1]);
    Grid3 = Grid<16>(c.Min[2], c.Max[2]);
    for (size_t i = 0; i < 32; ++i) {
      LogGrid3A[i] = std::log(Grid3A[i]);
      Term3A[i] = ElementTerm(c, 2, Grid3A[i]);
    }
    for (size_t i = 0; i < 16; ++i) {
      LogGrid2[i] = std::log(Grid2[i]);
      Term2[i] = ElementTerm(c, 1, Grid2[i]);
      Q2[i] = LosslessQ(c, 1, Grid2[i]);
      LogGrid3[i] = std::log(Grid3[i]);
      Term3[i] = ElementTerm(c, 2, Grid3[i]);
      Q3[i] = LosslessQ(c, 2, Grid3[i]);
    }
    for (int k = 0; k < 3; ++k) {
      const size_t ks = static_cast<size_t>(k);
      LimitTerm[ks] = {ElementTerm(c, k, c.Min[ks]), ElementTerm(c, k, c.Max[ks])};
      LimitQ[ks] = {LosslessQ(c, k, c.Min[ks]), LosslessQ(c, k, c.Max[ks])};
      LogMin[ks] = std::log(c.Min[ks]);
      LogMax[ks] = std::log(c.Max[ks]);
      for (int round = 1; round <= 3; ++round)
        Width[ks][static_cast<size_t>(round - 1)] = std::log(c.Max[ks] / c.Min[ks]) / 15.0 / round;
    }
    const double qMin = LimitQ[0][0], qMax = LimitQ[0][1];
    Q1Lo = std::min(qMin, qMax);
    Q1Hi = std::max(qMin, qMax);
    Ready = true;
  }
};

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The context the tables were built from, compared bit by bit (so -0 and NaN are told apart).
bool SameContext(const TSteplessContext& a, const TSteplessContext& b) {
  bool same = SameBits(a.Omega, b.Omega) && SameBits(a.InvQL, b.InvQL) && SameBits(a.InvQC, b.InvQC) &&
              SameBits(a.RContact, b.RContact) && SameBits(a.RSeries, b.RSeries) && SameBits(a.GIn, b.GIn) &&
              SameBits(a.BIn, b.BIn) && a.RSeriesElement == b.RSeriesElement && SameBits(a.Zref, b.Zref) &&
              a.IsPi == b.IsPi && a.IsL == b.IsL;
  for (size_t k = 0; k < 3 && same; ++k) same = SameBits(a.Min[k], b.Min[k]) && SameBits(a.Max[k], b.Max[k]);
  return same;
}

// The tables of the context, built once per thread and tuner: the map's workers evaluate one
// tuner cell after cell.
const TSteplessTables& TablesFor(const TSteplessContext& c) {
  static thread_local TSteplessTables tables;
  if (!tables.Ready || !SameContext(tables.C, c)) tables.Build(c);
  return tables;
}

// What tuning element 1 needs of element 3 (given by its lossless q), worked out once for
// every element 2 tried with it.
struct TTune3 {
  // T: the antenna with element 3 as an admittance G + jB' with B' = -X/den.
  double G2 = 0.0;     // G * G
  double XOverDen = 0.0;
  // Pi: the antenna with element 3 as an impedance.
  double ZIm = 0.0;
  double ZRe2 = 0.0;  // Re(Z)^2
};

// ---- Two settings side by side ----
// The grids' settings are independent of each other, so two of them go through the same
// operations at once in the two lanes of a vector register (core/lanes.h); the offers then
// go to the best one lane after the other, in the scalar order.

using ::Splat;  // the lanes' own, beside this file's

// The lane forms below are templates over the vector type (TD2, or TD4 for four lanes).

template <class V>
V Share(const V& part, const V& whole) {
  return Select<V>(whole > 0.0, part / whole, Splat<V>(0.0));
}

template <class V>
TCplx<V> ElementZ(const TSteplessContext& c, int k, const V& value) {
  TCplx<V> z;
  const V x = c.Omega * value;
  if (c.IsL[static_cast<size_t>(k)]) {
    z = {x * c.InvQL + c.RContact, x};
  } else {
    const V d = x * (1.0 + c.InvQC * c.InvQC);
    z = {c.InvQC / d, -1.0 / d};
  }
  if (k == c.RSeriesElement) z.re = z.re + c.RSeries;
  return z;
}

template <class V>
TCplx<V> ElementY(const TSteplessContext& c, int k, const V& value) {
  if (!c.IsL[static_cast<size_t>(k)] && k != c.RSeriesElement) {
    const V b = c.Omega * value;
    return {b * c.InvQC, b};
  }
  return Recip(ElementZ(c, k, value));
}

template <class V>
TCplx<V> ElementTerm(const TSteplessContext& c, int k, const V& value) {
  return IsSeries(c, k) ? ElementZ(c, k, value) : ElementY(c, k, value);
}

template <class V>
V LosslessQ(const TSteplessContext& c, int k, const V& value) {
  const bool inductor = c.IsL[static_cast<size_t>(k)];
  if (IsSeries(c, k)) return inductor ? c.Omega * value : -1.0 / (c.Omega * value);
  return inductor ? -1.0 / (c.Omega * value) : c.Omega * value;
}

template <class V>
V ValueFromQ(const TSteplessContext& c, int k, const V& q) {
  return PositiveQ(c, k) ? q / c.Omega : -1.0 / (q * c.Omega);
}

// Lanes where the wanted q has the sign element k can give.
template <class V>
TMaskOf<V> QFits(const TSteplessContext& c, int k, const V& q) {
  return PositiveQ(c, k) ? q > 0.0 : q < 0.0;
}

template <class V>
V Gamma2OfY(const TCplx<V>& y, double zref) {
  const TCplx<V> w{y.re * zref, y.im * zref};
  const V num = (1.0 - w.re) * (1.0 - w.re) + w.im * w.im;
  const V den = (1.0 + w.re) * (1.0 + w.re) + w.im * w.im;
  return num / den;
}

template <class V>
V Gamma2OfZ(const TCplx<V>& z, double zref) {
  const V num = (z.re - zref) * (z.re - zref) + z.im * z.im;
  const V den = (z.re + zref) * (z.re + zref) + z.im * z.im;
  return num / den;
}

template <class V>
struct TFrontV {
  TCplx<V> W;
  V Eta;
};
using TFront2 = TFrontV<TD2>;
template <class V = TD2>
TFrontV<V> Splat(const TFront& f) {
  return {Splat<V>(f.W), Splat<V>(f.Eta)};
}

template <class V>
TFrontV<V> Front(const TSteplessContext& c, complex zAnt, complex yAnt, const TCplx<V>& term2) {
  TFrontV<V> f;
  if (!c.IsPi) {
    const TCplx<V> z{zAnt.re + term2.re, zAnt.im + term2.im};
    f.Eta = Share(Splat<V>(zAnt.re), z.re);
    f.W = Recip(z);
  } else {
    const TCplx<V> y{yAnt.re + term2.re, yAnt.im + term2.im};
    f.Eta = Share(Splat<V>(yAnt.re), y.re);
    f.W = Recip(y);
  }
  return f;
}

template <class V>
struct TPointV {
  V Eta;
  V Gamma2;
  TSteplessPoint Lane(int i) const { return {Eta[i], Gamma2[i]}; }
};
using TPoint2 = TPointV<TD2>;

template <class V>
TPointV<V> Back(const TSteplessContext& c, const TFrontV<V>& f, const TCplx<V>& term1, const TCplx<V>& term0) {
  TPointV<V> p;
  TCplx<V> y;
  if (!c.IsPi) {
    y = f.W;
    V before = y.re;
    y = y + term1;
    p.Eta = f.Eta * Share(before, y.re);
    TCplx<V> z = Recip(y);
    before = z.re;
    z = z + term0;
    p.Eta = p.Eta * Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = {y.re + c.GIn, y.im + c.BIn};
    p.Eta = p.Eta * Share(before, y.re);
  } else {
    TCplx<V> z = f.W;
    V before = z.re;
    z = z + term1;
    p.Eta = f.Eta * Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = y + term0;
    y = {y.re + c.GIn, y.im + c.BIn};
    p.Eta = p.Eta * Share(before, y.re);
  }
  p.Gamma2 = Gamma2OfY(y, c.Zref);
  return p;
}

struct TTune2 {
  TD2 G2, XOverDen, ZIm, ZRe2;
};
TTune2 Splat(const TTune3& t) { return {Splat(t.G2), Splat(t.XOverDen), Splat(t.ZIm), Splat(t.ZRe2)}; }

struct TSteplessSearch {
  const TSteplessContext& C;
  const TSteplessTables& T;
  complex ZAnt;
  complex YAnt;
  double ZAntRe2 = ZAnt.re * ZAnt.re;
  double BestScore = -1e30;
  TValues BestValues{};

  double Offer(const TValues& v, const TSteplessPoint& p) {
    const double s = Score(p);
    if (s > BestScore) {
      BestScore = s;
      BestValues = v;
    }
    return s;
  }

  TFront FrontOf(complex term2) const { return Front(C, ZAnt, YAnt, term2); }

  bool InRange(int k, double value) const {
    return value >= 0.999999999 * C.Min[static_cast<size_t>(k)] && value <= 1.000000001 * C.Max[static_cast<size_t>(k)];
  }

  // Elements 1 and 2 for a given element 3 (whose front is f), the losses of 1 and 2 taken from
  // the pass before. On success term1 and term0 hold the lossy terms of elements 2 and 1.
  bool SolveFromElement3(double sign, const TFront& f, double x3, TValues& out, complex& term1,
                         complex& term0) const {
    double v1 = 0.0, v2 = 0.0;
    if (!C.IsPi) {
      const complex y = f.W;
      double g2Loss = 0.0, r1Loss = 0.0;
      for (int pass = 0; pass < 3; ++pass) {
        const double g = y.re + g2Loss;
        const double rt = C.Zref - r1Loss;
        if (!(rt > 0.0) || !(g > 0.0)) return false;
        const double d = g / rt - g * g;
        if (!(d >= 0.0)) return false;
        const double bt = sign * std::sqrt(d);
        if (!ValueForQ(C, 1, bt - y.im, v2)) return false;
        if (!ValueForQ(C, 0, bt / (bt * bt + g * g), v1)) return false;
        term1 = ElementY(C, 1, v2);
        term0 = ElementZ(C, 0, v1);
        g2Loss = term1.re;
        r1Loss = term0.re;
      }
    } else {
      const complex z = f.W;
      double g1Loss = 0.0, r2Loss = 0.0;
      for (int pass = 0; pass < 3; ++pass) {
        const double r = z.re + r2Loss;
        const double gt = 1.0 / C.Zref - g1Loss - C.GIn;
        if (!(gt > 0.0) || !(r > 0.0)) return false;
        const double d = r / gt - r * r;
        if (!(d >= 0.0)) return false;
        const double xt = sign * std::sqrt(d);
        if (!ValueForQ(C, 1, xt - z.im, v2)) return false;
        if (!ValueForQ(C, 0, xt / (xt * xt + r * r) - C.BIn, v1)) return false;
        term0 = ElementY(C, 0, v1);
        term1 = ElementZ(C, 1, v2);
        g1Loss = term0.re;
        r2Loss = term1.re;
      }
    }
    if (!InRange(0, v1) || !InRange(1, v2)) return false;
    out = {v1, v2, x3};
    return true;
  }

  // Solve for element 3 at x3 (its term given) and offer the result; -10 when unsolved.
  double SolveAndOffer(double sign, const TFront& f, double x3) {
    TValues v;
    complex term1, term0;
    if (!SolveFromElement3(sign, f, x3, v, term1, term0)) return kUnsolvedScore;
    return Offer(v, Back(C, f, term1, term0));
  }

  // Element 1 cancels the reactance left by elements 2 and 3 (lossless), within its range:
  // the part of element 3 first.
  TTune3 Tune3(double q3) const {
    TTune3 t;
    if (!C.IsPi) {
      const double x = ZAnt.im + q3;
      const double den = ZAntRe2 + x * x;
      const double g = ZAnt.re / den;
      t.G2 = g * g;
      t.XOverDen = x / den;
    } else {
      const complex z = Recip(complex{YAnt.re, YAnt.im + q3});
      t.ZIm = z.im;
      t.ZRe2 = z.re * z.re;
    }
    return t;
  }

  // ... then element 2 (its lossless q) and the value of element 1.
  double TunedValue(const TTune3& t, double q2) const {
    double q = 0.0;
    if (!C.IsPi) {
      const double b = q2 - t.XOverDen;
      q = b / (t.G2 + b * b);
    } else {
      const double x = t.ZIm + q2;
      q = x / (t.ZRe2 + x * x) - C.BIn;
    }
    if (!(q >= T.Q1Lo)) q = T.Q1Lo;  // also catches an undefined q
    if (q > T.Q1Hi) q = T.Q1Hi;
    double value = ValueFromQ(C, 0, q);
    if (!(value >= C.Min[0])) value = C.Min[0];
    if (value > C.Max[0]) value = C.Max[0];
    return value;
  }

  void TuneElement1(TValues& v) const { v[0] = TunedValue(Tune3(LosslessQ(C, 2, v[2])), LosslessQ(C, 1, v[1])); }

  // Element 1 tuned to a setting of elements 2 and 3, scored with losses and offered; element 3
  // comes with its front and tuning part, element 2 with its lossless q and its term.
  double TunedOffer(TValues v, const TFront& f, const TTune3& t3, double q2, complex term1) {
    v[0] = TunedValue(t3, q2);
    return Offer(v, Back(C, f, term1, ElementTerm(C, 0, v[0])));
  }

  // ---- The same steps on two settings side by side ----

  template <class V>
  struct TSolvedV {
    TMaskOf<V> Ok;
    V V1, V2;
    TCplx<V> Term1, Term0;
  };

  // Lanes with their own sign; a lane fails where the scalar step returns false.
  template <class V>
  TSolvedV<V> SolveFromElement3(const V& sign, const TFrontV<V>& f) const {
    TSolvedV<V> s{};  // Ok all zero: failed until the end
    TMaskOf<V> ok = ~TMaskOf<V>{};
    V v1 = Splat<V>(0.0), v2 = Splat<V>(0.0);
    if (!C.IsPi) {
      const TCplx<V> y = f.W;
      V g2Loss = Splat<V>(0.0), r1Loss = Splat<V>(0.0);
      for (int pass = 0; pass < 3; ++pass) {
        const V g = y.re + g2Loss;
        const V rt = C.Zref - r1Loss;
        ok &= (rt > 0.0) & (g > 0.0);
        const V d = g / rt - g * g;
        ok &= d >= 0.0;
        const V bt = sign * Sqrt(d);
        const V q2 = bt - y.im;
        ok &= QFits(C, 1, q2);
        v2 = ValueFromQ(C, 1, q2);
        const V q1 = bt / (bt * bt + g * g);
        ok &= QFits(C, 0, q1);
        if (!AnyLane(ok)) return s;  // both lanes failed: nothing of the rest is used
        v1 = ValueFromQ(C, 0, q1);
        s.Term1 = ElementY(C, 1, v2);
        s.Term0 = ElementZ(C, 0, v1);
        g2Loss = s.Term1.re;
        r1Loss = s.Term0.re;
      }
    } else {
      const TCplx<V> z = f.W;
      V g1Loss = Splat<V>(0.0), r2Loss = Splat<V>(0.0);
      for (int pass = 0; pass < 3; ++pass) {
        const V r = z.re + r2Loss;
        const V gt = 1.0 / C.Zref - g1Loss - C.GIn;
        ok &= (gt > 0.0) & (r > 0.0);
        const V d = r / gt - r * r;
        ok &= d >= 0.0;
        const V xt = sign * Sqrt(d);
        const V q2 = xt - z.im;
        ok &= QFits(C, 1, q2);
        v2 = ValueFromQ(C, 1, q2);
        const V q1 = xt / (xt * xt + r * r) - C.BIn;
        ok &= QFits(C, 0, q1);
        if (!AnyLane(ok)) return s;  // both lanes failed: nothing of the rest is used
        v1 = ValueFromQ(C, 0, q1);
        s.Term0 = ElementY(C, 0, v1);
        s.Term1 = ElementZ(C, 1, v2);
        g1Loss = s.Term0.re;
        r2Loss = s.Term1.re;
      }
    }
    ok &= (v1 >= 0.999999999 * C.Min[0]) & (v1 <= 1.000000001 * C.Max[0]);
    ok &= (v2 >= 0.999999999 * C.Min[1]) & (v2 <= 1.000000001 * C.Max[1]);
    s.Ok = ok;
    s.V1 = v1;
    s.V2 = v2;
    return s;
  }

  TTune2 Tune3(TD2 q3) const {
    TTune2 t{};
    if (!C.IsPi) {
      const TD2 x = ZAnt.im + q3;
      const TD2 den = ZAntRe2 + x * x;
      const TD2 g = ZAnt.re / den;
      t.G2 = g * g;
      t.XOverDen = x / den;
    } else {
      const TC2 z = Recip(TC2{Splat(YAnt.re), YAnt.im + q3});
      t.ZIm = z.im;
      t.ZRe2 = z.re * z.re;
    }
    return t;
  }

  TD2 TunedValue(const TTune2& t, TD2 q2) const {
    TD2 q;
    if (!C.IsPi) {
      const TD2 b = q2 - t.XOverDen;
      q = b / (t.G2 + b * b);
    } else {
      const TD2 x = t.ZIm + q2;
      q = x / (t.ZRe2 + x * x) - C.BIn;
    }
    q = Select(q >= T.Q1Lo, q, Splat(T.Q1Lo));  // also catches an undefined q
    q = Select(q > T.Q1Hi, Splat(T.Q1Hi), q);
    TD2 value = ValueFromQ(C, 0, q);
    value = Select(value >= C.Min[0], value, Splat(C.Min[0]));
    value = Select(value > C.Max[0], Splat(C.Max[0]), value);
    return value;
  }

  // Element 1 tuned in both lanes and the ladder with losses; its values land in v0.
  TPoint2 TunedPair(const TFront2& f, const TTune2& t3, TD2 q2, TC2 term1, TD2& v0) const {
    v0 = TunedValue(t3, q2);
    return Back(C, f, term1, ElementTerm(C, 0, v0));
  }

  // Solve along element 3, then refine around the best grid position.
  void PhaseA() {
    int position = -1;
    double sign = 0.0;
    // Both signs of two grid values in four lanes: value i with -1 and +1, then value i + 1.
    for (int i = 0; i < 32; i += 2) {
      const size_t is = static_cast<size_t>(i);
      const complex t0 = T.Term3A[is], t1 = T.Term3A[is + 1];
      const TFrontV<TD4> f =
          Front(C, ZAnt, YAnt, TCplx<TD4>{TD4{t0.re, t0.re, t1.re, t1.re}, TD4{t0.im, t0.im, t1.im, t1.im}});
      const TSolvedV<TD4> s = SolveFromElement3(TD4{-1.0, 1.0, -1.0, 1.0}, f);
      if (!AnyLane(s.Ok)) continue;
      const TPointV<TD4> points = Back(C, f, s.Term1, s.Term0);
      for (int lane = 0; lane < 4; ++lane) {
        const int at = i + lane / 2;
        const double score =
            s.Ok[lane] ? Offer({s.V1[lane], s.V2[lane], T.Grid3A[static_cast<size_t>(at)]}, points.Lane(lane))
                       : kUnsolvedScore;
        if (score > kUnsolvedScore && score >= BestScore) {
          position = at;
          sign = lane % 2 == 0 ? -1.0 : 1.0;
        }
      }
    }
    if (position < 0) return;
    GoldenSection(T.LogGrid3A[static_cast<size_t>(std::max(position - 1, 0))],
                  T.LogGrid3A[static_cast<size_t>(std::min(position + 1, 31))], 20, [&](double x) {
                    const double x3 = std::exp(x);
                    return SolveAndOffer(sign, FrontOf(ElementTerm(C, 2, x3)), x3);
                  });
  }

  // Element 2 or 3 pinned at a limit, the other varied, element 1 tuned.
  void PhaseB() {
    for (const int pinned : {1, 2}) {
      const int varied = 3 - pinned;
      const size_t ps = static_cast<size_t>(pinned);
      for (const bool atMax : {false, true}) {
        const size_t side = atMax ? 1 : 0;
        TValues work = BestValues;
        work[ps] = atMax ? C.Max[ps] : C.Min[ps];
        const complex pinnedTerm = T.LimitTerm[ps][side];
        const double pinnedQ = T.LimitQ[ps][side];
        // With element 3 pinned its front and tuning part hold for every element 2 tried.
        const TFront pinnedFront = pinned == 2 ? FrontOf(pinnedTerm) : TFront{};
        const TTune3 pinnedTune = pinned == 2 ? Tune3(pinnedQ) : TTune3{};
        auto tryValue = [&](double value) {
          TValues v = work;
          v[static_cast<size_t>(varied)] = value;
          if (varied == 1) return TunedOffer(v, pinnedFront, pinnedTune, LosslessQ(C, 1, value), ElementTerm(C, 1, value));
          return TunedOffer(v, FrontOf(ElementTerm(C, 2, value)), Tune3(LosslessQ(C, 2, value)), pinnedQ, pinnedTerm);
        };
        int position = 0;
        double top = -std::numeric_limits<double>::infinity();
        // Two grid values at a time, offered in grid order.
        for (size_t j = 0; j < 16; j += 2) {
          std::array<TValues, 2> v{work, work};
          TD2 v0;
          TPoint2 p;
          if (varied == 1) {
            p = TunedPair(Splat(pinnedFront), Splat(pinnedTune), TD2{T.Q2[j], T.Q2[j + 1]},
                          Pair(T.Term2[j], T.Term2[j + 1]), v0);
            v[0][1] = T.Grid2[j];
            v[1][1] = T.Grid2[j + 1];
          } else {
            const TFront2 f = Front(C, ZAnt, YAnt, Pair(T.Term3[j], T.Term3[j + 1]));
            p = TunedPair(f, Tune3(TD2{T.Q3[j], T.Q3[j + 1]}), Splat(pinnedQ), Splat(pinnedTerm), v0);
            v[0][2] = T.Grid3[j];
            v[1][2] = T.Grid3[j + 1];
          }
          for (int lane = 0; lane < 2; ++lane) {
            TValues& setting = v[static_cast<size_t>(lane)];
            setting[0] = v0[lane];
            const double s = Offer(setting, p.Lane(lane));
            if (s > top) {
              top = s;
              position = static_cast<int>(j) + lane;
            }
          }
        }
        const auto& logGrid = varied == 1 ? T.LogGrid2 : T.LogGrid3;
        GoldenSection(logGrid[static_cast<size_t>(std::max(position - 1, 0))],
                      logGrid[static_cast<size_t>(std::min(position + 1, 15))], 12,
                      [&](double x) { return tryValue(std::exp(x)); });
      }
    }
  }

  // Without a good match: start from the best lossless estimate, then narrowing local searches.
  void PhaseC() {
    TValues work = BestValues;
    double smallest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < 16; ++i) {
      const double q3 = T.Q3[i];
      const TTune3 t3 = Tune3(q3);
      // The lossless ladder up to element 3: for a T as an admittance, for a Pi as an impedance.
      const complex w = !C.IsPi ? Recip(ZAnt + complex{0.0, q3}) : Recip(YAnt + complex{0.0, q3});
      const TTune2 t3v = Splat(t3);
      const TC2 wv = Splat(w);
      // Two values of element 2 at a time, compared in grid order.
      for (size_t j = 0; j < 16; j += 2) {
        const TD2 q2{T.Q2[j], T.Q2[j + 1]};
        const TD2 v0 = TunedValue(t3v, q2);
        const TD2 q0 = LosslessQ(C, 0, v0);
        const TC2 inner = Recip(TC2{wv.re + 0.0, wv.im + q2});
        const TD2 g = !C.IsPi ? Gamma2OfZ(TC2{inner.re + 0.0, inner.im + q0}, C.Zref)
                              : Gamma2OfY(TC2{inner.re + C.GIn, inner.im + (q0 + C.BIn)}, C.Zref);
        for (int lane = 0; lane < 2; ++lane) {
          if (g[lane] < smallest) {
            smallest = g[lane];
            work = BestValues;
            work[2] = T.Grid3[i];
            work[1] = T.Grid2[j + static_cast<size_t>(lane)];
            work[0] = v0[lane];
          }
        }
      }
    }
    TuneElement1(work);
    Offer(work, Network(C, ZAnt, YAnt, work));
    for (int round = 1; round <= 3; ++round) {
      for (const int k : {2, 1}) {
        const TValues start = BestValues;
        const size_t ks = static_cast<size_t>(k);
        const double w = T.Width[ks][static_cast<size_t>(round - 1)];
        const double current = std::log(start[ks]);
        const double lo = std::max(T.LogMin[ks], current - w), hi = std::min(T.LogMax[ks], current + w);
        if (k == 2) {
          // Element 2 stays: its q and term hold for every element 3 tried.
          const double q2 = LosslessQ(C, 1, start[1]);
          const complex term1 = ElementTerm(C, 1, start[1]);
          GoldenSection(lo, hi, 12, [&](double x) {
            TValues v = start;
            v[2] = std::exp(x);
            return TunedOffer(v, FrontOf(ElementTerm(C, 2, v[2])), Tune3(LosslessQ(C, 2, v[2])), q2, term1);
          });
        } else {
          // Element 3 stays: its front and tuning part hold for every element 2 tried.
          const TFront f = FrontOf(ElementTerm(C, 2, start[2]));
          const TTune3 t3 = Tune3(LosslessQ(C, 2, start[2]));
          GoldenSection(lo, hi, 12, [&](double x) {
            TValues v = start;
            v[1] = std::exp(x);
            return TunedOffer(v, f, t3, LosslessQ(C, 1, v[1]), ElementTerm(C, 1, v[1]));
          });
        }
      }
    }
  }
};

void RunPhases(TSteplessSearch& search) {
  search.PhaseA();
  search.PhaseB();
  if (search.BestScore < 2.0) search.PhaseC();
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same search compiled for AVX2 (three-operand forms, one-instruction lane selects), with
// everything it calls built in. AVX2 does not bring FMA with it, so every operation stays a
// separately rounded multiply or add, as in the plain build.
__attribute__((target("avx2"), flatten)) void RunPhasesAvx2(TSteplessSearch& search) { RunPhases(search); }
#endif

std::atomic<bool> gBaselineOnly{false};

// The phases in the order they run; where the processor has AVX2, by its instructions.
void Search(TSteplessSearch& search) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && !gBaselineOnly.load(std::memory_order_relaxed)) {
    RunPhasesAvx2(search);
    return;
  }
#endif
  RunPhases(search);
}

bool AllFinite(const TLossResult& r) {
  for (const double v : {r.ZIn.re, r.ZIn.im, r.SWR, r.PAccepted, r.PLoad, r.PLossL, r.PLossC, r.Efficiency, r.LossDB,
                         r.VC, r.IL, r.VL, r.IC})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

bool SteplessUsesBaselineOnly(bool baselineOnly) { return gBaselineOnly.exchange(baselineOnly); }

TSteplessContext MakeSteplessContext(const TTunerSpec& spec, const TLossSpec& loss) {
  TSteplessContext c;
  c.Omega = 2.0 * kPi * spec.FreqHz;
  const double q = CoilQ(loss, spec.FreqHz);
  c.InvQL = q > 0.0 ? 1.0 / q : 0.0;
  c.InvQC = loss.QC > 0.0 ? 1.0 / loss.QC : 0.0;
  c.RContact = loss.RContact;
  c.RSeries = loss.RSeries;
  c.BIn = spec.CIn * c.Omega;
  c.GIn = c.InvQC * c.BIn;
  c.RSeriesElement = spec.IsPi ? 1 : 0;
  c.Zref = spec.Z0;
  c.IsPi = spec.IsPi;
  c.IsL = spec.ElemIsL;
  for (size_t k = 0; k < 3; ++k) {
    // The limits come checked from every input path; keep the logarithmic grids defined anyway.
    double lo = spec.ElemMin[k], hi = spec.ElemMax[k];
    if (!(lo > 0.0)) lo = hi > 0.0 ? hi * 1e-6 : 1e-12;
    if (!(hi >= lo)) hi = lo;
    c.Min[k] = lo;
    c.Max[k] = hi;
  }
  return c;
}

TSteplessPoint SteplessNetwork(const TSteplessContext& c, complex zAnt, const std::array<double, 3>& values) {
  return Network(c, zAnt, Recip(zAnt), values);
}

TSteplessAnalysis SteplessAnalysis(const TSteplessContext& c, complex zAnt, const std::array<double, 3>& values,
                                   double powerW) {
  std::array<complex, 3> z;
  for (int k = 0; k < 3; ++k) z[static_cast<size_t>(k)] = ElementZ(c, k, values[static_cast<size_t>(k)]);
  const complex stray{c.GIn, c.BIn};

  // The ladder, built from the antenna; then walked back from the input voltage.
  complex yIn, zMid, zBranch;
  if (!c.IsPi) {
    zBranch = zAnt + z[2];                       // element 3 with the antenna
    zMid = Recip(Recip(zBranch) + Recip(z[1]));  // across element 2
    yIn = Recip(zMid + z[0]) + stray;
  } else {
    zMid = Recip(Recip(zAnt) + Recip(z[2]));  // antenna with element 3 across it
    zBranch = zMid + z[1];                    // the series element and what follows it
    yIn = Recip(zBranch) + Recip(z[0]) + stray;
  }

  TSteplessAnalysis a;
  TLossResult& r = a.Loss;
  r.ZIn = Recip(yIn);
  const double g = Abs(ZToGamma(r.ZIn, c.Zref));
  r.SWR = SwrFromGamma(g);
  r.PAccepted = (1.0 - g * g) * powerW;
  const complex vIn{std::sqrt(r.PAccepted / std::max(yIn.re, 1e-15)), 0.0};

  std::array<complex, 3> current;
  if (!c.IsPi) {
    current[0] = vIn / (zMid + z[0]);
    const complex vMid = current[0] * zMid;
    current[1] = vMid / z[1];
    current[2] = vMid / zBranch;
    r.PLoad = Norm2(current[2]) * zAnt.re;
  } else {
    current[0] = vIn / z[0];
    current[1] = vIn / zBranch;
    const complex vAnt = current[1] * zMid;
    current[2] = vAnt / z[2];
    r.PLoad = Norm2(vAnt) * Recip(zAnt).re;
  }

  r.PLossC = Norm2(vIn) * c.GIn;
  for (size_t k = 0; k < 3; ++k) {
    const double i = Abs(current[k]);
    const double v = Abs(z[k]) * i;
    a.Stress.I[k] = i;
    a.Stress.V[k] = v;
    const double loss = i * i * z[k].re;
    if (c.IsL[k]) {
      r.PLossL += loss;
      r.IL = std::max(r.IL, i);
      r.VL = std::max(r.VL, v);
    } else {
      r.PLossC += loss;
      r.IC = std::max(r.IC, i);
      r.VC = std::max(r.VC, v);
    }
  }
  FinishEfficiency(r);
  return a;
}

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult) {
  const TSteplessContext ctx = MakeSteplessContext(spec, loss);
  TSteplessSearch search{ctx, TablesFor(ctx), zAnt, Recip(zAnt)};
  search.BestValues = ctx.Min;
  Search(search);

  const TValues& v = search.BestValues;
  lossResult = SteplessAnalysis(ctx, zAnt, v, loss.PowerW).Loss;
  if (!AllFinite(lossResult)) {
    // A load the ladder cannot carry (a dead short across a Pi): no match, no power.
    lossResult = TLossResult{};
  }

  match.SWR = lossResult.SWR;
  match.Coupling = cplStepless;
  match.LIndex = 0;
  match.CIndex = 0;
  match.CAntIndex = 0;
  match.ElemValue = v;
  match.Limit = limMatched;
  if (match.SWR > kMatchedSwr) {
    match.Limit = limNeedOtherCoupling;
    bool found = false;
    for (size_t k = 0; k < 3 && !found; ++k) {
      if (v[k] >= 0.999999 * ctx.Max[k]) {
        match.Limit = ctx.IsL[k] ? limNeedMoreL : limNeedMoreC;
        found = true;
      }
    }
    for (size_t k = 0; k < 3 && !found; ++k) {
      if (v[k] <= 1.000001 * ctx.Min[k]) {
        match.Limit = ctx.IsL[k] ? limMinLTooLarge : limMinCTooLarge;
        found = true;
      }
    }
  }
}

TSteplessStress SteplessStress(const TTunerSpec& spec, const TLossSpec& loss, const std::array<double, 3>& values,
                               complex zAnt) {
  return SteplessAnalysis(MakeSteplessContext(spec, loss), zAnt, values, loss.PowerW).Stress;
}

std::string SteplessElementName(const TTunerSpec& spec, int k) {
  if (k < 0 || k > 2) return {};
  const bool inductor = spec.ElemIsL[static_cast<size_t>(k)];
  int total = 0, upToK = 0;
  for (int i = 0; i < 3; ++i) {
    if (spec.ElemIsL[static_cast<size_t>(i)] != inductor) continue;
    ++total;
    if (i <= k) ++upToK;
  }
  std::string name = inductor ? "L" : "C";
  if (total > 1) name += std::to_string(upToK);
  return name;
}

bool IsSeriesPosition(const TTunerSpec& spec, int k) { return spec.IsPi ? k == 1 : k != 1; }
