#include "app/windowmodel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "app/resulttable.h"
#include "core/cabledata.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "io/touchstone.h"
#include "support/files.h"
#include "support/shipped_tuner.h"
#include "support/tuner_files.h"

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

// Runs the event loop until `done` holds (at most a minute).
template <class F>
bool WaitFor(F done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// The list row of the first tuner of the catalogue.
int32_t ShippedRow(const TWindowModel& m) {
  for (size_t row = 0; row < m.TunerRows().size(); ++row)
    if (m.TunerRows()[row].Index == 0) return static_cast<int32_t>(row);
  ADD_FAILURE() << "no row for the tuner";
  return 0;
}

// The catalogue of one shipped tuner, with that tuner chosen from the list.
void SelectShipped(TWindowModel& m, const char* file) {
  m.UseCatalogue({ShippedTuner(file)}, QString(), false);
  TSelectedTunerView view;
  m.ChooseTuner(ShippedRow(m), view);
  ASSERT_TRUE(m.Selection().Listed());
}

TS1PData EvenMeasurement(int32_t points, double fromHz) {
  TS1PData data;
  for (int32_t i = 0; i < points; ++i) data.push_back({fromHz + i * 1e4, complex{50.0 + i % 50, 10.0 - i % 20}});
  return data;
}

// A measurement file of `points` points from 7 MHz up, as an analyser writes it.
QByteArray S1PFile(int32_t points) {
  QByteArray text = "! test sweep\n# Hz S RI R 50\n";
  for (int32_t i = 0; i < points; ++i)
    text += (FormatDot("%.0f %.6f %.6f", 7.0e6 + i * 10.0, 0.1 + (i % 7) * 0.01, -0.05) + QStringLiteral("\n")).toUtf8();
  return text;
}

}  // namespace

// A loss value typed for the custom tuner becomes the user's own; typed over a value the
// listed tuner's file supplies, it applies to that tuner only. Either way the calculations
// over the measurement and the map are renewed.
TEST(WindowModel, LossValuesFollowTheirRuleAndRenewTheCalculations) {
  TWindowModel m;
  EXPECT_TRUE(Renews(m.ChangeLoss(kLossQL, 123.0), {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::Map}));
  EXPECT_DOUBLE_EQ(m.Fields().edQL, 123.0);
  EXPECT_DOUBLE_EQ(m.Fields().FUserLossValues[kLossQL], 123.0);

  SelectShipped(m, "rele_l_8x8_1kw.tuner");
  ASSERT_TRUE(m.Fields().FLossFromFile[kLossQC]);
  const double userQC = m.Fields().FUserLossValues[kLossQC];
  m.ChangeLoss(kLossQC, 3333.0);
  EXPECT_DOUBLE_EQ(m.Fields().edQC, 3333.0);
  EXPECT_DOUBLE_EQ(m.Fields().FUserLossValues[kLossQC], userQC);

  EXPECT_TRUE(Renews(m.ChangeInputCapacitor(7.0), {TRenew::Table, TRenew::Map, TRenew::RangeLabel}));
  EXPECT_DOUBLE_EQ(m.Fields().edCIn, 7.0);
  // The power is no loss value of a file, and renews the same.
  EXPECT_EQ(m.ChangeLoss(kLossFieldCount, 400.0), RenewsFor(TUserAction::Power, m.Fields()));
  EXPECT_DOUBLE_EQ(m.Fields().edPower, 400.0);
}

