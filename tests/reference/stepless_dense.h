// The slow stepless search the tests trust: a dense grid over elements 2 and 3, element 1
// searched to its best for every point of that grid, then a local search in all three
// logarithms from the best points. The ladder is written out here on its own, from the
// element impedances, so it shares no code with the tuner's optimiser.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/steplesstuner.h"

struct TDenseLadder {
  double Omega, InvQL, InvQC, RContact, RSeries, Zref;
  complex Stray;
  bool IsPi;
  std::array<bool, 3> IsL;
  std::array<double, 3> LogMin, LogMax;

  TDenseLadder(const TTunerSpec& s, const TLossSpec& loss)
      : Omega(2.0 * kPi * s.FreqHz),
        InvQL(CoilQ(loss, s.FreqHz) > 0.0 ? 1.0 / CoilQ(loss, s.FreqHz) : 0.0),
        InvQC(loss.QC > 0.0 ? 1.0 / loss.QC : 0.0),
        RContact(loss.RContact),
        RSeries(loss.RSeries),
        Zref(s.Z0),
        Stray{Omega * s.CIn * InvQC, Omega * s.CIn},
        IsPi(s.IsPi),
        IsL(s.ElemIsL) {
    for (size_t k = 0; k < 3; ++k) {
      LogMin[k] = std::log(s.ElemMin[k]);
      LogMax[k] = std::log(s.ElemMax[k]);
    }
  }

  // Element k (0 = transmitter side) with its losses, as an impedance.
  complex Z(int k, double v) const {
    complex z = IsL[static_cast<size_t>(k)] ? complex{Omega * v * InvQL + RContact, Omega * v}
                                            : Recip(complex{Omega * v * InvQC, Omega * v});
    if (k == (IsPi ? 1 : 0)) z.re += RSeries;
    return z;
  }

  // What element 1 is joined to: for a T the impedance of the rest (in series with element 1),
  // for a Pi its admittance with the stray input (in parallel with element 1).
  complex Rest(complex zAnt, double v2, double v3) const {
    if (!IsPi) return Recip(Recip(zAnt + Z(2, v3)) + Recip(Z(1, v2)));
    return Recip(Recip(Recip(zAnt) + Recip(Z(2, v3))) + Z(1, v2)) + Stray;
  }

  double Gamma2(complex rest, double v1) const {
    const complex zIn = IsPi ? Recip(rest + Recip(Z(0, v1))) : Recip(Recip(rest + Z(0, v1)) + Stray);
    return Norm2((zIn - complex{Zref, 0.0}) / (zIn + complex{Zref, 0.0}));
  }

  double Gamma2(complex zAnt, const std::array<double, 3>& v) const { return Gamma2(Rest(zAnt, v[1], v[2]), v[0]); }

  // The share of the accepted power that reaches the antenna, from the currents of the ladder.
  double Efficiency(complex zAnt, const std::array<double, 3>& v) const {
    const std::array<complex, 3> z = {Z(0, v[0]), Z(1, v[1]), Z(2, v[2])};
    const complex vIn{1.0, 0.0};
    double pAnt = 0.0, pLoss = 0.0;
    if (!IsPi) {
      const complex zMid = Recip(Recip(zAnt + z[2]) + Recip(z[1]));
      const complex i1 = vIn / (zMid + z[0]);
      const complex vMid = i1 * zMid;
      const complex i2 = vMid / z[1], i3 = vMid / (zAnt + z[2]);
      pAnt = Norm2(i3) * zAnt.re;
      pLoss = Norm2(i1) * z[0].re + Norm2(i2) * z[1].re + Norm2(i3) * z[2].re;
    } else {
      const complex zAntSide = Recip(Recip(zAnt) + Recip(z[2]));
      const complex i2 = vIn / (zAntSide + z[1]);
      const complex vAnt = i2 * zAntSide;
      const complex i1 = vIn / z[0], i3 = vAnt / z[2];
      pAnt = Norm2(vAnt) * Recip(zAnt).re;
      pLoss = Norm2(i1) * z[0].re + Norm2(i2) * z[1].re + Norm2(i3) * z[2].re;
    }
    pLoss += Norm2(vIn) * Stray.re;
    return pAnt + pLoss > 0.0 ? pAnt / (pAnt + pLoss) : 0.0;
  }
};

struct TDenseSteplessBest {
  double Gamma2 = 1.0;
  std::array<double, 3> Values{};  // H or F, from the transmitter
  double Swr() const { return SwrFromGammaSquared(Gamma2); }
};

