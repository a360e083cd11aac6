#include "app/exports.h"

#include <QDir>
#include <QFileInfo>

#include "app/readout.h"
#include "app/tabtext.h"
#include "io/fileio.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

QString ShownTunerName(const QString& tunerName, bool modified) {
  QString name = tunerName.isEmpty() ? QStringLiteral("Egendefinert binær tuner")
                                     : ReadableText(tunerName, kCaptionNameMaxChars);
  if (modified) name += QStringLiteral(" (endret)");
  return name;
}

// The file's name without its folder, readable whatever bytes it holds.
QString ShownFileName(const QString& path) { return ReadableText(QFileInfo(path).fileName(), kCaptionNameMaxChars); }

QString MeasuredWhere(bool inShack) {
  return inShack ? QStringLiteral("målt i shacken") : QStringLiteral("målt ved antennen");
}

}  // namespace

QString ExportNamePart(const QString& name, bool modified, qsizetype maxChars) {
  QString part = TunerFileName(modified ? name + QStringLiteral(" (endret)") : name);
  part.chop(6);  // ".tuner"
  if (part.size() > maxChars) part.truncate(maxChars);
  while (part.endsWith(u'_') || part.endsWith(u'-')) part.chop(1);
  return part;
}

QString MapPictureName(const QString& tunerName, bool modified, double freqHz) {
  const QString tuner = ExportNamePart(tunerName.isEmpty() ? QStringLiteral("egendefinert") : tunerName, modified);
  return QStringLiteral("kart_") + tuner + u'_' + FormatDot("%.3f", freqHz / 1e6) + QStringLiteral("MHz.png");
}

QString SweepPictureName(const QString& tunerName, bool modified, const QString& measurementPath) {
  QString name = QStringLiteral("kabellengde_") +
                 ExportNamePart(tunerName.isEmpty() ? QStringLiteral("egendefinert") : tunerName, modified);
  const QString measurement = QFileInfo(measurementPath).completeBaseName();
  if (!measurement.isEmpty()) name += u'_' + ExportNamePart(measurement);
  return name + QStringLiteral(".png");
}

QString ExportStartPath(const QString& lastFolder, const QString& fallbackFolder, const QString& name) {
  const QString folder = !lastFolder.isEmpty() && PathKindOf(lastFolder) == TPathKind::Folder ? lastFolder : fallbackFolder;
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString WithExtension(const QString& path, const QString& extension) {
  if (path.isEmpty()) return path;
  const QString suffix = u'.' + extension;
  if (path.endsWith(suffix, Qt::CaseInsensitive)) return path;
  return path.endsWith(u'.') ? path + extension : path + suffix;
}

QString SweepPictureCaption(const TSweepResult& sweep, const TWindowFields& fields, const QString& tunerName,
                            bool modified, const QString& measurementPath) {
  QString caption = SweepCaption(sweep, fields, false);
  caption += QStringLiteral("\nTuner: ") + ShownTunerName(tunerName, modified);
  if (!measurementPath.isEmpty())
    caption += QStringLiteral("  ·  Måling: ") + ShownFileName(measurementPath) + QStringLiteral(", ") +
               MeasuredWhere(fields.cbS1PRef == 1);
  return caption;
}

QString ReadoutContextText(const TReadoutContext& c) {
  QStringList lines;
  lines << FormatLocal("Frekvens: %.3f MHz", c.FreqHz / 1e6);
  lines << QStringLiteral("Tuner: ") + ShownTunerName(c.TunerName, c.Modified);
  if (c.UsesTypedImpedance) lines << QStringLiteral("Antenne: angitt impedans ") + FormatImpedance(c.TypedZ);
  if (c.UsesMeasurement) {
    if (c.MeasurementPath.isEmpty() || !c.Measurement || c.Measurement->empty()) {
      lines << QStringLiteral("Antenne: ingen måling lastet");
    } else {
      QString line = QStringLiteral("Antenne: måling ") + ShownFileName(c.MeasurementPath) + QStringLiteral(" (") +
                     MeasuredWhere(c.MeasuredInShack) + QStringLiteral("), ");
      complex z;
      if (S1PImpedanceAt(*c.Measurement, c.FreqHz, z)) {
        line += FormatLocal("punktet ved %.3f MHz: Z = ", c.FreqHz / 1e6) + FormatImpedance(z);
      } else {
        const TS1PRange range = S1PRange(*c.Measurement);
        line += FormatLocal("%.3f MHz ligger utenfor målingen (%.3f – %.3f MHz)", c.FreqHz / 1e6, range.LowHz / 1e6,
                            range.HighHz / 1e6);
      }
      lines << line;
    }
  }
  if (c.Feed.UseCable) {
    QString line = FormatLocal("Fødekabel: %.2f m ", c.Feed.LengthM) + CableName(c.Feed.CableIndex);
    if (c.Feed.BalunRatio > 0.0)
      line += FormatLocal(", %.0f:1 balun ved tuneren (tap %.2f dB)", c.Feed.BalunRatio, c.Feed.BalunLossDB);
    lines << line;
  } else {
    lines << QStringLiteral("Fødekabel: ingen");
  }
  lines << FormatLocal("Tap og effekt: Q for spolen %.0f, Q for kondensatoren %.0f, kontaktmotstand %.0f mΩ per rele, "
                       "seriemotstand %.0f mΩ, effekt %.0f W",
                       CoilQ(c.Loss, c.FreqHz), c.Loss.QC, c.Loss.RContact * 1000.0, c.Loss.RSeries * 1000.0,
                       c.Loss.PowerW);
  return lines.join(u'\n');
}

QString SweepCopyText(const TSweepResult& sweep) {
  if (sweep.Bands.empty()) return {};
  QStringList header{QStringLiteral("Lengde (m)")};
  for (const int32_t b : sweep.Bands)
    header.append(b >= 0 && b < kBandCount ? QString::fromUtf8(Bands[static_cast<size_t>(b)].Name) : QString());
  std::vector<QStringList> rows;
  rows.reserve(kSweepLengths);
  for (int32_t k = 0; k < kSweepLengths; ++k) {
    QStringList row{FormatLocal("%.2f", static_cast<double>(k) / kSweepSteps * sweep.MaxLen)};
    for (const TDoubleArr& worst : sweep.Worst)
      row.append(static_cast<size_t>(k) < worst.size() ? SwrCellText(worst[static_cast<size_t>(k)], kBestSwrShownBelow)
                                                       : QString());
    rows.push_back(std::move(row));
  }
  return TabSeparatedText(header, rows);
}
