// Ideal coils and capacitors, no contact or series resistance.
#pragma once

#include "core/tunerloss.h"

inline TLossSpec LosslessLossSpec() {
  TLossSpec l;
  l.QL = 0.0;
  l.QC = 0.0;
  l.RContact = 0.0;
  l.RSeries = 0.0;
  return l;
}
