/*
 * Runs the point, map, S1P and tuner list commands, and gives the other commands their shared ways
 * to report errors, read a measurement and write results. A command turns the options into a setup
 * through SetupOrExit, calculates, formats the result as text, JSON or CSV, and hands it to
 * PrintOut or WriteOutputFile. The helpers print their own failure messages, so a command only has
 * to pass on an exit code. The first failed write to standard output is kept in gStdoutError,
 * which is why FinishOutput must be called after the last PrintOut, with the command's code.
 */
#include "cli/commands.h"

#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "app/antennatexts.h"
#include "app/chartcaption.h"
#include "app/readout.h"
#include "calc/mapcalc.h"
#include "cli/clilanguage.h"
#include "cli/clisetup.h"
#include "cli/textout.h"
#include "core/linetuner.h"
#include "core/steplesstuner.h"
#include "draw/chartimage.h"
#include "draw/smithchart.h"
#include "io/fileio.h"
#include "io/measurement.h"
#include "io/numtext.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

// Returns the exit code as well as printing, so that a caller can report and leave in one return
// statement.
int UsageError(const QString& message) {
  PrintErr(message + "\n" + QCoreApplication::translate("Commands", "Se «vindulo-cli --help».") + "\n");
  return kExitUsage;
}

// Does not end the program: the caller must return the code when it is not kExitOk, since the
// setup is then not usable. The message is already printed, with the pointer to --help only when
// the options were at fault.
int SetupOrExit(const TCliArgs& args, TCliSetup& setup) {
  QString error;
  const int code = BuildCliSetup(args, setup, error);
  if (code == kExitUsage) return UsageError(error);
  if (code != kExitOk) PrintErr(error + "\n");
  return code;
}

namespace {

// "-" for --csv is standard output, not a file.
constexpr char kStandardOutput[] = "-";

int gStdoutError = 0;  // the first failure writing standard output (errno), 0 while none

// The option's file as named in messages.
QString ShownPath(const QString& path) { return ReadableText(path, 255); }

// Prints the reason itself on failure, so callers only return kExitFile.
bool WriteOutputFile(const QString& path, const QByteArray& data) {
  QString reason;
  if (WriteFileAtomically(path, data, reason)) return true;
  PrintErr(
      QCoreApplication::translate("Commands", "Kunne ikke skrive %1:\n%2").arg(ShownPath(path), AsSentence(reason)) +
      "\n");
  return false;
}

// Any format the window opens.
bool ReadMeasurementFile(const QString& path, TS1PData& data, double& refOhm) {
  // As with writing, the message is printed here. It names the file without its folder.
  QString error;
  if (LoadMeasurement(path, data, refOhm, error)) return true;
  PrintErr(QCoreApplication::translate("Commands", "Kunne ikke lese S1P-filen\n%1\n%2")
               .arg(ShownPath(QFileInfo(path).fileName()), error) +
           "\n");
  return false;
}

// A file the map writes must not be one it reads, nor the other file it writes: the
// measurement or the tuner file would be overwritten, or the CSV by the picture.
bool OutputPathsClash(const TCliArgs& args, QString& error) {
  // The names are both the options to look up and the words in the message. A new option that
  // writes or reads a file in these commands needs a row here, or it is not compared.
  const struct {
    const char* name;
    bool output;
  } files[] = {{"png", true}, {"csv", true}, {"s1p", false}, {"tuner-file", false}};
  for (size_t i = 0; i < std::size(files); ++i) {
    const QString a = args.Value(files[i].name);
    // Only an output that is given and goes to a real file starts a comparison, so two inputs may
    // be the same file.
    if (!files[i].output || !args.Has(files[i].name) || a == kStandardOutput) continue;
    for (size_t k = 0; k < std::size(files); ++k) {
      // Two outputs are compared once: png (0) meets csv (1) in the first round, and in the second
      // k = 0 is below i = 1 and is skipped. Inputs are compared with both outputs.
      if (k == i || (files[k].output && k < i) || !args.Has(files[k].name)) continue;
      const QString b = args.Value(files[k].name);
      if (b == kStandardOutput || !SameFileTarget(a, b)) continue;
      // The first name is an output in each case, so the advice to choose another file never
      // concerns an input.
      error = QCoreApplication::translate("Commands", "--%1 og --%2 er samme fil (%3); velg en annen fil for --%1.")
                  .arg(QString::fromUtf8(files[i].name), QString::fromUtf8(files[k].name), ShownPath(a));
      return true;
    }
  }
  return false;
}

// ---- point ----

void RelayJson(TJsonWriter& json, const TTunerSpec& spec, const TMatchResult& m) {
  // An index outside the table, such as -1, gives zero instead of reading past the vector, so the
  // JSON keeps all its keys.
  const auto at = [](const auto& v, int32_t i) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
  };
  // Index 0 counts as no extra capacitor: CAnt is then written as 0 and CAntRelays as an empty
  // string. The upper bound protects the direct table lookups further down.
  const bool extra = HasExtraC(m.Coupling) && m.CAntIndex >= 1 && static_cast<size_t>(m.CAntIndex) < spec.CAntTotals.size();
  json.BeginObject("Relay")
      .Bool("Balanced", spec.Balanced)
      .Number("L", at(spec.LTotals, m.LIndex))
      .Number("C", at(spec.CTotals, m.CIndex))
      .String("LRelays", RelayPattern(at(spec.LCodes, m.LIndex), spec.LBits))
      .String("CRelays", RelayPattern(at(spec.CCodes, m.CIndex), spec.CBits))
      .Number("CAnt", extra ? at(spec.CAntTotals, m.CAntIndex) : 0.0)
      .String("CAntRelays", extra ? RelayPattern(at(spec.CAntCodes, m.CAntIndex),
                                                 static_cast<int32_t>(spec.CAntValues.size()))
                                  : QString())
      .EndObject();
}

