// What each thing the user does makes out of date in the window. The window asks this
// table after every action and renews exactly what it returns, so a rule about "a
// change of X must also renew Y" lives here and nowhere else.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "app/windowfields.h"

// The parts of the window that an action can make out of date.
enum class TRenew : uint32_t {
  Fields = 1u << 0,         // the right column shows the field record again
  TunerData = 1u << 1,      // which tuner-data fields show, their hints and override marks
  RangeLabel = 1u << 2,     // the tuner's L and C range under the tuner data
  BandMark = 1u << 3,       // the band button of the frequency in bold
  CableInfo = 1u << 4,      // the feed line's line of text and which of its controls are on
  BalunList = 1u << 5,      // the balun choices of the tuner and cable
  Table = 1u << 6,          // the result table is computed again
  TableMark = 1u << 7,      // the measurement bar and the table row nearest the frequency
  Sweep = 1u << 8,          // the cable-length sweep is computed again
  SweepPicture = 1u << 9,   // the sweep diagram is repainted (the marker of the set length)
  Ranking = 1u << 10,       // the tuner ranking is computed again
  Map = 1u << 11,           // a new map, after the pause of the automatic calculation
  MapPicture = 1u << 12,    // the shown map is drawn again in another view
  Chart = 1u << 13,         // the chart's overlays: caption, curve, markers
  Legend = 1u << 14,        // the legend of the view
  Readout = 1u << 15,       // the readout under the pointer, or its default text
  TunerList = 1u << 16,     // the tuner list is filled again
  FreqCurves = 1u << 17,    // the curves against frequency are computed again
  FreqFixed = 1u << 18,     // only their fixed setting, whose frequency moved
};

// A set of TRenew values.
class TRenewSet {
 public:
  constexpr TRenewSet() = default;
  constexpr TRenewSet(std::initializer_list<TRenew> parts) {
    for (const TRenew p : parts) FBits |= static_cast<uint32_t>(p);
  }
  constexpr bool Has(TRenew part) const { return (FBits & static_cast<uint32_t>(part)) != 0; }
  constexpr TRenewSet& Add(TRenew part) {
    FBits |= static_cast<uint32_t>(part);
    return *this;
  }
  constexpr TRenewSet& Add(TRenewSet parts) {
    FBits |= parts.FBits;
    return *this;
  }
  constexpr TRenewSet& Remove(TRenew part) {
    FBits &= ~static_cast<uint32_t>(part);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t Bits() const { return FBits; }
  friend constexpr bool operator==(TRenewSet a, TRenewSet b) { return a.FBits == b.FBits; }

 private:
  uint32_t FBits = 0;
};

// What the user does to the window, one entry per kind of change.
enum class TUserAction : int32_t {
  StartUp,            // the window opened: settings read, the selected tuner applied
  ChooseTuner,        // cbTuner: another tuner of the same list
  TunerListRead,      // a tuner chosen after the list was read again (a tuner saved, made or edited)
  CatalogueRead,      // the tuner folders read again: the list, with the tuner of a name selected
  Frequency,          // edFreq typed
  FrequencyChosen,    // a band button, a click in the table, an opened measurement's middle
  TunerDataField,     // edLStep, seLBits, edCStep, seCBits, edMinL, edLRelay
  StepMode,           // cbStepMode: how a new step scales a listed row
  ExtraCapacitors,    // edCAntText of a listed tuner with antenna-side capacitors
  ResetOverrides,     // btnTunerReset
  TunerSpecField,     // edZ0, edCAnt, cbBypass
  InputCapacitor,     // edCIn (also a loss value from a tuner file)
  AntennaSource,      // cbAntSrc
  AntennaImpedance,   // edAntR, edAntX
  OpenMeasurement,    // a measurement file read and applied
  ReopenMeasurement,  // the measurement of the settings read again at start-up
  MeasuredWhere,      // cbS1PRef: at the antenna or in the shack
  ShowCurve,          // cbShowCurve
  FeedLineOnOff,      // cbCable
  CableType,          // cbCableType
  CableLength,        // edLength
  LengthTrackBar,     // tbLength
  SweepLength,        // a click on the sweep diagram: the feed line on or off and its length
  Balun,              // cbBalun, edBalunLoss
  LossField,          // edQL, edQC, edRk, edRs
  Power,              // edPower
  View,               // rgView
  PointerBox,         // cbPointerBox
  FreqComparison,     // a tuner drawn beside the chosen one against frequency, or no longer
  Count
};

// Everything `action` makes out of date, given the fields after it.
TRenewSet RenewsFor(TUserAction action, const TWindowFields& fields);
