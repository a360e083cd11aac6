// Stepless T and Pi tuners with three continuously variable elements.
#pragma once

#include <array>
#include <string>

#include "core/tunerloss.h"

void EvaluateStepless(const TTunerSpec& spec, const TLossSpec& loss, complex zAnt, TMatchResult& match,
                      TLossResult& lossResult);

struct TSteplessStress {
  std::array<double, 3> I{};  // RMS current of each element, A (from the transmitter)
  std::array<double, 3> V{};  // RMS voltage across each element, V
};

// Currents and voltages of the three elements at the given values, at the loss spec's power.
TSteplessStress SteplessStress(const TTunerSpec& spec, const TLossSpec& loss, const std::array<double, 3>& values,
                               complex zAnt);
// Label of element k (0 = transmitter side): "L" or "C", numbered when the tuner has
// more than one element of that kind ("C1", "L", "C2" for a T high-pass).
std::string SteplessElementName(const TTunerSpec& spec, int k);
// Element k (0 = transmitter side) is in series: the middle one of a Pi, the outer ones of a T.
bool IsSeriesPosition(const TTunerSpec& spec, int k);
