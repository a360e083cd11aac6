#include "core/linetuner.h"

// Four-lane vectors pass between functions of this unit only (internal linkage, one set of
// flags), so GCC's note that AVX would pass them differently does not concern us.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "core/lanes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Without a prepared subset table the search builds one on its own stack; a longer run is
// shortened to its last pieces (the others are then enumerated one by one), so that the
// table stays small: 2^10 entries.
constexpr int32_t kMaxLocalRunPieces = 10;
constexpr int32_t kMaxLocalRunSums = 1 << kMaxLocalRunPieces;

struct TLineWave {
  double Zc = 50.0;
  double Alpha = 0.0;  // Np/m
  double Beta = 0.0;   // rad/m
};

// What the split search works out of the run alone: its cable's wave, half a wavelength in
// it, and the share of power through the whole run. A map's loads share them.
struct TRunConstants {
  bool Ready = false;
  int32_t RunStart = -1;
  uint64_t LMaxBits = 0;
  TLineWave Run;
  double AMax = 1.0;
};

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

const TCable& CableAt(std::span<const TCable> cables, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < cables.size()) return cables[static_cast<size_t>(index)];
  return cables[0];
}

TLineWave WaveOf(const TCable& cable, double freqHz) {
  return {cable.Z0, CableLossDB100(cable, freqHz) / 100.0 / kNeperToDB,
          2.0 * kPi * freqHz / (cable.VF * kSpeedOfLight)};
}

double Gamma2Of(complex z, double zref) { return Norm2(ZToGamma(z, zref)); }

// Efficiency of a piece of line whose matched share is `a`, with |reflection|^2 `g2` at its load.
double LineEfficiency(double a, double g2) { return a * (1.0 - g2) / std::max(1.0 - a * a * g2, 1e-12); }

// The impedance at the transmitter side of a switched-in piece, and its efficiency.
complex ThroughPiece(const TSec& sec, complex z, double& eff) {
  eff = LineEfficiency(sec.PowerFactor, Gamma2Of(z, sec.Z0));
  const complex zc{sec.Z0, 0.0};
  return zc * (z + zc * sec.TanhGL) / (zc + z * sec.TanhGL);
}

// ---- Four values side by side ----
// The outer combinations of one load, and the subsets of the run at one outer combination, each
// go through the same arithmetic with different numbers. Four of them share a vector register
// (core/lanes.h); every lane does the scalar expression's operations in its order, so a lane
// holds the bits the scalar helpers above and below give.
using TV = TD4;
using TVM = TMaskOf<TV>;
using TVC = TCplx<TV>;
constexpr int32_t kLanes = kLanesOf<TV>;

