// The caption texts above the map and the status line of a map calculation.
#pragma once

#include <QString>

#include "core/cabledata.h"
#include "io/touchstone.h"

// Caption of the map: "Kart for … MHz  ·  name" with the feed line when there is one.
// An empty tuner name stands for the custom binary tuner; a long name is cut with "…"
// and control characters in it are shown escaped. A line tuner's map shows, below SWR 2,
// the combination that brings the most power to the antenna rather than the lowest SWR:
// its caption says so (kLineTunerRuleCaption).
QString MapCaptionText(double freqHz, const QString& tunerName, bool modified, const TFeedSpec& feed,
                       bool lineTuner = false);
inline constexpr const char* kLineTunerRuleCaption =
    QT_TRANSLATE_NOOP("ChartCaption", "  ·  under SWR 2: mest effekt, ikke lavest SWR");
// Second caption line when the measurement does not cover the map's frequency.
QString S1POutOfRangeCaption(const TS1PData& points);

// Maps that take longer than this in all get an estimate of the time left.
inline constexpr double kEstimateAfterSeconds = 5.0;
// Status line while a map is computed, from the share of the work done (0 … 1) and the
// seconds so far: "Regner … 37 %", with "(ca. 12 s igjen)" or, from 90 s left on,
// "(ca. 3 min igjen)" once the whole map is expected to take more than five seconds.
QString MapProgressText(double workDone, double elapsedSeconds);
// Status line of a finished map: "Ferdig: %d × %d punkter på %s (%.3f MHz)", the time
// taken as DurationText says it ("12 ms", "1,3 s").
QString MapFinishedText(int n, double elapsedSeconds, double freqHz);

// Status line or error when the picture of the map, or of the cable-length diagram, of
// w × h pixels cannot be allocated.
QString ChartMemoryText(int w, int h);
QString SweepMemoryText(int w, int h);
