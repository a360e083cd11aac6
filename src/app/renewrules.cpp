#include "app/renewrules.h"

#include "app/resulttable.h"

namespace {

using enum TRenew;

// A change of the tuner's values: the tuner's own texts, the calculations over the
// measurement and a new map.
constexpr TRenewSet kTunerChanged{RangeLabel, BandMark, CableInfo, Table, TableMark, Sweep,
                                  Ranking,    Chart,    Map};

// A change of the feed line. The sweep varies the length itself, so a new length or the
// line on or off only moves its marker; but a new cable type is another diagram, and a
// measurement taken in the shack is the antenna only with the set feed line taken off,
// so there every change of the line changes the antenna the sweep matches.
TRenewSet FeedLineChanged(const TWindowFields& fields, bool cableTypeChanged) {
  TRenewSet r{CableInfo, Table, Ranking, Chart, Map};
  if (cableTypeChanged || fields.cbS1PRef == kS1PInShack)
    r.Add(Sweep);
  else
    r.Add(SweepPicture);
  if (cableTypeChanged) r.Add({BalunList, Fields});  // the length's range follows the cable
  return r;
}

TRenewSet RenewsOfAction(TUserAction action, const TWindowFields& fields) {
  switch (action) {
    case TUserAction::StartUp:
      // The table comes after the selected tuner's values (its own losses among them)
      // are in the fields, so it is built from what the map uses.
      return TRenewSet{Fields,    TunerData, BalunList, Table, TableMark, Sweep, Ranking,
                       Map,       Chart,     Legend,    Readout}
          .Add(kTunerChanged);
    case TUserAction::ChooseTuner:
      // The ranking takes every tuner of the list as the list gives it, whichever is chosen
      // (the model adds it when the tuner left behind was ranked with changes of its own).
      return TRenewSet{Fields, TunerData, BalunList}.Add(kTunerChanged).Remove(Ranking);
    case TUserAction::TunerListRead:
      return TRenewSet{Fields, TunerData, BalunList}.Add(kTunerChanged);
    case TUserAction::CatalogueRead:
      return {TunerList};
    case TUserAction::Frequency:
      // The table, sweep and ranking cover the whole measurement, whatever the frequency.
      return {RangeLabel, BandMark, CableInfo, TableMark, Chart, Map};
    case TUserAction::FrequencyChosen:
      // Set from elsewhere, the field shows it.
      return RenewsOfAction(TUserAction::Frequency, fields).Add(Fields);
    case TUserAction::TunerDataField:
    case TUserAction::ExtraCapacitors:
      return TRenewSet{TunerData}.Add(kTunerChanged);
    case TUserAction::ResetOverrides:
      return TRenewSet{Fields, TunerData}.Add(kTunerChanged);
    case TUserAction::StepMode:
      return {};  // applies to the next change of a step
    case TUserAction::TunerSpecField:
    case TUserAction::InputCapacitor:
      return kTunerChanged;
    case TUserAction::AntennaSource:
      // The map covers every load; only what uses the antenna changes.
      return {Table, TableMark, Sweep, Ranking, Chart, Readout};
    case TUserAction::AntennaImpedance:
      return {Chart, Readout};
    case TUserAction::OpenMeasurement:
      return {Table, TableMark, Sweep, Ranking, Chart, Readout};
    case TUserAction::ReopenMeasurement:
      // Reopened quietly, it leaves the readout's text alone.
      return RenewsOfAction(TUserAction::OpenMeasurement, fields).Remove(Readout);
    case TUserAction::MeasuredWhere:
      return {Table, TableMark, Sweep, Ranking, Chart};
    case TUserAction::ShowCurve:
    case TUserAction::PointerBox:
      return {Chart};
    case TUserAction::FeedLineOnOff:
    case TUserAction::CableLength:
    case TUserAction::LengthTrackBar:
      return FeedLineChanged(fields, false);
    case TUserAction::SweepLength:
      return FeedLineChanged(fields, false).Add(Fields);
    case TUserAction::CableType:
    case TUserAction::Balun:
      return FeedLineChanged(fields, true);
    case TUserAction::LossField:
    case TUserAction::Power:
      return {Table, Sweep, Ranking, Map};
    case TUserAction::View:
      return {MapPicture, Chart, Legend};
    case TUserAction::FreqComparison:
      return {FreqCurves};
    case TUserAction::Count:
      break;
  }
  return {};
}

}  // namespace

TRenewSet RenewsFor(TUserAction action, const TWindowFields& fields) {
  TRenewSet r = RenewsOfAction(action, fields);
  // The curves against frequency cover the measurement with the table's evaluation; a
  // new working frequency moves only the setting the chosen tuner keeps.
  if (r.Has(Table)) r.Add(FreqCurves);
  if (action == TUserAction::Frequency || action == TUserAction::FrequencyChosen) r.Add(FreqFixed);
  return r;
}
