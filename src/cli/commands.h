// The commands of vindulo-cli. Each writes its result to standard output, messages
// to standard error, and returns the exit code.
#pragma once

#include "cli/cliargs.h"

int RunPoint(const TCliArgs& args);
int RunMap(const TCliArgs& args);
int RunS1P(const TCliArgs& args);
int RunTuners(const TCliArgs& args);

// Writes text (UTF-8) to standard output or standard error. A failed write to
// standard output is remembered for FinishOutput.
bool PrintOut(const QString& text);
void PrintErr(const QString& text);
// The exit code once the command is done: kExitFile (with a message) when standard
// output could not be written, else `code`.
int FinishOutput(int code);
