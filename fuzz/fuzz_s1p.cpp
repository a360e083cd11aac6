// Any bytes as a measurement file: the Touchstone reader on its own, and the reader of
// every format under a name the first byte picks (so that the detection and each of
// the CSV, .asd and multi-port readers see every input). Each either fails with a
// message or returns finite points, and never crashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "io/measurement.h"
#include "io/touchstone.h"

namespace {

void Check(bool ok, const TS1PData& points, double ref, const QString& error) {
  if (!ok) {
    if (error.isEmpty() || !points.empty()) __builtin_trap();
    return;
  }
  if (points.empty() || !error.isEmpty() || !std::isfinite(ref)) __builtin_trap();
  for (const TS1PPoint& p : points)
    if (!std::isfinite(p.FreqHz) || !std::isfinite(p.Z.re) || !std::isfinite(p.Z.im)) __builtin_trap();
  complex z;
  S1PImpedanceAt(points, points.front().FreqHz, z);
  S1PImpedanceAt(points, 0.5 * points.front().FreqHz + 0.5 * points.back().FreqHz, z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    TS1PData points;
    double ref = 0.0;
    QString error;
    Check(LoadS1PFromText(text, points, ref, error), points, ref, error);
  }
  if (size == 0) return 0;
  static const char* const kNames[] = {"m.s1p", "m.s2p", "m.s4p", "m.ts", "m.csv", "m.txt", "m.asd", "m"};
  const QString name = QString::fromLatin1(kNames[data[0] % std::size(kNames)]);
  const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  TS1PData points;
  double ref = 0.0;
  QString error;
  Check(LoadMeasurementFromBytes(bytes, name, points, ref, error), points, ref, error);
  return 0;
}
