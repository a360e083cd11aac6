// The tuner as one calculation sees it, its relay banks, and the lossless
// best-match search of a relay L-network.
#pragma once

#include <array>
#include <cstdint>

#include "core/complex.h"

// The coupling a result uses, shared by every tuner kind, the map and the readouts.
// The numbers are what files, CSV and JSON print; a switch over it has no default
// branch, so a new value makes the compiler name every place that must know it.
enum class TCoupling : int32_t {
  None = 0,
  A = 1,            // C bank across the antenna side, coil toward the transmitter
  B = 2,            // coil in series with the antenna, C bank across the transmitter side
  AExtraC = 3,      // A with extra antenna-side capacitance
  BExtraC = 4,      // B with extra antenna-side capacitance (a Pi)
  LineTuner = 5,
  Stepless = 6,
  HighPassAnt = 7,  // coil across the antenna side, C bank in series
  HighPassTx = 8,   // C bank in series with the antenna, coil across the transmitter side
  Bypass = 9,       // the tuner's bypass: the antenna straight through to the transmitter
};
inline constexpr TCoupling cplNone = TCoupling::None;
inline constexpr TCoupling cplA = TCoupling::A;
inline constexpr TCoupling cplB = TCoupling::B;
inline constexpr TCoupling cplAExtraC = TCoupling::AExtraC;
inline constexpr TCoupling cplBExtraC = TCoupling::BExtraC;
inline constexpr TCoupling cplLineTuner = TCoupling::LineTuner;
inline constexpr TCoupling cplStepless = TCoupling::Stepless;
inline constexpr TCoupling cplHighPassAnt = TCoupling::HighPassAnt;
inline constexpr TCoupling cplHighPassTx = TCoupling::HighPassTx;
inline constexpr TCoupling cplBypass = TCoupling::Bypass;

// The number a coupling is printed as (0 … 9).
inline constexpr int32_t CouplingCode(TCoupling c) { return static_cast<int32_t>(c); }

// Limit categories: what keeps a point from a good match.
inline constexpr int32_t limMatched = 0;
inline constexpr int32_t limNeedMoreL = 1;
inline constexpr int32_t limNeedMoreC = 2;
inline constexpr int32_t limNeedOtherCoupling = 3;
inline constexpr int32_t limStepsTooCoarse = 4;
inline constexpr int32_t limMinLTooLarge = 5;
inline constexpr int32_t limMinCTooLarge = 6;

inline constexpr bool IsHighPass(TCoupling c) { return c == cplHighPassAnt || c == cplHighPassTx; }
inline constexpr bool IsAntennaSideC(TCoupling c) { return c == cplA || c == cplAExtraC; }
inline constexpr bool HasExtraC(TCoupling c) { return c == cplAExtraC || c == cplBExtraC; }

// The elements of a stepless tuner, counted from the transmitter; every record that holds
// one value per element holds this many.
inline constexpr size_t kSteplessElements = 3;

// Largest number of relays one bank may hold; every input path limits lists to 12,
// the calculation refuses to expand more than this many values.
inline constexpr int32_t kMaxBankRelays = 16;

struct TTunerSpec {
  double FreqHz = 0.0;
  double LStep = 0.0;
  double MinL = 0.0;
  double ContactL = 0.0;
  double CStep = 0.0;
  int32_t LBits = 0;
  int32_t CBits = 0;
  double Z0 = 50.0;
  TDoubleArr LValues;
  TDoubleArr CValues;
  TDoubleArr LTotals;
  TDoubleArr CTotals;
  TIntArr LCodes;
  TIntArr CCodes;
  double CIn = 0.0;
  bool OnlyTxSide = false;
  bool OnlyAntSide = false;
  bool Balanced = false;
  double CAnt = 0.0;
  TDoubleArr CAntValues;
  TDoubleArr CAntTotals;
  TIntArr CAntCodes;
  bool IsLineTuner = false;
  TIntArr LineCable;
  TDoubleArr LineLength;
  bool LineSumsReady = false;
  int32_t LineRunStart = 0;
  TDoubleArr LineSums;
  TIntArr LineSumMasks;
  bool IsStepless = false;
  bool IsPi = false;
  std::array<bool, kSteplessElements> ElemIsL{};
  std::array<double, kSteplessElements> ElemMin{};
  std::array<double, kSteplessElements> ElemMax{};
  // The tuner has a bypass relay: it connects the antenna straight through when that
  // is as good as its best setting, or good enough on its own (kMatchedSwr).
  bool Bypass = false;
};

// The kinds of tuner. Adding a kind:
//  1. a value here, with how it is evaluated in KindEvaluation and its flags in TunerKindOf
//     and SetTunerKind (core/tunercore.cpp);
//  2. its row in kTunerKinds (io/tunerkinds.h): the Kobling its file stores, the name the
//     user sees, its variants and its number of stepless elements;
//  3. its keys in LoadTunerDef and SaveTunerDef (io/tunerlib.cpp) and its TTunerSpec in
//     BuildTunerSpec (app/tunerspec.cpp);
//  4. for a new evaluation, its branch in EvaluatePoint (core/pointeval.cpp), and a coupling
//     with its legend row if it reports its own.
// The compiler then names every switch on the kind, its evaluation and the coupling.
enum class TTunerKind { RelayL, BalancedL, Line, SteplessT, SteplessPi };

// The calculation a kind goes through.
enum class TKindEvaluation { Relay, Line, Stepless };
constexpr TKindEvaluation KindEvaluation(TTunerKind kind) {
  switch (kind) {
    case TTunerKind::RelayL:
    case TTunerKind::BalancedL: return TKindEvaluation::Relay;
    case TTunerKind::Line: return TKindEvaluation::Line;
    case TTunerKind::SteplessT:
    case TTunerKind::SteplessPi: return TKindEvaluation::Stepless;
  }
  return TKindEvaluation::Relay;
}

// The kind a TTunerSpec's flags describe, and the flags of a kind.
TTunerKind TunerKindOf(const TTunerSpec& spec);
void SetTunerKind(TTunerSpec& spec, TTunerKind kind);

struct TMatchResult {
  double SWR = kSwrSentinel;
  TCoupling Coupling = cplNone;
  int32_t LIndex = 0;
  int32_t CIndex = 0;
  int32_t CAntIndex = 0;
  int32_t Limit = limMatched;
  std::array<double, kSteplessElements> ElemValue{};
};

struct TIdealLowPass {
  bool ok = false;
  double B = 0.0;  // susceptance of the parallel capacitor, S
  double X = 0.0;  // reactance of the series coil, Ω
};

struct TIdealHighPass {
  bool ok = false;
  double C = 0.0;  // F
  double L = 0.0;  // H
};

void PrepareSpec(TTunerSpec& spec);
void BuildSwitchedValues(const TDoubleArr& values, TDoubleArr& totals, TIntArr& codes, double shortedValue);
int32_t FloorIndex(const TDoubleArr& table, double x);

TMatchResult FindBestMatch(const TTunerSpec& spec, complex zLoad);
TMatchResult SearchLNetwork(const TTunerSpec& spec, complex zLoad);
int32_t ClassifyLimit(const TTunerSpec& spec, complex zLoad, double swr);
TIdealLowPass IdealLowPass(const TTunerSpec& spec, TCoupling coupling, complex zLoad);
TIdealHighPass IdealHighPass(const TTunerSpec& spec, TCoupling coupling, complex zLoad);
complex SourceImpedance(const TTunerSpec& spec);
complex AddParallelC(complex zLoad, double freqHz, double capacitance);
