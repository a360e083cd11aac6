/*
 * Checks the tuner ranking against the result table and against hand-made results. Most tests load
 * tuner definitions, set window fields through TWindow, let PrepareRanking turn fields and
 * measurement into an input, and pass that to ComputeRanking or to a TRankJob. BuildRankTable and
 * RankCaption then turn the result into the cells and text the user reads, which are compared with
 * literal Norwegian strings. Those strings depend on the default locale, so a LocaleGuard must be
 * in place before text is built. Entries are matched by their row in the tuner list, because their
 * position in the ranking changes with the values.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "app/bands.h"
#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/tunerrank.h"
#include "io/tunerlib.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/shipped_tuner.h"

namespace {

// n points evenly from f0 to f1 MHz over a smooth load.
TS1PData Points(int n, double f0MHz, double f1MHz) {
  // The resistance 12 + 5f is positive for any positive f, so no generated point is dropped as
  // unusable for its resistance. The tests that count points rely on that.
  return EvenPoints(n, f0MHz, f1MHz, [](double f) { return complex{12.0 + 5.0 * f, 40.0 * std::cos(0.6 * f) - 3.0 * f}; });
}

// Loads the folder anew on each call and returns the definitions by value, so a test may change
// its catalogue without affecting another.
TTunerDefs ShippedTuners() {
  TTunerDefs defs;
  LoadTunerFolder(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"), false, defs, nullptr);
  return defs;
}

// The window with a catalogue, its tuner list and one row chosen as the user chooses it.
struct TWindow {
  // ComboMap translates a list row into an index in Defs. Negative values are no index:
  // kSeparatorRow marks a heading, and the custom tuner has a negative index of its own.
  TTunerSelection Selection;
  TWindowFields Fields;

  explicit TWindow(const TTunerDefs& defs) {
    Selection.Defs = defs;
    for (const TTunerListRow& row : TunerListRows(defs)) Selection.ComboMap.push_back(row.Index);
    // Row 0 is the custom tuner, so a new window starts with that one shown and its fields
    // applied.
    Choose(0);
  }
  void Choose(int32_t row) {
    // The selection must change first, since ApplySelectedTuner fills the fields from whatever the
    // selection then holds.
    Selection.SelectRow(row);
    ApplySelectedTuner(Selection, Fields);
  }
};

// The pointer refers into r.Entries, so the result must outlive it and must not be sorted or
// resized meanwhile. A list row without an entry, such as a heading, gives null.
const TRankEntry* EntryAtRow(const TRankResult& r, int32_t listRow) {
  for (const TRankEntry& e : r.Entries)
    if (e.ListRow == listRow) return &e;
  return nullptr;
}

std::vector<QString> Names(const std::vector<TRankEntry>& entries) {
  std::vector<QString> names;
  for (const TRankEntry& e : entries) names.push_back(e.Name);
  return names;
}

}  // namespace

// The ranking and the result table are two roads to the same numbers: with a
// measurement small enough that every point is a table row, a tuner's worst values in a
// band are the maxima over that band's rows with the tuner chosen in the window.
TEST(TunerRank, BandValuesAreTheTableRowsWorst) {
  const TTunerDefs defs = ShippedTuners();
  ASSERT_EQ(defs.size(), 11u);
  // Four stretches with 30 + 25 + 40 + 12 = 107 points. The first starts below its band and the
  // second lies outside any band, so the ranking has points to leave out that the table still
  // shows.
  const TS1PData data = Joined({Points(30, 6.9, 7.2), Points(25, 8.0, 9.0), Points(40, 14.0, 14.35),
                                Points(12, 28.0, 28.3)});
  ASSERT_LE(data.size(), 400u);

  const struct {
    const char* name;
    bool cable;
    int32_t cableType;
    int32_t s1pRef;
    int32_t shownRow;  // the tuner the window shows while ranking
  } cases[] = {
      {"no feed line, custom tuner shown", false, 0, kS1PAtAntenna, 0},
      {"coax measured in the shack, a listed tuner shown", true, 1, kS1PInShack, 5},
      {"ladder line with 4:1 balun", true, 4, kS1PAtAntenna, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWindow w(defs);
    // The user's own values, which the custom tuner and tuners without file values use.
    w.Fields.edLStep = 80.0;
    w.Fields.seCBits = 8;
    w.Fields.edQL = 90.0;
    // The handler runs after its field is written, here and for Rk and the cable type. It records
    // that the user typed the loss value, which is what lets it stand over a value from a tuner's
    // file.
    LossFieldChanged(w.Fields, kLossQL);
    w.Fields.edRk = 35.0;
    LossFieldChanged(w.Fields, kLossRk);
    w.Fields.edPower = 400.0;
    w.Fields.cbCable = c.cable;
    w.Fields.cbCableType = c.cableType;
    CableTypeChanged(w.Fields);
    // The balun and the length are assigned after the cable handler, so these values stand
    // whatever the handler writes.
    w.Fields.FBalunStige = 1;
    w.Fields.edLength = 12.0;
    w.Fields.cbS1PRef = c.s1pRef;
    // Chosen last, so the fields hold the shown tuner's values when the ranking is prepared. Its
    // row must still agree with a table made for it separately below.
    w.Choose(c.shownRow);

    const TRankResult ranking = ComputeRanking(PrepareRanking(defs, w.Fields, data));
    EXPECT_TRUE(ranking.Message.isEmpty());
    ASSERT_EQ(ranking.Bands, (TIntArr{3, 5, 9}));  // 40 m, 20 m, 10 m; 8–9 MHz is in none
    // The 30 points from 6.9 to 7.2 MHz are about 0.01034 MHz apart. Number 9, counted from 0,
    // lies at 6.993 and number 10 at 7.003, so 20 of them are inside 40 m.
    EXPECT_EQ(ranking.Points, 20 + 40 + 12);       // the first ten points lie below 40 m
    EXPECT_EQ(ranking.BandPoints, (TIntArr{20, 40, 12}));
    // One entry for each catalogue tuner and one for the custom tuner.
    ASSERT_EQ(ranking.Entries.size(), defs.size() + 1);

    for (size_t row = 0; row < w.Selection.ComboMap.size(); ++row) {
      // Headings take up a row number in the list but have no tuner, so row numbers have gaps
      // where no entry exists.
      if (w.Selection.ComboMap[row] == kSeparatorRow) continue;
      SCOPED_TRACE(row);
      const TRankEntry* e = EntryAtRow(ranking, static_cast<int32_t>(row));
      ASSERT_NE(e, nullptr);
      // A fresh copy for each row, because choosing a tuner overwrites fields and would otherwise
      // carry one tuner's values into the next comparison.
      TWindow chosen = w;
      chosen.Choose(static_cast<int32_t>(row));
      const TResultTable table = BuildResultTable(chosen.Selection, chosen.Fields, data);
      // One row per point is what makes the comparison valid. If the table thinned the points out,
      // its maxima could miss the worst one that the ranking saw.
      ASSERT_EQ(table.Rows.size(), data.size());
      ASSERT_EQ(e->Bands.size(), 3u);
      int32_t matched = 0;
      for (const TRankBand& band : e->Bands) {
        // The starting values lie below anything a real row gives: an SWR is at least 1 and a loss
        // at least 0. A band without rows would therefore show up as a mismatch.
        double swr = 0.0, loss = -1.0, v = 0.0, vl = 0.0, i = 0.0;
        for (const TTableRow& r : table.Rows) {
          const TBand& b = Bands[static_cast<size_t>(band.Band)];
          // Band limits are in MHz and row frequencies in Hz. Both edges count as inside the band,
          // which matters for points placed exactly on 14.0 or 14.35 MHz.
          if (r.FreqHz < b.LowMHz * 1e6 || r.FreqHz > b.HighMHz * 1e6) continue;
          swr = std::max(swr, r.Match.SWR);
          loss = std::max(loss, r.TotalLossDB);
          // The table holds RMS voltages and the ranking peak values, hence the root of two. The
          // capacitor figure is the larger of the two capacitor voltages, so a tuner with
          // capacitors on both sides is judged by the harder stressed one.
          v = std::max({v, r.Loss.VC * std::sqrt(2.0), r.Loss.VCAnt * std::sqrt(2.0)});
          vl = std::max(vl, r.Loss.VL * std::sqrt(2.0));
          i = std::max(i, r.Loss.IL);
        }
        // SWR, loss and current must agree bit for bit. The voltages go through a multiplication
        // by the root of two, so they are compared with EXPECT_DOUBLE_EQ, which allows 4 units in
        // the last place.
        EXPECT_EQ(band.WorstSWR, swr) << Bands[static_cast<size_t>(band.Band)].Name;
        EXPECT_EQ(band.WorstTotalLossDB, loss) << Bands[static_cast<size_t>(band.Band)].Name;
        EXPECT_DOUBLE_EQ(band.MaxVPeak, v);
        EXPECT_DOUBLE_EQ(band.MaxVLPeak, vl);
        EXPECT_EQ(band.MaxIRms, i);
        // The limit itself counts as matched: a worst SWR of exactly 1.5 adds one, 1.51 does not.
        matched += swr <= 1.5 ? 1 : 0;
      }
      EXPECT_EQ(e->BandsMatched, matched);
      EXPECT_EQ(e->BandsCovered, 3);
    }
  }
}

// Follows each entry's ListRow back through the tuner list to its definition, which proves that
// the row number, the name and the kind belong to the same tuner. A negative index that is not a
// heading is the custom tuner, expected to be an L network with a fixed name.
TEST(TunerRank, NamesKindsAndListRowsComeFromTheTunerList) {
  TTunerDefs defs = ShippedTuners();
  TWindow w(defs);
  const TRankInput in = PrepareRanking(defs, w.Fields, Points(10, 7.0, 7.2));
  const std::vector<TTunerListRow> rows = TunerListRows(defs);
  ASSERT_EQ(in.Tuners.size(), defs.size() + 1);
  for (const TRankEntry& e : in.Tuners) {
    SCOPED_TRACE(e.Name.toStdString());
    const int32_t index = rows[static_cast<size_t>(e.ListRow)].Index;
    ASSERT_NE(index, kSeparatorRow);
    const QString kobling = index >= 0 ? defs[static_cast<size_t>(index)].Kobling : QStringLiteral("L");
    EXPECT_EQ(RankKindCode(e.Kind), kobling);
    EXPECT_EQ(e.Name, index >= 0 ? defs[static_cast<size_t>(index)].Navn : QStringLiteral("Egendefinert (binære releer)"));
  }
}

// Tests the comparison on hand-made entries, without any calculation, so each rule can be
// isolated. In several cases the entry that should win is worse on a lower-ranking rule: with 4
// bands matched and 2.0 dB it must beat 3 bands matched and 0.1 dB.
TEST(TunerRank, OrderRules) {
  // Made-up results over four covered bands.
  const auto entry = [](const char* name, int32_t matched, double swr, double loss, int32_t listRow = 5) {
    TRankEntry e;
    e.Name = QString::fromUtf8(name);
    e.BandsMatched = matched;
    e.BandsCovered = 4;
    e.WorstSWR = swr;
    e.WorstTotalLossDB = loss;
    e.ListRow = listRow;
    return e;
  };
  // Takes the entry by value, so the marked one is a copy that differs from its source only in the
  // rating and the flag.
  const auto overRated = [](TRankEntry e) {
    e.MaksEffektW = 100.0;
    e.OverRatedPower = true;
    return e;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In the case where loss does not count, both entries have 0 bands matched and an SWR of 2.0.
  // The lower loss of A is ignored and the name decides, so B in first place is not ranked before
  // A.
  const struct {
    const char* name;
    TRankEntry a, b;
    bool aFirst;
  } cases[] = {
      {"matching every band beats a lower loss", entry("B", 4, 1.45, 2.0), entry("A", 3, 1.2, 0.1), true},
      {"all matched: lower worst loss first", entry("B", 4, 1.45, 0.3), entry("A", 4, 1.05, 0.4), true},
      {"the rest: more bands matched first", entry("B", 3, 9.0, 5.0), entry("A", 2, 1.6, 0.1), true},
      {"the rest: then the lower worst SWR", entry("B", 1, 1.7, 3.0), entry("A", 1, 1.8, 0.1), true},
      {"the rest: loss does not count", entry("B", 0, 2.0, 3.0), entry("A", 0, 2.0, 0.1), false},
      {"ties by name, letters without case", entry("abc", 4, 1.1, 0.2), entry("ABD", 4, 1.3, 0.2), true},
      {"same name: the list's order", entry("X", 2, 2.0, 1.0, 3), entry("X", 2, 2.0, 1.0, 14), true},
      {"a NaN SWR counts as the worst", entry("A", 1, nan, 0.1), entry("B", 1, 50.0, 0.1), false},
      {"within its rating beats matching every band", entry("Z", 0, 40.0, 9.0), overRated(entry("A", 4, 1.0, 0.1)),
       true},
      {"both above their rating: the usual rules", overRated(entry("B", 4, 1.4, 0.3)),
       overRated(entry("A", 3, 1.0, 0.1)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RanksBefore(c.a, c.b), c.aFirst);
    // Asking the other way round must give the opposite answer. A comparison that says yes both
    // ways breaks the strict ordering that sorting needs, and that could easily happen with a NaN,
    // since it compares false with any number.
    EXPECT_EQ(RanksBefore(c.b, c.a), !c.aFirst);
  }
  std::vector<TRankEntry> list = {entry("rest 2", 2, 1.9, 0.1),         entry("all, lossy", 4, 1.2, 1.5),
                                  overRated(entry("over, all", 4, 1.0, 0.0)), entry("rest 3", 3, 3.0, 9.0),
                                  entry("all, clean", 4, 1.5, 0.2),      overRated(entry("over, none", 0, 9.0, 0.0)),
                                  entry("rest 2 better", 2, 1.6, 4.0)};
  SortRanking(list);
  // The two that match all four bands within their rating come first, by loss 0.2 then 1.5. Next
  // come 3 bands, then 2 bands with SWR 1.6 ahead of 1.9. The overrated ones end the list and
  // follow the same rules among themselves.
  EXPECT_EQ(Names(list), (std::vector<QString>{"all, clean", "all, lossy", "rest 3", "rest 2 better", "rest 2",
                                               "over, all", "over, none"}));
}

// Runs the same two tuners at powers around a 100 W rating. The limit is exclusive: 100 W is still
// within it and 101 W is over. A rating of 0 in the file means that none is given.
TEST(TunerRank, PowerFlagAboveTheRatingOnly) {
  TTunerDef rated = ShippedTuner("rele_l_7x7_binaer.tuner");
  ASSERT_EQ(rated.MaksEffektW, 100.0);
  TTunerDef unrated = ShippedTuner("rele_l_c_sendersiden.tuner");
  ASSERT_EQ(unrated.MaksEffektW, 0.0);
  const TTunerDefs defs = {rated, unrated};
  const struct {
    double power;
    bool over;
    const char* cell;
  } cases[] = {{99.0, false, "maks 100 W"}, {100.0, false, "maks 100 W"}, {101.0, true, "over maks 100 W"},
               {5000.0, true, "over maks 100 W"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    TWindow w(defs);
    w.Fields.edPower = c.power;
    const TRankResult r = ComputeRanking(PrepareRanking(defs, w.Fields, Points(5, 14.0, 14.3)));
    // Two tuners from files and the custom one.
    ASSERT_EQ(r.Entries.size(), 3u);
    // Above its rating the tuner comes last, whatever it matches; its rank number warns.
    EXPECT_EQ(r.Entries.back().Name == rated.Navn, c.over);
    const TRankTable table = BuildRankTable(r);
    EXPECT_EQ(table.Rows.back().front().Warning, c.over);
    for (size_t i = 0; i < r.Entries.size(); ++i) {
      const TRankEntry& e = r.Entries[i];
      // Table rows are in the same order as the entries, and the power cell is the last one in its
      // row.
      const TRankCell& cell = table.Rows[i].back();
      if (e.Name == rated.Navn) {
        EXPECT_EQ(e.OverRatedPower, c.over);
        EXPECT_EQ(cell.Text, QString::fromUtf8(c.cell));
        EXPECT_EQ(cell.Warning, c.over);
      } else {
        // No rating in the file (and none for the custom tuner): never flagged.
        EXPECT_FALSE(e.OverRatedPower);
        EXPECT_EQ(cell.Text, "–");
        EXPECT_FALSE(cell.Warning);
      }
    }
  }
}

// Covers three reasons for an empty ranking: a measurement outside the bands, no measurement at
// all, and an antenna given as a typed impedance. The last has usable points in 40 m, so it is the
// antenna source alone that stops the ranking.
TEST(TunerRank, NothingToRankSaysWhy) {
  const TTunerDefs defs = ShippedTuners();
  const struct {
    const char* name;
    TS1PData data;
    int32_t source;
    const char* message;
  } cases[] = {
      {"between bands", Points(30, 8.0, 9.9), 0,
       "Målingen (8.000 – 9.900 MHz) har ingen punkter i noe amatørbånd. Last inn en S1P-fil som dekker minst ett "
       "amatørbånd for å sammenligne tunerne."},
      {"no measurement", {}, 0, "Last inn en S1P-fil som dekker minst ett amatørbånd."},
      {"typed impedance", Points(30, 7.0, 7.2), 1,
       "Antennen er hentet fra angitt impedans; tunervalget bruker bare S1P-filen."},
  };
  // The first message contains frequencies written with a decimal point, so the number format has
  // to be fixed for the whole loop.
  LocaleGuard point(QLocale::c());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWindow w(defs);
    w.Fields.cbAntSrc = c.source;
    const TRankInput input = PrepareRanking(defs, w.Fields, c.data);
    const TRankResult serial = ComputeRanking(input);
    EXPECT_TRUE(serial.Entries.empty());
    EXPECT_TRUE(serial.Bands.empty());
    // With nothing ranked, the caption is the explanation and nothing more.
    EXPECT_EQ(RankCaption(serial), QString::fromUtf8(c.message));
    EXPECT_TRUE(BuildRankTable(serial).Rows.empty());
    TRankJob job(input, 2);
    job.Start();
    // There is no waiting here: with no tuner to calculate, Start itself must leave the job
    // finished. Otherwise a window polling the job would have to wait for work that never comes.
    EXPECT_TRUE(job.IsFinished());
    EXPECT_EQ(job.Progress(), 1.0);
    TRankResult parallel;
    // An empty ranking is still a result to be handed over, because it carries the message.
    ASSERT_TRUE(job.TakeResult(parallel));
    EXPECT_EQ(RankCaption(parallel), QString::fromUtf8(c.message));
  }
}

// Points no antenna can have change nothing in the ranking but its caption: the same
// entries, values and order as without them, and the caption says how many.
TEST(TunerRank, UnusablePointsAreLeftOutAndCounted) {
  const TTunerDefs defs = ShippedTuners();
  const TS1PData clean = Joined({Points(12, 7.0, 7.2), Points(10, 14.0, 14.35)});
  TS1PData withJunk;
  for (size_t i = 0; i < clean.size(); ++i) {
    withJunk.push_back(clean[i]);
    // Adds a negative resistance at the same frequency as a good point, for every third point. A
    // resistance r becomes -r - 1, which is below zero for any positive r and gives a reflection
    // above 1.
    if (i % 3 == 0) withJunk.push_back({clean[i].FreqHz, {-clean[i].Z.re - 1.0, clean[i].Z.im}});
  }
  withJunk.push_back({21.2e6, {-20, 5}});  // a band of nothing but such points
  // A plain 50 ohm impedance, so only its frequency makes this point unusable. It is counted
  // separately from the others.
  withJunk.push_back({0.0, {50, 0}});
  LocaleGuard point(QLocale::c());
  TWindow w(defs);
  const TRankResult a = ComputeRanking(PrepareRanking(defs, w.Fields, clean));
  const TRankResult b = ComputeRanking(PrepareRanking(defs, w.Fields, withJunk));
  // The point at 21.2 MHz must not bring in a band, since it would be covered by no usable point.
  EXPECT_EQ(b.Bands, a.Bands);
  EXPECT_EQ(b.Points, a.Points);
  ASSERT_EQ(Names(b.Entries), Names(a.Entries));
  for (size_t e = 0; e < a.Entries.size(); ++e) {
    ASSERT_EQ(b.Entries[e].Bands.size(), a.Entries[e].Bands.size());
    EXPECT_EQ(b.Entries[e].WorstSWR, a.Entries[e].WorstSWR);
    EXPECT_EQ(b.Entries[e].WorstTotalLossDB, a.Entries[e].WorstTotalLossDB);
  }
  // The 22 good points get a bad one at indexes 0, 3, up to 21, which makes 8, and the point at
  // 21.2 MHz makes 9. The one at 0 Hz has its own count, in the singular.
  EXPECT_EQ(RankCaption(b), RankCaption(a) + " 9 punkter med |Γ| > 1 brukes ikke (målingen er trolig ikke "
                                             "kalibrert); 1 punkt ved 0 Hz eller lavere brukes ikke.");

  // The uncalibrated loop: no line or stepless tuner is ranked on impossible points.
  TS1PData uncal;
  double refOhm = 0;
  QString error;
  ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_uncal_maxcap_10MHz__maxCapacitance.s1p"),
                      uncal, refOhm, error));
  const TRankInput in = PrepareRanking(defs, w.Fields, uncal);
  // The filtering is done while preparing, so the calculation, serial or in workers, sees only
  // usable points.
  for (const TS1PPoint& p : in.Points) EXPECT_TRUE(S1PPointUsable(p));
  const TRankResult r = ComputeRanking(in);
  EXPECT_TRUE(RankCaption(r).endsWith(" 416 punkter med |Γ| > 1 brukes ikke (målingen er trolig ikke kalibrert)."))
      << RankCaption(r).toStdString();
  for (const TRankEntry& e : r.Entries)
    for (const TRankBand& band : e.Bands) EXPECT_LT(band.MaxVPeak, 1e6) << e.Name.toStdString();
}

// One tuner and one point, so the caption must use the singular for both. An empty catalogue still
// ranks the custom tuner.
TEST(TunerRank, CaptionCountsInTheSingular) {
  TWindow w(TTunerDefs{});
  LocaleGuard point(QLocale::c());
  const TRankResult r = ComputeRanking(PrepareRanking({}, w.Fields, Points(1, 14.1, 14.1)));
  EXPECT_EQ(RankCaption(r),
            "1 tuner sammenlignet med 100 W på 1 målepunkt (20 m: 1). Rekkefølge: innenfor maks effekt før over; "
            "tilpasset i alle bånd (dårligste beste SWR ≤ 1.5) etter minst største tap; så flest bånd tilpasset, så "
            "lavest dårligste SWR.");
}

TEST(TunerRank, OwnTunerWithAPredefinedNameIsItsOwnRow) {
  TTunerDef predefined = ShippedTuner("rele_l_7x7_binaer.tuner");
  TTunerDef own = predefined;
  own.IsOwn = true;
  own.FileName = QStringLiteral("egne/kopi.tuner");
  own.MaksEffektW = 0.0;
  // The capacitances are cut to a quarter so the two tuners must give different voltages. If the
  // calculation looked a tuner up by name, both rows would show the same values.
  for (double& c : own.C) c *= 0.25;  // a different tuner under the same name
  const TTunerDefs defs = {predefined, own};
  TWindow w(defs);
  w.Fields.edPower = 500.0;
  const TRankResult r = ComputeRanking(PrepareRanking(defs, w.Fields, Points(20, 3.5, 3.8)));
  ASSERT_EQ(r.Entries.size(), 3u);
  std::vector<const TRankEntry*> same;
  for (const TRankEntry& e : r.Entries)
    if (e.Name == predefined.Navn) same.push_back(&e);
  ASSERT_EQ(same.size(), 2u);
  // The ranking decides which of the two comes first, so they are told apart by IsOwn and not by
  // position.
  const TRankEntry* p = same[0]->IsOwn ? same[1] : same[0];
  const TRankEntry* o = same[0]->IsOwn ? same[0] : same[1];
  EXPECT_FALSE(p->IsOwn);
  EXPECT_TRUE(o->IsOwn);
  EXPECT_LT(p->ListRow, o->ListRow);  // predefined tuners come first in the list
  // At 500 W the shipped tuner is above its 100 W. The copy had its rating set to 0, which means
  // no rating, so it is not flagged.
  EXPECT_TRUE(p->OverRatedPower);
  EXPECT_FALSE(o->OverRatedPower);
  EXPECT_NE(p->Bands[0].MaxVPeak, o->Bands[0].MaxVPeak);
  const TRankTable table = BuildRankTable(r);
  for (size_t i = 0; i < r.Entries.size(); ++i) {
    EXPECT_EQ(table.ListRows[i], r.Entries[i].ListRow);
    // The type cell carries the suffix that lets the user tell the two rows apart, as the name
    // cells are identical.
    EXPECT_EQ(table.Rows[i][2].Text.endsWith(", egen"), r.Entries[i].IsOwn);
  }
}

// Compares the threaded job with the serial calculation for several worker counts. The result must
// not depend on which worker finishes first, neither in values nor in order. Five workers cannot
// share the twelve tuners evenly, so that case also covers an uneven split.
TEST(TunerRank, WorkersGiveTheSerialRanking) {
  const TTunerDefs defs = ShippedTuners();
  TWindow w(defs);
  w.Fields.cbCable = true;
  const TRankInput input =
      PrepareRanking(defs, w.Fields, Joined({Points(9, 3.5, 3.8), Points(13, 7.0, 7.2), Points(6, 21.0, 21.45)}));
  const TRankResult serial = ComputeRanking(input);
  ASSERT_EQ(serial.Entries.size(), 12u);
  for (const int32_t workers : {1, 2, 5}) {
    SCOPED_TRACE(workers);
    TRankJob job(input, workers);
    job.Start();
    TRankResult parallel;
    while (!job.TakeResult(parallel)) std::this_thread::yield();
    EXPECT_EQ(job.Progress(), 1.0);
    EXPECT_EQ(parallel.Bands, serial.Bands);
    ASSERT_EQ(parallel.Entries.size(), serial.Entries.size());
    for (size_t i = 0; i < serial.Entries.size(); ++i) {
      const TRankEntry& a = parallel.Entries[i];
      const TRankEntry& b = serial.Entries[i];
      // Equal list rows at equal positions show that the order is the same, not just the set of
      // tuners.
      EXPECT_EQ(a.ListRow, b.ListRow);
      EXPECT_EQ(a.BandsMatched, b.BandsMatched);
      ASSERT_EQ(a.Bands.size(), b.Bands.size());
      for (size_t k = 0; k < a.Bands.size(); ++k) {  // bit for bit
        EXPECT_EQ(a.Bands[k].WorstSWR, b.Bands[k].WorstSWR);
        EXPECT_EQ(a.Bands[k].WorstTotalLossDB, b.Bands[k].WorstTotalLossDB);
        EXPECT_EQ(a.Bands[k].MaxVPeak, b.Bands[k].MaxVPeak);
        EXPECT_EQ(a.Bands[k].MaxIRms, b.Bands[k].MaxIRms);
      }
    }
  }
  // A stopped job hands over nothing; one destroyed while running stops and joins.
  TRankJob stopped(input, 2);
  stopped.Start();
  stopped.Stop();
  TRankResult none;
  // The workers may have finished before Stop was called, so the refusal is only expected when the
  // job was really cut short.
  if (!stopped.IsFinished()) {
    EXPECT_FALSE(stopped.TakeResult(none));
  }
  {
    TRankJob running(input, 2);
    // The job goes out of scope while its threads may still be working. The destructor has to wait
    // for them, since a std::thread destroyed while joinable ends the program.
    running.Start();
  }
}

TEST(TunerRank, TableColumnsAndCells) {
  const TTunerDefs defs = {ShippedTuner("t_lavpass_trinnlos.tuner"), ShippedTuner("linjetuner_2x4_3_5mhz.tuner")};
  TWindow w(defs);
  // Two bands that are far apart in the band list, so the column groups must follow the covered
  // bands and not their index: 80 m is index 1 and 6 m is index 10.
  const TRankResult r = ComputeRanking(PrepareRanking(defs, w.Fields, Joined({Points(8, 3.5, 3.8), Points(6, 50.0, 52.0)})));
  ASSERT_EQ(r.Bands, (TIntArr{1, 10}));
  // Set after the calculation and before the table is built, because numbers become text in
  // BuildRankTable and RankCaption.
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  const TRankTable t = BuildRankTable(r);
  std::vector<QString> headers;
  for (const TRankColumn& c : t.Columns) headers.push_back(c.Header);
  // The columns that decide the order first: they stay in view.
  EXPECT_EQ(headers, (std::vector<QString>{"Nr.", "Tuner", "Type", "bånd\ntilpasset", "dårligste\nSWR",
                                           "største\ntap (dB)", "80 m\nSWR", "80 m\ntap (dB)", "80 m U C\n(V topp)",
                                           "80 m U L\n(V topp)", "80 m\nI (A)", "6 m\nSWR", "6 m\ntap (dB)",
                                           "6 m U C\n(V topp)", "6 m U L\n(V topp)", "6 m\nI (A)", "Effekt"}));
  // The six columns before the first band group, so the rank, the name and the deciding values
  // remain visible while the bands scroll.
  EXPECT_EQ(t.FrozenColumns, 6);
  ASSERT_EQ(t.Rows.size(), 3u);
  // A default-constructed QLocale takes the current default, here Norwegian, so the expected
  // numbers get a decimal comma.
  const QLocale nb;
  for (size_t i = 0; i < t.Rows.size(); ++i) {
    const TRankEntry& e = r.Entries[i];
    const auto& row = t.Rows[i];
    SCOPED_TRACE(e.Name.toStdString());
    ASSERT_EQ(row.size(), t.Columns.size());
    EXPECT_EQ(row[0].Text, QString::number(i + 1));
    EXPECT_EQ(row[1].Text, e.Name);
    EXPECT_EQ(row[2].Text, RankKindText(e.Kind));
    EXPECT_EQ(row[3].Text, QStringLiteral("%1 av 2").arg(e.BandsMatched));
    EXPECT_EQ(row[4].Text, RankSwrText(e.WorstSWR));
    EXPECT_EQ(row[4].Swr, e.WorstSWR);
    EXPECT_EQ(row[5].Text, nb.toString(e.WorstTotalLossDB, 'f', 2));
    for (size_t b = 0; b < 2; ++b) {
      const TRankBand& band = e.Bands[b];
      // Six general columns come first, then five per band in the order SWR, loss, capacitor
      // voltage, coil voltage, current. For the second band and k = 4 the index is 6 + 5 + 4 = 15,
      // the current at 6 m, and 16 is the power column.
      const auto& cell = [&](size_t k) { return row[6 + 5 * b + k]; };
      EXPECT_EQ(cell(0).Swr, band.WorstSWR);
      EXPECT_EQ(cell(0).Text, band.WorstSWR < 100.0 ? nb.toString(band.WorstSWR, 'f', 2) : QStringLiteral("> 100"));
      EXPECT_EQ(cell(1).Text, nb.toString(band.WorstTotalLossDB, 'f', 2));
      // The Swr member is -1 in a cell that is not an SWR, which distinguishes it from cells whose
      // number is one.
      EXPECT_EQ(cell(1).Swr, -1.0);
      EXPECT_EQ(cell(2).Text, nb.toString(band.MaxVPeak, 'f', 0));
      // A line tuner has no coil to carry a voltage.
      if (e.Kind == TTunerKind::Line) {
        EXPECT_EQ(band.MaxVLPeak, 0.0);
        EXPECT_EQ(cell(3).Text, "–");
      } else {
        EXPECT_GT(band.MaxVLPeak, 0.0);
        EXPECT_EQ(cell(3).Text, nb.toString(band.MaxVLPeak, 'f', 0));
      }
      EXPECT_EQ(cell(4).Text, nb.toString(band.MaxIRms, 'f', 2));
    }
  }
  EXPECT_EQ(r.BandPoints, (TIntArr{8, 6}));
  EXPECT_TRUE(RankCaption(r).startsWith("3 tunere sammenlignet med 100 W på 14 målepunkter (80 m: 8, 6 m: 6). "
                                        "Rekkefølge: innenfor maks effekt før over; "))
      << RankCaption(r).toStdString();
  // The limit in the caption is formatted as a number too, so it follows the locale and is not
  // fixed text.
  EXPECT_TRUE(RankCaption(r).contains("(dårligste beste SWR ≤ 1,5)")) << RankCaption(r).toStdString();
}

// Values a degenerate evaluation can leave: no cell shows "nan", "inf" or "-0", and no
// match at all reads "> 100".
TEST(TunerRank, CellsNeverShowANonNumberOrMinusZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double swr, loss, v, vl, i;
    const char* swrText;
    const char* lossText;
    const char* vText;
    const char* vlText;
    const char* iText;
  } cases[] = {
      {"no match", kSwrSentinel, 90.0, 0.0, 0.0, 0.0, "> 100", "90.00", "0", "0", "0.00"},
      {"minus zero", 1.0, -0.0, -0.0, -0.2, -0.001, "1.00", "0.00", "0", "0", "0.00"},
      {"not a number", nan, nan, nan, nan, nan, "–", "–", "–", "–", "–"},
      {"infinite", inf, inf, -inf, inf, inf, "> 100", "–", "–", "–", "–"},
      {"just below 100", 99.99, 0.004, 0.4, 1.5, 0.005, "99.99", "0.00", "0", "2", "0.01"},
  };
  LocaleGuard point(QLocale::c());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRankResult r;
    // The bands, the point counts and the entry's own bands are filled in to agree with each
    // other, as they would after ComputeRanking: one band, index 5, with one point.
    r.Bands = {5};
    r.BandPoints = {1};
    r.Points = 1;
    TRankEntry e;
    e.Name = "X";
    e.BandsCovered = 1;
    e.WorstSWR = c.swr;
    e.WorstTotalLossDB = c.loss;
    // The initialiser follows the member order: band, SWR, loss, capacitor voltage, coil voltage,
    // current.
    e.Bands = {{5, c.swr, c.loss, c.v, c.vl, c.i}};
    r.Entries = {e};
    const TRankTable t = BuildRankTable(r);
    ASSERT_EQ(t.Rows.size(), 1u);
    const auto& row = t.Rows[0];
    // Six general columns, five for the single band and one for the power.
    ASSERT_EQ(row.size(), 6u + 5u + 1u);
    EXPECT_EQ(row[4].Text, QString::fromUtf8(c.swrText));
    EXPECT_EQ(row[5].Text, QString::fromUtf8(c.lossText));
    const QStringList band = {row[6].Text, row[7].Text, row[8].Text, row[9].Text, row[10].Text};
    EXPECT_EQ(band, (QStringList{QString::fromUtf8(c.swrText), QString::fromUtf8(c.lossText), QString::fromUtf8(c.vText),
                                 QString::fromUtf8(c.vlText), QString::fromUtf8(c.iText)}));
  }
}

// The clipboard gets the header and the chosen rows in table order, each cell's text
// exactly, tab-separated; the row of a tuner-list row is found for the mark.
TEST(TunerRank, TableTextAndRowOfTheChosenTuner) {
  const TTunerDefs defs = {ShippedTuner("t_lavpass_trinnlos.tuner"), ShippedTuner("rele_l_7x7_binaer.tuner")};
  TWindow w(defs);
  w.Fields.edPower = 150.0;
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  const TRankResult r = ComputeRanking(PrepareRanking(defs, w.Fields, Points(6, 7.0, 7.2)));
  const TRankTable t = BuildRankTable(r);
  ASSERT_EQ(t.Rows.size(), 3u);

  // The unknown row must be skipped without leaving an empty line, which the line count below
  // confirms.
  const QString text = RankTableText(t, {0, 2, 7});  // 7 is no row
  const QStringList lines = text.split('\n');
  ASSERT_EQ(lines.size(), 4);  // header, two rows, and the empty rest after the last "\n"
  EXPECT_TRUE(lines[3].isEmpty());
  // A header's line break (where the window shows it on two lines) is a space here.
  QStringList header;
  // The header is copied first because replace changes the string it is called on, and the columns
  // are const.
  for (const TRankColumn& c : t.Columns) header << QString(c.Header).replace('\n', ' ');
  EXPECT_EQ(lines[0], header.join('\t'));
  EXPECT_TRUE(header.contains("dårligste SWR"));
  for (const auto& [line, row] : {std::pair{1, 0}, std::pair{2, 2}}) {
    SCOPED_TRACE(row);
    QStringList cells;
    for (const TRankCell& c : t.Rows[static_cast<size_t>(row)]) cells << c.Text;
    EXPECT_EQ(lines[line].split('\t'), cells);
  }
  EXPECT_TRUE(lines[2].contains("over maks 100 W"));  // the 100 W tuner is last at 150 W
  // An empty choice still gives the header line with its line break.
  EXPECT_EQ(RankTableText(t, {}), header.join('\t') + "\n");

  for (size_t row = 0; row < t.ListRows.size(); ++row)
    EXPECT_EQ(RankRowOfListRow(t, t.ListRows[row]), static_cast<int32_t>(row));
  // List row 0 is the custom tuner and row 1 a heading, so the first tuner from a file is found
  // further down. The answer -1 means there is no row to mark.
  EXPECT_EQ(RankRowOfListRow(t, 1), -1);  // a heading of the list
}

// Without the shown tuner given (as vindulo-cli ranks), whichever tuner the window has
// chosen, with or without unsaved changes, the ranking is the same: each tuner is taken
// as the list gives it.
TEST(TunerRank, TheChosenTunerDoesNotChangeTheRanking) {
  const TTunerDefs defs = ShippedTuners();
  const TS1PData data = Joined({Points(10, 3.5, 3.8), Points(12, 14.0, 14.35)});
  TWindow w(defs);
  // Set while the custom tuner is shown, so these values belong to it. They must survive the
  // choice of another tuner below, since its row is compared with the base as well.
  w.Fields.edLStep = 70.0;  // the custom tuner's own values
  w.Fields.seCBits = 6;
  w.Fields.edQL = 110.0;
  LossFieldChanged(w.Fields, kLossQL);
  w.Fields.cbCable = true;
  w.Fields.cbCableType = 4;  // ladder line: the balun of a balanced tuner differs
  CableTypeChanged(w.Fields);
  const TRankResult base = ComputeRanking(PrepareRanking(defs, w.Fields, data));
  ASSERT_EQ(base.Entries.size(), defs.size() + 1);

  // Starts at 1 because the base was calculated with row 0 chosen.
  for (size_t row = 1; row < w.Selection.ComboMap.size(); ++row) {
    if (w.Selection.ComboMap[row] == kSeparatorRow) continue;
    SCOPED_TRACE(row);
    TWindow chosen = w;
    chosen.Choose(static_cast<int32_t>(row));
    // An unsaved change of the chosen tuner, as the user types it.
    chosen.Fields.edMinL += 0.3;
    const TRankResult r = ComputeRanking(PrepareRanking(defs, chosen.Fields, data));
    ASSERT_EQ(r.Entries.size(), base.Entries.size());
    for (size_t i = 0; i < r.Entries.size(); ++i) {
      const TRankEntry& a = r.Entries[i];
      const TRankEntry& b = base.Entries[i];
      SCOPED_TRACE(b.Name.toStdString());
      // Must stop on a mismatch, because the values below are only comparable when both positions
      // hold the same tuner.
      ASSERT_EQ(a.ListRow, b.ListRow);
      ASSERT_EQ(a.Bands.size(), b.Bands.size());
      for (size_t k = 0; k < a.Bands.size(); ++k) {
        EXPECT_EQ(a.Bands[k].WorstSWR, b.Bands[k].WorstSWR);
        EXPECT_EQ(a.Bands[k].WorstTotalLossDB, b.Bands[k].WorstTotalLossDB);
        EXPECT_EQ(a.Bands[k].MaxVPeak, b.Bands[k].MaxVPeak);
        EXPECT_EQ(a.Bands[k].MaxVLPeak, b.Bands[k].MaxVLPeak);
      }
    }
  }
}

namespace {

// Finds the first list row whose tuner name starts with the given text. The custom tuner and the
// headings have a negative index and are passed over, so a hit is above 0, and -1 means not found.
int32_t ListRowOf(const TWindow& w, const QString& nameStart) {
  for (size_t row = 0; row < w.Selection.ComboMap.size(); ++row) {
    const int32_t index = w.Selection.ComboMap[row];
    if (index >= 0 && w.Selection.Defs[static_cast<size_t>(index)].Navn.startsWith(nameStart))
      return static_cast<int32_t>(row);
  }
  return -1;
}

// The worst best SWR and total loss per covered band from the result table of the
// window as it stands, which the shown tuner's row must agree with.
void ExpectRowIsTheTable(const TRankEntry& e, TWindow& w, const TS1PData& data) {
  // Uses the window's current fields, unsaved changes included. The data must be small enough for
  // one table row per point, as the next check demands, or the maxima could differ for that reason
  // alone.
  const TResultTable table = BuildResultTable(w.Selection, w.Fields, data);
  ASSERT_EQ(table.Rows.size(), data.size());
  for (const TRankBand& band : e.Bands) {
    const TBand& b = Bands[static_cast<size_t>(band.Band)];
    double swr = 0.0, loss = -1.0;
    for (const TTableRow& r : table.Rows) {
      if (r.FreqHz < b.LowMHz * 1e6 || r.FreqHz > b.HighMHz * 1e6) continue;
      swr = std::max(swr, r.Match.SWR);
      loss = std::max(loss, r.TotalLossDB);
    }
    EXPECT_EQ(band.WorstSWR, swr) << b.Name;
    EXPECT_EQ(band.WorstTotalLossDB, loss) << b.Name;
  }
}

// Compares SWR, loss and capacitor voltage exactly, without tolerance, and leaves out coil voltage
// and current. A NaN in either entry makes them differ, because NaN is not equal to itself.
bool SameBands(const TRankEntry& a, const TRankEntry& b) {
  if (a.Bands.size() != b.Bands.size()) return false;
  for (size_t k = 0; k < a.Bands.size(); ++k)
    if (a.Bands[k].WorstSWR != b.Bands[k].WorstSWR || a.Bands[k].WorstTotalLossDB != b.Bands[k].WorstTotalLossDB ||
        a.Bands[k].MaxVPeak != b.Bands[k].MaxVPeak)
      return false;
  return true;
}

}  // namespace

// The tuner the window shows is ranked as the map and the table calculate it: with its
// unsaved changes (and its row says so), or with a loss value typed over its file's;
// every other tuner as its file says.
TEST(TunerRank, TheShownTunerIsRankedAsShown) {
  LocaleGuard point(QLocale::c());
  const TTunerDefs defs = ShippedTuners();
  const TS1PData data = Joined({Points(14, 7.0, 7.2), Points(12, 14.0, 14.35), Points(8, 28.0, 28.4)});
  TWindow w(defs);
  // The reference for all cases, calculated without a shown tuner, so each entry follows its file.
  const TRankResult asFiles = ComputeRanking(PrepareRanking(defs, w.Fields, data));

  const struct {
    const char* name;
    const char* tuner;  // start of its name in the list
    // A coil Q typed by the user is a loss setting and not part of the tuner, so that case changes
    // the ranking without marking the tuner as modified.
    bool modified;      // the change is one of the tuner's own values
    std::function<void(TWindow&)> change;
  } cases[] = {
      {"L-trinn 100 → 120 nH", "Relé-L 7×7, 0,1", true,
       [](TWindow& c) {
         c.Fields.edLStep = 120.0;
         // The handler must be called after the field is written, as it is what marks the
         // selection as modified.
         TunerFieldChanged(c.Selection, TTunerField::edLStep, c.Fields);
       }},
      {"Minimum L of a stepless tuner", "T lavpass", true,
       [](TWindow& c) {
         c.Fields.edMinL = 1.5;
         TunerFieldChanged(c.Selection, TTunerField::edMinL, c.Fields);
       }},
      {"coil Q typed over the file's", "Relé-L 8×8", false,
       [](TWindow& c) {
         c.Fields.edQL = 60.0;
         LossFieldChanged(c.Fields, kLossQL);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWindow shownWindow = w;
    const int32_t row = ListRowOf(shownWindow, QString::fromUtf8(c.tuner));
    // Row 0 would be the custom tuner and -1 a name not found. Neither has a file to compare with.
    ASSERT_GT(row, 0);
    shownWindow.Choose(row);
    // Chosen and unchanged, it is ranked as its file says.
    {
      const TRankShown shown = ShownTunerForRanking(shownWindow.Selection, shownWindow.Fields, row);
      EXPECT_FALSE(shown.Modified);
      EXPECT_FALSE(ShownRanksOtherwise(shownWindow.Selection, shownWindow.Fields));
      const TRankResult r = ComputeRanking(PrepareRanking(defs, shownWindow.Fields, data, &shown));
      ASSERT_EQ(r.Entries.size(), asFiles.Entries.size());
      // Compared by position, which also requires the order to be unchanged.
      for (size_t i = 0; i < r.Entries.size(); ++i) EXPECT_TRUE(SameBands(r.Entries[i], asFiles.Entries[i]));
    }

    c.change(shownWindow);
    EXPECT_EQ(shownWindow.Selection.Modified, c.modified);
    // True for the typed coil Q as well, though the tuner is not modified: the question is whether
    // the shown tuner would rank differently from its file, not whether it has something to save.
    EXPECT_TRUE(ShownRanksOtherwise(shownWindow.Selection, shownWindow.Fields));
    const TRankShown shown = ShownTunerForRanking(shownWindow.Selection, shownWindow.Fields, row);
    const TRankResult r = ComputeRanking(PrepareRanking(defs, shownWindow.Fields, data, &shown));
    ASSERT_EQ(r.Entries.size(), asFiles.Entries.size());
    for (const TRankEntry& e : asFiles.Entries) {
      SCOPED_TRACE(e.Name.toStdString());
      // Looked up by list row, since the changed tuner may have moved and shifted the others.
      const TRankEntry* now = EntryAtRow(r, e.ListRow);
      ASSERT_NE(now, nullptr);
      if (e.ListRow != row) {
        EXPECT_FALSE(now->Modified);
        EXPECT_TRUE(SameBands(*now, e));
        continue;
      }
      EXPECT_EQ(now->Modified, c.modified);
      // Guards against a change too small to matter. With equal values, the comparison with the
      // table below could pass even if the change had been ignored.
      EXPECT_FALSE(SameBands(*now, e)) << "the change makes no difference to the ranking";
      ExpectRowIsTheTable(*now, shownWindow, data);
    }
    // Its row in the table says it has changes not in its file.
    const TRankTable table = BuildRankTable(r);
    const int32_t tableRow = RankRowOfListRow(table, row);
    ASSERT_GE(tableRow, 0);
    const QString name = table.Rows[static_cast<size_t>(tableRow)][1].Text;
    const QString fileName = defs[static_cast<size_t>(w.Selection.ComboMap[static_cast<size_t>(row)])].Navn;
    // The mark is added for the tuner's own values only, so a typed coil Q leaves the name as it
    // is in the file.
    EXPECT_EQ(name, c.modified ? fileName + " (endret)" : fileName);
  }

  // The custom tuner is always ranked with its fields, shown or not.
  TWindow custom = w;
  custom.Fields.edLStep = 55.0;
  // Without a file there is nothing to differ from, so a changed field does not make the custom
  // tuner rank otherwise.
  EXPECT_FALSE(ShownRanksOtherwise(custom.Selection, custom.Fields));
  const TRankShown shown = ShownTunerForRanking(custom.Selection, custom.Fields, 0);
  EXPECT_FALSE(shown.Modified);
  const TRankResult a = ComputeRanking(PrepareRanking(defs, custom.Fields, data, &shown));
  const TRankResult b = ComputeRanking(PrepareRanking(defs, custom.Fields, data));
  ASSERT_EQ(a.Entries.size(), b.Entries.size());
  // Passing the custom tuner as the shown one must give the same as passing none, because its
  // fields are used either way.
  for (size_t i = 0; i < a.Entries.size(); ++i) EXPECT_TRUE(SameBands(a.Entries[i], b.Entries[i]));
}

// A row is known by its tuner from one ranking to the next, whatever its place.
TEST(TunerRank, EveryRowHasItsOwnKey) {
  const TTunerDefs defs = ShippedTuners();
  TWindow w(defs);
  const TRankTable t = BuildRankTable(ComputeRanking(PrepareRanking(defs, w.Fields, Points(6, 7.0, 7.2))));
  ASSERT_EQ(t.Keys.size(), static_cast<qsizetype>(t.Rows.size()));
  QStringList keys = t.Keys;
  // Removing duplicates shortens the list if two rows share a key, so an equal size means that
  // they are all different.
  keys.removeDuplicates();
  EXPECT_EQ(keys.size(), t.Keys.size());
  // An own tuner with the name of a shipped one is another tuner.
  TRankEntry shipped, own;
  shipped.Name = own.Name = QStringLiteral("Relé-L 8×8 for 1 kW");
  shipped.ListRow = 3;
  own.ListRow = 14;
  own.IsOwn = true;
  // The key cannot be the name alone. With equal keys, a selection kept from one ranking to the
  // next could jump to the other tuner.
  EXPECT_NE(RankTunerKey(shipped), RankTunerKey(own));
}

// Measured in the shack through a feed line with more loss than the cable set in the
// window: the points that get a negative resistance at the antenna are left out of the
// ranking and counted, as points no antenna can have.
TEST(TunerRank, PointsTheFeedLineCannotHaveGivenAreLeftOut) {
  LocaleGuard point(QLocale::c());
  const TTunerDefs defs = ShippedTuners();
  TS1PData data;
  double refOhm = 0;
  QString error;
  ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/magloop_20m_cal__20m310322.s1p"), data,
                      refOhm, error));
  TWindow w(defs);
  w.Fields.cbCable = true;
  w.Fields.cbCableType = 0;  // RG-58A/U
  CableTypeChanged(w.Fields);
  w.Fields.edLength = 20.0;
  // Describes the cable as set above. It is used below to work out, independently of the ranking,
  // which points end up with a negative resistance.
  const TFeedSpec feed = FeedSpecFromWindow(w.Selection, w.Fields);
  const TBand& twenty = Bands[5];
  size_t inBand = 0, negative = 0, negativeInBand = 0;
  for (const TS1PPoint& p : data) {
    const bool band = p.FreqHz >= twenty.LowMHz * 1e6 && p.FreqHz <= twenty.HighMHz * 1e6;
    // The direction -1 goes from the shack back to the antenna, removing the cable's loss. If the
    // set cable has more loss than the real one, too much is removed and the resistance falls
    // below zero.
    const bool below = ToTuner(feed, p.Z, -1, p.FreqHz).re < 0.0;
    inBand += band ? 1 : 0;
    negative += below ? 1 : 0;
    negativeInBand += band && below ? 1 : 0;
  }
  EXPECT_EQ(negative, 233u);
  // Without at least one such point inside 20 m, the two rankings below would hold the same points
  // and the test would show nothing.
  ASSERT_GT(negativeInBand, 0u);
  const TRankInput atAntenna = PrepareRanking(defs, w.Fields, data);
  // When the same data counts as measured at the antenna, no cable is removed, so the points are
  // used as they are and there is nothing to report.
  EXPECT_TRUE(atAntenna.UnusableNote.isEmpty());
  EXPECT_EQ(atAntenna.Points.size(), inBand);

  w.Fields.cbS1PRef = kS1PInShack;
  const TRankInput in = PrepareRanking(defs, w.Fields, data);
  EXPECT_EQ(in.Points.size(), inBand - negativeInBand);
  for (const TS1PPoint& p : in.Points) EXPECT_GE(ToTuner(feed, p.Z, -1, p.FreqHz).re, 0.0);
  // The note counts the whole measurement, 233 points, and not only those inside the band, though
  // only the latter reduce the points ranked.
  EXPECT_EQ(in.UnusableNote,
            "233 punkter med R < 0 ved antennen brukes ikke (mer tap enn kabelen har: stemmer kabel og lengde?)");
  const TRankResult r = ComputeRanking(in);
  EXPECT_TRUE(RankCaption(r).endsWith(" " + in.UnusableNote + ".")) << RankCaption(r).toStdString();
  for (const TRankEntry& e : r.Entries) EXPECT_LT(e.WorstTotalLossDB, 90.0) << e.Name.toStdString();
}
