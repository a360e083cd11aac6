// The naive answer to "what is the best relay setting": every allowed coupling with
// every coil, capacitor and extra-capacitor combination, each evaluated as the
// lossless network it is. Shared by the tests (as the truth) and the benchmarks
// (as the cost a naive program would pay).
#pragma once

#include "core/tunercore.h"

struct TExhaustiveBest {
  double SWR = kSwrSentinel;
  double Gamma2 = 1e30;
  TCoupling Coupling = cplNone;
  int32_t LIndex = 0;
  int32_t CIndex = 0;
  int32_t CAntIndex = 0;
};

inline TExhaustiveBest ExhaustiveBestMatch(const TTunerSpec& s, complex zLoad) {
  const double w = 2.0 * kPi * s.FreqHz;
  const complex yIn{0.0, w * s.CIn};
  TExhaustiveBest best;
  const auto gamma2 = [&](complex yInput) {
    const complex zin = complex{1.0, 0.0} / yInput;
    return Norm2(ZToGamma(zin, s.Z0));
  };
  const auto offer = [&](double g2, TCoupling cpl, int32_t l, int32_t c, int32_t k) {
    if (g2 < best.Gamma2) best = {0.0, g2, cpl, l, c, k};
  };
  for (size_t k = 0; k < s.CAntTotals.size(); ++k) {
    // The extra capacitor sits across the antenna.
    const complex zl = complex{1.0, 0.0} / (complex{1.0, 0.0} / zLoad + complex{0.0, w * s.CAntTotals[k]});
    for (size_t l = 0; l < s.LTotals.size(); ++l) {
      const complex jxl{0.0, w * s.LTotals[l]};
      for (size_t c = 0; c < s.CTotals.size(); ++c) {
        const complex jbc{0.0, w * s.CTotals[c]};
        const auto li = static_cast<int32_t>(l), ci = static_cast<int32_t>(c), ki = static_cast<int32_t>(k);
        if (!s.OnlyTxSide) {
          const complex z2 = complex{1.0, 0.0} / (complex{1.0, 0.0} / zl + jbc) + jxl;
          offer(gamma2(complex{1.0, 0.0} / z2 + yIn), k ? cplAExtraC : cplA, li, ci, ki);
        }
        if (!s.OnlyAntSide) {
          const complex z2 = zl + jxl;
          offer(gamma2(complex{1.0, 0.0} / z2 + jbc + yIn), k ? cplBExtraC : cplB, li, ci, ki);
        }
        // High-pass couplings belong to balanced tuners, which have no extra capacitors.
        if (!s.Balanced || k != 0 || c == 0 || s.LTotals[l] <= 0.0 || s.CTotals[c] <= 0.0) continue;
        if (!s.OnlyTxSide) {
          const complex z1 = complex{1.0, 0.0} / (complex{1.0, 0.0} / zl + complex{1.0, 0.0} / jxl);
          const complex z2 = z1 + complex{1.0, 0.0} / jbc;
          offer(gamma2(complex{1.0, 0.0} / z2 + yIn), cplHighPassAnt, li, ci, ki);
        }
        if (!s.OnlyAntSide) {
          const complex z2 = zl + complex{1.0, 0.0} / jbc;
          offer(gamma2(complex{1.0, 0.0} / z2 + complex{1.0, 0.0} / jxl + yIn), cplHighPassTx, li,
                ci, ki);
        }
      }
    }
  }
  best.SWR = SwrFromGammaSquared(best.Gamma2);
  return best;
}
