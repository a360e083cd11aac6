// Two doubles side by side in one vector register, for evaluating two independent settings
// at once (SSE2, part of every x86-64; other targets split the lanes). Each operation is the
// scalar operation in each lane, rounded alike, so a lane computed here has the bits of the
// same expression computed on plain doubles; complex values mirror core/complex.h.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/complex.h"

typedef double TD2 __attribute__((vector_size(16)));
typedef int64_t TM2 __attribute__((vector_size(16)));  // a comparison's lanes: all ones or all zeros

inline TD2 Splat(double x) { return TD2{x, x}; }
inline TD2 Select(TM2 m, TD2 a, TD2 b) {
  return reinterpret_cast<TD2>((m & reinterpret_cast<TM2>(a)) | (~m & reinterpret_cast<TM2>(b)));
}
inline TD2 Fabs(TD2 x) { return reinterpret_cast<TD2>(reinterpret_cast<TM2>(x) & TM2{INT64_MAX, INT64_MAX}); }
// The correctly rounded root of each lane, as std::sqrt gives it (NaN below zero).
inline TD2 Sqrt(TD2 x) {
#if defined(__SSE2__)
  return __builtin_ia32_sqrtpd(x);
#else
  return TD2{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

struct TC2 {
  TD2 re, im;
};
inline TC2 Splat(complex z) { return {Splat(z.re), Splat(z.im)}; }
inline TC2 Pair(complex a, complex b) { return {TD2{a.re, b.re}, TD2{a.im, b.im}}; }
inline complex Lane(const TC2& z, int i) { return {z.re[i], z.im[i]}; }
inline TC2 operator+(TC2 a, TC2 b) { return {a.re + b.re, a.im + b.im}; }

// 1/b as complex{1, 0} / b divides, by Smith's division: the larger part of b (p) divides the
// smaller (q). Both branches compute d = p + q r (sums and products do not depend on the order
// of their operands); their numerators differ and are chosen per lane.
inline TC2 Recip(TC2 b) {
  const TM2 m = Fabs(b.re) >= Fabs(b.im);  // false for NaN, as in the scalar test
  const TD2 p = Select(m, b.re, b.im), q = Select(m, b.im, b.re);
  const TD2 r = q / p;
  const TD2 d = p + q * r;
  const TD2 nre = Select(m, 1.0 + 0.0 * r, r + 0.0);
  const TD2 nim = Select(m, 0.0 - r, 0.0 * r - 1.0);
  return {nre / d, nim / d};
}