TV LoadLanes(const double* p) {
  TV v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void StoreLanes(const TV& v, double* p) { std::memcpy(p, &v, sizeof v); }

TVC MulLanes(const TVC& a, const TVC& b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// Smith's division as complex.h does it; both branches' denominators are p + q r, their
// numerators are chosen per lane.
TVC DivLanes(const TVC& a, const TVC& b) {
  const TVM m = Fabs(b.re) >= Fabs(b.im);
  const TV p = Select(m, b.re, b.im), q = Select(m, b.im, b.re);
  const TV r = q / p;
  const TV d = p + q * r;
  const TV ap = Select(m, a.re, a.im), aq = Select(m, a.im, a.re);
  const TV nre = ap + aq * r;
  const TV nim = Select<TV>(m, a.im - a.re * r, a.im * r - a.re);
  return {nre / d, nim / d};
}

// Abs of complex.h per lane: the plain root, and std::hypot where that over- or underflows.
template <class Isa>
TV AbsLanes(const TVC& z) {
  TV s = Isa::Sqrt(z.re * z.re + z.im * z.im);
  const TVM plain = (s > 1e-150) & (s <= std::numeric_limits<double>::max());
  if (Isa::Any(~plain))
    for (int i = 0; i < kLanes; ++i)
      if (!plain[i]) s[i] = std::hypot(z.re[i], z.im[i]);
  return s;
}

TV LineEfficiencyLanes(const TV& a, const TV& g2) { return a * (1.0 - g2) / MaxLanes<TV>(1.0 - a * a * g2, Splat<TV>(1e-12)); }

// ThroughPiece for four impedances at the antenna side of one piece.
TVC ThroughPieceLanes(const TSec& sec, const TVC& z, TV& eff) {
  const TV zc = Splat<TV>(sec.Z0);
  const TVC gamma = DivLanes({z.re - sec.Z0, z.im}, {z.re + sec.Z0, z.im});
  eff = LineEfficiencyLanes(Splat<TV>(sec.PowerFactor), gamma.re * gamma.re + gamma.im * gamma.im);
  const TVC zcc{zc, Splat<TV>(0.0)};
  const TVC t = Splat<TV>(sec.TanhGL);
  const TVC zct = MulLanes(zcc, t);
  const TVC num = MulLanes(zcc, TVC{z.re + zct.re, z.im + zct.im});
  const TVC zt = MulLanes(z, t);
  return DivLanes(num, TVC{zc + zt.re, 0.0 + zt.im});
}

// The residual series inductance sits at the antenna terminal also in a line tuner.
complex AddSeriesL(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, double& eff) {
  const double x = 2.0 * kPi * spec.FreqHz * spec.MinL;
  const double q = CoilQ(loss, spec.FreqHz);
  const complex z = q > 0.0 ? zAnt + complex{x / q, x} : zAnt + complex{0.0, x};
  eff = z.re > 0.0 ? zAnt.re / z.re : 1.0;
  return z;
}

// Ascending sums of every subset of `lengths`, with their masks; equal sums keep the subset
// without the later piece first. Merges in place from the back, so `sums`/`masks` need room
// for exactly 2^count entries and nothing else.
void BuildSubsetSums(const double* lengths, int32_t count, double* sums, int32_t* masks) {
  sums[0] = 0.0;
  masks[0] = 0;
  int32_t size = 1;
  for (int32_t p = 0; p < count; ++p) {
    const double len = lengths[p];
    const int32_t bit = int32_t{1} << p;
    int32_t i = size - 1, j = size - 1, w = 2 * size - 1;
    while (j >= 0) {
      const double shifted = sums[j] + len;
      if (i >= 0 && sums[i] > shifted) {
        sums[w] = sums[i];
        masks[w] = masks[i];
        --i;
      } else {
        sums[w] = shifted;
        masks[w] = masks[j] | bit;
        --j;
      }
      --w;
    }
    size *= 2;
  }
}

// The outer combinations of up to this many pieces are worked out in full before they are
// visited: combination `mask` (its bits the pieces in) has its impedance at the run (or at the
// input) and its efficiency at [mask]. A combination is built from the one without its last
// piece by that piece alone, as the walk builds it, so it has the walk's bits. Twelve pieces
// (4096 combinations, 288 KiB) keep the tuners of one long and one short section, whose outer
// combinations the walk would visit one by one, within a second's map.
constexpr int32_t kMaxOuterTreePieces = 12;
constexpr size_t kOuterTreeSize = size_t{1} << kMaxOuterTreePieces;
struct TOuterTree {
  std::array<double, kOuterTreeSize> Re, Im, X;
  std::array<double, kOuterTreeSize> Eff;  // of the piece that combination [mask] switched in last
  // Of the run's load (split search) or of the input (exhaustive search).
  std::array<double, kOuterTreeSize> GlRe, GlIm, G, G2, Bound;
};
// One per thread, too large for a worker's stack: a thread runs one search at a time.
TOuterTree& ThreadOuterTree() {
  static thread_local TOuterTree tree;
  return tree;
}

// ---- Meet in the middle ----
// A tuner of many pieces is cut in two: the pieces nearest the transmitter (the suffix, at most
// eight) and the others (the prefix). Every combination of the suffix is a fixed two-port, worked
// out once per tuner and frequency; a load only has to work out the prefix's combinations.
//
// With w the reflection (against Zref) of the impedance a prefix combination presents to the
// suffix, suffix combination b gives, from the product T_b = [A B; C D] of the pieces' chain
// matrices [1, Zc t; t/Zc, 1] (t = tanh(gamma l), each matrix the true one divided by
// cosh(gamma l)) and the product F_b of their scale factors |cosh(gamma l)|^2 = 1/(|1 + t|^2 e^(-2 alpha l)):
//   N(w) = (A Zref - B) w + (A Zref + B),  M(w) = Zref ((C Zref - D) w + (C Zref + D)),
//   reflection at the input (N - M)/(N + M),
//   power ratio Zref^2 (1 - |w|^2) / (F_b Re(N conj(M)))   (the power into the load over the power in).
// The power ratio is the product of the pieces' efficiencies, every piece being a passive line
// with a real Zc; it is at most the product of the pieces' exp(-2 alpha l), `Upper`.
//
// Where the input reflection satisfies |N - M|^2 <= C |N + M|^2, w lies in a disk (or outside
// one): both sides are Hermitian forms in w. For C at SWR 1.2 and at SWR 2, widened, each suffix
// combination is entered in the lists of the buckets of a grid over |w| <= 1 that its region
// touches, most efficient first. A load then looks at the few combinations listed for the bucket
// of each prefix state, with these closed forms; what could win by them, with a margin far
// beyond their rounding, is worked out again piece by piece exactly as the exhaustive search
// works it out, and offered in the exhaustive search's order. So the answer is the exhaustive
// search's, bit for bit.
constexpr int32_t kSuffixMaxPieces = 8;
constexpr int32_t kSuffixCombos = 1 << kSuffixMaxPieces;
constexpr int32_t kBucketGrid = 64;
constexpr int32_t kBuckets = kBucketGrid * kBucketGrid;

struct TSuffixTables {
  // What they were built from, bit by bit.
  bool Ready = false;
  uint64_t ZrefBits = 0;
  int32_t First = 0, Pieces = 0;
  std::array<uint64_t, 4 * kSuffixMaxPieces> SectionBits{};
  // Every combination's forms are finite (else the search takes the exhaustive path).
  bool Usable = false;
  std::array<complex, kSuffixCombos> N1, N0, M1, M0;
  std::array<double, kSuffixCombos> Scale, Upper;
  // The input reflection's forms p = N - M and q = N + M, lane by lane.
  std::array<double, kSuffixCombos> P1Re, P1Im, P0Re, P0Im, Q1Re, Q1Im, Q0Re, Q0Im;
  // Per bucket, the combinations that may reach SWR 1.2 (Good) or SWR 2 (Fair, made when the
  // first load needs them) from it.
  std::vector<uint32_t> GoodStart, FairStart;
  std::vector<uint8_t> GoodList, FairList;
  // With every entry, a lower bound on |reflection|^2 at the input from anywhere in its bucket.
  std::vector<float> GoodLow, FairLow;
  // The same for larger reflections, for loads that nothing brings to SWR 2; each level made
  // when the first load needs it.
  static constexpr std::array<double, 3> kPoorLevels = {0.5, 0.7, 0.85};
  bool FairReady = false;
  // Loads searched with these tables: the level lists pay only for a map's many loads.
  int64_t Uses = 0;
  std::array<bool, kPoorLevels.size()> PoorReady{};
  std::array<uint8_t, kSuffixCombos> ByUpper{};
  std::array<std::vector<uint32_t>, kPoorLevels.size()> PoorStart;
  std::array<std::vector<uint8_t>, kPoorLevels.size()> PoorList;
  std::array<std::vector<float>, kPoorLevels.size()> PoorLow;
};

int32_t BucketOf(double v) {
  const double u = (v + 1.0) * (0.5 * kBucketGrid);
  if (!(u >= 0.0)) return 0;
  return u >= kBucketGrid - 1 ? kBucketGrid - 1 : static_cast<int32_t>(u);
}

// The buckets that the region |P(w)|^2 <= C |Q(w)|^2 touches, with P = p1 w + p0 and Q = q1 w + q0.
template <class F>
void ForBucketsOfRegion(complex p1, complex p0, complex q1, complex q0, double c, F&& take) {
  const double a = Norm2(p1) - c * Norm2(q1);
  const complex k = p1 * Conj(p0) - c * (q1 * Conj(q0));
  const double e = Norm2(p0) - c * Norm2(q0);
  const double scale = Norm2(p1) + c * Norm2(q1);
  const double step = 2.0 / kBucketGrid;
  auto all = [&] {
    for (int32_t i = 0; i < kBuckets; ++i) take(i);
  };
  if (!(std::fabs(a) > 1e-9 * scale)) {
    all();
    return;
  }
  const complex center = -Conj(k) / a;
  const double r2 = (Norm2(k) - a * e) / (a * a);
  if (a > 0.0) {  // inside a disk
    if (!(r2 >= 0.0)) return;
    const double r = std::sqrt(r2) * (1.0 + 1e-6) + 1e-6;
    const int32_t x0 = BucketOf(center.re - r), x1 = BucketOf(center.re + r);
    const int32_t y0 = BucketOf(center.im - r), y1 = BucketOf(center.im + r);
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) {
        const double lx = -1.0 + x * step, ly = -1.0 + y * step;
        const double dx = std::max({lx - center.re, 0.0, center.re - (lx + step)});
        const double dy = std::max({ly - center.im, 0.0, center.im - (ly + step)});
        if (dx * dx + dy * dy <= r * r) take(y * kBucketGrid + x);
      }
    return;
  }
  // Outside a disk: every bucket not wholly inside it.
  if (!(r2 > 0.0)) {
    all();
    return;
  }
  const double r = std::max(std::sqrt(r2) * (1.0 - 1e-6) - 1e-6, 0.0);
  for (int32_t y = 0; y < kBucketGrid; ++y)
    for (int32_t x = 0; x < kBucketGrid; ++x) {
      const double lx = -1.0 + x * step, ly = -1.0 + y * step;
      const double dx = std::max(std::fabs(lx - center.re), std::fabs(lx + step - center.re));
      const double dy = std::max(std::fabs(ly - center.im), std::fabs(ly + step - center.im));
      if (!(dx * dx + dy * dy < r * r)) take(y * kBucketGrid + x);
    }
}

// A lower bound on |(p1 w + p0) / (q1 w + q0)|^2 over the disk |w - c| <= r: the image of that
// disk under the Moebius map, w = c + r u with |u| <= 1, is (P + r p1 u) / (Q + r q1 u) with
// P = p1 c + p0, Q = q1 c + q0; where D = |Q|^2 - r^2 |q1|^2 > 0 (the pole outside the disk) it is
// the disk with centre (P conj(Q) - r^2 p1 conj(q1)) / D and radius r |p1 Q - P q1| / D, and
// |image| >= |centre| - radius; else the bound is 0. Widened far beyond its rounding.
double LowestOverDisk(complex p1, complex p0, complex q1, complex q0, complex c, double r) {
  const complex pc = p1 * c + p0, qc = q1 * c + q0;
  const double d = Norm2(qc) - r * r * Norm2(q1);
  if (!(d > 1e-12 * Norm2(qc))) return 0.0;
  const complex center = (pc * Conj(qc) - r * r * (p1 * Conj(q1))) / d;
  const double radius = r * Abs(p1 * qc - pc * q1) / d;
  const double low = std::max(Abs(center) - radius, 0.0);
  const double low2 = low * low * (1.0 - 1e-6) - 1e-9;
  return std::isfinite(low2) && low2 > 0.0 ? low2 : 0.0;
}

// The same over a bucket of the grid (the disk around it).
float LowestOverBucket(complex p1, complex p0, complex q1, complex q0, int32_t bucket) {
  const double step = 2.0 / kBucketGrid;
  const complex c{-1.0 + (bucket % kBucketGrid + 0.5) * step, -1.0 + (bucket / kBucketGrid + 0.5) * step};
  const double r = step * 0.7071067811865476 * (1.0 + 1e-9);
  return static_cast<float>(LowestOverDisk(p1, p0, q1, q0, c, r));
}

// The smallest disk (c, r) that holds the disks (c1, r1) and (c2, r2), widened for its rounding.
void EncloseDisks(complex c1, double r1, complex c2, double r2, complex& c, double& r) {
  const double d = Abs(c2 - c1);
  if (d + r2 <= r1) {
    c = c1;
    r = r1;
    return;
  }
  if (d + r1 <= r2) {
    c = c2;
    r = r2;
    return;
  }
  const double big = 0.5 * (d + r1 + r2);
  c = c1 + (c2 - c1) * ((big - r1) / d);
  r = big * (1.0 + 1e-12) + 1e-15;
}

void BuildBucketLists(const TSuffixTables& t, const std::array<uint8_t, kSuffixCombos>& byUpper, double c,
                      std::vector<uint32_t>& start, std::vector<uint8_t>& list, std::vector<float>& low) {
  const int32_t combos = 1 << t.Pieces;
  start.assign(kBuckets + 1, 0);
  auto region = [&](int32_t b, auto&& take) {
    const size_t k = static_cast<size_t>(b);
    ForBucketsOfRegion(t.N1[k] - t.M1[k], t.N0[k] - t.M0[k], t.N1[k] + t.M1[k], t.N0[k] + t.M0[k], c, take);
  };
  for (int32_t i = 0; i < combos; ++i)
    region(byUpper[static_cast<size_t>(i)], [&](int32_t bucket) { ++start[static_cast<size_t>(bucket) + 1]; });
  for (int32_t i = 0; i < kBuckets; ++i) start[static_cast<size_t>(i) + 1] += start[static_cast<size_t>(i)];
  list.assign(start[kBuckets], 0);
  low.assign(start[kBuckets], 0.0f);
  static thread_local std::vector<uint32_t> at;  // where each bucket's list is filled to
  at.assign(start.begin(), start.end() - 1);
  for (int32_t i = 0; i < combos; ++i) {
    const uint8_t b = byUpper[static_cast<size_t>(i)];
    const size_t k = b;
    const complex p1 = t.N1[k] - t.M1[k], p0 = t.N0[k] - t.M0[k], q1 = t.N1[k] + t.M1[k], q0 = t.N0[k] + t.M0[k];
    region(b, [&](int32_t bucket) {
      const uint32_t at_ = at[static_cast<size_t>(bucket)]++;
      list[at_] = b;
      low[at_] = LowestOverBucket(p1, p0, q1, q0, bucket);
    });
  }
}

void MakeFairLists(TSuffixTables& t) {
  if (t.FairReady) return;
  BuildBucketLists(t, t.ByUpper, kLineFairGamma2 * (1.0 + 1e-6) + 1e-9, t.FairStart, t.FairList, t.FairLow);
  t.FairReady = true;
}

void MakePoorLevel(TSuffixTables& t, size_t k) {
  if (t.PoorReady[k]) return;
  const double level = TSuffixTables::kPoorLevels[k];
  BuildBucketLists(t, t.ByUpper, level * level * (1.0 + 1e-6) + 1e-9, t.PoorStart[k], t.PoorList[k], t.PoorLow[k]);
  // Only the least reflection counts here: each bucket's entries go by their bound, lowest first.
  static thread_local std::vector<std::pair<float, uint8_t>> entries;
  for (int32_t bucket = 0; bucket < kBuckets; ++bucket) {
    const uint32_t from = t.PoorStart[k][static_cast<size_t>(bucket)], to = t.PoorStart[k][static_cast<size_t>(bucket) + 1];
    entries.clear();
    for (uint32_t i = from; i < to; ++i) entries.emplace_back(t.PoorLow[k][i], t.PoorList[k][i]);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (uint32_t i = from; i < to; ++i) {
      t.PoorLow[k][i] = entries[i - from].first;
      t.PoorList[k][i] = entries[i - from].second;
    }
  }
  t.PoorReady[k] = true;
}

// The thread's tables for the suffix of `sections` from piece `first`, rebuilt when anything
// they depend on differs.
TSuffixTables& SuffixTablesFor(const TSecArr& sections, int32_t first, double zref) {
  static thread_local TSuffixTables t;
  const int32_t pieces = sections.Count - first;
  std::array<uint64_t, 4 * kSuffixMaxPieces> bits{};
  for (int32_t j = 0; j < pieces; ++j) {
    const TSec& s = sections.Items[static_cast<size_t>(first + j)];
    bits[static_cast<size_t>(4 * j)] = std::bit_cast<uint64_t>(s.Z0);
    bits[static_cast<size_t>(4 * j + 1)] = std::bit_cast<uint64_t>(s.TanhGL.re);
    bits[static_cast<size_t>(4 * j + 2)] = std::bit_cast<uint64_t>(s.TanhGL.im);
    bits[static_cast<size_t>(4 * j + 3)] = std::bit_cast<uint64_t>(s.PowerFactor);
  }
  if (t.Ready && t.First == first && t.Pieces == pieces && t.ZrefBits == std::bit_cast<uint64_t>(zref) &&
      t.SectionBits == bits)
    return t;
  t.Ready = true;
  t.First = first;
  t.Pieces = pieces;
  t.ZrefBits = std::bit_cast<uint64_t>(zref);
  t.SectionBits = bits;
  const int32_t combos = 1 << pieces;
  // The chain matrix of every combination, from the one without its piece nearest the transmitter.
  std::array<complex, kSuffixCombos> ma, mb, mc, md;
  std::array<double, kSuffixCombos> f;
  ma[0] = md[0] = {1.0, 0.0};
  mb[0] = mc[0] = {0.0, 0.0};
  f[0] = 1.0;
  t.Upper[0] = 1.0;
  bool finite = true;
  for (int32_t b = 1; b < combos; ++b) {
    const int32_t j = std::bit_width(static_cast<uint32_t>(b)) - 1;
    const size_t from = static_cast<size_t>(b & ~(1 << j)), k = static_cast<size_t>(b);
    const TSec& s = sections.Items[static_cast<size_t>(first + j)];
    const complex zt = s.TanhGL * s.Z0, tz = s.TanhGL / s.Z0;
    complex a = ma[from] + zt * mc[from], bb = mb[from] + zt * md[from];
    complex c = tz * ma[from] + mc[from], d = tz * mb[from] + md[from];
    double scale = f[from] / (Norm2(complex{1.0, 0.0} + s.TanhGL) * s.PowerFactor);
    // Keep the entries near 1: the forms are homogeneous, the scale factor takes the square.
    const double big = std::max({Abs(a), Abs(bb), Abs(c), Abs(d)});
    if (big > 0.0 && std::isfinite(big)) {
      a = a / big;
      bb = bb / big;
      c = c / big;
      d = d / big;
      scale *= big * big;
    }
    ma[k] = a;
    mb[k] = bb;
    mc[k] = c;
    md[k] = d;
    f[k] = scale;
    t.Upper[k] = t.Upper[from] * s.PowerFactor;
    finite = finite && std::isfinite(Norm2(a) + Norm2(bb) + Norm2(c) + Norm2(d)) && std::isfinite(scale) &&
             scale > 0.0;
  }
  t.Usable = finite;
  if (!finite) return t;
  for (int32_t b = 0; b < combos; ++b) {
    const size_t k = static_cast<size_t>(b);
    t.N1[k] = ma[k] * zref - mb[k];
    t.N0[k] = ma[k] * zref + mb[k];
    t.M1[k] = (mc[k] * zref - md[k]) * zref;
    t.M0[k] = (mc[k] * zref + md[k]) * zref;
    t.Scale[k] = zref * zref / f[k];
    const complex p1 = t.N1[k] - t.M1[k], p0 = t.N0[k] - t.M0[k], q1 = t.N1[k] + t.M1[k], q0 = t.N0[k] + t.M0[k];
    t.P1Re[k] = p1.re;
    t.P1Im[k] = p1.im;
    t.P0Re[k] = p0.re;
    t.P0Im[k] = p0.im;
    t.Q1Re[k] = q1.re;
    t.Q1Im[k] = q1.im;
    t.Q0Re[k] = q0.re;
    t.Q0Im[k] = q0.im;
  }
  std::array<uint8_t, kSuffixCombos> byUpper{};
  for (int32_t b = 0; b < combos; ++b) byUpper[static_cast<size_t>(b)] = static_cast<uint8_t>(b);
  std::stable_sort(byUpper.begin(), byUpper.begin() + combos,
                   [&](uint8_t x, uint8_t y) { return t.Upper[x] > t.Upper[y]; });
  t.ByUpper = byUpper;
  t.PoorReady.fill(false);
  t.Uses = 0;
  BuildBucketLists(t, byUpper, kLineGoodGamma2 * (1.0 + 1e-6) + 1e-9, t.GoodStart, t.GoodList, t.GoodLow);
  t.FairReady = false;
  return t;
}

// The search, with the square root and mask test of one instruction set (core/lanes.h).
template <class Isa>
struct TLineSearch {
  explicit TLineSearch(const TSecArr& sections) : Sections(sections) {}

  const TSecArr& Sections;
  double Zref = 50.0;
  int32_t LeafDepth = 0;
  TLineBest Best;

  // The trailing run, when it is split off.
  bool Split = false;
  int32_t RunStart = 0;
  std::span<const double> Sums;
  std::span<const int32_t> Masks;
  TLineWave Run;
  double D = 0.0;         // reflection of Zref against the run cable, real
  double PhiD = 0.0;      // its phase
  double LMax = 0.0;
  double AMax = 1.0;

  // exp(-2 gamma L_i) of run subset i does not depend on the load: the outer leaves of one
  // call and the following loads of a map ask for the same subsets again and again, so runs
  // of up to 8 pieces (what the editor designs) keep what was worked out, per thread, for as
  // long as the run's cable wave stays the same. Each entry remembers its length.
  static constexpr size_t kCachedSums = 256;
  struct TRotations {
    double Alpha = 0.0, Beta = 0.0;
    std::array<bool, kCachedSums> Known{};
    std::array<uint64_t, kCachedSums> Length{};
    std::array<double, kCachedSums> Re{};
    std::array<double, kCachedSums> Im{};
    std::array<double, kCachedSums> A{};
  };
  TRotations* Known = nullptr;

  // The thread's rotations, emptied when the run's wave differs from the one they hold.
  void UseRotationsOf(const TLineWave& run) {
    static thread_local TRotations rotations;
    if (!SameBits(rotations.Alpha, run.Alpha) || !SameBits(rotations.Beta, run.Beta)) {
      rotations.Alpha = run.Alpha;
      rotations.Beta = run.Beta;
      rotations.Known.fill(false);
    }
    Known = &rotations;
  }

  static constexpr int32_t kMaxTreePieces = kMaxOuterTreePieces;
  TOuterTree& Tree = ThreadOuterTree();
  bool TreeBuilt = false;
  // Where the run's constants are kept from one load to the next (null: worked out each time).
  TRunConstants* KnownRun = nullptr;

  void BuildTree(complex z) {
    Tree.Re[0] = z.re;
    Tree.Im[0] = z.im;
    Tree.X[0] = 1.0;
    for (int32_t k = 0; k < LeafDepth; ++k) {
      const TSec& sec = Sections.Items[static_cast<size_t>(k)];
      const size_t count = size_t{1} << k;
      if (count < static_cast<size_t>(kLanes)) {
        for (size_t j = 0; j < count; ++j) {
          double eff = 1.0;
          const complex in = ThroughPiece(sec, {Tree.Re[j], Tree.Im[j]}, eff);
          Tree.Re[j + count] = in.re;
          Tree.Im[j + count] = in.im;
          Tree.X[j + count] = Tree.X[j] * eff;
          Tree.Eff[j + count] = eff;
        }
        continue;
      }
      for (size_t j = 0; j < count; j += kLanes) {
        TV eff;
        const TVC in = ThroughPieceLanes(sec, {LoadLanes(&Tree.Re[j]), LoadLanes(&Tree.Im[j])}, eff);
        StoreLanes(in.re, &Tree.Re[j + count]);
        StoreLanes(in.im, &Tree.Im[j + count]);
        StoreLanes(LoadLanes(&Tree.X[j]) * eff, &Tree.X[j + count]);
        StoreLanes(eff, &Tree.Eff[j + count]);
      }
    }
    const size_t leaves = size_t{1} << LeafDepth;
    if (leaves < static_cast<size_t>(kLanes)) {
      for (size_t j = 0; j < leaves; ++j) {
        const TRunLoad l = RunLoadOf({Tree.Re[j], Tree.Im[j]});
        Tree.GlRe[j] = l.Gl.re;
        Tree.GlIm[j] = l.Gl.im;
        Tree.G[j] = l.G;
        Tree.G2[j] = l.G2;
        Tree.Bound[j] = l.Bound;
      }
      return;
    }
    for (size_t j = 0; j < leaves; j += kLanes) {
      const TVC zl{LoadLanes(&Tree.Re[j]), LoadLanes(&Tree.Im[j])};
      if (!Split) {
        const TVC gamma = DivLanes({zl.re - Zref, zl.im}, {zl.re + Zref, zl.im});
        StoreLanes(gamma.re * gamma.re + gamma.im * gamma.im, &Tree.G2[j]);
        continue;
      }
      const TVC gl = DivLanes({zl.re - Run.Zc, zl.im}, {zl.re + Run.Zc, zl.im});
      const TV g = AbsLanes<Isa>(gl);
      const TV ad = Splat<TV>(std::fabs(D));
      const TV gMax = g * AMax;
      const TV below = (ad - g) / (1.0 - g * ad), above = (gMax - ad) / (1.0 - gMax * ad);
      const TV b = Select<TV>(ad > g, below, Select<TV>(ad < gMax, above, Splat<TV>(0.0)));
      StoreLanes(gl.re, &Tree.GlRe[j]);
      StoreLanes(gl.im, &Tree.GlIm[j]);
      StoreLanes(g, &Tree.G[j]);
      StoreLanes(g * g, &Tree.G2[j]);
      StoreLanes(b * b, &Tree.Bound[j]);
    }
  }

  // Depth-first over the worked-out combinations, in the order of Visit. That order counts
  // with piece 0 as its highest bit: leaf s is the combination of s's bits reversed. Before
  // leaf s, Visit enters every node whose first leaf it is, each with the leaf's efficiency (the
  // pieces below are bypassed); the highest of them spans the 2^(trailing zeros of s) leaves
  // from s on, and where the best prunes it, Visit leaves them all out.
  void VisitTree() {
    const uint32_t leaves = uint32_t{1} << LeafDepth;
    for (uint32_t s = 0; s < leaves;) {
      uint32_t mask = 0;
      for (int32_t k = 0; k < LeafDepth; ++k)
        if (s & (uint32_t{1} << (LeafDepth - 1 - k))) mask |= uint32_t{1} << k;
      const size_t at = mask;
      const double x = Tree.X[at];
      if (Best.HasGood && x <= Best.BestEff) {
        s += s == 0 ? leaves : (s & (0u - s));
        continue;
      }
      const auto outer = static_cast<int32_t>(mask);
      if (Split)
        RunLeafWith(outer, {{Tree.GlRe[at], Tree.GlIm[at]}, Tree.G[at], Tree.G2[at], Tree.Bound[at]}, x);
      else
        OfferCandidate(Best, outer, x, Tree.G2[at]);
      ++s;
    }
  }

  // Every outer combination from the antenna impedance z, visited as Visit visits them.
  void VisitAll(complex z) {
    if (LeafDepth > kMaxTreePieces) {
      Visit(0, 0, 1.0, z);
      return;
    }
    BuildTree(z);
    TreeBuilt = true;
    VisitTree();
  }

  // Depth-first from the antenna, bypassed before switched in.
  void Visit(int32_t k, int32_t mask, double x, complex z) {
    if (Best.HasGood && x <= Best.BestEff) return;  // every piece has efficiency <= 1
    if (k == LeafDepth) {
      if (Split)
        RunLeaf(mask, z, x);
      else
        OfferCandidate(Best, mask, x, Gamma2Of(z, Zref));
      return;
    }
    Visit(k + 1, mask, x, z);
    double eff = 1.0;
    const complex zIn = ThroughPiece(Sections.Items[static_cast<size_t>(k)], z, eff);
    Visit(k + 1, mask | (int32_t{1} << k), x * eff, zIn);
  }

  // Once per search: every subset of a run that fits the cache is made known, so that the
  // candidates read it directly.
  bool AllKnown = false;
  void KnowAllRotations() {
    if (Sums.size() > kCachedSums || Sums.size() % kLanes != 0) return;
    for (size_t k = 0; k < Sums.size(); ++k) {
      double a = 1.0;
      Rotation(static_cast<int32_t>(k), a);
    }
    AllKnown = true;
  }

  complex Rotation(int32_t i, double& a) {
    const size_t k = static_cast<size_t>(i);
    if (AllKnown) {
      a = Known->A[k];
      return {Known->Re[k], Known->Im[k]};
    }
    const double len = Sums[k];
    const uint64_t lenBits = std::bit_cast<uint64_t>(len);
    if (k < kCachedSums && Known->Known[k] && Known->Length[k] == lenBits) {
      a = Known->A[k];
      return {Known->Re[k], Known->Im[k]};
    }
    a = std::exp(-2.0 * Run.Alpha * len);
    const double phase = -2.0 * Run.Beta * len;
    const complex e = std::isfinite(phase) ? complex{a * std::cos(phase), a * std::sin(phase)} : complex{a, 0.0};
    if (k < kCachedSums && Sums.size() <= kCachedSums) {
      Known->Known[k] = true;
      Known->Length[k] = lenBits;
      Known->Re[k] = e.re;
      Known->Im[k] = e.im;
      Known->A[k] = a;
    }
    return e;
  }

  // With every rotation known (a run of up to 8 pieces), the subsets are worked out four at a
  // time, a block when the walk first asks for one of its subsets at an outer combination;
  // Blocks marks the blocks done there.
  uint64_t Blocks = 0;
  static_assert(kCachedSums / kLanes <= 64);
  std::array<double, kCachedSums> BlockGamma2, BlockEff;

  // Subsets `first` ... `first` + 3 at once, as Candidate works out one.
  void WorkOutBlock(size_t first, complex gl, double g2, double x) {
    const TVC e{LoadLanes(&Known->Re[first]), LoadLanes(&Known->Im[first])};
    const TV a = LoadLanes(&Known->A[first]);
    const TVC gp = MulLanes(Splat<TV>(gl), e);
    const TV dre = gp.re - D;
    const TV num = dre * dre + gp.im * gp.im;
    const TV ore = 1.0 - gp.re * D, oim = 0.0 - gp.im * D;
    StoreLanes(num / (ore * ore + oim * oim), &BlockGamma2[first]);
    StoreLanes(x * LineEfficiencyLanes(a, Splat<TV>(g2)), &BlockEff[first]);
    Blocks |= uint64_t{1} << (first / kLanes);
  }

  // Would offering any subset of the run change the best? Every subset is worked out (the walk
  // then takes them from the blocks) and held to the selection rule as OfferCandidate holds it,
  // NaN included.
  static constexpr size_t kSubsetsCheckedFirst = 32;
  bool AnySubsetChangesBest(complex gl, double g2, double x) {
    // The blocks of the empty and the full subset first: the walk offers both in any case, and
    // one subset that would change the best ends the question.
    const size_t blocks = Sums.size() / kLanes;
    for (size_t turn = 0; turn < blocks; ++turn) {
      const size_t block = turn == 0 ? 0 : turn == 1 ? blocks - 1 : turn - 1;
      const size_t first = block * kLanes;
      if ((Blocks & (uint64_t{1} << block)) == 0) WorkOutBlock(first, gl, g2, x);
      if (Isa::Any(ChangesBest(LoadLanes(&BlockGamma2[first]), LoadLanes(&BlockEff[first])))) return true;
    }
    return false;
  }

  // Which of four subsets would change the best, by the selection rule as OfferCandidate holds
  // it (NaN included).
  TVM ChangesBest(const TV& gamma2, const TV& eff) const {
    const TVM good = gamma2 <= kLineGoodGamma2;
    if (Best.HasGood) return good & (eff > Best.BestEff);
    if (Best.HasFair) return good | ((gamma2 <= kLineFairGamma2) & ~(Best.BestFairValue >= (1.0 - gamma2) * eff));
    return (gamma2 <= kLineFairGamma2) | ~(gamma2 >= Best.BestGamma2);
  }

  // Every subset of a short run, in the table's order: a subset that would not change the best
  // when its turn comes cannot change any later best either (the best only gets better), so
  // only those that would are offered.
  void OfferEverySubset(int32_t outer, complex gl, double g2, double x) {
    for (size_t first = 0; first < Sums.size(); first += kLanes) {
      if ((Blocks & (uint64_t{1} << (first / kLanes))) == 0) WorkOutBlock(first, gl, g2, x);
      const TVM changes = ChangesBest(LoadLanes(&BlockGamma2[first]), LoadLanes(&BlockEff[first]));
      if (!Isa::Any(changes)) continue;
      for (size_t k = first; k < first + kLanes; ++k) {
        OfferCandidate(Best, outer | (Masks[k] << RunStart), BlockEff[k], BlockGamma2[k]);
      }
    }
  }

  // Offers run subset i on top of the outer combination; returns its |reflection|^2 at the input.
  double Candidate(int32_t i, int32_t outer, complex gl, double g2, double x, double* aOut = nullptr) {
    double gamma2, eff;
    if (AllKnown) {
      const size_t k = static_cast<size_t>(i);
      if ((Blocks & (uint64_t{1} << (k / kLanes))) == 0) WorkOutBlock(k - k % kLanes, gl, g2, x);
      if (aOut) *aOut = Known->A[k];
      gamma2 = BlockGamma2[k];
      eff = BlockEff[k];
    } else {
      double a = 1.0;
      const complex gp = gl * Rotation(i, a);
      if (aOut) *aOut = a;
      gamma2 = Norm2(gp - D) / Norm2(complex{1.0, 0.0} - D * gp);
      eff = x * LineEfficiency(a, g2);
    }
    OfferCandidate(Best, outer | (Masks[static_cast<size_t>(i)] << RunStart), eff, gamma2);
    return gamma2;
  }

  void MatchedRunLeaf(int32_t outer, complex gl, double g, double g2, double x, double ad);

  // The run's load at an outer combination: its reflection against the run cable, and the
  // smallest reflection any run length can reach (the run's reflection circle shrinks from g
  // to g * AMax as the length grows), squared.
  struct TRunLoad {
    complex Gl;
    double G = 0.0, G2 = 0.0, Bound = 0.0;
  };
  TRunLoad RunLoadOf(complex z) const {
    TRunLoad l;
    if (!Split) {
      l.G2 = Gamma2Of(z, Zref);
      return l;
    }
    l.Gl = (z - Run.Zc) / (z + Run.Zc);
    l.G = Abs(l.Gl);
    l.G2 = l.G * l.G;
    const double ad = std::fabs(D);
    const double g = l.G;
    double b = 0.0;
    if (ad > g)
      b = (ad - g) / (1.0 - g * ad);
    else if (ad < g * AMax)
      b = (g * AMax - ad) / (1.0 - g * AMax * ad);
    l.Bound = b * b;
    return l;
  }

  void RunLeaf(int32_t outer, complex z, double x) {
    if (Best.HasGood && x <= Best.BestEff) return;
    RunLeafWith(outer, RunLoadOf(z), x);
  }

  void RunLeafWith(int32_t outer, const TRunLoad& load, double x) {
    if (Best.HasGood && x <= Best.BestEff) return;
    Blocks = 0;
    const complex gl = load.Gl;
    const double g = load.G;
    const double g2 = load.G2;
    const double ad = std::fabs(D);
    const double bound = load.Bound;
    if (bound > kLineGoodGamma2) {
      if (Best.HasGood) return;
      if (bound <= kLineFairGamma2) {
        if (Best.HasFair && Best.BestFairValue >= (1.0 - bound) * x) return;
      } else if (Best.HasFair || bound >= Best.BestGamma2) {
        return;
      }
    }

    const int32_t m = static_cast<int32_t>(Sums.size());
    if (ad < 1e-6) {
      // The run cable matches Zref: only losses and the run's own mismatch differ.
      MatchedRunLeaf(outer, gl, g, g2, x, ad);
      return;
    }
    // A short run has few subsets: where none of them would change the best, no walk among
    // them can, and the walk is left out.
    if (AllKnown && Sums.size() <= kSubsetsCheckedFirst) {
      if (!AnySubsetChangesBest(gl, g2, x)) return;
      OfferEverySubset(outer, gl, g2, x);
      return;
    }
    Candidate(0, outer, gl, g2, x);
    Candidate(m - 1, outer, gl, g2, x);
    if (g < 1e-12) return;  // matched to the run cable: every length gives the same mismatch
    if (!std::isfinite(g) || !std::isfinite(x) || !std::isfinite(Run.Beta) || !(Run.Alpha >= 0.0)) {
      for (int32_t i = 1; i < m - 1; ++i) Candidate(i, outer, gl, g2, x);
      return;
    }
    TRunRange range;
    range.Gl = gl;
    range.G = g;
    range.G2 = g2;
    range.X = x;
    range.Phase = Arg(gl);
    range.Outer = outer;
    if (RangeCanChangeBest(BoundOfRange(range, 1, m - 2))) SearchRange(range, 1, m - 2);
  }

  // ---- The run's subsets by ranges of their sorted lengths ----
  // For the subsets i..j (lengths L_i <= L <= L_j) the run turns the reflection Γl of its load
  // into Γ' = Γl exp(-2 alpha L) exp(-2j beta L): |Γ'| lies between g A_j and g A_i (A = exp(-2 alpha L),
  // g = |Γl|), its phase on the arc from arg Γl - 2 beta L_i backward over 2 beta (L_j - L_i)
  // (the whole circle when that is 2 pi or more). The reflection at the input against Zref is the
  // pseudo-hyperbolic distance r(Γ', d) = |Γ' - d| / |1 - d Γ'|. On a ray at angle psi from d's
  // direction r^2 = (s^2 + |d|^2 - 2 s |d| c) / (1 + s^2 |d|^2 - 2 s |d| c) with c = cos psi and s = |Γ'|;
  // it falls as c grows (its derivative in c is -2 s |d| (1 - s^2)(1 - |d|^2) / D^2), so the
  // angle of the arc nearest d's direction gives the least; along that ray the sets r <= t are
  // disks (Apollonius), so r^2 is least at the root of |d| c s^2 - (1 + |d|^2) s + |d| c = 0 in
  // [0, 1], clamped to the radii of the range. The efficiency x A (1 - g^2)/(1 - A^2 g^2) rises
  // with A, so A_i bounds it. A range whose bounds cannot change the best by the rule is left
  // out; the others are halved, the more promising half first, down to a few subsets, which are
  // offered in the table's order. Subsets are thus offered out of the table's order; where two
  // of them tie exactly, the one offered first stays.
  struct TRunRange {
    complex Gl;
    double G = 0.0, G2 = 0.0, X = 1.0, Phase = 0.0;
    int32_t Outer = 0;
  };
  static constexpr int32_t kRangeLeaf = 8;

  struct TRangeBound {
    double Gamma2Lo = 0.0, EffHi = 1.0;
  };
  TRangeBound BoundOfRange(const TRunRange& r, int32_t lo, int32_t hi) const {
    const double lLo = Sums[static_cast<size_t>(lo)], lHi = Sums[static_cast<size_t>(hi)];
    const double aHi = std::exp(-2.0 * Run.Alpha * lLo), aLo = std::exp(-2.0 * Run.Alpha * lHi);
    const double effHi = aHi == 1.0 ? r.X : r.X * LineEfficiency(aHi, r.G2) * (1.0 + 1e-12);
    const double span = 2.0 * Run.Beta * (lHi - lLo);
    double c = 1.0;
    if (std::isfinite(span) && span < 2.0 * kPi) {
      // The arc runs from phase1 = Phase - 2 beta L_j forward over span to Phase - 2 beta L_i.
      const double phase1 = r.Phase - 2.0 * Run.Beta * lHi;
      if (std::isfinite(phase1)) {
        double from = std::fmod(PhiD - phase1, 2.0 * kPi);
        if (from < 0.0) from += 2.0 * kPi;
        if (from > span) {
          const double off = std::min(from - span, 2.0 * kPi - from);
          // Widened for the rounding of the phases of long lengths.
          const double slack = 1e-9 + 1e-12 * std::fabs(phase1);
          c = std::cos(std::max(off - slack, 0.0));
        }
      }
    }
    const double ad = std::fabs(D);
    const double sLo = r.G * aLo, sHi = r.G * aHi;
    double s = 0.0;
    if (c > 0.0) {
      const double p = 1.0 + ad * ad;
      const double disc = std::max(p * p - 4.0 * ad * ad * c * c, 0.0);
      s = 2.0 * ad * c / (p + std::sqrt(disc));  // the small root, written without cancellation
    }
    s = std::clamp(s, sLo, sHi);
    const double num = s * s + ad * ad - 2.0 * s * ad * c, den = 1.0 + s * s * ad * ad - 2.0 * s * ad * c;
    const double gLo = den > 0.0 ? std::max(num / den * (1.0 - 1e-9) - 1e-15, 0.0) : 0.0;
    if (!std::isfinite(gLo) || !std::isfinite(effHi)) return {0.0, std::numeric_limits<double>::infinity()};
    return {gLo, effHi};
  }

  bool RangeCanChangeBest(const TRangeBound& bound) const {
    const double gLo = bound.Gamma2Lo, effHi = bound.EffHi;
    if (gLo <= kLineGoodGamma2 && (!Best.HasGood || effHi > Best.BestEff)) return true;
    if (Best.HasGood) return false;
    if (gLo <= kLineFairGamma2 && (!Best.HasFair || (1.0 - gLo) * effHi * (1.0 + 1e-12) > Best.BestFairValue))
      return true;
    if (Best.HasFair) return false;
    return gLo < Best.BestGamma2;
  }

  // Subsets of equal length have equal values to the last bit: after the first of them the
  // strict comparisons of the rule take none of the others.
  void SearchRange(const TRunRange& r, int32_t lo, int32_t hi) {
    if (hi < lo) return;
    if (SameBits(Sums[static_cast<size_t>(lo)], Sums[static_cast<size_t>(hi)])) hi = lo;
    if (hi - lo < kRangeLeaf) {
      for (int32_t i = lo; i <= hi; ++i)
        if (i == lo || !SameBits(Sums[static_cast<size_t>(i)], Sums[static_cast<size_t>(i) - 1]))
          Candidate(i, r.Outer, r.Gl, r.G2, r.X);
      return;
    }
    // The half with the lower bound on the reflection first, so that the best soon leaves the
    // other nothing to offer.
    const int32_t mid = lo + (hi - lo) / 2;
    const TRangeBound left = BoundOfRange(r, lo, mid), right = BoundOfRange(r, mid + 1, hi);
    const bool leftFirst = !(right.Gamma2Lo < left.Gamma2Lo);
    if (RangeCanChangeBest(leftFirst ? left : right))
      leftFirst ? SearchRange(r, lo, mid) : SearchRange(r, mid + 1, hi);
    if (RangeCanChangeBest(leftFirst ? right : left))
      leftFirst ? SearchRange(r, mid + 1, hi) : SearchRange(r, lo, mid);
  }

  // ---- The search cut in two (TSuffixTables) ----
  struct TPairCandidate {
    int32_t Prefix = 0, Suffix = 0;
    double Value = 0.0;  // the closed forms' value in the rule's class at hand
  };
  static constexpr int32_t kMaxPairCandidates = 512;
  // Loads of one tuner and frequency that are searched without the level lists: building them
  // costs about as much as a few hundred such searches, so lone points (a table row, a ranking
  // point, each at its own frequency) do without.
  static constexpr int64_t kLoadsBeforePoorLevels = 256;
  static constexpr double kCloseStates = 0.3;
  // Between the closed forms and the exact chain, for the states this search accepts
  // (|w|^2 <= 1 - 1e-6, finite): relative on efficiencies and delivered powers, absolute on |reflection|^2.
  static constexpr double kRelMargin = 1e-8, kGammaMargin = 1e-9;

  std::array<TPairCandidate, kMaxPairCandidates> Pairs;
  int32_t PairCount = 0;
  std::array<complex, kSuffixCombos> StateW;
  std::array<double, kSuffixCombos> StateR2;
  std::array<int32_t, kSuffixCombos> StateBucket;
  // The groups of states of the search for the least reflection, level by level (the thread's,
  // kept off the stack of searches that do not need them).
  struct TGroups {
    std::array<complex, 2 * kSuffixCombos> C;
    std::array<double, 2 * kSuffixCombos> R;
    std::array<int32_t, kSuffixCombos> StateOfIndex;
    std::array<double, kSuffixCombos> RootLow;  // every combination's bound over all states
  };
  static TGroups& ThreadGroups() {
    static thread_local TGroups groups;
    return groups;
  }

  static bool MayReach(double value, double sure) { return value + 2.0 * kRelMargin * std::fabs(value) >= sure; }

  // Keeps the candidates whose value may still reach `sure`; false when they do not fit.
  bool KeepPair(int32_t a, int32_t b, double value, double sure) {
    if (PairCount == kMaxPairCandidates) {
      int32_t kept = 0;
      for (int32_t i = 0; i < PairCount; ++i)
        if (MayReach(Pairs[static_cast<size_t>(i)].Value, sure))
          Pairs[static_cast<size_t>(kept++)] = Pairs[static_cast<size_t>(i)];
      PairCount = kept;
      if (PairCount == kMaxPairCandidates) return false;
    }
    Pairs[static_cast<size_t>(PairCount++)] = {a, b, value};
    return true;
  }

  // LowestOverDisk for combinations b ... b + 3 into out[b] (a bound as safe, not the same bits).
  static void LowestOverDiskLanes(const TSuffixTables& t, size_t b, complex c, double r, double* out) {
    const TVC p1{LoadLanes(&t.P1Re[b]), LoadLanes(&t.P1Im[b])}, p0{LoadLanes(&t.P0Re[b]), LoadLanes(&t.P0Im[b])};
    const TVC q1{LoadLanes(&t.Q1Re[b]), LoadLanes(&t.Q1Im[b])}, q0{LoadLanes(&t.Q0Re[b]), LoadLanes(&t.Q0Im[b])};
    const TVC cc = Splat<TV>(c);
    const TVC pc = MulLanes(p1, cc), qc = MulLanes(q1, cc);
    const TVC pcc{pc.re + p0.re, pc.im + p0.im}, qcc{qc.re + q0.re, qc.im + q0.im};
    const TV qn = qcc.re * qcc.re + qcc.im * qcc.im;
    const TV d = qn - (r * r) * (q1.re * q1.re + q1.im * q1.im);
    // pc conj(qc) - r^2 p1 conj(q1)
    const TV cre = (pcc.re * qcc.re + pcc.im * qcc.im) - (r * r) * (p1.re * q1.re + p1.im * q1.im);
    const TV cim = (pcc.im * qcc.re - pcc.re * qcc.im) - (r * r) * (p1.im * q1.re - p1.re * q1.im);
    const TVC a = MulLanes(p1, qcc), e = MulLanes(pcc, q1);
    const TV wre = a.re - e.re, wim = a.im - e.im;
    const TV centre = Isa::Sqrt(cre * cre + cim * cim) / d;
    const TV radius = r * Isa::Sqrt(wre * wre + wim * wim) / d;
    const TV low = MaxLanes<TV>(centre - radius, Splat<TV>(0.0));
    const TV low2 = low * low * (1.0 - 1e-6) - 1e-9;
    const TVM ok = (d > 1e-12 * qn) & (low2 > 0.0) & (low2 <= std::numeric_limits<double>::max());
    StoreLanes(Select<TV>(ok, low2, Splat<TV>(0.0)), &out[b]);
  }

  // Works the candidates that may reach `sure` out piece by piece and offers them in Visit's order
  // (piece 0 the highest bit of the order) to a fresh best record.
  void OfferPairs(int32_t first, double sure) {
    const int32_t n = Sections.Count;
    auto orderOf = [&](const TPairCandidate& c) {
      const uint32_t mask = static_cast<uint32_t>(c.Prefix) | (static_cast<uint32_t>(c.Suffix) << first);
      uint32_t key = 0;
      for (int32_t i = 0; i < n; ++i)
        if (mask & (uint32_t{1} << i)) key |= uint32_t{1} << (n - 1 - i);
      return key;
    };
    int32_t kept = 0;
    for (int32_t i = 0; i < PairCount; ++i)
      if (MayReach(Pairs[static_cast<size_t>(i)].Value, sure))
        Pairs[static_cast<size_t>(kept++)] = Pairs[static_cast<size_t>(i)];
    PairCount = kept;
    std::sort(Pairs.begin(), Pairs.begin() + PairCount,
              [&](const TPairCandidate& x, const TPairCandidate& y) { return orderOf(x) < orderOf(y); });
    Best = TLineBest{};
    for (int32_t i = 0; i < PairCount; ++i) {
      const TPairCandidate& c = Pairs[static_cast<size_t>(i)];
      const size_t at = static_cast<size_t>(c.Prefix);
      complex z{Tree.Re[at], Tree.Im[at]};
      double x = Tree.X[at];
      for (int32_t j = 0; first + j < n; ++j) {
        if ((c.Suffix & (1 << j)) == 0) continue;
        double eff = 1.0;
        z = ThroughPiece(Sections.Items[static_cast<size_t>(first + j)], z, eff);
        x *= eff;
      }
      OfferCandidate(Best, c.Prefix | (c.Suffix << first), x, Gamma2Of(z, Zref));
    }
  }

  // The best combination by the selection rule, as Visit over every piece finds it. False where
  // the closed forms are not to be trusted (a state at or beyond the rim, numbers not finite, too
  // many candidates within the margins); the caller then visits every combination.
  bool SearchCutInTwo(complex z) {
    const int32_t n = Sections.Count;
    const int32_t pieces = std::min(n, kSuffixMaxPieces);
    const int32_t first = n - pieces;
    TSuffixTables& t = SuffixTablesFor(Sections, first, Zref);
    if (!t.Usable) return false;
    Split = false;
    LeafDepth = first;
    BuildTree(z);
    TreeBuilt = true;
    const int32_t states = 1 << first, combos = 1 << pieces;
    for (int32_t a = 0; a < states; ++a) {
      const size_t k = static_cast<size_t>(a);
      const complex w = ZToGamma({Tree.Re[k], Tree.Im[k]}, Zref);
      const double r2 = Norm2(w);
      if (!(r2 <= 1.0 - 1e-6) || !(Tree.X[k] >= 0.0) || !(Tree.X[k] <= 1.0)) return false;
      StateW[k] = w;
      StateR2[k] = r2;
      StateBucket[k] = BucketOf(w.im) * kBucketGrid + BucketOf(w.re);
    }
    // |reflection|^2 and efficiency of state a with combination b by the closed forms.
    auto reflection = [&](size_t a, size_t b, complex& nn, complex& mm) {
      const complex w = StateW[a];
      nn = t.N1[b] * w + t.N0[b];
      mm = t.M1[b] * w + t.M0[b];
      return Norm2(nn - mm) / Norm2(nn + mm);
    };
    auto efficiency = [&](size_t a, size_t b, complex nn, complex mm) {
      const double den = (nn * Conj(mm)).re;
      return Tree.X[a] * t.Scale[b] * (1.0 - StateR2[a]) / den;
    };

    // The least reflection of all, by branch and bound over groups of states, for the loads that
    // reach no SWR 2. Group (level, h) holds the states whose pieces from `level` on are those of
    // h (in the order below), within a disk |w - c| <= r made from its two halves'. Suffix
    // combination b maps w to its input reflection by the Moebius map f(w) = (p1 w + p0) / (q1 w + q0)
    // (p = N - M, q = N + M), which takes a disk without its pole to a disk: every state of a group
    // lies in the group's disk, so |f|^2 at each of them is at least the bound LowestOverDisk gives
    // for the disk. A group whose bound lies above the least reflection found so far (with the
    // margin) holds no pair within the margin of the final least, which is no larger; the others
    // are halved, the half of lower bound first, down to two states, which are worked out. So the
    // pairs kept are those the walk over every pair keeps.
    // The pieces that move a state least vary within the smallest groups: the groups count the
    // pieces in the order of how far each moves a few test states, the farthest as the highest bit.
    const int32_t levels = first;
    TGroups& groups = ThreadGroups();
    auto& GroupC = groups.C;
    auto& GroupR = groups.R;
    auto& StateOfGroupIndex = groups.StateOfIndex;
    auto& RootLow = groups.RootLow;
    // Level l's groups start at 2 states - 2 (states >> l).
    auto groupAt = [&](int32_t level, int32_t h) {
      return static_cast<size_t>(2 * states - 2 * (states >> level) + h);
    };
    bool grouped = false, close = false;
    auto MakeGroups = [&] {
      if (grouped) return;
      grouped = true;
      std::array<int32_t, kSuffixMaxPieces> byMove{};
      std::array<double, kSuffixMaxPieces> move{};
      // levels never exceeds the arrays; said here so that no build has to prove it.
      const int32_t pieces = std::min(levels, static_cast<int32_t>(byMove.size()));
      for (int32_t k = 0; k < pieces; ++k) {
        byMove[static_cast<size_t>(k)] = k;
        const TSec& sec = Sections.Items[static_cast<size_t>(k)];
        for (const complex w :
             {complex{0.0, 0.0}, complex{0.9, 0.0}, complex{-0.9, 0.0}, complex{0.0, 0.9}, complex{0.0, -0.9}}) {
          double eff = 1.0;
          const complex moved = ZToGamma(ThroughPiece(sec, GammaToZ(w, Zref), eff), Zref);
          const double q = Abs(moved - w) / Abs(complex{1.0, 0.0} - Conj(w) * moved);
          move[static_cast<size_t>(k)] += std::isfinite(q) ? q : 1.0;
        }
      }
      // Stable insertion sort of at most eight pieces by how far they move a state.
      for (size_t i = 1; i < static_cast<size_t>(pieces); ++i) {
        const int32_t piece = byMove[i];
        size_t j = i;
        for (; j > 0 && move[static_cast<size_t>(byMove[j - 1])] > move[static_cast<size_t>(piece)]; --j)
          byMove[j] = byMove[j - 1];
        byMove[j] = piece;
      }
      std::array<int32_t, kSuffixMaxPieces> bitOf{};  // piece k's bit in the groups' count
      for (int32_t k = 0; k < pieces; ++k) bitOf[static_cast<size_t>(byMove[static_cast<size_t>(k)])] = 1 << k;
      std::array<int32_t, kSuffixCombos> indexOf{};
      for (int32_t a = 0; a < states; ++a) {
        const int32_t at = a == 0 ? 0
                                  : indexOf[static_cast<size_t>(a & (a - 1))] |
                                        bitOf[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(a)))];
        indexOf[static_cast<size_t>(a)] = at;
        StateOfGroupIndex[static_cast<size_t>(at)] = a;
        GroupC[static_cast<size_t>(at)] = StateW[static_cast<size_t>(a)];
        GroupR[static_cast<size_t>(at)] = 0.0;
      }
      for (int32_t level = 1; level <= levels; ++level)
        for (int32_t h = 0; h < (states >> level); ++h) {
          const size_t lo = groupAt(level - 1, 2 * h), hi = groupAt(level - 1, 2 * h + 1), at = groupAt(level, h);
          EncloseDisks(GroupC[lo], GroupR[lo], GroupC[hi], GroupR[hi], GroupC[at], GroupR[at]);
        }
      // The level lists pay where the states lie far apart; where they lie close together, as the
      // chart's rim sees them (pseudo-hyperbolically), the groups' bounds are tighter.
      const complex rootC = GroupC[groupAt(levels, 0)];
      close = GroupR[groupAt(levels, 0)] < kCloseStates * (1.0 - Norm2(rootC));
    };
    double least = std::numeric_limits<double>::infinity();
    // Keeps a pair within the margin of the least so far; false when too many are that close.
    auto keep = [&](int32_t a, int32_t b, double g) {
      if (g > least + 2.0 * kGammaMargin) return true;
      if (PairCount == kMaxPairCandidates) {
        int32_t kept = 0;
        for (int32_t i = 0; i < PairCount; ++i)
          if (Pairs[static_cast<size_t>(i)].Value <= least + 2.0 * kGammaMargin)
            Pairs[static_cast<size_t>(kept++)] = Pairs[static_cast<size_t>(i)];
        PairCount = kept;
        if (PairCount == kMaxPairCandidates) return false;
      }
      Pairs[static_cast<size_t>(PairCount++)] = {a, b, g};
      return true;
    };
    struct TForm {
      complex P1, P0, Q1, Q0;
    };
    auto formOf = [&](size_t b) {
      return TForm{t.N1[b] - t.M1[b], t.N0[b] - t.M0[b], t.N1[b] + t.M1[b], t.N0[b] + t.M0[b]};
    };
    auto lowOf = [&](const TForm& f, size_t group) {
      return LowestOverDisk(f.P1, f.P0, f.Q1, f.Q0, GroupC[group], GroupR[group]);
    };
    // Every combination's bound over all states.
    bool rootKnown = false;
    auto MakeRootBounds = [&] {
      if (rootKnown) return;
      rootKnown = true;
      const size_t root = groupAt(levels, 0);
      const int32_t inLanes = combos - combos % kLanes;
      for (int32_t b = 0; b < inLanes; b += kLanes) LowestOverDiskLanes(t, static_cast<size_t>(b), GroupC[root], GroupR[root], RootLow.data());
      for (int32_t b = inLanes; b < combos; ++b)
        RootLow[static_cast<size_t>(b)] = lowOf(formOf(static_cast<size_t>(b)), root);
    };
    // The least with every pair within the margin of it; a search that is to stop at the first
    // pair below `stopBelow` ends there (Stopped).
    enum class TLeastSearch { Failed, Stopped, Done };
    auto LeastOverGroups = [&](double stopBelow) {
      least = std::numeric_limits<double>::infinity();
      PairCount = 0;
      bool stopped = false;
      // Group (level, h) with combination b, whose bound leaves it a chance; false to end.
      auto descend = [&](auto&& self, int32_t level, int32_t h, int32_t b, const TForm& f) -> bool {
        if (level <= 1) {
          for (int32_t i = h << level; i < (h + 1) << level; ++i) {
            const int32_t a = StateOfGroupIndex[static_cast<size_t>(i)];
            complex nn, mm;
            const double g = reflection(static_cast<size_t>(a), static_cast<size_t>(b), nn, mm);
            if (std::isnan(g)) return false;
            if (g < stopBelow) {
              stopped = true;
              return false;
            }
            least = std::min(least, g);
            if (!keep(a, b, g)) return false;
          }
          return true;
        }
        const double lowA = lowOf(f, groupAt(level - 1, 2 * h)), lowB = lowOf(f, groupAt(level - 1, 2 * h + 1));
        const bool aFirst = !(lowB < lowA);
        const double low1 = aFirst ? lowA : lowB, low2 = aFirst ? lowB : lowA;
        const int32_t h1 = aFirst ? 2 * h : 2 * h + 1;
        if (low1 <= least + 2.0 * kGammaMargin && !self(self, level - 1, h1, b, f)) return false;
        if (low2 <= least + 2.0 * kGammaMargin && !self(self, level - 1, h1 ^ 1, b, f)) return false;
        return true;
      };
      // The combination of least bound over all states first, for a small least to begin with.
      MakeRootBounds();
      int32_t lead = 0;
      for (int32_t b = 1; b < combos; ++b)
        if (RootLow[static_cast<size_t>(b)] < RootLow[static_cast<size_t>(lead)]) lead = b;
      auto outcome = [&] { return stopped ? TLeastSearch::Stopped : TLeastSearch::Failed; };
      if (!descend(descend, levels, 0, lead, formOf(static_cast<size_t>(lead)))) return outcome();
      for (int32_t b = 0; b < combos; ++b) {
        if (b == lead || !(RootLow[static_cast<size_t>(b)] <= least + 2.0 * kGammaMargin)) continue;
        if (!descend(descend, levels, 0, b, formOf(static_cast<size_t>(b)))) return outcome();
      }
      return std::isfinite(least) ? TLeastSearch::Done : TLeastSearch::Failed;
    };
    // Offers the pairs that may tie with the least.
    auto OfferLeast = [&] {
      int32_t kept = 0;
      for (int32_t i = 0; i < PairCount; ++i)
        if (Pairs[static_cast<size_t>(i)].Value <= least + 2.0 * kGammaMargin)
          Pairs[static_cast<size_t>(kept++)] = {Pairs[static_cast<size_t>(i)].Prefix, Pairs[static_cast<size_t>(i)].Suffix, 1.0};
      PairCount = kept;
      OfferPairs(first, 1.0);
      return true;
    };

    // Good matches, then fair ones: only the combinations listed for a state's bucket can be in
    // the class; `sure` is a value some combination surely reaches.
    for (const bool good : {true, false}) {
      if (!good) MakeFairLists(t);
      const double limit = good ? kLineGoodGamma2 : kLineFairGamma2;
      const std::vector<uint32_t>& start = good ? t.GoodStart : t.FairStart;
      const std::vector<uint8_t>& list = good ? t.GoodList : t.FairList;
      const std::vector<float>& lows = good ? t.GoodLow : t.FairLow;
      double sure = -1.0;
      PairCount = 0;
      for (int32_t a = 0; a < states; ++a) {
        const size_t ka = static_cast<size_t>(a);
        const double xa = Tree.X[ka];
        if (xa * (1.0 + kRelMargin) < sure) continue;  // no piece adds power
        const auto bucket = static_cast<size_t>(StateBucket[ka]);
        for (uint32_t i = start[bucket]; i < start[bucket + 1]; ++i) {
          const size_t b = list[i];
          const double upper = xa * t.Upper[b] * (1.0 + kRelMargin);
          if (upper < sure) break;  // the rest are no more efficient
          const double low = lows[i];
          if (low > limit + kGammaMargin || (!good && (1.0 - low) * upper < sure)) continue;
          complex nn, mm;
          const double g = reflection(ka, b, nn, mm);
          if (!(g <= limit + kGammaMargin)) {
            if (std::isnan(g)) return false;
            continue;
          }
          const double eff = efficiency(ka, b, nn, mm);
          if (!(eff >= 0.0) || !std::isfinite(eff)) return false;
          const double value = good ? eff : (1.0 - g) * eff;
          if (g <= limit - kGammaMargin) sure = std::max(sure, value * (1.0 - 2.0 * kRelMargin));
          if (value * (1.0 + 2.0 * kRelMargin) < sure) continue;
          if (!KeepPair(a, static_cast<int32_t>(b), value, sure)) return false;
        }
      }
      if (PairCount == 0) continue;
      OfferPairs(first, sure);
      if (good ? Best.HasGood : Best.HasFair) return true;
    }

    // Nothing reaches SWR 2: the smallest reflection of all. Where the states lie far apart, first
    // among the combinations listed for larger reflections: where the least of them lies surely
    // below the level, no combination that is not listed can be less.
    MakeGroups();
    ++t.Uses;
    for (size_t k = 0; k < TSuffixTables::kPoorLevels.size() && t.Uses > kLoadsBeforePoorLevels && !close; ++k) {
      MakePoorLevel(t, k);
      const double limit = TSuffixTables::kPoorLevels[k] * TSuffixTables::kPoorLevels[k];
      const std::vector<uint32_t>& start = t.PoorStart[k];
      const std::vector<uint8_t>& list = t.PoorList[k];
      const std::vector<float>& lows = t.PoorLow[k];
      double low = std::numeric_limits<double>::infinity();
      // The entry of least bound of every state first, for a small least to begin with.
      for (int32_t a = 0; a < states; ++a) {
        const auto bucket = static_cast<size_t>(StateBucket[static_cast<size_t>(a)]);
        if (start[bucket] == start[bucket + 1]) continue;
        complex nn, mm;
        const double g = reflection(static_cast<size_t>(a), list[start[bucket]], nn, mm);
        if (std::isnan(g)) return false;
        low = std::min(low, g);
      }
      // Some pair already lies at `low`: a level it does not lie surely below is not walked.
      if (!(low <= limit - 2.0 * kGammaMargin)) continue;
      PairCount = 0;
      bool fits = true;
      for (int32_t a = 0; a < states && fits; ++a) {
        const auto bucket = static_cast<size_t>(StateBucket[static_cast<size_t>(a)]);
        for (uint32_t i = start[bucket]; i < start[bucket + 1]; ++i) {
          if (lows[i] > low + 2.0 * kGammaMargin) break;  // the rest are bounded higher still
          const size_t b = list[i];
          complex nn, mm;
          const double g = reflection(static_cast<size_t>(a), b, nn, mm);
          if (std::isnan(g)) return false;
          if (g > low + 2.0 * kGammaMargin) continue;
          low = std::min(low, g);
          if (!KeepPair(a, static_cast<int32_t>(b), -g, -(low + 2.0 * kGammaMargin))) {
            fits = false;
            break;
          }
        }
      }
      if (!fits || !(low <= limit - 2.0 * kGammaMargin)) continue;
      int32_t kept = 0;
      for (int32_t i = 0; i < PairCount; ++i)
        if (-Pairs[static_cast<size_t>(i)].Value <= low + 2.0 * kGammaMargin)
          Pairs[static_cast<size_t>(kept++)] = {Pairs[static_cast<size_t>(i)].Prefix, Pairs[static_cast<size_t>(i)].Suffix, 1.0};
      PairCount = kept;
      OfferPairs(first, 1.0);
      return true;
    }
    if (LeastOverGroups(-std::numeric_limits<double>::infinity()) != TLeastSearch::Done) return false;
    return OfferLeast();
  }
};

