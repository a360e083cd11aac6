#include "core/tunerloss.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>

namespace {
// Extra capacitances from which couplings A and B are searched over all of them at once
// (A by pairs with the capacitor bank), and the most pairs the tables hold (16 MB).
constexpr size_t kManyExtraTotals = 16;
constexpr size_t kMaxShuntPairs = size_t{1} << 20;
// How many of many extra capacitances start the search at their ideal values.
constexpr int32_t kExtraSamples = 32;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::atomic<TRelaySearch> gDefaultRelaySearch{TRelaySearch::Exact};
}  // namespace

TRelaySearch DefaultRelaySearch() { return gDefaultRelaySearch.load(std::memory_order_relaxed); }
void SetDefaultRelaySearch(TRelaySearch search) { gDefaultRelaySearch.store(search, std::memory_order_relaxed); }

// Interpolates Q linearly over the logarithm of frequency and holds the end values outside the
// table. Frequencies must be positive and ascending. With Q 100 at 2 MHz and 200 at 8 MHz, 4 MHz
// gives t = 0.5 and Q 150. An empty table falls back to QL.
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
  const int32_t bits = std::clamp(n, 0, 31);
  // The set bits counted in parallel (the baseline instruction set has no popcount).
  uint32_t x = static_cast<uint32_t>(code) & ((uint32_t{1} << bits) - 1u);
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return bits - static_cast<int32_t>((x * 0x01010101u) >> 24);
}

complex CBankAdmittance(const TTunerSpec& spec, const TLossSpec& loss, int32_t cIndex, double omega) {
  complex y{};
  const int32_t code = spec.CCodes[static_cast<size_t>(cIndex)];
  for (int32_t i = 0; i < spec.CBits; ++i) {
    // Here a set bit connects the capacitor, so clear bits contribute nothing.
    if ((code & (int32_t{1} << i)) == 0) continue;
    const double b = omega * spec.CValues[static_cast<size_t>(i)];
    complex yi{loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yi = Recip(Recip(yi) + loss.RContact);
    y = y + yi;
  }
  // One more contact in series with the whole bank. An empty bank has zero admittance and must
  // skip the reciprocal.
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
  if (kind == TTunerKind::RelayL || kind == TTunerKind::BalancedL) {
    BuildRelayTables(spec, loss, loss.RelayTables);
    BuildRelayBlocks(spec, loss.RelayTables);
  }
}

void BuildRelayBlocks(const TTunerSpec& spec, TRelayTables& t) {
  t.PairB.clear();
  t.PairK.clear();
  t.PairC.clear();
  t.PairGLo.clear();
  t.PairGHi.clear();
  const size_t nK = t.YX.size(), nC = t.YC.size();
  if (nK >= kManyExtraTotals && (nK - 1) * nC <= kMaxShuntPairs) {
    struct TPair {
      double B;
      int32_t K, C;
    };
    std::vector<TPair> pairs;
    pairs.reserve((nK - 1) * nC);
    for (size_t k = 1; k < nK; ++k)
      for (size_t c = 0; c < nC; ++c)
        pairs.push_back({t.YX[k].im + t.YC[c].im, static_cast<int32_t>(k), static_cast<int32_t>(c)});
    std::sort(pairs.begin(), pairs.end(), [](const TPair& a, const TPair& b) { return a.B < b.B; });
    t.PairB.reserve(pairs.size());
    t.PairK.reserve(pairs.size());
    t.PairC.reserve(pairs.size());
    const size_t blocks = (pairs.size() + kPairBlock - 1) / kPairBlock;
    t.PairGLo.assign(blocks, kInfinity);
    t.PairGHi.assign(blocks, -kInfinity);
    for (size_t i = 0; i < pairs.size(); ++i) {
      const TPair& q = pairs[i];
      t.PairB.push_back(q.B);
      t.PairK.push_back(q.K);
      t.PairC.push_back(q.C);
      const double g = t.YX[static_cast<size_t>(q.K)].re + t.YC[static_cast<size_t>(q.C)].re;
      t.PairGLo[i / kPairBlock] = std::min(t.PairGLo[i / kPairBlock], g);
      t.PairGHi[i / kPairBlock] = std::max(t.PairGHi[i / kPairBlock], g);
    }
  }
  t.YXBoxes = TBlockBoxes{};
  if (nK >= kManyExtraTotals) t.YXBoxes.Build(t.YX, 1, kExtraBlock);
  t.ZLBoxes.Build(t.ZL, 0);
  t.YCBoxes.Build(t.YC, 0);
  if (spec.Balanced) {
    t.YLBoxes.Build(t.YL, t.FirstShuntL);
    t.ZSBoxes.Build(t.ZS, t.FirstSeriesC);
  }
}

void FinishEfficiency(TLossResult& r) {
  // The total is the sum of the parts, not PAccepted. With 90 W in the load and 10 W lost,
  // efficiency is 0.9 and the loss about 0.46 dB.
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
  // From P = V²·G: 100 W accepted into 0.02 S gives about 70.7 V. The lower bound prevents
  // division by zero.
  const double gIn = std::max(yIn.re, 1e-15);
  return std::sqrt(r.PAccepted / gIn);
}

// The lossy network of one relay setting. The extra antenna-side capacitance and
// the coil Q are passed in so that a point evaluation needs no copy of the tuner record and
// computes the Q only once.
// Everything it calls is inlined: it is evaluated for every winner and every table row.
[[gnu::flatten]] TLossResult LossesOf(const TTunerSpec& spec, const TLossSpec& loss, TCoupling coupling, int32_t lIndex,
                                      int32_t cIndex, complex zLoad, double cAnt, double q) {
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
  // Index 0, an index past the table or a coupling without extra capacitance leaves CAnt as it
  // was.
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
template <class Value>
void Envelopes(size_t n, int32_t first, Value value, TDoubleArr& prefixMax, TDoubleArr& suffixMin) {
  const auto m = static_cast<int32_t>(n);
  prefixMax.resize(n);
  suffixMin.resize(n);
  for (int32_t i = 0; i < std::min(first, m); ++i)
    prefixMax[static_cast<size_t>(i)] = suffixMin[static_cast<size_t>(i)] = -kInf;
  double hi = -kInf;
  for (int32_t i = first; i < m; ++i) prefixMax[static_cast<size_t>(i)] = hi = std::max(hi, value(static_cast<size_t>(i)));
  double lo = kInf;
  for (int32_t i = m - 1; i >= first; --i) suffixMin[static_cast<size_t>(i)] = lo = std::min(lo, value(static_cast<size_t>(i)));
}

}  // namespace


void TRealSpan::Bounds(int32_t a, int32_t b, double& lo, double& hi) const {
  const auto ka = static_cast<size_t>(a), kb = static_cast<size_t>(b);
  lo = std::max(PrefixMin[kb], SuffixMin[ka]);
  hi = std::min(PrefixMax[kb], SuffixMax[ka]);
}

namespace {

// The bounds of the extra capacitances from index 1.
[[gnu::noinline]] void ExtraBounds(TRelayTables& t) {
  const size_t nK = t.YX.size();
  t.GXMin = kInf;
  t.GXMax = -kInf;
  t.BXAbsMax = 0.0;
  for (size_t k = 1; k < nK; ++k) {
    t.GXMin = std::min(t.GXMin, t.YX[k].re);
    t.GXMax = std::max(t.GXMax, t.YX[k].re);
    t.BXAbsMax = std::max(t.BXAbsMax, std::fabs(t.YX[k].im));
  }
  Envelopes(nK, 1, [&](size_t k) { return t.YX[k].im; }, t.BXPrefixMax, t.BXSuffixMin);
}

}  // namespace

void TBlockBoxes::Build(const std::vector<complex>& v, int32_t first, int32_t blockSize) {
  const auto size = static_cast<size_t>(blockSize);
  const size_t blocks = (v.size() + size - 1) / size;
  ReLo.assign(blocks, kInf);
  ReHi.assign(blocks, -kInf);
  ImLo.assign(blocks, kInf);
  ImHi.assign(blocks, -kInf);
  Err.assign(blocks, 0.0);
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < v.size(); ++i) {
    const size_t b = i / size;
    ReLo[b] = std::min(ReLo[b], v[i].re);
    ReHi[b] = std::max(ReHi[b], v[i].re);
    ImLo[b] = std::min(ImLo[b], v[i].im);
    ImHi[b] = std::max(ImHi[b], v[i].im);
  }
  for (size_t b = 0; b < blocks; ++b)
    Err[b] = 1e-12 * (std::fabs(ReLo[b]) + std::fabs(ReHi[b]) + std::fabs(ImLo[b]) + std::fabs(ImHi[b]));
}

