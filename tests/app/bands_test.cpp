/*
 * Checks the band table and the frequency test against each other: one test walks the entries in
 * index order, the other probes a single band at its edges and 100 Hz beyond them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/bands.h"

TEST(Bands, TableIsOrderedAndEachCentreLiesInItsBand) {
  std::set<std::string> names;
  for (size_t i = 0; i < Bands.size(); ++i) {
    const TBand& b = Bands[i];
    SCOPED_TRACE(b.Name);
    EXPECT_TRUE(names.insert(b.Name).second);
    EXPECT_LT(b.LowMHz, b.HighMHz);
    EXPECT_TRUE(FrequencyInBand(b, b.CenterMHz));
    if (i > 0) {
      // Strictly above the previous upper edge, so neighbouring bands can neither touch nor
      // overlap.
      EXPECT_GT(b.LowMHz, Bands[i - 1].HighMHz);
    }
  }
  EXPECT_STREQ(Bands.front().Name, "160 m");
  EXPECT_STREQ(Bands.back().Name, "4 m");
  EXPECT_DOUBLE_EQ(Bands[2].LowMHz, 5.3515);
}

TEST(Bands, EdgesCountAsInside) {
  const TBand& b80 = Bands[1];
  const struct {
    double mhz;
    bool inside;
  } cases[] = {{3.5, true}, {3.8, true}, {3.65, true}, {3.4999, false}, {3.8001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mhz);
    EXPECT_EQ(FrequencyInBand(b80, c.mhz), c.inside);
  }
}
