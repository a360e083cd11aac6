#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/complex.h"

TEST(Complex, SmithDivisionAndRoots) {
  const complex q = complex{1, 2} / complex{3, -4};
  EXPECT_NEAR(q.re, -0.2, 1e-15);
  EXPECT_NEAR(q.im, 0.4, 1e-15);
  // Huge and tiny parts survive the scaled division.
  const complex big = complex{1e300, 1e300} / complex{1e300, 1e300};
  EXPECT_NEAR(big.re, 1.0, 1e-15);
  EXPECT_NEAR(big.im, 0.0, 1e-15);
  const complex r = Sqrt(complex{-4, 0});
  EXPECT_NEAR(r.re, 0.0, 1e-15);
  EXPECT_NEAR(r.im, 2.0, 1e-15);
  const complex s = Sqrt(complex{3, -4});
  EXPECT_NEAR(s.re, 2.0, 1e-15);
  EXPECT_NEAR(s.im, -1.0, 1e-15);
}

// The one SWR rule: (1 + |Γ|)/(1 − |Γ|) below 0.999999, the sentinel from there on
// (and for anything that is not a number); the squared and impedance forms agree.
TEST(Complex, SwrAroundTheTotalMismatchEdge) {
  const double below = std::nextafter(0.999999, 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double g;
    double swr;
  } cases[] = {
      {"matched", 0.0, 1.0},
      {"SWR 2", 1.0 / 3.0, 2.0},
      {"just below the edge", below, (1.0 + below) / (1.0 - below)},
      {"at the edge", 0.999999, kSwrSentinel},
      {"just above the edge", std::nextafter(0.999999, 1.0), kSwrSentinel},
      {"total reflection", 1.0, kSwrSentinel},
      {"more than total (active load)", 1.5, kSwrSentinel},
      {"not a number", nan, kSwrSentinel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SwrFromGamma(c.g), c.swr, 1e-9 * c.swr);
    EXPECT_NEAR(SwrFromGammaSquared(c.g * c.g), c.swr, 1e-6 * c.swr);
    // A real load R against 50 Ω with |Γ| = g, R > 50 Ω (none for g ≥ 1 or NaN).
    if (c.g < 1.0) {
      EXPECT_NEAR(SwrOf(GammaToZ({c.g, 0.0}, 50.0), 50.0), c.swr, 1e-6 * c.swr);
    }
  }
  // The last finite values lie above the sentinel (about 2·10⁶): the sentinel marks total
  // mismatch, it is not a ceiling.
  EXPECT_GT(SwrFromGamma(below), 1.9e6);
  EXPECT_EQ(SwrOf({-50.0, 10.0}, 50.0), kSwrSentinel);  // negative resistance: |Γ| > 1
  EXPECT_EQ(SwrOf({nan, 0.0}, 50.0), kSwrSentinel);
}

TEST(Complex, ImpedanceAndReflectionAreInverse) {
  const complex zs[] = {{50, 0}, {5, -300}, {2000, 40}, {1e-3, 1e-3}, {1e9, -1e9}};
  for (const complex z : zs) {
    SCOPED_TRACE(testing::Message() << z.re << "+j" << z.im);
    const complex back = GammaToZ(ZToGamma(z, 75.0), 75.0);
    EXPECT_NEAR(back.re, z.re, 1e-9 * Abs(z));
    EXPECT_NEAR(back.im, z.im, 1e-9 * Abs(z));
    EXPECT_LT(Abs(ZToGamma(z, 75.0)), 1.0);
  }
  EXPECT_EQ(ZToGamma({50, 0}, 50), (complex{0, 0}));
  // An open circuit and a short lie on the rim; huge impedances stay finite thanks to the
  // scaled division.
  EXPECT_NEAR(ZToGamma({1e300, 0}, 50).re, 1.0, 1e-15);
  const complex huge = ZToGamma({1e300, 1e300}, 50.0);
  EXPECT_NEAR(huge.re, 1.0, 1e-12);
  EXPECT_NEAR(huge.im, 0.0, 1e-12);
  EXPECT_EQ(ZToGamma({0, 0}, 50), (complex{-1, 0}));
}
