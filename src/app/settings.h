// The settings file vindulo.ini: every key, its default and limits, read into and
// written from the right column's field record plus the few states of the window
// itself. The window calls these once at start-up and once at shutdown.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "io/language.h"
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
  QString EksportMappe;     // the folder a picture or values were last saved to, empty for none
  TLanguage Spraak = TLanguage::Norsk;  // the language of the program's texts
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

// One key's value as WriteSettings writes it.
struct TSettingsValue {
  QString Section;
  QString Key;
  QString Value;
  bool operator==(const TSettingsValue&) const = default;
};
using TSettingsValues = std::vector<TSettingsValue>;

// Every value WriteSettings would write for these fields and this state.
TSettingsValues SettingsValues(const TWindowFields& fields, const TWindowState& state);
// Every value a settings file holds.
TSettingsValues FileSettingsValues(const TIniFile& ini);

// What a window's settings were when it read the file: the file's values, and the
// window's own once it had read them (limited, fitted to the screen, defaults for keys
// the file lacked).
struct TSettingsSnapshot {
  TSettingsValues File;
  TSettingsValues Window;
};

// Writes into `ini`, the file as it is when the window closes, what this window changed
// since the snapshot, the values it put right when it read them (where the file still
// holds what it held then), and the values the file lacks; every other key keeps what
// the file holds. So two windows that changed different settings both keep theirs, and
// where both changed one, the last to close wins. The retired antenna keys are removed.
void MergeSettings(TIniFile& ini, const TSettingsSnapshot& atLoad, const TWindowFields& fields,
                   const TWindowState& state);

// Reads the settings file as it is now, merges (MergeSettings) and writes it back, making
// its folder. A file that exists but cannot be read is left alone. False with the reason
// (a phrase in the program's language) in `error`.
bool SaveSettingsFile(const QString& path, const TSettingsSnapshot& atLoad, const TWindowFields& fields,
                      const TWindowState& state, QString& error);
