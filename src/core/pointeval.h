// The single entry point that evaluates one load for any tuner kind, and the evaluation of
// one chart point (antenna → feed line and balun → tuner) that map cells and readouts share.
#pragma once

#include "core/cabledata.h"
#include "core/tunerloss.h"

// Evaluates one antenna impedance (as seen at the tuner's antenna terminal) for any tuner kind.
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
