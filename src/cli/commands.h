// The commands of vindulo-cli. Each writes its result to standard output, messages
// to standard error, and returns the exit code.
#pragma once

#include "cli/cliargs.h"

int RunPoint(const TCliArgs& args);
int RunMap(const TCliArgs& args);
int RunS1P(const TCliArgs& args);
int RunTuners(const TCliArgs& args);

// Writes text (UTF-8) to standard output or standard error.
void PrintOut(const QString& text);
void PrintErr(const QString& text);
