#include "app/chartcaption.h"

#include <algorithm>
#include <cmath>

#include "app/readout.h"
#include "io/numtext.h"
#include "io/usertext.h"

QString MapCaptionText(double freqHz, const QString& tunerName, bool modified, const TFeedSpec& feed, bool lineTuner) {
  // A name from a file can be of any length and hold any character: a caption shows
  // a readable, bounded part of it.
  QString name = tunerName.isEmpty() ? QStringLiteral("Egendefinert binær tuner")
                                     : ReadableText(tunerName, kCaptionNameMaxChars);
  if (modified) name += " (endret)";
  QString caption = FormatLocal("Kart for %.3f MHz  ·  %s", freqHz / 1e6, name.toUtf8().constData());
  if (feed.UseCable)
    caption += FormatLocal("  ·  %.1f m %s", feed.LengthM, CableName(feed.CableIndex).toUtf8().constData());
  if (lineTuner) caption += QString::fromUtf8(kLineTunerRuleCaption);
  return caption;
}

QString S1POutOfRangeCaption(const TS1PData& points) {
  if (points.empty()) return {};
  const TS1PRange range = S1PRange(points);
  return FormatLocal("S1P-kurven (grå): %.3f – %.3f MHz, ikke kartets frekvens", range.LowHz / 1e6,
                     range.HighHz / 1e6);
}

QString MapProgressText(double workDone, double elapsedSeconds) {
  const double done = std::isfinite(workDone) ? std::clamp(workDone, 0.0, 1.0) : 0.0;
  // Floored, so that "100 %" appears only when the map is done.
  QString text = FormatLocal("Regner … %d %%", static_cast<int>(std::floor(done * 100.0)));
  if (!(done > 0.0) || done >= 1.0 || !(elapsedSeconds > 0.0)) return text;
  const double total = elapsedSeconds / done;
  if (!(total > kEstimateAfterSeconds)) return text;
  const double left = total - elapsedSeconds;
  if (left < 90.0)
    text += FormatLocal(" (ca. %d s igjen)", std::max(1, static_cast<int>(std::ceil(left))));
  else
    text += FormatLocal(" (ca. %d min igjen)", static_cast<int>(std::lround(left / 60.0)));
  return text;
}

QString MapFinishedText(int n, double elapsedSeconds, double freqHz) {
  return FormatLocal("Ferdig: %d × %d punkter på %s (%.3f MHz)", n, n,
                     DurationText(elapsedSeconds).toUtf8().constData(), freqHz / 1e6);
}

QString ChartMemoryText(int w, int h) { return FormatLocal("Ikke nok minne til kartbildet (%d × %d).", w, h); }

QString SweepMemoryText(int w, int h) {
  return FormatLocal("Ikke nok minne til bildet av kabellengde-diagrammet (%d × %d).", w, h);
}