// Another cable narrows the length's range (the field follows), and in the shack every
// change of the feed line renews the sweep; at the antenna only the sweep's marker moves.
TEST(WindowModel, FeedLineChangesFollowTheCableAndWhereTheAntennaWasMeasured) {
  TWindowModel m;
  m.SwitchFeedLine(true);
  m.ChooseCable(4);  // ladder line: the longest half wave
  m.TypeCableLength(m.Fields().LimitsOf(TFieldId::edLength).Max);
  const TRenewSet renew = m.ChooseCable(0);  // RG-58: a shorter half wave at 1.8 MHz
  EXPECT_TRUE(Renews(renew, {TRenew::Fields, TRenew::BalunList, TRenew::Sweep}));
  EXPECT_DOUBLE_EQ(m.Fields().LimitsOf(TFieldId::edLength).Max, HalfWaveAt1_8MHz(Cables[0]));
  // As the field shows it: two decimals.
  EXPECT_DOUBLE_EQ(m.Fields().edLength, QString::number(HalfWaveAt1_8MHz(Cables[0]), 'f', 2).toDouble());

  const TRenewSet atAntenna = m.MoveLengthTrack(kLengthTrackMax / 2);
  EXPECT_NEAR(m.Fields().edLength, HalfWaveAt1_8MHz(Cables[0]) / 2, 0.005);
  EXPECT_TRUE(atAntenna.Has(TRenew::SweepPicture));
  EXPECT_FALSE(atAntenna.Has(TRenew::Sweep));
  m.ChooseMeasuredWhere(kS1PInShack);
  EXPECT_TRUE(m.MoveLengthTrack(0).Has(TRenew::Sweep));
  EXPECT_TRUE(m.SwitchFeedLine(false).Has(TRenew::Sweep));
  EXPECT_TRUE(m.TypeCableLength(3.0).Has(TRenew::Sweep));

  m.ChooseCable(4);
  m.ChooseBalun(1);
  EXPECT_EQ(m.Fields().FBalunStige, 1);  // "4:1 balun" on ladder line

  // A click on the sweep diagram sets both, and the fields show them.
  const TRenewSet clicked = m.ChooseSweepLength(true, 12.5);
  EXPECT_TRUE(m.Fields().cbCable);
  EXPECT_DOUBLE_EQ(m.Fields().edLength, 12.5);
  EXPECT_TRUE(Renews(clicked, {TRenew::Fields, TRenew::Table, TRenew::Map}));
  EXPECT_TRUE(m.ChooseSweepLength(true, 12.5).Empty());
}

