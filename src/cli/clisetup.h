// From the command line to the records of one calculation, the way the window builds
// them from its fields: the selected tuner with its overrides, the losses and the feed line.
#pragma once

#include <QString>
#include <vector>

#include "app/tunerspec.h"
#include "cli/cliargs.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"

struct TCliSetup {
  TTunerSelection Selection;
  TTunerFields Fields;
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec Feed;
  QString TunerName;  // empty for the custom binary tuner
  bool Modified = false;  // the command line changed values of a listed tuner
};

// Builds the records; on failure returns kExitUsage or kExitFile with a message.
int BuildCliSetup(const TCliArgs& args, TCliSetup& setup, QString& error);

// One row of the tuner list: its caption and the catalogue index it stands for
// (kCustomTunerRow for the custom tuner, kSeparatorRow for headings and placeholders).
struct TTunerListRow {
  QString Caption;
  int32_t Index = kSeparatorRow;
};
std::vector<TTunerListRow> TunerListRows(const TTunerDefs& defs);
// The row the list selects for a name: the first match, or the own one when own is preferred;
// 0 (the custom tuner) when no tuner has the name.
int32_t TunerRowByName(const TTunerDefs& defs, const std::vector<TTunerListRow>& rows, const QString& name,
                       bool preferOwn);
