// The caption texts above the map.
#pragma once

#include <QString>

#include "core/cabledata.h"
#include "io/touchstone.h"

// Caption of the map: "Kart for … MHz  ·  name" with the feed line when there is one.
// An empty tuner name stands for the custom binary tuner; a long name is cut with "…"
// and control characters in it are shown escaped.
QString MapCaptionText(double freqHz, const QString& tunerName, bool modified, const TFeedSpec& feed);
// Second caption line when the measurement does not cover the map's frequency.
QString S1POutOfRangeCaption(const TS1PData& points);