// Every value the model keeps is one its field can show: rounded to the field's decimals
// and held to its limits, so the map is computed with what the user sees.
TEST(WindowModel, ValuesAreKeptAsTheirFieldsShowThem) {
  const struct {
    const char* Name;
    TRenewSet (*Apply)(TWindowModel&, double);
    double Typed;
    double Kept;
    double (*Read)(const TWindowFields&);
  } cases[] = {
      {"frequency rounded", [](TWindowModel& m, double v) { return m.TypeFrequency(v); }, 7.12349, 7.123,
       [](const TWindowFields& f) { return f.edFreq; }},
      {"frequency above the range", [](TWindowModel& m, double v) { return m.ChooseFrequency(v); }, 500.0, 75.0,
       [](const TWindowFields& f) { return f.edFreq; }},
      {"power below the range", [](TWindowModel& m, double v) { return m.ChangeLoss(kLossFieldCount, v); }, 0.2, 1.0,
       [](const TWindowFields& f) { return f.edPower; }},
      {"Z0 rounded", [](TWindowModel& m, double v) { return m.ChangeSpecField(TFieldId::edZ0, v); }, 75.04, 75.0,
       [](const TWindowFields& f) { return f.edZ0; }},
      {"reactance", [](TWindowModel& m, double v) { return m.ChangeAntennaImpedance(50.0, v); }, -12.36, -12.4,
       [](const TWindowFields& f) { return f.edAntX; }},
      {"balun loss", [](TWindowModel& m, double v) { return m.ChangeBalunLoss(v); }, 9.0, 3.0,
       [](const TWindowFields& f) { return f.edBalunLoss; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TWindowModel m;
    c.Apply(m, c.Typed);
    EXPECT_DOUBLE_EQ(c.Read(m.Fields()), c.Kept);
  }
  // A band button of the frequency already set changes nothing.
  TWindowModel m;
  EXPECT_TRUE(m.ChooseFrequency(14.175).Has(TRenew::Fields));
  EXPECT_TRUE(m.ChooseFrequency(14.1750001).Empty());
}

// A relay field of a listed tuner changes its working copy and tells the overrides; the
// custom tuner has none.
TEST(WindowModel, TunerFieldsOfAListedTunerAreOverrides) {
  TWindowModel m;
  TOverrideStatus status;
  EXPECT_TRUE(m.ChangeTunerField(TTunerField::edMinL, 0.5, status).Has(TRenew::TunerData));
  EXPECT_DOUBLE_EQ(m.Fields().edMinL, 0.5);
  EXPECT_FALSE(status.Modified);

  SelectShipped(m, "rele_l_8x8_1kw.tuner");
  const TRenewSet renew = m.ChangeTunerField(TTunerField::edMinL, m.Fields().edMinL + 0.5, status);
  EXPECT_TRUE(status.Modified);
  EXPECT_TRUE(status.MarkMinL);
  EXPECT_TRUE(m.Selection().Modified);
  EXPECT_TRUE(Renews(renew, {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::Map}));
  EXPECT_TRUE(m.CheckOverrides().Modified);
  m.DiscardChanges();
  EXPECT_FALSE(m.Selection().Modified);
}

// The model's jobs run on workers and are reported once done, on the thread that runs
// the event loop, to every view that listens: the table of a measurement is the one the
// rules build. A listener that is gone hears nothing and hurts nothing.
TEST(WindowModel, TheTableJobIsReportedToEveryListenerWhenDone) {
  EnsureCoreApplication();
  TWindowModel m;
  m.ApplyMeasurement(QStringLiteral("sweep.s1p"), EvenMeasurement(50, 7.0e6), 50.0, false);
  int reports = 0, otherReports = 0;
  TResultTable shown;
  QObject view, otherView;
  QObject::connect(&m, &TWindowModel::tableReady, &view, [&](const TResultTable& table) {
    ++reports;
    shown = table;
  });
  QObject::connect(&m, &TWindowModel::tableReady, &otherView, [&] { ++otherReports; });
  {
    QObject goneView;
    QObject::connect(&m, &TWindowModel::tableReady, &goneView, [] { ADD_FAILURE() << "a view that is gone"; });
  }
  m.StartTable();
  EXPECT_TRUE(m.TableRunning());
  EXPECT_TRUE(m.TableRowPoints().empty());
  ASSERT_TRUE(WaitFor([&] { return !m.TableRunning(); }));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(otherReports, 1);
  TTunerSelection selection = m.Selection();
  const TResultTable expected = BuildResultTable(selection, m.Fields(), m.Measurement());
  ASSERT_EQ(shown.Rows.size(), expected.Rows.size());
  for (size_t r = 0; r < expected.Rows.size(); ++r) EXPECT_EQ(shown.Rows[r].Cells, expected.Rows[r].Cells) << r;
  EXPECT_EQ(m.TableRowPoints(), expected.RowPoints);
}

// A measurement the user opens is what the antenna shows: from the typed impedance alone
// the source turns to the file and the frequency moves into it (to the band it covers);
// with both, or reopened at start-up, the source stays, and a reopened one leaves the
// frequency and readout.
TEST(WindowModel, AnOpenedMeasurementIsShown) {
  const TS1PData data = {{14.0e6, complex{50.0, 0.0}}, {14.2e6, complex{60.0, 5.0}}};
  const struct {
    int32_t Source;
    bool ByUser;
    int32_t After;
    bool FieldsShown;
  } cases[] = {{kAntennaTyped, true, kAntennaMeasured, true},
               {kAntennaTyped, false, kAntennaTyped, false},
               {kAntennaBoth, true, kAntennaBoth, true},
               {kAntennaMeasured, true, kAntennaMeasured, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source * 10 + c.ByUser);
    TWindowModel m;
    m.ChooseAntennaSource(c.Source);
    const TRenewSet renew = m.ApplyMeasurement(QStringLiteral("/m/ant.s1p"), data, 50.0, c.ByUser);
    EXPECT_EQ(m.Fields().cbAntSrc, c.After);
    EXPECT_EQ(renew.Has(TRenew::Fields), c.FieldsShown);
    EXPECT_TRUE(Renews(renew, {TRenew::Table, TRenew::Sweep, TRenew::Ranking, TRenew::TableMark}));
    EXPECT_EQ(renew.Has(TRenew::Readout), c.ByUser);
    EXPECT_EQ(renew.Has(TRenew::Map), c.ByUser);  // the frequency moved
    EXPECT_DOUBLE_EQ(m.Fields().edFreq, c.ByUser ? 14.2 : 3.5);
    EXPECT_EQ(m.Measurement().size(), 2u);
    EXPECT_EQ(m.MeasurementFile(), "/m/ant.s1p");
  }
}

// Opening a file: a small one is read at once, a large one on a worker and reported when
// done; a file that cannot be read says why and leaves the loaded measurement; the newest
// open wins over a read still running.
TEST(WindowModel, OpeningAMeasurementReadsLargeFilesOnAWorker) {
  EnsureCoreApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString small = dir.filePath(QStringLiteral("small.s1p")), large = dir.filePath(QStringLiteral("large.s1p")),
                broken = dir.filePath(QStringLiteral("broken.s1p"));
  WriteFile(small, S1PFile(20));
  const QByteArray largeText = S1PFile(12000);
  ASSERT_GT(largeText.size(), kS1PInlineReadMaxBytes);
  WriteFile(large, largeText);
  WriteFile(broken, "# Hz S RI R 50\nkeine Zahlen\n");

  TWindowModel m;
  std::vector<TWindowModel::TMeasurementOpen> reported;
  QObject view;
  QObject::connect(&m, &TWindowModel::measurementRead, &view,
                   [&](const TWindowModel::TMeasurementOpen& result) { reported.push_back(result); });

  using TOutcome = TWindowModel::TMeasurementOpen::TOutcome;
  const TWindowModel::TMeasurementOpen opened = m.OpenMeasurement(small, true);
  EXPECT_EQ(opened.Outcome, TOutcome::Applied);
  EXPECT_TRUE(Renews(opened.Renew, {TRenew::Table, TRenew::Sweep, TRenew::Map}));
  EXPECT_EQ(m.Measurement().size(), 20u);
  EXPECT_EQ(m.MeasurementFile(), small);

  const TWindowModel::TMeasurementOpen refused = m.OpenMeasurement(broken, true);
  EXPECT_EQ(refused.Outcome, TOutcome::Failed);
  EXPECT_FALSE(refused.Error.isEmpty());
  EXPECT_TRUE(refused.Renew.Empty());
  EXPECT_EQ(m.MeasurementFile(), small);
  EXPECT_EQ(m.Measurement().size(), 20u);
  EXPECT_EQ(m.OpenMeasurement(dir.filePath(QStringLiteral("missing.s1p")), false).Outcome, TOutcome::Failed);

  // A newer read replaces a running one: only the last is reported.
  EXPECT_EQ(m.OpenMeasurement(large, false).Outcome, TOutcome::Reading);
  EXPECT_EQ(m.OpenMeasurement(large, true).Outcome, TOutcome::Reading);
  EXPECT_TRUE(m.MeasurementReading());
  EXPECT_EQ(m.MeasurementFile(), small);  // until the read is done
  ASSERT_TRUE(WaitFor([&] { return !reported.empty() && !m.MeasurementReading(); }));
  QCoreApplication::processEvents();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].Outcome, TOutcome::Applied);
  EXPECT_TRUE(reported[0].ByUser);
  EXPECT_EQ(reported[0].FileName, large);
  EXPECT_TRUE(reported[0].Renew.Has(TRenew::Table));
  EXPECT_EQ(m.MeasurementFile(), large);
  EXPECT_EQ(m.Measurement().size(), 12000u);
}

