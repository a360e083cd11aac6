// Stepless T and Pi tuners with three continuously variable elements.
#pragma once

#include "core/tunerloss.h"

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult);