// Bounds on what the run subsets from some index on can offer when the run cable matches
// Zref (|d| < 1e-6), so that the subsets that cannot change the best are not worked out.
//
// The lengths ascend, so their power shares a = exp(-2 alpha L) do not rise: every later
// subset has a between AMax (that of the longest) and the a of the current one. Turning the
// run's reflection g a by any phase against |d| leaves a reflection of at least
// r(a) = (g a - |d|)/(1 + |d| g a), which rises with a; the efficiency x a (1 - g^2)/(1 - a^2 g^2)
// rises with a as well; and the value of a fair match, (1 - |reflection|^2) times the
// efficiency, is at most x a (1 - g^2 + 4|d|). A subset is offered only if, with these bounds,
// it could be good and more efficient than the best good one, fair and worth more than the
// best fair one, or poor with less reflection than the best poor one. The bounds are widened
// by a relative 1e-9 and an absolute 1e-15, far beyond the rounding of the offered values;
// the subsets that are offered are offered in the same order as before, so the rule's ties
// fall the same way and the best mask is the one of offering every subset.
struct TMatchedRunBounds {
  double g = 0.0, g2 = 0.0, ad = 0.0, x = 1.0, aLo = 0.0;
  bool usable = false;

  double ReflectionBelow(double a) const {  // |reflection|^2 no subset with this a or more goes under
    const double r = std::max(g * a - ad, 0.0) / (1.0 + ad * g * a);
    return std::max(r * r * (1.0 - 1e-9) - 1e-15, 0.0);
  }

