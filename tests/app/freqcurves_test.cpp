#include "app/freqcurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "app/readout.h"
#include "app/tablejob.h"
#include "app/tunerspec.h"
#include "app/windowmodel.h"
#include "support/even_points.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/shipped_tuner.h"

namespace {

const char* const kRelay = "rele_l_7x7_binaer.tuner";
const char* const kLine = "linjetuner_2x4_3_5mhz.tuner";
const char* const kStepless = "t_lavpass_trinnlos.tuner";

TS1PData Measured(const char* name) {
  TS1PData data;
  double ref = 50.0;
  QString error;
  EXPECT_TRUE(
      LoadS1P(QStringLiteral(VINDULO_TESTDATA_DIR "/s1p/antennas/") + QString::fromUtf8(name), data, ref, error))
      << error.toStdString();
  return data;
}

// Several shipped tuners in one list, as the window lists them, with `chosen` selected.
TWindowState Catalogue(std::initializer_list<const char*> files, const char* chosen) {
  TWindowState w;
  for (const char* f : files) w.Selection.Defs.push_back(ShippedTuner(f));
  const std::vector<TTunerListRow> rows = TunerListRows(w.Selection.Defs);
  for (const TTunerListRow& r : rows) w.Selection.ComboMap.push_back(r.Index);
  const int32_t row = TunerRowByName(w.Selection.Defs, rows, ShippedTuner(chosen).Navn, false);
  w.Selection.SelectRow(row);
  ApplySelectedTuner(w.Selection, w.Fields);
  return w;
}

TFreqTunerRef RefOf(const char* file) { return TFreqTunerRef{ShippedTuner(file).Navn, false, false}; }

// The curve point of measurement point p, −1 when it was left out.
int32_t CurvePointOf(const TFreqCurves& c, int32_t p) {
  for (size_t i = 0; i < c.PointIndex.size(); ++i)
    if (c.PointIndex[i] == p) return static_cast<int32_t>(i);
  return -1;
}

void ExpectCurvesEqual(const TFreqCurves& a, const TFreqCurves& b) {
  EXPECT_EQ(a.FreqHz, b.FreqHz);
  EXPECT_EQ(a.PointIndex, b.PointIndex);
  EXPECT_EQ(a.Antenna.Swr, b.Antenna.Swr);
  EXPECT_EQ(a.Antenna.LossDB, b.Antenna.LossDB);
  ASSERT_EQ(a.Tuners.size(), b.Tuners.size());
  for (size_t t = 0; t < a.Tuners.size(); ++t) {
    EXPECT_EQ(a.Tuners[t].Name, b.Tuners[t].Name);
    EXPECT_EQ(a.Tuners[t].Swr, b.Tuners[t].Swr);
    EXPECT_EQ(a.Tuners[t].LossDB, b.Tuners[t].LossDB);
  }
  EXPECT_EQ(a.HasFixed, b.HasFixed);
  EXPECT_EQ(a.Fixed.Swr, b.Fixed.Swr);
  EXPECT_EQ(a.Fixed.LossDB, b.Fixed.LossDB);
  EXPECT_EQ(a.HoldLow.WidthKHz(), b.HoldLow.WidthKHz());
  EXPECT_EQ(a.HoldHigh.WidthKHz(), b.HoldHigh.WidthKHz());
}

TFreqCurves OnWorkers(TFreqInput input, const TFreqCurves* retuned = nullptr) {
  TFreqCurvesJob job(std::move(input), 2, retuned);
  job.Start();
  TFreqCurves c;
  while (!job.TakeResult(c)) std::this_thread::yield();
  return c;
}

struct TMeasurementCase {
  const char* File;
  bool Cable;
  int32_t S1PRef;
};

}  // namespace

