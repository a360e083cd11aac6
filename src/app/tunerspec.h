// From the selected tuner and the window's fields to the calculation's tuner
// record (TTunerSpec), the rules by which field changes alter a listed tuner's working
// copy, and the tuner description under the tuner list.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/selection.h"
#include "core/tunercore.h"

// The window's fields that shape the tuner, in the units the user sees.
struct TTunerFields {
  double edFreq = 3.5;      // MHz
  double edLStep = 100.0;   // nH
  double edCStep = 10.0;    // pF
  int32_t seLBits = 7;
  int32_t seCBits = 7;
  double edCIn = 0.0;       // pF
  double edMinL = 0.2;      // µH
  double edLRelay = 20.0;   // nH
  double edCAnt = 0.0;      // pF
  double edZ0 = 50.0;       // Ω
  int32_t cbStepMode = 0;   // "Endring av minste trinn": 0 scale all, 1 only the smallest, −1 none chosen
  bool HasStepMode = true;  // the window offers that choice
  bool cbBypass = true;     // the custom tuner has a bypass ("Forbikobling")
  // Set: every tuner's bypass is this, whatever its file or cbBypass say (vindulo-cli --bypass).
  std::optional<bool> BypassOverride;
};

// "skaler hele rekken" is in force (also when the window has no such choice).
bool ScaleAllSteps(const TTunerFields& fields);

TTunerSpec BuildTunerSpec(TTunerSelection& selection, const TTunerFields& fields);

// Working-copy rule for a changed smallest step (values in H or F).
void ApplyStepChange(TDoubleArr& list, bool scaleAll, int32_t remembered, double newSmallest);
// Working-copy rule for a changed relay count: fewer relays drop the largest; more take
// back the tuner file's own values that were dropped (while every value is still one of
// the file's), and beyond those each new relay doubles the largest.
void ResizeBank(TDoubleArr& list, int32_t wanted, const TDoubleArr& file = {});

// The fields whose change alters a listed tuner's working copy.
enum class TTunerField { edMinL, edLStep, edCStep, seLBits, seCBits, edLRelay };
// Applies the rule for `field` to the working copy of the selected listed tuner. False
// when nothing applies (the custom tuner, or a rule for relay L tuners on another kind).
// Modified is left to the caller, who compares with the file.
bool ApplyTunerFieldRule(TTunerSelection& selection, TTunerField field, const TTunerFields& fields);

struct TRangeLabel {
  QString Caption;  // lines separated by "\r\n"
  QString Hint;
  bool ShowHint = false;
};
// Caption and hint of the tuner description label.
TRangeLabel UpdateRangeLabel(TTunerSelection& selection, const TTunerFields& fields);

QString LineTunerText(const TTunerSpec& spec);
QString ElementRangeText(const TTunerDef& def);
