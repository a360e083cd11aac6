#include "core/linetuner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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
  double HalfWave = 0.0;  // half a wavelength in the run cable
  double LMax = 0.0;
  double AMax = 1.0;
  // No NaN has reached the best record or an offered candidate: the selection rule then
  // orders every candidate, and offering one again changes nothing.
  bool Ordered = true;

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

  complex Rotation(int32_t i, double& a) {
    const size_t k = static_cast<size_t>(i);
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

  // Offers run subset i on top of the outer combination; returns its |reflection|^2 at the input.
  double Candidate(int32_t i, int32_t outer, complex gl, double g2, double x, double* aOut = nullptr) {
    double a = 1.0;
    const complex gp = gl * Rotation(i, a);
    if (aOut) *aOut = a;
    const double gamma2 = Norm2(gp - D) / Norm2(complex{1.0, 0.0} - D * gp);
    const double eff = x * LineEfficiency(a, g2);
    if (std::isnan(gamma2) || std::isnan(eff)) Ordered = false;
    OfferCandidate(Best, outer | (Masks[static_cast<size_t>(i)] << RunStart), eff, gamma2);
    return gamma2;
  }

  void MatchedRunLeaf(int32_t outer, complex gl, double g, double g2, double x, double ad);

  void RunLeaf(int32_t outer, complex z, double x) {
    if (Best.HasGood && x <= Best.BestEff) return;
    const complex gl = (z - Run.Zc) / (z + Run.Zc);
    const double g = Abs(gl);
    const double g2 = g * g;
    const double ad = std::fabs(D);

    // The smallest reflection any run length can reach: the run's reflection circle shrinks
    // from g to g * AMax as the length grows.
    double b = 0.0;
    if (ad > g)
      b = (ad - g) / (1.0 - g * ad);
    else if (ad < g * AMax)
      b = (g * AMax - ad) / (1.0 - g * AMax * ad);
    const double bound = b * b;
    if (bound > kLineGoodGamma2) {
      if (Best.HasGood) return;
      if (bound <= kLineFairGamma2) {
        if (Best.HasFair && Best.BestFairValue >= (1.0 - bound) * x) return;
      } else if (Best.HasFair || bound >= Best.BestGamma2) {
        return;
      }
    }

    const int32_t m = static_cast<int32_t>(Sums.size());
    const double ak = x * LineEfficiency(1.0, g2);
    if (ad < 1e-6) {
      // The run cable matches Zref: only losses and the run's own mismatch differ.
      MatchedRunLeaf(outer, gl, g, g2, x, ad);
      return;
    }
    Candidate(0, outer, gl, g2, x);
    Candidate(m - 1, outer, gl, g2, x);
    if (g < 1e-12) return;  // matched to the run cable: every length gives the same mismatch
    if (!(HalfWave > 0.0) || !std::isfinite(HalfWave)) return;

    // Lengths that turn the run's reflection toward D, one per half wavelength.
    double target = (Arg(gl) - PhiD) / (2.0 * Run.Beta);
    if (!std::isfinite(target)) return;  // an undefined load must not keep the walk going
    target -= std::floor(target / HalfWave) * HalfWave;
    Ordered = !std::isnan(Best.BestEff) && !std::isnan(Best.BestGamma2) && !std::isnan(Best.BestFairValue);

    // The windows run from below the shortest subset to above the longest: with long pieces
    // that is far more windows than subsets. A window whose first subset at or above its
    // length (x0) is the previous window's offers again only what that window offered, and
    // stops its walk no later (its length is larger, the best no worse); with the candidates
    // ordered that changes nothing. So the walk goes on at the next window that reaches a new
    // subset: at most one window per subset, whatever the lengths. Without that order (NaN
    // about) the windows are walked one by one as far as any tuner a file can hold needs.
    //
    // Within a walk, a subset the previous walk offered is offered again only for the rule's
    // sake; where the walk does not need its reflection either, it is not worked out again.
    const int64_t maxWindows = kPlainWindows + m + 2;  // never reached with sorted sums
    double window = -1.0;
    int32_t plain = 0;
    int32_t offeredLo = 0, offeredHi = -1;  // the subsets the previous walk offered
    int32_t x0 = 0;
    for (int64_t walked = 0; walked < maxWindows; ++walked) {
      const double v = target + window * HalfWave;
      if (v > LMax + HalfWave) break;
      x0 = FirstSumAtOrAbove(v, x0);
      const int32_t top = std::min(x0 + 1, m - 1);
      int32_t i = top;
      for (; i >= 0; --i) {
        const bool offered = Ordered && i >= offeredLo && i <= offeredHi;
        if (i > x0 - 2) {
          if (!offered) Candidate(i, outer, gl, g2, x);
          continue;
        }
        if (Sums[static_cast<size_t>(i)] < v - HalfWave / 2.0) {
          if (!offered) Candidate(i, outer, gl, g2, x);
          break;
        }
        const double gamma2 = Candidate(i, outer, gl, g2, x);
        if (gamma2 <= kLineGoodGamma2) continue;
        if (Best.HasGood) break;
        if (gamma2 > kLineFairGamma2) break;
        if (Best.HasFair && Best.BestFairValue >= (1.0 - gamma2) * ak) break;
      }
      offeredLo = std::max(i, 0);
      offeredHi = top;
      if (!Ordered && plain < kPlainWindows) {
        ++plain;
        window += 1.0;
        continue;
      }
      if (x0 >= m) break;  // every later window lies above the longest subset too
      const double reached = Sums[static_cast<size_t>(x0)];
      if (!std::isfinite(reached)) break;  // no window lies above an infinite (or NaN) length
      window = FirstWindowAbove(reached, window, target);
    }
  }

  // The first subset whose length is at least v (m when none is), for a v at least as large
  // as the one that gave `from`: searched from there, in steps that double, then by halves.
  int32_t FirstSumAtOrAbove(double v, int32_t from) const {
    const auto first = Sums.begin() + from;
    size_t span = 1;
    while (span < static_cast<size_t>(Sums.end() - first) && first[static_cast<ptrdiff_t>(span - 1)] < v) span *= 2;
    const auto last = first + static_cast<ptrdiff_t>(std::min(span, static_cast<size_t>(Sums.end() - first)));
    return static_cast<int32_t>(std::lower_bound(first, last, v) - Sums.begin());
  }

  // The first window after `window` whose length target + k * HalfWave exceeds `length`,
  // computed as the walk computes it.
  double FirstWindowAbove(double length, double window, double target) const {
    auto at = [&](double k) { return target + k * HalfWave; };
    double k = std::floor((length - target) / HalfWave) + 1.0;
    if (!(k > window)) k = window + 1.0;
    if (k < 0x1p52) {  // whole numbers are exact: the estimate is off by a step at most
      while (!(at(k) > length)) k += 1.0;
      while (k - 1.0 > window && at(k - 1.0) > length) k -= 1.0;
      return k;
    }
    for (double step = 1.0; !(at(k) > length); step *= 2.0) k += step;
    return k;
  }

  // How many windows a walk without order takes one by one: more than the longest tuner a
  // file can hold spans at the highest frequency (16 x 1000 m, half a wave of 1.3 m).
  static constexpr int32_t kPlainWindows = 1 << 14;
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

void TLineSearch::MatchedRunLeaf(int32_t outer, complex gl, double g, double g2, double x, double ad) {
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

int32_t SplitSearch(TLineSearch& search, const TTunerSpec& spec, std::span<const TCable> cables, complex z,
                    int32_t runStart, std::span<const double> sums, std::span<const int32_t> masks) {
  search.Split = true;
  search.LeafDepth = runStart;
  search.RunStart = runStart;
  search.Sums = sums;
  search.Masks = masks;
  search.Run = WaveOf(CableAt(cables, spec.LineCable[static_cast<size_t>(runStart)]), spec.FreqHz);
  search.D = (search.Zref - search.Run.Zc) / (search.Zref + search.Run.Zc);
  search.PhiD = search.D < 0.0 ? kPi : 0.0;
  search.UseRotationsOf(search.Run);
  search.HalfWave = kPi / search.Run.Beta;
  search.LMax = sums.back();
  search.AMax = std::exp(-2.0 * search.Run.Alpha * search.LMax);
  search.Visit(0, 0, 1.0, z);
  return search.Best.BestMask;
}

// A run whose table was not prepared (or no longer fits the pieces): build it here.
int32_t SplitSearchUnprepared(TLineSearch& search, const TTunerSpec& spec, std::span<const TCable> cables, complex z,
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

int32_t SearchWithSections(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                           std::span<const TCable> cables, bool splitRun) {
  const int32_t n = sections.Count;
  double seriesEff = 1.0;
  const complex z = AddSeriesL(spec, loss, zAnt, seriesEff);
  TLineSearch search(sections);
  search.Zref = spec.Z0;

  const int32_t runStart = LineRunStartOf(spec);
  if (!splitRun || n - runStart < 4) {
    search.LeafDepth = n;
    search.Visit(0, 0, 1.0, z);
    return search.Best.BestMask;
  }
  const size_t m = size_t{1} << (n - runStart);
  const bool prepared =
      spec.LineSumsReady && spec.LineRunStart == runStart && spec.LineSums.size() == m && spec.LineSumMasks.size() == m;
  if (!prepared) return SplitSearchUnprepared(search, spec, cables, z, n, runStart);
  return SplitSearch(search, spec, cables, z, runStart, spec.LineSums, spec.LineSumMasks);
}

}  // namespace

int32_t SearchLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, std::span<const TCable> cables,
                        bool splitRun) {
  return SearchWithSections(spec, BuildSections(spec, cables), loss, zAnt, cables, splitRun);
}

void EvaluateCombination(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                         int32_t mask, TMatchResult& match, TLossResult& lossResult) {
  const int32_t n = sections.Count;
  double seriesEff = 1.0;
  complex z = AddSeriesL(spec, loss, zAnt, seriesEff);
  std::array<complex, kMaxLinePieces> loads;
  std::array<double, kMaxLinePieces> effs;
  for (int32_t i = 0; i < n; ++i) {
    loads[static_cast<size_t>(i)] = z;
    if (mask & (int32_t{1} << i))
      z = ThroughPiece(sections.Items[static_cast<size_t>(i)], z, effs[static_cast<size_t>(i)]);
  }
  const complex zIn = z;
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

namespace {

// Everything the pieces at the working frequency are built from, bit by bit: the frequency,
// and each piece's length and cable data.
constexpr size_t kSectionKeyPerPiece = 14;
using TSectionKey = std::array<uint64_t, 2 + kMaxLinePieces * kSectionKeyPerPiece>;

TSectionKey SectionKey(const TTunerSpec& spec, std::span<const TCable> cables) {
  TSectionKey key{};
  const int32_t n = LinePieceCount(spec);
  key[0] = std::bit_cast<uint64_t>(spec.FreqHz);
  key[1] = static_cast<uint64_t>(n);
  size_t at = 2;
  for (int32_t i = 0; i < n; ++i) {
    const TCable& c = CableAt(cables, spec.LineCable[static_cast<size_t>(i)]);
    key[at++] = std::bit_cast<uint64_t>(spec.LineLength[static_cast<size_t>(i)]);
    for (const double v : {c.Z0, c.VF, c.K1, c.K2}) key[at++] = std::bit_cast<uint64_t>(v);
    key[at++] = static_cast<uint64_t>(c.NPoints);
    for (size_t j = 0; j < 4; ++j) {
      key[at++] = std::bit_cast<uint64_t>(c.TableMHz[j]);
      key[at++] = std::bit_cast<uint64_t>(c.TableDB[j]);
    }
  }
  return key;
}

// The pieces depend on the tuner and the frequency only, while a map asks for them at every
// load: each thread keeps the last ones it built.
const TSecArr& SectionsFor(const TTunerSpec& spec, std::span<const TCable> cables) {
  static thread_local struct {
    bool Ready = false;
    TSectionKey Key{};
    TSecArr Sections;
  } cache;
  const TSectionKey key = SectionKey(spec, cables);
  if (!cache.Ready || key != cache.Key) {
    cache.Sections = BuildSections(spec, cables);
    cache.Key = key;
    cache.Ready = true;
  }
  return cache.Sections;
}

}  // namespace

void EvaluateLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                       TLossResult& lossResult) {
  const TSecArr& sections = SectionsFor(spec, Cables);
  const int32_t mask = SearchWithSections(spec, sections, loss, zAnt, Cables, true);
  EvaluateCombination(spec, sections, loss, zAnt, mask, match, lossResult);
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
