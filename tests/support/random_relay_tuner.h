// Random relay tuners for comparing the search with its references: binary or listed
// banks of 1 … MaxBits elements, either side only or both, balanced or not, with or
// without input capacitance, residual and contact inductance, at 1.8 … 54 MHz and Z0
// 50 Ω (sometimes 75 Ω). Values are spread evenly on a log scale.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "core/tunercore.h"

struct TRandomRelayShape {
  int MaxBits = 5;            // each bank holds 1 … MaxBits elements
  bool FullBanks = false;     // every bank holds MaxBits elements
  double BinaryShare = 0.5;   // binary banks, else listed values
  double BalancedShare = 0.3;
  double MinLShare = 0.5;     // a residual inductance
};

class TRandomRelayTuners {
 public:
  explicit TRandomRelayTuners(std::uint64_t seed) : Rng(seed) {}

  double Uniform() { return FUniform(Rng); }
  double LogUniform(double lo, double hi) { return lo * std::pow(hi / lo, Uniform()); }

  // The inputs only: the caller adds what its comparison needs (extra capacitors)
  // before PrepareSpec.
  TTunerSpec Next(const TRandomRelayShape& shape) {
    TTunerSpec s;
    s.FreqHz = LogUniform(1.8e6, 54e6);
    s.Z0 = Uniform() < 0.8 ? 50.0 : 75.0;
    const int nl = shape.FullBanks ? shape.MaxBits : 1 + static_cast<int>(Uniform() * shape.MaxBits);
    const int nc = shape.FullBanks ? shape.MaxBits : 1 + static_cast<int>(Uniform() * shape.MaxBits);
    if (Uniform() < shape.BinaryShare) {
      s.LStep = LogUniform(20e-9, 2e-6);
      s.LBits = nl;
      s.CStep = LogUniform(2e-12, 200e-12);
      s.CBits = nc;
    } else {
      for (int i = 0; i < nl; ++i) s.LValues.push_back(LogUniform(20e-9, 20e-6));
      for (int i = 0; i < nc; ++i) s.CValues.push_back(LogUniform(2e-12, 3000e-12));
    }
    const double side = Uniform();
    s.OnlyTxSide = side < 0.15;
    s.OnlyAntSide = side > 0.85;
    s.Balanced = Uniform() < shape.BalancedShare;
    if (Uniform() < 0.5) s.CIn = LogUniform(1e-12, 100e-12);
    if (Uniform() < shape.MinLShare) s.MinL = LogUniform(10e-9, 1e-6);
    if (Uniform() < 0.5) s.ContactL = LogUniform(1e-9, 50e-9);
    return s;
  }

  std::mt19937_64 Rng;

 private:
  std::uniform_real_distribution<double> FUniform{0.0, 1.0};
};
