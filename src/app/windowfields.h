// The right column of the window as one plain record of field values, and the table
// of each field's range, decimals, step and default. The window reads its widgets into
// TWindowFields and shows what the app functions return; vindulo-cli fills the same
// record from its options, so the two always apply the same rules.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/tunerspec.h"

// Indexes of the loss values a tuner file may supply (FLossFromFile, FUserLossValues).
enum TLossField : int32_t { kLossQL = 0, kLossQC = 1, kLossRk = 2, kLossRs = 3, kLossCIn = 4, kLossFieldCount = 5 };

// The custom binary tuner's fields while a listed tuner is shown (FCustomBinaryValues).
struct TCustomBinaryValues {
  double LTrinn_nH = 100.0;
  int32_t LReleer = 7;
  double CTrinn_pF = 10.0;
  int32_t CReleer = 7;
  double EkstraCAntenne_pF = 0.0;
  double MinimumL_uH = 0.2;
  double Kontaktinduktans_nH = 20.0;
};

// Identifies a numeric field of the right column.
enum class TFieldId : int32_t {
  edFreq, edLStep, seLBits, edMinL, edLRelay, edCStep, seCBits, edZ0, edCIn, edCAnt,
  edAntR, edAntX, edLength, edBalunLoss, edQL, edQC, edRk, edRs, edPower,
  Count
};
inline constexpr size_t kFieldCount = static_cast<size_t>(TFieldId::Count);

// The range a field currently accepts; a listed tuner may widen it so that its file's
// value shows unchanged.
struct TFieldLimits {
  double Min = 0.0;
  double Max = 0.0;
};
using TFieldLimitsArr = std::array<TFieldLimits, kFieldCount>;
// The ranges of the field table (edLength's for the first cable).
TFieldLimitsArr DefaultFieldLimits();

// Every field of the right column with its value, in the units the user sees.
// The tuner-shaping fields are the TTunerFields part.
struct TWindowFields : TTunerFields {
  // Antenne
  int32_t cbAntSrc = 0;  // 0 "S1P-fil", 1 "Angitt impedans", 2 "Begge"
  double edAntR = 50.0;
  double edAntX = 0.0;
  bool cbShowCurve = true;
  int32_t cbS1PRef = 0;  // 0 measured at the antenna, 1 in the shack
  // Fødekabel
  bool cbCable = false;
  int32_t cbCableType = 0;
  double edLength = 20.0;  // m
  int32_t FBalunStige = 0;        // ladder line: 0 "1:1 balun", 1 "4:1 balun"
  int32_t FStroembalunKoaks = 0;  // coax: 0 "Ingen", 1 "1:1 strømbalun (choke)"
  double edBalunLoss = 0.1;       // dB
  // Tap og effekt
  double edQL = 150.0;
  double edQC = 1000.0;
  double edRk = 50.0;    // mΩ
  double edRs = 20.0;    // mΩ
  double edPower = 100.0;  // W
  // Visning and Musepeker
  int32_t rgView = 0;
  bool cbPointerBox = false;
  // The listed tuner's editable extra-C text (edCAntText)
  QString edCAntText;

  // Loss values a listed tuner's file supplies, and the user's own values (window state
  // that travels with the fields).
  std::array<bool, kLossFieldCount> FLossFromFile{};
  std::array<double, kLossFieldCount> FUserLossValues{150.0, 1000.0, 50.0, 20.0, 0.0};
  TCustomBinaryValues FCustomBinaryValues;
  bool FTunerFromList = false;

  // The ranges the spin edits accept now (see TFieldLimits).
  TFieldLimitsArr Limits = DefaultFieldLimits();
  TFieldLimits& LimitsOf(TFieldId id) { return Limits[static_cast<size_t>(id)]; }
  const TFieldLimits& LimitsOf(TFieldId id) const { return Limits[static_cast<size_t>(id)]; }
};

// Range, decimals, step and default of a numeric field (integers: decimals 0, step 1).
struct TFieldInfo {
  TFieldId Id;
  const char* Name;  // the control's name, e.g. "edFreq"
  double Min;
  double Max;
  int32_t Decimals;
  double Step;
  double Default;
  bool IsInteger;
};

// The table of every numeric field; edLength's maximum is that of the first cable
// (it follows the chosen cable, see the cable rules).
const TFieldInfo& FieldInfo(TFieldId id);

// A numeric field's value in the record, by its identity (counts as whole numbers).
double FieldValue(const TWindowFields& fields, TFieldId id);
void SetFieldValue(TWindowFields& fields, TFieldId id, double value);

// Every numeric value as its field shows it: rounded to the field's decimals and held
// to the limits it has now (the limits rounded too), as a spin edit holds what it is given.
void FitValuesToFields(TWindowFields& fields);
