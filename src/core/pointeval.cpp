#include "core/pointeval.h"

#include "core/linetuner.h"
#include "core/steplesstuner.h"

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
      // A short circuit has no admittance for the relay search to work with.
      if (!spec.LTotals.empty() && !spec.CTotals.empty() && !(zLoad.re == 0.0 && zLoad.im == 0.0))
        EvaluateRelayTuner(spec, loss, zLoad, match, lossResult);
      break;
  }
}

void EvaluateAntenna(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, complex gamma,
                     TAntennaEvaluation& out) {
  out.ZAnt = GammaToZ(gamma, spec.Z0);
  out.ZTuner = ToTuner(feedLine, out.ZAnt, +1);
  EvaluatePoint(spec, loss, out.ZTuner, out.Loss, out.Match);
  // The feed line's loss belongs to the antenna at its far end, not to what the tuner sees.
  out.FeedLossDB = FeedLossDB(feedLine, out.ZAnt);
  out.TotalLossDB = out.FeedLossDB + out.Loss.LossDB;
}
