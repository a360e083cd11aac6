/*
 * Pins down what has to be computed or drawn again after each user action. kRows holds the
 * expected calculations as strings of letters, and Letters turns the set from RenewsFor into the
 * same form, so that a missing part and a superfluous one both make the strings differ. The two
 * other tests cover parts that have no letter: marks, lists, pictures and the chart, and then the
 * frequency curves, whose rule is checked against the table's for every row. A new action
 * therefore needs a row in kRows before the first test can pass.
 */
#include "app/renewrules.h"

#include <gtest/gtest.h>

#include <string>

#include "app/resulttable.h"

namespace {

// What an action renews of the window's calculations, with the measurement taken at the
// antenna and in the shack. "marker" is the sweep diagram repainted without a new sweep.
struct TRow {
  TUserAction Action;
  const char* Name;
  const char* AtAntenna;  // letters: T table, S sweep, m sweep marker, R ranking, M map, F fields, D tuner data
  const char* InShack;
};

// The letters must stand in the order Letters writes them, T S m R M F D, or an equal set would
// compare as different. The columns differ only where the cable is switched on or off or changes
// length: at the antenna the sweep stays valid and just its marker moves, while in the shack the
// measurement includes the cable and the sweep runs again. An empty string still allows parts
// without a letter, such as the chart.
constexpr TRow kRows[] = {
    {TUserAction::StartUp, "start-up", "TSRMFD", "TSRMFD"},
    {TUserAction::ChooseTuner, "cbTuner", "TSMFD", "TSMFD"},
    {TUserAction::TunerListRead, "list read again", "TSRMFD", "TSRMFD"},
    {TUserAction::CatalogueRead, "catalogue read", "", ""},
    {TUserAction::Frequency, "edFreq", "M", "M"},
    {TUserAction::FrequencyChosen, "band button", "MF", "MF"},
    {TUserAction::TunerDataField, "edLStep …", "TSRMD", "TSRMD"},
    {TUserAction::StepMode, "cbStepMode", "", ""},
    {TUserAction::ExtraCapacitors, "edCAntText", "TSRMD", "TSRMD"},
    {TUserAction::ResetOverrides, "btnTunerReset", "TSRMFD", "TSRMFD"},
    {TUserAction::TunerSpecField, "edZ0, edCAnt", "TSRM", "TSRM"},
    {TUserAction::InputCapacitor, "edCIn", "TSRM", "TSRM"},
    {TUserAction::AntennaSource, "cbAntSrc", "TSR", "TSR"},
    {TUserAction::AntennaImpedance, "edAntR", "", ""},
    {TUserAction::OpenMeasurement, "measurement opened", "TSR", "TSR"},
    {TUserAction::ReopenMeasurement, "measurement reopened", "TSR", "TSR"},
    {TUserAction::MeasuredWhere, "cbS1PRef", "TSR", "TSR"},
    {TUserAction::ShowCurve, "cbShowCurve", "", ""},
    {TUserAction::FeedLineOnOff, "cbCable", "TmRM", "TSRM"},
    {TUserAction::CableType, "cbCableType", "TSRMF", "TSRMF"},
    {TUserAction::CableLength, "edLength", "TmRM", "TSRM"},
    {TUserAction::LengthTrackBar, "tbLength", "TmRM", "TSRM"},
    {TUserAction::SweepLength, "sweep diagram", "TmRMF", "TSRMF"},
    {TUserAction::Balun, "cbBalun", "TSRMF", "TSRMF"},
    {TUserAction::LossField, "edQL …", "TSRM", "TSRM"},
    {TUserAction::Power, "edPower", "TSRM", "TSRM"},
    {TUserAction::View, "rgView", "", ""},
    {TUserAction::PointerBox, "cbPointerBox", "", ""},
    {TUserAction::FreqComparison, "Sammenlign", "", ""},
};

std::string Letters(TRenewSet r) {
  std::string s;
  // The order here fixes the order of the letters in kRows. Parts not listed are passed over in
  // silence.
  const std::pair<TRenew, char> parts[] = {{TRenew::Table, 'T'},  {TRenew::Sweep, 'S'},  {TRenew::SweepPicture, 'm'},
                                           {TRenew::Ranking, 'R'}, {TRenew::Map, 'M'},    {TRenew::Fields, 'F'},
                                           {TRenew::TunerData, 'D'}};
  for (const auto& [part, letter] : parts)
    if (r.Has(part)) s += letter;
  return s;
}

// All other fields keep their defaults, so where the measurement was taken is the only thing that
// varies between the two columns.
TWindowFields MeasuredAt(int32_t where) {
  TWindowFields f;
  f.cbS1PRef = where;
  return f;
}

}  // namespace

