// The settings file vindulo.ini: every key, its default and limits, read into and
// written from the right column's field record plus the few states of the window
// itself. The window calls these once at start-up and once at shutdown.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

#include "app/windowfields.h"
#include "io/ini.h"

inline constexpr int32_t kGroupCount = 7;

// The window's own states that the settings file keeps beside the fields.
struct TWindowState {
  QString Valgt;            // Navn of the selected listed tuner, empty for the custom one
  bool ValgtEgen = false;   // that tuner is an own one
  int32_t NedreFane = 0;    // page of the bottom tabs: table, cable length, tuner ranking
  QString S1P;              // the loaded measurement, empty when none
  std::array<bool, kGroupCount> Expanded{true, true, false, true, true, true, true};
  bool Maksimert = false;
  bool HasBounds = false;   // Venstre/Topp/Bredde/Hoyde apply (written by this version's layout)
  QRect Bounds;             // the normal window's bounds
  bool BoundsWritable = true;  // the window is in its normal state, so its bounds are written
};

// Keys of [Paneler] for the seven groups, in group order.
extern const std::array<const char*, kGroupCount> kPanelKeys;

// Reads the file into the fields and the window state. Every value the file lacks
// or that cannot be read leaves the current value (the caller's defaults); limited
// values are held to their ranges, indexes outside their lists keep the current choice.
void ReadSettings(const TIniFile& ini, TWindowFields& fields, TWindowState& state);

// Writes every key. The [Tuner] values of the custom binary tuner and the loss fields
// hold the user's own values, never those a listed tuner's file supplied; the old
// antenna keys ImpedansVis and ImpedansMHz are removed. Keys and sections the program
// does not know stay as they are.
void WriteSettings(TIniFile& ini, const TWindowFields& fields, const TWindowState& state);
