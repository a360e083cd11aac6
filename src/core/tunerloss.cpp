#include "core/tunerloss.h"

#include <algorithm>

double CoilQ(const TLossSpec& loss, double freqHz) {
  const size_t n = std::min(loss.QFreqMHz.size(), loss.QValues.size());
  if (n == 0) return loss.QL;
  const double f = freqHz / 1e6;
  if (f <= loss.QFreqMHz[0]) return loss.QValues[0];
  if (f >= loss.QFreqMHz[n - 1]) return loss.QValues[n - 1];
  size_t i = 0;
  while (i + 1 < n - 1 && f > loss.QFreqMHz[i + 1]) ++i;
  const double t = std::log(f / loss.QFreqMHz[i]) / std::log(loss.QFreqMHz[i + 1] / loss.QFreqMHz[i]);
  return loss.QValues[i] + (loss.QValues[i + 1] - loss.QValues[i]) * t;
}

int32_t CountShorted(int32_t code, int32_t n) {
  int32_t count = 0;
  for (int32_t i = 0; i < n && i < 31; ++i)
    if ((code & (int32_t{1} << i)) == 0) ++count;
  return count;
}

complex CBankAdmittance(const TTunerSpec& spec, const TLossSpec& loss, int32_t cIndex, double omega) {
  complex y{};
  const int32_t code = spec.CCodes[static_cast<size_t>(cIndex)];
  for (int32_t i = 0; i < spec.CBits; ++i) {
    if ((code & (int32_t{1} << i)) == 0) continue;
    const double b = omega * spec.CValues[static_cast<size_t>(i)];
    complex yi{loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yi = Recip(Recip(yi) + loss.RContact);
    y = y + yi;
  }
  if (loss.RContact > 0.0 && Abs(y) > 0.0) y = Recip(Recip(y) + loss.RContact);
  if (spec.Balanced) y = y * 0.5;
  return y;
}

void PrecomputeCBank(const TTunerSpec& spec, TLossSpec& loss) {
  const double w = 2.0 * kPi * spec.FreqHz;
  loss.CBankY.resize(spec.CTotals.size());
  for (size_t k = 0; k < spec.CTotals.size(); ++k) loss.CBankY[k] = CBankAdmittance(spec, loss, static_cast<int32_t>(k), w);
  loss.CBankYFreqHz = spec.FreqHz;
}

void FinishEfficiency(TLossResult& r) {
  const double sum = r.PLossL + r.PLoad + r.PLossC;
  r.Efficiency = sum > 0.0 ? r.PLoad / sum : 0.0;
  r.LossDB = r.Efficiency > 1e-9 ? -10.0 * std::log10(r.Efficiency) : kTunerLossSentinelDB;
}

namespace {

complex BankAdmittance(const TTunerSpec& spec, const TLossSpec& loss, int32_t cIndex, double w) {
  if (loss.CBankY.size() == spec.CTotals.size() && loss.CBankYFreqHz == spec.FreqHz)
    return loss.CBankY[static_cast<size_t>(cIndex)];
  return CBankAdmittance(spec, loss, cIndex, w);
}

// SWR, accepted power and the (real) RMS input voltage from the input admittance.
double InputVoltage(const TTunerSpec& spec, const TLossSpec& loss, complex yIn, TLossResult& r) {
  r.ZIn = Recip(yIn);
  const double g = Abs(ZToGamma(r.ZIn, spec.Z0));
  r.SWR = SwrFromGamma(g);
  r.PAccepted = (1.0 - g * g) * loss.PowerW;
  const double gIn = std::max(yIn.re, 1e-15);
  return std::sqrt(r.PAccepted / gIn);
}

// The lossy network of one relay setting. The extra antenna-side capacitance and
// the coil Q are passed in so that a point evaluation needs no copy of the tuner record and
// computes the Q only once.
TLossResult LossesOf(const TTunerSpec& spec, const TLossSpec& loss, TCoupling coupling, int32_t lIndex, int32_t cIndex,
                     complex zLoad, double cAnt, double q) {
  TLossResult r;
  const double w = 2.0 * kPi * spec.FreqHz;
  const double xL = w * spec.LTotals[static_cast<size_t>(lIndex)];
  const int32_t shorted = CountShorted(spec.LCodes[static_cast<size_t>(lIndex)], spec.LBits);
  const complex yC = BankAdmittance(spec, loss, cIndex, w);
  const double bIn = w * spec.CIn;
  const complex yIn{loss.QC > 0.0 ? bIn / loss.QC : 0.0, bIn};

  if (IsHighPass(coupling)) {
    const double m = spec.Balanced ? 2.0 : 1.0;
    double rL = shorted * m * loss.RContact;
    if (q > 0.0) rL += xL / q;
    const complex zL{rL, xL};
    const complex zS = Recip(yC) + m * loss.RSeries;
    complex z1{}, z2{}, y3{};
    if (coupling == cplHighPassAnt) {
      z1 = Recip(Recip(zL) + Recip(zLoad));
      z2 = z1 + zS;
      y3 = Recip(z2) + yIn;
    } else {
      z2 = zLoad + zS;
      y3 = Recip(z2) + Recip(zL) + yIn;
    }
    const double vin = InputVoltage(spec, loss, y3, r);
    const complex iS = complex{vin, 0.0} / z2;
    complex iL{};
    if (coupling == cplHighPassAnt) {
      const complex vNode = z1 * iS;
      iL = vNode / zL;
      r.PLoad = Norm2(vNode) * Recip(zLoad).re;
    } else {
      iL = complex{vin, 0.0} / zL;
      r.PLoad = Norm2(iS) * zLoad.re;
    }
    r.PLossL = Norm2(iL) * rL;
    r.PLossC = vin * vin * yIn.re + Norm2(iS) * zS.re;
    r.VC = Abs(iS) / Abs(yC);
    r.IC = Abs(iS);
    r.IL = Abs(iL);
    r.VL = Abs(zL * iL);
    if (spec.Balanced) {
      r.VC *= 0.5;
      r.VL *= 0.5;
    }
    FinishEfficiency(r);
    return r;
  }

  complex yx{};
  if (HasExtraC(coupling) && cAnt > 0.0) {
    const double b = w * cAnt;
    yx = {loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yx = Recip(Recip(yx) + loss.RContact);
  }
  const complex yLoad = Recip(zLoad);
  const complex z1 = Recip(yLoad + yx);
  double rL = shorted * loss.RContact + loss.RSeries;
  if (spec.Balanced) rL *= 2.0;
  if (q > 0.0) rL += xL / q;
  const complex zL{rL, xL};

  complex vNode{}, iL{};
  double pNode = 0.0;
  if (IsAntennaSideC(coupling)) {
    const complex z2 = Recip(Recip(z1) + yC);
    const complex z3 = z2 + zL;
    const double vin = InputVoltage(spec, loss, Recip(z3) + yIn, r);
    iL = complex{vin, 0.0} / z3;
    vNode = iL * z2;
    r.PLossL = Norm2(iL) * rL;
    r.PLossC = Norm2(vNode) * yC.re + vin * vin * yIn.re;
    pNode = Norm2(vNode) * Recip(z1).re;
    r.VC = Abs(vNode);
    r.IC = Abs(yC * vNode);
  } else {
    const complex z2 = z1 + zL;
    const double vin = InputVoltage(spec, loss, Recip(z2) + yC + yIn, r);
    iL = complex{vin, 0.0} / z2;
    vNode = z1 * iL;
    r.PLossC = vin * vin * (yC.re + yIn.re);
    r.PLossL = Norm2(iL) * rL;
    pNode = Norm2(iL) * z1.re;
    r.VC = vin;
    r.IC = Abs(yC) * vin;
  }
  r.IL = Abs(iL);
  r.VL = Abs(zL * iL);
  if (Abs(yx) > 0.0) {
    r.VCAnt = Abs(vNode);
    r.ICAnt = Abs(yx * vNode);
  }
  if (spec.Balanced) {
    r.VC *= 0.5;
    r.VL *= 0.5;
  }
  r.PLoad = pNode;
  if (yx.re > 0.0) {
    // The extra capacitor's conductance takes its share of the node power.
    const double share = yLoad.re / Recip(z1).re;
    r.PLoad = share * pNode;
    r.PLossC += (1.0 - share) * pNode;
  }
  FinishEfficiency(r);
  return r;
}

}  // namespace

TLossResult EvaluateLosses(const TTunerSpec& spec, const TLossSpec& loss, TCoupling coupling, int32_t lIndex,
                           int32_t cIndex, complex zLoad) {
  return LossesOf(spec, loss, coupling, lIndex, cIndex, zLoad, spec.CAnt, CoilQ(loss, spec.FreqHz));
}

TTunerSpec SpecWithExtraC(const TTunerSpec& spec, const TMatchResult& match) {
  TTunerSpec copy = spec;
  const int32_t last = static_cast<int32_t>(spec.CAntTotals.size()) - 1;
  if (HasExtraC(match.Coupling) && match.CAntIndex >= 1 && match.CAntIndex <= last)
    copy.CAnt = spec.CAntTotals[static_cast<size_t>(match.CAntIndex)];
  return copy;
}

void EvaluateRelayTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
                        TLossResult& lossResult) {
  const TMatchResult best = FindBestMatch(spec, zLoad);
  const int32_t lastExtra = static_cast<int32_t>(spec.CAntTotals.size()) - 1;
  const double cAnt = HasExtraC(best.Coupling) && best.CAntIndex >= 1 && best.CAntIndex <= lastExtra
                          ? spec.CAntTotals[static_cast<size_t>(best.CAntIndex)]
                          : spec.CAnt;
  const double q = CoilQ(loss, spec.FreqHz);
  const int32_t lastL = static_cast<int32_t>(spec.LTotals.size()) - 1;
  const int32_t lastC = static_cast<int32_t>(spec.CTotals.size()) - 1;
  match = best;
  bool accepted = false;
  for (int32_t dl = -1; dl <= 1; ++dl) {
    for (int32_t dc = -1; dc <= 1; ++dc) {
      const int32_t l = best.LIndex + dl, c = best.CIndex + dc;
      if (l < 0 || l > lastL || c < 0 || c > lastC) continue;
      if (IsHighPass(best.Coupling) && (c < 1 || spec.LTotals[static_cast<size_t>(l)] <= 0.0)) continue;
      const TLossResult t = LossesOf(spec, loss, best.Coupling, l, c, zLoad, cAnt, q);
      if (!accepted || t.SWR < lossResult.SWR) {
        accepted = true;
        lossResult = t;
        match.LIndex = l;
        match.CIndex = c;
      }
    }
  }
  if (!accepted) lossResult = TLossResult{};
  match.SWR = lossResult.SWR;
}