// Choosing a listed tuner puts its file's values into the fields and renews everything that
// follows the tuner; the reset brings the file's values back after an override.
TEST(WindowModel, ChoosingAndResettingATuner) {
  TWindowModel m;
  EXPECT_EQ(m.UseCatalogue({ShippedTuner("rele_l_8x8_1kw.tuner")}, QString(), false), TRenewSet{TRenew::TunerList});
  ASSERT_GE(m.TunerRows().size(), 2u);
  EXPECT_EQ(m.SelectedRow(), 0);  // no tuner of the name: the custom tuner
  const int32_t row = ShippedRow(m);
  EXPECT_FALSE(m.RowChoosable(1));  // the heading of the predefined tuners
  TSelectedTunerView view;
  const TRenewSet renew = m.ChooseTuner(row, view);
  EXPECT_TRUE(m.Selection().Listed());
  EXPECT_EQ(m.SelectedRow(), row);
  EXPECT_TRUE(Renews(renew, {TRenew::Fields, TRenew::TunerData, TRenew::Table, TRenew::Map, TRenew::BalunList}));
  EXPECT_EQ(m.Fields().seLBits, 8);
  EXPECT_TRUE(view.EditEnabled);
  EXPECT_FALSE(m.SelectedTunerName().isEmpty());
  const double fileMinL = m.Fields().edMinL;

  TOverrideStatus status;
  m.ChangeTunerField(TTunerField::edMinL, fileMinL + 1.0, status);
  ASSERT_TRUE(m.Selection().Modified);
  TTunerDataView reset;
  EXPECT_TRUE(m.ResetOverrides(reset).Has(TRenew::Fields));
  EXPECT_DOUBLE_EQ(m.Fields().edMinL, fileMinL);
  EXPECT_FALSE(m.Selection().Modified);

  m.ChooseTuner(0, view);
  EXPECT_FALSE(m.Selection().Listed());
  EXPECT_FALSE(view.EditEnabled);
  EXPECT_TRUE(m.SelectedTunerName().isEmpty());
}

