// Switched-line tuner: pieces of cable switched in or bypassed.
#pragma once

#include <array>
#include <span>

#include "core/cabledata.h"
#include "core/tunerloss.h"

// A line tuner has at most this many pieces; combinations are masks of this many bits.
inline constexpr int32_t kMaxLinePieces = 16;

void EvaluateLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                       TLossResult& lossResult);
// Sorted subset lengths of the trailing run of pieces that share the last piece's cable;
// run once whenever a tuner's pieces are set.
void PrepareLineSums(TTunerSpec& spec);
double LineLengthIn(const TTunerSpec& spec, int32_t mask);

// ---- Steps of the evaluation, open to tests and benchmarks. ----
// They take the cable table as a parameter so that tests can use lossless cables.

// One piece at the working frequency.
struct TSec {
  double Z0 = 50.0;          // characteristic impedance of the piece's cable
  complex TanhGL;            // tanh(gamma * length)
  double PowerFactor = 1.0;  // exp(-2 alpha length): the share of power a matched piece passes on
};

// The pieces of a tuner, from the antenna; fixed capacity so that a search never allocates.
struct TSecArr {
  std::array<TSec, kMaxLinePieces> Items{};
  int32_t Count = 0;
};

// Number of pieces the evaluation uses: the shorter of the two lists, at most 16.
int32_t LinePieceCount(const TTunerSpec& spec);
// First piece of the trailing run of pieces that share the last piece's cable (0 without pieces).
int32_t LineRunStartOf(const TTunerSpec& spec);
TSecArr BuildSections(const TTunerSpec& spec, std::span<const TCable> cables);

// Best combination found so far, by the selection rule: a good match (SWR <= 1.2) with the
// highest efficiency, else a fair one (SWR <= 2) delivering the most power, else the smallest reflection.
struct TLineBest {
  bool HasGood = false;
  bool HasFair = false;
  double BestEff = -1.0;
  double BestGamma2 = 1e30;
  double BestFairValue = -1.0;
  int32_t BestMask = 0;
};
inline constexpr double kLineGoodGamma2 = kMatchedGamma2;
// |Γ|² of SWR 2 with |Γ| = 1/3 rounded to single precision, as the selection rule was first
// written; kept to the last bit because it decides between candidates at the edge.
inline constexpr double kLineFairGamma2 =
    static_cast<double>(static_cast<float>(1.0 / 3.0)) * static_cast<double>(static_cast<float>(1.0 / 3.0));
static_assert(kLineFairGamma2 == 0.11111111773384952);
void OfferCandidate(TLineBest& best, int32_t mask, double eff, double gamma2);

// The search proper: the best mask. With splitRun false every combination is visited piece by
// piece (the reference the split of the trailing run is measured against).
int32_t SearchLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, std::span<const TCable> cables,
                        bool splitRun = true);
// Where the processor has AVX2 the search runs on its instructions, with the same bits; true
// keeps it on the baseline instructions (for tests that compare the two). Returns the setting before.
bool LineUsesBaselineOnly(bool baselineOnly);
// Full lossy evaluation of one mask.
void EvaluateCombination(const TTunerSpec& spec, const TSecArr& sections, const TLossSpec& loss, complex zAnt,
                         int32_t mask, TMatchResult& match, TLossResult& lossResult);