// Everything it calls is inlined: a table row or a readout builds the tables for each load.
[[gnu::flatten]] void BuildRelayTables(const TTunerSpec& spec, const TLossSpec& loss, TRelayTables& t) {
  const double w = 2.0 * kPi * spec.FreqHz;
  const double q = CoilQ(loss, spec.FreqHz);
  const size_t nL = spec.LTotals.size(), nC = spec.CTotals.size(), nK = spec.CAntTotals.size();
  t.Ready = true;
  t.FreqHz = spec.FreqHz;
  t.Omega = w;
  t.Q = q;
  const double bIn = w * spec.CIn;
  t.YIn = {loss.QC > 0.0 ? bIn / loss.QC : 0.0, bIn};

  // The coil branch exactly as the lossy network builds it, low-pass and high-pass (the
  // high-pass couplings, and so their tables, belong to balanced tuners only).
  t.ZL.resize(nL);
  t.XL.resize(nL);
  const double m = spec.Balanced ? 2.0 : 1.0;
  t.FirstShuntL = static_cast<int32_t>(nL);
  if (spec.Balanced) t.YL.assign(nL, complex{});
  else t.YL.clear();
  t.AMin = kInf;
  t.AMax = -kInf;
  t.RLPrefixMax.resize(nL);
  t.RLMin = kInf;
  double rMax = -kInf;
  for (size_t l = 0; l < nL; ++l) {
    const double xL = w * spec.LTotals[l];
    const int32_t shorted = CountShorted(spec.LCodes[l], spec.LBits);
    double rL = shorted * loss.RContact + loss.RSeries;
    if (spec.Balanced) rL *= 2.0;
    if (q > 0.0) rL += xL / q;
    t.ZL[l] = {rL, xL};
    t.XL[l] = xL;
    const double a = q > 0.0 ? rL - xL / q : rL;
    t.AMin = std::min(t.AMin, a);
    t.AMax = std::max(t.AMax, a);
    t.RLPrefixMax[l] = rMax = std::max(rMax, rL);
    t.RLMin = std::min(t.RLMin, rL);
    if (!spec.Balanced) continue;
    double rH = shorted * m * loss.RContact;
    if (q > 0.0) rH += xL / q;
    if (spec.LTotals[l] > 0.0) {
      t.YL[l] = Recip(complex{rH, xL});
      if (t.FirstShuntL == static_cast<int32_t>(nL)) t.FirstShuntL = static_cast<int32_t>(l);
    }
  }
  // Rounding of the difference above.
  t.AMin -= 1e-12 * (std::fabs(t.AMin) + 1.0);
  t.AMax += 1e-12 * (std::fabs(t.AMax) + 1.0);
  t.RLSpan.Build(nL, 0, [&](size_t l) { return t.ZL[l].re; });
  t.GLMin = kInf;
  t.GLMax = -kInf;
  if (spec.Balanced) {
    for (size_t l = static_cast<size_t>(t.FirstShuntL); l < nL; ++l) {
      t.GLMin = std::min(t.GLMin, t.YL[l].re);
      t.GLMax = std::max(t.GLMax, t.YL[l].re);
    }
    Envelopes(nL, t.FirstShuntL, [&](size_t l) { return t.YL[l].im; }, t.BYPrefixMax, t.BYSuffixMin);
    t.GLSpan.Build(nL, t.FirstShuntL, [&](size_t l) { return t.YL[l].re; });
  }

  t.YC.resize(nC);
  if (spec.Balanced) t.ZS.assign(nC, complex{});
  else t.ZS.clear();
  t.GCMin = kInf;
  t.GCMax = -kInf;
  t.FirstSeriesC = static_cast<int32_t>(nC);
  t.RSMin = kInf;
  t.RSMax = -kInf;
  // Without the map's table the combinations are summed from each capacitor's admittance,
  // worked out once, in the order CBankAdmittance adds them, so that every bit agrees.
  const bool bankCached = loss.CBankY.size() == nC && loss.CBankYFreqHz == spec.FreqHz;
  std::array<complex, kMaxBankRelays> single{};
  const int32_t nBits = std::min<int32_t>(spec.CBits, kMaxBankRelays);
  for (int32_t i = 0; i < nBits && !bankCached; ++i) {
    const double b = w * spec.CValues[static_cast<size_t>(i)];
    complex yi{loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yi = Recip(Recip(yi) + loss.RContact);
    single[static_cast<size_t>(i)] = yi;
  }
  // The sum of a code is the sum of its lower bits plus its highest bit's capacitor: the
  // same additions in the same order as adding bit by bit from the lowest.
  static thread_local std::vector<complex> codeSum;
  const size_t nCodes = size_t{1} << nBits;
  const bool bySum = !bankCached && nCodes == nC;
  if (bySum) {
    codeSum.resize(nCodes);
    codeSum[0] = complex{};
    for (size_t high = 0; high < static_cast<size_t>(nBits) && high < single.size(); ++high) {
      const size_t bit = size_t{1} << high;
      for (size_t code = bit; code < 2 * bit; ++code) codeSum[code] = codeSum[code - bit] + single[high];
    }
  }
  for (size_t c = 0; c < nC; ++c) {
    if (bankCached) {
      t.YC[c] = loss.CBankY[c];
    } else {
      complex y{};
      const int32_t code = spec.CCodes[c];
      if (bySum && code >= 0 && static_cast<size_t>(code) < nCodes) {
        y = codeSum[static_cast<size_t>(code)];
      } else {
        for (int32_t i = 0; i < nBits; ++i)
          if (code & (int32_t{1} << i)) y = y + single[static_cast<size_t>(i)];
      }
      // Abs(y) > 0 without the square root: y is neither zero nor NaN.
      const bool nonZero = !std::isnan(y.re) && !std::isnan(y.im) && (y.re != 0.0 || y.im != 0.0);
      if (loss.RContact > 0.0 && nonZero) y = Recip(Recip(y) + loss.RContact);
      if (spec.Balanced) y = y * 0.5;
      t.YC[c] = y;
    }
    t.GCMin = std::min(t.GCMin, t.YC[c].re);
    t.GCMax = std::max(t.GCMax, t.YC[c].re);
    if (spec.Balanced && c >= 1 && spec.CTotals[c] > 0.0) {
      t.ZS[c] = Recip(t.YC[c]) + m * loss.RSeries;
      t.RSMin = std::min(t.RSMin, t.ZS[c].re);
      t.RSMax = std::max(t.RSMax, t.ZS[c].re);
      if (t.FirstSeriesC == static_cast<int32_t>(nC)) t.FirstSeriesC = static_cast<int32_t>(c);
    }
  }
  Envelopes(nC, 0, [&](size_t c) { return t.YC[c].im; }, t.BCPrefixMax, t.BCSuffixMin);
  if (spec.Balanced) {
    t.RSSpan.Build(nC, t.FirstSeriesC, [&](size_t c) { return t.ZS[c].re; });
    Envelopes(nC, t.FirstSeriesC, [&](size_t c) { return t.ZS[c].im; }, t.XSPrefixMax, t.XSSuffixMin);
  }

  t.ZLBoxes = TBlockBoxes{};
  t.YCBoxes = TBlockBoxes{};
  t.YLBoxes = TBlockBoxes{};
  t.ZSBoxes = TBlockBoxes{};
  t.YXBoxes = TBlockBoxes{};
  t.PairB.clear();
  t.PairK.clear();
  t.PairC.clear();
  t.PairGLo.clear();
  t.PairGHi.clear();

  t.YX.assign(nK, complex{});
  for (size_t k = 1; k < nK; ++k) {
    const double cAnt = spec.CAntTotals[k];
    if (!(cAnt > 0.0)) continue;
    const double b = w * cAnt;
    complex yx{loss.QC > 0.0 ? b / loss.QC : 0.0, b};
    if (loss.RContact > 0.0) yx = Recip(Recip(yx) + loss.RContact);
    t.YX[k] = yx;
  }
  ExtraBounds(t);
}

namespace {

// The tables of a tuner for one thread, for the loads of a readout, a table or a sweep,
// whose TLossSpec carries none: rebuilt when anything they depend on differs.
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

// The first index of an ascending table whose entry is not before(entry), found by steps
// growing from `hint` (where the last such search of the same kind ended) and bisection.
template <class Before>
int32_t PartitionNear(const TDoubleArr& a, int32_t& hint, Before before) {
  const auto n = static_cast<int32_t>(a.size());
  const int32_t h = std::clamp(hint, 0, n);
  int32_t lo, hi;
  if (h < n && before(a[static_cast<size_t>(h)])) {
    lo = h + 1;
    int32_t probe = h + 1, step = 1;
    while (probe < n && before(a[static_cast<size_t>(probe)])) {
      lo = probe + 1;
      probe = h + 1 + step;
      step *= 2;
    }
    hi = std::min(probe, n);
  } else {
    hi = h;
    int32_t probe = h - 1, step = 1;
    while (probe >= 0 && !before(a[static_cast<size_t>(probe)])) {
      hi = probe;
      probe = h - 1 - step;
      step *= 2;
    }
    lo = std::max(probe + 1, 0);
  }
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (before(a[static_cast<size_t>(mid)])) lo = mid + 1;
    else hi = mid;
  }
  hint = lo;
  return lo;
}

// Where the last search of one kind ended, for the next.
struct THint {
  int32_t A = 0, B = 0;
};

// The last index whose entry is at or below x (-1 when none).
int32_t FloorNear(const TDoubleArr& a, double x, int32_t& hint) {
  return PartitionNear(a, hint, [x](double v) { return v <= x; }) - 1;
}

// The indexes from `first` whose value may lie in [lo, hi], by the envelopes.
TIndexRange RangeOf(const TDoubleArr& prefixMax, const TDoubleArr& suffixMin, int32_t first, double lo, double hi,
                    THint& hint) {
  TIndexRange r;
  if (!(lo <= hi)) return r;
  r.First = std::max(first, PartitionNear(prefixMax, hint.A, [lo](double v) { return v < lo; }));
  r.Last = PartitionNear(suffixMin, hint.B, [hi](double v) { return v <= hi; }) - 1;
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
  // The smallest index at or above i in the ranges, or -1.
  int32_t AtOrAfter(int32_t i) const {
    for (int32_t k = 0; k < Count; ++k) {
      if (i < R[k].First) return R[k].First;
      if (i <= R[k].Last) return i;
    }
    return -1;
  }
  // The largest index at or below i in the ranges, or -1.
  int32_t AtOrBefore(int32_t i) const {
    for (int32_t k = Count - 1; k >= 0; --k) {
      if (i > R[k].Last) return R[k].Last;
      if (i >= R[k].First) return i;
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

// The negative and positive ranges of v, [nLo, nHi] and [pLo, pHi], narrowed to where
// Im(1/(u + jv)) = -v/(u² + v²) can lie in [imLo, imHi] for some u >= uLo > 0: a bound
// above 0 needs v < 0, one below 0 needs v > 0, and |v| then lies between the two roots
// of |v|/(u² + v²) = m, whose span only shrinks as u grows.
void NarrowBySign(double uLo, double imLo, double imHi, double& nLo, double& nHi, double& pLo, double& pHi) {
  if (!(uLo > 0.0) || !std::isfinite(uLo)) return;
  const auto roots = [uLo](double m, double& v1, double& v2) {
    const double disc = 1.0 - 4.0 * m * m * uLo * uLo;
    if (!(disc >= 0.0)) return false;
    const double sq = std::sqrt(disc);
    v1 = 2.0 * m * uLo * uLo / (1.0 + sq) * (1.0 - 1e-9);
    v2 = (1.0 + sq) / (2.0 * m) * (1.0 + 1e-9);
    return true;
  };
  double v1, v2;
  if (imLo > 0.0) {
    pLo = 1.0;
    pHi = 0.0;
    if (!roots(imLo, v1, v2)) {
      nLo = 1.0;
      nHi = 0.0;
      return;
    }
    nLo = std::max(nLo, -v2);
    nHi = std::min(nHi, -v1);
  }
  if (imHi < 0.0) {
    nLo = 1.0;
    nHi = 0.0;
    if (!roots(-imHi, v1, v2)) {
      pLo = 1.0;
      pHi = 0.0;
      return;
    }
    pLo = std::max(pLo, v1);
    pHi = std::min(pHi, v2);
  }
}

// Where a better setting's impedance (or admittance) must lie: a disk, infinite until a
// first setting has been found.
struct TDisk {
  double Cx = 0.0, Cy = 0.0, R = kInf, R2 = kInf;
  double BoxR2 = kInf;  // the square of the radius with the margin of a box test (MissesBox)
  static TDisk Of(double cx, double cy, double r) {
    const double rb = r * (1.0 + 1e-9) + 1e-9 * (std::fabs(cx) + std::fabs(cy));
    return {cx, cy, r, r * r, rb * rb};
  }
  bool Finite() const { return R < kInf; }
  bool Outside(complex p) const {
    const double dx = p.re - Cx, dy = p.im - Cy;
    return dx * dx + dy * dy > R2;
  }
};

// A box of the complex plane, [ReLo, ReHi] × [ImLo, ImHi].
struct TBox {
  double ReLo, ReHi, ImLo, ImHi;
  // Grown by a relative `rel` of its largest coordinate, for rounding.
  TBox Widened(double rel) const {
    const double e = rel * std::max({std::fabs(ReLo), std::fabs(ReHi), std::fabs(ImLo), std::fabs(ImHi)}) + 1e-300;
    return {ReLo - e, ReHi + e, ImLo - e, ImHi + e};
  }
};

// A box holding 1/z for every z in the box `z`; false when `z` holds the origin or is not
// finite. Re 1/z = x/(x² + y²) and Im 1/z = -y/(x² + y²) take their extremes on the box's
// edges: at the corners, where x = ±y along an edge (the extremes of x/(x² + y²) over x,
// and of y/(x² + y²) over y), and where an edge crosses an axis.
bool InvertBox(const TBox& z, TBox& out) {
  if (!std::isfinite(z.ReLo) || !std::isfinite(z.ReHi) || !std::isfinite(z.ImLo) || !std::isfinite(z.ImHi)) return false;
  if (z.ReLo <= 0.0 && z.ReHi >= 0.0 && z.ImLo <= 0.0 && z.ImHi >= 0.0) return false;
  out = {kInf, -kInf, kInf, -kInf};
  const auto take = [&](double x, double y) {
    const double d = x * x + y * y;
    if (!(d > 0.0)) return;
    out.ReLo = std::min(out.ReLo, x / d);
    out.ReHi = std::max(out.ReHi, x / d);
    out.ImLo = std::min(out.ImLo, -y / d);
    out.ImHi = std::max(out.ImHi, -y / d);
  };
  const double xs[2] = {z.ReLo, z.ReHi}, ys[2] = {z.ImLo, z.ImHi};
  for (const double x : xs)
    for (const double y : ys) take(x, y);
  for (const double y : ys) {
    // Along a horizontal edge: x = ±|y|, and the imaginary axis.
    for (const double x : {std::fabs(y), -std::fabs(y), 0.0})
      if (x >= z.ReLo && x <= z.ReHi) take(x, y);
  }
  for (const double x : xs) {
    for (const double y : {std::fabs(x), -std::fabs(x), 0.0})
      if (y >= z.ImLo && y <= z.ImHi) take(x, y);
  }
  return out.ReLo <= out.ReHi && out.ImLo <= out.ImHi;
}

// At most eight closed intervals of the real line, ascending; the whole line to start with.
struct TRealSet {
  double Lo[8] = {-kInf}, Hi[8] = {kInf};
  int32_t Count = 1;
  void Within(double lo, double hi) {
    int32_t n = 0;
    for (int32_t i = 0; i < Count; ++i) {
      const double a = std::max(Lo[i], lo), b = std::min(Hi[i], hi);
      if (a <= b) {
        Lo[n] = a;
        Hi[n++] = b;
      }
    }
    Count = n;
  }
  // Takes out the open interval (lo, hi); nothing when the set has no room for one more.
  void Without(double lo, double hi) {
    if (!(lo < hi) || Count >= 8) return;
    double nLo[8], nHi[8];
    int32_t n = 0;
    for (int32_t i = 0; i < Count; ++i) {
      if (Hi[i] <= lo || Lo[i] >= hi) {
        nLo[n] = Lo[i];
        nHi[n++] = Hi[i];
        continue;
      }
      if (Lo[i] <= lo) {
        nLo[n] = Lo[i];
        nHi[n++] = lo;
      }
      if (Hi[i] >= hi) {
        nLo[n] = hi;
        nHi[n++] = Hi[i];
      }
    }
    std::copy(nLo, nLo + n, Lo);
    std::copy(nHi, nHi + n, Hi);
    Count = n;
  }
};

// A disk of the complex plane that bounds where a point may lie: inside it (closed) or
// outside its open interior; Margin is how far centre and radius may be off by rounding.
struct TDiskBound {
  complex Centre;
  double Radius = 0.0;
  double Margin = 0.0;
  bool Inside = false;
  bool Valid = false;
};

// Narrows `b` to the imaginary parts of those Y = g + jb, g in [gA, gB], that the disk
// bound allows, keeping rather more than less by the bound's margin.
void NarrowByDisk(TRealSet& b, const TDiskBound& d, double gA, double gB) {
  const double mx = d.Centre.re, my = d.Centre.im, m = d.Margin;
  if (!d.Valid || !std::isfinite(gA) || !std::isfinite(gB) || !(gA <= gB) || !std::isfinite(mx) ||
      !std::isfinite(my) || !std::isfinite(d.Radius) || !std::isfinite(m))
    return;
  if (d.Inside) {
    // The chord over the strip's nearest real part.
    const double r = d.Radius + m;
    const double gap = gA > mx ? gA - mx : (gB < mx ? mx - gB : 0.0);
    if (gap > r) {
      b.Count = 0;
      return;
    }
    const double h = std::sqrt(r * r - gap * gap);
    b.Within(my - h - m, my + h + m);
  } else {
    // Only the chord over the strip's farthest real part is lost.
    const double r = d.Radius - m;
    if (!(r > 0.0)) return;
    const double far = std::max(std::fabs(gA - mx), std::fabs(gB - mx));
    if (far >= r) return;
    const double h = std::sqrt(r * r - far * far) - m;
    if (h > 0.0) b.Without(my - h, my + h);
  }
}

// The bound on Y whose inverse W = 1/Y lies in the closed disk (c, rho) (inside) or
// outside its open interior, rho known to within `margin`. The inversion maps the disk's
// circle to the circle with centre conj(c)/d and radius rho/|d|, d = |c|² - rho²; the disk
// itself goes to that circle's inside when the origin lies outside the disk (d > 0), to its
// outside otherwise. Rounding grows with (|c|² + rho²)/|d|; a circle (nearly) through the
// origin, whose image is (nearly) a line, bounds nothing.
TDiskBound InverseDiskBound(complex c, double rho, bool inside, double margin) {
  TDiskBound b;
  rho = inside ? rho + margin : rho - margin;
  if (!(rho > 0.0)) return b;
  const double n2 = Norm2(c), d = n2 - rho * rho;
  if (!std::isfinite(d) || !(std::fabs(d) > 1e-9 * (n2 + rho * rho))) return b;
  b.Centre = {c.re / d, -c.im / d};
  b.Radius = rho / std::fabs(d);
  b.Margin = 1e-13 * (n2 + rho * rho) / std::fabs(d) * (b.Radius + std::fabs(b.Centre.re) + std::fabs(b.Centre.im));
  b.Inside = inside == (d > 0.0);
  b.Valid = std::isfinite(b.Centre.re) && std::isfinite(b.Centre.im) && std::isfinite(b.Radius);
  return b;
}

// Where V may lie for Re(1/V) (imaginary: Im(1/V)) to be at least (atLeast) or at most t:
// with 1/V = (Re V - j Im V)/|V|², the bound is the disk of radius 1/(2|t|) about 1/(2t)
// (Im: about -j/(2t)), V inside it for "at least t > 0" and "at most t < 0", outside it
// otherwise. t = 0 bounds a half-plane; it is left out (nothing narrowed).
TDiskBound ReciprocalBound(double t, bool imaginary, bool atLeast) {
  TDiskBound d;
  if (!(t != 0.0) || !std::isfinite(t)) return d;
  d.Valid = true;
  d.Radius = 0.5 / std::fabs(t);
  d.Margin = 1e-14 * d.Radius;
  d.Centre = imaginary ? complex{0.0, -0.5 / t} : complex{0.5 / t, 0.0};
  d.Inside = atLeast == (t > 0.0);
  return d;
}

// True when no point of the box can meet the disk bound: the box misses an inside bound's
// disk, or lies wholly within an outside bound's (all its corners inside, the disk convex).
bool BoxOutsideBound(const TBox& box, const TDiskBound& d) {
  if (!d.Valid) return false;
  const double m = d.Margin + 1e-9 * (d.Radius + std::fabs(d.Centre.re) + std::fabs(d.Centre.im));
  if (d.Inside) {
    const double dx = std::max({box.ReLo - d.Centre.re, d.Centre.re - box.ReHi, 0.0});
    const double dy = std::max({box.ImLo - d.Centre.im, d.Centre.im - box.ImHi, 0.0});
    const double r = d.Radius + m;
    return dx * dx + dy * dy > r * r;
  }
  const double r = d.Radius - m;
  if (!(r > 0.0)) return false;
  const double fx = std::max(std::fabs(box.ReLo - d.Centre.re), std::fabs(box.ReHi - d.Centre.re));
  const double fy = std::max(std::fabs(box.ImLo - d.Centre.im), std::fabs(box.ImHi - d.Centre.im));
  return fx * fx + fy * fy < r * r;
}

// A setting the search found (no initialisers: the search's list is filled as it goes).
struct TRelayCandidate {
  double SWR;
  double LossDB;  // when HasLoss
  TCoupling Coupling;
  int32_t K, L, C;
  bool HasLoss;
};

// The order of couplings among settings that tie: A, B, then the high-pass ones.
int32_t CouplingRank(TCoupling coupling) {
  switch (coupling) {
    case TCoupling::A:
    case TCoupling::AExtraC:
      return 0;
    case TCoupling::B:
    case TCoupling::BExtraC:
      return 1;
    case TCoupling::HighPassAnt:
      return 2;
    case TCoupling::HighPassTx:
      return 3;
    case TCoupling::None:
    case TCoupling::LineTuner:
    case TCoupling::Stepless:
    case TCoupling::Bypass:
      return 4;  // no relay setting has these
  }
  return 4;
}

bool EarlierInOrder(const TRelayCandidate& a, const TRelayCandidate& b) {
  if (a.K != b.K) return a.K < b.K;
  const int32_t ra = CouplingRank(a.Coupling), rb = CouplingRank(b.Coupling);
  if (ra != rb) return ra < rb;
  if (a.L != b.L) return a.L < b.L;
  return a.C < b.C;
}

// The exact search of one load. Every setting is reached through the coupling's outer
// bank (the capacitors across the load for A, the coil for B, the shunt coil for the
// high-pass coupling at the antenna, the series capacitors for the one at the transmitter)
// and a companion of the other bank. The input reflection is a Moebius map of the
// impedance (A, high-pass at the antenna) or admittance (B, high-pass at the transmitter)
// where the two branches meet, so every setting at least as good as the best so far lies
// in one disk there. The outer indexes whose branch can reach that disk for some companion
// form at most two ranges of the outer bank's envelopes; an outer index whose companions
// all lie in a box outside the disk is passed over, the others walk their companions from
// the perfect match outward while the disk's chord can still be reached. Only settings
// inside the disk are evaluated, each by its input SWR computed exactly as the lossy
// network computes it.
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
    PQ_ = Abs(P_ - Q_);
    nL_ = static_cast<int32_t>(t.ZL.size());
    nC_ = static_cast<int32_t>(t.YC.size());
    if (!t.YXBoxes.ReLo.empty()) {
      static thread_local std::vector<TBlockInverse> inverses;
      static thread_local uint64_t stamps = 0;
      if (inverses.size() < t.YXBoxes.ReLo.size()) inverses.resize(t.YXBoxes.ReLo.size());
      blockInverse_ = inverses.data();
      stamp_ = ++stamps;
    }
  }

  void Run() {
    const bool allowA = !s_.OnlyTxSide, allowB = !s_.OnlyAntSide;
    const auto nK = static_cast<int32_t>(t_.YX.size());
    if (nL_ == 0 || nC_ == 0) return;
    // First each coupling at its ideal values, then everything else that can still win.
    for (const bool prime : {true, false}) {
      // The plain network is tried at its ideal values first, and of many extra
      // capacitances an even sample, so that the disk is small before the searches over
      // all of them begin (one start for each would cost more than it saves).
      if (prime && nK >= static_cast<int32_t>(kManyExtraTotals)) {
        const int32_t step = std::max<int32_t>(1, (nK - 1) / kExtraSamples);
        for (int32_t k = 1; k < nK; k += step) {
          const complex z1 = Recip(yLoad_ + t_.YX[static_cast<size_t>(k)]);
          primed_ = false;
          if (allowA) SearchA(k, z1, true);
          if (allowB) SearchB(k, z1, true);
        }
      }
      // Coupling A and B with extra capacitance are searched coil by coil over all of them
      // where they can.
      bool extraA = false, extraB = false;
      for (int32_t k = 0; k < (prime ? std::min(nK, 1) : nK); ++k) {
        if (k == 1 && allowB) extraB = SearchBExtra();
        if (k == 1 && allowA) extraA = SearchAExtra();
        if (k == 1 && (extraA || !allowA) && (extraB || !allowB)) break;
        const bool a = allowA && (k == 0 || (!extraA && ExtraMayReachA(k)));
        const bool b = allowB && (k == 0 || !extraB);
        if (!a && !b) continue;
        const complex z1 = Recip(yLoad_ + t_.YX[static_cast<size_t>(k)]);
        primed_ = k == 0;
        if (a) SearchA(k, z1, prime);
        if (b) SearchB(k, z1, prime);
      }
      primed_ = true;
      if (s_.Balanced) {
        if (allowA) SearchHighPassAnt(prime);
        if (allowB) SearchHighPassTx(prime);
      }
    }
  }

  // The winner: its loss result and match fields.
  bool Finish(TMatchResult& match, TLossResult& lossResult) {
    TRelayCandidate* win = nullptr;
    if (count_ == 0) {
      if (!haveSentinel_) return false;
      win = &sentinel_;
    } else {
      for (int32_t i = 0; i < count_; ++i) {
        TRelayCandidate& c = list_[static_cast<size_t>(i)];
        if (count_ > 1) LossOf(c);
        if (!win || c.LossDB < win->LossDB || (c.LossDB == win->LossDB && EarlierInOrder(c, *win))) win = &c;
      }
    }
    lossResult = FullLosses(*win);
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
  // How often one outer loop narrows its ranges after the best improved: each time costs
  // more than the few outer indexes it usually saves.
  static constexpr int32_t kOuterRecomputes = 0;

  double SwrOfInput(complex y) const { return SwrFromGamma(Abs(ZToGamma(Recip(y), Z0_))); }

  TLossResult FullLosses(const TRelayCandidate& c) const {
    const double cAnt = c.K >= 1 ? s_.CAntTotals[static_cast<size_t>(c.K)] : s_.CAnt;
    return LossesOf(s_, loss_, c.Coupling, c.L, c.C, zLoad_, cAnt, t_.Q);
  }

  // The tuner loss of a setting that ties with others.
  void LossOf(TRelayCandidate& c) const {
    if (c.HasLoss) return;
    c.LossDB = FullLosses(c).LossDB;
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
      const double inv = 1.0 / (1.0 - s);
      const complex c = (P_ - Q_ * s) * inv;
      double r = std::sqrt(s) * PQ_ * inv;
      r = r * (1.0 + 1e-7) + 1e-9 * (std::fabs(c.re) + std::fabs(c.im) + r);
      dz_ = TDisk::Of(c.re, c.im, r);
    } else {
      dz_ = TDisk{};
    }
    // Admittance plane (B, 8): |Γ|² = |Y − G0|²/|Y + G0|².
    if (T < 1.0) {
      const double inv = 1.0 / (1.0 - T);
      const double cx = G0_ * (1.0 + T) * inv;
      double r = 2.0 * G0_ * std::sqrt(T) * inv;
      r = r * (1.0 + 1e-7) + 1e-9 * (cx + r);
      dy_ = TDisk::Of(cx, 0.0, r);
    } else {
      dy_ = TDisk{};
    }
  }

  void Offer(double swr, int32_t k, TCoupling coupling, int32_t l, int32_t c) {
    TRelayCandidate cand;
    cand.HasLoss = false;
    cand.LossDB = 0.0;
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
        if (o.LossDB > w.LossDB || (o.LossDB == w.LossDB && EarlierInOrder(w, o))) worst = i;
      }
      if (worst < 0) return;
      list_[static_cast<size_t>(worst)] = cand;
      return;
    }
    list_[static_cast<size_t>(count_++)] = cand;
  }

  // ---- Coupling A: the bank across the (extra-capacitance) load, the coil toward the transmitter.
  // Where Im Y2 may lie when Re Y2 lies in [gLo, gHi], for Z2 = 1/Y2 to meet a coil whose
  // reactance brings it into the disk's height and whose resistance, growing with that
  // reactance, into its width: [nLo, nHi] and [pLo, pHi]. False when nowhere.
  bool WindowA(double gLo, double gHi, double xLo, double xHi, double& nLo, double& nHi, double& pLo, double& pHi,
               double& vCap) const {
    const int32_t lTop = std::min(FloorNear(t_.XL, xHi, hints_[kOuterACoilTop].A), nL_ - 1);
    const int32_t lBottom = std::max(FloorNear(t_.XL, xLo, hints_[kOuterACoilBottom].A), 0);
    if (lTop < 0 || lBottom > lTop) return false;
    double rLo, rHi;
    t_.RLSpan.Bounds(lBottom, lTop, rLo, rHi);
    const double e = 1e-9 * (std::fabs(dz_.Cx) + dz_.R + std::fabs(rHi) + std::fabs(rLo));
    double vMin;
    if (!InverseWindow(gLo, gHi, dz_.Cx - dz_.R - rHi - e, dz_.Cx + dz_.R - rLo + e, vMin, vCap)) return false;
    // The coil adds reactance from XL.front() to XL.back(): Im Z2 must lie that far below the disk.
    const double ei = 1e-9 * (std::fabs(dz_.Cy) + dz_.R + t_.XL.back());
    nLo = -vCap;
    nHi = -vMin;
    pLo = vMin;
    pHi = vCap;
    NarrowBySign(gLo, dz_.Cy - dz_.R - t_.XL.back() - ei, dz_.Cy + dz_.R - t_.XL.front() + ei, nLo, nHi, pLo, pHi);
    return true;
  }

  TIndexRanges OuterA(complex y1) const {
    TIndexRanges out;
    if (!dz_.Finite()) {
      out.Add({0, nC_ - 1});
      return out;
    }
    const double gLo = y1.re + t_.GCMin, gHi = y1.re + t_.GCMax;
    double nLo, nHi, pLo, pHi, vCap;
    // Z2's reactance is never below -1/(2 Re Y2).
    if (!WindowA(gLo, gHi, -kInf, dz_.Cy + dz_.R + (gLo > 0.0 ? 0.5 / gLo : kInf), nLo, nHi, pLo, pHi, vCap))
      return out;
    const double eb = 1e-9 * (std::fabs(y1.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, nLo - y1.im - eb, nHi - y1.im + eb, hints_[kOuterA0]));
    out.Add(RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, pLo - y1.im - eb, pHi - y1.im + eb, hints_[kOuterA1]));
    return out;
  }

  // Whether coupling A with extra capacitance k can have a setting inside the disk: the
  // window of OuterA over the conductances of every extra capacitance at once, with the
  // whole bank's susceptance, narrows the extra capacitances to at most two ranges. They
  // are worked out again when the disk shrank.
  bool ExtraMayReachA(int32_t k) {
    if (!dz_.Finite()) return true;
    if (extraAVersion_ != version_) {
      extraAVersion_ = version_;
      extraA_ = TIndexRanges{};
      // Re Y1 carries the rounding of Y1 through Z1, up to some ulps of |Y1|.
      const double er = 1e-12 * (std::fabs(yLoad_.re) + std::fabs(yLoad_.im) + t_.BXAbsMax + t_.GXMax) + 1e-300;
      const double gLo = yLoad_.re + t_.GXMin + t_.GCMin - er;
      const double gHi = yLoad_.re + t_.GXMax + t_.GCMax + er;
      double nLo, nHi, pLo, pHi, vCap;
      if (WindowA(gLo, gHi, -kInf, dz_.Cy + dz_.R + (gLo > 0.0 ? 0.5 / gLo : kInf), nLo, nHi, pLo, pHi, vCap)) {
        // Margins at least those of OuterA for every extra capacitance, and for the
        // rounding of Y1 through Z1.
        const double eb = 2e-9 * (std::fabs(yLoad_.im) + t_.BXAbsMax + (vCap < kInf ? vCap : 0.0)) + 1e-300;
        const double bcLo = t_.BCSuffixMin.front(), bcHi = t_.BCPrefixMax.back();
        extraA_.Add(RangeOf(t_.BXPrefixMax, t_.BXSuffixMin, 1, nLo - eb - bcHi - yLoad_.im, nHi + eb - bcLo - yLoad_.im,
                            hints_[kExtraA0]));
        extraA_.Add(RangeOf(t_.BXPrefixMax, t_.BXSuffixMin, 1, pLo - eb - bcHi - yLoad_.im, pHi + eb - bcLo - yLoad_.im,
                            hints_[kExtraA1]));
      }
    }
    return extraA_.AtOrAfter(k) == k;
  }

  // The coils for one capacitor combination (z2: the bank across the load): those within
  // the disk's chord over the coils' resistances, from the perfect match outward.
  void InnerA(int32_t k, TCoupling coupling, int32_t c, complex z2) {
    // Every coil reaches Re z2 + [RLMin, RLMax] and Im z2 + [XL first, XL last].
    if (dz_.Finite() &&
        MissesBox(dz_, z2.re + t_.RLMin, z2.re + t_.RLPrefixMax.back(), z2.im + t_.XL.front(), z2.im + t_.XL.back()))
      return;
    const int32_t start = FloorNear(t_.XL, P_.im - z2.im, hints_[kInnerAStart].A);
    // No coil past the disk's top (bottom) can reach it: the coils' resistance is bounded
    // by their reactance up to there.
    TIndexRange all{0, nL_ - 1};
    WalkBand(all, start, dz_, z2.re,
             [&](int32_t a, int32_t b, double& lo, double& hi) {
               const double xTop = std::min(t_.XL[static_cast<size_t>(b)], dz_.Cy + dz_.R - z2.im);
               const double xBottom = std::max(t_.XL[static_cast<size_t>(a)], dz_.Cy - dz_.R - z2.im);
               if (t_.Q > 0.0) {
                 // Bounds of x/Q, so that the rounding of x/Q in the tables stays inside them.
                 lo = t_.AMin + xBottom / t_.Q * (1.0 - 1e-12);
                 hi = t_.AMax + xTop / t_.Q * (1.0 + 1e-12);
               } else {
                 lo = t_.AMin;
                 hi = t_.AMax;
               }
               if (hi < lo) hi = lo;
             },
             [&](int32_t l) { return t_.XL[static_cast<size_t>(l)] + z2.im - dz_.Cy; },
             [&](int32_t l) { return t_.XL[static_cast<size_t>(l)] + z2.im - dz_.Cy; },
             t_.ZLBoxes, z2,
             [&](int32_t l) {
               const complex z3 = z2 + t_.ZL[static_cast<size_t>(l)];
               if (dz_.Finite() && dz_.Outside(z3)) return false;
               const uint64_t v = version_;
               Offer(SwrOfInput(Recip(z3) + t_.YIn), k, coupling, l, c);
               return v != version_;
             });
  }






  void SearchA(int32_t k, complex z1, bool prime) {
    const complex y1 = Recip(z1);
    const TCoupling coupling = k ? cplAExtraC : cplA;
    const double rt = P_.re - t_.RLMin;
    const double b2 = rt > 0.0 ? y1.re / rt - y1.re * y1.re : -1.0;
    const double b = b2 > 0.0 ? std::sqrt(b2) : 0.0;
    const double ideal[2] = {-b - y1.im, b - y1.im};
    OuterWalks(0, nC_, [&] { return OuterA(y1); }, FloorOf(t_.BCSuffixMin, ideal[0], hints_[kStartA].A),
               FloorOf(t_.BCSuffixMin, ideal[1], hints_[kStartA].B), prime,
               [&](int32_t c) { InnerA(k, coupling, c, Recip(y1 + t_.YC[static_cast<size_t>(c)])); });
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
      const int32_t lTop = FloorNear(t_.XL, (vCap - z1.im) * (1.0 + 1e-9) + 1e-9 * std::fabs(z1.im),
                                     hints_[kOuterBCoilTop].A);
      if (lTop < 0) return out;
      if (!InverseWindow(uLo, z1.re + t_.RLPrefixMax[static_cast<size_t>(lTop)], gLo, gHi, vMin, vCap)) return out;
    }
    // The bank adds susceptance from its first to its last combination.
    const double bcLo = t_.BCSuffixMin.front(), bcHi = t_.BCPrefixMax.back();
    const double ei = 1e-9 * (dy_.R + std::fabs(t_.YIn.im) + std::fabs(bcHi) + std::fabs(bcLo));
    double nLo = -vCap, nHi = -vMin, pLo = vMin, pHi = vCap;
    NarrowBySign(uLo, -dy_.R - t_.YIn.im - bcHi - ei, dy_.R - t_.YIn.im - bcLo + ei, nLo, nHi, pLo, pHi);
    const double ex = 1e-9 * (std::fabs(z1.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
    out.Add(RangeOf(t_.XL, t_.XL, 0, nLo - z1.im - ex, nHi - z1.im + ex, hints_[kOuterB0]));
    out.Add(RangeOf(t_.XL, t_.XL, 0, pLo - z1.im - ex, pHi - z1.im + ex, hints_[kOuterB1]));
    return out;
  }

  void InnerB(int32_t k, TCoupling coupling, int32_t l, complex y2) {
    const double base = y2.im + t_.YIn.im;
    const double g = y2.re + t_.YIn.re;
    if (dy_.Finite() && MissesBox(dy_, g + t_.GCMin, g + t_.GCMax, base + t_.BCSuffixMin.front(),
                                  base + t_.BCPrefixMax.back()))
      return;
    const int32_t start = FloorOf(t_.BCSuffixMin, -base, hints_[kInnerBStart].A);
    TIndexRange all{0, nC_ - 1};
    WalkBand(all, start, dy_, g,
             [&](int32_t, int32_t, double& lo, double& hi) {
               lo = t_.GCMin;
               hi = t_.GCMax;
             },
             [&](int32_t c) { return t_.BCSuffixMin[static_cast<size_t>(c)] + base; },
             [&](int32_t c) { return t_.BCPrefixMax[static_cast<size_t>(c)] + base; },
             t_.YCBoxes, complex{g, base},
             [&](int32_t c) {
               const complex y4 = (y2 + t_.YC[static_cast<size_t>(c)]) + t_.YIn;
               if (dy_.Finite() && dy_.Outside(y4)) return false;
               const uint64_t v = version_;
               Offer(SwrOfInput(y4), k, coupling, l, c);
               return v != version_;
             });
  }






  // Coupling A with every extra capacitance at once, the coil outermost: for one coil the
  // disk less the coil's branch is a disk for Z2 = 1/Y2 (Z3 = Z2 + ZL lies in the disk), so
  // Y2 lies in its inverse, a disk or the outside of one (where that inverse is nearly a
  // line: the disk's width and height less the coil's bound Re Z2 and Im Z2). Y2 is the
  // load's admittance plus an extra capacitance and a capacitor combination, whose
  // conductances leave a narrow strip of real parts; over it the bounds leave a few ranges
  // of Im Y2, and so of the pairs' summed susceptances. False when the tables hold no pairs
  // or there is no disk yet: the caller then walks each extra capacitance on its own.
  bool SearchAExtra() {
    if (t_.PairB.empty()) return false;
    if (!dz_.Finite()) return false;
    const double bcHi = std::fabs(t_.BCPrefixMax.back()) + std::fabs(t_.BCSuffixMin.front());
    const double er = 1e-12 * (std::fabs(yLoad_.re) + std::fabs(yLoad_.im) + t_.BXAbsMax + std::fabs(t_.GXMax) + bcHi +
                               std::fabs(t_.GCMax)) + 1e-300;
    const double gA = yLoad_.re + t_.GXMin + t_.GCMin - er, gB = yLoad_.re + t_.GXMax + t_.GCMax + er;
    const double eb = 1e-9 * (std::fabs(yLoad_.im) + t_.BXAbsMax + bcHi) + 1e-300;
    for (int32_t l = 0; l < nL_; ++l) {
      const complex zl = t_.ZL[static_cast<size_t>(l)];
      const double e = 1e-7 * (std::fabs(dz_.Cx) + std::fabs(dz_.Cy) + dz_.R + std::fabs(zl.re) + std::fabs(zl.im)) +
                       1e-300;
      const complex dzc{dz_.Cx, dz_.Cy};
      // The disk's own inverse; where it is (nearly) a line, the bounds of Re Z2 and Im Z2.
      TDiskBound bounds[5] = {InverseDiskBound(dzc - zl, dz_.R, true, 1e-14 * (Abs(dzc) + Abs(zl) + dz_.R))};
      if (!bounds[0].Valid) {
        bounds[1] = ReciprocalBound(dz_.Cx - dz_.R - zl.re - e, false, true);
        bounds[2] = ReciprocalBound(dz_.Cx + dz_.R - zl.re + e, false, false);
        bounds[3] = ReciprocalBound(dz_.Cy - dz_.R - zl.im - e, true, true);
        bounds[4] = ReciprocalBound(dz_.Cy + dz_.R - zl.im + e, true, false);
      }
      const auto within = [&](double ga, double gb) {
        TRealSet b;
        for (const TDiskBound& d : bounds)
          if (b.Count > 0) NarrowByDisk(b, d, ga, gb);
        return b;
      };
      const TRealSet b = within(gA, gB);
      const auto n = static_cast<int32_t>(t_.PairB.size());
      for (int32_t q = 0; q < b.Count; ++q) {
        const double lo = b.Lo[q] - yLoad_.im - eb, hi = b.Hi[q] - yLoad_.im + eb;
        int32_t p = PartitionNear(t_.PairB, hints_[kPairs].A, [lo](double v) { return v < lo; });
        while (p < n && t_.PairB[static_cast<size_t>(p)] <= hi) {
          // The pairs of one block, whose conductances span less than the whole strip,
          // narrowed once more by the block's own strip.
          const auto blk = static_cast<size_t>(p / kPairBlock);
          const int32_t end = std::min(n, static_cast<int32_t>((blk + 1) * kPairBlock));
          const TRealSet bb = within(yLoad_.re + t_.PairGLo[blk] - er, yLoad_.re + t_.PairGHi[blk] + er);
          for (; p < end && t_.PairB[static_cast<size_t>(p)] <= hi; ++p) {
            const double v = t_.PairB[static_cast<size_t>(p)] + yLoad_.im;
            bool in = false;
            for (int32_t w = 0; w < bb.Count && !in; ++w) in = v >= bb.Lo[w] - eb && v <= bb.Hi[w] + eb;
            if (!in) continue;
            const int32_t k = t_.PairK[static_cast<size_t>(p)], c = t_.PairC[static_cast<size_t>(p)];
            const complex y1 = Recip(Recip(yLoad_ + t_.YX[static_cast<size_t>(k)]));
            const complex z3 = Recip(y1 + t_.YC[static_cast<size_t>(c)]) + zl;
            if (dz_.Outside(z3)) continue;
            Offer(SwrOfInput(Recip(z3) + t_.YIn), k, cplAExtraC, l, c);
          }
        }
      }
    }
    return true;
  }

  // Whether no extra capacitance of block `b` can reach the disk with coil branch zl and any
  // capacitor combination: the box of Y1 over the block, inverted, shifted by zl and
  // inverted again, holds every Y2 of the block; the combinations whose susceptance can
  // bring it into the disk's height then add too little or too much conductance.
  bool BlockMissesB(int32_t b, complex zl, const TDiskBound* z2Bounds, int32_t z2BoundCount) const {
    const TBlockBoxes& x = t_.YXBoxes;
    const auto i = static_cast<size_t>(b);
    if (!(x.ReLo[i] <= x.ReHi[i]) || !(x.ImLo[i] <= x.ImHi[i]) || !dy_.Finite()) return false;
    // 1/Y1 over the block does not depend on the coil: worked out once per load.
    TBlockInverse& inv = blockInverse_[i];
    if (inv.Stamp != stamp_) {
      inv.Stamp = stamp_;
      const double er = 1e-12 * (std::fabs(yLoad_.re) + std::fabs(yLoad_.im) + std::fabs(x.ReHi[i]) +
                                 std::fabs(x.ImLo[i]) + std::fabs(x.ImHi[i])) + 1e-300;
      const TBox y1{yLoad_.re + x.ReLo[i] - er, yLoad_.re + x.ReHi[i] + er, yLoad_.im + x.ImLo[i] - er,
                    yLoad_.im + x.ImHi[i] + er};
      inv.Valid = InvertBox(y1, inv.W);
    }
    if (!inv.Valid) return false;
    const TBox& w = inv.W;
    const TBox z2{w.ReLo + zl.re, w.ReHi + zl.re, w.ImLo + zl.im, w.ImHi + zl.im};
    // First the bounds of Z2 itself, which cost no inversion.
    for (int32_t q = 0; q < z2BoundCount; ++q)
      if (BoxOutsideBound(z2.Widened(1e-12), z2Bounds[q])) return true;
    TBox y2;
    if (!InvertBox(z2.Widened(1e-12), y2)) return false;
    y2 = y2.Widened(1e-12);
    const double e = 1e-9 * (dy_.Cx + dy_.R + std::fabs(t_.YIn.im) + std::fabs(y2.ImLo) + std::fabs(y2.ImHi)) + 1e-300;
    THint h = hints_[kExtraBBlock];
    const TIndexRange c = RangeOf(t_.BCPrefixMax, t_.BCSuffixMin, 0, -y2.ImHi - t_.YIn.im - dy_.R - e,
                                  -y2.ImLo - t_.YIn.im + dy_.R + e, h);
    hints_[kExtraBBlock] = h;
    if (c.Last < c.First) return true;
    // Each aligned block of those combinations with its own box.
    const TBlockBoxes& yc = t_.YCBoxes;
    if (yc.ReLo.empty()) return false;
    const TBox in = y2.Widened(1e-12);
    // Rounding of the sums, from the largest parts any block has.
    const double f = 1e-12 * (std::fabs(t_.GCMax) + std::fabs(t_.BCSuffixMin.front()) + std::fabs(t_.BCPrefixMax.back()) +
                              std::fabs(t_.YIn.re) + std::fabs(t_.YIn.im)) + 1e-300;
    const TBox shifted{in.ReLo + t_.YIn.re - f, in.ReHi + t_.YIn.re + f, in.ImLo + t_.YIn.im - f, in.ImHi + t_.YIn.im + f};
    for (int32_t j = c.First / kRelayBlock; j <= c.Last / kRelayBlock; ++j) {
      const auto q = static_cast<size_t>(j);
      if (!(yc.ReLo[q] <= yc.ReHi[q]) || !(yc.ImLo[q] <= yc.ImHi[q])) return false;
      if (!MissesBox(dy_, shifted.ReLo + yc.ReLo[q], shifted.ReHi + yc.ReHi[q], shifted.ImLo + yc.ImLo[q],
                     shifted.ImHi + yc.ImHi[q]))
        return false;
    }
    return true;
  }

  // Coupling B with every extra capacitance at once, the coil outermost: for one coil, Re Y2
  // of Y2 = 1/(1/Y1 + ZL) must lie within the disk's width less the bank's conductance, and
  // Y1 = yLoad + YX runs over the extra capacitances on a narrow strip of real parts. Both
  // bounds of Re Y2 are disks for Z2 = 1/Y2 (Re 1/Z2 >= gLo within the circle of diameter
  // 1/gLo on the positive real axis, <= gHi outside that of 1/gHi), shifted by ZL for 1/Y1,
  // and disks again for Y1 after one more inversion; over the strip they leave a few ranges
  // of Im Y1, and so of extra capacitances by the envelopes of Im YX. So does the disk widened
  // by the bank's box, which holds every Y2 that a combination brings into the disk. Only
  // those extra capacitances, less the blocks BlockMissesB passes over, reach InnerB.
  // False for a few extra capacitances, or when there is no disk yet (nothing was offered):
  // the caller then walks each extra capacitance on its own.
  bool SearchBExtra() {
    // A few extra capacitances are cheaper one by one.
    if (t_.YX.size() < kManyExtraTotals || !dy_.Finite()) return false;
    const double er = 1e-12 * (std::fabs(yLoad_.re) + std::fabs(yLoad_.im) + t_.BXAbsMax + std::fabs(t_.GXMax)) + 1e-300;
    const double gA = yLoad_.re + t_.GXMin - er, gB = yLoad_.re + t_.GXMax + er;
    const double eb = 1e-9 * (std::fabs(yLoad_.im) + t_.BXAbsMax) + 1e-300;
    // The bounds of Z2 = 1/Y2, worked out again only when the disk shrank. (Bounds of Im Y2
    // from the bank's susceptance would narrow too little to pay.)
    TDiskBound bounds[3];
    uint64_t boundsVersion = ~version_;
    for (int32_t l = 0; l < nL_; ++l) {
      if (!dy_.Finite()) return false;
      if (boundsVersion != version_) {
        boundsVersion = version_;
        const double e = 1e-7 * (dy_.Cx + dy_.R + std::fabs(t_.GCMax) + std::fabs(t_.YIn.re)) + 1e-300;
        const double gLo = dy_.Cx - dy_.R - t_.GCMax - t_.YIn.re - e, gHi = dy_.Cx + dy_.R - t_.GCMin - t_.YIn.re + e;
        // Y2 + YC + YIn within the disk puts Y2 within the disk widened by half the diagonal
        // of the box of YC and moved by its centre: a disk for Y2, so one for Z2 = 1/Y2 too.
        const complex cover{dy_.Cx - t_.YIn.re - 0.5 * (t_.GCMin + t_.GCMax),
                            -t_.YIn.im - 0.5 * (t_.BCSuffixMin.front() + t_.BCPrefixMax.back())};
        const double coverR =
            dy_.R * (1.0 + 1e-12) +
            0.5 * std::hypot(t_.GCMax - t_.GCMin, t_.BCPrefixMax.back() - t_.BCSuffixMin.front()) * (1.0 + 1e-12) +
            1e-14 * (Abs(cover) + dy_.Cx);
        bounds[0] = InverseDiskBound(cover, coverR, true, 1e-14 * coverR);
        bounds[1] = ReciprocalBound(gLo, false, true);
        bounds[2] = ReciprocalBound(gHi, false, false);
      }
      const complex zl = t_.ZL[static_cast<size_t>(l)];
      // Each bound of Z2, less ZL, bounds 1/Y1, so its inverse bounds Y1.
      TRealSet b;
      for (const TDiskBound& d : bounds)
        if (d.Valid && b.Count > 0)
          NarrowByDisk(b, InverseDiskBound(d.Centre - zl, d.Radius, d.Inside, d.Margin + 1e-14 * (Abs(d.Centre) + Abs(zl))),
                       gA, gB);
      for (int32_t q = 0; q < b.Count; ++q) {
        const TIndexRange r = RangeOf(t_.BXPrefixMax, t_.BXSuffixMin, 1, b.Lo[q] - yLoad_.im - eb,
                                      b.Hi[q] - yLoad_.im + eb, hints_[kExtraB0 + std::min(q, 1)]);
        const bool blocks = !t_.YXBoxes.ReLo.empty();
        for (int32_t k = r.First; k <= r.Last; ++k) {
          if (blocks && (k == r.First || (k & (kExtraBlock - 1)) == 0) &&
              BlockMissesB(k / kExtraBlock, zl, bounds, 3)) {
            k |= kExtraBlock - 1;
            continue;
          }
          const complex z1 = Recip(yLoad_ + t_.YX[static_cast<size_t>(k)]);
          InnerB(k, cplBExtraC, l, Recip(z1 + zl));
        }
      }
    }
    return true;
  }

  void SearchB(int32_t k, complex z1, bool prime) {
    const TCoupling coupling = k ? cplBExtraC : cplB;
    const double u = z1.re + t_.RLMin;
    const double x2 = u > 0.0 ? u / G0_ - u * u : -1.0;
    const double x = x2 > 0.0 ? std::sqrt(x2) : 0.0;
    const double ideal[2] = {-x - z1.im, x - z1.im};
    OuterWalks(0, nL_, [&] { return OuterB(z1); }, FloorNear(t_.XL, ideal[0], hints_[kStartB].A),
               FloorNear(t_.XL, ideal[1], hints_[kStartB].B), prime,
               [&](int32_t l) { InnerB(k, coupling, l, Recip(z1 + t_.ZL[static_cast<size_t>(l)])); });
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
    const auto window = [&](double gLo, double gHi, THint& h0, THint& h1) {
      TIndexRanges w;
      // Only the series branches whose reactance can bring Im Z1, never beyond 1/(2 Re Y1)
      // in size, into the disk's height count.
      TIndexRange series{t_.FirstSeriesC, nC_ - 1};
      const double g0 = yLoad_.re + gLo;
      if (g0 > 0.0 && std::isfinite(g0)) {
        const double reach = 0.5 / g0;
        const double es = 1e-9 * (std::fabs(dz_.Cy) + dz_.R + reach) + 1e-300;
        series = RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, t_.FirstSeriesC, dz_.Cy - dz_.R - reach - es,
                         dz_.Cy + dz_.R + reach + es, hints_[kCompanionHighPass]);
        if (series.Last < series.First) return w;
      }
      double rsLo, rsHi;
      t_.RSSpan.Bounds(series.First, series.Last, rsLo, rsHi);
      double vMin, vCap;
      if (!InverseWindow(yLoad_.re + gLo, yLoad_.re + gHi, dz_.Cx - dz_.R - rsHi - e, dz_.Cx + dz_.R - rsLo + e,
                         vMin, vCap))
        return w;
      // The series branch adds reactance from its first to its last combination.
      const double xsLo = t_.XSSuffixMin[static_cast<size_t>(series.First)],
                   xsHi = t_.XSPrefixMax[static_cast<size_t>(series.Last)];
      const double ei = 1e-9 * (std::fabs(dz_.Cy) + dz_.R + std::fabs(xsLo) + std::fabs(xsHi));
      double nLo = -vCap, nHi = -vMin, pLo = vMin, pHi = vCap;
      NarrowBySign(yLoad_.re + gLo, dz_.Cy - dz_.R - xsHi - ei, dz_.Cy + dz_.R - xsLo + ei, nLo, nHi, pLo, pHi);
      const double eb = 1e-9 * (std::fabs(yLoad_.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
      w.Add(RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, first, nLo - yLoad_.im - eb, nHi - yLoad_.im + eb, h0));
      w.Add(RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, first, pLo - yLoad_.im - eb, pHi - yLoad_.im + eb, h1));
      return w;
    };
    return Refined(window(t_.GLMin, t_.GLMax, hints_[kOuterHighPass0], hints_[kOuterHighPass1]), t_.GLSpan, window);
  }


  void InnerHighPassAnt(int32_t l, complex z1) {
    // Every series branch reaches Re z1 + [RSMin, RSMax] and Im z1 + [XS first, XS last].
    if (dz_.Finite() && MissesBox(dz_, z1.re + t_.RSMin, z1.re + t_.RSMax,
                                  z1.im + t_.XSSuffixMin[static_cast<size_t>(t_.FirstSeriesC)],
                                  z1.im + t_.XSPrefixMax.back()))
      return;
    const int32_t start = FloorOf(t_.XSSuffixMin, P_.im - z1.im, hints_[kInnerHighPassStart].A);
    // The series branches within the disk's height: the resistances of the others would
    // widen the chord far beyond what the walk needs.
    THint near{start + 1, start + 1};
    TIndexRange band{t_.FirstSeriesC, nC_ - 1};
    if (dz_.Finite()) {
      const double e = Margin(dz_.Cy, z1.im) + 1e-9 * dz_.R;
      band = RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, t_.FirstSeriesC, dz_.Cy - dz_.R - z1.im - e,
                     dz_.Cy + dz_.R - z1.im + e, near);
    }
    WalkBand(band, start, dz_, z1.re, [&](int32_t a, int32_t b, double& lo, double& hi) { t_.RSSpan.Bounds(a, b, lo, hi); },
             [&](int32_t c) { return t_.XSSuffixMin[static_cast<size_t>(c)] + z1.im - dz_.Cy; },
             [&](int32_t c) { return t_.XSPrefixMax[static_cast<size_t>(c)] + z1.im - dz_.Cy; },
             t_.ZSBoxes, z1,
             [&](int32_t c) {
               const complex z2 = z1 + t_.ZS[static_cast<size_t>(c)];
               if (dz_.Finite() && dz_.Outside(z2)) return false;
               const uint64_t v = version_;
               Offer(SwrOfInput(Recip(z2) + t_.YIn), 0, cplHighPassAnt, l, c);
               return v != version_;
             });
  }




  void SearchHighPassAnt(bool prime) {
    // The coil's susceptance that brings the load's resistance to the match, from both sides.
    const double rt = P_.re - t_.RSMin;
    const double g = yLoad_.re;
    const double b2 = rt > 0.0 ? g / rt - g * g : -1.0;
    const double b = b2 > 0.0 ? std::sqrt(b2) : 0.0;
    const double ideal[2] = {-b - yLoad_.im, b - yLoad_.im};
    OuterWalks(t_.FirstShuntL, nL_, [&] { return OuterHighPassAnt(); }, FloorOf(t_.BYSuffixMin, ideal[0], hints_[kStartHighPass].A),
               FloorOf(t_.BYSuffixMin, ideal[1], hints_[kStartHighPass].B), prime, [&](int32_t l) { InnerHighPassAnt(l, Recip(t_.YL[static_cast<size_t>(l)] + yLoad_)); });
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
    const auto window = [&](double rLo, double rHi, THint& h0, THint& h1) {
      TIndexRanges w;
      // Only the shunt coils whose susceptance can bring Im Y2, never beyond 1/(2 Re Z2) in
      // size, into the disk's height count.
      TIndexRange shunt{t_.FirstShuntL, nL_ - 1};
      const double u0 = zLoad_.re + rLo;
      if (u0 > 0.0 && std::isfinite(u0)) {
        const double reach = 0.5 / u0;
        const double es = 1e-9 * (dy_.R + reach + std::fabs(t_.YIn.im)) + 1e-300;
        shunt = RangeOf(t_.BYPrefixMax, t_.BYSuffixMin, t_.FirstShuntL, -dy_.R - reach - t_.YIn.im - es,
                        dy_.R + reach - t_.YIn.im + es, hints_[kCompanionHighPass]);
        if (shunt.Last < shunt.First) return w;
      }
      double glLo, glHi;
      t_.GLSpan.Bounds(shunt.First, shunt.Last, glLo, glHi);
      double vMin, vCap;
      if (!InverseWindow(zLoad_.re + rLo, zLoad_.re + rHi, dy_.Cx - dy_.R - glHi - t_.YIn.re - e,
                         dy_.Cx + dy_.R - glLo - t_.YIn.re + e, vMin, vCap))
        return w;
      // The shunt coil adds susceptance from its first to its last combination.
      const double byLo = t_.BYSuffixMin[static_cast<size_t>(shunt.First)],
                   byHi = t_.BYPrefixMax[static_cast<size_t>(shunt.Last)];
      const double ei = 1e-9 * (dy_.R + std::fabs(t_.YIn.im) + std::fabs(byLo) + std::fabs(byHi));
      double nLo = -vCap, nHi = -vMin, pLo = vMin, pHi = vCap;
      NarrowBySign(zLoad_.re + rLo, -dy_.R - t_.YIn.im - byHi - ei, dy_.R - t_.YIn.im - byLo + ei, nLo, nHi, pLo, pHi);
      const double ex = 1e-9 * (std::fabs(zLoad_.im) + (vCap < kInf ? vCap : 0.0)) + 1e-300;
      w.Add(RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, first, nLo - zLoad_.im - ex, nHi - zLoad_.im + ex, h0));
      w.Add(RangeOf(t_.XSPrefixMax, t_.XSSuffixMin, first, pLo - zLoad_.im - ex, pHi - zLoad_.im + ex, h1));
      return w;
    };
    return Refined(window(t_.RSMin, t_.RSMax, hints_[kOuterHighPass0], hints_[kOuterHighPass1]), t_.RSSpan, window);
  }

  // The outer ranges again, each with the real parts of only its own indexes: a bank whose
  // losses spread widely (a series capacitor's resistance) is narrowed this way.
  template <class Window>
  TIndexRanges Refined(const TIndexRanges& coarse, const TRealSpan& span, Window window) const {
    TIndexRanges out;
    for (int32_t q = 0; q < coarse.Count; ++q) {
      const TIndexRange r = coarse.R[q];
      double lo, hi;
      span.Bounds(r.First, r.Last, lo, hi);
      const TIndexRanges w = window(lo, hi, hints_[kRefined + 2 * q], hints_[kRefined + 2 * q + 1]);
      for (int32_t p = 0; p < w.Count; ++p)
        out.Add({std::max(r.First, w.R[p].First), std::min(r.Last, w.R[p].Last)});
    }
    return out;
  }


  void InnerHighPassTx(int32_t c, complex y2) {
    const double base = y2.im + t_.YIn.im;
    const double g = y2.re + t_.YIn.re;
    if (dy_.Finite() && MissesBox(dy_, g + t_.GLMin, g + t_.GLMax,
                                  base + t_.BYSuffixMin[static_cast<size_t>(t_.FirstShuntL)],
                                  base + t_.BYPrefixMax.back()))
      return;
    const int32_t start = FloorOf(t_.BYSuffixMin, -base, hints_[kInnerHighPassStart].B);
    TIndexRange band{t_.FirstShuntL, nL_ - 1};
    WalkBand(band, start, dy_, g, [&](int32_t a, int32_t b, double& lo, double& hi) { t_.GLSpan.Bounds(a, b, lo, hi); },
             [&](int32_t l) { return t_.BYSuffixMin[static_cast<size_t>(l)] + base; },
             [&](int32_t l) { return t_.BYPrefixMax[static_cast<size_t>(l)] + base; },
             t_.YLBoxes, complex{g, base},
             [&](int32_t l) {
               const complex y3 = (y2 + t_.YL[static_cast<size_t>(l)]) + t_.YIn;
               if (dy_.Finite() && dy_.Outside(y3)) return false;
               const uint64_t v = version_;
               Offer(SwrOfInput(y3), 0, cplHighPassTx, l, c);
               return v != version_;
             });
  }




  void SearchHighPassTx(bool prime) {
    const double u = zLoad_.re + t_.RSMin;
    const double x2 = u > 0.0 ? u / G0_ - u * u : -1.0;
    const double x = x2 > 0.0 ? std::sqrt(x2) : 0.0;
    const double ideal[2] = {-x - zLoad_.im, x - zLoad_.im};
    OuterWalks(t_.FirstSeriesC, nC_, [&] { return OuterHighPassTx(); }, FloorOf(t_.XSSuffixMin, ideal[0], hints_[kStartHighPass].A),
               FloorOf(t_.XSSuffixMin, ideal[1], hints_[kStartHighPass].B), prime, [&](int32_t c) { InnerHighPassTx(c, Recip(zLoad_ + t_.ZS[static_cast<size_t>(c)])); });
  }

  // True when the box [reLo, reHi] × [imLo, imHi] lies wholly outside the disk (with the
  // search's margin).
  static bool MissesBox(const TDisk& d, double reLo, double reHi, double imLo, double imHi) {
    const double dx = std::max({reLo - d.Cx, d.Cx - reHi, 0.0});
    const double dy = std::max({imLo - d.Cy, d.Cy - imHi, 0.0});
    return dx * dx + dy * dy > d.BoxR2;
  }

  // Half the height of the disk's chord over the real parts [lo, hi]: how far the
  // imaginary part of a point in that strip may lie from the centre's; -1 when the strip
  // misses the disk.
  static double Chord(const TDisk& d, double lo, double hi) {
    const double gap = lo > d.Cx ? lo - d.Cx : (hi < d.Cx ? d.Cx - hi : 0.0);
    if (gap > d.R * (1.0 + 1e-9)) return -1.0;
    const double h2 = d.R2 - gap * gap;
    return h2 > 0.0 ? std::sqrt(h2) * (1.0 + 1e-9) + 1e-9 * d.R : 1e-9 * d.R;
  }

  static double Margin(double a, double b) { return 1e-9 * (std::fabs(a) + std::fabs(b)) + 1e-300; }

  // The last index whose envelope lies at or below x (-1 when none): where a walk starts.
  static int32_t FloorOf(const TDoubleArr& suffixMin, double x, int32_t& hint) { return FloorNear(suffixMin, x, hint); }

  // Visits the companions of `band` (those within the disk's height) from start upwards,
  // then from start - 1 downwards, each direction while the companions left can still
  // reach the disk: the lowest (highest) imaginary part any of them has, relative to the
  // centre, lowFrom(i) (highFrom(i)), within the chord over the real parts they add to
  // `base`. visit(i) returns true when it improved the best, and the band is then narrower.
  // Companions whose aligned block of the table lies, shifted by `offset`, wholly outside
  // the disk are passed over a block at a time.
  template <class ReRange, class LowFrom, class HighUpTo, class Visit>
  static void WalkBand(TIndexRange& band, int32_t start, const TDisk& d, double base, ReRange reRange,
                       LowFrom lowFrom, HighUpTo highUpTo, const TBlockBoxes& boxes, complex offset, Visit visit) {
    if (band.Last < band.First) return;
    start = std::clamp(start, band.First, band.Last);
    // The chord holds for every companion left in the direction; it is worked out again
    // only when the disk shrank.
    const auto slack = [&] { return 1e-9 * (std::fabs(d.Cy) + d.R); };
    const auto chordOver = [&](int32_t from, int32_t to) {
      if (!d.Finite()) return kInf;
      double lo, hi;
      reRange(from, to, lo, hi);
      return Chord(d, base + lo, base + hi);
    };
    // The break tests above are monotone in the index, so a walk that passes over a block
    // stops where it would have stopped, and every companion passed over lies outside the disk.
    const bool blocks = !boxes.ReLo.empty();
    const double offsetErr = 1e-12 * (std::fabs(offset.re) + std::fabs(offset.im));
    const auto missesBlock = [&](int32_t i) {
      if (!blocks) return false;
      const auto b = static_cast<size_t>(i / kRelayBlock);
      const double reLo = boxes.ReLo[b], reHi = boxes.ReHi[b], imLo = boxes.ImLo[b], imHi = boxes.ImHi[b];
      if (!(reLo <= reHi) || !(imLo <= imHi)) return false;
      // The companions' points are sums of the offset and the entry in another order.
      const double e = offsetErr + boxes.Err[b];
      return MissesBox(d, offset.re + reLo - e, offset.re + reHi + e, offset.im + imLo - e, offset.im + imHi + e);
    };
    constexpr int32_t kMask = kRelayBlock - 1;
    // The disk changes only when a visit improved the best; the limits with it.
    double h = chordOver(start, band.Last);
    bool finite = d.Finite();
    double limit = h * (1.0 + 1e-9) + slack();
    for (int32_t i = start; i <= band.Last; ++i) {
      if (h < 0.0 || lowFrom(i) > limit) break;
      if (finite && (i == start || (i & kMask) == 0) && missesBlock(i)) {
        i = std::min(i | kMask, band.Last);
        continue;
      }
      if (visit(i)) {
        h = chordOver(i + 1 <= band.Last ? i + 1 : band.Last, band.Last);
        finite = d.Finite();
        limit = h * (1.0 + 1e-9) + slack();
      }
    }
    const int32_t down = std::min(start - 1, band.Last);
    if (down < band.First) return;
    h = chordOver(band.First, down);
    finite = d.Finite();
    limit = -h * (1.0 + 1e-9) - slack();
    for (int32_t i = down; i >= band.First; --i) {
      if (h < 0.0 || highUpTo(i) < limit) break;
      if (finite && (i == down || (i & kMask) == kMask) && missesBlock(i)) {
        i = std::max(i & ~kMask, band.First);
        continue;
      }
      if (visit(i)) {
        h = chordOver(band.First, i - 1 >= band.First ? i - 1 : band.First);
        finite = d.Finite();
        limit = -h * (1.0 + 1e-9) - slack();
      }
    }
  }

  // The outer loop over the indexes of outer(), nearest the two ideal indexes s0 and s1
  // first: from each towards the other, then away from both. The ranges are worked out
  // again after every outer index that improved the best, and indexes outside them skipped.
  template <class Outer, class Visit>
  void OuterWalks(int32_t first, int32_t n, Outer outer, int32_t s0, int32_t s1, bool prime, Visit visit) {
    if (n <= first) return;
    s0 = std::clamp(s0, first, n - 1);
    s1 = std::clamp(s1, first, n - 1);
    if (s0 > s1) std::swap(s0, s1);
    if (prime) {
      // The two ideal indexes alone, so that every coupling starts from a good best.
      visit(s0);
      if (s1 != s0) visit(s1);
      return;
    }
    TIndexRanges r = outer();
    if (r.Count == 0) return;
    const int32_t mid = s0 + (s1 - s0) / 2;
    int32_t recomputes = 0;
    const auto walk = [&](int32_t from, int32_t to, int32_t dir) {
      for (int32_t i = from; dir > 0 ? i <= to : i >= to;) {
        const int32_t j = dir > 0 ? r.AtOrAfter(i) : r.AtOrBefore(i);
        if (j < 0 || (dir > 0 ? j > to : j < to)) return;
        const uint64_t v = version_;
        visit(j);
        if (v != version_ && ++recomputes <= kOuterRecomputes) r = outer();
        i = j + dir;
      }
    };
    // The ideal indexes themselves unless the priming pass took them.
    const int32_t skip = primed_ ? 1 : 0;
    walk(s0 + skip, mid, +1);
    walk(s1 - skip, mid + 1, -1);
    walk(s0 - 1, first, -1);
    walk(s1 + 1, n - 1, +1);
  }

  const TTunerSpec& s_;
  const TLossSpec& loss_;
  const TRelayTables& t_;
  complex zLoad_, yLoad_;
  double Z0_ = 50.0, G0_ = 0.02, K2_ = 1.0, PQ_ = 0.0;
  complex P_, Q_;
  int32_t nL_ = 0, nC_ = 0;
  double best_ = kSwrSentinel;
  uint64_t version_ = 0;
  bool primed_ = true;  // the outer walk's ideal indexes were visited by the priming pass
  TDisk dz_, dy_;
  // The inverted boxes of the extra capacitances' blocks, per thread, valid for this load
  // where their stamp is ours.
  struct TBlockInverse {
    TBox W;
    uint64_t Stamp = 0;
    bool Valid = false;
  };
  TBlockInverse* blockInverse_ = nullptr;
  uint64_t stamp_ = 0;
  // Where each kind of table search ended last, for the next one (the searches of
  // neighbouring indexes land close together).
  enum : size_t {
    kOuterA0, kOuterA1, kOuterACoilTop, kOuterACoilBottom, kInnerAStart, kStartA,
    kOuterB0, kOuterB1, kOuterBCoilTop, kInnerBStart, kStartB,
    kOuterHighPass0, kOuterHighPass1, kInnerHighPassStart, kStartHighPass,
    kExtraA0, kExtraA1, kExtraB0, kExtraB1, kExtraBBlock, kPairs, kCompanionHighPass, kRefined, kHintCount = kRefined + 4
  };
  TIndexRanges extraA_;
  uint64_t extraAVersion_ = ~uint64_t{0};
  mutable std::array<THint, kHintCount> hints_{};
  std::array<TRelayCandidate, kListSize> list_;
  int32_t count_ = 0;
  TRelayCandidate sentinel_{};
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
