/*
 * Turns a loaded antenna measurement and its feed line into Norwegian texts, and picks a working
 * frequency to suit it. The info text is built from the inside out: reference and origin go into
 * the summary, and the reasons for points left out follow it. S1PLabel takes that text finished
 * from its caller and appends at most one warning. Points carry Hz while the field's values come
 * in MHz, so the two are converted here.
 */
#include "app/antennatexts.h"

#include <QCoreApplication>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/bands.h"
#include "app/chartcaption.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "io/numtext.h"

QString MeasurementReferenceText(const TS1PData& data, double refOhm) {
  switch (data.Values) {
    case TS1PValues::Reflection: return QCoreApplication::translate("AntennaTexts", "målt mot %1 Ω").arg(FormatLocal("%.0f", refOhm));
    case TS1PValues::NormalisedImpedance: return QCoreApplication::translate("AntennaTexts", "Z normalisert til %1 Ω").arg(FormatLocal("%.0f", refOhm));
    case TS1PValues::NormalisedAdmittance: return QCoreApplication::translate("AntennaTexts", "Y normalisert til %1 Ω").arg(FormatLocal("%.0f", refOhm));
    case TS1PValues::Impedance: return QCoreApplication::translate("AntennaTexts", "impedans i Ω");
    case TS1PValues::Admittance: return QCoreApplication::translate("AntennaTexts", "admittans i S");
  }
  return {};
}

QString MeasurementOriginText(const TS1PData& data) {
  QStringList parts;
  if (!data.Source.isEmpty()) parts << data.Source;
  // Touchstone is named only beside a source: a plain file gives an empty text, while a source
  // with that format gives both, joined by a comma.
  if (!data.Format.isEmpty() && (!data.Source.isEmpty() || data.Format != u"Touchstone")) parts << data.Format;
  return parts.join(QStringLiteral(", "));
}

QString MeasurementSummaryText(const QString& fileName, const TS1PData& data, double refOhm) {
  if (data.empty()) return {};
  const TS1PRange range = S1PRange(data);
  // The origin stands by the name, where a label cut at its end still shows it.
  const QString origin = MeasurementOriginText(data);
  // The file name is joined on outside the translated pattern, so a %1 in it is not taken for a
  // placeholder.
  QString info = fileName + (origin.isEmpty() ? QString() : QStringLiteral(" (") + origin + u')') +
                 QCoreApplication::translate("AntennaTexts", ": %1 punkter, %2 – %3 MHz (%4)").arg(FormatLocal("%d", static_cast<int>(data.size())), FormatLocal("%.3f", range.LowHz / 1e6), FormatLocal("%.3f", range.HighHz / 1e6), QString::fromUtf8(MeasurementReferenceText(data, refOhm).toUtf8().constData()));
  for (const QString& note : data.Notes) info += QStringLiteral(" · ") + note;
  return info;
}

QString S1PInfoText(const QString& fileName, const TS1PData& data, double refOhm) {
  return S1PInfoText(fileName, data, refOhm, TFeedSpec{}, kS1PAtAntenna);
}

QString S1PInfoText(const QString& fileName, const TS1PData& data, double refOhm, const TFeedSpec& feed,
                    int32_t s1pRef) {
  QString info = MeasurementSummaryText(fileName, data, refOhm);
  if (const QString unusable = S1PUnusableText(data, feed, s1pRef); !info.isEmpty() && !unusable.isEmpty())
    info += "  –  " + unusable;
  return info;
}

QString S1PUnusableText(const TS1PData& data) { return S1PUnusableText(data, TFeedSpec{}, kS1PAtAntenna); }

QString S1PUnusableText(const TS1PData& data, const TFeedSpec& feed, int32_t s1pRef) {
  int32_t notPositive = 0, aboveOne = 0, negativeAtAntenna = 0;
  for (const TS1PPoint& p : data) {
    // A rejected point is counted once. If it passes S1PPointUsable, only the feed line rules it
    // out; otherwise the frequency decides, so a failing point at 0 Hz counts as notPositive even
    // if its |Γ| is above 1 too.
    if (S1PPointUsableWith(p, feed, s1pRef)) continue;
    if (S1PPointUsable(p))
      ++negativeAtAntenna;
    else if (p.FreqHz > 0.0)
      ++aboveOne;
    else
      ++notPositive;
  }
  QStringList parts;
  if (aboveOne > 0)
    parts << QCoreApplication::translate("AntennaTexts", "%n punkter med |Γ| > 1 brukes ikke (målingen er trolig ikke kalibrert)", nullptr, aboveOne);
  if (negativeAtAntenna > 0)
    parts << QCoreApplication::translate("AntennaTexts",
                                       "%n punkter med R < 0 ved antennen brukes ikke (mer tap enn kabelen har: "
                                       "stemmer kabel og lengde?)",
                                       nullptr, negativeAtAntenna);
  if (notPositive > 0)
    parts << QCoreApplication::translate("AntennaTexts", "%n punkter ved 0 Hz eller lavere brukes ikke", nullptr, notPositive);
  return parts.join(QStringLiteral("; "));
}

