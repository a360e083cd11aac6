#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/complex.h"
#include "core/lanes.h"

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

// Smith's division in two lanes picks its branch per lane; each lane must give the scalar
// division's bits, also where the branches meet (|re| = |im|), at signed zeros, infinities,
// NaN and the extremes of the range, and whatever the other lane holds.
TEST(Lanes, ReciprocalHasTheScalarBitsInEachLane) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<complex> values = {
      {3.0, -4.0},   {-4.0, 3.0},  {2.5, 2.5},    {2.5, -2.5},  {-2.5, 2.5}, {0.0, 1.0},  {-0.0, 1.0},
      {1.0, 0.0},    {1.0, -0.0},  {0.0, -0.0},   {-0.0, 0.0},  {inf, 1.0},  {1.0, -inf}, {inf, inf},
      {nan, 1.0},    {1.0, nan},   {1e300, 1e-300}, {1e-300, 1e300}, {tiny, -tiny}, {1e308, 1e308}, {50.0, 1e-17},
  };
  for (const complex a : values) {
    for (const complex b : values) {
      const TC2 r = Recip(Pair(a, b));
      for (int lane = 0; lane < 2; ++lane) {
        const complex want = Recip(lane == 0 ? a : b);
        const complex got = Lane(r, lane);
        EXPECT_TRUE(SameBits(got.re, want.re) && SameBits(got.im, want.im))
            << "1/(" << (lane == 0 ? a.re : b.re) << ", " << (lane == 0 ? a.im : b.im) << ") lane " << lane << ": ("
            << got.re << ", " << got.im << ") instead of (" << want.re << ", " << want.im << ")";
      }
    }
  }
}

TEST(Lanes, SelectAbsAndRootPerLane) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TD2 x{-0.0, nan};
  const TD2 a = Fabs(x);
  EXPECT_TRUE(SameBits(a[0], 0.0));
  EXPECT_TRUE(std::isnan(a[1]) && !std::signbit(a[1]));
  // A comparison with NaN is false in its lane: Select then takes the second operand.
  const TD2 s = Select(TD2{1.0, nan} > 0.0, TD2{10.0, 10.0}, TD2{20.0, 20.0});
  EXPECT_EQ(s[0], 10.0);
  EXPECT_EQ(s[1], 20.0);
  const TD2 r = Sqrt(TD2{2.0, -1.0});
  EXPECT_TRUE(SameBits(r[0], std::sqrt(2.0)));
  EXPECT_TRUE(std::isnan(r[1]));
}
