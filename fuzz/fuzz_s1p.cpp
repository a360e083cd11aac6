// Any bytes as an S1P file: the reader either fails with a message or returns
// finite points, and never crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "io/touchstone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TS1PData points;
  double ref = 0.0;
  QString error;
  if (!LoadS1PFromText(text, points, ref, error)) {
    if (error.isEmpty() || !points.empty()) __builtin_trap();
    return 0;
  }
  if (points.empty() || !error.isEmpty() || !std::isfinite(ref)) __builtin_trap();
  for (const TS1PPoint& p : points)
    if (!std::isfinite(p.FreqHz) || !std::isfinite(p.Z.re) || !std::isfinite(p.Z.im)) __builtin_trap();
  complex z;
  S1PImpedanceAt(points, points.front().FreqHz, z);
  S1PImpedanceAt(points, 0.5 * points.front().FreqHz + 0.5 * points.back().FreqHz, z);
  return 0;
}
