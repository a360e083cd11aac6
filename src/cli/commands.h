// The commands of vindulo-cli. Each writes its result to standard output, messages
// to standard error, and returns the exit code.
#pragma once

#include <QByteArray>
#include <unistd.h>

#include <chrono>

#include "cli/cliargs.h"
#include "cli/clisetup.h"
#include "io/numtext.h"
#include "io/touchstone.h"

int RunPoint(const TCliArgs& args);
int RunMap(const TCliArgs& args);
int RunS1P(const TCliArgs& args);
int RunTuners(const TCliArgs& args);
int RunTable(const TCliArgs& args);
int RunSweep(const TCliArgs& args);
int RunRank(const TCliArgs& args);
int RunFreq(const TCliArgs& args);
int RunReport(const TCliArgs& args);

// A wrong command line: the message, then where the usage is explained; kExitUsage.
int UsageError(const QString& message);
// The window's fields from the options (BuildCliSetup); kExitOk, or the exit code after
// its message.
int SetupOrExit(const TCliArgs& args, TCliSetup& setup);

// The checked file writer (it reports its own failure) and the measurement reader the
// commands share, and the check that no output file is an input or another output.
bool WriteCliFile(const QString& path, const QByteArray& data);
bool CliOutputPathsClash(const TCliArgs& args, QString& error);
// "--csv -" is standard output, as for map: the CSV goes there, and what the command
// otherwise prints there (its status, caption or report) goes to standard error.
bool CsvToStandardOutput(const TCliArgs& args);
void PrintReport(const TCliArgs& args, const QString& text);
// The CSV of --csv, to standard output or to the file; false after the message.
bool WriteCliCsv(const TCliArgs& args, const QByteArray& csv);
// The window's fields with the measurement of --s1p as the antenna, measured where
// --s1p-at says; kExitOk, or the exit code after its message.
int SetupWithMeasurement(const TCliArgs& args, TCliSetup& setup, TS1PData& data);
bool LoadCliMeasurement(const QString& path, TS1PData& data, double& refOhm);

// Writes text (UTF-8) to standard output or standard error. A failed write to
// standard output is remembered for FinishOutput.
bool PrintOut(const QString& text);
void PrintErr(const QString& text);
// The exit code once the command is done: kExitFile (with a message) when standard
// output could not be written, else `code`.
int FinishOutput(int code);

// How often a terminal's progress line is renewed while a command waits for its job. The
// wait itself ends as soon as the job's last piece of work is done.
inline constexpr std::chrono::milliseconds kProgressInterval{100};

// Waits for a background job (sweep, ranking), showing its progress on a terminal.
template <typename TJob>
void WaitShowingProgress(const TJob& job) {
  const bool showProgress = isatty(STDERR_FILENO);
  while (!job.WaitFinished(kProgressInterval))
    if (showProgress) PrintErr(FormatLocal("\rRegner … %3.0f %%", job.Progress() * 100.0));
  if (showProgress) PrintErr("\r                    \r");
}
