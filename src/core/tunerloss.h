// Losses of a relay setting and the lossy evaluation of a relay L-network tuner.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "core/tunercore.h"

// How a relay tuner's setting is chosen: the lowest SWR with losses over every setting and
// coupling (Exact), or the lossless best match and its eight neighbours under losses
// (Neighbours, the older search, kept for comparison).
enum class TRelaySearch { Exact, Neighbours };

// The search every new TLossSpec starts with: the exact one, unless the program chose the
// older one for the whole run (vindulo-cli --relay-search neighbours) before any calculation.
TRelaySearch DefaultRelaySearch();
void SetDefaultRelaySearch(TRelaySearch search);

// Bounds of one real quantity over any range of indexes, from running extremes in both
// directions.
struct TRealSpan {
  TDoubleArr PrefixMax, PrefixMin, SuffixMax, SuffixMin;
  // From value(i) for i in [first, n).
  template <class Value>
  void Build(size_t n, int32_t first, Value value);
  // lo <= v[i] <= hi for every i in [a, b].
  void Bounds(int32_t a, int32_t b, double& lo, double& hi) const;
};

template <class Value>
void TRealSpan::Build(size_t n, int32_t first, Value value) {
  const double inf = std::numeric_limits<double>::infinity();
  PrefixMax.resize(n);
  PrefixMin.resize(n);
  SuffixMax.resize(n);
  SuffixMin.resize(n);
  const auto m = static_cast<int32_t>(n);
  for (int32_t i = 0; i < std::min(first, m); ++i) {
    const auto k = static_cast<size_t>(i);
    PrefixMax[k] = SuffixMax[k] = -inf;
    PrefixMin[k] = SuffixMin[k] = inf;
  }
  double hi = -inf, lo = inf;
  for (int32_t i = first; i < m; ++i) {
    const double v = value(static_cast<size_t>(i));
    PrefixMax[static_cast<size_t>(i)] = hi = std::max(hi, v);
    PrefixMin[static_cast<size_t>(i)] = lo = std::min(lo, v);
  }
  hi = -inf;
  lo = inf;
  for (int32_t i = m - 1; i >= first; --i) {
    const double v = value(static_cast<size_t>(i));
    SuffixMax[static_cast<size_t>(i)] = hi = std::max(hi, v);
    SuffixMin[static_cast<size_t>(i)] = lo = std::min(lo, v);
  }
}

// Bounds of a complex table's entries over aligned blocks of kRelayBlock indexes, so that
// a search can pass over a whole block whose points all lie outside a disk.
inline constexpr int32_t kRelayBlock = 8;
// The same for the pairs of extra capacitance and capacitor combination.
inline constexpr int32_t kPairBlock = 32;
struct TBlockBoxes {
  TDoubleArr ReLo, ReHi, ImLo, ImHi;  // one entry per block, from the entries at or after `first`
  TDoubleArr Err;                     // 1e-12 of the sum of the magnitudes of a block's bounds
  void Build(const std::vector<complex>& v, int32_t first, int32_t size = kRelayBlock);
};
// The blocks of the extra capacitances, which coupling B passes over with a test that costs
// more than the others'.
inline constexpr int32_t kExtraBlock = 32;

