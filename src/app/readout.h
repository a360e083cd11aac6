// The readout of one chart point: the evaluation the map makes for a cell, and the
// text the information panel (and vindulo-cli point) shows for it.
#pragma once

#include <QString>
#include <cstdint>

#include "core/cabledata.h"
#include "core/pointeval.h"

// Everything known about one antenna impedance with one tuner, feed line and loss set.
struct TPointEvaluation {
  complex Gamma;        // reflection coefficient of the antenna against the tuner's Z0
  complex ZAnt;         // antenna impedance, at the far end of the feed line
  complex ZTuner;       // what the tuner sees after feed line and balun
  double SwrAnt = kSwrSentinel;
  double SwrTuner = kSwrSentinel;
  TMatchResult Match;
  TLossResult Loss;
  double FeedLossDB = 0.0;
  double TotalLossDB = 0.0;  // feed line + tuner
};

// The one evaluation path of a chart point, the same one a map cell takes:
// antenna → feed line and balun → EvaluatePoint, total loss = FeedLossDB + LossDB.
TPointEvaluation EvaluateChartPoint(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                                    complex gamma);

// The readout text of a point (lines separated by "\n", none after the last).
QString BuildPointReadout(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss, complex gamma);
QString FormatPointReadout(const TTunerSpec& spec, const TFeedSpec& feed, const TLossSpec& loss,
                           const TPointEvaluation& point);

// "%.1f + j%.1f Ω", or "%.1f − j%.1f Ω" (true minus sign) for an X that shows as
// negative; a part that is not a number reads "–".
QString FormatImpedance(complex z);
// An SWR as the table and the readout show it: "%.2f" below `shownBelow`, "> 100" from
// there on, "–" for none (NaN). By default only the total mismatch (kSwrSentinel, or an
// infinity) reads "> 100"; the best-SWR column gives way from 100 on.
inline constexpr double kBestSwrShownBelow = 100.0;
QString SwrCellText(double swr, double shownBelow = kSwrSentinel);
// n characters "1"/"0", relay n−1 first.
QString RelayPattern(int32_t code, int32_t n);
// " + %.0f pF på antennesiden" with the relay pattern when the bank has several capacitors,
// empty when the match uses no extra capacitance.
QString ExtraCText(const TTunerSpec& spec, const TMatchResult& match);
// 1-based numbers of the line bits in the mask, ", "-separated, or "ingen".
QString LineBitsText(const TTunerSpec& spec, int32_t mask);

QString CouplingName(TCoupling coupling);
QString LimitName(int32_t limit);

// Name of a cable of the table, or "" for an index outside it.
QString CableName(int32_t index);