QString S1PReadProgressText(const QString& fileName, double done) {
  const double d = std::isfinite(done) ? std::clamp(done, 0.0, 1.0) : 0.0;
  // Both values go in through one arg call, so a %2 within the file name stays as it is; chained
  // calls would put the percentage there.
  return QCoreApplication::translate("AntennaTexts", "Leser %1 … %2 %").arg(QString::fromUtf8(fileName.toUtf8().constData()), FormatLocal("%d", static_cast<int>(std::floor(d * 100.0))));
}

double MeasurementMiddleMHz(const TS1PData& data, double minMHz, double maxMHz) {
  if (data.empty()) return minMHz;
  const TS1PRange range = S1PRange(data);
  return std::clamp((range.LowHz + range.HighHz) / 2.0 / 1e6, minMHz, maxMHz);
}

double MeasurementWorkingMHz(const TS1PData& data, double freqMHz, double minMHz, double maxMHz) {
  if (data.empty()) return freqMHz;
  const TS1PRange range = S1PRange(data);
  const double lowMHz = range.LowHz / 1e6, highMHz = range.HighHz / 1e6;
  if (lowMHz <= freqMHz && freqMHz <= highMHz) return freqMHz;
  // The first overlapping band in table order wins, so the result depends on the order of Bands.
  // The inner clamp moves the centre into the measurement: a centre of 7.1 with points from 7.15
  // to 8 MHz gives 7.15. The field's limits come last and win if the two disagree.
  for (const TBand& band : Bands)
    if (band.LowMHz <= highMHz && lowMHz <= band.HighMHz && band.LowMHz <= maxMHz && minMHz <= band.HighMHz)
      return std::clamp(std::clamp(band.CenterMHz, lowMHz, highMHz), minMHz, maxMHz);
  return MeasurementMiddleMHz(data, minMHz, maxMHz);
}

TS1PLabel S1PLabel(const TS1PData& data, const QString& info, bool usesMeasurement, double freqMHz) {
  // The early returns leave NearestPoint at −1, and the first two also keep the default Grey; a
  // nearest point is looked for only when the measurement covers the frequency.
  TS1PLabel label;
  if (data.empty()) {
    label.Text = QCoreApplication::translate("AntennaTexts", "Ingen antennemåling lastet.");
    return label;
  }
  if (!usesMeasurement) {
    label.Warning = QCoreApplication::translate("AntennaTexts", "ikke i bruk (antenne fra angitt impedans)");
    label.Text = info + QStringLiteral("  –  ") + label.Warning;
    return label;
  }
  const double f = freqMHz * 1e6;
  label.OutOfRange = !S1PCovers(data, f);
  if (label.OutOfRange) {
    label.Warning = QCoreApplication::translate("AntennaTexts", "gjelder ikke %1 MHz").arg(FormatLocal("%.3f", freqMHz));
    label.Text = info + QStringLiteral("  –  ") + label.Warning;
    label.Color = TS1PLabelColor::OutOfRange;
    return label;
  }
  label.Text = info;
  label.Color = TS1PLabelColor::Normal;
  double best = 0.0;
  for (size_t i = 0; i < data.size(); ++i) {
    const double d = std::fabs(data[i].FreqHz - f);
    // The first point is taken whatever its distance, so the 0.0 in best is never compared. The
    // strict < keeps the earlier of two equally near points: at 8 MHz, points at 7 and 9 MHz in
    // that order give index 0.
    if (label.NearestPoint < 0 || d < best) {
      best = d;
      label.NearestPoint = static_cast<int32_t>(i);
    }
  }
  return label;
}

TS1PData S1PAtAntenna(const TS1PData& data, bool referenceInShack, const TFeedSpec& feed) {
  TS1PData out = data;
  if (!referenceInShack) return out;
  // A point the line cannot have given has no place on the chart of the antenna.
  out.clear();
  for (const TS1PPoint& p : data) {
    // Drops only what the line rules out; points unusable by themselves are carried along, so the
    // result can still hold some. Once a point is dropped, indices into data, such as
    // NearestPoint, no longer fit the result.
    if (S1PPointUsable(p) && !S1PPointUsableWith(p, feed, kS1PInShack)) continue;
    TS1PPoint q = p;
    // Each point is carried through the line at its own frequency, since the line's electrical
    // length changes with it.
    q.Z = ToTuner(feed, p.Z, -1, p.FreqHz);
    out.push_back(q);
  }
  return out;
}

QString CalcStatusText(int32_t n, double seconds, double freqHz, const TFeedSpec& feed) {
  QString status = MapFinishedText(n, seconds, freqHz);
  if (feed.UseCable)
    status += FormatLocal(", %.1f m %s", feed.LengthM, CableName(feed.CableIndex).toUtf8().constData());
  return status;
}
