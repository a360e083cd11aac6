#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/bands.h"
#include "app/exports.h"
#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/report.h"
#include "app/resulttable.h"
#include "app/tunerrank.h"
#include "io/folders.h"
#include "io/numtext.h"
#include "io/tunerlib.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"

namespace {

TTunerDefs ShippedTuners() {
  TTunerDefs defs;
  LoadTunerFolder(QStringLiteral(VINDULO_DATA_DIR "/predefinerte"), false, defs, nullptr);
  return defs;
}

// A smooth load over 40 m, a stretch between bands, 20 m and 10 m: few enough points that
// every one is a row of the result table.
TS1PData Measurement() {
  const auto load = [](double f) { return complex{14.0 + 4.0 * f, 35.0 * std::cos(0.5 * f) - 2.0 * f}; };
  return Joined({EvenPoints(30, 6.9, 7.2, load), EvenPoints(10, 8.0, 9.0, load), EvenPoints(40, 14.0, 14.35, load),
                 EvenPoints(12, 28.0, 28.3, load)});
}

struct TWindow {
  TTunerSelection Selection;
  TWindowFields Fields;

  explicit TWindow(const TTunerDefs& defs) {
    Selection.Defs = defs;
    for (const TTunerListRow& row : TunerListRows(defs)) Selection.ComboMap.push_back(row.Index);
    Choose(0);
  }
  void Choose(int32_t row) {
    Selection.SelectRow(row);
    ApplySelectedTuner(Selection, Fields);
  }
  int32_t RowOf(const QString& nameStart) const {
    const std::vector<TTunerListRow> rows = TunerListRows(Selection.Defs);
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r].Index >= 0 && Selection.Defs[static_cast<size_t>(rows[r].Index)].Navn.startsWith(nameStart))
        return static_cast<int32_t>(r);
    return -1;
  }
  TReportData Report(const TS1PData& data, const QString& info = QStringLiteral("måling.s1p")) const {
    return ComputeReport(PrepareReport(QStringLiteral("Vindulo 0.9.14"), QDateTime(QDate(2027, 1, 4), QTime(9, 5)),
                                       Selection, Fields, TReportMeasurement{data, info}));
  }
};

const TRankEntry* EntryNamed(const TRankResult& r, const QString& name) {
  for (const TRankEntry& e : r.Entries)
    if (e.Name == name) return &e;
  return nullptr;
}

}  // namespace

