#include "core/steplesstuner.h"

// Placeholders until the stepless tuner is built: "no match".
void EvaluateStepless(const TTunerSpec&, const TLossSpec&, complex, TMatchResult& match, TLossResult& lossResult) {
  match = TMatchResult{};
  lossResult = TLossResult{};
}

TSteplessStress SteplessStress(const TTunerSpec&, const TLossSpec&, const std::array<double, 3>&, complex) {
  return {};
}

std::string SteplessElementName(const TTunerSpec& spec, int k) { return spec.ElemIsL[static_cast<size_t>(k)] ? "L" : "C"; }

bool IsSeriesPosition(const TTunerSpec& spec, int k) { return spec.IsPi ? k == 1 : k != 1; }
