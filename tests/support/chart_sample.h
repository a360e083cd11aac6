// The antenna impedances at the cell centres of an n x n map that lie inside the chart.
#pragma once

#include <vector>

#include "calc/mapcalc.h"

inline std::vector<complex> ChartSampleLoads(int32_t n, double z0) {
  std::vector<complex> loads;
  for (int32_t r = 0; r < n; ++r)
    for (int32_t col = 0; col < n; ++col) {
      const complex g = CellGamma(n, r, col);
      if (g.re * g.re + g.im * g.im >= 0.9999) continue;
      loads.push_back(GammaToZ(g, z0));
    }
  return loads;
}
