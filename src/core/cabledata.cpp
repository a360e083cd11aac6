/*
 * Holds the data of the feed cables and calculates how a line and balun change an impedance and
 * lose power. LineConstants finds the propagation constant and characteristic impedance,
 * PrepareFeed turns them into hyperbolic functions for one length, and ToTuner and FeedLossDB
 * apply these to a load. A prepared feed is valid only for the feed and frequency it was made
 * from. The overloads taking a TFeedSpec prepare it anew on each call, so the prepared form suits
 * many loads at one frequency.
 */
#include "core/cabledata.h"

#include <algorithm>

// CableIndex is the position in this table, so reordering rows changes the meaning of an index,
// and row 0 is the fallback. K1 and K2 give dB per 100 m with MHz: for LMR-400, 0.12229 dB per 100
// ft / 0.3048 = 0.40121. A row with at least two points uses its table instead.
const std::array<TCable, kCableCount> Cables = {{
    {"RG-58A/U", 50, 0.66, 1.27762, 0.066336, 0, {}, {}, false,
     "Belden 8259 (1/10/50 MHz, minste kvadrater, avvik <= 4,4 %)"},
    {"RG-214", 50, 0.66, 0.54431, 0.008329, 0, {}, {}, false, "Belden 8268 (10 og 50 MHz)"},
    {"LMR-400", 50, 0.85, 0.40121, 0.000853, 0, {}, {}, false,
     "Times Microwave (0,12229*sqrt(F) + 0,00026*F dB/100 ft)"},
    {"RG-59/U (75 Ω)", 75, 0.66, 0, 0, 3, {1, 10, 50, 0}, {1.97, 3.61, 7.87, 0}, false,
     "Belden 8241 (1/10/50 MHz, tabell interpolert i log-log)"},
    {"Stige 450 Ω (WM-551)", 400, 0.89, 0.20669, 0.000656, 0, {}, {}, true,
     "Wireman 551 / JSC 1318, målt av Skarnol (Zo 400 Ω, VF 0,89; tørr)"},
    {"Stige 300 Ω (WM-561)", 280, 0.82, 0.32808, 0, 0, {}, {}, true,
     "Wireman 561 / JSC 1320, målt av Skarnol (Zo 280 Ω, VF 0,82; tørr)"},
    {"Stige 450 Ω (WM-551, TLLC)", 400.5, 0.9009, 0.2693, 0.003934, 0, {}, {}, true,
     "Wireman 551 med data fra Dombrek TLLC / AN-SOF (Zc 400,5 Ω, VF 0,901; K1/K2 fra R og G ved 10,125 MHz)"},
}};

// With K1 and K2, RG-214 at 4 MHz loses 0.54431 * 2 + 0.008329 * 4 = 1.12 dB per 100 m.
double CableLossDB100(const TCable& cable, double freqHz) {
  const double f = freqHz / 1e6;
  if (cable.NPoints < 2) return cable.K1 * std::sqrt(f) + cable.K2 * f;
  const int32_t n = std::min<int32_t>(cable.NPoints, 4);
  // Finds the table segment and stops at the last one, so i + 1 is a valid point. Frequencies
  // outside the table extend the nearest segment.
  int32_t i = 0;
  while (i < n - 2 && f > cable.TableMHz[static_cast<size_t>(i + 1)]) ++i;
  const double f0 = cable.TableMHz[static_cast<size_t>(i)], f1 = cable.TableMHz[static_cast<size_t>(i + 1)];
  const double a0 = cable.TableDB[static_cast<size_t>(i)], a1 = cable.TableDB[static_cast<size_t>(i + 1)];
  // A straight line in log-log. RG-59/U at 20 MHz lies between 10 and 50 MHz: the slope is about
  // 0.484, and 3.61 * 2^0.484 gives 5.05 dB.
  const double slope = std::log(a1 / a0) / std::log(f1 / f0);
  return a0 * std::pow(f / f0, slope);
}

TLineConstants LineConstants(const TCable& cable, double freqHz) {
  const double f = freqHz / 1e6;
  double ac = 0.0, ad = 0.0;
  if (cable.NPoints < 2) {
    ac = cable.K1 * std::sqrt(f) / 100.0 / kNeperToDB;
    ad = cable.K2 * f / 100.0 / kNeperToDB;
  } else {
    // A table gives only the total loss, so all of it is placed in the series part and ad stays 0.
    ac = CableLossDB100(cable, freqHz) / 100.0 / kNeperToDB;
  }
  const double v = cable.VF * kSpeedOfLight;
  const double w = 2.0 * kPi * freqHz;
  // Series impedance and shunt admittance per metre. The factors of 2 make the attenuation of a
  // low-loss line come out as ac + ad.
  const complex zs{2.0 * cable.Z0 * ac, w * cable.Z0 / v};
  const complex ys{2.0 * ad / cable.Z0, w / (cable.Z0 * v)};
  TLineConstants out{Sqrt(zs * ys), Sqrt(zs / ys)};
  // A complex root has two signs; the one with a non-negative real part is the wave that fades
  // along the line.
  if (out.Gamma.re < 0.0) out.Gamma = -out.Gamma;
  if (out.Zc.re < 0.0) out.Zc = -out.Zc;
  return out;
}

