// The single entry point that evaluates one load for any tuner kind, and the evaluation of
// one chart point (antenna → feed line and balun → tuner) that map cells and readouts share.
#pragma once

#include "core/cabledata.h"
#include "core/tunerloss.h"

// A tuner with a bypass leaves an antenna alone that is this good on its own, whatever
// its best setting would reach.
inline constexpr double kBypassGoodSwr = kMatchedSwr;

// Whether a tuner's bypass is chosen for a load its best setting matches to `tunedSwr`:
// when the antenna alone (its SWR against Z0) is no worse, or at most kBypassGoodSwr.
struct TBypassChoice {
  bool Chosen = false;
  double Gamma = 1.0;  // |Γ| of the load against Z0
  double SWR = kSwrSentinel;
};
TBypassChoice BypassChoice(const TTunerSpec& spec, complex zLoad, double tunedSwr);

// Evaluates one antenna impedance (as seen at the tuner's antenna terminal) for any tuner
// kind, and chooses the bypass where the tuner has one and BypassChoice says so.
void EvaluatePoint(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TLossResult& lossResult,
                   TMatchResult& match);

// Everything one evaluation of an antenna impedance yields: the antenna as the map's
// axes give it, what the tuner sees behind feed line and balun, the tuner's answer,
// and the loss of feed line and tuner together.
struct TAntennaEvaluation {
  complex ZAnt;
  complex ZTuner;
  TMatchResult Match;
  TLossResult Loss;
  double FeedLossDB = 0.0;
  double TotalLossDB = 0.0;
};

// The one evaluation path of a chart point, shared by the map cells and the readouts.
void EvaluateAntenna(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, complex gamma,
                     TAntennaEvaluation& out);

// EvaluatePoint for `count` loads, each with the result it gives alone.
void EvaluatePoints(const TTunerSpec& spec, const TLossSpec& loss, const complex* zLoad, TLossResult* lossResult,
                    TMatchResult* match, size_t count);

// EvaluateAntenna for `count` chart points, each with the result it gives alone. Tuners whose
// search takes several loads side by side (the stepless ones) are faster this way.
// How many loads the tuner's search takes side by side: 1 where it takes them one by one. A
// batch of that many costs about as much as one load alone.
size_t LoadsSearchedTogether(const TTunerSpec& spec);
void EvaluateAntennas(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, const complex* gamma,
                      TAntennaEvaluation* out, size_t count);
