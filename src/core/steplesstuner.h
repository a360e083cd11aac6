// Stepless T and Pi tuners with three continuously variable elements.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/tunerloss.h"

// One value per element of a stepless tuner (H or F), counted from the transmitter.
using TSteplessValues = std::array<double, kSteplessElements>;

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult);
// The same for `count` loads at once, each with the result EvaluateStepless gives it alone;
// the search runs on up to kSteplessLoadsAtOnce loads side by side (eight lanes of AVX-512,
// or two groups of four lanes), each group in about the time of one load.
inline constexpr size_t kSteplessLoadsAtOnce = 8;
void EvaluateSteplessLoads(const TTunerSpec& spec, const TLossSpec& loss, const complex* zAnt, TMatchResult* match,
                           TLossResult* lossResult, size_t count);

struct TSteplessStress {
  std::array<double, kSteplessElements> I{};  // RMS current of each element, A (from the transmitter)
  std::array<double, kSteplessElements> V{};  // RMS voltage across each element, V
};

// Currents and voltages of the three elements at the given values, at the transmitter power of `loss`.
TSteplessStress SteplessStress(const TTunerSpec& spec, const TLossSpec& loss, const TSteplessValues& values,
                               complex zAnt);
// Label of element k (0 = transmitter side): "L" or "C", numbered when the tuner has
// more than one element of that kind ("C1", "L", "C2" for a T high-pass).
std::string SteplessElementName(const TTunerSpec& spec, int k);
// Element k (0 = transmitter side) is in series: the middle one of a Pi, the outer ones of a T.
bool IsSeriesPosition(const TTunerSpec& spec, int k);

// ---- Steps of the evaluation, open to tests. ----

// The search runs with the widest instruction set the processor offers (AVX-512, else AVX2),
// with the same results as with the x86-64 baseline. These keep every search at most at the
// given set, for tests and benchmarks that compare them; each returns the previous choice.
enum class TSteplessInstructions { Baseline, Avx2, Avx512 };
TSteplessInstructions SteplessUsesAtMost(TSteplessInstructions widest);
// The set the search runs with now: the widest of those allowed that the processor has.
TSteplessInstructions SteplessInstructionsInUse();
// true: SteplessUsesAtMost(Baseline); false: the widest the processor offers.
bool SteplessUsesBaselineOnly(bool baselineOnly);

// Everything of one evaluation that does not depend on the element values. The search keeps
// tables per thread for the last context it saw and compares every member to reuse them: a
// new member belongs in that comparison too.
struct TSteplessContext {
  double Omega = 0.0;
  double InvQL = 0.0;
  double InvQC = 0.0;
  double RContact = 0.0;
  double RSeries = 0.0;
  double GIn = 0.0;
  double BIn = 0.0;
  int32_t RSeriesElement = 0;  // 0-based: the element that carries the fixed series resistance
  double Zref = 50.0;
  bool IsPi = false;
  std::array<bool, kSteplessElements> IsL{};
  TSteplessValues Min{};
  TSteplessValues Max{};
};

TSteplessContext MakeSteplessContext(const TTunerSpec& spec, const TLossSpec& loss);

// Efficiency (antenna power over accepted power) and |reflection|^2 at the input of one setting.
struct TSteplessPoint {
  double Eta = 0.0;
  double Gamma2 = 1.0;
};
TSteplessPoint SteplessNetwork(const TSteplessContext& ctx, complex zAnt, const TSteplessValues& values);

// The network at one setting fed with `powerW`: input, power split, and each element's stress.
struct TSteplessAnalysis {
  TLossResult Loss;
  TSteplessStress Stress;
};
TSteplessAnalysis SteplessAnalysis(const TSteplessContext& ctx, complex zAnt, const TSteplessValues& values,
                                   double powerW);
