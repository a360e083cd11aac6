// The relay setting a tuner shows, found the slow way: every allowed coupling with every
// coil, capacitor and extra-capacitor combination, each evaluated as the lossy network
// it is. The lowest SWR wins; settings within a relative 1e-9 of it count as equal and
// go to the lowest tuner loss, then to the first in the order extra-capacitance index,
// coupling A, B, high-pass at the antenna, at the transmitter, coil index, capacitor index.
#pragma once

#include "core/tunerloss.h"

struct TLossyExhaustiveBest {
  double SWR = kSwrSentinel;
  double LossDB = kTunerLossSentinelDB;
  TCoupling Coupling = cplNone;
  int32_t LIndex = 0;
  int32_t CIndex = 0;
  int32_t CAntIndex = 0;
  int64_t Settings = 0;  // settings evaluated
};

inline TLossyExhaustiveBest LossyExhaustiveBest(const TTunerSpec& s, const TLossSpec& loss, complex zLoad) {
  struct Setting {
    double swr, lossDB;
    int32_t k, rank;
    TCoupling coupling;
    int32_t l, c;
  };
  std::vector<Setting> all;
  TTunerSpec local = s;
  const auto nK = static_cast<int32_t>(s.CAntTotals.size());
  const auto nL = static_cast<int32_t>(s.LTotals.size());
  const auto nC = static_cast<int32_t>(s.CTotals.size());
  const auto add = [&](int32_t k, int32_t rank, TCoupling coupling, int32_t l, int32_t c) {
    const TLossResult r = EvaluateLosses(local, loss, coupling, l, c, zLoad);
    all.push_back({r.SWR, r.LossDB, k, rank, coupling, l, c});
  };
  for (int32_t k = 0; k < nK; ++k) {
    local.CAnt = s.CAntTotals[static_cast<size_t>(k)];
    for (int32_t l = 0; l < nL; ++l)
      for (int32_t c = 0; c < nC; ++c) {
        if (!s.OnlyTxSide) add(k, 0, k ? cplAExtraC : cplA, l, c);
        if (!s.OnlyAntSide) add(k, 1, k ? cplBExtraC : cplB, l, c);
      }
  }
  local.CAnt = s.CAnt;
  if (s.Balanced)
    for (int32_t l = 0; l < nL; ++l)
      for (int32_t c = 1; c < nC; ++c) {
        if (!(s.LTotals[static_cast<size_t>(l)] > 0.0) || !(s.CTotals[static_cast<size_t>(c)] > 0.0)) continue;
        if (!s.OnlyTxSide) add(0, 2, cplHighPassAnt, l, c);
        if (!s.OnlyAntSide) add(0, 3, cplHighPassTx, l, c);
      }
  TLossyExhaustiveBest best;
  best.Settings = static_cast<int64_t>(all.size());
  if (all.empty()) return best;
  double lowest = kSwrSentinel;
  for (const Setting& x : all) lowest = std::min(lowest, x.swr);
  const auto earlier = [](const Setting& a, const Setting& b) {
    if (a.k != b.k) return a.k < b.k;
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.l != b.l) return a.l < b.l;
    return a.c < b.c;
  };
  const Setting* win = nullptr;
  for (const Setting& x : all) {
    if (lowest < kSwrSentinel) {
      if (x.swr > lowest * (1.0 + kRelaySwrTie)) continue;
      if (!win || x.lossDB < win->lossDB || (x.lossDB == win->lossDB && earlier(x, *win))) win = &x;
    } else if (!win || earlier(x, *win)) {
      win = &x;
    }
  }
  best.SWR = win->swr;
  best.LossDB = win->lossDB;
  best.Coupling = win->coupling;
  best.LIndex = win->l;
  best.CIndex = win->c;
  best.CAntIndex = win->k;
  return best;
}