// The ranking takes every tuner of the list, whichever is chosen: another tuner of the same
// list keeps it, but a tuner chosen from a list read again (a tuner was saved) renews it once.
TEST(WindowModel, ChoosingATunerRenewsTheRankingOnlyAfterTheListWasRead) {
  TWindowModel m;
  m.UseCatalogue({ShippedTuner("rele_l_8x8_1kw.tuner")}, QString(), false);
  TSelectedTunerView view;
  const int32_t row = ShippedRow(m);
  EXPECT_TRUE(m.ChooseTuner(row, view).Has(TRenew::Ranking));  // the first choice from the list read
  EXPECT_FALSE(m.ChooseTuner(0, view).Has(TRenew::Ranking));
  EXPECT_FALSE(m.ChooseTuner(row, view).Has(TRenew::Ranking));
  m.UseCatalogue({ShippedTuner("rele_l_8x8_1kw.tuner")}, QString(), false);
  EXPECT_TRUE(m.ChooseTuner(row, view).Has(TRenew::Ranking));
  EXPECT_FALSE(m.ChooseTuner(0, view).Has(TRenew::Ranking));
}

// The tuner folders on disk: the catalogue is read from "predefinerte" and "egne", files
// that cannot be read are named, headings cannot be chosen, and the tuner of a name is
// selected (the own one when preferred).
class WindowModelFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetProgramFolder(FDir.path());
    WriteFile(FDir.filePath(QStringLiteral("predefinerte/liten.tuner")), SmallTunerFile("Liten"));
    WriteFile(FDir.filePath(QStringLiteral("predefinerte/ødelagt.tuner")), "[Tuner]\r\nNavn=Uten verdier\r\n");
    WriteFile(FDir.filePath(QStringLiteral("egne/liten.tuner")), SmallTunerFile("Liten"));
  }
  void TearDown() override { SetProgramFolder(QString()); }
  QTemporaryDir FDir;
};

TEST_F(WindowModelFolders, TheCatalogueIsReadFromTheFolders) {
  TWindowModel m;
  EXPECT_TRUE(m.ReadCatalogue(QStringLiteral("Liten"), true).Has(TRenew::TunerList));
  ASSERT_EQ(m.Selection().Defs.size(), 2u);
  EXPECT_EQ(m.UnreadableFiles().size(), 1);
  EXPECT_TRUE(m.UnreadableFiles().join(u' ').contains(QStringLiteral("ødelagt.tuner")));
  ASSERT_TRUE(m.Selection().Listed());
  EXPECT_TRUE(m.Selection().Defs[static_cast<size_t>(m.Selection().Selected)].IsOwn);
  EXPECT_EQ(m.TunerRows()[static_cast<size_t>(m.SelectedRow())].Index, m.Selection().Selected);
  for (size_t row = 0; row < m.TunerRows().size(); ++row)
    EXPECT_EQ(m.RowChoosable(static_cast<int32_t>(row)), m.TunerRows()[row].Index != kSeparatorRow) << row;

  m.ReadCatalogue(QStringLiteral("Liten"), false);
  ASSERT_TRUE(m.Selection().Listed());
  EXPECT_FALSE(m.Selection().Defs[static_cast<size_t>(m.Selection().Selected)].IsOwn);
}