// Every retuned curve is the result table's column for the same tuner: the antenna's SWR
// at the tuner's input from the table's tuner-side impedance, the best SWR, the feed
// line's and the total loss; for three real measurements (one with points |Γ| > 1) and a
// relay, a line and a stepless tuner, with and without a feed line, measured at the
// antenna and in the shack. The chosen tuner and each comparison give the table of that
// tuner chosen in the list, and the workers give what the calling thread gives.
TEST(FreqCurves, CurvesAreTheTableColumnsPointByPoint) {
  const TMeasurementCase measurements[] = {
      {"efhw_49to1_transformer_2450ohm__2450ohm_no_sma_cable.s1p", true, kS1PAtAntenna},
      {"magloop_20m_cal__20m310322.s1p", false, kS1PAtAntenna},
      {"lwa_dipole_EW__B-EW_AntennaImpedance_062222.s1p", true, kS1PInShack},
  };
  const char* const tuners[] = {kRelay, kLine, kStepless};
  for (const TMeasurementCase& m : measurements) {
    const TS1PData data = Measured(m.File);
    for (const char* chosen : tuners) {
      SCOPED_TRACE(std::string(m.File) + " " + chosen);
      TWindowState w = Catalogue({kRelay, kLine, kStepless}, chosen);
      w.Fields.cbCable = m.Cable;
      w.Fields.cbCableType = 1;
      w.Fields.edLength = 14.0;
      w.Fields.cbS1PRef = m.S1PRef;
      // The chosen tuner first, then the other two as comparisons.
      std::vector<const char*> order{chosen};
      std::vector<TFreqTunerRef> others;
      for (const char* t : tuners) {
        if (t == chosen) continue;
        order.push_back(t);
        others.push_back(RefOf(t));
      }
      const TFreqInput input = PrepareFreqCurves(w.Selection, w.Fields, data, others);
      ASSERT_EQ(input.Tuners.size(), 3u);
      const TFreqCurves curves = ComputeFreqCurves(input);
      ASSERT_FALSE(curves.Empty());
      EXPECT_EQ(curves.Unusable + static_cast<int32_t>(curves.FreqHz.size()), static_cast<int32_t>(data.size()));
      EXPECT_GE(curves.Unusable, S1PUnusableCount(data));
      EXPECT_TRUE(std::is_sorted(curves.FreqHz.begin(), curves.FreqHz.end()));

      for (size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(order[t]);
        TWindowState as = Catalogue({kRelay, kLine, kStepless}, order[t]);
        as.Fields.cbCable = m.Cable;
        as.Fields.cbCableType = 1;
        as.Fields.edLength = 14.0;
        as.Fields.cbS1PRef = m.S1PRef;
        const TResultTable table = ComputeResultTable(PrepareResultTable(as.Selection, as.Fields, data));
        ASSERT_FALSE(table.Rows.empty());
        int32_t compared = 0;
        for (const TTableRow& row : table.Rows) {
          const int32_t i = CurvePointOf(curves, row.PointIndex);
          if (i < 0) {
            EXPECT_FALSE(row.Evaluated && std::isfinite(row.ZAnt.re) && row.ZAnt.re > 0.0 && row.ZTuner.re > 0.0)
                << "point " << row.PointIndex << " left out";
            continue;
          }
          const size_t k = static_cast<size_t>(i);
          ASSERT_TRUE(row.Evaluated);
          EXPECT_EQ(curves.FreqHz[k], row.FreqHz);
          EXPECT_EQ(curves.Tuners[t].Swr[k], row.Match.SWR) << "point " << row.PointIndex;
          EXPECT_EQ(curves.Tuners[t].LossDB[k], row.TotalLossDB) << "point " << row.PointIndex;
          if (t == 0) {
            EXPECT_EQ(curves.Antenna.Swr[k], SwrOf(row.ZTuner, input.Tuners[0].Spec.Z0));
            EXPECT_EQ(curves.Antenna.LossDB[k], row.FeedLossDB);
          }
          ++compared;
        }
        EXPECT_GT(compared, 90);
      }
      ExpectCurvesEqual(OnWorkers(input), curves);
    }
  }
}

