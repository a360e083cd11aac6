// Texts and small rules of the measurement bar, and the status line of a finished map.
#pragma once

#include <QString>
#include <cstdint>

#include "core/cabledata.h"
#include "io/touchstone.h"

// "name: n punkter, a – b MHz (målt mot r Ω)" for a loaded file (name without folder),
// a – b the lowest and highest frequency, with what MeasurementOriginText says in
// brackets after the name, the reader's notes after " · ", and what S1PUnusableText
// says after "  –  ".
QString S1PInfoText(const QString& fileName, const TS1PData& data, double refOhm);
// The same with the points measured in the shack that the feed line cannot have given
// (S1PPointUsableWith) counted too.
QString S1PInfoText(const QString& fileName, const TS1PData& data, double refOhm, const TFeedSpec& feed,
                    int32_t s1pRef);
// The same without what cannot be used: the summary vindulo-cli prints.
QString MeasurementSummaryText(const QString& fileName, const TS1PData& data, double refOhm);
// What the values were given against: "målt mot 50 Ω", "Z normalisert til 50 Ω",
// "impedans i Ω", …
QString MeasurementReferenceText(const TS1PData& data, double refOhm);
// The program and the format, "AntScope2, CSV", where the file tells more than that it
// is a Touchstone file; empty for a plain one.
QString MeasurementOriginText(const TS1PData& data);

// How many points cannot be a measured antenna and are left out of every evaluation,
// by reason, without a full stop; empty when every point can be used.
QString S1PUnusableText(const TS1PData& data);
// The same with the feed line and where the file was measured (cbS1PRef): also the
// points that get a negative resistance at the antenna once the feed line is taken off.
QString S1PUnusableText(const TS1PData& data, const TFeedSpec& feed, int32_t s1pRef);

// The status line while a large measurement is read: "Leser name … n %" (floored).
QString S1PReadProgressText(const QString& fileName, double done);

// Middle of the measurement in MHz, limited to the frequency field's range.
double MeasurementMiddleMHz(const TS1PData& data, double minMHz, double maxMHz);
// The working frequency once the measurement is opened: `freqMHz` while the measurement
// covers it; otherwise the centre of the lowest amateur band the measurement reaches into
// (the nearest frequency of the measurement where the centre lies outside it), and the
// middle of the measurement when it reaches no band; limited to the field's range.
double MeasurementWorkingMHz(const TS1PData& data, double freqMHz, double minMHz, double maxMHz);

enum class TS1PLabelColor { Grey, Normal, OutOfRange };
struct TS1PLabel {
  QString Text;     // the info, then "  –  " and the warning, if any
  QString Warning;  // what does not hold: "gjelder ikke …", "ikke i bruk …"; empty if nothing
  TS1PLabelColor Color = TS1PLabelColor::Grey;
  bool OutOfRange = false;    // FS1POutOfRange
  int32_t NearestPoint = -1;  // index of the point nearest the frequency (first on ties), −1 none
};
// The measurement bar's label for the loaded measurement (empty data: none loaded);
// usesMeasurement: the antenna source is not the typed impedance alone.
TS1PLabel S1PLabel(const TS1PData& data, const QString& info, bool usesMeasurement, double freqMHz);

// The measurement as seen at the antenna: unchanged when measured there, carried back
// through the feed line when measured in the shack (referenceInShack), without the
// points that the line leaves with a negative resistance.
TS1PData S1PAtAntenna(const TS1PData& data, bool referenceInShack, const TFeedSpec& feed);

// Status line of a finished map, with the feed line when the map had one.
QString CalcStatusText(int32_t n, double seconds, double freqHz, const TFeedSpec& feed);
