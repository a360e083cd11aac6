// Value lists written in the unit a person reads (µH, pF) and scaled to SI units.
#pragma once

#include <initializer_list>

#include "core/complex.h"

inline TDoubleArr Scaled(std::initializer_list<double> v, double f) {
  TDoubleArr out;
  for (double x : v) out.push_back(x * f);
  return out;
}
