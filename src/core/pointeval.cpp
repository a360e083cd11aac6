#include "core/pointeval.h"

#include "core/linetuner.h"
#include "core/steplesstuner.h"

#include <algorithm>
#include <cmath>

TBypassChoice BypassChoice(const TTunerSpec& spec, complex zLoad, double tunedSwr) {
  TBypassChoice c;
  if (!spec.Bypass || !std::isfinite(zLoad.re) || !std::isfinite(zLoad.im)) return c;
  c.Gamma = Abs(ZToGamma(zLoad, spec.Z0));
  if (!(c.Gamma >= 0.0)) return c;  // −Z0 itself has no reflection coefficient (NaN)
  c.SWR = SwrFromGamma(c.Gamma);
  c.Chosen = c.SWR <= tunedSwr || c.SWR <= kBypassGoodSwr;
  return c;
}

namespace {

// Bypassed, the antenna meets the transmitter as it is: the tuner takes no power and
// none of its parts carries any. The limit stays the tuner's while the antenna alone
// is no good match, since it tells why the tuner does no better.
void ApplyBypass(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TLossResult& lossResult,
                 TMatchResult& match) {
  const TBypassChoice c = BypassChoice(spec, zLoad, match.SWR);
  if (!c.Chosen) return;
  const int32_t limit = c.SWR <= kMatchedSwr ? limMatched : match.Limit;
  match = TMatchResult{};
  match.SWR = c.SWR;
  match.Coupling = cplBypass;
  match.Limit = limit;
  lossResult = TLossResult{};
  lossResult.ZIn = zLoad;
  lossResult.SWR = c.SWR;
  lossResult.PAccepted = (1.0 - c.Gamma * c.Gamma) * loss.PowerW;
  lossResult.PLoad = lossResult.PAccepted;
  lossResult.Efficiency = 1.0;
  lossResult.LossDB = 0.0;
}

}  // namespace

void EvaluatePoint(const TTunerSpec& spec, const TLossSpec& loss, complex zLoad, TLossResult& lossResult,
                   TMatchResult& match) {
  lossResult = TLossResult{};
  match = TMatchResult{};
  // A non-finite load reports the sentinels rather than let NaN into the results.
  if (!std::isfinite(zLoad.re) || !std::isfinite(zLoad.im)) return;
  switch (TunerKindOf(spec)) {
    case TTunerKind::Line:
      EvaluateLineTuner(spec, loss, zLoad, match, lossResult);
      break;
    case TTunerKind::SteplessT:
    case TTunerKind::SteplessPi:
      EvaluateStepless(spec, loss, zLoad, match, lossResult);
      break;
    case TTunerKind::RelayL:
    case TTunerKind::BalancedL:
      // A negative resistance is no antenna (it lies beyond the chart's rim), and the exact
      // search would find no finite bound for it and try every setting. It gets the
      // sentinels a point outside the chart gets, with no bypass.
      if (zLoad.re < 0.0) return;
      // A short circuit has no admittance for the relay search to work with.
      if (!spec.LTotals.empty() && !spec.CTotals.empty() && !(zLoad.re == 0.0 && zLoad.im == 0.0))
        EvaluateRelayTuner(spec, loss, zLoad, match, lossResult);
      break;
  }
  ApplyBypass(spec, loss, zLoad, lossResult, match);
}

namespace {

// The feed line's loss belongs to the antenna at its far end, not to what the tuner sees.
void AddFeedLoss(const TFeedAtFreq& feedLine, TAntennaEvaluation& out) {
  out.FeedLossDB = FeedLossDB(feedLine, out.ZAnt);
  out.TotalLossDB = out.FeedLossDB + out.Loss.LossDB;
}

}  // namespace

void EvaluateAntenna(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, complex gamma,
                     TAntennaEvaluation& out) {
  out.ZAnt = GammaToZ(gamma, spec.Z0);
  out.ZTuner = ToTuner(feedLine, out.ZAnt, +1);
  EvaluatePoint(spec, loss, out.ZTuner, out.Loss, out.Match);
  AddFeedLoss(feedLine, out);
}

size_t LoadsSearchedTogether(const TTunerSpec& spec) {
  const TTunerKind kind = TunerKindOf(spec);
  return kind == TTunerKind::SteplessT || kind == TTunerKind::SteplessPi ? kSteplessLoadsAtOnce : 1;
}

void EvaluateAntennas(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, const complex* gamma,
                      TAntennaEvaluation* out, size_t count) {
  if (LoadsSearchedTogether(spec) == 1) {
    for (size_t i = 0; i < count; ++i) EvaluateAntenna(spec, feedLine, loss, gamma[i], out[i]);
    return;
  }
  constexpr size_t kChunk = 16;
  for (size_t first = 0; first < count; first += kChunk) {
    const size_t n = std::min(kChunk, count - first);
    complex loads[kChunk];
    TMatchResult matches[kChunk];
    TLossResult losses[kChunk];
    for (size_t i = 0; i < n; ++i) {
      TAntennaEvaluation& e = out[first + i];
      e.ZAnt = GammaToZ(gamma[first + i], spec.Z0);
      e.ZTuner = ToTuner(feedLine, e.ZAnt, +1);
      loads[i] = e.ZTuner;
    }
    EvaluatePoints(spec, loss, loads, losses, matches, n);
    for (size_t i = 0; i < n; ++i) {
      TAntennaEvaluation& e = out[first + i];
      e.Match = matches[i];
      e.Loss = losses[i];
      AddFeedLoss(feedLine, e);
    }
  }
}

void EvaluatePoints(const TTunerSpec& spec, const TLossSpec& loss, const complex* zLoad, TLossResult* lossResult,
                    TMatchResult* match, size_t count) {
  if (LoadsSearchedTogether(spec) == 1) {
    for (size_t i = 0; i < count; ++i) EvaluatePoint(spec, loss, zLoad[i], lossResult[i], match[i]);
    return;
  }
  // Every load goes to the stepless search, whose lanes do not mix; a load that is not
  // finite then gets the sentinels EvaluatePoint gives it.
  EvaluateSteplessLoads(spec, loss, zLoad, match, lossResult, count);
  for (size_t i = 0; i < count; ++i) {
    if (std::isfinite(zLoad[i].re) && std::isfinite(zLoad[i].im)) {
      ApplyBypass(spec, loss, zLoad[i], lossResult[i], match[i]);
      continue;
    }
    lossResult[i] = TLossResult{};
    match[i] = TMatchResult{};
  }
}
