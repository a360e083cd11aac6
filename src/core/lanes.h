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

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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
// std::max(a, b) and std::min(a, b), NaN included: each keeps a unless the test picks b.
template <class V>
inline V MaxLanes(const V& a, const V& b) {
  return Select<V>(a < b, b, a);
}
template <class V>
inline V MinLanes(const V& a, const V& b) {
  return Select<V>(b < a, b, a);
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

// What a search asks of its instruction set beyond the lanes' arithmetic: square roots, and
// whether any lane of a mask is set. The generic forms of core/lanes.h root SSE2's two lanes
// at a time and look at the mask lane by lane through memory; one compiled for AVX or
// AVX-512 roots the whole register in one instruction and tests the whole mask in one. Each
// lane's root is IEEE's correctly rounded one, the bits std::sqrt gives; the mask test only
// chooses whether work is skipped that no lane would use.
struct TBaselineIsa {
  template <class V>
  static V Sqrt(const V& x) {
    return ::Sqrt(x);
  }
  template <class M>
  static bool Any(const M& m) {
    return AnyLane(m);
  }
};
#if defined(__x86_64__) && defined(__GNUC__)
struct TAvx2Isa {
  __attribute__((target("avx"))) static TD4 Sqrt(const TD4& x) { return _mm256_sqrt_pd(x); }
  __attribute__((target("avx"))) static bool Any(const TM4& m) {
    return !_mm256_testz_si256(reinterpret_cast<__m256i>(m), reinterpret_cast<__m256i>(m));
  }
};
struct TAvx512Isa {
  // Every lane rooted (all mask bits set), with x as the source of none; the unmasked form
  // starts from an undefined register GCC 12 warns about.
  __attribute__((target("avx512f"))) static TD8 Sqrt(const TD8& x) { return _mm512_mask_sqrt_pd(x, 0xFF, x); }
  __attribute__((target("avx512f"))) static bool Any(const TM8& m) {
    return _mm512_test_epi64_mask(reinterpret_cast<__m512i>(m), reinterpret_cast<__m512i>(m)) != 0;
  }
};
#endif

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
