// A model antenna for measurements of any density: a centre-fed 2 × 10 m doublet,
// roughly, resonant near 7 MHz and its odd multiples, high resistance near the even ones,
// on n points from f0 to f1 MHz.
#pragma once

#include <cmath>
#include <numbers>

#include "io/touchstone.h"

inline TS1PData ModelDoublet(int n, double f0MHz, double f1MHz) {
  TS1PData data;
  data.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double f = f0MHz + (f1MHz - f0MHz) * i / (n - 1);
    const double phase = std::numbers::pi * f / 7.0;
    const double s = std::sin(phase / 2.0);
    const double r = 10.0 + 2.0 * f + 1800.0 * std::pow(std::fabs(std::sin(phase)), 8.0) * (1.0 - s * s * 0.3);
    const double x = -900.0 * std::cos(phase / 2.0) / (0.2 + std::fabs(s)) + 4.0 * f;
    data.push_back({f * 1e6, {r, x}});
  }
  return data;
}
