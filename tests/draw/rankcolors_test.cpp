#include <gtest/gtest.h>

#include "draw/rankcolors.h"
#include "draw/smithchart.h"

// An SWR cell of the ranking reads like the map: the colour of the SWR legend's row.
TEST(RankColors, SwrCellsTakeTheMapLegendColours) {
  const TLegend legend = BuildLegend(kViewSwr);
  ASSERT_EQ(legend.size(), 5u);
  const struct {
    double swr;
    size_t row;  // "SWR ≤ 1,2", "≤ 1,5", "≤ 2", "≤ 3", "> 3"
  } cases[] = {{1.0, 0}, {1.2, 0}, {1.21, 1}, {1.5, 1}, {1.51, 2}, {2.0, 2}, {2.9, 3}, {3.01, 4}, {1e6, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swr);
    EXPECT_EQ(RankSwrColor(c.swr), legend[c.row].Color);
  }
}