  // Can a subset whose a is at most aHi (and at least aLo) change the best?
  bool CanImprove(const TLineBest& best, double aHi) const {
    if (!usable) return true;
    aHi = std::min(aHi * (1.0 + 1e-12), 1.0);
    const double gamma2Lo = ReflectionBelow(aLo);
    const double effHi = x * LineEfficiency(aHi, g2) * (1.0 + 1e-9);
    const double fairHi = x * aHi * (1.0 - g2 + 4.0 * ad) * (1.0 + 1e-9);
    if (gamma2Lo <= kLineGoodGamma2 && (!best.HasGood || effHi > best.BestEff)) return true;
    if (best.HasGood) return false;
    if (gamma2Lo <= kLineFairGamma2 && (!best.HasFair || fairHi > best.BestFairValue)) return true;
    return !best.HasFair && gamma2Lo < best.BestGamma2;
  }
};

template <class Isa>
void TLineSearch<Isa>::MatchedRunLeaf(int32_t outer, complex gl, double g, double g2, double x, double ad) {
  const int32_t m = static_cast<int32_t>(Sums.size());
  TMatchedRunBounds bounds;
  bounds.g = g;
  bounds.g2 = g2;
  bounds.ad = ad;
  bounds.x = x;
  bounds.aLo = AMax * (1.0 - 1e-12);
  bounds.usable = std::isfinite(g) && g2 <= 1.0 - 1e-6 && std::isfinite(x) && x >= 0.0 && Run.Alpha >= 0.0 &&
                  std::isfinite(AMax) && AMax > 0.0;
  if (!bounds.CanImprove(Best, 1.0)) return;

  // Subsets that are surely poor (or surely not good) are left out when they cannot matter:
  // once a good match exists only good ones count, once a fair one exists poor ones do not,
  // and when the longest subset (worked out here, offered in its turn) is fair or good, the
  // first fair or good subset offered overwrites whatever poor (or fair) ones set before it.
  // With every subset poor and nothing better so far only the least reflection counts, and
  // subsets surely above the longest one's cannot be that least: they would only be replaced.
  int32_t first = 0;
  if (bounds.usable && m > 1) {
    double aLast = 1.0;
    const complex gp = gl * Rotation(m - 1, aLast);
    const double last = Norm2(gp - D) / Norm2(complex{1.0, 0.0} - D * gp);
    double skipAbove = -1.0;
    if (Best.HasGood || last <= kLineGoodGamma2)
      skipAbove = kLineGoodGamma2;
    else if (Best.HasFair || last <= kLineFairGamma2)
      skipAbove = kLineFairGamma2;
    else if (bounds.ReflectionBelow(bounds.aLo) > kLineFairGamma2)
      skipAbove = last * (1.0 + 1e-9);
    if (skipAbove >= 0.0) {
      int32_t lo = 0, hi = m - 1;  // the first subset that may matter lies in [lo, hi]
      while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const double a = std::exp(-2.0 * Run.Alpha * Sums[static_cast<size_t>(mid)]);
        if (bounds.ReflectionBelow(std::min(a * (1.0 - 1e-12), 1.0)) > skipAbove) lo = mid + 1;
        else hi = mid;
      }
      first = lo;
    }
  }
  for (int32_t i = first; i < m; ++i) {
    double a = 1.0;
    Candidate(i, outer, gl, g2, x, &a);
    if (!bounds.CanImprove(Best, a)) return;
  }
}

