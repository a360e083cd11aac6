// A few doubles side by side in vector registers, for evaluating independent settings at once:
// TD2 fills one SSE2 register (part of every x86-64), TD4 one AVX register or two SSE2 ones,
// TD8 one AVX-512 register; other targets split the lanes. Each operation is the scalar
// operation in each lane, rounded alike, so a lane computed here has the bits of the same
// expression computed on plain doubles; complex values mirror core/complex.h.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/complex.h"

// TD4 is wider than the SSE registers the x86-64 baseline passes vectors in; GCC warns that
// such values returned by value would cross functions differently with AVX enabled. Every
// function here is inline, takes its vectors by reference, and every unit is built with the
// same flags.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

typedef double TD2 __attribute__((vector_size(16)));
typedef int64_t TM2 __attribute__((vector_size(16)));  // a comparison's lanes: all ones or all zeros
typedef double TD4 __attribute__((vector_size(32)));
typedef int64_t TM4 __attribute__((vector_size(32)));
typedef double TD8 __attribute__((vector_size(64)));
typedef int64_t TM8 __attribute__((vector_size(64)));

template <class V>
using TMaskOf = decltype(V{} < V{});
template <class V>
inline constexpr int kLanesOf = static_cast<int>(sizeof(V) / sizeof(double));

template <class V = TD2>
inline V Splat(double x) {
  V v;
  for (int i = 0; i < kLanesOf<V>; ++i) v[i] = x;
  return v;
}
template <class V>
inline V Select(const TMaskOf<V>& m, const V& a, const V& b) {
  using M = TMaskOf<V>;
  return reinterpret_cast<V>((m & reinterpret_cast<M>(a)) | (~m & reinterpret_cast<M>(b)));
}
template <class V>
inline V Fabs(const V& x) {
  using M = TMaskOf<V>;
  return reinterpret_cast<V>(reinterpret_cast<M>(x) & INT64_MAX);
}
// The correctly rounded root of each lane, as std::sqrt gives it (NaN below zero).
inline TD2 Sqrt(TD2 x) {
#if defined(__SSE2__)
  return __builtin_ia32_sqrtpd(x);
#else
  return TD2{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}
inline TD4 Sqrt(const TD4& x) {
  const TD2 lo = Sqrt(TD2{x[0], x[1]}), hi = Sqrt(TD2{x[2], x[3]});
  return TD4{lo[0], lo[1], hi[0], hi[1]};
}
template <class M>
inline bool AnyLane(const M& m) {
  bool any = false;
  for (size_t i = 0; i < sizeof(M) / sizeof(int64_t); ++i) any = any || m[i] != 0;
  return any;
}

template <class V>
struct TCplx {
  V re, im;
};
using TC2 = TCplx<TD2>;
template <class V = TD2>
inline TCplx<V> Splat(complex z) {
  return {Splat<V>(z.re), Splat<V>(z.im)};
}
inline TC2 Pair(complex a, complex b) { return {TD2{a.re, b.re}, TD2{a.im, b.im}}; }
template <class V>
inline complex Lane(const TCplx<V>& z, int i) {
  return {z.re[i], z.im[i]};
}
template <class V>
inline TCplx<V> operator+(const TCplx<V>& a, const TCplx<V>& b) {
  return {a.re + b.re, a.im + b.im};
}

// 1/b as complex{1, 0} / b divides, by Smith's division: the larger part of b (p) divides the
// smaller (q). Both branches compute d = p + q r (sums and products do not depend on the order
// of their operands); their numerators differ and are chosen per lane.
template <class V>
inline TCplx<V> Recip(const TCplx<V>& b) {
  const TMaskOf<V> m = Fabs(b.re) >= Fabs(b.im);  // false for NaN, as in the scalar test
  const V p = Select(m, b.re, b.im), q = Select(m, b.im, b.re);
  const V r = q / p;
  const V d = p + q * r;
  const V nre = Select<V>(m, 1.0 + 0.0 * r, r + 0.0);
  const V nim = Select<V>(m, 0.0 - r, 0.0 * r - 1.0);
  return {nre / d, nim / d};
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