// The fixed setting is the one the readout finds at the working frequency: at a measured
// point the curve gives the readout's SWR and total loss, and so the tuner's best there;
// between points the readout of the antenna interpolated there. Moving the working
// frequency keeps the retuned curves and renews the fixed one alone.
TEST(FreqCurves, FixedCurveAtTheWorkingFrequencyIsTheReadout) {
  const TS1PData data = Measured("magloop_20m_cal__20m310322.s1p");
  for (const char* file : {kRelay, kLine, kStepless, "rele_l_ekstra_c_pi.tuner", "pi_hoypass_trinnlos.tuner"}) {
    for (const bool cable : {false, true}) {
      SCOPED_TRACE(std::string(file) + (cable ? " cable" : ""));
      TWindowState w;
      SelectShipped(w, file);
      w.Fields.cbCable = cable;
      w.Fields.edLength = 9.0;
      // A measured point (the file's frequencies are whole kHz), then between two.
      const size_t p = 200;
      w.Fields.edFreq = data[p].FreqHz / 1e6;
      TFreqInput input = PrepareFreqCurves(w.Selection, w.Fields, data, {});
      const TFreqCurves curves = ComputeFreqCurves(input);
      ASSERT_TRUE(curves.HasFixed);
      const int32_t k = CurvePointOf(curves, static_cast<int32_t>(p));
      ASSERT_GE(k, 0);
      const TCalcRecords r = CalcRecordsFromFields(w.Selection, w.Fields);
      const TPointEvaluation readout = EvaluateChartPoint(r.Spec, r.Feed, r.Loss, ZToGamma(data[p].Z, r.Spec.Z0));
      EXPECT_EQ(curves.FixedSwrAtWork, readout.Match.SWR);
      EXPECT_EQ(curves.FixedLossAtWork, readout.TotalLossDB);
      const double swr = curves.Fixed.Swr[static_cast<size_t>(k)];
      EXPECT_NEAR(swr, readout.Match.SWR, 1e-9 * readout.Match.SWR);
      EXPECT_NEAR(curves.Fixed.LossDB[static_cast<size_t>(k)], readout.TotalLossDB, 1e-9 + 1e-9 * readout.TotalLossDB);
      EXPECT_NEAR(swr, curves.Tuners[0].Swr[static_cast<size_t>(k)], 1e-9 * swr);
      // Elsewhere the kept setting is never better than the relay search, which tries
      // every setting there.
      if (TunerKindOf(r.Spec) == TTunerKind::RelayL) {
        for (size_t i = 0; i < curves.FreqHz.size(); ++i)
          EXPECT_GE(curves.Fixed.Swr[i] * (1 + 1e-9), curves.Tuners[0].Swr[i]) << i;
      }

      const double between = 0.5 * (data[p].FreqHz + data[p + 1].FreqHz);
      w.Fields.edFreq = between / 1e6;  // kept as the field shows it: to 1 kHz
      TFreqInput moved = input;
      MoveFreqWork(moved, w.Fields.edFreq * 1e6);
      const TFreqInput fresh = PrepareFreqCurves(w.Selection, w.Fields, data, {});
      EXPECT_EQ(moved.FixedSwrAtWork, fresh.FixedSwrAtWork);
      complex z;
      ASSERT_TRUE(S1PImpedanceAt(data, w.Fields.edFreq * 1e6, z));
      TTunerSpec spec = r.Spec;
      spec.FreqHz = w.Fields.edFreq * 1e6;
      if (!cable) {
        EXPECT_EQ(moved.FixedSwrAtWork, EvaluateChartPoint(spec, r.Feed, r.Loss, ZToGamma(z, spec.Z0)).Match.SWR);
      }
      const TFreqCurves renewed = OnWorkers(moved, &curves);
      ExpectCurvesEqual(renewed, ComputeFreqCurves(fresh));
    }
  }
}