template <class Isa>
int32_t SplitSearch(TLineSearch<Isa>& search, const TTunerSpec& spec, std::span<const TCable> cables, complex z,
                    int32_t runStart, std::span<const double> sums, std::span<const int32_t> masks) {
  search.Split = true;
  search.LeafDepth = runStart;
  search.RunStart = runStart;
  search.Sums = sums;
  search.Masks = masks;
  search.LMax = sums.back();
  TRunConstants local;
  TRunConstants& run = search.KnownRun ? *search.KnownRun : local;
  if (!run.Ready || run.RunStart != runStart || run.LMaxBits != std::bit_cast<uint64_t>(search.LMax)) {
    run.Run = WaveOf(CableAt(cables, spec.LineCable[static_cast<size_t>(runStart)]), spec.FreqHz);
    run.AMax = std::exp(-2.0 * run.Run.Alpha * search.LMax);
    run.RunStart = runStart;
    run.LMaxBits = std::bit_cast<uint64_t>(search.LMax);
    run.Ready = true;
  }
  search.Run = run.Run;
  search.D = (search.Zref - search.Run.Zc) / (search.Zref + search.Run.Zc);
  search.PhiD = search.D < 0.0 ? kPi : 0.0;
  search.UseRotationsOf(search.Run);
  search.KnowAllRotations();
  search.AMax = run.AMax;
  search.VisitAll(z);
  return search.Best.BestMask;
}

