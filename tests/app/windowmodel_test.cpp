#include "app/windowmodel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/resulttable.h"
#include "core/cabledata.h"
#include "io/touchstone.h"
#include "support/shipped_tuner.h"

namespace {

bool Renews(TRenewSet set, std::initializer_list<TRenew> parts) {
  for (const TRenew p : parts)
    if (!set.Has(p)) return false;
  return true;
}

void EnsureCoreApplication() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

}  // namespace

// A loss value typed for the custom tuner becomes the user's own; typed over a value the
// listed tuner's file supplies, it applies to that tuner only. Either way the calculations
// over the measurement and the map are renewed.
TEST(WindowModel, LossValuesFollowTheirRuleAndRenewTheCalculations) {
  TWindowModel m;
  m.Fields.edQL = 123.0;
  EXPECT_TRUE(Renews(m.ChangeLoss(kLossQL), {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::Map}));
  EXPECT_DOUBLE_EQ(m.Fields.FUserLossValues[kLossQL], 123.0);

  SelectShipped(m, "rele_l_8x8_1kw.tuner");
  ASSERT_TRUE(m.Fields.FLossFromFile[kLossQC]);
  const double userQC = m.Fields.FUserLossValues[kLossQC];
  m.Fields.edQC = 3333.0;
  m.ChangeLoss(kLossQC);
  EXPECT_DOUBLE_EQ(m.Fields.FUserLossValues[kLossQC], userQC);

  m.Fields.edCIn = 7.0;
  EXPECT_TRUE(Renews(m.ChangeInputCapacitor(), {TRenew::Table, TRenew::Map, TRenew::RangeLabel}));
  // The power is no loss value of a file, and renews the same.
  EXPECT_EQ(m.ChangeLoss(kLossFieldCount), RenewsFor(TUserAction::Power, m.Fields));
}

// Another cable narrows the length's range (the field follows), and in the shack every
// change of the feed line renews the sweep; at the antenna only the sweep's marker moves.
TEST(WindowModel, FeedLineChangesFollowTheCableAndWhereTheAntennaWasMeasured) {
  TWindowModel m;
  m.Fields.cbCable = true;
  m.Fields.cbCableType = 4;  // ladder line: the longest half wave
  m.ChangeFeedLine(TUserAction::CableType);
  m.Fields.edLength = m.Fields.LimitsOf(TFieldId::edLength).Max;
  m.Fields.cbCableType = 0;  // RG-58: a shorter half wave at 1.8 MHz
  const TRenewSet renew = m.ChangeFeedLine(TUserAction::CableType);
  EXPECT_TRUE(Renews(renew, {TRenew::Fields, TRenew::BalunList, TRenew::Sweep}));
  EXPECT_DOUBLE_EQ(m.Fields.LimitsOf(TFieldId::edLength).Max, HalfWaveAt1_8MHz(Cables[0]));
  EXPECT_DOUBLE_EQ(m.Fields.edLength, HalfWaveAt1_8MHz(Cables[0]));

  const TRenewSet atAntenna = m.MoveLengthTrack(kLengthTrackMax / 2);
  EXPECT_NEAR(m.Fields.edLength, HalfWaveAt1_8MHz(Cables[0]) / 2, 1e-9);
  EXPECT_TRUE(atAntenna.Has(TRenew::SweepPicture));
  EXPECT_FALSE(atAntenna.Has(TRenew::Sweep));
  m.Fields.cbS1PRef = kS1PInShack;
  EXPECT_TRUE(m.MoveLengthTrack(0).Has(TRenew::Sweep));
  EXPECT_TRUE(m.ChangeFeedLine(TUserAction::FeedLineOnOff).Has(TRenew::Sweep));
  EXPECT_TRUE(m.ChangeFeedLine(TUserAction::CableLength).Has(TRenew::Sweep));

  m.Fields.cbCableType = 4;
  m.ChangeFeedLine(TUserAction::CableType);
  m.ChooseBalun(1);
  EXPECT_EQ(m.Fields.FBalunStige, 1);  // "4:1 balun" on ladder line
}

// A relay field of a listed tuner changes its working copy and tells the overrides; the
// custom tuner has none.
TEST(WindowModel, TunerFieldsOfAListedTunerAreOverrides) {
  TWindowModel m;
  TOverrideStatus status;
  m.Fields.edMinL = 0.5;
  EXPECT_TRUE(m.ChangeTunerField(TTunerField::edMinL, status).Has(TRenew::TunerData));
  EXPECT_FALSE(status.Modified);

  SelectShipped(m, "rele_l_8x8_1kw.tuner");
  m.Fields.edMinL += 0.5;
  const TRenewSet renew = m.ChangeTunerField(TTunerField::edMinL, status);
  EXPECT_TRUE(status.Modified);
  EXPECT_TRUE(status.MarkMinL);
  EXPECT_TRUE(Renews(renew, {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::Map}));
}

