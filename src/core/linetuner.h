// Switched-line tuner: pieces of cable switched in or bypassed.
#pragma once

#include "core/tunerloss.h"

void EvaluateLineTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                       TLossResult& lossResult);
void PrepareLineSums(TTunerSpec& spec);
double LineLengthIn(const TTunerSpec& spec, int32_t mask);