// For a line tuner LIndex is not a table index but a bit mask of the pieces in use. Mask 5 (binary
// 101) lists the first and third pieces, with Bit 1 and Bit 3.
void LineJson(TJsonWriter& json, const TTunerSpec& spec, const TMatchResult& m) {
  // With 31 pieces the full mask is 2147483647, the largest value an int32_t holds. A 32nd would
  // make the shift for LengthTotal undefined.
  const int32_t pieces = static_cast<int32_t>(std::min<size_t>(spec.LineLength.size(), 31));
  json.BeginObject("Line").Integer("Mask", m.LIndex);
  json.BeginArray("Pieces");
  for (int32_t i = 0; i < pieces; ++i) {
    if (!((static_cast<uint32_t>(m.LIndex) >> i) & 1u)) continue;
    // A piece without an entry in the cable list is treated as cable 0.
    const int32_t cable = i < static_cast<int32_t>(spec.LineCable.size()) ? spec.LineCable[static_cast<size_t>(i)] : 0;
    json.BeginObject()
        .Integer("Bit", i + 1)
        .String("Cable", CableName(cable))
        .Number("LengthM", spec.LineLength[static_cast<size_t>(i)])
        .EndObject();
  }
  json.EndArray();
  // LengthTotal uses a mask with a one for each piece: three pieces give (1 << 3) - 1 = 7. With no
  // pieces the mask is 0.
  json.Number("LengthIn", LineLengthIn(spec, m.LIndex))
      .Number("LengthTotal", LineLengthIn(spec, pieces > 0 ? static_cast<int32_t>((uint32_t{1} << pieces) - 1u) : 0))
      .EndObject();
}

// The voltages and currents are not part of the evaluation, so they are worked out here from the
// element values found and the impedance at the tuner. The same index k then picks the name, type,
// value and stress of one element.
void SteplessJson(TJsonWriter& json, const TTunerSpec& spec, const TLossSpec& loss, const TPointEvaluation& p) {
  const TSteplessStress stress = SteplessStress(spec, loss, p.Match.ElemValue, p.ZTuner);
  json.BeginObject("Stepless").Bool("IsPi", spec.IsPi).BeginArray("Elements");
  for (int k = 0; k < static_cast<int>(kSteplessElements); ++k) {
    const size_t i = static_cast<size_t>(k);
    json.BeginObject()
        .String("Name", QString::fromStdString(SteplessElementName(spec, k)))
        .Bool("IsL", spec.ElemIsL[i])
        .Bool("Series", IsSeriesPosition(spec, k))
        .Number("Value", p.Match.ElemValue[i])
        .Number("V", stress.V[i])
        .Number("I", stress.I[i])
        .EndObject();
  }
  json.EndArray().EndObject();
}