// A made-up antenna whose SWR rises in straight lines on both sides of 14.1 MHz, eight kHz
// per unit of SWR below and twenty above, seen through a tuner that bypasses it there
// (SWR ≤ 1.2): the fixed setting is the antenna alone, SWR 1.5 lies 4 kHz below and 10
// kHz above, SWR 2 at 8 and 20 kHz; the points are 3 kHz apart, so the crossings below
// fall between points.
TEST(FreqCurves, FixedSettingHoldsOverTheKnownWidth) {
  const auto swrAt = [](double fMHz) {
    const double d = (fMHz - 14.1) * 1e3;  // kHz
    return d < 0 ? 1.0 - d / 8.0 : 1.0 + d / 20.0;
  };
  const TS1PData data = EvenPoints(51, 14.05, 14.2, [&](double f) { return complex{50.0 * swrAt(f), 0.0}; });
  TWindowState w;
  w.Selection.ComboMap = {kCustomTunerRow};
  w.Selection.Selected = kCustomTunerRow;
  ApplySelectedTuner(w.Selection, w.Fields);
  w.Fields.cbBypass = true;
  w.Fields.edFreq = 14.1;
  const TFreqCurves c = ComputeFreqCurves(PrepareFreqCurves(w.Selection, w.Fields, data, {}));
  ASSERT_TRUE(c.HasFixed);
  ASSERT_TRUE(c.HoldLow.Reached);
  EXPECT_NEAR(c.HoldLow.LowHz, 14.096e6, 1e-3);
  EXPECT_NEAR(c.HoldLow.HighHz, 14.110e6, 1e-3);
  EXPECT_NEAR(c.HoldLow.WidthKHz(), 14.0, 1e-6);
  EXPECT_NEAR(c.HoldHigh.WidthKHz(), 28.0, 1e-6);
  EXPECT_FALSE(c.HoldLow.LowAtEdge || c.HoldLow.HighAtEdge || c.HoldHigh.LowAtEdge || c.HoldHigh.HighAtEdge);
  {
    LocaleGuard comma{QLocale(QLocale::NorwegianBokmal, QLocale::Norway)};
    const QString caption = FreqCaption(c);
    EXPECT_TRUE(caption.contains(
        QStringLiteral("Fast innstilling fra 14,100 MHz: SWR ≤ 1,5 over 14,0 kHz, ≤ 2,0 over 28,0 kHz.")))
        << caption.toStdString();
    // The copied values as the window shows them, in the user's notation.
    const TFreqValueTable values = FreqValueTable(c);
    ASSERT_EQ(values.Header.size(), 1 + 2 * 3);
    EXPECT_EQ(values.Header[5], QStringLiteral("Fast innstilling: SWR"));
    // At 14.05 MHz the antenna alone, and so the bypassed setting, has SWR 1 + 50/8.
    const QStringList& first = values.Rows[0];
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ((QStringList{first[0], first[1], first[2], first[5], first[6]}),
              (QStringList{"14,0500", "7,25", "0,00", "7,25", "0,00"}));
  }
}