// The model's jobs run on workers and are reported once done, on the thread that runs
// the event loop: the table of a measurement is the one the rules build.
TEST(WindowModel, TheTableJobIsReportedWhenDone) {
  EnsureCoreApplication();
  TWindowModel m;
  TS1PData data;
  for (int i = 0; i < 50; ++i) data.push_back({7.0e6 + i * 1e4, complex{50.0 + i, 10.0 - i}});
  m.SetMeasurement(QStringLiteral("sweep.s1p"), data, 50.0);
  int reports = 0;
  TResultTable shown;
  m.OnTableReady = [&](const TResultTable& table) {
    ++reports;
    shown = table;
  };
  m.StartTable();
  EXPECT_TRUE(m.TableRunning());
  EXPECT_TRUE(m.TableRowPoints().empty());
  QElapsedTimer clock;
  clock.start();
  while (m.TableRunning() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_FALSE(m.TableRunning());
  EXPECT_EQ(reports, 1);
  const TResultTable expected = BuildResultTable(m.Selection, m.Fields, m.Measurement());
  ASSERT_EQ(shown.Rows.size(), expected.Rows.size());
  for (size_t r = 0; r < expected.Rows.size(); ++r) EXPECT_EQ(shown.Rows[r].Cells, expected.Rows[r].Cells) << r;
  EXPECT_EQ(m.TableRowPoints(), expected.RowPoints);
}

// A measurement the user opens is what the antenna shows: from the typed impedance alone
// the source turns to the file; with both, or reopened at start-up, it stays.
TEST(WindowModel, AnOpenedMeasurementIsShown) {
  const TS1PData data = {{7.0e6, complex{50.0, 0.0}}, {7.2e6, complex{60.0, 5.0}}};
  const struct {
    int32_t Source;
    bool ByUser;
    int32_t After;
    bool FieldsShown;
  } cases[] = {{kAntennaTyped, true, kAntennaMeasured, true},
               {kAntennaTyped, false, kAntennaTyped, false},
               {kAntennaBoth, true, kAntennaBoth, false},
               {kAntennaMeasured, true, kAntennaMeasured, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source * 10 + c.ByUser);
    TWindowModel m;
    m.Fields.cbAntSrc = c.Source;
    const TRenewSet renew = m.OpenMeasurement(QStringLiteral("/m/ant.s1p"), data, 50.0, c.ByUser);
    EXPECT_EQ(m.Fields.cbAntSrc, c.After);
    EXPECT_EQ(renew.Has(TRenew::Fields), c.FieldsShown);
    EXPECT_TRUE(Renews(renew, {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::TableMark}));
    EXPECT_EQ(m.Measurement().size(), 2u);
    EXPECT_EQ(m.MeasurementFile(), "/m/ant.s1p");
  }
}

// Choosing a listed tuner puts its file's values into the fields and renews everything that
// follows the tuner; the reset brings the file's values back after an override.
TEST(WindowModel, ChoosingAndResettingATuner) {
  TWindowModel m;
  m.Selection.Defs = {ShippedTuner("rele_l_8x8_1kw.tuner")};
  TSelectedTunerView view;
  const TRenewSet renew = m.ChooseTuner(0, view);
  EXPECT_TRUE(m.Selection.Listed());
  EXPECT_TRUE(Renews(renew, {TRenew::Fields, TRenew::TunerData, TRenew::Table, TRenew::Map, TRenew::BalunList}));
  EXPECT_EQ(m.Fields.seLBits, 8);
  EXPECT_TRUE(view.EditEnabled);
  const double fileMinL = m.Fields.edMinL;

  TOverrideStatus status;
  m.Fields.edMinL = fileMinL + 1.0;
  m.ChangeTunerField(TTunerField::edMinL, status);
  ASSERT_TRUE(m.Selection.Modified);
  TTunerDataView reset;
  EXPECT_TRUE(m.ResetOverrides(reset).Has(TRenew::Fields));
  EXPECT_DOUBLE_EQ(m.Fields.edMinL, fileMinL);
  EXPECT_FALSE(m.Selection.Modified);

  m.ChooseTuner(kCustomTunerRow, view);
  EXPECT_FALSE(m.Selection.Listed());
  EXPECT_FALSE(view.EditEnabled);
}

// The ranking takes every tuner of the list, whichever is chosen: another tuner of the same
// list keeps it, but a tuner chosen from a list read again (a tuner was saved) renews it once.
TEST(WindowModel, ChoosingATunerRenewsTheRankingOnlyAfterTheListWasRead) {
  TWindowModel m;
  m.Selection.Defs = {ShippedTuner("rele_l_8x8_1kw.tuner")};
  TSelectedTunerView view;
  EXPECT_FALSE(m.ChooseTuner(0, view).Has(TRenew::Ranking));
  EXPECT_FALSE(m.ChooseTuner(kCustomTunerRow, view).Has(TRenew::Ranking));
  m.TunerListRead();
  EXPECT_TRUE(m.ChooseTuner(0, view).Has(TRenew::Ranking));
  EXPECT_FALSE(m.ChooseTuner(kCustomTunerRow, view).Has(TRenew::Ranking));
}
