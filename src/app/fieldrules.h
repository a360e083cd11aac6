// The rules of the right column over TWindowFields: what the selected tuner puts into
// the fields and which of them it offers, the overrides of a listed tuner's working copy
// and their marks, the loss values a tuner file supplies, the balun choices, and the
// feed and loss records of a calculation. The window renders the records returned here;
// vindulo-cli fills the same fields from its options and calls the same functions.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "app/selection.h"
#include "app/tunerspec.h"
#include "app/windowfields.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"

// Background of a field whose value differs from the tuner file.
inline constexpr uint32_t kChangedFieldRgb = 0xFFF0C8;  // RGB(255,240,200)

// The same length and every pair equal within a billionth of the larger magnitude.
bool SameValues(const TDoubleArr& a, const TDoubleArr& b);

// The change list as the user reads it, in the installed language. The list itself stays
// in Norwegian: it goes into the note (Merknad) of the tuner file the changes are saved to.
QString ShownChangeList(const QString& changeList);

// What UpdateOverrideStatus found and what the window shows of it.
struct TOverrideStatus {
  QString FChangeList;  // "spoler", "kondensatorer", "ekstra C", "minimum L", "kontaktinduktans"
  bool Modified = false;
  bool ModifiedChanged = false;  // the chart caption's " (endret)" comes or goes
  // Fields painted with kChangedFieldRgb.
  bool MarkLStep = false;
  bool MarkLBits = false;
  bool MarkCStep = false;
  bool MarkCBits = false;
  bool MarkMinL = false;
  bool MarkLRelay = false;
  bool MarkCAntText = false;  // only while edCAntText is editable
  bool ResetEnabled = false;  // btnTunerReset
  QString StateText;          // lblOverrideState
};
// Compares the working copy with its file and sets the selection's Modified flag.
TOverrideStatus UpdateOverrideStatus(TTunerSelection& selection);

// How the tuner data fields and their overlays look for the selected tuner.
struct TTunerDataView {
  bool Listed = false;   // a tuner of the catalogue is selected
  bool RelayL = false;   // ... and it is an L or balanced-L relay tuner
  bool Balanced = false; // ... a balanced-L one
  // The spin edits edLStep, seLBits, edCStep, seCBits, edLRelay; edMinL is always shown.
  bool ShowRelayFields = true;
  bool ShowCAnt = true;  // edCAnt (the custom tuner's single extra C)
  // The overlays edLStepText, seLBitsText, edCStepText, seCBitsText, edLRelayText
  // (edMinLText is never shown).
  bool ShowNotRelevant = false;
  QString NotRelevantText;  // "–"
  QString NotRelevantHint;  // "Ikke relevant for denne tunertypen"
  // edCAntText, shown for a listed tuner instead of edCAnt.
  bool ShowCAntText = false;
  bool CAntTextEditable = false;
  QString CAntTextHint;
  // The hint of edLStep, seLBits, edCStep, seCBits, edMinL, edLRelay, shown when listed.
  QString FieldHint;
  bool ShowFieldHints = false;
  QString CAntHint;  // edCAnt's hint
  bool ShowStepMode = false;         // lblStepMode, cbStepMode
  bool ShowOverrideControls = false; // btnTunerReset, lblOverrideState
  TOverrideStatus Override;
  bool FileBypass = false;  // a listed tuner's Forbikobling, which cbBypass shows read-only
};
// Puts the selected tuner's values into the tuner data fields (widening a field's limits
// when the file's value lies outside them; back to the table's minima for the custom
// tuner), saves and restores the custom tuner's values, remembers the smallest indexes,
// sets edCAntText, and returns how the fields look.
TTunerDataView LoadTunerIntoFields(TTunerSelection& selection, TWindowFields& fields);

// The custom binary tuner's values, wherever they are: in the fields while it is shown,
// else in FCustomBinaryValues (what the settings file keeps).
TCustomBinaryValues CustomBinaryValues(const TWindowFields& fields);

// "Tilbakestill": the file's values again (the caller recalculates and repaints the chart).
TTunerDataView ResetTunerOverrides(TTunerSelection& selection, TWindowFields& fields);

// A tuner data field changed: the listed tuner's working copy follows it. The status is
// empty (and nothing changes) for the custom tuner; the caller recalculates either way.
TOverrideStatus TunerFieldChanged(TTunerSelection& selection, TTunerField field, const TWindowFields& fields);

