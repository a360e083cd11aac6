#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/sweep.h"
#include "app/tunerspec.h"
#include "io/tunerlib.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/shipped_tuner.h"

namespace {

// n points evenly from f0 to f1 MHz over a smooth load.
TS1PData Points(int n, double f0MHz, double f1MHz) {
  return EvenPoints(n, f0MHz, f1MHz, [](double f) { return complex{15.0 + 4.0 * f, 30.0 * std::cos(0.7 * f)}; });
}

TIntArr Ascending(int n) {
  TIntArr v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

void SelectCustom(TWindowState& w) {
  w.Selection.ComboMap = {kCustomTunerRow};
  w.Selection.SelectRow(0);
  ApplySelectedTuner(w.Selection, w.Fields);
}

TSweepResult Serial(TWindowState& w, const TS1PData& data) {
  return ComputeSweep(PrepareSweep(w.Selection, w.Fields, data));
}

}  // namespace

// Points no antenna can have are left out of the sampling and of every band, and the
// caption says how many; a band with only such points is not drawn.
TEST(Sweep, UnusablePointsAreLeftOutAndCounted) {
  LocaleGuard point(QLocale::c());
  TS1PData data = Joined({Points(20, 7.0, 7.2), Points(5, 14.0, 14.35)});
  for (size_t i = 0; i < 20; i += 2) data[i].Z = {-data[i].Z.re, data[i].Z.im};  // |Γ| > 1
  for (size_t i = 20; i < 25; ++i) data[i].Z.re = -1.0;
  data.push_back({0.0, {50, 0}});
  const TIntArr picked = SweepBandSamples(data, Bands[3]);  // 40 m
  EXPECT_EQ(picked, (TIntArr{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));

  TWindowState w;
  SelectCustom(w);
  const TSweepInput input = PrepareSweep(w.Selection, w.Fields, data);
  ASSERT_EQ(input.Bands, (TIntArr{3}));
  ASSERT_EQ(input.Samples[0].size(), 10u);
  const TSweepResult sweep = ComputeSweep(input);
  for (const double v : sweep.Worst[0]) EXPECT_TRUE(std::isfinite(v) && v >= 1.0);
  const QString caption = SweepCaption(sweep, w.Fields);
  EXPECT_TRUE(caption.startsWith("Dårligste beste SWR i hvert bånd")) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(" Klikk for å velge lengde. 15 punkter med |Γ| > 1 brukes ikke (målingen er trolig "
                               "ikke kalibrert); 1 punkt ved 0 Hz eller lavere brukes ikke."))
      << caption.toStdString();

  // Nothing usable in any band: nothing drawn, and the caption says why.
  TS1PData bad = Points(10, 7.0, 7.2);
  for (TS1PPoint& p : bad) p.Z.re = -5.0;
  const TSweepResult none = Serial(w, bad);
  EXPECT_TRUE(none.Bands.empty());
  EXPECT_EQ(SweepCaption(none, w.Fields),
            "Last inn en S1P-fil som dekker minst ett amatørbånd. 10 punkter med |Γ| > 1 brukes ikke (målingen er "
            "trolig ikke kalibrert).");
  // A file without such points keeps its caption as it was.
  EXPECT_TRUE(SweepCaption(Serial(w, Points(10, 7.0, 7.2)), w.Fields).endsWith("Klikk for å velge lengde."));
}

TEST(Sweep, BandSamplingTakesEveryUsablePoint) {
  const TBand& forty = Bands[3];
  const struct {
    const char* name;
    TS1PData data;
    TIntArr expected;
  } cases[] = {
      {"10 points: all", Points(10, 7.0, 7.2), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"40 points: all", Points(40, 7.0, 7.2), Ascending(40)},
      {"none inside", Points(10, 7.3, 7.9), {}},
      // Points outside the band are not sampled.
      {"edges count, outside does not", Joined({Points(3, 6.8, 6.9), Points(2, 7.0, 7.2), Points(2, 7.3, 7.4)}), {3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SweepBandSamples(c.data, forty), c.expected);
  }
  // However many points the band has, every one counts.
  EXPECT_EQ(SweepBandSamples(Points(31, 7.0, 7.2), forty).size(), 31u);
  EXPECT_EQ(SweepBandSamples(Points(32, 7.0, 7.2), forty).size(), 32u);
  EXPECT_EQ(SweepBandSamples(Points(1000, 7.0, 7.2), forty).size(), 1000u);
}

TEST(Sweep, DrawsTheBandsTheMeasurementCovers) {
  TWindowState w;
  SelectCustom(w);
  const struct {
    const char* name;
    TS1PData data;
    int32_t source;
    TIntArr bands;
    const char* caption;  // the start of lblSweep's text
  } cases[] = {
      {"only 40 m", Points(25, 7.0, 7.2), 0, {3}, "Dårligste beste SWR i hvert bånd mot lengden av RG-58A/U (0 – 55.0 m"},
      {"between bands", Points(25, 7.3, 9.9), 0, {}, "Last inn en S1P-fil som dekker minst ett amatørbånd."},
      {"typed impedance", Points(25, 7.0, 7.2), 1, {},
       "Antennen er hentet fra angitt impedans; kabellengde-diagrammet bruker bare S1P-filen."},
      {"both", Joined({Points(20, 3.5, 3.8), Points(20, 14.0, 14.35)}), 2, {1, 5}, "Dårligste"},
      {"no file", {}, 0, {}, "Last inn en S1P-fil som dekker minst ett amatørbånd."},
  };
  LocaleGuard point(QLocale::c());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.Fields.cbAntSrc = c.source;
    const TSweepResult r = Serial(w, c.data);
    EXPECT_EQ(r.Bands, c.bands);
    ASSERT_EQ(r.Worst.size(), c.bands.size());
    for (const TDoubleArr& worst : r.Worst) EXPECT_EQ(worst.size(), 301u);
    EXPECT_TRUE(SweepCaption(r, w.Fields).startsWith(QString::fromUtf8(c.caption))) << SweepCaption(r, w.Fields).toStdString();
  }
  w.Fields.cbAntSrc = 0;
  EXPECT_EQ(SweepCaption(Serial(w, Points(25, 7.0, 7.2)), w.Fields),
            "Dårligste beste SWR i hvert bånd mot lengden av RG-58A/U (0 – 55.0 m = λ/2 ved 1.8 MHz). "
            "Grønt: alle bånd ≤ 1.5. Klikk for å velge lengde.");
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  EXPECT_TRUE(SweepCaption(Serial(w, Points(25, 7.0, 7.2)), w.Fields).contains("(0 – 55,0 m = λ/2 ved 1,8 MHz)"));
  EXPECT_TRUE(SweepCaption(Serial(w, Points(25, 7.0, 7.2)), w.Fields).contains("alle bånd ≤ 1,5."));
}

// Each value is the worst best SWR of the table's rows for the band's points with the
// feed line at that length: the sweep and the table are two roads to the same numbers.
// The sweep hands the stepless search several lengths of a point at once; every length must
// still be the worst of the table's rows at it, also the last ones, whose task is not full.
TEST(Sweep, ValuesAreTheTablesWorstAtEachLength) {
  for (const char* file : {"rele_l_7x7_binaer.tuner", "t_lavpass_trinnlos.tuner"}) {
    SCOPED_TRACE(file);
    TWindowState w;
    SelectShipped(w, file);
    w.Fields.cbCableType = 1;
    CableTypeChanged(w.Fields);
    w.Fields.FStroembalunKoaks = 1;
    const TS1PData data = Joined({Points(40, 7.0, 7.2), Points(7, 14.0, 14.35)});
    const TSweepResult sweep = Serial(w, data);
    ASSERT_EQ(sweep.Bands, (TIntArr{3, 5}));
    EXPECT_DOUBLE_EQ(sweep.MaxLen, HalfWaveAt1_8MHz(Cables[1]));

    const TS1PData forty(data.begin(), data.begin() + 40);
    for (const int32_t k : {0, 1, 150, 296, 299, 300}) {
      SCOPED_TRACE(k);
      TWindowState at = w;
      at.Fields.cbCable = true;
      at.Fields.edLength = k / 300.0 * sweep.MaxLen;
      double worst = 1.0;
      for (const TTableRow& row : BuildResultTable(at.Selection, at.Fields, forty).Rows)
        worst = std::max(worst, row.Match.SWR);
      EXPECT_EQ(sweep.Worst[0][static_cast<size_t>(k)], worst);
    }
    // The window's own feed line does not matter when the file was measured at the antenna.
    TWindowState cableOn = w;
    cableOn.Fields.cbCable = true;
    cableOn.Fields.edLength = 3.0;
    EXPECT_EQ(Serial(cableOn, data).Worst, sweep.Worst);
    // Measured in the shack, the window's line is taken off before the sweep's is put on.
    cableOn.Fields.cbS1PRef = kS1PInShack;
    EXPECT_NE(Serial(cableOn, data).Worst, sweep.Worst);
  }
}

// Green means what the caption says: at every length the sweep marks good, every usable
// point of every drawn band, evaluated as the table evaluates it with the feed line at
// that length, is at most 1.5; at those lengths and at the listed ones each band's value
// is the worst of those points. On the 10 m loop, lengths a sweep over a sample of the
// points once marked good (0.55, 0.73, 3.85 and 4.03 m) have points above 1.5.
TEST(Sweep, GreenLengthsHaveEveryBandPointAtMostOnePointFive) {
  const struct {
    const char* file;
    std::vector<int32_t> checked;  // lengths k compared with the table, good or not
    std::vector<int32_t> notGood;  // lengths k that must not be good
  } cases[] = {
      {"magloop_10m_cal__10m310322.s1p", {0, 3, 4, 21, 22, 150, 300}, {3, 4, 21, 22}},
      {"lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p", {0, 77, 150, 300}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TS1PData data;
    QString error;
    double refOhm = 0;
    ASSERT_TRUE(LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/") + QString::fromUtf8(c.file), data,
                        refOhm, error));
    TWindowState w;
    SelectCustom(w);
    w.Fields.cbCableType = 0;
    CableTypeChanged(w.Fields);
    const TSweepResult sweep = Serial(w, data);
    ASSERT_FALSE(sweep.Bands.empty());
    std::vector<bool> good(kSweepLengths, false);
    for (const auto& [k0, k1] : SweepGoodRuns(sweep))
      for (int32_t k = k0; k <= k1; ++k) good[static_cast<size_t>(k)] = true;
    for (const int32_t k : c.notGood) EXPECT_FALSE(good[static_cast<size_t>(k)]) << k;
    for (int32_t k = 0; k < kSweepLengths; ++k) {
      if (!good[static_cast<size_t>(k)] && std::find(c.checked.begin(), c.checked.end(), k) == c.checked.end()) continue;
      SCOPED_TRACE(k);
      TWindowState at = w;
      at.Fields.cbCable = true;
      at.Fields.edLength = static_cast<double>(k) / kSweepSteps * sweep.MaxLen;
      TTunerSpec spec = BuildTunerSpec(at.Selection, at.Fields);
      const TLossSpec loss = LossSpecFromWindow(at.Selection, at.Fields);
      const TFeedSpec feed = FeedSpecFromWindow(at.Selection, at.Fields);
      for (size_t b = 0; b < sweep.Bands.size(); ++b) {
        const TBand& band = Bands[static_cast<size_t>(sweep.Bands[b])];
        double worst = 1.0;
        int32_t points = 0;
        for (size_t i = 0; i < data.size(); ++i) {
          const double f = data[i].FreqHz;
          if (f < band.LowMHz * 1e6 || f > band.HighMHz * 1e6 || !S1PPointUsable(data[i])) continue;
          spec.FreqHz = f;
          const TTableRow row = BuildTableRow(spec, loss, feed, at.Fields.cbS1PRef, data, static_cast<int32_t>(i));
          if (good[static_cast<size_t>(k)]) {
            EXPECT_LE(row.Match.SWR, kSweepGoodSwr) << band.Name << " at " << f << " Hz";
          }
          worst = std::max(worst, row.Match.SWR);
          ++points;
        }
        EXPECT_GT(points, 0) << band.Name;
        EXPECT_EQ(sweep.Worst[b][static_cast<size_t>(k)], worst) << band.Name;
      }
    }
  }
}

// The numbers vindulo-cli writes as CSV: every length and every band's worst best SWR,
// in texts that read back to exactly the sweep's values.
TEST(Sweep, ValueTableReadsBackExactlyInEitherNotation) {
  TWindowState w;
  SelectShipped(w, "rele_l_7x7_binaer.tuner");
  const TSweepResult sweep = Serial(w, Joined({Points(12, 7.0, 7.2), Points(7, 14.0, 14.35)}));
  ASSERT_EQ(sweep.Bands, (TIntArr{3, 5}));
  for (const QChar point : {QChar(u'.'), QChar(u',')}) {
    SCOPED_TRACE(point.toLatin1());
    const TSweepValueTable t = SweepValueTable(sweep, point);
    EXPECT_EQ(t.Header, (QStringList{"LengthM", "40 m", "20 m"}));
    ASSERT_EQ(t.Rows.size(), static_cast<size_t>(kSweepLengths));
    const QLocale reader = point == u'.' ? QLocale::c() : QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    for (int32_t k = 0; k < kSweepLengths; ++k) {
      const QStringList& row = t.Rows[static_cast<size_t>(k)];
      ASSERT_EQ(row.size(), 3);
      bool ok = false;
      EXPECT_EQ(reader.toDouble(row[0], &ok), static_cast<double>(k) / kSweepSteps * sweep.MaxLen) << k;
      EXPECT_TRUE(ok) << row[0].toStdString();
      for (size_t b = 0; b < 2; ++b) {
        EXPECT_EQ(reader.toDouble(row[static_cast<qsizetype>(b) + 1], &ok), sweep.Worst[b][static_cast<size_t>(k)]);
        EXPECT_TRUE(ok) << row[static_cast<qsizetype>(b) + 1].toStdString();
      }
    }
  }
}

TEST(Sweep, WorkersGiveTheSerialResult) {
  const TS1PData data = Joined({Points(40, 3.5, 3.8), Points(9, 7.0, 7.2), Points(12, 10.1, 10.15)});
  for (const char* file : {"rele_l_7x7_binaer.tuner", "linjetuner_2x4_3_5mhz.tuner", "t_hoypass_trinnlos.tuner"}) {
    SCOPED_TRACE(file);
    TWindowState w;
    SelectShipped(w, file);
    w.Fields.cbCableType = 4;
    CableTypeChanged(w.Fields);
    const TSweepInput input = PrepareSweep(w.Selection, w.Fields, data);
    const TSweepResult serial = ComputeSweep(input);
    for (const int32_t workers : {2, 5}) {
      SCOPED_TRACE(workers);
      TSweepJob job(input, workers);
      job.Start();
      TSweepResult parallel;
      while (!job.TakeResult(parallel)) std::this_thread::yield();
      EXPECT_EQ(job.Progress(), 1.0);
      EXPECT_EQ(parallel.Bands, serial.Bands);
      EXPECT_EQ(parallel.MaxLen, serial.MaxLen);
      EXPECT_EQ(parallel.Worst, serial.Worst);  // bit for bit
    }
  }
}

TEST(Sweep, JobWithoutBandsFinishesAtOnceAndAStoppedJobHandsOverNothing) {
  TWindowState w;
  SelectCustom(w);
  TSweepJob empty(PrepareSweep(w.Selection, w.Fields, Points(10, 8.0, 9.0)));
  empty.Start();
  EXPECT_TRUE(empty.IsFinished());
  TSweepResult r;
  EXPECT_TRUE(empty.TakeResult(r));
  EXPECT_TRUE(r.Bands.empty());

  SelectShipped(w, "t_lavpass_trinnlos.tuner");
  TSweepJob stopped(PrepareSweep(w.Selection, w.Fields, Points(300, 1.8, 30.0)), 2);
  // Stopped before its workers start, so that no busy machine can let them finish first.
  stopped.Stop();
  stopped.Start();
  stopped.Stop();
  EXPECT_FALSE(stopped.IsFinished());
  EXPECT_FALSE(stopped.TakeResult(r));
  {
    // Destroyed while running: the destructor stops and joins.
    TSweepJob running(PrepareSweep(w.Selection, w.Fields, Points(300, 1.8, 30.0)), 2);
    running.Start();
  }
}

// A stop is seen before every point, not only between lengths (a length may hold a few
// hundred points): with the stop set no point of a length is evaluated.
TEST(Sweep, AStopIsSeenBeforeEveryPoint) {
  TWindowState w;
  SelectShipped(w, "t_lavpass_trinnlos.tuner");
  const TSweepInput input = PrepareSweep(w.Selection, w.Fields, Points(40, 3.5, 3.8));
  ASSERT_EQ(input.Bands.size(), 1u);
  TTunerSpec spec = input.Spec;
  const int32_t k = kSweepSteps / 3;
  std::atomic<bool> stop{false};
  const double worst = SweepWorstAt(input, spec, 0, k, &stop);
  EXPECT_GT(worst, 1.0);
  EXPECT_EQ(SweepWorstAt(input, spec, 0, k), worst);
  stop = true;
  EXPECT_EQ(SweepWorstAt(input, spec, 0, k, &stop), 1.0);
}

TEST(Sweep, PlotGeometryScalesAndClicks) {
  const TSweepPlot p = SweepPlotArea(600, 200, 18, 13);
  EXPECT_EQ(p.Left, 30);
  EXPECT_EQ(p.Right, 510);
  EXPECT_EQ(p.Top, 8);
  EXPECT_EQ(p.Bottom, 179);
  EXPECT_TRUE(p.Valid);
  EXPECT_FALSE(SweepPlotArea(18 + 12 + 90 + 49, 200, 18, 13).Valid);
  EXPECT_TRUE(SweepPlotArea(18 + 12 + 90 + 50, 200, 18, 13).Valid);
  EXPECT_FALSE(SweepPlotArea(600, 8 + 29 + 13 + 8, 18, 13).Valid);

  const double maxLen = HalfWaveAt1_8MHz(Cables[0]);  // RG-58A/U
  EXPECT_NEAR(maxLen, 54.96, 0.005);
  const struct {
    double swr;
    int32_t y;
  } ys[] = {{1.0, 179}, {4.0, 8}, {7.0, 8}, {1e6, 8}, {1.5, 150}, {2.5, 94}};
  for (const auto& c : ys) EXPECT_EQ(SweepY(p, c.swr), c.y) << c.swr;
  EXPECT_EQ(SweepX(p, 0.0, maxLen), 30);
  EXPECT_EQ(SweepX(p, maxLen, maxLen), 510);
  EXPECT_EQ(SweepLengthTicks(maxLen), (std::vector<int32_t>{0, 10, 20, 30, 40, 50}));
  EXPECT_EQ(SweepLengthTicks(50.0), (std::vector<int32_t>{0, 10, 20, 30, 40, 50}));
  EXPECT_EQ(SweepLengthTicks(49.99), (std::vector<int32_t>{0, 10, 20, 30, 40}));

  TSweepResult sweep;
  sweep.Bands = {3};
  sweep.Worst = {TDoubleArr(301, 2.0)};
  sweep.MaxLen = maxLen;
  const auto middle = SweepLengthAtX(p, (p.Left + p.Right) / 2, sweep);
  ASSERT_TRUE(middle.has_value());
  EXPECT_NEAR(*middle, 27.5, 0.05);
  EXPECT_EQ(SweepLengthAtX(p, p.Left, sweep), 0.0);
  EXPECT_EQ(SweepLengthAtX(p, p.Right, sweep), maxLen);
  EXPECT_FALSE(SweepLengthAtX(p, p.Left - 1, sweep).has_value());
  EXPECT_FALSE(SweepLengthAtX(p, p.Right + 1, sweep).has_value());
  EXPECT_FALSE(SweepLengthAtX(p, 200, TSweepResult{}).has_value());

  // The click switches the feed line on; edLength keeps its own range.
  TWindowFields f;
  ASSERT_FALSE(f.cbCable);
  EXPECT_TRUE(ApplySweepClick(p, (p.Left + p.Right) / 2, sweep, f));
  EXPECT_TRUE(f.cbCable);
  EXPECT_NEAR(f.edLength, 27.5, 0.05);
  f.LimitsOf(TFieldId::edLength).Max = 20.0;
  EXPECT_TRUE(ApplySweepClick(p, p.Right, sweep, f));
  EXPECT_EQ(f.edLength, 20.0);
  TWindowFields untouched;
  EXPECT_FALSE(ApplySweepClick(p, p.Left - 1, sweep, untouched));
  EXPECT_FALSE(untouched.cbCable);
  EXPECT_EQ(untouched.edLength, 20.0);
}

TEST(Sweep, GoodRunsNeedEveryBandAtMostOnePointFive) {
  TSweepResult s;
  s.Bands = {1, 3};
  s.MaxLen = 30.0;
  s.Worst = {TDoubleArr(301, 1.2), TDoubleArr(301, 3.0)};
  EXPECT_TRUE(SweepGoodRuns(s).empty());
  for (int k = 10; k <= 20; ++k) s.Worst[1][static_cast<size_t>(k)] = 1.5;  // the limit itself is good
  s.Worst[0][15] = 1.51;
  for (int k = 295; k <= 300; ++k) s.Worst[1][static_cast<size_t>(k)] = 1.0;
  s.Worst[1][0] = 1.4;
  using Runs = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(SweepGoodRuns(s), (Runs{{0, 0}, {10, 14}, {16, 20}, {295, 300}}));
  EXPECT_TRUE(SweepGoodRuns(TSweepResult{}).empty());
}

TEST(Sweep, BandColoursRepeatAfterEleven) {
  EXPECT_EQ(SweepBandRgb(0), 0x4575B4u);
  EXPECT_EQ(SweepBandRgb(3), 0xFF8000u);
  EXPECT_EQ(SweepBandRgb(10), 0xA0A000u);
  EXPECT_EQ(SweepBandRgb(11), SweepBandRgb(0));  // "4 m" has the colour of "160 m"
}
