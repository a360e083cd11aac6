// vindulo-cli freq: SWR and total loss against frequency over a measured antenna, for the
// antenna alone, the chosen tuner and the tuners it is compared with, and the chosen
// tuner held at the setting it finds at one frequency; as the window's "Frekvens" page
// computes and draws them.
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <string>

#include "app/fieldrules.h"
#include "app/freqcurves.h"
#include "app/readout.h"
#include "app/tunerrank.h"
#include "cli/clisetup.h"
#include "cli/commands.h"
#include "cli/textout.h"
#include "draw/freqchart.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

namespace {

// The page's plot in the window's default layout.
constexpr int kFreqWidth = 900;
constexpr int kFreqHeight = 460;

// The columns are numbered by the tuner's place (1 = the chosen tuner, then the
// comparisons in the order given), so a script finds them whatever the tuners are called.
QByteArray FreqCsv(const TFreqCurves& c) {
  std::string out = "FreqHz,AntennaSWR,FeedLossDB";
  for (size_t t = 1; t <= c.Tuners.size(); ++t) out += ",SWR" + std::to_string(t) + ",TotalLossDB" + std::to_string(t);
  if (c.HasFixed) out += ",FixedSWR,FixedTotalLossDB";
  out += '\n';
  for (size_t p = 0; p < c.FreqHz.size(); ++p) {
    out += NumberText(c.FreqHz[p]) + ',' + NumberText(c.Antenna.Swr[p]) + ',' + NumberText(c.Antenna.LossDB[p]);
    for (const TFreqCurve& t : c.Tuners) out += ',' + NumberText(t.Swr[p]) + ',' + NumberText(t.LossDB[p]);
    if (c.HasFixed) out += ',' + NumberText(c.Fixed.Swr[p]) + ',' + NumberText(c.Fixed.LossDB[p]);
    out += '\n';
  }
  return QByteArray::fromStdString(out);
}

// The caption, then which tuner each numbered column pair is.
QString FreqReport(const TFreqCurves& c) {
  QString out = FreqCaption(c) + "\n";
  for (size_t t = 0; t < c.Tuners.size(); ++t)
    out += QStringLiteral("%1: ").arg(t + 1) + ReadableText(c.Tuners[t].Name, 255) + " (" +
           RankKindText(c.Tuners[t].Kind) + ")\n";
  return out;
}

// Under the caption the measurement, as the window's saved picture has it.
QByteArray FreqPng(const TFreqCurves& curves, const TCliArgs& args, bool inShack, QString& error) {
  const QImage image =
      RenderFreqImage(curves, FreqPictureCaption(curves, args.Value("s1p"), inShack), kFreqWidth, kFreqHeight, error);
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The tuners of --compare, looked up in the tuner list as --tuner is (the shipped one of a
// name first; --own prefers the own one for --tuner alone).
int ComparisonsOrExit(const TCliArgs& args, TTunerSelection& list, std::vector<TFreqTunerRef>& refs) {
  const QStringList names = args.List("compare");
  if (names.isEmpty()) return kExitOk;
  if (names.size() > kFreqMaxComparisons)
    return UsageError(QStringLiteral("Høyst %1 --compare.").arg(kFreqMaxComparisons));
  LoadAllTuners(list.Defs, nullptr);
  const std::vector<TTunerListRow> rows = TunerListRows(list.Defs);
  for (const TTunerListRow& row : rows) list.ComboMap.push_back(row.Index);
  for (const QString& name : names) {
    const int32_t row = TunerRowByName(list.Defs, rows, name, false);
    TFreqTunerRef ref;
    const bool custom = name == QStringLiteral("Egendefinert (binære releer)");
    if ((row == 0 && !custom) || !FreqTunerRefOfRow(list, row, ref))
      return UsageError(
          QStringLiteral("Fant ingen tuner med navnet «%1» (se «vindulo-cli tuners»).").arg(ReadableText(name, 255)));
    refs.push_back(ref);
  }
  return kExitOk;
}

}  // namespace

int RunFreq(const TCliArgs& args) {
  QString error;
  int threads = 0;
  if (!OptionInteger(args, "threads", 1, 16, threads, error)) return UsageError(error);
  if (CliOutputPathsClash(args, error)) return UsageError(error);
  TCliSetup setup;
  TS1PData data;
  if (const int code = SetupWithMeasurement(args, setup, data); code != kExitOk) return code;
  // Without --fixed-at the working frequency lies outside every measurement: no fixed setting.
  const TFieldInfo& freq = FieldInfo(TFieldId::edFreq);
  double fixedAt = -1.0;
  if (!OptionNumber(args, "fixed-at", freq.Min, freq.Max, fixedAt, error)) return UsageError(error);
  setup.Fields.edFreq = fixedAt;
  TTunerSelection list;
  std::vector<TFreqTunerRef> refs;
  if (const int code = ComparisonsOrExit(args, list, refs); code != kExitOk) return code;

  TFreqCurvesJob job(PrepareFreqCurves(setup.Selection, setup.Fields, data, refs, &list), threads);
  job.Start();
  WaitShowingProgress(job);
  TFreqCurves curves;
  job.TakeResult(curves);
  if (curves.Empty()) {
    PrintErr(curves.Message + "\n");
    return kExitFile;
  }
  if (args.Has("fixed-at") && !curves.HasFixed) {
    const TS1PRange range = S1PRange(data);
    return UsageError(FormatLocal("--fixed-at %.6g MHz ligger utenfor målingen (%.6g – %.6g MHz).", fixedAt,
                                  range.LowHz / 1e6, range.HighHz / 1e6));
  }
  const QByteArray csv = FreqCsv(curves);
  // Without --csv the rows are what the command prints, and the report goes beside them.
  if (!args.Has("csv")) {
    PrintErr(FreqReport(curves));
    if (!PrintOut(QString::fromUtf8(csv))) return kExitFile;
  } else {
    PrintReport(args, FreqReport(curves));
    if (!WriteCliCsv(args, csv)) return kExitFile;
  }
  if (args.Has("png")) {
    const QByteArray png = FreqPng(curves, args, setup.Fields.cbS1PRef == kS1PInShack, error);
    if (png.isEmpty()) {
      PrintErr(error + "\n");
      return kExitFile;
    }
    if (!WriteCliFile(args.Value("png"), png)) return kExitFile;
  }
  return kExitOk;
}
