#include "app/chartcaption.h"

#include "app/readout.h"
#include "io/numtext.h"

QString MapCaptionText(double freqHz, const QString& tunerName, bool modified, const TFeedSpec& feed) {
  QString name = tunerName.isEmpty() ? QStringLiteral("Egendefinert binær tuner") : tunerName;
  if (modified) name += " (endret)";
  QString caption = FormatLocal("Kart for %.3f MHz  ·  %s", freqHz / 1e6, name.toUtf8().constData());
  if (feed.UseCable)
    caption += FormatLocal("  ·  %.1f m %s", feed.LengthM, CableName(feed.CableIndex).toUtf8().constData());
  return caption;
}

QString S1POutOfRangeCaption(const TS1PData& points) {
  if (points.empty()) return {};
  return FormatLocal("S1P-kurven (grå): %.3f – %.3f MHz, ikke kartets frekvens", points.front().FreqHz / 1e6,
                     points.back().FreqHz / 1e6);
}
