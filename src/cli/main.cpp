// vindulo-cli: the calculation of the window from the command line.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/cliargs.h"
#include "cli/commands.h"
#include "io/fileio.h"
#include "io/language.h"
#include "io/platform.h"
#include "io/qtmessages.h"

namespace {

int Run(const TCliArgs& args) {
  if (args.Command == "help") {
    PrintOut(HelpText());
    return kExitOk;
  }
  if (args.Command == "point") return RunPoint(args);
  if (args.Command == "map") return RunMap(args);
  if (args.Command == "s1p") return RunS1P(args);
  if (args.Command == "table") return RunTable(args);
  if (args.Command == "sweep") return RunSweep(args);
  if (args.Command == "rank") return RunRank(args);
  if (args.Command == "freq") return RunFreq(args);
  if (args.Command == "report") return RunReport(args);
  return RunTuners(args);
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("vindulo-cli " VINDULO_VERSION);
    return 0;
  }
  KeepQtMessagesOffTerminal();
  // Arguments as the system gives them: a file name that is not UTF-8 keeps its bytes,
  // and on Windows any Unicode name comes through whatever the console's code page.
  const QStringList raw = ProgramArguments(argc, argv);
  TCliArgs args;
  QString error;
  const bool parsed = ParseCliArgs(raw, args, error);

  // Text in a picture needs fonts, and fonts need a GUI application; the offscreen
  // platform lets it run without a display.
  std::unique_ptr<QCoreApplication> app;
  if (parsed &&
      (((args.Command == "map" || args.Command == "sweep" || args.Command == "freq") && args.Has("png")) ||
       args.Command == "report")) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  InstallLanguage(*app, TLanguage::Norsk);

  if (!parsed) {
    PrintErr(error + "\n\n" + HelpText());
    return kExitUsage;
  }
  return FinishOutput(Run(args));
}