// The per-band table is the result table's rows, band by band: the smallest and the
// largest best SWR and the largest loss of the rows the window shows for the same
// settings; the stresses are the ranking's cells, and for a tuner the user has not
// changed its row is that tuner's row of the "Tunervalg" tab.
TEST(Report, BandTableIsTheResultTableBandByBand) {
  const TTunerDefs defs = ShippedTuners();
  const TS1PData data = Measurement();
  const struct {
    const char* name;
    const char* tuner;  // start of the listed tuner's name; empty for the custom tuner
    bool changed;       // a value of the tuner changed in the window
    bool cable;
  } cases[] = {
      {"custom tuner with its own step", "", true, false},
      {"listed relay tuner as its file has it, through coax", "Relé-L 8×8", false, true},
      {"stepless T tuner", "T høypass", false, false},
      {"line tuner", "Linjetuner", false, true},
      {"listed relay tuner with a changed bank", "Relé-L 7×7, binær", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWindow w(defs);
    w.Fields.edPower = 200.0;
    w.Fields.cbCable = c.cable;
    w.Fields.cbCableType = 1;
    CableTypeChanged(w.Fields);
    w.Fields.edLength = 9.0;
    if (*c.tuner) {
      const int32_t row = w.RowOf(QString::fromUtf8(c.tuner));
      ASSERT_GE(row, 0);
      w.Choose(row);
    }
    if (c.changed) {
      w.Fields.seCBits = 6;
      TunerFieldChanged(w.Selection, TTunerField::seCBits, w.Fields);
    }
    const TReportData report = w.Report(data);

    TWindow shown = w;
    const TResultTable table = BuildResultTable(shown.Selection, shown.Fields, data);
    ASSERT_EQ(table.Rows.size(), data.size());
    ASSERT_EQ(report.BandTable.Rows.size(), 3u);  // 40 m, 20 m, 10 m
    const TRankResult ranking = ComputeRanking(PrepareRanking(defs, w.Fields, data));
    const TRankTable rankTable = BuildRankTable(ranking);
    const TRankEntry* listed = EntryNamed(ranking, w.Selection.Listed() ? w.Selection.WorkingCopy().Navn : QString());
    if (*c.tuner) {
      ASSERT_NE(listed, nullptr);
    }

    for (const TReportRow& row : report.BandTable.Rows) {
      SCOPED_TRACE(row.join(u' ').toStdString());
      ASSERT_EQ(row.size(), 8);
      const int32_t band =
          static_cast<int32_t>(std::find_if(Bands.begin(), Bands.end(),
                                            [&](const TBand& b) { return QString::fromUtf8(b.Name) == row[0]; }) -
                               Bands.begin());
      ASSERT_LT(band, kBandCount);
      double best = 1e9, worst = 0.0, loss = -1.0;
      int points = 0;
      for (const TTableRow& r : table.Rows) {
        if (!FrequencyInBand(Bands[static_cast<size_t>(band)], r.FreqHz / 1e6)) continue;
        ++points;
        best = std::min(best, r.Match.SWR);
        worst = std::max(worst, r.Match.SWR);
        loss = std::max(loss, r.TotalLossDB);
      }
      EXPECT_EQ(row[1], QString::number(points));
      EXPECT_EQ(row[2], RankSwrText(best));
      EXPECT_EQ(row[3], RankSwrText(worst));
      EXPECT_EQ(row[4], FormatLocal("%.2f", loss));
      if (c.changed || !listed) continue;
      // The same tuner as the ranking computes it from its file.
      const size_t at = static_cast<size_t>(std::distance(ranking.Entries.data(), listed));
      QStringList ranked;
      for (size_t k = 0; k < rankTable.Columns.size(); ++k)
        if (rankTable.Columns[k].Band == band) ranked << rankTable.Rows[at][k].Text;
      EXPECT_EQ(row.mid(3), ranked);
    }
    EXPECT_TRUE(report.BandTable.Note.startsWith(QStringLiteral("Effekt: "))) << report.BandTable.Note.toStdString();
    EXPECT_TRUE(report.BandTable.Note.contains(QStringLiteral("200 W fra senderen")))
        << report.BandTable.Note.toStdString();
  }
}

TEST(Report, SaysWhatWasCompared) {
  // The shipped folder is the program's: its tuners are the predefined ones.
  SetProgramFolder(QStringLiteral(VINDULO_DATA_DIR));
  struct TRestore {
    ~TRestore() { SetProgramFolder(QString()); }
  } restore;
  TTunerDefs defs = ShippedTuners();
  // A long name, with a word longer than any line, stands whole in the report.
  const QString longName = QStringLiteral("Relé-L med en svært lang betegnelse som ") + QString(150, u'x') +
                           QStringLiteral(" og enda flere ord etter det lange ordet");
  const auto it =
      std::find_if(defs.begin(), defs.end(), [](const TTunerDef& d) { return d.Navn.startsWith("Relé-L 8×8"); });
  ASSERT_NE(it, defs.end());
  it->Navn = longName;
  it->Kilde = QStringLiteral("Målt av LA1ABC, æøå");
  TWindow w(defs);
  w.Choose(w.RowOf(longName));
  w.Fields.cbCable = true;
  w.Fields.cbCableType = 1;
  CableTypeChanged(w.Fields);
  w.Fields.edLength = 15.0;
  w.Fields.cbS1PRef = kS1PInShack;
  w.Fields.edFreq = 14.1;
  const TReportData report = w.Report(Measurement(), QStringLiteral("dipol.s1p: 92 punkter"));

  EXPECT_EQ(report.Program, "Vindulo 0.9.14");
  EXPECT_EQ(report.MadeText, "Laget 04.01.2027 kl. 09:05");
  ASSERT_EQ(report.Sections.size(), 4u);
  const QStringList& tuner = report.Sections[0].Lines;
  EXPECT_EQ(report.Sections[0].Title, "Tuner");
  EXPECT_EQ(tuner.value(0), longName);
  EXPECT_EQ(tuner.value(1), "Type: L (releer), predefinert tuner");
  EXPECT_TRUE(tuner.contains(QStringLiteral("Kilde: Målt av LA1ABC, æøå")));
  EXPECT_TRUE(tuner.contains(QStringLiteral("Sikkerhet: Anslått")));
  EXPECT_TRUE(tuner.contains(QStringLiteral("Oppgitt maks effekt 1000 W; senderen gir 100 W.")));
  EXPECT_EQ(report.Sections[1].Lines, (QStringList{"dipol.s1p: 92 punkter", "Målt i shacken (kabelen er med)."}));
  const QStringList& feed = report.Sections[2].Lines;
  EXPECT_EQ(feed.value(0), CableName(1) + QStringLiteral(", 15.00 m"));
  EXPECT_EQ(feed.value(1), "Balun ved tuneren: Ingen");
  EXPECT_TRUE(feed.value(2).startsWith("Elektrisk lengde på 14.100 MHz: ")) << feed.value(2).toStdString();
  EXPECT_EQ(report.Sections[3].Lines.value(0), "Q for spolen: 200");  // the file's own coil Q

  // The map of the working frequency, every cell of it computed.
  EXPECT_EQ(report.MapN, kReportMapCells);
  ASSERT_EQ(report.Cells.size(), static_cast<size_t>(kReportMapCells) * kReportMapCells);
  EXPECT_TRUE(std::all_of(report.Cells.begin(), report.Cells.end(), [](const TMapCell& c) { return c.Done; }));
  EXPECT_DOUBLE_EQ(report.FreqHz, 14.1e6);
  EXPECT_TRUE(report.CurveShown);
  EXPECT_EQ(report.Curve.size(), Measurement().size());
  EXPECT_TRUE(report.CurveNote.isEmpty());
  EXPECT_FALSE(report.SweepCaption.contains(QStringLiteral("Klikk")));
  // SWR and loss against frequency: the antenna alone, the chosen tuner retuned at every
  // usable point, and held at its setting of the working frequency.
  EXPECT_EQ(report.Freq.FreqHz.size(), Measurement().size());
  ASSERT_EQ(report.Freq.Tuners.size(), 1u);
  EXPECT_EQ(report.Freq.Tuners[0].Name, longName);
  EXPECT_TRUE(report.Freq.HasFixed);
  EXPECT_TRUE(report.FreqCaption.startsWith(QStringLiteral("SWR og samlet tap"))) << report.FreqCaption.toStdString();
  EXPECT_FALSE(report.FreqCaption.contains(QStringLiteral("Klikk")));
  EXPECT_EQ(report.Sweep.Bands, (TIntArr{3, 5, 9}));

  // The ranking's best five, the columns that decide the order.
  ASSERT_EQ(report.RankTop.Rows.size(), 5u);
  EXPECT_EQ(report.RankTop.Header.value(1), "Tuner");
  for (size_t r = 0; r < 5; ++r) EXPECT_EQ(report.RankTop.Rows[r].value(0), QString::number(r + 1));
  EXPECT_TRUE(report.RankTop.Note.endsWith(QStringLiteral("De 5 beste av 12 tunere.")))
      << report.RankTop.Note.toStdString();
}

// With the typed impedance as the antenna there is nothing to take band by band: the
// report says why, as the window's pages do, and still has its map and marker.
TEST(Report, TypedImpedanceHasNoBandsButAMap) {
  TWindow w(ShippedTuners());
  w.Fields.cbAntSrc = kAntennaTyped;
  w.Fields.edAntR = 25.0;
  w.Fields.edAntX = -40.0;
  const TReportData report = w.Report(Measurement());
  EXPECT_EQ(report.Sections[1].Lines, (QStringList{QStringLiteral("Angitt antenneimpedans: 25.0 − j40.0 Ω")}));
  EXPECT_EQ(report.Sections[2].Lines, (QStringList{"Ingen fødekabel: antennen er koblet rett på tuneren."}));
  EXPECT_TRUE(report.BandTable.Rows.empty());
  EXPECT_TRUE(report.BandTable.Note.startsWith("Antennen er hentet fra angitt impedans"))
      << report.BandTable.Note.toStdString();
  EXPECT_TRUE(report.RankTop.Rows.empty());
  EXPECT_TRUE(report.Sweep.Bands.empty());
  EXPECT_TRUE(report.Freq.Empty());
  EXPECT_FALSE(report.FreqCaption.isEmpty());
  EXPECT_TRUE(report.TypedAntenna);
  EXPECT_FALSE(report.CurveShown);
  EXPECT_EQ(report.Cells.size(), static_cast<size_t>(kReportMapCells) * kReportMapCells);
}

// The proposed name follows the rule of the other saved files: the tuner's name as an
// own tuner's file is named, the frequency with "." whatever the regional separator.
TEST(Report, ProposedFileNames) {
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  const struct {
    const char* tuner;
    bool modified;
    double hz;
    const char* expected;
  } cases[] = {
      {"", false, 3.5e6, "rapport_egendefinert_3.500MHz.pdf"},
      {"Relé-L 8×8 for 1 kW", false, 7.1e6, "rapport_rele-l_8x8_for_1_kw_7.100MHz.pdf"},
      {"A/B\\C:D*E?F<G>|", false, 14.2e6, "rapport_abcdefg_14.200MHz.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tuner);
    EXPECT_EQ(ReportFileName(QString::fromUtf8(c.tuner), c.modified, c.hz), QString::fromUtf8(c.expected));
  }
  // A modified tuner says so, as a saved map does; a long name is cut.
  EXPECT_EQ(ReportFileName("Tuner", true, 1.8e6), "rapport_" + ExportNamePart("Tuner", true) + "_1.800MHz.pdf");
  EXPECT_NE(ReportFileName("Tuner", true, 1.8e6), ReportFileName("Tuner", false, 1.8e6));
  EXPECT_EQ(ReportFileName(QString(300, u'n'), false, 1.8e6), "rapport_" + QString(80, u'n') + "_1.800MHz.pdf");
}

// A dense measurement's curves are drawn from fewer points; in every run of neighbouring
// points the smallest and largest value of every curve stay, so the drawn envelope is the
// same, and every kept point keeps its values.
TEST(Report, ThinnedCurvesKeepTheEnvelope) {
  constexpr int32_t kPoints = 10007, kBuckets = 50;
  TFreqCurves c;
  c.Antenna.Name = "antenne";
  c.Tuners.resize(2);
  c.HasFixed = true;
  std::vector<TFreqCurve*> all{&c.Antenna, &c.Tuners[0], &c.Tuners[1], &c.Fixed};
  for (int32_t i = 0; i < kPoints; ++i) {
    c.FreqHz.push_back(1e6 + 1e3 * i);
    c.PointIndex.push_back(i);
    for (size_t k = 0; k < all.size(); ++k) {
      all[k]->Swr.push_back(1.0 + std::fabs(std::sin(0.37 * i * (k + 1))) * 5.0);
      all[k]->LossDB.push_back(std::fabs(std::cos(0.11 * i + k)));
    }
  }
  const TFreqCurves t = ThinnedFreqCurves(c, kBuckets);
  ASSERT_LT(t.FreqHz.size(), static_cast<size_t>(kBuckets) * 18);
  ASSERT_EQ(t.PointIndex.size(), t.FreqHz.size());
  EXPECT_EQ(t.FreqHz.front(), c.FreqHz.front());
  EXPECT_EQ(t.FreqHz.back(), c.FreqHz.back());
  EXPECT_TRUE(std::is_sorted(t.FreqHz.begin(), t.FreqHz.end()));
  const std::vector<const TFreqCurve*> thin{&t.Antenna, &t.Tuners[0], &t.Tuners[1], &t.Fixed};
  for (size_t k = 0; k < all.size(); ++k) {
    ASSERT_EQ(thin[k]->Swr.size(), t.FreqHz.size());
    for (size_t j = 0; j < t.FreqHz.size(); ++j) {
      const size_t i = static_cast<size_t>(t.PointIndex[j]);
      ASSERT_EQ(thin[k]->Swr[j], all[k]->Swr[i]);
      ASSERT_EQ(thin[k]->LossDB[j], all[k]->LossDB[i]);
    }
    for (int32_t b = 0; b < kBuckets; ++b) {
      const size_t first = static_cast<size_t>(kPoints) * b / kBuckets,
                   end = static_cast<size_t>(kPoints) * (b + 1) / kBuckets;
      const auto inRun = [&](const TDoubleArr& values, bool largest) {
        double want = values[first], got = largest ? -1e9 : 1e9;
        for (size_t i = first; i < end; ++i) want = largest ? std::max(want, values[i]) : std::min(want, values[i]);
        for (size_t j = 0; j < t.FreqHz.size(); ++j) {
          const size_t i = static_cast<size_t>(t.PointIndex[j]);
          if (i < first || i >= end) continue;
          const double v = &values == &all[k]->Swr ? thin[k]->Swr[j] : thin[k]->LossDB[j];
          got = largest ? std::max(got, v) : std::min(got, v);
        }
        return want == got;
      };
      EXPECT_TRUE(inRun(all[k]->Swr, true) && inRun(all[k]->Swr, false)) << "curve " << k << ", run " << b;
      EXPECT_TRUE(inRun(all[k]->LossDB, true) && inRun(all[k]->LossDB, false)) << "curve " << k << ", run " << b;
    }
  }
  // Few points stay as they are.
  TFreqCurves few = c;
  few.FreqHz.resize(100);
  EXPECT_EQ(ThinnedFreqCurves(few, kBuckets).FreqHz, few.FreqHz);
}