// What the exact relay search works out once per tuner, losses and frequency: every coil
// branch, capacitor combination and extra capacitance with its losses, and the envelopes
// that let a search find the indexes whose reactance lies in a range by bisection.
struct TRelayTables {
  bool Ready = false;
  double FreqHz = 0.0;
  double Omega = 0.0;
  double Q = 0.0;           // coil Q at the frequency
  complex YIn;              // input stray capacitance with its losses
  std::vector<complex> ZL;  // coil branch of each LTotals entry (low- and high-pass alike)
  std::vector<complex> YL;  // its admittance (high-pass couplings)
  std::vector<complex> YC;  // capacitor combination, as EvaluateLosses takes it
  std::vector<complex> ZS;  // series branch of the high-pass couplings: 1/YC + series resistance
  std::vector<complex> YX;  // extra antenna-side capacitance of each CAntTotals entry
  TDoubleArr XL;            // Im ZL, ascending
  TDoubleArr RLPrefixMax;   // largest Re ZL up to each index
  double RLMin = 0.0;
  double AMin = 0.0, AMax = 0.0;  // Re ZL less its coil-Q part (contacts, series resistance)
  TRealSpan RLSpan, RSSpan, GLSpan;  // Re ZL, Re ZS, Re YL
  TDoubleArr BCPrefixMax, BCSuffixMin;  // Im YC
  double GCMin = 0.0, GCMax = 0.0;
  int32_t FirstSeriesC = 0;             // first index a series capacitor can take
  TDoubleArr XSPrefixMax, XSSuffixMin;  // Im ZS from FirstSeriesC
  double RSMin = 0.0, RSMax = 0.0;
  int32_t FirstShuntL = 0;              // first index with an inductance for a shunt coil
  TDoubleArr BYPrefixMax, BYSuffixMin;  // Im YL from FirstShuntL
  double GLMin = 0.0, GLMax = 0.0;
  TBlockBoxes ZLBoxes, YCBoxes, ZSBoxes, YLBoxes;  // empty unless BuildRelayBlocks filled them
  // Extra capacitances from index 1: the range of Re YX, the largest |Im YX| and the
  // envelopes of Im YX.
  double GXMin = 0.0, GXMax = 0.0, BXAbsMax = 0.0;
  TDoubleArr BXPrefixMax, BXSuffixMin;
  // Coupling A with many extra capacitances: every pair of an extra capacitance (from index
  // 1) and a capacitor combination, ascending by the sum of their susceptances, which is all
  // the pair adds across the load besides a little conductance. Filled by BuildRelayBlocks.
  TDoubleArr PairB;
  TIntArr PairK, PairC;
  TDoubleArr PairGLo, PairGHi;  // Re YX + Re YC over each block of kPairBlock pairs
  TBlockBoxes YXBoxes;  // the extra capacitances from index 1 (maps only)
};

struct TLossSpec {
  double QL = 150.0;
  double QC = 1000.0;
  double RContact = 0.05;
  double RSeries = 0.02;
  TDoubleArr QFreqMHz;
  TDoubleArr QValues;
  double PowerW = 100.0;
  std::vector<complex> CBankY;
  double CBankYFreqHz = 0.0;
  TRelaySearch RelaySearch = DefaultRelaySearch();
  TRelayTables RelayTables;  // filled by PrecomputeCBank for the map's many loads
};

struct TLossResult {
  complex ZIn;
  double SWR = kSwrSentinel;
  double PAccepted = 0.0;
  double PLoad = 0.0;
  double PLossL = 0.0;
  double PLossC = 0.0;
  double Efficiency = 0.0;
  double LossDB = kTunerLossSentinelDB;
  double VC = 0.0;
  double IL = 0.0;
  double VL = 0.0;
  double IC = 0.0;
  double VCAnt = 0.0;
  double ICAnt = 0.0;
};

double CoilQ(const TLossSpec& loss, double freqHz);
int32_t CountShorted(int32_t code, int32_t n);
complex CBankAdmittance(const TTunerSpec& spec, const TLossSpec& loss, int32_t cIndex, double omega);
// Fills CBankY and the relay search's tables at the tuner's frequency (TTunerSpec::FreqHz).
void PrecomputeCBank(const TTunerSpec& spec, TLossSpec& loss);
void BuildRelayTables(const TTunerSpec& spec, const TLossSpec& loss, TRelayTables& tables);
// The block bounds of the tables, which pay off over the many loads of a map.
void BuildRelayBlocks(const TTunerSpec& spec, TRelayTables& tables);
TLossResult EvaluateLosses(const TTunerSpec& spec, const TLossSpec& loss, TCoupling coupling, int32_t lIndex,
                           int32_t cIndex, complex zLoad);

// A relay L-network tuner at one load (EvaluatePoint dispatches here), by TLossSpec::RelaySearch.
// The exact search shows the setting with the lowest SWR with losses over every
// relay setting, extra capacitance and coupling the tuner offers; settings whose SWR lies
// within a relative 1e-9 of the lowest count as equal, and of those the one with the lowest
// tuner loss wins, then the first in the order: extra-capacitance index, coupling A, B,
// high-pass at the antenna, at the transmitter, coil index, capacitor index.
void EvaluateRelayTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
                        TLossResult& lossResult);
// The older search: the lossless best match, then the lossy re-evaluation of that setting
// and its eight neighbours.
void EvaluateRelayTunerNeighbours(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
                                  TLossResult& lossResult);
// Relative difference of SWR within which two relay settings count as equally good.
inline constexpr double kRelaySwrTie = 1e-9;
TTunerSpec SpecWithExtraC(const TTunerSpec& spec, const TMatchResult& match);

// Efficiency and loss in dB from the power split, with the 90 dB floor.
void FinishEfficiency(TLossResult& r);
