// The naive line-tuner search: every mask, piece by piece, offered to the selection
// rule. The tests trust it; the benchmarks time it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "core/linetuner.h"

// Adds the tuner's least inductance in series with z. Its loss resistance is x / q; a Q of zero or
// less means no loss and avoids the division.
inline complex WithSeriesL(const TTunerSpec& spec, const TLossSpec& loss, complex z) {
  const double x = 2.0 * kPi * spec.FreqHz * spec.MinL;
  const double q = CoilQ(loss, spec.FreqHz);
  return z + complex{q > 0.0 ? x / q : 0.0, x};
}

// The defaults describe the worst case: no power through and full reflection.
struct TMaskValue {
  double Eff = 0.0;
  double Gamma2 = 1.0;
};

struct TLineMasksReference {
  std::vector<TMaskValue> Values;  // indexed by mask
  int32_t BestMask = 0;
};

// Bit k of a mask means that section k is in the line, counted from the antenna. Skipping is tried
// first, so two sections give the order 0, 2, 1, 3.
inline TLineMasksReference AllMasks(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, std::span<const TCable> cables) {
  const TSecArr sec = BuildSections(spec, cables);
  const int32_t n = sec.Count;
  TLineMasksReference ref;
  ref.Values.resize(size_t{1} << n);
  TLineBest best;
  std::function<void(int32_t, int32_t, double, complex)> walk = [&](int32_t k, int32_t mask, double x, complex z) {
    if (k == n) {
      const double g2 = Norm2(ZToGamma(z, spec.Z0));
      ref.Values[static_cast<size_t>(mask)] = {x, g2};
      OfferCandidate(best, mask, x, g2);
      return;
    }
    walk(k + 1, mask, x, z);
    const TSec& s = sec.Items[static_cast<size_t>(k)];
    const complex zc{s.Z0, 0.0};
    const double gl2 = Norm2((z - zc) / (z + zc));
    const double a = s.PowerFactor;
    // The floor keeps the divisor above zero when a lossless section meets full reflection.
    const double eff = a * (1.0 - gl2) / std::max(1.0 - a * a * gl2, 1e-12);
    walk(k + 1, mask | (1 << k), x * eff, zc * (z + zc * s.TanhGL) / (zc + z * s.TanhGL));
  };
  walk(0, 0, 1.0, WithSeriesL(spec, loss, zAnt));
  ref.BestMask = best.BestMask;
  return ref;
}
