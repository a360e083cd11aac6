#include "core/steplesstuner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kGoodGamma2 = kMatchedGamma2;
// |Γ|² of SWR 2 as the score was first written, (1/3)² with both |Γ| and the square in
// single precision; kept to the last bit because the optimiser's path depends on it.
constexpr float kFairGammaSingle = static_cast<float>(1.0 / 3.0);
constexpr double kFairGamma2 = static_cast<double>(kFairGammaSingle * kFairGammaSingle);
static_assert(kFairGamma2 == 0.111111119389534);
constexpr double kGoldenRatio = 0.6180339887498949;
constexpr double kUnsolvedScore = -10.0;

using TValues = std::array<double, 3>;

// A share of a power that is defined only when the whole is positive; no power, no share.
double Share(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

bool IsSeries(const TSteplessContext& c, int k) { return c.IsPi ? k == 1 : k != 1; }

// Element k with its losses, as an impedance (series or shunt alike).
complex ElementZ(const TSteplessContext& c, int k, double value) {
  complex z;
  const double x = c.Omega * value;
  if (c.IsL[static_cast<size_t>(k)]) {
    z = {x * c.InvQL + c.RContact, x};
  } else {
    // 1/(G + jB) with G = B/QC, worked out once: the hot loops meet it hundreds of times a point.
    const double d = x * (1.0 + c.InvQC * c.InvQC);
    z = {c.InvQC / d, -1.0 / d};
  }
  if (k == c.RSeriesElement) z.re += c.RSeries;
  return z;
}

// Element k as an admittance; a shunt capacitor is one directly.
complex ElementY(const TSteplessContext& c, int k, double value) {
  if (!c.IsL[static_cast<size_t>(k)] && k != c.RSeriesElement) {
    const double b = c.Omega * value;
    return {b * c.InvQC, b};
  }
  return Recip(ElementZ(c, k, value));
}

// Lossless element k: its reactance in series position, its susceptance in shunt position.
// Both grow with the element's value.
double LosslessQ(const TSteplessContext& c, int k, double value) {
  const bool inductor = c.IsL[static_cast<size_t>(k)];
  if (IsSeries(c, k)) return inductor ? c.Omega * value : -1.0 / (c.Omega * value);
  return inductor ? -1.0 / (c.Omega * value) : c.Omega * value;
}

// Inductors in series and capacitors in shunt have positive q, the other two negative.
bool PositiveQ(const TSteplessContext& c, int k) { return IsSeries(c, k) == c.IsL[static_cast<size_t>(k)]; }

double ValueFromQ(const TSteplessContext& c, int k, double q) {
  return PositiveQ(c, k) ? q / c.Omega : -1.0 / (q * c.Omega);
}

// The value that gives the wanted q, when this element's kind can give it.
bool ValueForQ(const TSteplessContext& c, int k, double q, double& value) {
  if (PositiveQ(c, k) ? !(q > 0.0) : !(q < 0.0)) return false;
  value = ValueFromQ(c, k, q);
  return true;
}

double Gamma2OfY(complex y, double zref) {
  const complex w = y * zref;
  const double num = (1.0 - w.re) * (1.0 - w.re) + w.im * w.im;
  const double den = (1.0 + w.re) * (1.0 + w.re) + w.im * w.im;
  return num / den;
}

double Gamma2OfZ(complex z, double zref) {
  const double num = (z.re - zref) * (z.re - zref) + z.im * z.im;
  const double den = (z.re + zref) * (z.re + zref) + z.im * z.im;
  return num / den;
}

// The lossy ladder of one setting; yAnt is 1/zAnt, worked out once per load.
TSteplessPoint Network(const TSteplessContext& c, complex zAnt, complex yAnt, const TValues& v) {
  const complex stray{c.GIn, c.BIn};
  TSteplessPoint p;
  complex y;
  if (!c.IsPi) {
    complex z = zAnt + ElementZ(c, 2, v[2]);
    p.Eta = Share(zAnt.re, z.re);
    y = Recip(z);
    double before = y.re;
    y = y + ElementY(c, 1, v[1]);
    p.Eta *= Share(before, y.re);
    z = Recip(y);
    before = z.re;
    z = z + ElementZ(c, 0, v[0]);
    p.Eta *= Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = y + stray;
    p.Eta *= Share(before, y.re);
  } else {
    y = yAnt + ElementY(c, 2, v[2]);
    p.Eta = Share(yAnt.re, y.re);
    complex z = Recip(y);
    double before = z.re;
    z = z + ElementZ(c, 1, v[1]);
    p.Eta *= Share(before, z.re);
    y = Recip(z);
    before = y.re;
    y = y + ElementY(c, 0, v[0]) + stray;
    p.Eta *= Share(before, y.re);
  }
  p.Gamma2 = Gamma2OfY(y, c.Zref);
  return p;
}

double Score(const TSteplessPoint& p) {
  if (p.Gamma2 <= kGoodGamma2) return p.Eta + 2.0;
  if (p.Gamma2 <= kFairGamma2) return p.Eta * (1.0 - p.Gamma2) + 1.0;
  return -p.Gamma2;
}

template <size_t N>
std::array<double, N> Grid(double lo, double hi) {
  std::array<double, N> g;
  const double ratio = std::pow(hi / lo, 1.0 / static_cast<double>(N - 1));
  g[0] = lo;
  for (size_t i = 1; i + 1 < N; ++i) g[i] = g[i - 1] * ratio;
  g[N - 1] = hi;
  return g;
}

// Maximises f over [lo, hi] (logarithms of a value); f offers what it scores.
template <class F>
void GoldenSection(double lo, double hi, int steps, F&& f) {
  if (!(hi > lo)) return;
  double x1 = hi - kGoldenRatio * (hi - lo), x2 = lo + kGoldenRatio * (hi - lo);
  double f1 = f(x1), f2 = f(x2);
  for (int s = 0; s < steps; ++s) {
    if (f1 >= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGoldenRatio * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGoldenRatio * (hi - lo);
      f2 = f(x2);
    }
  }
}

struct TSteplessSearch {
  const TSteplessContext& C;
  complex ZAnt;
  complex YAnt;
  double BestScore = -1e30;
  TValues BestValues{};

  double Offer(const TValues& v) {
    const double s = Score(Network(C, ZAnt, YAnt, v));
    if (s > BestScore) {
      BestScore = s;
      BestValues = v;
    }
    return s;
  }

  bool InRange(int k, double value) const {
    return value >= 0.999999999 * C.Min[static_cast<size_t>(k)] && value <= 1.000000001 * C.Max[static_cast<size_t>(k)];
  }

  // Elements 1 and 2 for a given element 3, the losses of 1 and 2 taken from the pass before.
  bool SolveFromElement3(double sign, double x3, TValues& out) const {
    double v1 = 0.0, v2 = 0.0;
    if (!C.IsPi) {
      const complex y = Recip(ZAnt + ElementZ(C, 2, x3));
      double g2Loss = 0.0, r1Loss = 0.0;
      for (int pass = 0; pass < 3; ++pass) {
        const double g = y.re + g2Loss;
        const double rt = C.Zref - r1Loss;
        if (!(rt > 0.0) || !(g > 0.0)) return false;
        const double d = g / rt - g * g;
        if (!(d >= 0.0)) return false;
        const double bt = sign * std::sqrt(d);
        if (!ValueForQ(C, 1, bt - y.im, v2)) return false;
        if (!ValueForQ(C, 0, bt / (bt * bt + g * g), v1)) return false;
        g2Loss = ElementY(C, 1, v2).re;
        r1Loss = ElementZ(C, 0, v1).re;
      }
    } else {
      const complex z = Recip(YAnt + ElementY(C, 2, x3));
      double g1Loss = 0.0, r2Loss = 0.0;
      for (int pass = 0; pass < 3; ++pass) {
        const double r = z.re + r2Loss;
        const double gt = 1.0 / C.Zref - g1Loss - C.GIn;
        if (!(gt > 0.0) || !(r > 0.0)) return false;
        const double d = r / gt - r * r;
        if (!(d >= 0.0)) return false;
        const double xt = sign * std::sqrt(d);
        if (!ValueForQ(C, 1, xt - z.im, v2)) return false;
        if (!ValueForQ(C, 0, xt / (xt * xt + r * r) - C.BIn, v1)) return false;
        g1Loss = ElementY(C, 0, v1).re;
        r2Loss = ElementZ(C, 1, v2).re;
      }
    }
    if (!InRange(0, v1) || !InRange(1, v2)) return false;
    out = {v1, v2, x3};
    return true;
  }

  // Element 1 cancels the reactance left by elements 2 and 3 (lossless), within its range.
  void TuneElement1(TValues& v) const {
    double q = 0.0;
    if (!C.IsPi) {
      const double x = ZAnt.im + LosslessQ(C, 2, v[2]);
      const double den = ZAnt.re * ZAnt.re + x * x;
      const double g = ZAnt.re / den;
      const double b = LosslessQ(C, 1, v[1]) - x / den;
      q = b / (g * g + b * b);
    } else {
      const complex z = Recip(complex{YAnt.re, YAnt.im + LosslessQ(C, 2, v[2])});
      const double x = z.im + LosslessQ(C, 1, v[1]);
      q = x / (z.re * z.re + x * x) - C.BIn;
    }
    const double qMin = LosslessQ(C, 0, C.Min[0]), qMax = LosslessQ(C, 0, C.Max[0]);
    const double lo = std::min(qMin, qMax), hi = std::max(qMin, qMax);
    if (!(q >= lo)) q = lo;  // also catches an undefined q
    if (q > hi) q = hi;
    double value = ValueFromQ(C, 0, q);
    if (!(value >= C.Min[0])) value = C.Min[0];
    if (value > C.Max[0]) value = C.Max[0];
    v[0] = value;
  }

  double LosslessGamma2(const TValues& v) const {
    if (!C.IsPi) {
      const complex y = Recip(ZAnt + complex{0.0, LosslessQ(C, 2, v[2])}) + complex{0.0, LosslessQ(C, 1, v[1])};
      return Gamma2OfZ(Recip(y) + complex{0.0, LosslessQ(C, 0, v[0])}, C.Zref);
    }
    const complex y = YAnt + complex{0.0, LosslessQ(C, 2, v[2])};
    const complex z = Recip(y) + complex{0.0, LosslessQ(C, 1, v[1])};
    return Gamma2OfY(Recip(z) + complex{C.GIn, LosslessQ(C, 0, v[0]) + C.BIn}, C.Zref);
  }

  // Solve along element 3, then refine around the best grid position.
  void PhaseA() {
    const auto grid = Grid<32>(C.Min[2], C.Max[2]);
    int position = -1;
    double sign = 0.0;
    for (int i = 0; i < 32; ++i) {
      for (const double s : {-1.0, 1.0}) {
        TValues v;
        const double score = SolveFromElement3(s, grid[static_cast<size_t>(i)], v) ? Offer(v) : kUnsolvedScore;
        if (score > kUnsolvedScore && score >= BestScore) {
          position = i;
          sign = s;
        }
      }
    }
    if (position < 0) return;
    GoldenSection(std::log(grid[static_cast<size_t>(std::max(position - 1, 0))]),
                  std::log(grid[static_cast<size_t>(std::min(position + 1, 31))]), 20, [&](double x) {
                    TValues v;
                    return SolveFromElement3(sign, std::exp(x), v) ? Offer(v) : kUnsolvedScore;
                  });
  }

  // Element 2 or 3 pinned at a limit, the other varied, element 1 tuned.
  void PhaseB() {
    for (const int pinned : {1, 2}) {
      const int varied = 3 - pinned;
      const auto grid = Grid<16>(C.Min[static_cast<size_t>(varied)], C.Max[static_cast<size_t>(varied)]);
      for (const bool atMax : {false, true}) {
        TValues work = BestValues;
        work[static_cast<size_t>(pinned)] =
            atMax ? C.Max[static_cast<size_t>(pinned)] : C.Min[static_cast<size_t>(pinned)];
        auto tryValue = [&](double value) {
          TValues v = work;
          v[static_cast<size_t>(varied)] = value;
          TuneElement1(v);
          return Offer(v);
        };
        int position = 0;
        double top = -std::numeric_limits<double>::infinity();
        for (int j = 0; j < 16; ++j) {
          const double s = tryValue(grid[static_cast<size_t>(j)]);
          if (s > top) {
            top = s;
            position = j;
          }
        }
        GoldenSection(std::log(grid[static_cast<size_t>(std::max(position - 1, 0))]),
                      std::log(grid[static_cast<size_t>(std::min(position + 1, 15))]), 12,
                      [&](double x) { return tryValue(std::exp(x)); });
      }
    }
  }

  // Without a good match: start from the best lossless estimate, then narrowing local searches.
  void PhaseC() {
    const auto grid2 = Grid<16>(C.Min[1], C.Max[1]);
    const auto grid3 = Grid<16>(C.Min[2], C.Max[2]);
    TValues work = BestValues;
    double smallest = std::numeric_limits<double>::infinity();
    for (const double x3 : grid3) {
      for (const double x2 : grid2) {
        TValues v = BestValues;
        v[2] = x3;
        v[1] = x2;
        TuneElement1(v);
        const double g = LosslessGamma2(v);
        if (g < smallest) {
          smallest = g;
          work = v;
        }
      }
    }
    TuneElement1(work);
    Offer(work);
    for (int round = 1; round <= 3; ++round) {
      for (const int k : {2, 1}) {
        const TValues start = BestValues;
        const size_t ks = static_cast<size_t>(k);
        const double w = std::log(C.Max[ks] / C.Min[ks]) / 15.0 / round;
        const double current = std::log(start[ks]);
        GoldenSection(std::max(std::log(C.Min[ks]), current - w), std::min(std::log(C.Max[ks]), current + w), 12,
                      [&](double x) {
                        TValues v = start;
                        v[ks] = std::exp(x);
                        TuneElement1(v);
                        return Offer(v);
                      });
      }
    }
  }
};

bool AllFinite(const TLossResult& r) {
  for (const double v : {r.ZIn.re, r.ZIn.im, r.SWR, r.PAccepted, r.PLoad, r.PLossL, r.PLossC, r.Efficiency, r.LossDB,
                         r.VC, r.IL, r.VL, r.IC})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

TSteplessContext MakeSteplessContext(const TTunerSpec& spec, const TLossSpec& loss) {
  TSteplessContext c;
  c.Omega = 2.0 * kPi * spec.FreqHz;
  const double q = CoilQ(loss, spec.FreqHz);
  c.InvQL = q > 0.0 ? 1.0 / q : 0.0;
  c.InvQC = loss.QC > 0.0 ? 1.0 / loss.QC : 0.0;
  c.RContact = loss.RContact;
  c.RSeries = loss.RSeries;
  c.BIn = spec.CIn * c.Omega;
  c.GIn = c.InvQC * c.BIn;
  c.RSeriesElement = spec.IsPi ? 1 : 0;
  c.Zref = spec.Z0;
  c.IsPi = spec.IsPi;
  c.IsL = spec.ElemIsL;
  for (size_t k = 0; k < 3; ++k) {
    // The limits come checked from every input path; keep the logarithmic grids defined anyway.
    double lo = spec.ElemMin[k], hi = spec.ElemMax[k];
    if (!(lo > 0.0)) lo = hi > 0.0 ? hi * 1e-6 : 1e-12;
    if (!(hi >= lo)) hi = lo;
    c.Min[k] = lo;
    c.Max[k] = hi;
  }
  return c;
}

TSteplessPoint SteplessNetwork(const TSteplessContext& c, complex zAnt, const std::array<double, 3>& values) {
  return Network(c, zAnt, Recip(zAnt), values);
}

TSteplessAnalysis SteplessAnalysis(const TSteplessContext& c, complex zAnt, const std::array<double, 3>& values,
                                   double powerW) {
  std::array<complex, 3> z;
  for (int k = 0; k < 3; ++k) z[static_cast<size_t>(k)] = ElementZ(c, k, values[static_cast<size_t>(k)]);
  const complex stray{c.GIn, c.BIn};

  // The ladder, built from the antenna; then walked back from the input voltage.
  complex yIn, zMid, zBranch;
  if (!c.IsPi) {
    zBranch = zAnt + z[2];                       // element 3 with the antenna
    zMid = Recip(Recip(zBranch) + Recip(z[1]));  // across element 2
    yIn = Recip(zMid + z[0]) + stray;
  } else {
    zMid = Recip(Recip(zAnt) + Recip(z[2]));  // antenna with element 3 across it
    zBranch = zMid + z[1];                    // the series element and what follows it
    yIn = Recip(zBranch) + Recip(z[0]) + stray;
  }

  TSteplessAnalysis a;
  TLossResult& r = a.Loss;
  r.ZIn = Recip(yIn);
  const double g = Abs(ZToGamma(r.ZIn, c.Zref));
  r.SWR = SwrFromGamma(g);
  r.PAccepted = (1.0 - g * g) * powerW;
  const complex vIn{std::sqrt(r.PAccepted / std::max(yIn.re, 1e-15)), 0.0};

  std::array<complex, 3> current;
  if (!c.IsPi) {
    current[0] = vIn / (zMid + z[0]);
    const complex vMid = current[0] * zMid;
    current[1] = vMid / z[1];
    current[2] = vMid / zBranch;
    r.PLoad = Norm2(current[2]) * zAnt.re;
  } else {
    current[0] = vIn / z[0];
    current[1] = vIn / zBranch;
    const complex vAnt = current[1] * zMid;
    current[2] = vAnt / z[2];
    r.PLoad = Norm2(vAnt) * Recip(zAnt).re;
  }

  r.PLossC = Norm2(vIn) * c.GIn;
  for (size_t k = 0; k < 3; ++k) {
    const double i = Abs(current[k]);
    const double v = Abs(z[k]) * i;
    a.Stress.I[k] = i;
    a.Stress.V[k] = v;
    const double loss = i * i * z[k].re;
    if (c.IsL[k]) {
      r.PLossL += loss;
      r.IL = std::max(r.IL, i);
      r.VL = std::max(r.VL, v);
    } else {
      r.PLossC += loss;
      r.IC = std::max(r.IC, i);
      r.VC = std::max(r.VC, v);
    }
  }
  FinishEfficiency(r);
  return a;
}

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult) {
  const TSteplessContext ctx = MakeSteplessContext(spec, loss);
  TSteplessSearch search{ctx, zAnt, Recip(zAnt)};
  search.BestValues = ctx.Min;
  search.PhaseA();
  search.PhaseB();
  if (search.BestScore < 2.0) search.PhaseC();

  const TValues& v = search.BestValues;
  lossResult = SteplessAnalysis(ctx, zAnt, v, loss.PowerW).Loss;
  if (!AllFinite(lossResult)) {
    // A load the ladder cannot carry (a dead short across a Pi): no match, no power.
    lossResult = TLossResult{};
  }

  match.SWR = lossResult.SWR;
  match.Coupling = cplStepless;
  match.LIndex = 0;
  match.CIndex = 0;
  match.CAntIndex = 0;
  match.ElemValue = v;
  match.Limit = limMatched;
  if (match.SWR > kMatchedSwr) {
    match.Limit = limNeedOtherCoupling;
    bool found = false;
    for (size_t k = 0; k < 3 && !found; ++k) {
      if (v[k] >= 0.999999 * ctx.Max[k]) {
        match.Limit = ctx.IsL[k] ? limNeedMoreL : limNeedMoreC;
        found = true;
      }
    }
    for (size_t k = 0; k < 3 && !found; ++k) {
      if (v[k] <= 1.000001 * ctx.Min[k]) {
        match.Limit = ctx.IsL[k] ? limMinLTooLarge : limMinCTooLarge;
        found = true;
      }
    }
  }
}

TSteplessStress SteplessStress(const TTunerSpec& spec, const TLossSpec& loss, const std::array<double, 3>& values,
                               complex zAnt) {
  return SteplessAnalysis(MakeSteplessContext(spec, loss), zAnt, values, loss.PowerW).Stress;
}

std::string SteplessElementName(const TTunerSpec& spec, int k) {
  if (k < 0 || k > 2) return {};
  const bool inductor = spec.ElemIsL[static_cast<size_t>(k)];
  int total = 0, upToK = 0;
  for (int i = 0; i < 3; ++i) {
    if (spec.ElemIsL[static_cast<size_t>(i)] != inductor) continue;
    ++total;
    if (i <= k) ++upToK;
  }
  std::string name = inductor ? "L" : "C";
  if (total > 1) name += std::to_string(upToK);
  return name;
}

bool IsSeriesPosition(const TTunerSpec& spec, int k) { return spec.IsPi ? k == 1 : k != 1; }
