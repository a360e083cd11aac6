#include "core/linetuner.h"

// Placeholder until the line tuner is built: reports "no match".
void EvaluateLineTuner(const TTunerSpec&, const TLossSpec&, complex, TMatchResult& match, TLossResult& lossResult) {
  match = TMatchResult{};
  lossResult = TLossResult{};
}

void PrepareLineSums(TTunerSpec& spec) { spec.LineSumsReady = false; }

double LineLengthIn(const TTunerSpec& spec, int32_t mask) {
  double sum = 0.0;
  for (size_t i = 0; i < spec.LineLength.size() && i < 31; ++i)
    if (mask & (int32_t{1} << i)) sum += spec.LineLength[i];
  return sum;
}
