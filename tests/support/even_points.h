// Measurements made up for a test: n points evenly from f0 to f1 MHz over a load given
// as a function of the frequency in MHz, and measurements joined end to end.
#pragma once

#include <initializer_list>

#include "io/touchstone.h"

template <typename Load>
TS1PData EvenPoints(int n, double f0MHz, double f1MHz, Load load) {
  TS1PData data;
  for (int i = 0; i < n; ++i) {
    const double f = f0MHz + (f1MHz - f0MHz) * (n > 1 ? static_cast<double>(i) / (n - 1) : 0.0);
    data.push_back({f * 1e6, load(f)});
  }
  return data;
}

inline TS1PData Joined(std::initializer_list<TS1PData> parts) {
  TS1PData all;
  for (const TS1PData& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