// A run whose table was not prepared (or no longer fits the pieces): build it here.
template <class Isa>
int32_t SplitSearchUnprepared(TLineSearch<Isa>& search, const TTunerSpec& spec, std::span<const TCable> cables, complex z,
                              int32_t n, int32_t runStart) {
  runStart = std::max(runStart, n - kMaxLocalRunPieces);
  const int32_t count = n - runStart;
  std::array<double, kMaxLocalRunSums> sums;
  std::array<int32_t, kMaxLocalRunSums> masks;
  BuildSubsetSums(spec.LineLength.data() + runStart, count, sums.data(), masks.data());
  const size_t m = size_t{1} << count;
  return SplitSearch(search, spec, cables, z, runStart, std::span<const double>(sums.data(), m),
                     std::span<const int32_t>(masks.data(), m));
}

}  // namespace

int32_t LinePieceCount(const TTunerSpec& spec) {
  const size_t n = std::min(spec.LineCable.size(), spec.LineLength.size());
  return static_cast<int32_t>(std::min<size_t>(n, kMaxLinePieces));
}

int32_t LineRunStartOf(const TTunerSpec& spec) {
  const int32_t n = LinePieceCount(spec);
  if (n == 0) return 0;
  const int32_t cable = spec.LineCable[static_cast<size_t>(n - 1)];
  int32_t start = n - 1;
  while (start > 0 && spec.LineCable[static_cast<size_t>(start - 1)] == cable) --start;
  return start;
}

