// The calculation's small complex value type and the helpers every unit shares.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

using TDoubleArr = std::vector<double>;
using TIntArr = std::vector<int32_t>;

struct complex {
  double re = 0.0;
  double im = 0.0;
};

inline constexpr complex operator+(complex a, complex b) { return {a.re + b.re, a.im + b.im}; }
inline constexpr complex operator-(complex a, complex b) { return {a.re - b.re, a.im - b.im}; }
inline constexpr complex operator-(complex a) { return {-a.re, -a.im}; }
inline constexpr complex operator*(complex a, complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline constexpr complex operator*(complex a, double s) { return {a.re * s, a.im * s}; }
inline constexpr complex operator*(double s, complex a) { return {a.re * s, a.im * s}; }
inline constexpr complex operator/(complex a, double s) { return {a.re / s, a.im / s}; }
inline constexpr complex operator+(complex a, double s) { return {a.re + s, a.im}; }
inline constexpr complex operator-(complex a, double s) { return {a.re - s, a.im}; }
inline constexpr bool operator==(complex a, complex b) { return a.re == b.re && a.im == b.im; }

// Smith's division: scale by the larger of the divisor's parts first, so that
// neither the squares of tiny nor of huge parts under- or overflow.
inline complex operator/(complex a, complex b) {
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    const double r = b.im / b.re;
    const double d = b.re + b.im * r;
    return {(a.re + a.im * r) / d, (a.im - a.re * r) / d};
  }
  const double r = b.re / b.im;
  const double d = b.re * r + b.im;
  return {(a.re * r + a.im) / d, (a.im * r - a.re) / d};
}
inline complex operator/(double s, complex b) { return complex{s, 0.0} / b; }

inline complex Recip(complex z) { return complex{1.0, 0.0} / z; }
inline constexpr complex Conj(complex z) { return {z.re, -z.im}; }
inline constexpr double Norm2(complex z) { return z.re * z.re + z.im * z.im; }
inline double Abs(complex z) {
  const double s = std::sqrt(z.re * z.re + z.im * z.im);
  // The plain form overflows (or underflows) only for extreme parts; fall back then.
  if (std::isfinite(s) && s > 1e-150) return s;
  return std::hypot(z.re, z.im);
}
inline double Arg(complex z) { return std::atan2(z.im, z.re); }
inline complex Exp(complex z) {
  const double m = std::exp(z.re);
  return {m * std::cos(z.im), m * std::sin(z.im)};
}
// Principal square root: non-negative real part, branch cut along the negative real axis.
inline complex Sqrt(complex z) {
  if (z.re == 0.0 && z.im == 0.0) return {0.0, 0.0};
  const double t = std::sqrt((Abs(z) + std::fabs(z.re)) * 0.5);
  if (z.re >= 0.0) return {t, z.im / (2.0 * t)};
  return {std::fabs(z.im) / (2.0 * t), std::copysign(t, z.im)};
}

// Sentinel values the calculation reports instead of errors.
inline constexpr double kSwrSentinel = 1e6;
inline constexpr double kTunerLossSentinelDB = 90.0;
inline constexpr double kFeedLossSentinelDB = 99.0;

// SWR of a reflection magnitude: (1 + |Γ|)/(1 − |Γ|), and the sentinel once |Γ| reaches
// 0.999999 (or is not a number). Every tuner kind, readout and table uses this one rule.
inline double SwrFromGamma(double g) {
  if (!(g < 0.999999)) return kSwrSentinel;
  return (1.0 + g) / (1.0 - g);
}

// SWR from the squared reflection magnitude.
inline double SwrFromGammaSquared(double g2) { return SwrFromGamma(std::sqrt(g2)); }

// Reflection coefficient of an impedance against a real reference resistance, and back.
// Both divide with Smith's scaling, so huge impedances do not overflow.
inline complex ZToGamma(complex z, double z0) { return (z - z0) / (z + z0); }
inline complex GammaToZ(complex gamma, double z0) {
  return z0 * (complex{1.0, 0.0} + gamma) / (complex{1.0, 0.0} - gamma);
}

// SWR of an impedance against a real reference resistance.
inline double SwrOf(complex z, double r0) { return SwrFromGamma(Abs(ZToGamma(z, r0))); }

// A point counts as matched (limit 0, a "good" match of the line and stepless searches)
// up to this SWR.
inline constexpr double kMatchedSwr = 1.2;
// |Γ|² of SWR 1.2, (1/11)², so that a "good" match and kMatchedSwr agree.
inline constexpr double kMatchedGamma2 = (1.0 / 11.0) * (1.0 / 11.0);
static_assert(kMatchedGamma2 == 0.008264462809917356);

inline constexpr double kPi = 3.14159265358979323846;
