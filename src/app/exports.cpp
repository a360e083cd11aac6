/*
 * Turns tuner names, measurement paths, sweep results and readout settings into text that goes out
 * of the program: proposed file names, start paths, picture captions and copied values. The
 * file-name functions all pass through ExportNamePart, while captions and readout lines use the
 * helpers in the unnamed namespace, so one name looks the same in both. An empty tuner name stands
 * for the custom binary tuner throughout. Nothing here keeps state or writes a file; each function
 * depends on its arguments, the installed translation and, for the start path, what is on disk.
 */
#include "app/exports.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>

#include "app/readout.h"
#include "app/tabtext.h"
#include "io/fileio.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

// The mark is appended after ReadableText has handled the name, so the length limit passed there
// does not count it.
QString ShownTunerName(const QString& tunerName, bool modified) {
  QString name = tunerName.isEmpty() ? QCoreApplication::translate("Exports", "Egendefinert binær tuner")
                                     : ReadableText(tunerName, kCaptionNameMaxChars);
  if (modified) name += QCoreApplication::translate("Exports", " (endret)");
  return name;
}

// The file's name without its folder, readable whatever bytes it holds.
QString ShownFileName(const QString& path) { return ReadableText(QFileInfo(path).fileName(), kCaptionNameMaxChars); }

QString MeasuredWhere(bool inShack) {
  return inShack ? QCoreApplication::translate("Exports", "målt i shacken") : QCoreApplication::translate("Exports", "målt ved antennen");
}

}  // namespace

// The mark is added before TunerFileName runs, so its space and brackets go through the same
// naming rule as the rest.
QString ExportNamePart(const QString& name, bool modified, qsizetype maxChars) {
  QString part = TunerFileName(modified ? name + QCoreApplication::translate("Exports", " (endret)") : name);
  // Relies on TunerFileName ending its result with exactly these six characters; a different
  // ending would cost the name some of its own letters.
  part.chop(6);  // ".tuner"
  // Cutting comes before the trimming loop because a cut can leave a separator last, which would
  // then stand doubled before the next "_".
  if (part.size() > maxChars) part.truncate(maxChars);
  while (part.endsWith(u'_') || part.endsWith(u'-')) part.chop(1);
  return part;
}

QString MapPictureName(const QString& tunerName, bool modified, double freqHz) {
  const QString tuner = ExportNamePart(tunerName.isEmpty() ? QCoreApplication::translate("Exports", "egendefinert") : tunerName, modified);
  // 7100000 Hz becomes 7.1 and is written "7.100", giving "_7.100MHz.png".
  return QStringLiteral("kart_") + tuner + u'_' + FormatDot("%.3f", freqHz / 1e6) + QStringLiteral("MHz.png");
}

QString SweepPictureName(const QString& tunerName, bool modified, const QString& measurementPath) {
  QString name = QStringLiteral("kabellengde_") +
                 ExportNamePart(tunerName.isEmpty() ? QCoreApplication::translate("Exports", "egendefinert") : tunerName, modified);
  // Only the last extension goes: "loop.v2.s1p" gives "loop.v2". An empty path gives an empty
  // name, and the measurement part is then left out with its underscore.
  const QString measurement = QFileInfo(measurementPath).completeBaseName();
  if (!measurement.isEmpty()) name += u'_' + ExportNamePart(measurement);
  return name + QStringLiteral(".png");
}

