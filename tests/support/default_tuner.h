// The custom binary relay tuner with the window's default fields: 7 × 100 nH coils and
// 7 × 10 pF capacitors, 0.2 µH residual and 20 nH contact inductance, 3.5 MHz, Z0 50 Ω.
#pragma once

#include "core/tunercore.h"

// The inputs only, for a test that changes them before PrepareSpec.
inline TTunerSpec DefaultBinaryTunerInputs() {
  TTunerSpec s;
  s.FreqHz = 3.5e6;
  s.Z0 = 50.0;
  s.LStep = 100e-9;
  s.LBits = 7;
  s.CStep = 10e-12;
  s.CBits = 7;
  s.MinL = 0.2e-6;
  s.ContactL = 20e-9;
  return s;
}

inline TTunerSpec DefaultBinaryTuner() {
  TTunerSpec s = DefaultBinaryTunerInputs();
  PrepareSpec(s);
  return s;
}
