// Feed-line types, the lossy line transformation, baluns and feed-line loss.
#pragma once

#include <array>
#include <string_view>

#include "core/complex.h"

struct TCable {
  std::string_view Name;
  double Z0 = 50.0;
  double VF = 0.66;
  double K1 = 0.0;
  double K2 = 0.0;
  int32_t NPoints = 0;
  std::array<double, 4> TableMHz{};
  std::array<double, 4> TableDB{};
  bool Balanced = false;
  std::string_view Source;
};

inline constexpr double kSpeedOfLight = 299792458.0;
inline constexpr double kNeperToDB = 8.685889638065035;  // 20 / ln 10

inline constexpr int32_t kCableCount = 7;
extern const std::array<TCable, kCableCount> Cables;

struct TFeedSpec {
  bool UseCable = false;
  int32_t CableIndex = 0;
  double LengthM = 20.0;
  double BalunRatio = 0.0;
  double BalunLossDB = 0.1;
};

struct TLineConstants {
  complex Gamma;  // propagation constant per metre, alpha + j beta
  complex Zc;     // characteristic impedance
};

double CableLossDB100(const TCable& cable, double freqHz);
TLineConstants LineConstants(const TCable& cable, double freqHz);
complex TransformLine(const TFeedSpec& feed, complex z, int direction, double freqHz);
complex ToTuner(const TFeedSpec& feed, complex z, int direction, double freqHz);
double FeedLossDB(const TFeedSpec& feed, complex zAnt, double freqHz);
double ElectricalLength(const TFeedSpec& feed, double freqHz);
double HalfWaveAt1_8MHz(const TCable& cable);

// The feed line at one frequency with everything that does not depend on the load
// worked out once; a map job keeps one for all its cells.
struct TFeedAtFreq {
  bool useCable = false;
  bool hasLine = false;
  double balunRatio = 0.0;
  double balunLossDB = 0.0;
  complex zc;
  complex tanhGL;  // tanh(gamma * length)
  complex coshGL;
  complex sinhGL;
};

TFeedAtFreq PrepareFeed(const TFeedSpec& feed, double freqHz);
complex ToTuner(const TFeedAtFreq& line, complex z, int direction);
double FeedLossDB(const TFeedAtFreq& line, complex zAnt);
