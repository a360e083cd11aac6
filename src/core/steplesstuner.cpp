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
// A solution whose elements lie at most this factor outside their ranges at a grid value of
// element 3 may enter them before the next one.
constexpr double kNearExcess = 3.0;
// |Γ|² of SWR 1.5: a best setting below it may lie next to a good match.
constexpr double kNearGamma2 = 0.04;
constexpr int kNearRounds = 1;
// Rounds of the local search around the best setting where nothing reached SWR 1.2.
constexpr int kLocalRounds = 3;
// Without a good match, the lowest reflection offered is walked down on the reflection alone
// when it lies at most this far above SWR 1.2 (|Γ|² of SWR 1.3): first steps of this
// logarithmic size, halved while no step helps, down to the smallest; at most this many rounds.
constexpr double kDescentGamma2 = (0.3 / 2.3) * (0.3 / 2.3);
constexpr double kDescentFirstStep = 0.02;
constexpr double kDescentLastStep = 1e-5;
constexpr int kDescentRounds = 48;
// Golden-section steps along element 3 in each corner of elements 1 and 2.
constexpr int kCornerSteps = 6;

using TValues = TSteplessValues;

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

template <size_t N>
std::array<double, N> Grid(double lo, double hi) {
  std::array<double, N> g;
  const double ratio = std::pow(hi / lo, 1.0 / static_cast<double>(N - 1));
  g[0] = lo;
  for (size_t i = 1; i + 1 < N; ++i) g[i] = g[i - 1] * ratio;
  g[N - 1] = hi;
  return g;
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
  std::array<std::array<complex, 2>, kSteplessElements> LimitTerm{};
  std::array<std::array<double, 2>, kSteplessElements> LimitQ{};
  TValues LogMin{}, LogMax{};
  std::array<std::array<double, kLocalRounds>, kSteplessElements> Width{};  // [element][round - 1]: the local search's half width
  double Q1Lo = 0.0, Q1Hi = 0.0;                 // element 1's lossless q over its range
  TValues InvMin{}, InvMax{};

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
      InvMin[ks] = 1.0 / c.Min[ks];
      InvMax[ks] = 1.0 / c.Max[ks];
      LogMin[ks] = std::log(c.Min[ks]);
      LogMax[ks] = std::log(c.Max[ks]);
      for (int round = 1; round <= kLocalRounds; ++round)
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

// ---- Loads side by side ----
// The map asks for many loads of one tuner, and every load goes through the same fixed chain of
// steps: the grids, then golden-section searches of a fixed number of steps. So each lane of a
// vector register carries one load (core/lanes.h): every lane does exactly the operations, in
// exactly the order, that its load alone would see, and where one load would branch (the side a
// golden-section step keeps, a better score, a failed solve) the lanes select instead. A lane's
// bits are therefore those of its load searched alone, whichever loads share the register.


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

template <class V>
TFrontV<V> Front(const TSteplessContext& c, const TCplx<V>& zAnt, const TCplx<V>& yAnt, const TCplx<V>& term2) {
  TFrontV<V> f;
  if (!c.IsPi) {
    const TCplx<V> z{zAnt.re + term2.re, zAnt.im + term2.im};
    f.Eta = Share(zAnt.re, z.re);
    f.W = Recip(z);
  } else {
    const TCplx<V> y{yAnt.re + term2.re, yAnt.im + term2.im};
    f.Eta = Share(yAnt.re, y.re);
    f.W = Recip(y);
  }
  return f;
}

template <class V>
struct TPointV {
  V Eta;
  V Gamma2;
};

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

// A matched setting scores above 2 by its efficiency, a fair one above 1, the rest by -|Γ|².
template <class V>
V Score(const TPointV<V>& p) {
  const V good = p.Eta + 2.0;
  const V fair = p.Eta * (1.0 - p.Gamma2) + 1.0;
  return Select<V>(p.Gamma2 <= kGoodGamma2, good, Select<V>(p.Gamma2 <= kFairGamma2, fair, -p.Gamma2));
}

// Maximises f over [lo, hi] (logarithms of a value) in the lanes of `active` whose interval is
// not empty; f(lanes, x) offers what it scores there and returns the scores.
template <class V, class F>
void GoldenSection(TMaskOf<V> active, const V& lo0, const V& hi0, int steps, F&& f) {
  active &= hi0 > lo0;
  if (!AnyLane(active)) return;
  V lo = lo0, hi = hi0;
  V x1 = hi - kGoldenRatio * (hi - lo), x2 = lo + kGoldenRatio * (hi - lo);
  V f1 = f(active, x1);
  V f2 = f(active, x2);
  for (int s = 0; s < steps; ++s) {
    // Where f1 >= f2 the lane keeps [lo, x2] and its new point is left of x1; elsewhere it
    // keeps [x1, hi] and its new point is right of x2.
    const TMaskOf<V> left = f1 >= f2;
    hi = Select(left, x2, hi);
    lo = Select(left, lo, x1);
    const V x = Select<V>(left, hi - kGoldenRatio * (hi - lo), lo + kGoldenRatio * (hi - lo));
    const V fx = f(active, x);
    const V oldX1 = x1, oldF1 = f1;
    x1 = Select(left, x, x2);
    f1 = Select(left, fx, f2);
    x2 = Select(left, oldX1, x);
    f2 = Select(left, oldF1, fx);
  }
}

template <class V, class Isa = TBaselineIsa>
struct TSteplessLanes {
  using M = TMaskOf<V>;
  using TSetting = std::array<V, 3>;

  // What tuning element 1 needs of element 3 (given by its lossless q), worked out once for
  // every element 2 tried with it.
  struct TTune3 {
    // T: the antenna with element 3 as an admittance G + jB' with B' = -X/den.
    V G2, XOverDen;
    // Pi: the antenna with element 3 as an impedance.
    V ZIm, ZRe2;
  };

  // Lanes with their own sign; a lane fails where a lone load's step would give up.
  struct TSolved {
    M Ok;
    M Solved;  // the lanes whose ladder solves, in range or not; V1 and V2 hold the values there
    V V1, V2;
    TCplx<V> Term1, Term0;
  };

  static constexpr int kLanes = kLanesOf<V>;

  const TSteplessContext& C;
  const TSteplessTables& T;
  TCplx<V> ZAnt, YAnt;
  // One load alone (a readout, a table row, a point of a sweep, each at its own frequency): every
  // lane holds that load and lane 0 is the one searched. The grids then put different grid
  // values in the lanes instead, offered one after another in grid order, and the best setting
  // stays the same in every lane.
  bool Lone = false;
  V ZAntRe2 = ZAnt.re * ZAnt.re;
  V BestScore = Splat<V>(-1e30);
  TSetting Best{Splat<V>(C.Min[0]), Splat<V>(C.Min[1]), Splat<V>(C.Min[2])};

  // The setting of the lowest reflection offered so far (the first of equal ones), where a
  // walk down to SWR 1.2 starts when the best-scored setting is not a good match.
  V Lowest = Splat<V>(std::numeric_limits<double>::infinity());
  TSetting LowestAt = Best;

  V Offer(const M& active, const TSetting& v, const TPointV<V>& p) {
    const V s = Score(p);
    if (!Lone) {
      const M better = active & (s > BestScore);
      BestScore = Select(better, s, BestScore);
      for (size_t k = 0; k < 3; ++k) Best[k] = Select(better, v[k], Best[k]);
      const M lower = active & (p.Gamma2 < Lowest);
      Lowest = Select(lower, p.Gamma2, Lowest);
      for (size_t k = 0; k < 3; ++k) LowestAt[k] = Select(lower, v[k], LowestAt[k]);
      return s;
    }
    for (int i = 0; i < kLanes; ++i) {
      if (!active[i]) continue;
      if (p.Gamma2[i] < Lowest[0]) {
        Lowest = Splat<V>(p.Gamma2[i]);
        for (size_t k = 0; k < 3; ++k) LowestAt[k] = Splat<V>(v[k][i]);
      }
      if (!(s[i] > BestScore[0])) continue;
      BestScore = Splat<V>(s[i]);
      for (size_t k = 0; k < 3; ++k) Best[k] = Splat<V>(v[k][i]);
    }
    return s;
  }

  // std::exp and std::log of each lane, the library's own results; a lone load needs lane 0's.
  V ExpLanes(const V& x) const {
    if (Lone) return Splat<V>(std::exp(x[0]));
    V e;
    for (int i = 0; i < kLanes; ++i) e[i] = std::exp(x[i]);
    return e;
  }
  V LogLanes(const V& x) const {
    if (Lone) return Splat<V>(std::log(x[0]));
    V e;
    for (int i = 0; i < kLanes; ++i) e[i] = std::log(x[i]);
    return e;
  }

  // Every lane, for the grids of a lone load.
  static M AllLanes() { return ~M{}; }
  // The lane's own, offered alone.
  static M OnlyLane(int i) {
    M m{};
    m[i] = ~m[i];
    return m;
  }
  // kLanes entries of a table from `first` on, one per lane.
  template <size_t N>
  static V Lanes(const std::array<double, N>& table, size_t first) {
    V v;
    for (int i = 0; i < kLanes; ++i) v[i] = table[first + static_cast<size_t>(i)];
    return v;
  }
  template <size_t N>
  static TCplx<V> Lanes(const std::array<complex, N>& table, size_t first) {
    TCplx<V> z;
    for (int i = 0; i < kLanes; ++i) {
      z.re[i] = table[first + static_cast<size_t>(i)].re;
      z.im[i] = table[first + static_cast<size_t>(i)].im;
    }
    return z;
  }

  TFrontV<V> FrontOf(const TCplx<V>& term2) const { return Front(C, ZAnt, YAnt, term2); }

  // Elements 1 and 2 for element 3 (whose front is f), the losses of 1 and 2 taken from the
  // pass before. Where it succeeds, Term1 and Term0 hold the lossy terms of elements 2 and 1.
  TSolved SolveFromElement3(const V& sign, const TFrontV<V>& f) const {
    // Kept in locals until the end, so that they can stay in registers: a failed solve
    // returns them with Ok all zero.
    M ok = ~M{};
    V v1 = Splat<V>(0.0), v2 = Splat<V>(0.0);
    TCplx<V> term1{v1, v1}, term0{v1, v1};
    if (!C.IsPi) {
      const TCplx<V> y = f.W;
      V g2Loss = Splat<V>(0.0), r1Loss = Splat<V>(0.0);
      for (int pass = 0; pass < 3; ++pass) {
        const V g = y.re + g2Loss;
        const V rt = C.Zref - r1Loss;
        ok &= (rt > 0.0) & (g > 0.0);
        const V d = g / rt - g * g;
        ok &= d >= 0.0;
        const V bt = sign * Isa::Sqrt(d);
        const V q2 = bt - y.im;
        ok &= QFits(C, 1, q2);
        v2 = ValueFromQ(C, 1, q2);
        const V q1 = bt / (bt * bt + g * g);
        ok &= QFits(C, 0, q1);
        if (!Isa::Any(ok)) return {M{}, M{}, v1, v2, term1, term0};  // every lane failed: nothing of it is used
        v1 = ValueFromQ(C, 0, q1);
        term1 = ElementY(C, 1, v2);
        term0 = ElementZ(C, 0, v1);
        g2Loss = term1.re;
        r1Loss = term0.re;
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
        const V xt = sign * Isa::Sqrt(d);
        const V q2 = xt - z.im;
        ok &= QFits(C, 1, q2);
        v2 = ValueFromQ(C, 1, q2);
        const V q1 = xt / (xt * xt + r * r) - C.BIn;
        ok &= QFits(C, 0, q1);
        if (!Isa::Any(ok)) return {M{}, M{}, v1, v2, term1, term0};  // every lane failed: nothing of it is used
        v1 = ValueFromQ(C, 0, q1);
        term0 = ElementY(C, 0, v1);
        term1 = ElementZ(C, 1, v2);
        g1Loss = term0.re;
        r2Loss = term1.re;
      }
    }
    const M solved = ok;
    ok &= (v1 >= 0.999999999 * C.Min[0]) & (v1 <= 1.000000001 * C.Max[0]);
    ok &= (v2 >= 0.999999999 * C.Min[1]) & (v2 <= 1.000000001 * C.Max[1]);
    return {ok, solved, v1, v2, term1, term0};
  }

  // How far a solved setting lies outside the ranges of elements 1 and 2: the largest ratio of
  // a value to the limit it passes (at most 1 within both ranges); infinite where unsolved.
  V RangeExcess(const TSolved& s) const {
    const V r1 = s.V1 * T.InvMax[0], r2 = s.V2 * T.InvMax[1];
    const V e1 = MaxLanes<V>(r1, 1.0 / (s.V1 * T.InvMin[0]));
    const V e2 = MaxLanes<V>(r2, 1.0 / (s.V2 * T.InvMin[1]));
    return Select<V>(s.Solved, MaxLanes(e1, e2), Splat<V>(std::numeric_limits<double>::infinity()));
  }

  // Solve for element 3 at x3 and offer the result where it solves; -10 where it does not.
  V SolveAndOffer(const M& active, const V& sign, const TFrontV<V>& f, const V& x3) {
    const TSolved s = SolveFromElement3(sign, f);
    const M ok = s.Ok & active;
    if (!Isa::Any(ok)) return Splat<V>(kUnsolvedScore);
    return Select(ok, Offer(ok, {s.V1, s.V2, x3}, Back(C, f, s.Term1, s.Term0)), Splat<V>(kUnsolvedScore));
  }

  // Element 1 cancels the reactance left by elements 2 and 3 (lossless), within its range:
  // the part of element 3 first ...
  TTune3 Tune3(const V& q3) const {
    TTune3 t{};
    if (!C.IsPi) {
      const V x = ZAnt.im + q3;
      const V den = ZAntRe2 + x * x;
      const V g = ZAnt.re / den;
      t.G2 = g * g;
      t.XOverDen = x / den;
    } else {
      const TCplx<V> z = Recip(TCplx<V>{YAnt.re, YAnt.im + q3});
      t.ZIm = z.im;
      t.ZRe2 = z.re * z.re;
    }
    return t;
  }

  // ... then element 2 (its lossless q) and the value of element 1.
  V TunedValue(const TTune3& t, const V& q2) const {
    V q;
    if (!C.IsPi) {
      const V b = q2 - t.XOverDen;
      q = b / (t.G2 + b * b);
    } else {
      const V x = t.ZIm + q2;
      q = x / (t.ZRe2 + x * x) - C.BIn;
    }
    q = Select<V>(q >= T.Q1Lo, q, Splat<V>(T.Q1Lo));  // also catches an undefined q
    q = Select<V>(q > T.Q1Hi, Splat<V>(T.Q1Hi), q);
    V value = ValueFromQ(C, 0, q);
    value = Select<V>(value >= C.Min[0], value, Splat<V>(C.Min[0]));
    value = Select<V>(value > C.Max[0], Splat<V>(C.Max[0]), value);
    return value;
  }

  // Element 1 tuned to a setting of elements 2 and 3, scored with losses and offered; element 3
  // comes with its front and tuning part, element 2 with its lossless q and its term.
  V TunedOffer(const M& active, TSetting v, const TFrontV<V>& f, const TTune3& t3, const V& q2,
               const TCplx<V>& term1) {
    v[0] = TunedValue(t3, q2);
    return Offer(active, v, Back(C, f, term1, ElementTerm(C, 0, v[0])));
  }

  // Per lane, the table entries left and right of each lane's grid position.
  template <size_t N>
  static void Around(const std::array<double, N>& table, const V& position, V& lo, V& hi) {
    for (int i = 0; i < kLanesOf<V>; ++i) {
      const int at = static_cast<int>(position[i]);
      lo[i] = table[static_cast<size_t>(std::max(at - 1, 0))];
      hi[i] = table[static_cast<size_t>(std::min(at + 1, static_cast<int>(N) - 1))];
    }
  }

  // Solve along element 3, then refine around the best grid position.
  void PhaseA(const M& live) {
    V position = Splat<V>(-1.0), sign = Splat<V>(0.0);
    // Where no grid value solves within the ranges: the solved one nearest to them.
    V leastExcess = Splat<V>(std::numeric_limits<double>::infinity());
    V nearPosition = Splat<V>(-1.0), nearSign = Splat<V>(0.0);
    if (Lone) {
      // Half as many grid values as lanes at a time, each with both signs: value i with -1 and
      // +1 in lanes 0 and 1, value i + 1 in lanes 2 and 3, and so on.
      static_assert(32 % (kLanes / 2) == 0);
      V sides, at;
      for (int lane = 0; lane < kLanes; ++lane) {
        sides[lane] = lane % 2 == 0 ? -1.0 : 1.0;
        at[lane] = lane / 2;
      }
      for (size_t i = 0; i < 32; i += kLanes / 2) {
        TCplx<V> term;
        V x3;
        for (int lane = 0; lane < kLanes; ++lane) {
          const size_t g = i + static_cast<size_t>(lane / 2);
          term.re[lane] = T.Term3A[g].re;
          term.im[lane] = T.Term3A[g].im;
          x3[lane] = T.Grid3A[g];
        }
        const TFrontV<V> f = FrontOf(term);
        const TSolved s = SolveFromElement3(sides, f);
        if (position[0] < 0.0 && Isa::Any(s.Solved)) {
          const V excess = RangeExcess(s);
          for (int lane = 0; lane < kLanes; ++lane) {
            if (!(excess[lane] < leastExcess[0])) continue;
            leastExcess = Splat<V>(excess[lane]);
            nearPosition = Splat<V>(static_cast<double>(i) + at[lane]);
            nearSign = Splat<V>(sides[lane]);
          }
        }
        if (!Isa::Any(s.Ok)) continue;
        const TPointV<V> p = Back(C, f, s.Term1, s.Term0);
        for (int lane = 0; lane < kLanes; ++lane) {
          if (!s.Ok[lane]) continue;
          const double score = Offer(OnlyLane(lane), {s.V1, s.V2, x3}, p)[lane];
          if (score > kUnsolvedScore && score >= BestScore[0]) {
            position = Splat<V>(static_cast<double>(i) + at[lane]);
            sign = Splat<V>(sides[lane]);
          }
        }
      }
    } else {
      for (size_t i = 0; i < 32; ++i) {
        const TFrontV<V> f = FrontOf(Splat<V>(T.Term3A[i]));
        for (const double side : {-1.0, 1.0}) {
          const TSolved s = SolveFromElement3(Splat<V>(side), f);
          // Only for the loads without an in-range solution so far: the others never look.
          if (Isa::Any(s.Solved & live & (position < 0.0))) {
            const V excess = RangeExcess(s);
            const M nearer = live & (excess < leastExcess);
            leastExcess = Select(nearer, excess, leastExcess);
            nearPosition = Select(nearer, Splat<V>(static_cast<double>(i)), nearPosition);
            nearSign = Select(nearer, Splat<V>(side), nearSign);
          }
          const M ok = s.Ok & live;
          if (!Isa::Any(ok)) continue;
          const V score = Offer(ok, {s.V1, s.V2, Splat<V>(T.Grid3A[i])}, Back(C, f, s.Term1, s.Term0));
          const M at = ok & (score > kUnsolvedScore) & (score >= BestScore);
          position = Select(at, Splat<V>(static_cast<double>(i)), position);
          sign = Select(at, Splat<V>(side), sign);
        }
      }
    }
    const M found = live & (position >= 0.0);
    if (Isa::Any(found)) {
      V lo, hi;
      Around(T.LogGrid3A, position, lo, hi);
      GoldenSection(found, lo, hi, 20, [&](const M& active, const V& x) {
        const V x3 = ExpLanes(x);
        return SolveAndOffer(active, sign, FrontOf(ElementTerm(C, 2, x3)), x3);
      });
    }
    // The solutions may enter the ranges only between two grid values (a narrow window where
    // element 2 has come down into its range and element 1 not yet gone past its own): look
    // between the neighbours of the solution nearest to the ranges, offering every step that
    // lands within them.
    const M near = live & ~found & (leastExcess <= kNearExcess);
    if (!Isa::Any(near)) return;
    V lo, hi;
    Around(T.LogGrid3A, nearPosition, lo, hi);
    GoldenSection(near, lo, hi, 14, [&](const M& active, const V& x) {
      const V x3 = ExpLanes(x);
      const TFrontV<V> f = FrontOf(ElementTerm(C, 2, x3));
      const TSolved s = SolveFromElement3(nearSign, f);
      const M ok = s.Ok & active;
      if (Isa::Any(ok)) Offer(ok, {s.V1, s.V2, x3}, Back(C, f, s.Term1, s.Term0));
      return -RangeExcess(s);
    });
  }

  // Element 2 or 3 pinned at a limit, the other varied, element 1 tuned. Each of the four
  // pinnings scans its grid and refines around the best grid value; the best of the other
  // local maxima of the scan is kept for PhaseD.
  void PhaseB(const M& live) { Pinned(live, false); }

  // Where no phase has found a good match, the refinements of PhaseB around the grid's
  // second peak: with element 1 held at its limit the score along the varied element can
  // have two peaks of nearly the same height, and a good match may lie only under the lower.
  void PhaseD(const M& live) { Pinned(live, true); }

  // Where the best setting still misses SWR 1.2 by a little (it is below SWR 1.5), the
  // score's step at 1.2 hides a good match nearby that costs some efficiency: walk down the
  // reflection itself from the best setting, element 3, 2 (element 1 tuned) and element 1 in
  // turn, within PhaseC's first width, offering every step.
  void PhaseE(const M& live) {
    const TPointV<V> now =
        Back(C, FrontOf(ElementTerm(C, 2, Best[2])), ElementTerm(C, 1, Best[1]), ElementTerm(C, 0, Best[0]));
    const M close = live & (now.Gamma2 <= kNearGamma2);
    if (!Isa::Any(close)) return;
    TSetting start = Best;
    V lowest = now.Gamma2;
    for (int round = 1; round <= kNearRounds; ++round) {
      for (const int k : {2, 1, 0}) {
        const size_t ks = static_cast<size_t>(k);
        const double w = T.Width[ks][static_cast<size_t>(round - 1)];
        const V current = LogLanes(start[ks]);
        const V lo = MaxLanes(Splat<V>(T.LogMin[ks]), current - w);
        const V hi = MinLanes(Splat<V>(T.LogMax[ks]), current + w);
        TSetting lowestAt = start;
        GoldenSection(close, lo, hi, 12, [&](const M& active, const V& x) {
          TSetting v = start;
          v[ks] = ExpLanes(x);
          if (k != 0) v[0] = TunedValue(Tune3(LosslessQ(C, 2, v[2])), LosslessQ(C, 1, v[1]));
          const TPointV<V> p =
              Back(C, FrontOf(ElementTerm(C, 2, v[2])), ElementTerm(C, 1, v[1]), ElementTerm(C, 0, v[0]));
          Offer(active, v, p);
          const M lower = active & (p.Gamma2 < lowest);
          lowest = Select(lower, p.Gamma2, lowest);
          for (size_t e = 0; e < 3; ++e) lowestAt[e] = Select(lower, v[e], lowestAt[e]);
          return -p.Gamma2;
        });
        start = lowestAt;
      }
    }
  }

  // Where no setting offered so far reaches SWR 1.2 but the lowest reflection among them is
  // at most SWR 1.3, a good match may lie closer to it than any of the searches before looked
  // (and may lie far from the best-scored setting, whose score weighs efficiency): steps on
  // the reflection alone from the lowest, element 3, 2 and 1 each down and up by the same
  // factor within its range, keeping every step that lowers it, repeating a round's move once,
  // and halving the factor when no step helps, until the reflection reaches 1.2 or the steps
  // are too small to matter. Every step is offered, so that among the settings below 1.2 the
  // score still goes by efficiency.
  void PhaseF(const M& live) {
    TSetting at = LowestAt;
    V lowest = Lowest;
    M active = live & (lowest > kGoodGamma2) & (lowest <= kDescentGamma2);
    V step = Splat<V>(kDescentFirstStep);
    for (int round = 0; round < kDescentRounds && Isa::Any(active); ++round) {
      M moved{};
      const TSetting base = at;
      for (const int k : {2, 1, 0}) {
        const size_t ks = static_cast<size_t>(k);
        const V current = LogLanes(at[ks]);
        // A lane whose step down lowered the reflection takes it and does not try the step up.
        M trying = active;
        for (const double side : {-1.0, 1.0}) {
          const V x = MinLanes(Splat<V>(T.LogMax[ks]), MaxLanes(Splat<V>(T.LogMin[ks]), current + side * step));
          TSetting v = at;
          v[ks] = ExpLanes(x);
          const TPointV<V> p =
              Back(C, FrontOf(ElementTerm(C, 2, v[2])), ElementTerm(C, 1, v[1]), ElementTerm(C, 0, v[0]));
          Offer(trying, v, p);
          const M lower = trying & (p.Gamma2 < lowest);
          lowest = Select(lower, p.Gamma2, lowest);
          at[ks] = Select(lower, v[ks], at[ks]);
          moved |= lower;
          trying &= ~lower;
          if (!Isa::Any(trying)) break;
        }
      }
      // After a round that moved, the same move once more: along a valley that runs across the
      // elements the steps of one element at a time are short, the round's move is not.
      const M pattern = active & moved & (lowest > kGoodGamma2);
      if (Isa::Any(pattern)) {
        TSetting v;
        for (size_t k = 0; k < 3; ++k) {
          const V x = LogLanes(at[k]) * 2.0 - LogLanes(base[k]);
          v[k] = ExpLanes(MinLanes(Splat<V>(T.LogMax[k]), MaxLanes(Splat<V>(T.LogMin[k]), x)));
        }
        const TPointV<V> p =
            Back(C, FrontOf(ElementTerm(C, 2, v[2])), ElementTerm(C, 1, v[1]), ElementTerm(C, 0, v[0]));
        Offer(pattern, v, p);
        const M lower = pattern & (p.Gamma2 < lowest);
        lowest = Select(lower, p.Gamma2, lowest);
        for (size_t k = 0; k < 3; ++k) at[k] = Select(lower, v[k], at[k]);
      }
      step = Select(moved, step, step * 0.5);
      active &= (lowest > kGoodGamma2) & (step >= kDescentLastStep);
    }
  }

  // Where no setting reached SWR 1.2 but one came below 1.5: elements 1 and 2 both at a limit,
  // in each of the four ways, with element 3 scanned over its grid and refined around the
  // lowest reflection of the scan, every setting offered. The good match of a load at the rim
  // of the tuner's reach may lie in such a corner, far from everything the searches before
  // tried (which tune element 1 without its losses), and the walk down from the lowest
  // reflection then starts there.
  void Corners(const M& live) {
    const M active = live & (Lowest <= kDescentGamma2);
    if (!Isa::Any(active)) return;
    for (const size_t side1 : {0, 1}) {
      for (const size_t side2 : {0, 1}) {
        const V v0 = Splat<V>(side1 != 0 ? C.Max[0] : C.Min[0]);
        const V v1 = Splat<V>(side2 != 0 ? C.Max[1] : C.Min[1]);
        const TCplx<V> term0 = Splat<V>(T.LimitTerm[0][side1]);
        const TCplx<V> term1 = Splat<V>(T.LimitTerm[1][side2]);
        V position = Splat<V>(0.0);
        V lowest = Splat<V>(std::numeric_limits<double>::infinity());
        for (size_t j = 0; j < 16; ++j) {
          const TPointV<V> p = Back(C, FrontOf(Splat<V>(T.Term3[j])), term1, term0);
          Offer(active, {v0, v1, Splat<V>(T.Grid3[j])}, p);
          const M lower = p.Gamma2 < lowest;
          lowest = Select(lower, p.Gamma2, lowest);
          position = Select(lower, Splat<V>(static_cast<double>(j)), position);
        }
        V lo, hi;
        Around(T.LogGrid3, position, lo, hi);
        GoldenSection(active, lo, hi, kCornerSteps, [&](const M& lanes, const V& x) {
          const V v2 = ExpLanes(x);
          const TPointV<V> p = Back(C, FrontOf(ElementTerm(C, 2, v2)), term1, term0);
          Offer(lanes, {v0, v1, v2}, p);
          return -p.Gamma2;
        });
      }
    }
  }

  // The two highest local maxima of scores offered in grid order (the first of equal ones).
  struct TPeaks {
    V Prev2{}, Prev{};
    V First = Splat<V>(-std::numeric_limits<double>::infinity()), FirstAt = Splat<V>(-1.0);
    V Second = Splat<V>(-std::numeric_limits<double>::infinity()), SecondAt = Splat<V>(-1.0);
    size_t Count = 0;
    void Peak(const M& peak, const V& value, size_t at) {
      const V where = Splat<V>(static_cast<double>(at));
      const M first = peak & (value > First), second = peak & ~first & (value > Second);
      Second = Select(first, First, Select(second, value, Second));
      SecondAt = Select(first, FirstAt, Select(second, where, SecondAt));
      First = Select(first, value, First);
      FirstAt = Select(first, where, FirstAt);
    }
    // Score `s` of grid value `at` (0, 1, 2, … in turn) settles whether the one before peaks.
    void Add(const V& s, size_t at) {
      if (at >= 1) {
        const M aboveLeft = at >= 2 ? Prev >= Prev2 : ~M{};
        Peak(aboveLeft & (Prev > s), Prev, at - 1);
      }
      Prev2 = Prev;
      Prev = s;
      Count = at + 1;
    }
    void Finish() {
      if (Count >= 2) Peak(Prev >= Prev2, Prev, Count - 1);
    }
  };

  std::array<V, 4> SecondPosition{};
  std::array<M, 4> HasSecond{};

  void Pinned(const M& live, bool second) {
    size_t config = 0;
    for (const int pinned : {1, 2}) {
      const int varied = 3 - pinned;
      const size_t ps = static_cast<size_t>(pinned);
      for (const bool atMax : {false, true}) {
        const size_t side = atMax ? 1 : 0;
        const size_t at = config++;
        const M active = second ? live & HasSecond[at] : live;
        if (second && !Isa::Any(active)) continue;
        const V pinnedValue = Splat<V>(atMax ? C.Max[ps] : C.Min[ps]);
        const TCplx<V> pinnedTerm = Splat<V>(T.LimitTerm[ps][side]);
        const V pinnedQ = Splat<V>(T.LimitQ[ps][side]);
        // With element 3 pinned its front and tuning part hold for every element 2 tried.
        const TFrontV<V> pinnedFront = pinned == 2 ? FrontOf(pinnedTerm) : TFrontV<V>{};
        const TTune3 pinnedTune = pinned == 2 ? Tune3(pinnedQ) : TTune3{};
        // The varied element at `value`, with its lossless q and its term.
        auto tryValue = [&](const M& lanes, const V& value, const V& q, const TCplx<V>& term) {
          if (varied == 1) return TunedOffer(lanes, {V{}, value, pinnedValue}, pinnedFront, pinnedTune, q, term);
          return TunedOffer(lanes, {V{}, pinnedValue, value}, FrontOf(term), Tune3(q), pinnedQ, pinnedTerm);
        };
        V position = Splat<V>(0.0);
        if (second) {
          position = SecondPosition[at];
        } else {
          const auto& grid = varied == 1 ? T.Grid2 : T.Grid3;
          const auto& gridQ = varied == 1 ? T.Q2 : T.Q3;
          const auto& gridTerm = varied == 1 ? T.Term2 : T.Term3;
          // The two highest local maxima of the scan (not below the left neighbour, above the
          // right one), found as the scan goes: the second peak is the higher of them that is
          // not the refined one.
          TPeaks peaks;
          V top = Splat<V>(-std::numeric_limits<double>::infinity());
          if (Lone) {
            static_assert(16 % kLanes == 0);
            for (size_t j = 0; j < 16; j += kLanes) {
              const V s = tryValue(AllLanes(), Lanes(grid, j), Lanes(gridQ, j), Lanes(gridTerm, j));
              for (int lane = 0; lane < kLanes; ++lane) {
                const size_t g = j + static_cast<size_t>(lane);
                peaks.Add(Splat<V>(s[lane]), g);
                if (s[lane] > top[0]) {
                  top = Splat<V>(s[lane]);
                  position = Splat<V>(static_cast<double>(g));
                }
              }
            }
          } else {
            for (size_t j = 0; j < 16; ++j) {
              const V s = tryValue(live, Splat<V>(grid[j]), Splat<V>(gridQ[j]), Splat<V>(gridTerm[j]));
              peaks.Add(s, j);
              const M up = s > top;
              top = Select(up, s, top);
              position = Select(up, Splat<V>(static_cast<double>(j)), position);
            }
          }
          peaks.Finish();
          const V secondAt = Select<V>(peaks.FirstAt != position, peaks.FirstAt, peaks.SecondAt);
          SecondPosition[at] = secondAt;
          HasSecond[at] = secondAt >= 0.0;
        }
        V lo, hi;
        Around(varied == 1 ? T.LogGrid2 : T.LogGrid3, position, lo, hi);
        GoldenSection(active, lo, hi, 12, [&](const M& lanes, const V& x) {
          const V value = ExpLanes(x);
          return tryValue(lanes, value, LosslessQ(C, varied, value), ElementTerm(C, varied, value));
        });
      }
    }
  }

  // Without a good match: start from the best lossless estimate, then narrowing local searches.
  void PhaseC(const M& live) {
    TSetting work = Best;
    V smallest = Splat<V>(std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < 16; ++i) {
      const V q3 = Splat<V>(T.Q3[i]);
      const TTune3 t3 = Tune3(q3);
      // The lossless ladder up to element 3: for a T as an admittance, for a Pi as an impedance.
      const TCplx<V> w = !C.IsPi ? Recip(TCplx<V>{ZAnt.re + 0.0, ZAnt.im + q3})
                                 : Recip(TCplx<V>{YAnt.re + 0.0, YAnt.im + q3});
      // A lone load takes kLanes values of element 2 at a time, compared in grid order.
      for (size_t j = 0; j < 16; j += Lone ? kLanes : 1) {
        const V q2 = Lone ? Lanes(T.Q2, j) : Splat<V>(T.Q2[j]);
        const V v0 = TunedValue(t3, q2);
        const V q0 = LosslessQ(C, 0, v0);
        const TCplx<V> inner = Recip(TCplx<V>{w.re + 0.0, w.im + q2});
        const V g = !C.IsPi ? Gamma2OfZ(TCplx<V>{inner.re + 0.0, inner.im + q0}, C.Zref)
                            : Gamma2OfY(TCplx<V>{inner.re + C.GIn, inner.im + (q0 + C.BIn)}, C.Zref);
        if (Lone) {
          for (int lane = 0; lane < kLanes; ++lane) {
            if (!(g[lane] < smallest[0])) continue;
            smallest = Splat<V>(g[lane]);
            work = {Splat<V>(v0[lane]), Splat<V>(T.Grid2[j + static_cast<size_t>(lane)]), Splat<V>(T.Grid3[i])};
          }
          continue;
        }
        const M closer = g < smallest;
        smallest = Select(closer, g, smallest);
        work[2] = Select(closer, Splat<V>(T.Grid3[i]), work[2]);
        work[1] = Select(closer, Splat<V>(T.Grid2[j]), work[1]);
        work[0] = Select(closer, v0, work[0]);
      }
    }
    work[0] = TunedValue(Tune3(LosslessQ(C, 2, work[2])), LosslessQ(C, 1, work[1]));
    const TFrontV<V> workFront = FrontOf(ElementTerm(C, 2, work[2]));
    Offer(live, work, Back(C, workFront, ElementTerm(C, 1, work[1]), ElementTerm(C, 0, work[0])));
    for (int round = 1; round <= kLocalRounds; ++round) {
      for (const int k : {2, 1}) {
        const TSetting start = Best;
        const size_t ks = static_cast<size_t>(k);
        const double w = T.Width[ks][static_cast<size_t>(round - 1)];
        const V current = LogLanes(start[ks]);
        const V lo = MaxLanes(Splat<V>(T.LogMin[ks]), current - w);
        const V hi = MinLanes(Splat<V>(T.LogMax[ks]), current + w);
        if (k == 2) {
          // Element 2 stays: its q and term hold for every element 3 tried.
          const V q2 = LosslessQ(C, 1, start[1]);
          const TCplx<V> term1 = ElementTerm(C, 1, start[1]);
          GoldenSection(live, lo, hi, 12, [&](const M& active, const V& x) {
            TSetting v = start;
            v[2] = ExpLanes(x);
            return TunedOffer(active, v, FrontOf(ElementTerm(C, 2, v[2])), Tune3(LosslessQ(C, 2, v[2])), q2, term1);
          });
        } else {
          // Element 3 stays: its front and tuning part hold for every element 2 tried.
          const TFrontV<V> f = FrontOf(ElementTerm(C, 2, start[2]));
          const TTune3 t3 = Tune3(LosslessQ(C, 2, start[2]));
          GoldenSection(live, lo, hi, 12, [&](const M& active, const V& x) {
            TSetting v = start;
            v[1] = ExpLanes(x);
            return TunedOffer(active, v, f, t3, LosslessQ(C, 1, v[1]), ElementTerm(C, 1, v[1]));
          });
        }
      }
    }
  }
};

// A group of loads, one per lane, searched side by side: the first two phases for every lane,
// the third for the lanes without a good match, the next two for those that still have none
// but came below SWR 2 (a good match the fixed grids stepped over), and last, for those whose
// closest setting is just above SWR 1.2, the corners of elements 1 and 2 and a walk down the
// reflection from the closest setting. Lanes without a load of
// their own repeat the first one and take no part; a group of one load is searched alone.
// best[i] receives load i's setting.
template <class V, class Isa>
void SearchGroup(const TSteplessContext& ctx, const TSteplessTables& tables, const complex* zAnt, size_t n,
                 TValues* best) {
  using TLanes = TSteplessLanes<V, Isa>;
  constexpr size_t kLanes = static_cast<size_t>(kLanesOf<V>);
  TCplx<V> z, y;
  typename TLanes::M live{};
  for (size_t i = 0; i < kLanes; ++i) {
    const complex load = zAnt[i < n ? i : 0];
    const complex admittance = Recip(load);
    const int lane = static_cast<int>(i);
    z.re[lane] = load.re;
    z.im[lane] = load.im;
    y.re[lane] = admittance.re;
    y.im[lane] = admittance.im;
    live[lane] = i < n ? -1 : 0;
  }
  TLanes search{ctx, tables, z, y, n == 1};
  search.PhaseA(live);
  search.PhaseB(live);
  const typename TLanes::M unmatched = live & (search.BestScore < 2.0);
  if (Isa::Any(unmatched)) search.PhaseC(unmatched);
  // The later looks are for loads that came close (below SWR 2, and for PhaseE 1.5) without
  // a good match.
  const typename TLanes::M stillUnmatched = live & (search.BestScore < 2.0) & (search.BestScore > 1.0);
  if (Isa::Any(stillUnmatched)) search.PhaseD(stillUnmatched);
  const typename TLanes::M nearlyMatched = live & (search.BestScore < 2.0) & (search.BestScore > 1.0);
  if (Isa::Any(nearlyMatched)) search.PhaseE(nearlyMatched);
  // The last looks, for loads whose settings so far all miss SWR 1.2, the closest by a little.
  const typename TLanes::M justAbove = live & (search.BestScore < 2.0);
  if (Isa::Any(justAbove)) {
    search.Corners(justAbove);
    search.PhaseF(live & (search.BestScore < 2.0));
  }
  for (size_t i = 0; i < n; ++i) {
    const int lane = static_cast<int>(i);
    best[i] = {search.Best[0][lane], search.Best[1][lane], search.Best[2][lane]};
  }
}

// Up to four loads: one AVX register where the processor has AVX2, two SSE2 ones otherwise;
// up to eight in one AVX-512 register where it has that.
constexpr size_t kNarrowLoads = static_cast<size_t>(kLanesOf<TD4>);
constexpr size_t kWideLoads = static_cast<size_t>(kLanesOf<TD8>);
static_assert(kWideLoads == kSteplessLoadsAtOnce);

void SearchBaseline(const TSteplessContext& ctx, const TSteplessTables& tables, const complex* zAnt, size_t n,
                    TValues* best) {
  SearchGroup<TD4, TBaselineIsa>(ctx, tables, zAnt, n, best);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same search compiled for AVX2 (three-operand forms, one-instruction lane selects) and for
// AVX-512, with everything it calls built in. Neither target may fuse a multiply and an add
// into one rounding: AVX2 does not bring FMA with it, AVX-512 does, and this unit is built with
// contraction off, so every operation stays a separately rounded multiply or add, as in the
// plain build.
__attribute__((target("avx2"), flatten)) void SearchAvx2(const TSteplessContext& ctx, const TSteplessTables& tables,
                                                         const complex* zAnt, size_t n, TValues* best) {
  SearchGroup<TD4, TAvx2Isa>(ctx, tables, zAnt, n, best);
}
__attribute__((target("avx512f"), flatten)) void SearchAvx512(const TSteplessContext& ctx,
                                                              const TSteplessTables& tables, const complex* zAnt,
                                                              size_t n, TValues* best) {
  SearchGroup<TD8, TAvx512Isa>(ctx, tables, zAnt, n, best);
}
#endif

std::atomic<int> gWidest{static_cast<int>(TSteplessInstructions::Avx512)};

// The widest instruction set both the processor and the tests allow.
TSteplessInstructions Instructions() {
  const auto allowed = static_cast<TSteplessInstructions>(gWidest.load(std::memory_order_relaxed));
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  static const bool avx512 = avx2 && __builtin_cpu_supports("avx512f");
  if (avx512 && allowed >= TSteplessInstructions::Avx512) return TSteplessInstructions::Avx512;
  if (avx2 && allowed >= TSteplessInstructions::Avx2) return TSteplessInstructions::Avx2;
#else
  (void)allowed;
#endif
  return TSteplessInstructions::Baseline;
}

// Searches loads [0, count) in groups, best[i] receiving load i's setting: groups of eight on
// AVX-512 while more than four are left, the rest in groups of four.
template <class F>
void SearchLoads(const TSteplessContext& ctx, const TSteplessTables& tables, const complex* zAnt, size_t count,
                 F&& finish) {
  std::array<TValues, kWideLoads> best;
  const TSteplessInstructions isa = Instructions();
  for (size_t first = 0; first < count;) {
    const size_t left = count - first;
    size_t n = std::min(left, kNarrowLoads);
#if defined(__x86_64__) && defined(__GNUC__)
    if (isa == TSteplessInstructions::Avx512 && left > kNarrowLoads) {
      n = std::min(left, kWideLoads);
      SearchAvx512(ctx, tables, zAnt + first, n, best.data());
    } else if (isa >= TSteplessInstructions::Avx2) {
      SearchAvx2(ctx, tables, zAnt + first, n, best.data());
    } else {
      SearchBaseline(ctx, tables, zAnt + first, n, best.data());
    }
#else
    (void)isa;
    SearchBaseline(ctx, tables, zAnt + first, n, best.data());
#endif
    for (size_t i = 0; i < n; ++i) finish(first + i, best[i]);
    first += n;
  }
}

bool AllFinite(const TLossResult& r) {
  for (const double v : {r.ZIn.re, r.ZIn.im, r.SWR, r.PAccepted, r.PLoad, r.PLossL, r.PLossC, r.Efficiency, r.LossDB,
                         r.VC, r.IL, r.VL, r.IC})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

TSteplessInstructions SteplessUsesAtMost(TSteplessInstructions widest) {
  return static_cast<TSteplessInstructions>(gWidest.exchange(static_cast<int>(widest)));
}

TSteplessInstructions SteplessInstructionsInUse() { return Instructions(); }

bool SteplessUsesBaselineOnly(bool baselineOnly) {
  return SteplessUsesAtMost(baselineOnly ? TSteplessInstructions::Baseline : TSteplessInstructions::Avx512) ==
         TSteplessInstructions::Baseline;
}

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

TSteplessPoint SteplessNetwork(const TSteplessContext& c, complex zAnt, const TSteplessValues& values) {
  return Network(c, zAnt, Recip(zAnt), values);
}

TSteplessAnalysis SteplessAnalysis(const TSteplessContext& c, complex zAnt, const TSteplessValues& values,
                                   double powerW) {
  std::array<complex, kSteplessElements> z;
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

  std::array<complex, kSteplessElements> current;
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

namespace {

// The setting the search found for one load, judged with its losses.
void Finish(const TSteplessContext& ctx, const TLossSpec& loss, complex zAnt, const TValues& v, TMatchResult& match,
            TLossResult& lossResult) {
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

}  // namespace

void EvaluateSteplessLoads(const TTunerSpec& spec, const TLossSpec& loss, const complex* zAnt, TMatchResult* match,
                           TLossResult* lossResult, size_t count) {
  if (count == 0) return;
  const TSteplessContext ctx = MakeSteplessContext(spec, loss);
  const TSteplessTables& tables = TablesFor(ctx);
  SearchLoads(ctx, tables, zAnt, count, [&](size_t i, const TValues& best) {
    Finish(ctx, loss, zAnt[i], best, match[i], lossResult[i]);
  });
}

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult) {
  EvaluateSteplessLoads(spec, loss, &zAnt, &match, &lossResult, 1);
}

TSteplessStress SteplessStress(const TTunerSpec& spec, const TLossSpec& loss, const TSteplessValues& values,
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
