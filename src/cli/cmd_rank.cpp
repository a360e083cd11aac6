// vindulo-cli rank: every tuner of the catalogue and the custom binary tuner ranked
// against a measured antenna, as the window's "Tunervalg" tab ranks them.
#include <unistd.h>

#include <QFileInfo>
#include <string>

#include "app/bands.h"
#include "app/resulttable.h"
#include "app/tunerrank.h"
#include "cli/clisetup.h"
#include "cli/commands.h"
#include "io/usertext.h"
#include "cli/textout.h"
#include "io/numtext.h"
#include "io/tunerlib.h"

namespace {

// MaxVLPeak, PointsInBand and BypassedPoints came later than the other columns and follow them, so that
// a script reading columns by position still finds the older ones where they were.
QByteArray RankCsv(const TRankResult& r) {
  std::string out = "Rank,Navn,Kind,BandsMatched,BandsCovered,Band,WorstSWR,WorstTotalLossDB,MaxVPeak,MaxIRms,"
                    "OverRatedPower,MaxVLPeak,PointsInBand,BypassedPoints\n";
  for (size_t i = 0; i < r.Entries.size(); ++i) {
    const TRankEntry& e = r.Entries[i];
    const std::string tuner = std::to_string(i + 1) + ',' + CsvField(e.Name) + ',' + CsvField(RankKindCode(e.Kind)) +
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

// The ranking as lines: one per tuner, then one per band.
QString RankText(const TRankResult& r) {
  QString out = RankCaption(r) + "\n";
  for (size_t i = 0; i < r.Entries.size(); ++i) {
    const TRankEntry& e = r.Entries[i];
    out += FormatLocal("\n%2d. ", static_cast<int>(i + 1)) + ReadableText(e.Name, 255) + " (" + RankKindText(e.Kind) +
           (e.IsOwn ? QStringLiteral(", egen") : QString()) + "): " + BandsMatchedText(e) +
           " bånd tilpasset, dårligste SWR " + RankSwrText(e.WorstSWR) +
           FormatLocal(", største tap %.2f dB", e.WorstTotalLossDB + 0.0);
    if (e.OverRatedPower) out += FormatLocal(" · over maks %.0f W", e.MaksEffektW);
    out += "\n";
    for (size_t k = 0; k < e.Bands.size(); ++k) {
      const TRankBand& b = e.Bands[k];
      const QString bypassed = BypassedText(b, k < r.BandPoints.size() ? r.BandPoints[k] : 0);
      // A line tuner has no coil.
      const QString coil = e.Kind == TTunerKind::Line ? QStringLiteral("–") : FormatLocal("%.0f", b.MaxVLPeak);
      out += FormatLocal("      %-6s SWR %7s  tap %6.2f dB  U C %5.0f V topp  U L ", Bands[static_cast<size_t>(b.Band)].Name,
                         RankSwrText(b.WorstSWR).toUtf8().constData(), b.WorstTotalLossDB + 0.0, b.MaxVPeak) +
             coil.rightJustified(5) + FormatLocal(" V topp  %6.2f A", b.MaxIRms) +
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
    PrintErr(FormatLocal("%d tunerfil(er) kunne ikke leses og er ikke med i lista:",
                         static_cast<int>(unreadable.size())) +
             "\n");
    for (const QString& line : unreadable) PrintErr("• " + line + "\n");
  }

  TRankJob job(PrepareRanking(defs, setup.Fields, data), threads);
  job.Start();
  WaitShowingProgress(job);
  TRankResult ranking;
  job.TakeResult(ranking);
  PrintReport(args, ReadableText(QFileInfo(args.Value("s1p")).fileName(), 255) + ": " + RankText(ranking));

  if (args.Has("csv") && !WriteCliCsv(args, RankCsv(ranking))) return kExitFile;
  return kExitOk;
}
