// The shipped tuners as the benchmarks use them: the whole folder, or one file chosen in
// the window's list with the window's default fields.
#pragma once

#include <QString>

#include "app/fieldrules.h"
#include "io/tunerlib.h"

inline const TTunerDefs& ShippedTuners() {
  static const TTunerDefs defs = [] {
    TTunerDefs d;
    LoadTunerFolder(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"), false, d, nullptr);
    return d;
  }();
  return defs;
}

// `def` chosen in a list of its own, its values applied to the default fields.
inline void ChooseOnly(const TTunerDef& def, TTunerSelection& selection, TWindowFields& fields) {
  selection.Defs = {def};
  selection.ComboMap = {kCustomTunerRow, 0};
  selection.SelectRow(1);
  ApplySelectedTuner(selection, fields);
}

// The shipped file `file` (a name in the folder) chosen; false if it cannot be read.
inline bool ChooseShipped(const char* file, TTunerSelection& selection, TWindowFields& fields) {
  TTunerDef def;
  QString error;
  if (!LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/") + file, def, error)) return false;
  ChooseOnly(def, selection, fields);
  return true;
}
