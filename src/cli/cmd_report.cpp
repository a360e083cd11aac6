// vindulo-cli report: the window's report as a PDF, from the same options as the other
// commands.
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "app/antennatexts.h"
#include "app/fieldrules.h"
#include "app/report.h"
#include "app/resulttable.h"
#include "cli/clisetup.h"
#include "cli/commands.h"
#include "draw/reportpdf.h"
#include "io/fileio.h"
#include "io/measurement.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "io/usertext.h"

// The cheap checks of paths and of options that exclude each other come first, then the setup and
// the measurement are read, and the slow job starts only when these have succeeded. A wrong option
// gives kExitUsage; a measurement that cannot be read or a PDF that cannot be written gives
// kExitFile.
int RunReport(const TCliArgs& args) {
  QString error;
  int threads = 0;
  if (!OptionInteger(args, "threads", 1, 16, threads, error)) return UsageError(error);
  if (!args.Has("pdf") || args.Value("pdf").isEmpty())
    return UsageError(QCoreApplication::translate("CmdReport", "report trenger --pdf FIL."));
  if (args.Value("pdf") == "-")
    return UsageError(QCoreApplication::translate("CmdReport", "--pdf skriver til en fil, ikke til standard utdata."));
  // True only when both are given. With neither, the equality holds but the second half fails, so
  // the run goes on with the antenna impedance already in the setup's fields.
  if (args.Has("s1p") == args.Has("z") && args.Has("s1p"))
    return UsageError(
        QCoreApplication::translate("CmdReport", "Bruk enten --s1p FIL eller --z R,X som antenne, ikke begge."));
  // The report must not overwrite a file it reads.
  for (const char* input : {"s1p", "tuner-file"}) {
    // Checked here because CliOutputPathsClash does not look at --pdf. The same string serves as
    // the option to look up and as the name in the message.
    const QString name = QString::fromUtf8(input);
    if (args.Has(name) && SameFileTarget(args.Value("pdf"), args.Value(name)))
      return UsageError(
          QCoreApplication::translate("CmdReport", "--pdf og --%1 er samme fil (%2); velg en annen fil for --pdf.")
              .arg(name, ReadableText(args.Value("pdf"), 255)));
  }

  TCliSetup setup;
  TReportMeasurement measurement;
  if (args.Has("s1p")) {
    int32_t ref = kS1PAtAntenna;
    if (args.Has("s1p-at")) {
      const QString at = args.Value("s1p-at");
      if (at == "shack")
        ref = kS1PInShack;
      else if (at != "antenna")
        return UsageError(QCoreApplication::translate("CmdReport", "--s1p-at er antenna eller shack, ikke «%1».")
                              .arg(ReadableText(at)));
    }
    // The setup fills the field record, so the antenna source and the measuring place are set
    // after it; set before, they could be overwritten.
    if (const int code = SetupOrExit(args, setup); code != kExitOk) return code;
    setup.Fields.cbAntSrc = kAntennaMeasured;
    setup.Fields.cbS1PRef = ref;
    double refOhm = 50.0;
    if (!LoadCliMeasurement(args.Value("s1p"), measurement.Data, refOhm)) return kExitFile;
    // The measurement bar's text of the file, as the window shows it.
    measurement.Info = S1PInfoText(QFileInfo(args.Value("s1p")).fileName(), measurement.Data, refOhm);
    // This is a warning on standard error; the report is still made.
    if (const QString unusable = S1PUnusableText(measurement.Data); !unusable.isEmpty())
      PrintErr(ReadableText(QFileInfo(args.Value("s1p")).fileName(), 255) + ": " + unusable + ".\n");
  } else {
    if (args.Has("s1p-at")) return UsageError(QCoreApplication::translate("CmdReport", "--s1p-at krever --s1p."));
    if (const int code = SetupOrExit(args, setup); code != kExitOk) return code;
    setup.Fields.cbAntSrc = kAntennaTyped;
    // The measurement stays empty in this branch, and without --z the fields keep the impedance
    // from the setup.
    if (args.Has("z")) {
      double r = 0.0, x = 0.0;
      if (!OptionPair(args, "z", r, x, error)) return UsageError(error);
      // The limits themselves are allowed: 0.1,0 passes, while 0.05,0 is refused before the fields
      // are touched.
      if (r < 0.1 || r > 100000.0 || x < -100000.0 || x > 100000.0)
        return UsageError(QCoreApplication::translate(
            "CmdReport", "--z: R må ligge mellom 0.1 og 100000 Ω, X mellom -100000 og 100000 Ω."));
      setup.Fields.edAntR = r;
      setup.Fields.edAntX = x;
    }
  }

  // The ranking compares every tuner of the list, whichever tuner the report is about.
  TTunerSelection selection = setup.Selection;
  TTunerDefs catalogue;
  LoadAllTuners(catalogue, nullptr);
  TReportInput input = PrepareReport(QStringLiteral("Vindulo " VINDULO_VERSION), QDateTime::currentDateTime(),
                                     selection, setup.Fields, measurement);
  // Must be set before the input is moved into the job below. With a typed antenna the measurement
  // data passed here is empty.
  input.Ranking = PrepareRanking(catalogue, setup.Fields, measurement.Data);

  TReportJob job(std::move(input), threads);
  job.Start();
  WaitShowingProgress(job);
  TReportData report;
  job.TakeResult(report);
  if (!WriteReportPdf(args.Value("pdf"), report, error)) {
    PrintErr(QCoreApplication::translate("CmdReport", "Kunne ikke skrive %1:\n%2")
                 .arg(ReadableText(args.Value("pdf"), 255), AsSentence(error)) +
             "\n");
    return kExitFile;
  }
  // The result is not tested: PrintOut remembers a failure, and FinishOutput turns it into the
  // exit code.
  PrintOut(QCoreApplication::translate("CmdReport", "Rapporten er skrevet til %1.")
               .arg(ReadableText(args.Value("pdf"), 255)) +
           "\n");
  return kExitOk;
}