// The text of the extra capacitors as edCAntText shows it for a definition.
QString ExtraCText(const TTunerDef& def);

enum class TExtraCOutcome { Unchanged, Changed, Refused };
struct TExtraCResult {
  TExtraCOutcome Outcome = TExtraCOutcome::Unchanged;
  QString WarningTitle;  // Refused: "Ekstra C på antennesiden"
  QString WarningText;
  TOverrideStatus Override;  // Changed: the new status
};
// edCAntText finished editing. Refused puts the working copy's value back into
// fields.edCAntText; Changed wants a recalculation.
TExtraCResult ExtraCTextDone(TTunerSelection& selection, TWindowFields& fields);

// The loss fields for the selected tuner.
struct TLossFieldsView {
  bool QLEnabled = true;  // edQL is locked by a coil-Q table of the file
  std::array<QString, kLossFieldCount> Hint;
  std::array<bool, kLossFieldCount> ShowHint{};
};
// Fills FLossFromFile and the fields edQL, edQC, edRk, edRs, edCIn from the selected
// tuner's file, or from the user's own values where the file has none.
TLossFieldsView LossValuesFromFile(TTunerSelection& selection, TWindowFields& fields);
// The value of a loss field's control (edQL, edQC, edRk, edRs, edCIn).
double& LossFieldValue(TWindowFields& fields, TLossField k);
// A loss field changed: it becomes the user's own value unless the file supplies it.
void LossFieldChanged(TWindowFields& fields, TLossField k);

// The balun list under the cable.
struct TBalunList {
  QString Label;  // lblBalun
  QStringList Items;
  int32_t Selected = 0;
  bool Enabled = false;  // cbBalun
};
TBalunList FillBalunList(TTunerSelection& selection, const TWindowFields& fields);
// cbBalun's choice is remembered for the kind of the selected cable.
void BalunChanged(TWindowFields& fields, int32_t index);
// The cable of cbCableType (the first one for an index outside the table).
const TCable& SelectedCable(const TWindowFields& fields);
// A new cable type: edLength's maximum follows its half wave at 1.8 MHz, and a longer
// length comes down to it.
void CableTypeChanged(TWindowFields& fields);

TFeedSpec FeedSpecFromWindow(TTunerSelection& selection, const TWindowFields& fields);
TLossSpec LossSpecFromWindow(TTunerSelection& selection, const TWindowFields& fields);

// Which cable and balun controls take input.
struct TCableControls {
  bool CableTypeEnabled = false;  // cbCableType, edLength, tbLength
  bool BalunEnabled = false;      // cbBalun
  bool BalunLossEnabled = false;  // edBalunLoss
};
TCableControls CableControlsEnabled(TTunerSelection& selection, const TWindowFields& fields);

// lblCableInfo: electrical length, matched loss, the cable's limit and source, its lossy
// Z0 and, with a 4:1 balun, what the tuner sees (also when no cable is in use).
QString CableInfoText(TTunerSelection& selection, const TWindowFields& fields);

// The length track bar (0 … kLengthTrackMax) and edLength follow each other.
inline constexpr int32_t kLengthTrackMax = 1000;
int32_t LengthTrackPosition(const TWindowFields& fields);
double LengthFromTrackPosition(const TWindowFields& fields, int32_t position);

// cbAntSrc: 0 "S1P-fil", 1 "Angitt impedans", 2 "Begge".
inline constexpr int32_t kAntennaMeasured = 0;
inline constexpr int32_t kAntennaTyped = 1;
inline constexpr int32_t kAntennaBoth = 2;
bool UsesMeasurement(const TWindowFields& fields);
bool UsesTypedImpedance(const TWindowFields& fields);

// Everything the selection of a tuner changes in the right column.
struct TSelectedTunerView {
  TTunerDataView TunerData;
  TLossFieldsView Loss;
  TBalunList Balun;
  bool EditEnabled = false;  // btnTunerEdit
  QString TunerHint;         // cbTuner's hint
};
// Shows the selected tuner: a fresh working copy, its values in the fields,
// its loss values and the balun list.
TSelectedTunerView ApplySelectedTuner(TTunerSelection& selection, TWindowFields& fields);