// Builds one object from an evaluation that is already done. The keys up to Loss are written for
// every tuner; the last part depends on the kind of tuner.
std::string PointJson(const TCliSetup& s, const TPointEvaluation& p) {
  const TMatchResult& m = p.Match;
  const TLossResult& r = p.Loss;
  const TTunerKind tunerKind = TunerKindOf(s.Spec);
  const char* kind = KindEvaluationWord(tunerKind);
  TJsonWriter json;
  json.BeginObject()
      .Number("FreqHz", s.Spec.FreqHz)
      .Number("Z0", s.Spec.Z0)
      .Pair("Gamma", "Re", p.Gamma.re, "Im", p.Gamma.im)
      .Pair("ZAnt", "R", p.ZAnt.re, "X", p.ZAnt.im)
      .Pair("ZTuner", "R", p.ZTuner.re, "X", p.ZTuner.im)
      .Number("SwrAnt", p.SwrAnt)
      .Number("SwrTuner", p.SwrTuner)
      .Number("FeedLossDB", p.FeedLossDB)
      .Number("TotalLossDB", p.TotalLossDB)
      .String("Kind", kind)
      .Bool("Bypass", s.Spec.Bypass);
  // This is the outcome of the match, while the Bypass key above is the setting in the spec; they
  // are written as separate keys.
  const bool bypassed = m.Coupling == cplBypass;
  json.BeginObject("Match")
      .Number("SWR", m.SWR)
      .Integer("Coupling", CouplingCode(m.Coupling))
      .Bool("Bypassed", bypassed)
      .Integer("LIndex", m.LIndex)
      .Integer("CIndex", m.CIndex)
      .Integer("CAntIndex", m.CAntIndex)
      .Integer("Limit", m.Limit)
      .BeginArray("ElemValue");
  // Array members have no key, hence the null name.
  for (double v : m.ElemValue) json.Number(nullptr, v);
  json.EndArray().EndObject();
  json.BeginObject("Loss")
      .Pair("ZIn", "R", r.ZIn.re, "X", r.ZIn.im)
      .Number("SWR", r.SWR)
      .Number("PAccepted", r.PAccepted)
      .Number("PLoad", r.PLoad)
      .Number("PLossL", r.PLossL)
      .Number("PLossC", r.PLossC)
      .Number("Efficiency", r.Efficiency)
      .Number("LossDB", r.LossDB)
      .Number("VC", r.VC)
      .Number("IL", r.IL)
      .Number("VL", r.VL)
      .Number("IC", r.IC)
      .Number("VCAnt", r.VCAnt)
      .Number("ICAnt", r.ICAnt)
      .EndObject();
  // Bypassed, no part of the tuner is in use.
  switch (bypassed ? TKindEvaluation::Relay : KindEvaluation(tunerKind)) {
    case TKindEvaluation::Line:
      LineJson(json, s.Spec, m);
      break;
    case TKindEvaluation::Stepless:
      SteplessJson(json, s.Spec, s.Loss, p);
      break;
    case TKindEvaluation::Relay:
      // A bypassed line or stepless tuner is also sent to this case, so the test leaves out the
      // tuner part for any kind.
      if (!bypassed) RelayJson(json, s.Spec, m);
      break;
  }
  json.EndObject();
  return json.Text();
}

// ---- map ----

QImage RenderChart(const TCliSetup& s, const TMapJob& job, int view, const TS1PData& s1p, QString& error) {
  TChartPicture picture;
  picture.N = job.N();
  // The picture only points at the job's cells, so the job must live until the image is rendered.
  picture.Cells = &job.Cells();
  picture.Z0 = s.Spec.Z0;
  picture.FreqHz = s.Spec.FreqHz;
  picture.View = view;
  picture.LineTuner = TunerKindOf(s.Spec) == TTunerKind::Line;
  picture.Caption = MapCaptionText(s.Spec.FreqHz, s.TunerName, s.Modified, s.Feed, picture.LineTuner);
  complex unused;
  // The impedance itself is not needed, only whether the measurement covers the frequency. If it
  // does not, the curve is still drawn and a second caption line says so.
  if (!s1p.empty() && !S1PImpedanceAt(s1p, s.Spec.FreqHz, unused)) picture.SecondLine = S1POutOfRangeCaption(s1p);
  picture.Curve = s1p;
  return RenderChartImage(picture, error);
}

