/*
 * Checks the result table that lists a measured antenna, point by point, as seen through the
 * chosen tuner. The tests that build a table pick a tuner into a window state, adjust its fields,
 * and hand selection, fields and measured points to BuildResultTable, in that order, because
 * applying a tuner works on the same fields. Many cells are then compared with what the spec, feed
 * and loss functions give for the same window state, so table and calculation cannot drift apart.
 * The other tests take the functions around the table: sampling, headers, marking, scrolling,
 * styling and clicks. Cell texts follow the locale, so literal decimals are checked under a
 * LocaleGuard.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "app/antennatexts.h"
#include "app/bands.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/resulttable.h"
#include "app/sweep.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/shipped_tuner.h"

namespace {

// n points evenly from f0 to f1 MHz over a smooth, lossy load.
TS1PData Sweep(int n, double f0MHz, double f1MHz) {
  // The resistance stays above 20 ohms for any positive f, while the reactance swings between -40
  // and +40, so no point made here is left out for a negative resistance.
  return EvenPoints(n, f0MHz, f1MHz, [](double f) { return complex{20.0 + 3.0 * f, 40.0 * std::sin(f)}; });
}


// The row map gets one entry, the custom tuner, so row 0 is certain to mean it whatever tuner
// files exist. The row must be selected before ApplySelectedTuner, which works from the selection
// and brings the fields in line with it.
void SelectCustom(TWindowState& s) {
  s.Selection.ComboMap = {kCustomTunerRow};
  s.Selection.SelectRow(0);
  ApplySelectedTuner(s.Selection, s.Fields);
}

}  // namespace

// Up to 400 points the row number is the point number. Above that, row r shows point r * (n - 1) /
// 399 rounded to nearest, so the first and the last point are both kept. With n = 1000, row 1
// gives 999 / 399 = 2.504, point 3, and row 2 gives 5.008, point 5. With n = 401 the single
// skipped point is 200: row 199 gives 199.499 and row 200 gives 200.501.
TEST(ResultTable, LargeMeasurementsSpreadFourHundredRowsEvenly) {
  const struct {
    int n;
    int rows;
    std::vector<std::pair<int, int>> rowToPoint;  // spot checks
  } cases[] = {
      {0, 0, {}},
      {1, 1, {{0, 0}}},
      {400, 400, {{0, 0}, {1, 1}, {399, 399}}},
      {401, 400, {{0, 0}, {1, 1}, {199, 199}, {200, 201}, {399, 400}}},
      {1000, 400, {{0, 0}, {1, 3}, {2, 5}, {3, 8}, {133, 333}, {398, 996}, {399, 999}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(TableRowCount(c.n), c.rows);
    for (const auto& [row, point] : c.rowToPoint) EXPECT_EQ(TablePointIndex(row, c.n), point) << row;
    // Starting at -1 makes point 0 acceptable for the first row. Strict growth after that means
    // that no point is tabled twice and that the rows keep the order of the measurement.
    int previous = -1;
    for (int r = 0; r < c.rows; ++r) {
      const int p = TablePointIndex(r, c.n);
      EXPECT_GT(p, previous);
      previous = p;
    }
  }

  TWindowState s;
  SelectCustom(s);
  const TS1PData data = Sweep(1000, 3.0, 30.0);
  const TResultTable table = BuildResultTable(s.Selection, s.Fields, data);
  // These sizes are asserted, not just expected, because the lines below index into both arrays
  // and would read outside them if the table were short.
  ASSERT_EQ(table.Rows.size(), 400u);
  ASSERT_EQ(table.RowPoints.size(), 400u);
  EXPECT_EQ((TIntArr{table.RowPoints[0], table.RowPoints[1], table.RowPoints[2]}), (TIntArr{0, 3, 5}));
  EXPECT_EQ(table.RowPoints.back(), 999);
  // PointIndex in the row and the entry in RowPoints must name the same measured point, since
  // later steps go from a row back to the data by either of them.
  EXPECT_EQ(table.Rows[1].PointIndex, 3);
  EXPECT_EQ(table.Rows[1].FreqHz, data[3].FreqHz);
}

TEST(ResultTable, AntennaSourceDecidesWhetherTheMeasurementIsTabled) {
  TWindowState s;
  SelectCustom(s);
  const TS1PData data = Sweep(5, 7.0, 7.2);
  // Source 1 is the typed impedance, which has nothing to do with the measurement, so no row is
  // made. Sources 0 and 2 both use the measured antenna, 2 together with the typed one, and give
  // all five points.
  for (const auto& [source, rows] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{2, 5}}) {
    SCOPED_TRACE(source);
    s.Fields.cbAntSrc = source;
    const TResultTable table = BuildResultTable(s.Selection, s.Fields, data);
    EXPECT_EQ(table.Rows.size(), static_cast<size_t>(rows));
    EXPECT_EQ(table.RowPoints.size(), static_cast<size_t>(rows));
  }
  // The loop leaves the source at 2, which does table a measurement, so the table is empty here
  // because there are no points and not because of the source.
  EXPECT_TRUE(BuildResultTable(s.Selection, s.Fields, {}).Rows.empty());
}

TEST(ResultTable, PointImpedancesByWhereTheFileWasMeasured) {
  // A balun ratio of 1 changes no impedance, which leaves the 17.3 m of cable as the only thing
  // that can make the two ends differ.
  TFeedSpec feed;
  feed.UseCable = true;
  feed.CableIndex = 0;
  feed.LengthM = 17.3;
  feed.BalunRatio = 1.0;
  const TS1PPoint point{7.05e6, {35.0, -60.0}};

  const TPointImpedances atAntenna = S1PPointImpedances(point, feed, kS1PAtAntenna);
  EXPECT_EQ(atAntenna.ZAnt, point.Z);
  // The direction +1 carries an impedance from the antenna down to the tuner, and -1 carries it
  // back up. Exact equality is right here because both sides come from the same calculation.
  EXPECT_EQ(atAntenna.ZTuner, ToTuner(feed, point.Z, +1, point.FreqHz));
  // Without this check the line above would also hold for a cable that passes the impedance
  // through unchanged, and the rest of the test would show nothing.
  EXPECT_GT(Abs(atAntenna.ZTuner - point.Z), 1.0);  // the cable does transform

  const TPointImpedances inShack = S1PPointImpedances(point, feed, kS1PInShack);
  EXPECT_EQ(inShack.ZTuner, point.Z);
  // Carried back up the same line, the antenna gives the measured value again.
  const complex back = ToTuner(feed, inShack.ZAnt, +1, point.FreqHz);
  // Up the line and down again are two separate calculations with rounding in each, so the result
  // is compared within 1e-9 ohm and not bit for bit.
  EXPECT_NEAR(back.re, point.Z.re, 1e-9);
  EXPECT_NEAR(back.im, point.Z.im, 1e-9);

  // With the cable off, both places of measurement are electrically the same point, so the value
  // must come through untouched, with no rounding at all.
  feed.UseCable = false;
  for (const int32_t ref : {kS1PAtAntenna, kS1PInShack}) {
    const TPointImpedances z = S1PPointImpedances(point, feed, ref);
    EXPECT_EQ(z.ZAnt, point.Z);
    EXPECT_EQ(z.ZTuner, point.Z);
  }
}

TEST(ResultTable, HeadersAndWidths) {
  ASSERT_EQ(TableColumns.size(), 17u);
  EXPECT_EQ(TableHeader(0), "Frekvens (MHz)");
  EXPECT_EQ(TableHeader(5), "R ant (Ω)");
  EXPECT_EQ(TableHeader(12), "L (µH)");
  EXPECT_EQ(TableHeader(16), "U over L (V topp)");
  // Index 17 is one past the last column. It must give an empty text and not read outside the
  // column list.
  EXPECT_EQ(TableHeader(17), "");
  int total = 0;
  for (const TTableColumn& c : TableColumns) total += c.Width;
  // Only the sum is compared, 1412 in all. A column that gets another width needs its term changed
  // here too.
  EXPECT_EQ(total, 96 + 86 + 86 + 96 + 90 + 70 + 70 + 62 + 80 + 80 + 70 + 56 + 60 + 60 + 130 + 110 + 110);
}

// The position in the list is the numeric value of the coupling, so a value inserted in the middle
// of the enum shifts every name after it and shows up here. A number past the last known coupling,
// such as 10, gets the same dash as 0.
TEST(ResultTable, CouplingShortNames) {
  const char* expected[] = {"–", "A", "B", "A+C", "Pi", "Linje", "T", "HA", "HB", "Forbi"};
  for (int32_t c = 0; c <= 9; ++c)
    EXPECT_EQ(CouplingShortName(static_cast<TCoupling>(c), false), QString::fromUtf8(expected[c])) << c;
  // The flag is what turns these two couplings into "Pi", whatever they are called without it.
  EXPECT_EQ(CouplingShortName(cplStepless, true), "Pi");
  EXPECT_EQ(CouplingShortName(cplBExtraC, true), "Pi");
  EXPECT_EQ(CouplingShortName(static_cast<TCoupling>(10), false), "–");
}

// The row of the custom relay tuner against the readout of the same point: the same
// evaluation, so the same numbers in both texts.
TEST(ResultTable, RelayRowTextsAndRawValues) {
  const QLocale commaLocale(QLocale::NorwegianBokmal, QLocale::Norway);
  LocaleGuard guard(commaLocale);
  TWindowState s;
  SelectCustom(s);
  s.Fields.cbCable = true;
  s.Fields.cbCableType = 0;
  s.Fields.edLength = 12.5;
  // The second point is a dead short, 0 + j0. It is a usable point, but no tuner can match it, and
  // the end of the test relies on that.
  const TS1PData data = {{7.1e6, {30.0, -45.0}}, {7.15e6, {0.0, 0.0}}};
  const TResultTable table = BuildResultTable(s.Selection, s.Fields, data);
  ASSERT_EQ(table.Rows.size(), 2u);

  const TTableRow& row = table.Rows[0];
  TTunerSpec spec = BuildTunerSpec(s.Selection, s.Fields);
  // The spec is built for the window, not for one row, so it has to be given the row's own
  // frequency before it is evaluated.
  spec.FreqHz = 7.1e6;
  const TFeedSpec feed = FeedSpecFromWindow(s.Selection, s.Fields);
  const TLossSpec loss = LossSpecFromWindow(s.Selection, s.Fields);
  TLossResult r;
  TMatchResult m;
  // The measured impedance is first carried down the cable, because the tuner works on what it
  // sees at its own terminals. EvaluatePoint then fills both the loss and the match result.
  EvaluatePoint(spec, loss, ToTuner(feed, data[0].Z, +1, 7.1e6), r, m);
  EXPECT_EQ(row.Match.SWR, m.SWR);
  EXPECT_EQ(row.Loss.LossDB, r.LossDB);
  EXPECT_EQ(row.FeedLossDB, FeedLossDB(feed, data[0].Z, 7.1e6));
  // Losses in dB add up, so feed line and tuner are summed before the conversion to a power ratio.
  // With 1 dB in the cable and 2 dB in the tuner, about half of the accepted power reaches the
  // antenna.
  EXPECT_DOUBLE_EQ(row.WattsToAntenna, r.PAccepted * std::pow(10.0, -(row.FeedLossDB + r.LossDB) / 10.0));

  const auto& c = row.Cells;
  EXPECT_EQ(c[0], "7,1000");
  EXPECT_EQ(c[2], FormatLocal("%.2f", row.FeedLossDB));
  EXPECT_EQ(c[5], "30,0");
  EXPECT_EQ(c[6], "-45,0");
  EXPECT_EQ(c[7], FormatLocal("%.2f", SwrOf(data[0].Z, 50.0)));
  EXPECT_EQ(c[10], FormatLocal("%.2f", m.SWR));
  EXPECT_EQ(c[11], CouplingShortName(m.Coupling, false));
  // The totals are held in henry and farad, so 1e6 gives µH and 1e12 gives pF. LIndex and CIndex
  // pick the chosen relay combination, and the same index finds its value in the totals and its
  // relay code in the code list.
  EXPECT_EQ(c[12], FormatLocal("%.2f", spec.LTotals[static_cast<size_t>(m.LIndex)] * 1e6));
  EXPECT_EQ(c[13], FormatLocal("%.0f", spec.CTotals[static_cast<size_t>(m.CIndex)] * 1e12));
  EXPECT_EQ(c[14], RelayPattern(spec.LCodes[static_cast<size_t>(m.LIndex)], 7) + " / " +
                       RelayPattern(spec.CCodes[static_cast<size_t>(m.CIndex)], 7));
  // Seven relays for the coils, three characters for " / " and seven relays for the capacitors
  // make 17 characters in all.
  EXPECT_EQ(c[14].size(), 7 + 3 + 7);
  // The cell shows the higher of the two capacitor voltages, since that one decides what the parts
  // must stand. The factor sqrt(2) turns an RMS value into the peak value.
  EXPECT_EQ(c[15], FormatLocal("%.0f", std::max(r.VC, r.VCAnt) * std::sqrt(2.0)));
  EXPECT_EQ(c[16], FormatLocal("%.0f", r.VL * std::sqrt(2.0)));

  // Without a feed line the cable column has no number, and a short circuit cannot be
  // matched at all.
  s.Fields.cbCable = false;
  const TResultTable bare = BuildResultTable(s.Selection, s.Fields, data);
  EXPECT_EQ(bare.Rows[0].Cells[2], "–");
  EXPECT_GE(bare.Rows[1].Match.SWR, 100.0);
  EXPECT_EQ(bare.Rows[1].Cells[10], "> 100");
}

TEST(ResultTable, BalancedLineAndSteplessTunersFillTheirOwnColumns) {
  const TS1PData data = {{3.6e6, {25.0, 80.0}}};
  {
    SCOPED_TRACE("balanced");
    TWindowState s;
    SelectShipped(s, "balansert_rele_l_7x7.tuner");
    const TTableRow row = BuildResultTable(s.Selection, s.Fields, data).Rows.at(0);
    const TTunerSpec spec = BuildTunerSpec(s.Selection, s.Fields);
    ASSERT_TRUE(spec.Balanced);
    // In a balanced tuner the cells show the value of each part and not the total: two equal coils
    // in series hold half the inductance each, and two equal capacitors in series twice the
    // capacitance each. A total of 10 µH reads as 5.00 and a total of 50 pF as 100.0.
    EXPECT_EQ(row.Cells[12], FormatLocal("%.2f", spec.LTotals[static_cast<size_t>(row.Match.LIndex)] * 0.5e6));
    EXPECT_EQ(row.Cells[13], FormatLocal("%.1f", spec.CTotals[static_cast<size_t>(row.Match.CIndex)] * 2e12));
  }
  {
    SCOPED_TRACE("line");
    TWindowState s;
    SelectShipped(s, "linjetuner_2x4_3_5mhz.tuner");
    const TTableRow row = BuildResultTable(s.Selection, s.Fields, data).Rows.at(0);
    EXPECT_EQ(row.Cells[11], "Linje");
    EXPECT_EQ(row.Cells[12], "–");
    EXPECT_EQ(row.Cells[13], "–");
    EXPECT_EQ(row.Cells[16], "–");
    EXPECT_TRUE(row.Cells[15].endsWith(" (bit)")) << row.Cells[15].toStdString();
    // The pieces switched in, numbered from 1 at the antenna.
    QStringList expected;
    // For a line tuner LIndex is a bit mask with one bit for each piece of line. The value 5 has
    // bits 0 and 2 set and reads "1, 3", while 0 reads "ingen".
    for (int bit = 0; bit < 16; ++bit)
      if ((row.Match.LIndex >> bit) & 1) expected << QString::number(bit + 1);
    EXPECT_EQ(row.Cells[14], expected.isEmpty() ? QStringLiteral("ingen") : expected.join(", "));
  }
  for (const auto& [file, name] :
       {std::pair{"t_lavpass_trinnlos.tuner", "T"}, std::pair{"pi_hoypass_trinnlos.tuner", "Pi"}}) {
    SCOPED_TRACE(file);
    TWindowState s;
    SelectShipped(s, file);
    const TTableRow row = BuildResultTable(s.Selection, s.Fields, data).Rows.at(0);
    const TTunerSpec spec = BuildTunerSpec(s.Selection, s.Fields);
    EXPECT_EQ(row.Cells[11], name);
    EXPECT_EQ(row.Cells[14], "– (trinnløs)");
    // A stepless tuner has three elements, each a coil or a capacitor. Each coil adds one value to
    // cell 12 and each capacitor one to cell 13, so two coils mean two values there and one here.
    int inductors = 0;
    for (bool isL : spec.ElemIsL) inductors += isL;
    EXPECT_EQ(row.Cells[12].split(" / ").size(), inductors);
    EXPECT_EQ(row.Cells[13].split(" / ").size(), 3 - inductors);
  }
}

TEST(ResultTable, NearestRowAndOutOfRange) {
  TWindowFields f;
  const TS1PData data = Sweep(11, 7.0, 7.2);  // 7.00, 7.02, … 7.20 MHz
  // Row i shows point i in this list, so the nearest row expected below is also the number of the
  // point.
  TIntArr rows;
  for (int i = 0; i < 11; ++i) rows.push_back(i);
  // Both ends of the measured range count as inside it. 7.035 lies 0.005 from 7.04 and 0.015 from
  // 7.02, so row 2 wins; 7.05 lies midway between rows 2 and 3 and goes to the lower. With a typed
  // impedance there is neither a nearest row nor a warning, even for a frequency that was
  // measured.
  const struct {
    const char* name;
    int32_t source;
    double freqMHz;
    bool outOfRange;
    int32_t nearest;
  } cases[] = {
      {"first point", 0, 7.0, false, 0},
      {"nearer the third", 0, 7.035, false, 2},
      {"tie takes the first", 0, 7.05, false, 2},
      {"last point", 2, 7.2, false, 10},
      {"below", 0, 6.99, true, -1},
      {"above", 0, 7.21, true, -1},
      {"typed impedance", 1, 7.1, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.cbAntSrc = c.source;
    f.edFreq = c.freqMHz;
    const TS1PTableMark mark = S1PTableMark(f, data, rows);
    EXPECT_EQ(mark.OutOfRange, c.outOfRange);
    EXPECT_EQ(mark.NearestRow, c.nearest);
  }
  f.cbAntSrc = 0;
  f.edFreq = 7.1;
  EXPECT_EQ(S1PTableMark(f, {}, {}).NearestRow, -1);
  // Only the tabled points count.
  EXPECT_EQ(S1PTableMark(f, data, TIntArr{0, 10}).NearestRow, 0);

  // A file from 30 down to 0.1 MHz covers 15 MHz.
  const TS1PData descending = {{30e6, {50, 0}}, {15.2e6, {40, 3}}, {0.1e6, {45, 1}}};
  // The range has to come from the lowest and highest frequency and not from the first and last
  // point, or 15 MHz would count as below a range that starts at 30. The nearest point is 15.2
  // MHz, 0.2 away.
  f.edFreq = 15.0;
  const TS1PTableMark down = S1PTableMark(f, descending, TIntArr{0, 1, 2});
  EXPECT_FALSE(down.OutOfRange);
  EXPECT_EQ(down.NearestRow, 1);
}

// A point no antenna can have (|Γ| > 1, 0 Hz or below) is not evaluated: its row shows
// the frequency and the impedance where it was measured, "–" everywhere else, for
// every kind of tuner, with and without a feed line; usable rows are evaluated as ever.
TEST(ResultTable, UnusablePointsShowOnlyWhatWasMeasured) {
  LocaleGuard point(QLocale::c());
  TS1PData data;
  QString error;
  double refOhm = 0;
  ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_uncal_maxcap_10MHz__maxCapacitance.s1p"),
                      data, refOhm, error));
  // Both added points have a perfectly good 50 ohms, so the frequency alone is what rules them
  // out.
  data.push_back({0.0, {50, 0}});
  data.push_back({-1e6, {50, 0}});
  const int32_t unusable = S1PUnusableCount(data);
  ASSERT_EQ(unusable, 418);
  const char* const tuners[] = {nullptr, "linjetuner_2x4_3_5mhz.tuner", "t_hoypass_trinnlos.tuner",
                                "balansert_rele_l_7x7.tuner"};
  for (const char* tuner : tuners) {
    for (const bool cable : {false, true}) {
      for (const int32_t ref : {kS1PAtAntenna, kS1PInShack}) {
        SCOPED_TRACE(std::string(tuner ? tuner : "custom") + (cable ? " with cable" : "") +
                     (ref == kS1PInShack ? " in the shack" : ""));
        TWindowState s;
        if (tuner)
          SelectShipped(s, tuner);
        else
          SelectCustom(s);
        s.Fields.cbCable = cable;
        s.Fields.cbS1PRef = ref;
        const TResultTable t = BuildResultTable(s.Selection, s.Fields, data);
        ASSERT_EQ(t.Rows.size(), 400u);
        // Measured in the shack, a point the feed line leaves with R < 0 is left out too.
        const TFeedSpec feed = FeedSpecFromWindow(s.Selection, s.Fields);
        int32_t notEvaluated = 0;
        for (const TTableRow& row : t.Rows) {
          const TS1PPoint& p = data[static_cast<size_t>(row.PointIndex)];
          EXPECT_EQ(row.Evaluated, S1PPointUsableWith(p, feed, ref));
          // The feed line matters to whether a point is usable only when the cable is in use and
          // the measurement was made at its lower end. In the other combinations the verdict must
          // be that of the bare point.
          if (!cable || ref == kS1PAtAntenna) {
            EXPECT_EQ(row.Evaluated, S1PPointUsable(p));
          }
          for (const QString& cell : row.Cells) {
            EXPECT_FALSE(cell.contains("nan") || cell.contains("inf")) << cell.toStdString();
          }
          if (row.Evaluated) {
            EXPECT_NE(row.Cells[10], "–");
            continue;
          }
          ++notEvaluated;
          // Columns 5 and 6 hold R and X at the antenna, 8 and 9 the same at the tuner. The
          // measured pair belongs in the one where the instrument was connected, and the other
          // pair stays a dash because it would have to be calculated.
          const size_t r = ref == kS1PInShack ? 8 : 5;
          for (size_t c = 0; c < row.Cells.size(); ++c) {
            if (c == 0)
              EXPECT_EQ(row.Cells[c], FormatLocal("%.4f", p.FreqHz / 1e6));
            else if (c == r)
              EXPECT_EQ(row.Cells[c], FormatLocal("%.1f", p.Z.re));
            else if (c == r + 1)
              EXPECT_EQ(row.Cells[c], FormatLocal("%.1f", p.Z.im));
            else
              EXPECT_EQ(row.Cells[c], "–") << c;
          }
        }
        // This makes sure that the checks of the unevaluated rows above really ran, for most of
        // the 400 rows.
        EXPECT_GT(notEvaluated, 300);
        // The last row shows the last point however many are skipped on the way, which here is the
        // added one at -1 MHz.
        EXPECT_TRUE(t.Rows.back().PointIndex == static_cast<int32_t>(data.size()) - 1 && !t.Rows.back().Evaluated);
      }
    }
  }
}

// No cell reads "-0", "-0,0", "nan", "inf" or "1000000,00": a total mismatch is "> 100", a
// value that shows as zero shows no sign. Points at the rim of the chart, a reactance a
// hair below zero, and a real measurement whose resistance dips a little below zero.
TEST(ResultTable, NumberCellsNeverMislead) {
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  // Matches a whole number that is zero with a minus sign, such as "-0" or "-0,0". The look-around
  // keeps it from stopping inside a longer number: in "-0,05" the digit 5 follows the zeros, so
  // there is no match.
  const QRegularExpression negativeZero(QStringLiteral(R"((?<![\d.,])-0(?:[.,]0+)?(?![\d.,]))"));
  TS1PData data;
  QString error;
  double refOhm = 0;
  ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p"),
                      data, refOhm, error));
  data.resize(40);  // 5 … 12.6 MHz, where the resistance dips below zero
  // The order matters, since the loop below picks the last two from the end. The reactance -0.04
  // and the resistance -0.01 would both become "-0,0" if they were rounded to one decimal without
  // care for the sign.
  const TS1PData rim = {{7.1e6, {0.0, 0.0}}, {7.1e6, {1e9, 0.0}}, {7.1e6, {0.0, 50.0}}, {7.1e6, {50.0, -0.04}},
                        {7.1e6, {-0.01, -13.0}}};
  data.insert(data.end(), rim.begin(), rim.end());
  const char* const tuners[] = {nullptr, "linjetuner_2x4_3_5mhz.tuner", "t_hoypass_trinnlos.tuner",
                                "balansert_rele_l_7x7.tuner", "rele_l_ekstra_c_pi.tuner"};
  int sentinelRows = 0;
  for (const char* tuner : tuners) {
    for (const bool cable : {false, true}) {
      SCOPED_TRACE(std::string(tuner ? tuner : "custom") + (cable ? " with cable" : ""));
      TWindowState s;
      if (tuner)
        SelectShipped(s, tuner);
      else
        SelectCustom(s);
      s.Fields.cbCable = cable;
      const TResultTable t = BuildResultTable(s.Selection, s.Fields, data);
      // With 40 measured points and 5 added ones the table is below the 400 row limit, so every
      // point has its own row.
      ASSERT_EQ(t.Rows.size(), data.size());
      for (const TTableRow& row : t.Rows) {
        for (const QString& cell : row.Cells) {
          SCOPED_TRACE(cell.toStdString());
          EXPECT_FALSE(cell.contains("nan") || cell.contains("inf"));
          EXPECT_FALSE(cell.contains("1000000,00"));  // the SWR of a total mismatch
          EXPECT_FALSE(negativeZero.match(cell).hasMatch());
        }
        if (!row.Evaluated) continue;
        // The two SWR columns have different limits. The antenna's is a number right up to the
        // sentinel, so 250 is shown as such, while the tuner's becomes "> 100" from 100 upwards.
        EXPECT_EQ(row.Cells[7], row.SwrAnt < kSwrSentinel ? FormatLocal("%.2f", row.SwrAnt) : "> 100");
        EXPECT_EQ(row.Cells[10], row.Match.SWR < 100.0 ? FormatLocal("%.2f", row.Match.SWR) : "> 100");
        sentinelRows += row.SwrAnt == kSwrSentinel ? 1 : 0;
      }
      // The measured point whose resistance is a hundredth below zero shows it as zero.
      const TTableRow& dip = t.Rows.back();
      EXPECT_FALSE(dip.Evaluated);
      EXPECT_EQ(dip.Cells[5], "0,0");
      EXPECT_EQ(dip.Cells[6], "-13,0");
      EXPECT_EQ(t.Rows[t.Rows.size() - 2].Cells[6], "0,0");
    }
  }
  // At least one row must have met the sentinel, or the "> 100" branch for the antenna would never
  // have been tried.
  EXPECT_GT(sentinelRows, 0);
}

// A row already in view leaves the top row alone, so the table does not jump. Otherwise the new
// top is the row minus half the visible rows, never below 0: row 49 with 10 visible gives 44, and
// row 2 gives -3, which becomes 0. A row of -1 means there is nothing to show, and the top stays.
TEST(ResultTable, ScrollingBringsTheNearestRowIntoView) {
  const struct {
    int32_t row, top, visible, expected;
  } cases[] = {
      {4, 0, 10, 0},     // visible
      {9, 0, 10, 0},     // last visible
      {10, 0, 10, 5},    // just below
      {49, 0, 10, 44},   // far below: to the middle
      {2, 39, 10, 0},    // above, never before the first row
      {-1, 6, 10, 6},    // no nearest row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(ScrollTopRowFor(c.row, c.top, c.visible), c.expected);
  }
}

TEST(ResultTable, CellStylesAndClicks) {
  const TS1PTableMark inRange{false, 2};
  const TS1PTableMark outside{true, -1};
  // The cases show an order of precedence: a selected cell gets neither grey text nor highlight,
  // so that the selection colours stay readable. Grey applies to all rows, the first included,
  // once the frequency is out of range, and -1 is no row at all.
  const struct {
    const char* name;
    int32_t row;
    bool selected;
    TS1PTableMark mark;
    bool grey, highlight;
  } cases[] = {
      {"no row", -1, false, outside, false, false},
      {"nearest", 2, false, inRange, false, true},
      {"nearest but selected", 2, true, inRange, false, false},
      {"other row", 1, false, inRange, false, false},
      {"first row", 0, false, inRange, false, false},
      {"out of range", 1, false, outside, true, false},
      {"out of range, first row", 0, false, outside, true, false},
      {"out of range, selected", 1, true, outside, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TTableCellStyle style = TableCellStyle(c.row, c.selected, c.mark);
    EXPECT_EQ(style.GreyText, c.grey);
    EXPECT_EQ(style.Highlight, c.highlight);
  }
  EXPECT_EQ(kNearestRowRgb, 0xFFDCB0u);

  TWindowFields f;
  const TS1PData data = {{0.05e6, {}}, {14.2e6, {}}, {80e6, {}}};
  const TIntArr rows = {0, 1, 2};
  // A click gives the frequency of the row's point in MHz, held within 0.1 to 75: 0.05 becomes 0.1
  // and 80 becomes 75. A row outside the list gives no value, so the caller can tell it from a
  // frequency.
  EXPECT_EQ(TableClickFrequency(0, rows, data, f), 0.1);
  EXPECT_EQ(TableClickFrequency(1, rows, data, f), 14.2);
  EXPECT_EQ(TableClickFrequency(2, rows, data, f), 75.0);
  EXPECT_FALSE(TableClickFrequency(-1, rows, data, f).has_value());
  EXPECT_FALSE(TableClickFrequency(3, rows, data, f).has_value());
}

// Measured in the shack through 20 m of RG-58A/U, the loop shows more loss than that
// cable has at many points: taken back to the antenna they have R < 0. They are treated
// as points no antenna can have: not evaluated, counted and named for the measurement
// bar, left out of the sweep and of the antenna's curve. Measured at the antenna, or
// without the feed line, every point is used.
TEST(ResultTable, PointsTheFeedLineCannotHaveGivenAreNotEvaluated) {
  LocaleGuard point(QLocale::c());
  TS1PData data;
  QString error;
  double refOhm = 0;
  ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_20m_cal__20m310322.s1p"), data,
                      refOhm, error));
  ASSERT_EQ(data.size(), 500u);
  TWindowState s;
  SelectCustom(s);
  s.Fields.cbCable = true;
  s.Fields.cbCableType = 0;  // RG-58A/U
  CableTypeChanged(s.Fields);
  // The length is set last, so that the 20 m stands whatever the change of cable type does to the
  // fields.
  s.Fields.edLength = 20.0;
  const TFeedSpec feed = FeedSpecFromWindow(s.Selection, s.Fields);

  for (const int32_t ref : {kS1PAtAntenna, kS1PInShack}) {
    SCOPED_TRACE(ref);
    s.Fields.cbS1PRef = ref;
    const TResultTable t = BuildResultTable(s.Selection, s.Fields, data);
    ASSERT_EQ(t.Rows.size(), 400u);
    int32_t notEvaluated = 0;
    for (const TTableRow& row : t.Rows) {
      const TS1PPoint& p = data[static_cast<size_t>(row.PointIndex)];
      // The expected answer is worked out independently of the table: the measured impedance is
      // taken back up the cable with -1, and a negative resistance there rules the point out.
      // Measured at the antenna, nothing is taken back and no row may be dropped.
      const bool negative = ref == kS1PInShack && ToTuner(feed, p.Z, -1, p.FreqHz).re < 0.0;
      EXPECT_EQ(row.Evaluated, !negative) << p.FreqHz;
      EXPECT_NE(row.Cells[2], "99.00");
      if (row.Evaluated) continue;
      ++notEvaluated;
      EXPECT_EQ(row.Cells[5], "–");  // R ant
      EXPECT_EQ(row.Cells[8], FormatLocal("%.1f", p.Z.re));  // what the tuner sees, as measured
      EXPECT_EQ(row.Cells[4], "–");
    }
    const QString text = S1PUnusableText(data, feed, ref);
    const TS1PData curve = S1PAtAntenna(data, ref == kS1PInShack, feed);
    // The samples are indexes into data, not points, which is why they are looked up there again
    // below.
    const TIntArr samples = SweepBandSamples(data, Bands[5], feed, ref);  // 20 m
    if (ref == kS1PAtAntenna) {
      EXPECT_EQ(notEvaluated, 0);
      EXPECT_EQ(text, "");
      EXPECT_EQ(curve.size(), data.size());
      continue;
    }
    EXPECT_EQ(notEvaluated, 187);  // of the 400 rows, as the table showed them with R ant < 0
    // The text counts all 500 points and the table only its 400 rows, so 233 here and 187 above
    // describe the same measurement.
    EXPECT_EQ(text,
              "233 punkter med R < 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)");
    EXPECT_TRUE(S1PInfoText("loop.s1p", data, refOhm, feed, ref).endsWith("  –  " + text));
    EXPECT_EQ(curve.size(), data.size() - 233);
    for (const TS1PPoint& p : curve) EXPECT_GE(p.Z.re, 0.0);
    for (const int32_t i : samples)
      EXPECT_GE(ToTuner(feed, data[static_cast<size_t>(i)].Z, -1, data[static_cast<size_t>(i)].FreqHz).re, 0.0);
    // The same band without feed line and place of measurement keeps more samples, which shows
    // that some of the excluded points lie inside this band.
    EXPECT_LT(samples.size(), SweepBandSamples(data, Bands[5]).size());
    EXPECT_EQ(PrepareSweep(s.Selection, s.Fields, data).UnusableNote, text);

    // Without the feed line nothing is taken off, and every point is used again.
    TWindowFields noLine = s.Fields;
    noLine.cbCable = false;
    EXPECT_EQ(S1PUnusableText(data, FeedSpecFromWindow(s.Selection, noLine), ref), "");
  }
}