TSecArr BuildSections(const TTunerSpec& spec, std::span<const TCable> cables) {
  TSecArr out;
  out.Count = LinePieceCount(spec);
  for (int32_t i = 0; i < out.Count; ++i) {
    const TLineWave w = WaveOf(CableAt(cables, spec.LineCable[static_cast<size_t>(i)]), spec.FreqHz);
    const double len = spec.LineLength[static_cast<size_t>(i)];
    // A phase beyond the range of a double has no meaning; such a piece passes nothing back.
    const double phase = -2.0 * w.Beta * len;
    const complex e = std::isfinite(phase) ? Exp(complex{-2.0 * w.Alpha * len, phase})
                                           : complex{std::exp(-2.0 * w.Alpha * len), 0.0};
    TSec& s = out.Items[static_cast<size_t>(i)];
    s.Z0 = w.Zc;
    s.TanhGL = (complex{1.0, 0.0} - e) / (complex{1.0, 0.0} + e);
    s.PowerFactor = std::exp(-2.0 * w.Alpha * len);
  }
  return out;
}

void OfferCandidate(TLineBest& best, int32_t mask, double eff, double gamma2) {
  if (gamma2 <= kLineGoodGamma2) {
    if (best.HasGood && !(eff > best.BestEff)) return;
    best.HasGood = true;
    best.BestEff = eff;
  } else {
    if (best.HasGood) return;
    if (gamma2 <= kLineFairGamma2) {
      const double value = (1.0 - gamma2) * eff;
      if (best.HasFair && best.BestFairValue >= value) return;
      best.HasFair = true;
      best.BestFairValue = value;
    } else if (best.HasFair || gamma2 >= best.BestGamma2) {
      return;
    }
  }
  best.BestGamma2 = gamma2;
  best.BestMask = mask;
}