// Writes n × n rows whatever the state of the cells: the smallest map, 60, gives 3600 rows and the
// header. Done tells a reader which rows were finished.
QByteArray MapCsv(const TMapJob& job) {
  std::string out = "Row,Column,GammaRe,GammaIm,R,X,SWR,Coupling,Limit,TotalLossDB,Done\n";
  const int32_t n = job.N();
  for (int32_t row = 0; row < n; ++row) {
    for (int32_t col = 0; col < n; ++col) {
      const TMapCell& cell = job.Cell(row, col);
      // The cells do not hold their position as a reflection coefficient; it follows from row and
      // column, and the impedance from it with the same Z0 as the job calculated with.
      const complex g = CellGamma(n, row, col);
      const complex z = GammaToZ(g, job.Spec().Z0);
      out += std::to_string(row) + ',' + std::to_string(col) + ',' + NumberText(g.re) + ',' + NumberText(g.im) +
             ',' + NumberText(z.re) + ',' + NumberText(z.im) + ',' + NumberText(cell.SWR) + ',' +
             std::to_string(CouplingCode(cell.Coupling)) + ',' + std::to_string(cell.Limit) + ',' +
             NumberText(cell.TotalLossDB) + ',' + (CellDone(cell) ? '1' : '0') + '\n';
    }
  }
  return QByteArray::fromStdString(out);
}

}  // namespace

// This and the short functions below open the file's private helpers to the other commands.
bool WriteCliFile(const QString& path, const QByteArray& data) { return WriteOutputFile(path, data); }
bool CsvToStandardOutput(const TCliArgs& args) { return args.Has("csv") && args.Value("csv") == kStandardOutput; }
// Keeps the report out of the data: with --csv - the rows own standard output, and the text goes
// to standard error.
void PrintReport(const TCliArgs& args, const QString& text) {
  if (CsvToStandardOutput(args))
    PrintErr(text);
  else
    PrintOut(text);
}
bool WriteCliCsv(const TCliArgs& args, const QByteArray& csv) {
  if (CsvToStandardOutput(args)) return PrintOut(QString::fromUtf8(csv));
  return WriteOutputFile(args.Value("csv"), csv);
}
bool CliOutputPathsClash(const TCliArgs& args, QString& error) { return OutputPathsClash(args, error); }
bool LoadCliMeasurement(const QString& path, TS1PData& data, double& refOhm) {
  return ReadMeasurementFile(path, data, refOhm);
}

// Returns false when the text was not fully written. Callers may ignore that, because the failure
// is also remembered for FinishOutput.
bool PrintOut(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // Library calls do not clear errno when they succeed, so an old value could otherwise be taken
  // for the reason.
  errno = 0;
  // The flush belongs to the test: fwrite may only have filled the buffer, and a full disk or
  // closed pipe then first shows when it is emptied.
  const bool written = std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout) ==
                           static_cast<size_t>(utf8.size()) &&
                       std::fflush(stdout) == 0;
  // The first failure is kept, as later ones are often its consequences. EIO stands in when no
  // reason was set, since 0 would mean no failure.
  if (!written && gStdoutError == 0) gStdoutError = errno != 0 ? errno : EIO;
  return written;
}

// Turns a lost write to standard output into a message and a failing exit code, so that a script
// does not take cut-off data for a complete result.
int FinishOutput(int code) {
  if (gStdoutError == 0 && std::fflush(stdout) != 0) gStdoutError = errno != 0 ? errno : EIO;
  if (gStdoutError == 0) return code;
  PrintErr(QCoreApplication::translate("Commands", "Kunne ikke skrive til standard utdata:\n%1")
               .arg(AsSentence(FileErrorText(gStdoutError))) +
           "\n");
  // A command that already failed keeps its own code.
  return code == kExitOk ? kExitFile : code;
}

// Adds no line break, which the progress line relies on, and ignores failures, as there is nowhere
// left to report them.
void PrintErr(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
  std::fflush(stderr);
}