// The range on its own: the ends interpolated, a side that never crosses runs to the
// measurement's edge, a limit missed at the working frequency gives no range, and a point
// that cannot be matched (SWR 10⁶) ends the range at the point before it.
TEST(FreqCurves, HoldRangeEnds) {
  const TDoubleArr f{1.0e6, 2.0e6, 3.0e6, 4.0e6, 5.0e6};
  struct TCase {
    const char* Name;
    TDoubleArr Swr;
    double WorkHz, WorkSwr, Limit;
    bool Reached;
    double Low, High;
    bool LowEdge, HighEdge;
  } const cases[] = {
      {"crossings between points", {3.0, 2.0, 1.0, 1.5, 2.5}, 3.0e6, 1.0, 2.0, true, 2.0e6, 4.5e6, false, false},
      {"open above", {3.0, 2.0, 1.0, 1.1, 1.2}, 3.0e6, 1.0, 1.5, true, 2.5e6, 5.0e6, false, true},
      {"open both", {1.2, 1.1, 1.0, 1.1, 1.2}, 3.0e6, 1.0, 1.5, true, 1.0e6, 5.0e6, true, true},
      {"missed at the working frequency", {1.0, 1.0, 1.8, 1.0, 1.0}, 3.0e6, 1.8, 1.5, false, 0, 0, false, false},
      {"working frequency between points",
       {3.0, 1.2, 1.4, 1.9, 3.0},
       2.5e6,
       1.1,
       1.5,
       true,
       2.0e6 - 1.0e6 / 6.0,
       3.2e6,
       false,
       false},
      {"no match beyond", {1e6, 1.2, 1.0, 1.2, 1e6}, 3.0e6, 1.0, 2.0, true, 2.0e6, 4.0e6, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFreqHold h = FreqHoldRange(f, c.Swr, c.WorkHz, c.WorkSwr, c.Limit);
    EXPECT_EQ(h.Reached, c.Reached);
    if (!c.Reached) {
      EXPECT_EQ(h.WidthKHz(), 0.0);
      continue;
    }
    // To the hertz: a point of SWR 10⁶ puts the crossing within a hertz of the point before.
    EXPECT_NEAR(h.LowHz, c.Low, 1.0);
    EXPECT_NEAR(h.HighHz, c.High, 1.0);
    EXPECT_EQ(h.LowAtEdge, c.LowEdge);
    EXPECT_EQ(h.HighAtEdge, c.HighEdge);
  }
}

// Points no antenna can have are left out and counted: |Γ| > 1 and 0 Hz in the file, and
// a point measured in the shack that the lossy feed line turns into a negative resistance
// at the antenna. The caption says how many and why.
TEST(FreqCurves, UnusablePointsAreLeftOutAndCounted) {
  TWindowState w;
  SelectShipped(w, kRelay);
  w.Fields.cbCable = true;
  w.Fields.cbCableType = 0;
  w.Fields.edLength = 40.0;
  w.Fields.cbS1PRef = kS1PInShack;
  w.Fields.edFreq = 14.0;
  TS1PData data = EvenPoints(20, 13.0, 15.0, [](double f) { return complex{30.0 + f, 10.0}; });
  data[3].Z = complex{-5.0, 20.0};  // |Γ| > 1
  data[7].FreqHz = 0.0;
  data[11].Z = complex{0.01, 49.0};  // |Γ| just below 1 in the shack: beyond 1 at the antenna
  const TFreqCurves c = ComputeFreqCurves(PrepareFreqCurves(w.Selection, w.Fields, data, {}));
  EXPECT_EQ(c.Unusable, 3);
  EXPECT_EQ(c.FreqHz.size(), 17u);
  for (const int32_t p : {3, 7, 11}) EXPECT_LT(CurvePointOf(c, p), 0) << p;
  const QString caption = FreqCaption(c);
  EXPECT_TRUE(caption.contains(QStringLiteral("1 punkt med |Γ| > 1"))) << caption.toStdString();
  EXPECT_TRUE(caption.contains(QStringLiteral("1 punkt gir ingen mulig antenne med fødekabelen")))
      << caption.toStdString();

  // The typed impedance, or nothing measured: no curves, and why.
  w.Fields.cbAntSrc = 1;
  EXPECT_TRUE(ComputeFreqCurves(PrepareFreqCurves(w.Selection, w.Fields, data, {})).Empty());
  w.Fields.cbAntSrc = 0;
  const TFreqCurves none = ComputeFreqCurves(PrepareFreqCurves(w.Selection, w.Fields, {}, {}));
  EXPECT_TRUE(none.Empty());
  EXPECT_FALSE(FreqCaption(none).isEmpty());
}

// Comparisons are chosen by the tuner list's rows, at most two beside the chosen tuner
// (the oldest gives way); the chosen tuner itself and a tuner no longer listed are not
// drawn twice or at all.
TEST(FreqCurves, ComparisonsFromTheTunerList) {
  TWindowState w = Catalogue({kRelay, kLine, kStepless, "pi_lavpass_trinnlos.tuner"}, kRelay);
  std::vector<TFreqTunerRef> list;
  for (const char* f : {kLine, kStepless, kStepless, "pi_lavpass_trinnlos.tuner"})
    list = WithComparison(list, RefOf(f), true);
  EXPECT_EQ(list, (std::vector<TFreqTunerRef>{RefOf(kStepless), RefOf("pi_lavpass_trinnlos.tuner")}));
  list = WithComparison(list, RefOf(kStepless), false);
  list = WithComparison(list, RefOf(kLine), false);
  EXPECT_EQ(list, (std::vector<TFreqTunerRef>{RefOf("pi_lavpass_trinnlos.tuner")}));

  TFreqTunerRef ref;
  ASSERT_TRUE(FreqTunerRefOfRow(w.Selection, FreqTunerRow(w.Selection, RefOf(kLine)), ref));
  EXPECT_EQ(ref, RefOf(kLine));
  ASSERT_TRUE(FreqTunerRefOfRow(w.Selection, 0, ref));
  EXPECT_TRUE(ref.Custom);

  const TS1PData data = Measured("magloop_20m_cal__20m310322.s1p");
  const TFreqInput in = PrepareFreqCurves(
      w.Selection, w.Fields, data,
      {RefOf(kRelay), TFreqTunerRef{"finnes ikke", false, false}, RefOf(kLine), TFreqTunerRef{QString(), false, true}});
  ASSERT_EQ(in.Tuners.size(), 3u);
  EXPECT_EQ(in.Tuners[0].Name, ShippedTuner(kRelay).Navn);
  EXPECT_EQ(in.Tuners[1].Name, ShippedTuner(kLine).Navn);
  EXPECT_EQ(in.Tuners[1].Kind, TTunerKind::Line);
  EXPECT_EQ(in.Tuners[2].Name, QStringLiteral("Egendefinert (binære releer)"));
}
