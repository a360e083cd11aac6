/*
 * Builds the texts above the map and in its status line: the caption, the progress with an
 * estimate of the time left, the finished line and the messages about lack of memory. Nothing is
 * remembered between calls, so each estimate rests only on the share done and the seconds passed
 * in.
 */
#include "app/chartcaption.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "app/readout.h"
#include "io/numtext.h"
#include "io/usertext.h"

QString MapCaptionText(double freqHz, const QString& tunerName, bool modified, const TFeedSpec& feed, bool lineTuner) {
  // A name from a file can be of any length and hold any character: a caption shows
  // a readable, bounded part of it.
  QString name = tunerName.isEmpty() ? QCoreApplication::translate("ChartCaption", "Egendefinert binær tuner")
                                     : ReadableText(tunerName, kCaptionNameMaxChars);
  // Added after the name is cut, so a long name cannot push the mark out.
  if (modified) name += QCoreApplication::translate("ChartCaption", " (endret)");
  QString caption = QCoreApplication::translate("ChartCaption", "Kart for %1 MHz  ·  %2").arg(FormatLocal("%.3f", freqHz / 1e6), QString::fromUtf8(name.toUtf8().constData()));
  if (feed.UseCable)
    caption += FormatLocal("  ·  %.1f m %s", feed.LengthM, CableName(feed.CableIndex).toUtf8().constData());
  // The context must be the one given to QT_TRANSLATE_NOOP in the header, or the translation is
  // not found.
  if (lineTuner) caption += QCoreApplication::translate("ChartCaption", kLineTunerRuleCaption);
  return caption;
}

QString S1POutOfRangeCaption(const TS1PData& points) {
  if (points.empty()) return {};
  const TS1PRange range = S1PRange(points);
  return QCoreApplication::translate("ChartCaption", "S1P-kurven (grå): %1 – %2 MHz, ikke kartets frekvens").arg(FormatLocal("%.3f", range.LowHz / 1e6), FormatLocal("%.3f", range.HighHz / 1e6));
}

QString MapProgressText(double workDone, double elapsedSeconds) {
  const double done = std::isfinite(workDone) ? std::clamp(workDone, 0.0, 1.0) : 0.0;
  // Floored, so that "100 %" appears only when the map is done.
  QString text = QCoreApplication::translate("ChartCaption", "Regner … %1 %").arg(FormatLocal("%d", static_cast<int>(std::floor(done * 100.0))));
  // Keeps the division below from meeting zero; written as !(x > 0.0), the test on the seconds
  // also stops NaN.
  if (!(done > 0.0) || done >= 1.0 || !(elapsedSeconds > 0.0)) return text;
  const double total = elapsedSeconds / done;
  // The expected total is compared, not the time left, so the estimate does not vanish as a long
  // map nears its end.
  if (!(total > kEstimateAfterSeconds)) return text;
  const double left = total - elapsedSeconds;
  // A quarter done after 10 s means 40 s in all and "ca. 30 s igjen". Seconds round up, never
  // showing 0; 90 s left is 1.5 minutes, which lround makes 2.
  if (left < 90.0)
    text += QCoreApplication::translate("ChartCaption", " (ca. %1 s igjen)").arg(FormatLocal("%d", std::max(1, static_cast<int>(std::ceil(left)))));
  else
    text += QCoreApplication::translate("ChartCaption", " (ca. %1 min igjen)").arg(FormatLocal("%d", static_cast<int>(std::lround(left / 60.0))));
  return text;
}

QString MapFinishedText(int n, double elapsedSeconds, double freqHz) {
  return QCoreApplication::translate("ChartCaption", "Ferdig: %1 × %2 punkter på %3 (%4 MHz)").arg(FormatLocal("%d", n), FormatLocal("%d", n), QString::fromUtf8(DurationText(elapsedSeconds).toUtf8().constData()), FormatLocal("%.3f", freqHz / 1e6));
}

QString ChartMemoryText(int w, int h) { return QCoreApplication::translate("ChartCaption", "Ikke nok minne til kartbildet (%1 × %2).").arg(FormatLocal("%d", w), FormatLocal("%d", h)); }

QString SweepMemoryText(int w, int h) {
  return QCoreApplication::translate("ChartCaption", "Ikke nok minne til bildet av kabellengde-diagrammet (%1 × %2).").arg(FormatLocal("%d", w), FormatLocal("%d", h));
}