TEST(RenewRules, EveryActionRenewsWhatItMakesOutOfDate) {
  // Compares the number of rows with the enumeration's end marker, so an action added without a
  // row stops the test before any comparison.
  ASSERT_EQ(std::size(kRows), static_cast<size_t>(TUserAction::Count)) << "an action without a row";
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Letters(RenewsFor(row.Action, MeasuredAt(kS1PAtAntenna))), row.AtAntenna);
    EXPECT_EQ(Letters(RenewsFor(row.Action, MeasuredAt(kS1PInShack))), row.InShack);
  }
}

// What the user sees of the change itself, whatever else it renews.
TEST(RenewRules, TheChangedThingIsShown) {
  struct TCase {
    TUserAction Action;
    TRenew Part;
  } const cases[] = {
      {TUserAction::Frequency, TRenew::BandMark},     {TUserAction::Frequency, TRenew::TableMark},
      {TUserAction::Frequency, TRenew::Chart},        {TUserAction::AntennaImpedance, TRenew::Readout},
      {TUserAction::AntennaImpedance, TRenew::Chart}, {TUserAction::OpenMeasurement, TRenew::TableMark},
      {TUserAction::ShowCurve, TRenew::Chart},        {TUserAction::PointerBox, TRenew::Chart},
      {TUserAction::View, TRenew::MapPicture},        {TUserAction::View, TRenew::Legend},
      {TUserAction::CableType, TRenew::BalunList},    {TUserAction::ChooseTuner, TRenew::BalunList},
      {TUserAction::ChooseTuner, TRenew::RangeLabel}, {TUserAction::TunerDataField, TRenew::RangeLabel},
      {TUserAction::FeedLineOnOff, TRenew::CableInfo}, {TUserAction::MeasuredWhere, TRenew::Chart},
      {TUserAction::StartUp, TRenew::Readout},        {TUserAction::StartUp, TRenew::Legend},
      {TUserAction::CatalogueRead, TRenew::TunerList}, {TUserAction::FrequencyChosen, TRenew::BandMark},
      {TUserAction::OpenMeasurement, TRenew::Readout},  {TUserAction::ReopenMeasurement, TRenew::TableMark},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Action));
    // Checks only that the part is present; the action may renew more. The exact sets are the
    // business of the test above.
    EXPECT_TRUE(RenewsFor(c.Action, TWindowFields{}).Has(c.Part));
  }
}

// The curves against frequency are computed again wherever the table is (they take its
// evaluation over the same measurement) and for a new comparison; a new working frequency
// renews only their fixed setting.
TEST(RenewRules, FrequencyCurvesFollowTheTableAndTheWorkingFrequency) {
  for (const TRow& row : kRows) {
    SCOPED_TRACE(row.Name);
    for (const int32_t where : {kS1PAtAntenna, kS1PInShack}) {
      const TRenewSet r = RenewsFor(row.Action, MeasuredAt(where));
      // An equality, so it also fails when the curves are renewed without cause. FreqComparison is
      // the one action that renews them without the table.
      EXPECT_EQ(r.Has(TRenew::FreqCurves), r.Has(TRenew::Table) || row.Action == TUserAction::FreqComparison);
      const bool moved = row.Action == TUserAction::Frequency || row.Action == TUserAction::FrequencyChosen;
      // For Frequency the letters are just "M", so the curves stay and only their fixed setting is
      // renewed; for any other action the fixed setting must not be asked for by itself.
      EXPECT_EQ(r.Has(TRenew::FreqFixed), moved);
      EXPECT_FALSE(moved && r.Has(TRenew::FreqCurves));
    }
  }
}
