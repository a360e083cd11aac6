// From the command line to the records of one calculation: the options fill the window's
// field record and go through the window's own field rules (the selected tuner with its
// overrides, the losses and the feed line).
#pragma once

#include <QString>
#include <vector>

#include "app/tunerspec.h"
#include "app/windowfields.h"
#include "cli/cliargs.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"

struct TCliSetup {
  TTunerSelection Selection;
  TWindowFields Fields;
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec Feed;
  QString TunerName;  // empty for the custom binary tuner
  bool Modified = false;  // the command line changed values of a listed tuner
};

// Builds the records; on failure returns kExitUsage or kExitFile with a message.
int BuildCliSetup(const TCliArgs& args, TCliSetup& setup, QString& error);
