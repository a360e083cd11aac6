// The commands of vindulo-cli. Each writes its result to standard output, messages
// to standard error, and returns the exit code.
#pragma once

#include <QByteArray>

#include "cli/cliargs.h"
#include "io/touchstone.h"

int RunPoint(const TCliArgs& args);
int RunMap(const TCliArgs& args);
int RunS1P(const TCliArgs& args);
int RunTuners(const TCliArgs& args);
int RunTable(const TCliArgs& args);
int RunSweep(const TCliArgs& args);
int RunRank(const TCliArgs& args);

// The checked file writer and the measurement reader the commands share.
bool WriteCliFile(const QString& path, const QByteArray& data, QString& error);
bool LoadCliMeasurement(const QString& path, TS1PData& data, double& refOhm);

// Writes text (UTF-8) to standard output or standard error.
void PrintOut(const QString& text);
void PrintErr(const QString& text);