namespace {

// Loads searched on this thread for the pieces and Zref of the last tuner asked about.
constexpr int64_t kLoadsBeforeCut = 16;
int64_t LoadsOfThisTuner(const TSecArr& sections, double zref) {
  struct TKnown {
    int32_t Count = -1;
    uint64_t Zref = 0;
    std::array<uint64_t, 4 * kMaxLinePieces> Bits{};
    int64_t Loads = 0;
  };
  static thread_local TKnown known;
  std::array<uint64_t, 4 * kMaxLinePieces> bits{};
  for (int32_t j = 0; j < sections.Count; ++j) {
    const TSec& s = sections.Items[static_cast<size_t>(j)];
    bits[static_cast<size_t>(4 * j)] = std::bit_cast<uint64_t>(s.Z0);
    bits[static_cast<size_t>(4 * j + 1)] = std::bit_cast<uint64_t>(s.TanhGL.re);
    bits[static_cast<size_t>(4 * j + 2)] = std::bit_cast<uint64_t>(s.TanhGL.im);
    bits[static_cast<size_t>(4 * j + 3)] = std::bit_cast<uint64_t>(s.PowerFactor);
  }
  if (known.Count != sections.Count || known.Zref != std::bit_cast<uint64_t>(zref) || known.Bits != bits) {
    known.Count = sections.Count;
    known.Zref = std::bit_cast<uint64_t>(zref);
    known.Bits = bits;
    known.Loads = 0;
  }
  return ++known.Loads;
}

template <class Isa>
int32_t SearchWith(TLineSearch<Isa>& search, const TTunerSpec& spec, complex z, std::span<const TCable> cables,
                   bool splitRun) {
  const int32_t n = search.Sections.Count;
  search.Zref = spec.Z0;
  const int32_t runStart = LineRunStartOf(spec);
  const int32_t run = n - runStart;
  // A short tuner is walked whole; a trailing run behind few other pieces, or of a cable that
  // matches Zref (its subsets then bounded all at once), is split off (its subsets by their
  // lengths); everything else is cut in two.
  const bool walkAll = n <= 8 && run < 4;
  bool runMatchesZref = false;
  if (n > 0) {
    const double zc = CableAt(cables, spec.LineCable[static_cast<size_t>(runStart)]).Z0;
    runMatchesZref = std::fabs((spec.Z0 - zc) / (spec.Z0 + zc)) < 1e-6;
  }
  bool splitShortRun = run >= 4 && (run <= 5 ? n <= 10 : runStart <= 4 || (runMatchesZref && runStart <= 8));
  if (splitRun && !walkAll && !splitShortRun) {
    // The cut's tables cost as much as some dozens of searches without them: the first loads
    // of a tuner at a frequency (all of them for a lone point) split a short run off or walk
    // every combination where that is cheap.
    const bool splitsCheaply = run >= 4 && runStart <= kMaxOuterTreePieces;
    const bool early =
        (splitsCheaply || n <= kMaxOuterTreePieces) && LoadsOfThisTuner(search.Sections, spec.Z0) <= kLoadsBeforeCut;
    if (early) {
      splitShortRun = splitsCheaply;
    } else {
      if (search.SearchCutInTwo(z)) return search.Best.BestMask;
      search.Best = TLineBest{};
      search.TreeBuilt = false;
    }
  }
  if (!splitRun || !splitShortRun) {
    search.Split = false;
    search.LeafDepth = n;
    search.VisitAll(z);
    return search.Best.BestMask;
  }
  const size_t m = size_t{1} << (n - runStart);
  const bool prepared =
      spec.LineSumsReady && spec.LineRunStart == runStart && spec.LineSums.size() == m && spec.LineSumMasks.size() == m;
  if (!prepared) return SplitSearchUnprepared(search, spec, cables, z, n, runStart);
  return SplitSearch(search, spec, cables, z, runStart, spec.LineSums, spec.LineSumMasks);
}

template <class Isa>
int32_t SearchOnThisTarget(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                           std::span<const TCable> cables, bool splitRun) {
  double seriesEff = 1.0;
  const complex z = AddSeriesL(spec, loss, zAnt, seriesEff);
  TLineSearch<Isa> search(sections);
  return SearchWith(search, spec, z, cables, splitRun);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same search compiled for AVX2, everything it calls in this unit built in: the four-lane
// steps take one register, the rest the three-operand forms. AVX2 brings no FMA with it, so
// every operation stays a separately rounded multiply or add, as in the plain build.
__attribute__((target("avx2"), flatten)) int32_t SearchAvx2(const TTunerSpec& spec, const TSecArr& sections,
                                                            const TLossSpec& loss, complex zAnt,
                                                            std::span<const TCable> cables, bool splitRun) {
  return SearchOnThisTarget<TAvx2Isa>(spec, sections, loss, zAnt, cables, splitRun);
}
#endif

std::atomic<bool> gBaselineOnly{false};

bool UseAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 && !gBaselineOnly.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// The search; where the processor has AVX2, by its instructions.
int32_t SearchWithSections(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                           std::span<const TCable> cables, bool splitRun) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (UseAvx2()) return SearchAvx2(spec, sections, loss, zAnt, cables, splitRun);
#endif
  return SearchOnThisTarget<TBaselineIsa>(spec, sections, loss, zAnt, cables, splitRun);
}

}  // namespace

bool LineUsesBaselineOnly(bool baselineOnly) { return gBaselineOnly.exchange(baselineOnly); }

int32_t SearchLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, std::span<const TCable> cables,
                        bool splitRun) {
  return SearchWithSections(spec, BuildSections(spec, cables), loss, zAnt, cables, splitRun);
}

namespace {

// One mask's chain from the antenna: the load at the antenna side of every piece, the
// efficiency of each piece that is in, the impedance at the input, and the series inductance's
// efficiency.
struct TChain {
  std::array<complex, kMaxLinePieces> Loads;
  std::array<double, kMaxLinePieces> Effs;
  complex ZIn;
  double SeriesEff = 1.0;
};

// Pieces `from` ... n - 1 of the chain, from the impedance z at the antenna side of piece `from`.
void ChainFrom(const TSecArr& sections, int32_t mask, int32_t from, complex z, TChain& chain) {
  for (int32_t i = from; i < sections.Count; ++i) {
    chain.Loads[static_cast<size_t>(i)] = z;
    if (mask & (int32_t{1} << i))
      z = ThroughPiece(sections.Items[static_cast<size_t>(i)], z, chain.Effs[static_cast<size_t>(i)]);
  }
  chain.ZIn = z;
}

void FinishCombination(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, int32_t mask,
                       const TChain& chain, TMatchResult& match, TLossResult& lossResult) {
  const int32_t n = sections.Count;
  const auto& loads = chain.Loads;
  const auto& effs = chain.Effs;
  const double seriesEff = chain.SeriesEff;
  const complex zIn = chain.ZIn;
  const double g = Abs(ZToGamma(zIn, spec.Z0));
  const double swr = SwrFromGamma(g);
  const double pIn = (1.0 - g * g) * loss.PowerW;

  // From the transmitter: the power entering each piece sets its voltage and current.
  double share = 1.0, vMax = 0.0, iMax = 0.0;
  for (int32_t i = n - 1; i >= 0; --i) {
    if ((mask & (int32_t{1} << i)) == 0) continue;
    const TSec& sec = sections.Items[static_cast<size_t>(i)];
    const double swrLoad = SwrOf(loads[static_cast<size_t>(i)], sec.Z0);
    const double p = std::max(share * pIn, 0.0);
    vMax = std::max(vMax, std::sqrt(p * sec.Z0 * swrLoad));
    iMax = std::max(iMax, std::sqrt(p * swrLoad / sec.Z0));
    share *= effs[static_cast<size_t>(i)];
  }
  share *= seriesEff;

  lossResult = TLossResult{};
  lossResult.ZIn = zIn;
  lossResult.SWR = swr;
  lossResult.PAccepted = pIn;
  lossResult.PLoad = share * pIn;
  lossResult.PLossL = (1.0 - share) * pIn;
  lossResult.PLossC = 0.0;
  lossResult.Efficiency = share;
  lossResult.LossDB = share > 1e-9 ? -10.0 * std::log10(share) : kTunerLossSentinelDB;
  lossResult.VC = vMax;
  lossResult.IL = iMax;

  match.SWR = swr;
  match.Coupling = cplLineTuner;
  match.LIndex = mask;
  match.CIndex = 0;
  match.CAntIndex = 0;
  match.Limit = swr <= kMatchedSwr ? limMatched : limStepsTooCoarse;
}

}  // namespace

void EvaluateCombination(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                         int32_t mask, TMatchResult& match, TLossResult& lossResult) {
  TChain chain;
  const complex z = AddSeriesL(spec, loss, zAnt, chain.SeriesEff);
  ChainFrom(sections, mask, 0, z, chain);
  FinishCombination(spec, sections, loss, mask, chain, match, lossResult);
}

namespace {

// The pieces depend on the tuner and the frequency only, while a map asks for them at every
// load: each thread keeps the last ones it built, with what they were built from, bit by bit
// (the frequency, and each piece's length and cable in the constant cable table).
struct TSectionsCache {
  bool Ready = false;
  TRunConstants Run;  // of the pieces below, in the constant cable table
  uint64_t FreqBits = 0;
  int32_t Count = 0;
  std::array<uint64_t, kMaxLinePieces> LengthBits{};
  std::array<int32_t, kMaxLinePieces> Cable{};
  TSecArr Sections;
};

TSectionsCache& SectionsFor(const TTunerSpec& spec) {
  static thread_local TSectionsCache cache;
  const int32_t n = LinePieceCount(spec);
  bool same = cache.Ready && cache.FreqBits == std::bit_cast<uint64_t>(spec.FreqHz) && cache.Count == n;
  for (int32_t i = 0; i < n && same; ++i) {
    const size_t k = static_cast<size_t>(i);
    same = cache.LengthBits[k] == std::bit_cast<uint64_t>(spec.LineLength[k]) && cache.Cable[k] == spec.LineCable[k];
  }
  if (!same) {
    cache.Sections = BuildSections(spec, Cables);
    cache.Run = TRunConstants{};
    cache.FreqBits = std::bit_cast<uint64_t>(spec.FreqHz);
    cache.Count = n;
    for (int32_t i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(i);
      cache.LengthBits[k] = std::bit_cast<uint64_t>(spec.LineLength[k]);
      cache.Cable[k] = spec.LineCable[k];
    }
    cache.Ready = true;
  }
  return cache;
}

template <class Isa>
void EvaluateOnThisTarget(const TTunerSpec& spec, TSectionsCache& known, const TLossSpec& loss, complex zAnt,
                          TMatchResult& match, TLossResult& lossResult) {
  const TSecArr& sections = known.Sections;
  TChain chain;
  const complex z = AddSeriesL(spec, loss, zAnt, chain.SeriesEff);
  TLineSearch<Isa> search(sections);
  search.KnownRun = &known.Run;
  const int32_t mask = SearchWith(search, spec, z, Cables, true);
  // The pieces before the run (all of them when there is none) are the search's outer
  // combinations: the chain takes their impedances and efficiencies from there.
  int32_t from = 0;
  complex at = z;
  if (search.TreeBuilt) {
    for (int32_t i = 0; i < search.LeafDepth; ++i) {
      const auto before = static_cast<size_t>(mask & ((int32_t{1} << i) - 1));
      chain.Loads[static_cast<size_t>(i)] = {search.Tree.Re[before], search.Tree.Im[before]};
      if (mask & (int32_t{1} << i)) chain.Effs[static_cast<size_t>(i)] = search.Tree.Eff[before | (size_t{1} << i)];
    }
    from = search.LeafDepth;
    const auto node = static_cast<size_t>(mask & ((int32_t{1} << from) - 1));
    at = {search.Tree.Re[node], search.Tree.Im[node]};
  }
  ChainFrom(sections, mask, from, at, chain);
  FinishCombination(spec, sections, loss, mask, chain, match, lossResult);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"), flatten)) void EvaluateAvx2(const TTunerSpec& spec, TSectionsCache& sections,
                                                           const TLossSpec& loss, complex zAnt, TMatchResult& match,
                                                           TLossResult& lossResult) {
  EvaluateOnThisTarget<TAvx2Isa>(spec, sections, loss, zAnt, match, lossResult);
}
#endif

}  // namespace

void EvaluateLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                       TLossResult& lossResult) {
  TSectionsCache& sections = SectionsFor(spec);
#if defined(__x86_64__) && defined(__GNUC__)
  if (UseAvx2()) {
    EvaluateAvx2(spec, sections, loss, zAnt, match, lossResult);
    return;
  }
#endif
  EvaluateOnThisTarget<TBaselineIsa>(spec, sections, loss, zAnt, match, lossResult);
}

void PrepareLineSums(TTunerSpec& spec) {
  spec.LineSumsReady = false;
  const int32_t n = LinePieceCount(spec);
  if (!spec.IsLineTuner || n == 0) return;
  const int32_t start = LineRunStartOf(spec);
  const size_t m = size_t{1} << (n - start);
  spec.LineSums.assign(m, 0.0);
  spec.LineSumMasks.assign(m, 0);
  BuildSubsetSums(spec.LineLength.data() + start, n - start, spec.LineSums.data(), spec.LineSumMasks.data());
  spec.LineRunStart = start;
  spec.LineSumsReady = true;
}

double LineLengthIn(const TTunerSpec& spec, int32_t mask) {
  double sum = 0.0;
  const size_t n = std::min<size_t>(spec.LineLength.size(), kMaxLinePieces);
  for (size_t i = 0; i < n; ++i)
    if (mask & (int32_t{1} << i)) sum += spec.LineLength[i];
  return sum;
}
