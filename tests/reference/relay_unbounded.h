// The relay search with its extra antenna-side capacitors tried one by one: the whole
// L-network search for every extra-capacitor total, kept as it was before any total
// could be skipped. The tests hold the bounded search to it bit for bit; the
// benchmarks time it.
#pragma once

#include "core/tunercore.h"

inline TMatchResult UnboundedFindBestMatch(const TTunerSpec& spec, complex zLoad) {
  TMatchResult r = SearchLNetwork(spec, zLoad);
  complex classifyLoad = zLoad;
  const int32_t nExtra = static_cast<int32_t>(spec.CAntTotals.size());
  for (int32_t k = 1; k < nExtra; ++k) {
    const complex zk = AddParallelC(zLoad, spec.FreqHz, spec.CAntTotals[static_cast<size_t>(k)]);
    TMatchResult cand = SearchLNetwork(spec, zk);
    if (cand.Coupling != cplNone && cand.SWR < r.SWR) {
      cand.CAntIndex = k;
      cand.Coupling = cand.Coupling == cplA ? cplAExtraC : cplBExtraC;
      r = cand;
      classifyLoad = zk;
    }
  }
  r.Limit = ClassifyLimit(spec, classifyLoad, r.SWR);
  return r;
}
