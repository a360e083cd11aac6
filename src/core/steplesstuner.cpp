#include "core/steplesstuner.h"

// Placeholder until the stepless tuner is built: reports "no match".
void EvaluateStepless(const TTunerSpec&, const TLossSpec&, complex, TMatchResult& match, TLossResult& lossResult) {
  match = TMatchResult{};
  lossResult = TLossResult{};
}