// The lowest reflection over every setting within the limits. Element 1 is found for each
// point of a `grid` × `grid` net over elements 2 and 3: a scan of its range, then a golden
// section around the best of the scan. The best points of the net then move in steps that
// halve, in elements 2 and 3 together (element 1 at its best for each) and in all three.
inline TDenseSteplessBest DenseSteplessSearch(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt,
                                              int grid = 64) {
  const TDenseLadder ladder(spec, loss);
  auto at = [&](int k, double u) {  // u in [0, 1] across element k's logarithmic range
    const size_t ks = static_cast<size_t>(k);
    return std::exp(ladder.LogMin[ks] + std::clamp(u, 0.0, 1.0) * (ladder.LogMax[ks] - ladder.LogMin[ks]));
  };
  struct TPoint {
    double G2 = 1e30;
    double U1 = 0.0, U2 = 0.0, U3 = 0.0;
  };
  // Element 1 at its best for elements 2 and 3 at u2 and u3.
  auto bestElement1 = [&](double u2, double u3) {
    const complex rest = ladder.Rest(zAnt, at(1, u2), at(2, u3));
    constexpr int kScan = 40;
    TPoint p{1e30, 0.0, u2, u3};
    int bestI = 0;
    for (int i = 0; i <= kScan; ++i) {
      const double g = ladder.Gamma2(rest, at(0, static_cast<double>(i) / kScan));
      if (g < p.G2) {
        p.G2 = g;
        bestI = i;
      }
    }
    double lo = std::max(bestI - 1, 0) / static_cast<double>(kScan);
    double hi = std::min(bestI + 1, kScan) / static_cast<double>(kScan);
    const double r = 0.6180339887498949;
    double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    double f1 = ladder.Gamma2(rest, at(0, x1)), f2 = ladder.Gamma2(rest, at(0, x2));
    for (int s = 0; s < 40; ++s) {
      if (f1 <= f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - r * (hi - lo);
        f1 = ladder.Gamma2(rest, at(0, x1));
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + r * (hi - lo);
        f2 = ladder.Gamma2(rest, at(0, x2));
      }
    }
    p.U1 = bestI / static_cast<double>(kScan);
    for (const double u : {x1, x2}) {
      const double g = ladder.Gamma2(rest, at(0, u));
      if (g < p.G2) {
        p.G2 = g;
        p.U1 = u;
      }
    }
    return p;
  };

  std::vector<TPoint> net;
  net.reserve(static_cast<size_t>(grid) * static_cast<size_t>(grid));
  for (int i3 = 0; i3 < grid; ++i3)
    for (int i2 = 0; i2 < grid; ++i2)
      net.push_back(bestElement1(static_cast<double>(i2) / (grid - 1), static_cast<double>(i3) / (grid - 1)));
  const size_t starts = std::min<size_t>(6, net.size());
  std::partial_sort(net.begin(), net.begin() + static_cast<std::ptrdiff_t>(starts), net.end(),
                    [](const TPoint& a, const TPoint& b) { return a.G2 < b.G2; });

  TPoint best = net[0];
  for (size_t s = 0; s < starts; ++s) {
    TPoint p = net[s];
    // Elements 2 and 3 in eight directions, element 1 at its best for each.
    for (double step = 1.0 / (grid - 1); step > 1e-9;) {
      bool moved = false;
      for (int d2 = -1; d2 <= 1; ++d2) {
        for (int d3 = -1; d3 <= 1; ++d3) {
          if (d2 == 0 && d3 == 0) continue;
          const TPoint q = bestElement1(std::clamp(p.U2 + d2 * step, 0.0, 1.0), std::clamp(p.U3 + d3 * step, 0.0, 1.0));
          if (q.G2 < p.G2) {
            p = q;
            moved = true;
          }
        }
      }
      if (!moved) step *= 0.5;
    }
    // All three together, in case element 1's own search stopped short of its best.
    for (double step = 1e-3; step > 1e-10;) {
      bool moved = false;
      for (int d = 0; d < 27; ++d) {
        const int d1 = d % 3 - 1, d2 = d / 3 % 3 - 1, d3 = d / 9 - 1;
        if (d1 == 0 && d2 == 0 && d3 == 0) continue;
        TPoint q{0.0, std::clamp(p.U1 + d1 * step, 0.0, 1.0), std::clamp(p.U2 + d2 * step, 0.0, 1.0),
                 std::clamp(p.U3 + d3 * step, 0.0, 1.0)};
        q.G2 = ladder.Gamma2(zAnt, {at(0, q.U1), at(1, q.U2), at(2, q.U3)});
        if (q.G2 < p.G2) {
          p = q;
          moved = true;
        }
      }
      if (!moved) step *= 0.5;
    }
    if (p.G2 < best.G2) best = p;
  }
  TDenseSteplessBest r;
  r.Gamma2 = best.G2;
  r.Values = {at(0, best.U1), at(1, best.U2), at(2, best.U3)};
  return r;
}