int RunPoint(const TCliArgs& args) {
  // Equal answers mean both options or neither; exactly one is accepted.
  if (args.Has("z") == args.Has("gamma"))
    return UsageError(QCoreApplication::translate("Commands", "point trenger enten --z R,X eller --gamma RE,IM."));
  TCliSetup setup;
  if (const int code = SetupOrExit(args, setup); code != kExitOk) return code;
  QString error;
  complex gamma;
  QString heading;
  if (args.Has("z")) {
    double r = 0.0, x = 0.0;
    if (!OptionPair(args, "z", r, x, error)) return UsageError(error);
    if (r < 0.1 || r > 100000.0 || x < -100000.0 || x > 100000.0)
      return UsageError(QCoreApplication::translate(
          "Commands", "--z: R må ligge mellom 0.1 og 100000 Ω, X mellom -100000 og 100000 Ω."));
    // Both ways of giving the point end as a reflection coefficient. With Z0 = 50, an impedance of
    // 100,0 becomes (100 - 50) / (100 + 50) = 0.333.
    gamma = ZToGamma({r, x}, setup.Spec.Z0);
    // The window's readout for the typed antenna impedance carries this heading.
    heading = QCoreApplication::translate("Commands", "Angitt antenneimpedans (%1 MHz):")
                  .arg(FormatLocal("%.3f", setup.Fields.edFreq)) +
              "\n";
  } else {
    if (!OptionPair(args, "gamma", gamma.re, gamma.im, error)) return UsageError(error);
    // The negated form also refuses NaN, for which every comparison is false. The circle itself is
    // outside the range: 1,0 is refused.
    if (!(Norm2(gamma) < 1.0))
      return UsageError(QCoreApplication::translate("Commands", "--gamma må ligge innenfor enhetssirkelen (|Γ| < 1)."));
  }
  const TPointEvaluation p = EvaluateChartPoint(setup.Spec, setup.Feed, setup.Loss, gamma);
  if (args.Has("json")) {
    std::string json;
    {
      // Lives only while the JSON is built; the braces end it before anything is printed.
      const TNorwegianOutputTexts jsonTexts;
      json = PointJson(setup, p);
    }
    PrintOut(QString::fromStdString(json));
  } else {
    PrintOut(heading + FormatPointReadout(setup.Spec, setup.Feed, setup.Loss, p) + "\n");
  }
  return kExitOk;
}