// Storing the changes of a listed tuner: as a new own tuner (a file in "egne"), or over
// its own file; then a tuner the editor stored is chosen from the catalogue read again.
TEST_F(WindowModelFolders, ChangesAreStoredAndTheStoredTunerChosen) {
  TWindowModel m;
  m.ReadCatalogue(QStringLiteral("Liten"), false);
  TSelectedTunerView view;
  m.ChooseTuner(m.SelectedRow(), view);
  TOverrideStatus status;
  m.ChangeTunerField(TTunerField::edMinL, 0.7, status);
  ASSERT_TRUE(m.Selection().Modified);
  const QDate day(2026, 5, 17);
  QString error;
  // A predefined tuner is never written over.
  ASSERT_TRUE(m.SaveChangesAsNew(QStringLiteral("Liten endret"), status.FChangeList, day, error))
      << error.toStdString();
  EXPECT_FALSE(m.Selection().Modified);
  EXPECT_TRUE(QFile::exists(FDir.filePath(QStringLiteral("egne/liten_endret.tuner"))));
  EXPECT_EQ(ReadAll(FDir.filePath(QStringLiteral("predefinerte/liten.tuner"))), SmallTunerFile("Liten"));

  const TRenewSet renew = m.OwnTunerStored(QStringLiteral("Liten endret"), view);
  EXPECT_TRUE(Renews(renew, {TRenew::TunerList, TRenew::Fields, TRenew::TunerData, TRenew::Ranking, TRenew::Map}));
  EXPECT_EQ(m.SelectedTunerName(), "Liten endret");
  EXPECT_DOUBLE_EQ(m.Fields().edMinL, 0.7);
  EXPECT_FALSE(m.Selection().Modified);

  // The own tuner's change goes into its own file.
  m.ChangeTunerField(TTunerField::edMinL, 0.9, status);
  ASSERT_TRUE(m.Selection().Modified);
  ASSERT_TRUE(m.SaveChangesInPlace(status.FChangeList, day, error)) << error.toStdString();
  EXPECT_FALSE(m.Selection().Modified);
  m.ReadCatalogue(QStringLiteral("Liten endret"), true);
  m.ChooseTuner(m.SelectedRow(), view);
  EXPECT_DOUBLE_EQ(m.Fields().edMinL, 0.9);
}

// A store that cannot be written keeps the changes and says why.
TEST_F(WindowModelFolders, AFailedStoreKeepsTheChanges) {
  TWindowModel m;
  m.ReadCatalogue(QStringLiteral("Liten"), false);
  TSelectedTunerView view;
  m.ChooseTuner(m.SelectedRow(), view);
  TOverrideStatus status;
  m.ChangeTunerField(TTunerField::edMinL, 0.7, status);
  // "egne" cannot be made where a file of that name is in the way.
  ASSERT_TRUE(QDir(FDir.filePath(QStringLiteral("egne"))).removeRecursively());
  WriteFile(FDir.filePath(QStringLiteral("egne")), "ikke en mappe");
  QString error;
  EXPECT_FALSE(m.SaveChangesAsNew(QStringLiteral("Liten endret"), status.FChangeList, QDate(2026, 5, 17), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(m.Selection().Modified);
  EXPECT_DOUBLE_EQ(m.Selection().WorkingCopy().MinimumL_uH, 0.7);
}

// The custom tuner's bypass is a tuner value like the others: the map is computed anew
// with it, and the model's records carry it.
TEST(WindowModel, TheCustomTunersBypassChangesTheTuner) {
  TWindowModel m;
  ASSERT_TRUE(m.CalcRecords().Spec.Bypass);
  EXPECT_EQ(m.SwitchBypass(false), RenewsFor(TUserAction::TunerSpecField, m.Fields()));
  EXPECT_FALSE(m.Fields().cbBypass);
  EXPECT_FALSE(m.CalcRecords().Spec.Bypass);
}
