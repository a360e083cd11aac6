// The amateur bands of the band buttons, the results table and the cable-length sweep.
#pragma once

#include <array>

struct TBand {
  const char* Name;  // UTF-8
  double CenterMHz;
  double LowMHz;
  double HighMHz;
};

inline constexpr int kBandCount = 12;
extern const std::array<TBand, kBandCount> Bands;

// The band's edges both count as inside.
inline constexpr bool FrequencyInBand(const TBand& band, double freqMHz) {
  return band.LowMHz <= freqMHz && freqMHz <= band.HighMHz;
}