// Options are checked and the measurement is read before the job starts, so a mistake there does
// not cost a whole calculation. The CSV is written before the picture and stays if the picture
// fails.
int RunMap(const TCliArgs& args) {
  QString error;
  if (OutputPathsClash(args, error)) return UsageError(error);
  TCliSetup setup;
  if (const int code = SetupOrExit(args, setup); code != kExitOk) return code;
  // 520 is both the default and the largest size accepted.
  int n = 520, threads = 0;
  if (!OptionInteger(args, "size", 60, 520, n, error) || !OptionInteger(args, "threads", 1, 16, threads, error))
    return UsageError(error);
  int view = kViewSwr;
  if (args.Has("view")) {
    const QString v = args.Value("view");
    if (v == "swr") view = kViewSwr;
    else if (v == "coupling") view = kViewCoupling;
    else if (v == "loss") view = kViewLoss;
    else
      return UsageError(QCoreApplication::translate("Commands", "--view er swr, coupling eller loss, ikke «%1».")
                            .arg(ReadableText(v)));
  }
  // The measurement is used only in RenderChart and does not affect the cells, so without a
  // picture it would have no effect.
  if (args.Has("s1p") && !args.Has("png"))
    return UsageError(QCoreApplication::translate("Commands", "--s1p tegner antennekurven og krever --png."));
  TS1PData s1p;
  double refOhm = 50.0;
  if (args.Has("s1p") && !ReadMeasurementFile(args.Value("s1p"), s1p, refOhm)) return kExitFile;

  TMapJob job(setup.Spec, n, setup.Loss, setup.Feed, threads);
  job.Start();
  // Progress is shown only on a terminal; a redirected log is spared the carriage returns.
  const bool showProgress = isatty(STDERR_FILENO);
  int shownWidth = 0;
  // Each wait ends after the interval or when the job is done. The loop is needed without progress
  // too, as the results below must not be read earlier.
  while (!job.WaitFinished(kProgressInterval)) {
    if (showProgress) {
      const QString progress = MapProgressText(job.Progress(), job.ElapsedSeconds());
      // The text is padded to the widest shown so far, so a shorter one leaves no remains: after
      // 30 characters, one of 28 gets two spaces.
      PrintErr("\r" + progress.leftJustified(shownWidth));
      shownWidth = std::max(shownWidth, static_cast<int>(progress.size()));
    }
  }
  if (showProgress) PrintErr("\r" + QString(shownWidth, u' ') + "\r");
  QString status = MapFinishedText(n, job.ElapsedSeconds(), setup.Spec.FreqHz);
  // The temporary UTF-8 copy of the name lives until the end of this statement, long enough for
  // the formatting; a pointer to it must not be stored.
  if (setup.Feed.UseCable)
    status += FormatLocal(", %.1f m %s", setup.Feed.LengthM, CableName(setup.Feed.CableIndex).toUtf8().constData());
  // With the points on standard output the status line moves to standard error.
  const bool csvToStdout = args.Value("csv") == kStandardOutput;
  if (csvToStdout)
    PrintErr(status + "\n");
  else
    PrintOut(status + "\n");

  if (args.Has("csv")) {
    const QByteArray csv = MapCsv(job);
    if (csvToStdout) {
      if (!PrintOut(QString::fromUtf8(csv))) return kExitFile;
    } else if (!WriteOutputFile(args.Value("csv"), csv)) {
      return kExitFile;
    }
  }
  if (args.Has("png")) {
    QString error;
    const QImage image = RenderChart(setup, job, view, s1p, error);
    if (image.isNull()) {
      PrintErr(error + "\n");
      return kExitFile;
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The picture is encoded in memory first, so a failure here leaves an existing file untouched.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
      PrintErr(
          QCoreApplication::translate("Commands", "Kunne ikke lage bildet til %1.").arg(ShownPath(args.Value("png"))) +
          "\n");
      return kExitFile;
    }
    if (!WriteOutputFile(args.Value("png"), png)) return kExitFile;
  }
  return kExitOk;
}

int RunS1P(const TCliArgs& args) {
  // Gives an empty path instead of failing when no file was named; the read below then decides the
  // outcome.
  const QString path = args.Files.value(0);
  TS1PData data;
  double refOhm = 50.0;
  if (!ReadMeasurementFile(path, data, refOhm)) return kExitFile;
  // Works as a switch here: the points go to standard output and no file is written.
  if (args.Has("csv")) {
    std::string out = "FreqHz,R,X\n";
    for (const TS1PPoint& p : data)
      out += NumberText(p.FreqHz) + ',' + NumberText(p.Z.re) + ',' + NumberText(p.Z.im) + '\n';
    PrintOut(QString::fromStdString(out));
    return kExitOk;
  }
  PrintOut(MeasurementSummaryText(ShownPath(QFileInfo(path).fileName()), data, refOhm) + "\n");
  return kExitOk;
}

int RunTuners(const TCliArgs&) {
  TTunerDefs defs;
  QStringList unreadable;
  // Files that cannot be read do not stop the list; they are named after it, and the exit code
  // stays kExitOk.
  LoadAllTuners(defs, &unreadable);
  QString out;
  // Names come from files: control characters in them must not reach the terminal.
  for (const TTunerListRow& row : TunerListRows(defs)) out += ReadableText(row.Caption, 4096) + "\n";
  if (!unreadable.isEmpty()) {
    // The count is passed as a number so that the translation can choose singular or plural.
    const int unreadableCount = static_cast<int>(unreadable.size());
    out += "\n" +
           QCoreApplication::translate("Commands", "%n tunerfil(er) kunne ikke leses og er ikke med i lista:", nullptr,
                                       unreadableCount) +
           "\n";
    for (const QString& line : unreadable) out += "• " + line + "\n";
  }
  const QStringList notes = CatalogueNotes(defs);
  if (!notes.isEmpty()) {
    out += "\n" + QCoreApplication::translate("Commands", "Noen tunere er lest inn med en merknad:") + "\n";
    for (const QString& line : notes) out += "• " + line + "\n";
  }
  // The list, the unreadable files and the notes go out in one write, in that order.
  PrintOut(out);
  return kExitOk;
}
