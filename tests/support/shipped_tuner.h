// A shipped tuner, read from the program's data folder, and selected as the window
// selects it: the custom tuner in the first row, the shipped one in the second.
#pragma once

#include <gtest/gtest.h>

#include "app/fieldrules.h"
#include "io/tunerlib.h"

inline TTunerDef ShippedTuner(const char* file) {
  TTunerDef def;
  QString error;
  EXPECT_TRUE(LoadTunerDef(QStringLiteral(VINDULO_DATA_DIR "/predefinerte/") + file, def, error)) << error.toStdString();
  return def;
}

// The window's tuner list and fields.
struct TWindowState {
  TTunerSelection Selection;
  TWindowFields Fields;
};

// `W`: TWindowState or the window's model, anything with Selection and Fields.
template <class W>
void SelectShipped(W& w, const char* file) {
  w.Selection.Defs = {ShippedTuner(file)};
  w.Selection.ComboMap = {kCustomTunerRow, 0};
  w.Selection.SelectRow(1);
  ApplySelectedTuner(w.Selection, w.Fields);
}
