// Losses of a relay setting and the lossy evaluation of a relay L-network tuner.
#pragma once

#include <vector>

#include "core/tunercore.h"

struct TLossSpec {
  double QL = 150.0;
  double QC = 1000.0;
  double RContact = 0.05;
  double RSeries = 0.02;
  TDoubleArr QFreqMHz;
  TDoubleArr QValues;
  double PowerW = 100.0;
  std::vector<complex> CBankY;
  double CBankYFreqHz = 0.0;
};

struct TLossResult {
  complex ZIn;
  double SWR = kSwrSentinel;
  double PAccepted = 0.0;
  double PLoad = 0.0;
  double PLossL = 0.0;
  double PLossC = 0.0;
  double Efficiency = 0.0;
  double LossDB = kTunerLossSentinelDB;
  double VC = 0.0;
  double IL = 0.0;
  double VL = 0.0;
  double IC = 0.0;
  double VCAnt = 0.0;
  double ICAnt = 0.0;
};

double CoilQ(const TLossSpec& loss, double freqHz);
int32_t CountShorted(int32_t code, int32_t n);
complex CBankAdmittance(const TTunerSpec& spec, const TLossSpec& loss, int32_t cIndex, double omega);
void PrecomputeCBank(const TTunerSpec& spec, TLossSpec& loss);
TLossResult EvaluateLosses(const TTunerSpec& spec, const TLossSpec& loss, TCoupling coupling, int32_t lIndex,
                           int32_t cIndex, complex zLoad);

// A relay L-network tuner at one load: the lossless best match, then the lossy
// re-evaluation of that setting and its eight neighbours (EvaluatePoint dispatches here).
void EvaluateRelayTuner(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TMatchResult& match,
                        TLossResult& lossResult);
TTunerSpec SpecWithExtraC(const TTunerSpec& spec, const TMatchResult& match);

// Efficiency and loss in dB from the power split, with the 90 dB floor.
void FinishEfficiency(TLossResult& r);