QString ExportStartPath(const QString& lastFolder, const QString& fallbackFolder, const QString& name) {
  // The remembered folder is looked up again on each call, since it may have been removed or
  // renamed after it was stored.
  const QString folder = !lastFolder.isEmpty() && PathKindOf(lastFolder) == TPathKind::Folder ? lastFolder : fallbackFolder;
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString WithExtension(const QString& path, const QString& extension) {
  // An empty path stays empty instead of turning into a file named by its extension alone.
  if (path.isEmpty()) return path;
  const QString suffix = u'.' + extension;
  if (path.endsWith(suffix, Qt::CaseInsensitive)) return path;
  // With "png", "kart." becomes "kart.png" without a doubled dot, and "kart.jpg" becomes
  // "kart.jpg.png".
  return path.endsWith(u'.') ? path + extension : path + suffix;
}

QString SweepPictureCaption(const TSweepResult& sweep, const TWindowFields& fields, const QString& tunerName,
                            bool modified, const QString& measurementPath) {
  QString caption = SweepCaption(sweep, fields, false);
  caption += QCoreApplication::translate("Exports", "\nTuner: ") + ShownTunerName(tunerName, modified);
  if (!measurementPath.isEmpty())
    caption += QCoreApplication::translate("Exports", "  ·  Måling: ") + ShownFileName(measurementPath) + QStringLiteral(", ") +
               MeasuredWhere(fields.cbS1PRef == 1);
  return caption;
}

QString ReadoutContextText(const TReadoutContext& c) {
  QStringList lines;
  lines << QCoreApplication::translate("Exports", "Frekvens: %1 MHz").arg(FormatLocal("%.3f", c.FreqHz / 1e6));
  lines << QCoreApplication::translate("Exports", "Tuner: ") + ShownTunerName(c.TunerName, c.Modified);
  // The two antenna flags are tested separately, so both lines appear when both sources are in
  // use.
  if (c.UsesTypedImpedance) lines << QCoreApplication::translate("Exports", "Antenne: angitt impedans ") + FormatImpedance(c.TypedZ);
  if (c.UsesMeasurement) {
    // The null test must stand before empty(), which dereferences the pointer.
    if (c.MeasurementPath.isEmpty() || !c.Measurement || c.Measurement->empty()) {
      lines << QCoreApplication::translate("Exports", "Antenne: ingen måling lastet");
    } else {
      QString line = QCoreApplication::translate("Exports", "Antenne: måling ") + ShownFileName(c.MeasurementPath) + QStringLiteral(" (") +
                     MeasuredWhere(c.MeasuredInShack) + QStringLiteral("), ");
      complex z;
      // z is read only when the lookup succeeds; otherwise the line gives the measured range
      // instead of an impedance.
      if (S1PImpedanceAt(*c.Measurement, c.FreqHz, z)) {
        line += QCoreApplication::translate("Exports", "punktet ved %1 MHz: Z = ").arg(FormatLocal("%.3f", c.FreqHz / 1e6)) + FormatImpedance(z);
      } else {
        const TS1PRange range = S1PRange(*c.Measurement);
        line += QCoreApplication::translate("Exports", "%1 MHz ligger utenfor målingen (%2 – %3 MHz)").arg(FormatLocal("%.3f", c.FreqHz / 1e6), FormatLocal("%.3f", range.LowHz / 1e6), FormatLocal("%.3f", range.HighHz / 1e6));
      }
      lines << line;
    }
  }
  if (c.Feed.UseCable) {
    QString line = QCoreApplication::translate("Exports", "Fødekabel: %1 m ").arg(FormatLocal("%.2f", c.Feed.LengthM)) + CableName(c.Feed.CableIndex);
    // A ratio of 0 means no balun, and its loss is then not mentioned.
    if (c.Feed.BalunRatio > 0.0)
      line += QCoreApplication::translate("Exports", ", %1:1 balun ved tuneren (tap %2 dB)").arg(FormatLocal("%.0f", c.Feed.BalunRatio), FormatLocal("%.2f", c.Feed.BalunLossDB));
    lines << line;
  } else {
    lines << QCoreApplication::translate("Exports", "Fødekabel: ingen");
  }
  // The resistances are held in ohms and shown in milliohms, so 0.05 is written as 50. The coil's
  // Q is worked out for this frequency.
  lines << QCoreApplication::translate("Exports", "Tap og effekt: Q for spolen %1, Q for kondensatoren %2, kontaktmotstand %3 mΩ per rele, seriemotstand %4 mΩ, effekt %5 W").arg(FormatLocal("%.0f", CoilQ(c.Loss, c.FreqHz)), FormatLocal("%.0f", c.Loss.QC), FormatLocal("%.0f", c.Loss.RContact * 1000.0), FormatLocal("%.0f", c.Loss.RSeries * 1000.0), FormatLocal("%.0f", c.Loss.PowerW));
  return lines.join(u'\n');
}

QString SweepCopyText(const TSweepResult& sweep) {
  if (sweep.Bands.empty()) return {};
  QStringList header{QCoreApplication::translate("Exports", "Lengde (m)")};
  // A band index outside the table still gets a header, an empty one, so that later columns stay
  // under their own names.
  for (const int32_t b : sweep.Bands)
    header.append(b >= 0 && b < kBandCount ? QString::fromUtf8(Bands[static_cast<size_t>(b)].Name) : QString());
  std::vector<QStringList> rows;
  rows.reserve(kSweepLengths);
  // Row k is the fraction k / kSweepSteps of MaxLen, so row 0 is 0 m. A band with too few values
  // gets empty cells, which keeps the rows equally wide.
  for (int32_t k = 0; k < kSweepLengths; ++k) {
    QStringList row{FormatLocal("%.2f", static_cast<double>(k) / kSweepSteps * sweep.MaxLen)};
    for (const TDoubleArr& worst : sweep.Worst)
      row.append(static_cast<size_t>(k) < worst.size() ? SwrCellText(worst[static_cast<size_t>(k)], kBestSwrShownBelow)
                                                       : QString());
    rows.push_back(std::move(row));
  }
  return TabSeparatedText(header, rows);
}