namespace {
const TCable& CableOf(const TFeedSpec& feed) {
  const int32_t i = feed.CableIndex >= 0 && feed.CableIndex < kCableCount ? feed.CableIndex : 0;
  return Cables[static_cast<size_t>(i)];
}

// t is tanh of the line; a negative t undoes the transformation. A load equal to zc comes out
// unchanged.
complex Transform(complex z, complex zc, complex t) { return zc * (z + zc * t) / (zc + z * t); }
}  // namespace

TFeedAtFreq PrepareFeed(const TFeedSpec& feed, double freqHz) {
  TFeedAtFreq p;
  p.useCable = feed.UseCable;
  p.balunRatio = feed.BalunRatio;
  // Without a positive ratio there is no balun, and its loss is dropped too.
  p.balunLossDB = feed.BalunRatio > 0.0 ? feed.BalunLossDB : 0.0;
  p.hasLine = feed.LengthM > 0.0;
  // The line values are not calculated without a length, so users must check hasLine first.
  if (!p.hasLine) return p;
  const TLineConstants lc = LineConstants(CableOf(feed), freqHz);
  p.zc = lc.Zc;
  const complex x = lc.Gamma * feed.LengthM;
  // For a long lossy line e2 goes towards 0 and the quotient towards 1, with no growing
  // exponentials to overflow.
  const complex e2 = Exp(-2.0 * x);
  p.tanhGL = (complex{1.0, 0.0} - e2) / (complex{1.0, 0.0} + e2);
  const complex ep = Exp(x), em = Exp(-x);
  p.coshGL = (ep + em) * 0.5;
  p.sinhGL = (ep - em) * 0.5;
  return p;
}

// Handles the line alone: UseCable and the balun are not considered.
complex TransformLine(const TFeedSpec& feed, complex z, int direction, double freqHz) {
  if (feed.LengthM <= 0.0) return z;
  const TFeedAtFreq p = PrepareFeed(feed, freqHz);
  return Transform(z, p.zc, direction < 0 ? -p.tanhGL : p.tanhGL);
}

// From the antenna the line comes first and then the balun; a negative direction undoes them in
// reverse order. With ratio 4 and no line, 200 Ω becomes 50 Ω, and back again.
complex ToTuner(const TFeedAtFreq& line, complex z, int direction) {
  if (!line.useCable) return z;
  if (direction >= 0) {
    complex z1 = line.hasLine ? Transform(z, line.zc, line.tanhGL) : z;
    if (line.balunRatio > 0.0) z1 = z1 / line.balunRatio;
    return z1;
  }
  complex z1 = z;
  if (line.balunRatio > 0.0) z1 = z1 * line.balunRatio;
  return line.hasLine ? Transform(z1, line.zc, -line.tanhGL) : z1;
}

complex ToTuner(const TFeedSpec& feed, complex z, int direction, double freqHz) {
  if (!feed.UseCable) return z;
  return ToTuner(PrepareFeed(feed, freqHz), z, direction);
}

double FeedLossDB(const TFeedAtFreq& line, complex zAnt) {
  if (!line.useCable) return 0.0;
  if (!line.hasLine) return line.balunLossDB;
  // An antenna without positive resistance takes up no power, so no ratio exists. The negated test
  // catches NaN too.
  if (!(zAnt.re > 0.0)) return kFeedLossSentinelDB;
  // Voltage and current at the input for a current of 1 through the antenna. The antenna power is
  // then zAnt.re, and p / zAnt.re is the power ratio.
  const complex v = zAnt * line.coshGL + line.zc * line.sinhGL;
  const complex i = line.coshGL + (zAnt / line.zc) * line.sinhGL;
  const double p = (v * Conj(i)).re;
  if (!(p > 0.0) || !std::isfinite(p)) return kFeedLossSentinelDB;
  return 10.0 * std::log10(p / zAnt.re) + line.balunLossDB;
}

double FeedLossDB(const TFeedSpec& feed, complex zAnt, double freqHz) {
  if (!feed.UseCable) return 0.0;
  return FeedLossDB(PrepareFeed(feed, freqHz), zAnt);
}

// The length in wavelengths inside the cable, so 0.5 is a half wave.
double ElectricalLength(const TFeedSpec& feed, double freqHz) {
  return freqHz * feed.LengthM / (CableOf(feed).VF * kSpeedOfLight);
}

// In metres; RG-58A/U with VF 0.66 gives about 54.96.
double HalfWaveAt1_8MHz(const TCable& cable) { return cable.VF * 0.5 * kSpeedOfLight / 1.8e6; }
