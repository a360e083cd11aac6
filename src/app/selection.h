// Which tuner the window works with: the catalogue, the selected tuner (a catalogue
// index, not a row of the list), what each row of the tuner list stands for, and the
// working copy of the selected listed tuner with its overrides.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "io/tunerlib.h"

inline constexpr int32_t kCustomTunerRow = -1;     // ComboMap value of "Egendefinert (binære releer)"
inline constexpr int32_t kSeparatorRow = -2;       // ComboMap value of headings and placeholders
inline constexpr int32_t kTakeFreshCopy = -99;     // WorkingIndex: take a new working copy at the next use

class TTunerSelection {
 public:
  TTunerDefs Defs;     // the catalogue
  // The selected tuner: its index in Defs, or kCustomTunerRow for the custom tuner.
  int32_t Selected = kCustomTunerRow;
  TIntArr ComboMap;    // per row of the tuner list: catalogue index, kCustomTunerRow or kSeparatorRow
  int32_t MinIndexL = -1;  // first smallest entry of the file's L when the tuner was shown
  int32_t MinIndexC = -1;
  bool Modified = false;

  // Catalogue index of the tuner in list row `row` (−1 for no row, the custom tuner,
  // a heading, or a map entry outside the catalogue).
  int32_t TunerIndexOfRow(int32_t row) const;
  // Selects the tuner of list row `row` (the custom tuner for any row without one).
  void SelectRow(int32_t row) { Selected = TunerIndexOfRow(row); }
  // A tuner of the catalogue is selected (not the custom tuner).
  bool Listed() const { return Selected >= 0 && static_cast<size_t>(Selected) < Defs.size(); }

  // Takes a fresh working copy when the selected tuner is not the one the copy came
  // from (clearing Modified) and returns the working copy. With nothing listed selected
  // the working index becomes −1, Modified is cleared and an empty definition returned.
  const TTunerDef& WorkingTunerDef();
  // The working copy itself, for the override rules (valid after WorkingTunerDef).
  TTunerDef& WorkingCopy() { return FWorkingDef; }
  const TTunerDef& WorkingCopy() const { return FWorkingDef; }
  int32_t WorkingIndex() const { return FWorkingIndex; }
  // Drops the working copy so that the next WorkingTunerDef takes it afresh.
  void ForgetWorkingCopy() { FWorkingIndex = kTakeFreshCopy; }

 private:
  TTunerDef FWorkingDef;
  int32_t FWorkingIndex = kTakeFreshCopy;
};

// Index of the first smallest value, −1 for an empty list.
int32_t FirstSmallestIndex(const TDoubleArr& list);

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
