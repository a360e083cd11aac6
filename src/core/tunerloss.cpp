#include "core/tunerloss.h"

#include <algorithm>
#include <bit>
#include <limits>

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
  loss.RelayTables = TRelayTables{};
  const TTunerKind kind = TunerKindOf(spec);
  if (kind == TTunerKind::RelayL || kind == TTunerKind::BalancedL) BuildRelayTables(spec, loss, loss.RelayTables);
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
TLossResult LossesOf(const TTunerSpec& spec, const TLossSpec& loss, int32_t coupling, int32_t lIndex, int32_t cIndex,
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

TLossResult EvaluateLosses(const TTunerSpec& spec, const TLossSpec& loss, int32_t coupling, int32_t lIndex,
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

void EvaluateRelayTunerNeighbours(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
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

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Running maximum from `first` and running minimum towards the end, both ascending, so
// that every index whose value lies in a range is found by two bisections.
void Envelopes(const TDoubleArr& v, int32_t first, TDoubleArr& prefixMax, TDoubleArr& suffixMin) {
  const auto n = static_cast<int32_t>(v.size());
  prefixMax.assign(v.size(), -kInf);
  suffixMin.assign(v.size(), -kInf);
  double m = -kInf;
  for (int32_t i = first; i < n; ++i) prefixMax[static_cast<size_t>(i)] = m = std::max(m, v[static_cast<size_t>(i)]);
  m = kInf;
  for (int32_t i = n - 1; i >= first; --i) suffixMin[static_cast<size_t>(i)] = m = std::min(m, v[static_cast<size_t>(i)]);
}

}  // namespace

void BuildRelayTables(const TTunerSpec& spec, const TLossSpec& loss, TRelayTables& t) {
  const double w = 2.0 * kPi * spec.FreqHz;
  const double q = CoilQ(loss, spec.FreqHz);
  const size_t nL = spec.LTotals.size(), nC = spec.CTotals.size(), nK = spec.CAntTotals.size();
  t.Ready = true;
  t.FreqHz = spec.FreqHz;
  t.Omega = w;
  t.Q = q;
  const double bIn = w * spec.CIn;
  t.YIn = {loss.QC > 0.0 ? bIn / loss.QC : 0.0, bIn};

  // The coil branch exactly as the lossy network builds it, low-pass and high-pass.
  t.ZL.resize(nL);
  t.YL.assign(nL, complex{});
  t.XL.resize(nL);
  const double m = spec.Balanced ? 2.0 : 1.0;
  t.FirstShuntL = static_cast<int32_t>(nL);
  for (size_t l = 0; l < nL; ++l) {
    const double xL = w * spec.LTotals[l];
    const int32_t shorted = CountShorted(spec.LCodes[l], spec.LBits);
    double rL = shorted * loss.RContact + loss.RSeries;
    if (spec.Balanced) rL *= 2.0;
    if (q > 0.0) rL += xL / q;
    t.ZL[l] = {rL, xL};
    t.XL[l] = xL;
    double rH = shorted * m * loss.RContact;
    if (q > 0.0) rH += xL / q;
    if (spec.LTotals[l] > 0.0) {
      t.YL[l] = Recip(complex{rH, xL});
      if (t.FirstShuntL == static_cast<int32_t>(nL)) t.FirstShuntL = static_cast<int32_t>(l);
    }
  }
  t.RLPrefixMax.resize(nL);
  t.RLMin = kInf;
  double rMax = -kInf;
  for (size_t l = 0; l < nL; ++l) {
    t.RLPrefixMax[l] = rMax = std::max(rMax, t.ZL[l].re);
    t.RLMin = std::min(t.RLMin, t.ZL[l].re);
  }
  TDoubleArr by(nL, 0.0);
  t.GLMin = kInf;
  t.GLMax = -kInf;
  for (size_t l = static_cast<size_t>(t.FirstShuntL); l < nL; ++l) {
    by[l] = t.YL[l].im;
    t.GLMin = std::min(t.GLMin, t.YL[l].re);
    t.GLMax = std::max(t.GLMax, t.YL[l].re);
  }
  Envelopes(by, t.FirstShuntL, t.BYPrefixMax, t.BYSuffixMin);

  t.YC.resize(nC);
  t.ZS.assign(nC, complex{});
  TDoubleArr bc(nC), xs(nC, 0.0);
  t.GCMin = kInf;
  t.GCMax = -kInf;
  t.FirstSeriesC = static_cast<int32_t>(nC);
  t.RSMin = kInf;
  t.RSMax = -kInf;
  for (size_t c = 0; c < nC; ++c) {
    t.YC[c] = BankAdmittance(spec, loss, static_cast<int32_t>(c), w);
    bc[c] = t.YC[c].im;
    t.GCMin = std::min(t.GCMin, t.YC[c].re);
    t.GCMax = std::max(t.GCMax, t.YC[c].re);
    if (c >= 1 && spec.CTotals[c] > 0.0) {
      t.ZS[c] = Recip(t.YC[c]) + m * loss.RSeries;
      xs[c] = t.ZS[c].im;
      t.RSMin = std::min(t.RSMin, t.ZS[c].re);
      t.RSMax = std::max(t.RSMax, t.ZS[c].re);
      if (t.FirstSeriesC == static_cast<int32_t>(nC)) t.FirstSeriesC = static_cast<int32_t>(c);
    }
  }
  Envelopes(bc, 0, t.BCPrefixMax, t.BCSuffixMin);
  Envelopes(xs, t.FirstSeriesC, t.XSPrefixMax, t.XSSuffixMin);

  t.YX.assign(nK, complex{});
  for (size_t k = 1; k < nK; ++k) {
    const double cAnt = spec.CAntTotals[k];
    if (!(cAnt > 0.0)) continue;
    const double b = w * cAnt;
    complex yx{loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yx = Recip(Recip(yx) + loss.RContact);
    t.YX[k] = yx;
  }
}

namespace {

// The tables of a tuner for one thread, for the loads of a readout, a table or a sweep,
// whose loss spec carries none: rebuilt when anything they depend on differs.
struct TRelayTablesCache {
  TRelayTables Tables;
  double FreqHz = 0.0, CIn = 0.0, QL = 0.0, QC = 0.0, RContact = 0.0, RSeries = 0.0;
  bool Balanced = false;
  int32_t LBits = 0, CBits = 0;
  TDoubleArr LTotals, CTotals, CValues, CAntTotals, QFreqMHz, QValues, CBankY;
  TIntArr LCodes, CCodes;
};

TDoubleArr FlatBank(const std::vector<complex>& y) {
  TDoubleArr flat;
  flat.reserve(2 * y.size());
  for (const complex v : y) {
    flat.push_back(v.re);
    flat.push_back(v.im);
  }
  return flat;
}

bool SameBank(const TDoubleArr& flat, const std::vector<complex>* bank) {
  if (!bank) return flat.empty();
  if (flat.size() != 2 * bank->size()) return false;
  for (size_t i = 0; i < bank->size(); ++i)
    if (!SameBits(flat[2 * i], (*bank)[i].re) || !SameBits(flat[2 * i + 1], (*bank)[i].im)) return false;
  return true;
}

const TRelayTables& RelayTablesFor(const TTunerSpec& spec, const TLossSpec& loss) {
  const TRelayTables& pre = loss.RelayTables;
  if (pre.Ready && SameBits(pre.FreqHz, spec.FreqHz) && pre.ZL.size() == spec.LTotals.size() &&
      pre.YC.size() == spec.CTotals.size() && pre.YX.size() == spec.CAntTotals.size() &&
      SameBits(pre.YIn.im, 2.0 * kPi * spec.FreqHz * spec.CIn))
    return pre;
  static thread_local TRelayTablesCache cache;
  const bool bankCached = loss.CBankY.size() == spec.CTotals.size() && loss.CBankYFreqHz == spec.FreqHz;
  const bool same = cache.Tables.Ready && SameBits(cache.FreqHz, spec.FreqHz) && SameBits(cache.CIn, spec.CIn) &&
                    SameBits(cache.QL, loss.QL) && SameBits(cache.QC, loss.QC) &&
                    SameBits(cache.RContact, loss.RContact) && SameBits(cache.RSeries, loss.RSeries) &&
                    cache.Balanced == spec.Balanced && cache.LBits == spec.LBits && cache.CBits == spec.CBits &&
                    cache.LTotals == spec.LTotals && cache.CTotals == spec.CTotals && cache.CValues == spec.CValues &&
                    cache.CAntTotals == spec.CAntTotals && cache.LCodes == spec.LCodes &&
                    cache.CCodes == spec.CCodes && cache.QFreqMHz == loss.QFreqMHz && cache.QValues == loss.QValues &&
                    SameBank(cache.CBankY, bankCached ? &loss.CBankY : nullptr);
  if (!same) {
    BuildRelayTables(spec, loss, cache.Tables);
    cache.FreqHz = spec.FreqHz;
    cache.CIn = spec.CIn;
    cache.QL = loss.QL;
    cache.QC = loss.QC;
    cache.RContact = loss.RContact;
    cache.RSeries = loss.RSeries;
    cache.Balanced = spec.Balanced;
    cache.LBits = spec.LBits;
    cache.CBits = spec.CBits;
    cache.LTotals = spec.LTotals;
    cache.CTotals = spec.CTotals;
    cache.CValues = spec.CValues;
    cache.CAntTotals = spec.CAntTotals;
    cache.LCodes = spec.LCodes;
    cache.CCodes = spec.CCodes;
    cache.QFreqMHz = loss.QFreqMHz;
    cache.QValues = loss.QValues;
    cache.CBankY = bankCached ? FlatBank(loss.CBankY) : TDoubleArr{};
  }
  return cache.Tables;
}

struct TIndexRange {
  int32_t First = 0, Last = -1;  // inclusive; empty when Last < First
};

// The indexes from `first` whose value may lie in [lo, hi], by the envelopes.
TIndexRange RangeOf(const TDoubleArr& prefixMax, const TDoubleArr& suffixMin, int32_t first, double lo, double hi) {
  TIndexRange r;
  if (!(lo <= hi)) return r;
  r.First = std::max<int32_t>(
      first, static_cast<int32_t>(std::lower_bound(prefixMax.begin(), prefixMax.end(), lo) - prefixMax.begin()));
  r.Last = static_cast<int32_t>(std::upper_bound(suffixMin.begin(), suffixMin.end(), hi) - suffixMin.begin()) - 1;
  return r;
}

// Up to two ascending ranges of indexes, as an outer loop walks them.
struct TIndexRanges {
  TIndexRange R[2];
  int32_t Count = 0;
  void Add(TIndexRange r) {
    if (r.Last < r.First) return;
    if (Count == 1 && r.First <= R[0].Last + 1 && r.Last >= R[0].First - 1) {
      R[0] = {std::min(R[0].First, r.First), std::max(R[0].Last, r.Last)};
      return;
    }
    R[Count++] = r;
    if (Count == 2 && R[1].First < R[0].First) std::swap(R[0], R[1]);
  }
  // The smallest index above i in the ranges, or -1.
  int32_t Next(int32_t i) const {
    for (int32_t k = 0; k < Count; ++k) {
      if (i < R[k].First) return R[k].First;
      if (i < R[k].Last) return i + 1;
    }
    return -1;
  }
};

// For w = u + jv with u in [uLo, uHi] and Re(1/w) in [rLo, rHi]: |v| lies in [vMin, vCap].
// False when no such w exists. Nothing is narrowed when u may be 0 or less.
bool InverseWindow(double uLo, double uHi, double rLo, double rHi, double& vMin, double& vCap) {
  vMin = 0.0;
  vCap = kInf;
  if (!(uLo > 0.0) || !(uHi >= uLo) || !std::isfinite(uHi)) return true;
  if (!(rHi > 0.0)) return false;
  if (rLo > 0.0) {
    const double us = std::clamp(0.5 / rLo, uLo, uHi);
    const double v2 = us / rLo - us * us;
    if (v2 < 0.0) return false;
    vCap = std::sqrt(v2) * (1.0 + 1e-7);
  }
  const double m2 = std::min(uLo / rHi - uLo * uLo, uHi / rHi - uHi * uHi);
  if (m2 > 0.0) vMin = std::sqrt(m2) * (1.0 - 1e-7);
  return true;
}

// Where a better setting's impedance (or admittance) must lie: a disk, infinite until a
// first setting has been found.
struct TDisk {
  double Cx = 0.0, Cy = 0.0, R = kInf, R2 = kInf;
  bool Finite() const { return R < kInf; }
  bool Outside(complex p) const {
    const double dx = p.re - Cx, dy = p.im - Cy;
    return dx * dx + dy * dy > R2;
  }
};

struct TRelayCandidate {
  double SWR = kSwrSentinel;
  int32_t K = 0, Coupling = cplNone, L = 0, C = 0;
  bool HasLoss = false;
  TLossResult Loss;
};

int32_t CouplingRank(int32_t coupling) {
  switch (coupling) {
    case cplA:
    case cplAExtraC:
      return 0;
    case cplB:
    case cplBExtraC:
      return 1;
    case cplHighPassAnt:
      return 2;
    default:
      return 3;
  }
}

bool EarlierInOrder(const TRelayCandidate& a, const TRelayCandidate& b) {
  if (a.K != b.K) return a.K < b.K;
  const int32_t ra = CouplingRank(a.Coupling), rb = CouplingRank(b.Coupling);
  if (ra != rb) return ra < rb;
  if (a.L != b.L) return a.L < b.L;
  return a.C < b.C;
}

// The exact search of one load. Every setting is reached through the coupling's outer
// bank (the element nearer the load for A and the high-pass coil across the antenna, the
// coil for B, the series capacitor for the other high-pass coupling), and the companion
// of the other bank; the network's input reflection is a Moebius map of the impedance
// (couplings A, 7) or admittance (B, 8) where the two branches meet, so every setting at
// least as good as the best so far lies in one disk there. The outer indexes whose
// branch can reach that disk for some companion form at most two ranges of a monotone
// envelope, the companions of one outer index one range; only settings inside the disk
// are evaluated, each by its input SWR computed exactly as the lossy network computes it.
class TExactRelaySearch {
 public:
  TExactRelaySearch(const TTunerSpec& spec, const TLossSpec& loss, const TRelayTables& t, complex zLoad)
      : s_(spec), loss_(loss), t_(t), zLoad_(zLoad), yLoad_(Recip(zLoad)) {
    Z0_ = spec.Z0;
    G0_ = 1.0 / spec.Z0;
    const complex z0y = t.YIn * Z0_;
    P_ = Recip(complex{G0_, 0.0} - t.YIn);
    Q_ = -Recip(complex{G0_, 0.0} + t.YIn);
    K2_ = Norm2(complex{1.0, 0.0} - z0y) / Norm2(complex{1.0, 0.0} + z0y);
    nL_ = static_cast<int32_t>(t.ZL.size());
    nC_ = static_cast<int32_t>(t.YC.size());
  }

  void Run() {
    const bool allowA = !s_.OnlyTxSide, allowB = !s_.OnlyAntSide;
    const auto nK = static_cast<int32_t>(t_.YX.size());
    if (nL_ == 0 || nC_ == 0) return;
    for (int32_t k = 0; k < nK; ++k) {
      const complex z1 = Recip(yLoad_ + t_.YX[static_cast<size_t>(k)]);
      if (k == 0) {
        if (allowA) SeedA(k, z1);
        if (allowB) SeedB(k, z1);
      }
      if (allowA) SearchA(k, z1);
      if (allowB) SearchB(k, z1);
    }
    if (s_.Balanced) {
      if (allowA) SearchHighPassAnt();
      if (allowB) SearchHighPassTx();
    }
  }

  // The winner: its loss result and match fields.
  bool Finish(TMatchResult& match, TLossResult& lossResult) {
    TRelayCandidate* win = nullptr;
    if (count_ == 0) {
      if (!haveSentinel_) return false;
      win = &sentinel_;
      LossOf(sentinel_);
    } else {
      for (int32_t i = 0; i < count_; ++i) {
        TRelayCandidate& c = list_[static_cast<size_t>(i)];
        if (count_ > 1) LossOf(c);
        if (!win || c.Loss.LossDB < win->Loss.LossDB ||
            (c.Loss.LossDB == win->Loss.LossDB && EarlierInOrder(c, *win)))
          win = &c;
      }
      LossOf(*win);
    }
    lossResult = win->Loss;
    match.SWR = lossResult.SWR;
    match.Coupling = win->Coupling;
    match.LIndex = win->L;
    match.CIndex = win->C;
    match.CAntIndex = win->K;
    const complex classifyLoad =
        win->K >= 1 ? AddParallelC(zLoad_, s_.FreqHz, s_.CAntTotals[static_cast<size_t>(win->K)]) : zLoad_;
    match.Limit = ClassifyLimit(s_, classifyLoad, match.SWR);
    return true;
  }

 private:
  static constexpr int32_t kListSize = 16;

  double SwrOfInput(complex y) const { return SwrFromGamma(Abs(ZToGamma(Recip(y), Z0_))); }

  void LossOf(TRelayCandidate& c) {
    if (c.HasLoss) return;
    const double cAnt = c.K >= 1 ? s_.CAntTotals[static_cast<size_t>(c.K)] : s_.CAnt;
    c.Loss = LossesOf(s_, loss_, c.Coupling, c.L, c.C, zLoad_, cAnt, t_.Q);
    c.HasLoss = true;
  }

  void UpdateThreshold() {
    ++version_;
    const double limit = best_ * (1.0 + kRelaySwrTie);
    double g = (limit - 1.0) / (limit + 1.0);
    g = g * (1.0 + 1e-7) + 1e-10;
    const double T = g * g;
    // Impedance plane (A, 7): |Γ|² = K²|Z − P|²/|Z − Q|².
    const double s = T / K2_;
    if (s < 1.0) {
      const complex c = (P_ - Q_ * s) / (1.0 - s);
      double r = std::sqrt(s) * Abs(P_ - Q_) / (1.0 - s);
      r = r * (1.0 + 1e-7) + 1e-9 * (Abs(c) + r);
      dz_ = {c.re, c.im, r, r * r};
    } else {
      dz_ = TDisk{};
    }
    // Admittance plane (B, 8): |Γ|² = |Y − G0|²/|Y + G0|².
    if (T < 1.0) {
      const double cx = G0_ * (1.0 + T) / (1.0 - T);
      double r = 2.0 * G0_ * std::sqrt(T) / (1.0 - T);
      r = r * (1.0 + 1e-7) + 1e-9 * (cx + r);
      dy_ = {cx, 0.0, r, r * r};
    } else {
      dy_ = TDisk{};
    }
  }

  void Offer(double swr, int32_t k, int32_t coupling, int32_t l, int32_t c) {
    TRelayCandidate cand;
    cand.SWR = swr;
    cand.K = k;
    cand.Coupling = coupling;
    cand.L = l;
    cand.C = c;
    if (!(swr < kSwrSentinel)) {
      // Settings that reflect (nearly) everything are not told apart by their losses.
      if (!haveSentinel_ || EarlierInOrder(cand, sentinel_)) sentinel_ = cand;
      haveSentinel_ = true;
      return;
    }
    if (count_ > 0 && swr > best_ * (1.0 + kRelaySwrTie)) return;
    for (int32_t i = 0; i < count_; ++i) {
      const TRelayCandidate& o = list_[static_cast<size_t>(i)];
      if (o.K == k && o.Coupling == coupling && o.L == l && o.C == c) return;
    }
    if (count_ == 0 || swr < best_) {
      best_ = swr;
      int32_t kept = 0;
      for (int32_t i = 0; i < count_; ++i)
        if (!(list_[static_cast<size_t>(i)].SWR > best_ * (1.0 + kRelaySwrTie)))
          list_[static_cast<size_t>(kept++)] = list_[static_cast<size_t>(i)];
      count_ = kept;
      UpdateThreshold();
    }
    if (count_ == kListSize) {
      // More equal settings than the list holds: the one that would lose last goes.
      LossOf(cand);
      int32_t worst = -1;
      for (int32_t i = 0; i < count_; ++i) {
        TRelayCandidate& o = list_[static_cast<size_t>(i)];
        LossOf(o);
        const TRelayCandidate& w = worst < 0 ? cand : list_[static_cast<size_t>(worst)];
        if (o.Loss.LossDB > w.Loss.LossDB || (o.Loss.LossDB == w.Loss.LossDB && EarlierInOrder(w, o))) worst = i;
      }
      if (worst < 0) return;
      list_[static_cast<size_t>(worst)] = cand;
      return;
    }
    list_[static_cast<size_t>(count_++)] = cand;
  }

  // ---- Coupling A: the bank across the (extra-capacitance) load, the coil toward the transmitter.
  TIndexRanges OuterA(complex y1) const {
    TIndexRanges out;
    if (!dz_.Finite()) {
      out.Add({0, nC_ - 1});
      return out;
    }
    const double gLo = y1.re + t_.GCMin, gHi = y1.re + t_.GCMax;
    // A coil further up than the disk's top plus the most negative reactance Z2 can have
    // is never needed, nor its resistance.
    const double xCap = dz_.Cy + dz_.R + (gLo > 0.0 ? 0.5 / gLo : kInf);
    const int32_t lTop = std::min(FloorIndex(t_.XL, xCap), nL_ - 1);
    if (lTop < 0) return out;
    const double rMax = t_.RLPrefixMax[static_cast<size_t>(lTop)];
    const double e = 1e-9 * (std::fabs(dz_.Cx) + dz_.R + std::fabs(rMax) + std::fabs(t_.RLMin));
    double vMin, vCap;
    if (!InverseWindow(gLo, gHi, dz_.Cx - dz_.R - rMax - e, dz_.Cx + dz_.R - t_.RLMin + e, vMin, vCap)) return out;
    const double eb = 1e-9 * (std::fabs(y1.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, -vCap - y1.im - eb, -vMin - y1.im + eb));
    out.Add(RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, vMin - y1.im - eb, vCap - y1.im + eb));
    return out;
  }

  // The coils for one capacitor combination (z2: the bank across the load): all within
  // the disk's height, or only the two around its centre when probing.
  void InnerA(int32_t k, int32_t coupling, int32_t c, complex z2, bool probe) {
    TIndexRange r{0, nL_ - 1};
    const auto bounds = [&] {
      if (probe) {
        const int32_t f = FloorIndex(t_.XL, P_.im - z2.im);
        r = {std::max(f, 0), std::min(f + 1, nL_ - 1)};
      } else if (dz_.Finite()) {
        if (z2.re + t_.RLMin > dz_.Cx + dz_.R) {
          r = {0, -1};
          return;
        }
        const double e = 1e-9 * (std::fabs(dz_.Cy) + dz_.R + std::fabs(z2.im));
        r = RangeOf(t_.XL, t_.XL, 0, dz_.Cy - dz_.R - z2.im - e, dz_.Cy + dz_.R - z2.im + e);
      }
    };
    bounds();
    for (int32_t l = r.First; l <= r.Last; ++l) {
      const complex z3 = z2 + t_.ZL[static_cast<size_t>(l)];
      if (dz_.Finite() && dz_.Outside(z3)) continue;
      const uint64_t v = version_;
      Offer(SwrOfInput(Recip(z3) + t_.YIn), k, coupling, l, c);
      if (v != version_ && !probe) {
        const int32_t last = r.Last;
        bounds();
        r.Last = std::min(r.Last, last);
      }
    }
  }

  void SeedA(int32_t k, complex z1) {
    const complex y1 = Recip(z1);
    const double rt = P_.re - t_.RLMin;
    const double g = y1.re;
    const double b2 = rt > 0.0 ? g / rt - g * g : -1.0;
    const double b = b2 > 0.0 ? std::sqrt(b2) : 0.0;
    for (const double sign : {-1.0, 1.0}) {
      const int32_t f = static_cast<int32_t>(std::upper_bound(t_.BCSuffixMin.begin(), t_.BCSuffixMin.end(),
                                                              sign * b - y1.im) - t_.BCSuffixMin.begin()) - 1;
      for (int32_t c = std::max(f, 0); c <= std::min(f + 1, nC_ - 1); ++c)
        InnerA(k, k ? cplAExtraC : cplA, c, Recip(y1 + t_.YC[static_cast<size_t>(c)]), true);
    }
  }

  void SearchA(int32_t k, complex z1) {
    const complex y1 = Recip(z1);
    const int32_t coupling = k ? cplAExtraC : cplA;
    TIndexRanges ranges = OuterA(y1);
    uint64_t v = version_;
    for (int32_t c = ranges.Next(-1); c >= 0; c = ranges.Next(c)) {
      InnerA(k, coupling, c, Recip(y1 + t_.YC[static_cast<size_t>(c)]), false);
      if (v != version_) {
        ranges = OuterA(y1);
        v = version_;
      }
    }
  }

  // ---- Coupling B: the coil in series with the load, the bank toward the transmitter.
  TIndexRanges OuterB(complex z1) const {
    TIndexRanges out;
    if (!dy_.Finite()) {
      out.Add({0, nL_ - 1});
      return out;
    }
    const double e = 1e-9 * (dy_.Cx + dy_.R + std::fabs(t_.GCMax) + std::fabs(t_.YIn.re));
    const double gLo = dy_.Cx - dy_.R - t_.GCMax - t_.YIn.re - e, gHi = dy_.Cx + dy_.R - t_.GCMin - t_.YIn.re + e;
    const double uLo = z1.re + t_.RLMin;
    double vMin, vCap;
    if (!InverseWindow(uLo, z1.re + t_.RLPrefixMax.back(), gLo, gHi, vMin, vCap)) return out;
    // Only coils up to the window's top: their resistance is all that can count.
    if (vCap < kInf) {
      const int32_t lTop = FloorIndex(t_.XL, (vCap - z1.im) * (1.0 + 1e-9) + 1e-9 * std::fabs(z1.im));
      if (lTop < 0) return out;
      if (!InverseWindow(uLo, z1.re + t_.RLPrefixMax[static_cast<size_t>(lTop)], gLo, gHi, vMin, vCap)) return out;
    }
    const double ex = 1e-9 * (std::fabs(z1.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.XL, t_.XL, 0, -vCap - z1.im - ex, -vMin - z1.im + ex));
    out.Add(RangeOf(t_.XL, t_.XL, 0, vMin - z1.im - ex, vCap - z1.im + ex));
    return out;
  }

  void InnerB(int32_t k, int32_t coupling, int32_t l, complex y2, bool probe) {
    TIndexRange r{0, nC_ - 1};
    const auto bounds = [&] {
      if (probe) {
        const double need = -(y2.im + t_.YIn.im);
        const int32_t f = static_cast<int32_t>(std::upper_bound(t_.BCSuffixMin.begin(), t_.BCSuffixMin.end(), need) -
                                               t_.BCSuffixMin.begin()) - 1;
        r = {std::max(f, 0), std::min(f + 1, nC_ - 1)};
      } else if (dy_.Finite()) {
        const double g = y2.re + t_.YIn.re;
        if (g + t_.GCMin > dy_.Cx + dy_.R || g + t_.GCMax < dy_.Cx - dy_.R) {
          r = {0, -1};
          return;
        }
        const double base = y2.im + t_.YIn.im;
        const double e = 1e-9 * (std::fabs(y2.im) + std::fabs(t_.YIn.im) + dy_.R);
        r = RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, -dy_.R - base - e, dy_.R - base + e);
      }
    };
    bounds();
    for (int32_t c = r.First; c <= r.Last; ++c) {
      const complex y4 = (y2 + t_.YC[static_cast<size_t>(c)]) + t_.YIn;
      if (dy_.Finite() && dy_.Outside(y4)) continue;
      const uint64_t v = version_;
      Offer(SwrOfInput(y4), k, coupling, l, c);
      if (v != version_ && !probe) {
        const int32_t last = r.Last;
        bounds();
        r.Last = std::min(r.Last, last);
      }
    }
  }

  void SeedB(int32_t k, complex z1) {
    const double u = z1.re + t_.RLMin;
    const double x2 = u > 0.0 ? u / G0_ - u * u : -1.0;
    const double x = x2 > 0.0 ? std::sqrt(x2) : 0.0;
    for (const double sign : {-1.0, 1.0}) {
      const int32_t f = FloorIndex(t_.XL, sign * x - z1.im);
      for (int32_t l = std::max(f, 0); l <= std::min(f + 1, nL_ - 1); ++l)
        InnerB(k, k ? cplBExtraC : cplB, l, Recip(z1 + t_.ZL[static_cast<size_t>(l)]), true);
    }
  }

  void SearchB(int32_t k, complex z1) {
    const int32_t coupling = k ? cplBExtraC : cplB;
    TIndexRanges ranges = OuterB(z1);
    uint64_t v = version_;
    for (int32_t l = ranges.Next(-1); l >= 0; l = ranges.Next(l)) {
      InnerB(k, coupling, l, Recip(z1 + t_.ZL[static_cast<size_t>(l)]), false);
      if (v != version_) {
        ranges = OuterB(z1);
        v = version_;
      }
    }
  }

  // ---- High-pass, coil across the antenna side, series bank toward the transmitter.
  TIndexRanges OuterHighPassAnt() const {
    TIndexRanges out;
    const int32_t first = t_.FirstShuntL;
    if (first >= nL_ || t_.FirstSeriesC >= nC_) return out;
    if (!dz_.Finite()) {
      out.Add({first, nL_ - 1});
      return out;
    }
    const double e = 1e-9 * (std::fabs(dz_.Cx) + dz_.R + std::fabs(t_.RSMax) + std::fabs(t_.RSMin));
    double vMin, vCap;
    if (!InverseWindow(yLoad_.re + t_.GLMin, yLoad_.re + t_.GLMax, dz_.Cx - dz_.R - t_.RSMax - e,
                       dz_.Cx + dz_.R - t_.RSMin + e, vMin, vCap))
      return out;
    const double eb = 1e-9 * (std::fabs(yLoad_.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, first, -vCap - yLoad_.im - eb, -vMin - yLoad_.im + eb));
    out.Add(RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, first, vMin - yLoad_.im - eb, vCap - yLoad_.im + eb));
    return out;
  }

  void InnerHighPassAnt(int32_t l, complex z1) {
    TIndexRange r{t_.FirstSeriesC, nC_ - 1};
    const auto bounds = [&] {
      if (!dz_.Finite()) return;
      if (z1.re + t_.RSMin > dz_.Cx + dz_.R || z1.re + t_.RSMax < dz_.Cx - dz_.R) {
        r = {0, -1};
        return;
      }
      const double e = 1e-9 * (std::fabs(dz_.Cy) + dz_.R + std::fabs(z1.im));
      r = RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, t_.FirstSeriesC, dz_.Cy - dz_.R - z1.im - e,
                  dz_.Cy + dz_.R - z1.im + e);
    };
    bounds();
    for (int32_t c = r.First; c <= r.Last; ++c) {
      const complex z2 = z1 + t_.ZS[static_cast<size_t>(c)];
      if (dz_.Finite() && dz_.Outside(z2)) continue;
      const uint64_t v = version_;
      Offer(SwrOfInput(Recip(z2) + t_.YIn), 0, cplHighPassAnt, l, c);
      if (v != version_) {
        const int32_t last = r.Last;
        bounds();
        r.Last = std::min(r.Last, last);
      }
    }
  }

  void SearchHighPassAnt() {
    TIndexRanges ranges = OuterHighPassAnt();
    uint64_t v = version_;
    for (int32_t l = ranges.Next(-1); l >= 0; l = ranges.Next(l)) {
      InnerHighPassAnt(l, Recip(t_.YL[static_cast<size_t>(l)] + yLoad_));
      if (v != version_) {
        ranges = OuterHighPassAnt();
        v = version_;
      }
    }
  }

  // ---- High-pass, series bank at the antenna, coil across the transmitter side.
  TIndexRanges OuterHighPassTx() const {
    TIndexRanges out;
    const int32_t first = t_.FirstSeriesC;
    if (first >= nC_ || t_.FirstShuntL >= nL_) return out;
    if (!dy_.Finite()) {
      out.Add({first, nC_ - 1});
      return out;
    }
    const double e = 1e-9 * (dy_.Cx + dy_.R + std::fabs(t_.GLMax) + std::fabs(t_.YIn.re));
    double vMin, vCap;
    if (!InverseWindow(zLoad_.re + t_.RSMin, zLoad_.re + t_.RSMax, dy_.Cx - dy_.R - t_.GLMax - t_.YIn.re - e,
                       dy_.Cx + dy_.R - t_.GLMin - t_.YIn.re + e, vMin, vCap))
      return out;
    const double ex = 1e-9 * (std::fabs(zLoad_.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, first, -vCap - zLoad_.im - ex, -vMin - zLoad_.im + ex));
    out.Add(RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, first, vMin - zLoad_.im - ex, vCap - zLoad_.im + ex));
    return out;
  }

  void InnerHighPassTx(int32_t c, complex y2) {
    TIndexRange r{t_.FirstShuntL, nL_ - 1};
    const auto bounds = [&] {
      if (!dy_.Finite()) return;
      const double g = y2.re + t_.YIn.re;
      if (g + t_.GLMin > dy_.Cx + dy_.R || g + t_.GLMax < dy_.Cx - dy_.R) {
        r = {0, -1};
        return;
      }
      const double base = y2.im + t_.YIn.im;
      const double e = 1e-9 * (std::fabs(y2.im) + std::fabs(t_.YIn.im) + dy_.R);
      r = RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, t_.FirstShuntL, -dy_.R - base - e, dy_.R - base + e);
    };
    bounds();
    for (int32_t l = r.First; l <= r.Last; ++l) {
      const complex y3 = (y2 + t_.YL[static_cast<size_t>(l)]) + t_.YIn;
      if (dy_.Finite() && dy_.Outside(y3)) continue;
      const uint64_t v = version_;
      Offer(SwrOfInput(y3), 0, cplHighPassTx, l, c);
      if (v != version_) {
        const int32_t last = r.Last;
        bounds();
        r.Last = std::min(r.Last, last);
      }
    }
  }

  void SearchHighPassTx() {
    TIndexRanges ranges = OuterHighPassTx();
    uint64_t v = version_;
    for (int32_t c = ranges.Next(-1); c >= 0; c = ranges.Next(c)) {
      InnerHighPassTx(c, Recip(zLoad_ + t_.ZS[static_cast<size_t>(c)]));
      if (v != version_) {
        ranges = OuterHighPassTx();
        v = version_;
      }
    }
  }

  const TTunerSpec& s_;
  const TLossSpec& loss_;
  const TRelayTables& t_;
  complex zLoad_, yLoad_;
  double Z0_ = 50.0, G0_ = 0.02, K2_ = 1.0;
  complex P_, Q_;
  int32_t nL_ = 0, nC_ = 0;
  double best_ = kSwrSentinel;
  uint64_t version_ = 0;
  TDisk dz_, dy_;
  std::array<TRelayCandidate, kListSize> list_{};
  int32_t count_ = 0;
  TRelayCandidate sentinel_;
  bool haveSentinel_ = false;
};

}  // namespace

void EvaluateRelayTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
                        TLossResult& lossResult) {
  if (loss.RelaySearch == TRelaySearch::Neighbours) {
    EvaluateRelayTunerNeighbours(spec, loss, zLoad, match, lossResult);
    return;
  }
  match = TMatchResult{};
  lossResult = TLossResult{};
  if (spec.LTotals.empty() || spec.CTotals.empty()) return;
  TExactRelaySearch search(spec, loss, RelayTablesFor(spec, loss), zLoad);
  search.Run();
  if (!search.Finish(match, lossResult)) {
    match.Limit = ClassifyLimit(spec, zLoad, match.SWR);
  }
}
