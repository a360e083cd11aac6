// vindulo-cli rank: every tuner of the catalogue and the custom binary tuner ranked
// against a measured antenna, as the window's "Tunervalg" tab ranks them.
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <string>

#include "app/bands.h"
#include "app/resulttable.h"
#include "app/tunerrank.h"
#include "cli/clilanguage.h"
#include "cli/clisetup.h"
#include "cli/commands.h"
#include "cli/textout.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

// MaxVLPeak, PointsInBand and BypassedPoints came later than the other columns and follow them, so that
// a script reading columns by position still finds the older ones where they were.
QByteArray RankCsv(const TRankResult& r) {
  std::string out = "Rank,Navn,Kind,BandsMatched,BandsCovered,Band,WorstSWR,WorstTotalLossDB,MaxVPeak,MaxIRms,"
                    "OverRatedPower,MaxVLPeak,PointsInBand,BypassedPoints\n";
  for (size_t i = 0; i < r.Entries.size(); ++i) {
    const TRankEntry& e = r.Entries[i];
    // The custom tuner has the name the program gives it in Norwegian whatever the language.
    const QString name = e.ListRow == 0 ? QStringLiteral("Egendefinert (binære releer)") : e.Name;
    const std::string tuner = std::to_string(i + 1) + ',' + CsvField(name) + ',' + CsvField(RankKindCode(e.Kind)) +
                              ',' + std::to_string(e.BandsMatched) + ',' + std::to_string(e.BandsCovered) + ',';
    for (size_t k = 0; k < e.Bands.size(); ++k) {
      const TRankBand& b = e.Bands[k];
      const int32_t points = k < r.BandPoints.size() ? r.BandPoints[k] : 0;
      out += tuner + CsvField(QString::fromUtf8(Bands[static_cast<size_t>(b.Band)].Name)) + ',' +
             NumberText(b.WorstSWR) + ',' + NumberText(b.WorstTotalLossDB) + ',' + NumberText(b.MaxVPeak) + ',' +
             NumberText(b.MaxIRms) + ',' + (e.OverRatedPower ? '1' : '0') + ',' + NumberText(b.MaxVLPeak) + ',' +
             std::to_string(points) + ',' + std::to_string(b.BypassedPoints) + '\n';
    }
  }
  return QByteArray::fromStdString(out);
}

// Right-justified to `width` bytes of UTF-8, as the columns of these lines have always
// been padded.
QString BytesRightJustified(const QString& text, qsizetype width) {
  const qsizetype bytes = text.toUtf8().size();
  return bytes >= width ? text : QString(width - bytes, u' ') + text;
}

// The ranking as lines: one per tuner, then one per band.
QString RankText(const TRankResult& r) {
  QString out = RankCaption(r) + "\n";
  for (size_t i = 0; i < r.Entries.size(); ++i) {
    const TRankEntry& e = r.Entries[i];
    const QString name = ReadableText(e.Name, 255);
    const QString worstLoss = FormatLocal("%.2f", e.WorstTotalLossDB + 0.0);
    out += FormatLocal("\n%2d. ", static_cast<int>(i + 1)) +
           (e.IsOwn ? QCoreApplication::translate(
                          "CmdRank", "%1 (%2, egen): %3 bånd tilpasset, dårligste SWR %4, største tap %5 dB")
                    : QCoreApplication::translate("CmdRank",
                                                  "%1 (%2): %3 bånd tilpasset, dårligste SWR %4, største tap %5 dB"))
               .arg(name, RankKindText(e.Kind), BandsMatchedText(e), RankSwrText(e.WorstSWR), worstLoss);
    if (e.OverRatedPower)
      out += QCoreApplication::translate("CmdRank", " · over maks %1 W").arg(FormatLocal("%.0f", e.MaksEffektW));
    out += "\n";
    for (size_t k = 0; k < e.Bands.size(); ++k) {
      const TRankBand& b = e.Bands[k];
      const QString bypassed = BypassedText(b, k < r.BandPoints.size() ? r.BandPoints[k] : 0);
      // A line tuner has no coil.
      const QString coil = e.Kind == TTunerKind::Line ? QStringLiteral("–") : FormatLocal("%.0f", b.MaxVLPeak);
      //: One band of a tuner: worst best SWR, worst total loss, the highest peak voltage on a
      //: capacitor and on a coil, the highest RMS current.
      out += QCoreApplication::translate("CmdRank", "%1 SWR %2  tap %3 dB  U C %4 V topp  U L %5 V topp  %6 A")
                 .arg(QStringLiteral("      ") +
                          QString::fromUtf8(Bands[static_cast<size_t>(b.Band)].Name).leftJustified(6),
                      BytesRightJustified(RankSwrText(b.WorstSWR), 7), FormatLocal("%6.2f", b.WorstTotalLossDB + 0.0),
                      FormatLocal("%5.0f", b.MaxVPeak), coil.rightJustified(5), FormatLocal("%6.2f", b.MaxIRms)) +
             (bypassed.isEmpty() ? QString() : QStringLiteral("  · ") + bypassed.toLower()) + '\n';
    }
  }
  return out;
}

}  // namespace

int RunRank(const TCliArgs& args) {
  QString error;
  int threads = 0;
  if (!OptionInteger(args, "threads", 1, 16, threads, error)) return UsageError(error);
  if (CliOutputPathsClash(args, error)) return UsageError(error);
  // The custom tuner's fields, the feed line and the losses, as for the other commands.
  TCliSetup setup;
  TS1PData data;
  if (const int code = SetupWithMeasurement(args, setup, data); code != kExitOk) return code;

  TTunerDefs defs;
  QStringList unreadable;
  LoadAllTuners(defs, &unreadable);
  if (!unreadable.isEmpty()) {
    const int unreadableCount = static_cast<int>(unreadable.size());
    PrintErr(QCoreApplication::translate("CmdRank", "%n tunerfil(er) kunne ikke leses og er ikke med i lista:", nullptr,
                                         unreadableCount) +
             "\n");
    for (const QString& line : unreadable) PrintErr("• " + line + "\n");
  }

  TRankJob job(PrepareRanking(defs, setup.Fields, data), threads);
  job.Start();
  WaitShowingProgress(job);
  TRankResult ranking;
  job.TakeResult(ranking);
  PrintReport(args, ReadableText(QFileInfo(args.Value("s1p")).fileName(), 255) + ": " + RankText(ranking));

  if (args.Has("csv")) {
    QByteArray csv;
    {
      const TNorwegianOutputTexts csvTexts;
      csv = RankCsv(ranking);
    }
    if (!WriteCliCsv(args, csv)) return kExitFile;
  }
  return kExitOk;
}
