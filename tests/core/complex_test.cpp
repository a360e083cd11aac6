#include <gtest/gtest.h>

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
