// vindulo-cli table and sweep: the result table over a measured antenna and the
// cable-length sweep, as the window computes and shows them.
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <string>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/exports.h"
#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/sweep.h"
#include "cli/clilanguage.h"
#include "cli/clisetup.h"
#include "cli/commands.h"
#include "cli/textout.h"
#include "draw/sweepchart.h"
#include "io/numtext.h"
#include "io/usertext.h"

namespace {

// The paint box of the sweep in the window's default layout.
constexpr int kSweepWidth = 800;
constexpr int kSweepHeight = 300;

std::string TableCsv(const TResultTable& table) {
  std::string out;
  for (int32_t c = 0; c < kTableColumnCount; ++c) out += CsvField(TableHeader(c)) + ',';
  out += "FreqHz,RAnt,XAnt,RTuner,XTuner,SwrAnt,SWR,Coupling,Limit,TunerLossDB,FeedLossDB,TotalLossDB,WattsToAntenna\n";
  for (const TTableRow& row : table.Rows) {
    for (const QString& cell : row.Cells) out += CsvField(cell) + ',';
    if (!row.Evaluated) {
      // Only what the file holds: the frequency and the impedance where it was measured.
      out += NumberText(row.FreqHz) + ',';
      out += !row.MeasuredInShack ? NumberText(row.ZAnt.re) + ',' + NumberText(row.ZAnt.im) + ",,,"
                       : ",," + NumberText(row.ZTuner.re) + ',' + NumberText(row.ZTuner.im) + ',';
      out += ",,,,,,,\n";
      continue;
    }
    for (const double v : {row.FreqHz, row.ZAnt.re, row.ZAnt.im, row.ZTuner.re, row.ZTuner.im, row.SwrAnt,
                           row.Match.SWR})
      out += NumberText(v) + ',';
    out += std::to_string(CouplingCode(row.Match.Coupling)) + ',' + std::to_string(row.Match.Limit);
    for (const double v : {row.Loss.LossDB, row.FeedLossDB, row.TotalLossDB, row.WattsToAntenna})
      out += ',' + NumberText(v);
    out += '\n';
  }
  return out;
}

QByteArray SweepCsv(const TSweepResult& sweep) {
  const TSweepValueTable table = SweepValueTable(sweep, QChar(u'.'));
  std::string out;
  const auto addRow = [&out](const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) out += (i > 0 ? "," : "") + CsvField(cells[i]);
    out += '\n';
  };
  addRow(table.Header);
  for (const QStringList& row : table.Rows) addRow(row);
  return QByteArray::fromStdString(out);
}

// The caption above the paint box, as the window's label shows it, then the diagram.
// Empty, with the reason in `error`, when the picture cannot be allocated.
QByteArray SweepPng(const TSweepResult& sweep, const QString& caption, const TWindowFields& fields, QString& error) {
  const QImage image =
      RenderSweepImage(sweep, caption, kSweepWidth, kSweepHeight, fields.cbCable, fields.edLength, error);
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

// The window's fields with a measurement as the antenna: the options, the file and
// where it was measured.
int SetupWithMeasurement(const TCliArgs& args, TCliSetup& setup, TS1PData& data) {
  if (!args.Has("s1p"))
    return UsageError(QCoreApplication::translate("CmdTable", "%1 trenger --s1p FIL.").arg(args.Command));
  int32_t ref = kS1PAtAntenna;
  if (args.Has("s1p-at")) {
    const QString at = args.Value("s1p-at");
    if (at == "shack") ref = kS1PInShack;
    else if (at != "antenna")
      return UsageError(QCoreApplication::translate("CmdTable", "--s1p-at er antenna eller shack, ikke «%1».").arg(at));
  }
  if (const int code = SetupOrExit(args, setup); code != kExitOk) return code;
  setup.Fields.cbAntSrc = 0;  // "S1P-fil"
  setup.Fields.cbS1PRef = ref;
  double refOhm = 50.0;
  if (!LoadCliMeasurement(args.Value("s1p"), data, refOhm)) return kExitFile;
  // Standard output stays what scripts expect; what was left out is said beside it.
  if (const QString unusable = S1PUnusableText(data, FeedSpecFromWindow(setup.Selection, setup.Fields), ref);
      !unusable.isEmpty())
    PrintErr(ReadableText(QFileInfo(args.Value("s1p")).fileName(), 255) + ": " + unusable + ".\n");
  return kExitOk;
}

int RunTable(const TCliArgs& args) {
  QString error;
  if (CliOutputPathsClash(args, error)) return UsageError(error);
  TCliSetup setup;
  TS1PData data;
  if (const int code = SetupWithMeasurement(args, setup, data); code != kExitOk) return code;
  // The cells as the window shows them, but with "." so that the CSV stays one cell per column.
  QLocale::setDefault(QLocale::c());
  QByteArray csv;
  {
    const TNorwegianOutputTexts csvTexts;
    const TResultTable table = BuildResultTable(setup.Selection, setup.Fields, data);
    csv = QByteArray::fromStdString(TableCsv(table));
  }
  // Without --csv the rows are what the command prints.
  if (!args.Has("csv")) {
    PrintOut(QString::fromUtf8(csv));
    return kExitOk;
  }
  return WriteCliCsv(args, csv) ? kExitOk : kExitFile;
}

int RunSweep(const TCliArgs& args) {
  QString error;
  int threads = 0;
  if (!OptionInteger(args, "threads", 1, 16, threads, error)) return UsageError(error);
  if (CliOutputPathsClash(args, error)) return UsageError(error);
  TCliSetup setup;
  TS1PData data;
  if (const int code = SetupWithMeasurement(args, setup, data); code != kExitOk) return code;

  TSweepJob job(PrepareSweep(setup.Selection, setup.Fields, data), threads);
  job.Start();
  WaitShowingProgress(job);
  TSweepResult sweep;
  job.TakeResult(sweep);
  // Nothing here can be clicked: the printed caption and the picture go without the window's hint.
  PrintReport(args, SweepCaption(sweep, setup.Fields, false) + "\n");

  if (args.Has("csv")) {
    QByteArray csv;
    {
      const TNorwegianOutputTexts csvTexts;
      csv = SweepCsv(sweep);
    }
    if (!WriteCliCsv(args, csv)) return kExitFile;
  }
  if (args.Has("png")) {
    QString error;
    const QString caption =
        SweepPictureCaption(sweep, setup.Fields, setup.TunerName, setup.Modified, args.Value("s1p"));
    const QByteArray png = SweepPng(sweep, caption, setup.Fields, error);
    if (png.isEmpty()) {
      PrintErr(error + "\n");
      return kExitFile;
    }
    if (!WriteCliFile(args.Value("png"), png)) return kExitFile;
  }
  return kExitOk;
}
