/*
 * Checks the Norwegian texts and the numbers derived from a loaded antenna measurement: its info
 * line, label and warning, its origin, the frequency to work at, and the impedances carried back
 * through a feed line. S1PInfoText makes the info string, which S1PLabel then takes together with
 * the points and extends with a warning, so the tests run the two in that order. Tests that
 * compare formatted numbers set a locale first, because the decimal separator follows it. The
 * small measurement kLoop is shared and constant; a test that needs other metadata works on a
 * copy.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "app/antennatexts.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"

namespace {
// Frequencies are in Hz and rise from 13.65 to 14.35 MHz in uneven steps, so the index of the
// nearest point cannot be guessed from the frequency's share of the range.
const TS1PData kLoop = {{13.65e6, {50, 0}}, {14.0e6, {40, 3}}, {14.2e6, {45, 1}}, {14.35e6, {60, -2}}};
}

TEST(AntennaTexts, MeasurementLabel) {
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString info = S1PInfoText("loop.s1p", kLoop, 50.0);
  EXPECT_EQ(info, "loop.s1p: 4 punkter, 13.650 – 14.350 MHz (målt mot 50 Ω)");
  // The end points count as covered: 14.35 MHz gives index 3, while 13.649 MHz, 1 kHz under the
  // first point, is out of range with index -1. 14.1 MHz lies 0.1 MHz from both 14.0 and 14.2, and
  // the earlier index 1 wins. A measurement that is loaded but not in use is grey and has no
  // nearest point either.
  const struct {
    const char* name;
    bool loaded;
    bool uses;
    double freqMHz;
    const char* text;
    TS1PLabelColor color;
    bool outOfRange;
    int32_t nearest;
  } cases[] = {
      {"nothing loaded", false, true, 14.0, "Ingen antennemåling lastet.", TS1PLabelColor::Grey, false, -1},
      {"typed impedance only", true, false, 14.0,
       "loop.s1p: 4 punkter, 13.650 – 14.350 MHz (målt mot 50 Ω)  –  ikke i bruk (antenne fra angitt impedans)",
       TS1PLabelColor::Grey, false, -1},
      {"just below", true, true, 13.649, "loop.s1p: 4 punkter, 13.650 – 14.350 MHz (målt mot 50 Ω)  –  gjelder ikke 13.649 MHz",
       TS1PLabelColor::OutOfRange, true, -1},
      {"on the last point", true, true, 14.35, "loop.s1p: 4 punkter, 13.650 – 14.350 MHz (målt mot 50 Ω)",
       TS1PLabelColor::Normal, false, 3},
      {"tie goes to the first", true, true, 14.1, "loop.s1p: 4 punkter, 13.650 – 14.350 MHz (målt mot 50 Ω)",
       TS1PLabelColor::Normal, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case with no points still passes the info of the loaded file, so its expected text also
    // shows that S1PLabel leaves the info out when the data are empty.
    const TS1PLabel l = S1PLabel(c.loaded ? kLoop : TS1PData{}, info, c.uses, c.freqMHz);
    EXPECT_EQ(l.Text, QString::fromUtf8(c.text));
    // The warning is the part after the info, which the bar shows first.
    const qsizetype dash = l.Text.indexOf(QStringLiteral("  –  "));
    // The separator is five characters, a dash with two blanks on each side, hence the 5. The dash
    // inside the frequency range has single blanks and is not found by this search.
    EXPECT_EQ(l.Warning, dash < 0 ? QString() : l.Text.mid(dash + 5));
    EXPECT_EQ(l.Color, c.color);
    EXPECT_EQ(l.OutOfRange, c.outOfRange);
    EXPECT_EQ(l.NearestPoint, c.nearest);
  }
  // The middle is the mean of the lowest and highest frequency, held within the two limits given:
  // (13.65 + 14.35) / 2 = 14.0, while (100 + 200) / 2 = 150 is cut to 75.
  EXPECT_DOUBLE_EQ(MeasurementMiddleMHz(kLoop, 0.1, 75.0), 14.0);
  EXPECT_DOUBLE_EQ(MeasurementMiddleMHz({{100e6, {}}, {200e6, {}}}, 0.1, 75.0), 75.0);
}

// Opening a measurement keeps a frequency it covers; any other moves to the lowest
// amateur band the file reaches into, or to its middle when it reaches none.
TEST(AntennaTexts, WorkingFrequencyOfAnOpenedMeasurement) {
  // Builds three points of 50 Ω at the low end, the middle and the high end, taking MHz and
  // storing Hz.
  const auto span = [](double lowMHz, double highMHz) {
    return TS1PData{{lowMHz * 1e6, {50, 0}}, {(lowMHz + highMHz) / 2 * 1e6, {50, 0}}, {highMHz * 1e6, {50, 0}}};
  };
  // A band's own frequency is used only if the file covers it: 14.25 to 14.6 MHz misses 14.2, so
  // the nearer end 14.25 is taken. The 160 m case starts at 33.65 MHz, above the file's end at 30,
  // so that the frequency has to move. For 100 to 200 MHz the middle, 150, is limited to 75.
  const struct {
    const char* name;
    TS1PData data;
    double freqMHz;
    double expected;
  } cases[] = {
      {"covered: kept", span(13.65, 14.35), 14.1, 14.1},
      {"on the last point: kept", span(13.65, 14.35), 14.35, 14.35},
      {"below: the band's centre", span(13.65, 14.35), 3.5, 14.2},
      {"above: the band's centre", span(28.0, 30.0), 50.5, 28.5},
      {"wide file: its lowest band, 60 m", span(5.0, 200.0), 3.5, 5.36},
      {"from 50 kHz: 160 m", span(0.05, 30.0), 3.65 + 30.0, 1.85},
      {"part of a band: the nearest end of the file", span(14.25, 14.6), 7.1, 14.25},
      {"just the band's edge", span(7.2, 7.5), 3.5, 7.2},
      {"no band: the middle", span(8.0, 9.0), 3.5, 8.5},
      {"above every band and the field: the field's top", span(100.0, 200.0), 3.5, 75.0},
      {"nothing loaded: kept", TS1PData{}, 3.5, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MeasurementWorkingMHz(c.data, c.freqMHz, 0.1, 75.0), c.expected, 1e-9);
  }
}

TEST(AntennaTexts, StatusLine) {
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  TFeedSpec feed;
  feed.UseCable = false;
  EXPECT_EQ(CalcStatusText(512, 2.34, 3.5e6, feed), "Ferdig: 512 × 512 punkter på 2,3 s (3,500 MHz)");
  feed.UseCable = true;
  feed.LengthM = 27.5;
  // Only the start is compared, up to the cable length; the text that follows it is not fixed by
  // this test.
  EXPECT_TRUE(
      CalcStatusText(60, 0.05, 14.2e6, feed).startsWith("Ferdig: 60 × 60 punkter på 50 ms (14,200 MHz), 27,5 m "));
}

TEST(AntennaTexts, MeasurementInTheShackIsCarriedBackToTheAntenna) {
  TFeedSpec feed;
  feed.UseCable = true;
  feed.LengthM = 10.0;
  // With false the points were measured at the antenna already, so the 40 Ω stays as it is
  // although the feed has 10 m of cable.
  const TS1PData atAntenna = S1PAtAntenna(kLoop, false, feed);
  EXPECT_DOUBLE_EQ(atAntenna[1].Z.re, 40.0);
  const TS1PData back = S1PAtAntenna(kLoop, true, feed);
  // Each point goes through the cable at its own frequency, since the phase shift along a line
  // depends on frequency. The trip back and forth must return the measured value within 1e-6 Ω.
  for (size_t i = 0; i < kLoop.size(); ++i) {
    SCOPED_TRACE(i);
    // Carried forward again it is the measured impedance.
    const complex z = ToTuner(feed, back[i].Z, +1, kLoop[i].FreqHz);
    EXPECT_NEAR(z.re, kLoop[i].Z.re, 1e-6);
    EXPECT_NEAR(z.im, kLoop[i].Z.im, 1e-6);
  }
}

// The range is lowest to highest frequency whatever the order of the file; points no
// antenna can have are counted in the label by reason.
TEST(AntennaTexts, UnsortedAndUnusablePoints) {
  LocaleGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
  const TS1PData descending = {{30e6, {50, 0}}, {20e6, {40, 3}}, {10e6, {45, 1}}, {0.1e6, {60, -2}}};
  const QString info = S1PInfoText("down.s1p", descending, 50.0);
  EXPECT_EQ(info, "down.s1p: 4 punkter, 0.100 – 30.000 MHz (målt mot 50 Ω)");
  const TS1PLabel l = S1PLabel(descending, info, true, 15.0);
  EXPECT_FALSE(l.OutOfRange);
  EXPECT_EQ(l.Color, TS1PLabelColor::Normal);
  // 15 MHz is 5 MHz from both 20 and 10 MHz. The tie goes to the first in file order, index 1, not
  // to the lower frequency.
  EXPECT_EQ(l.NearestPoint, 1);
  EXPECT_DOUBLE_EQ(MeasurementMiddleMHz(descending, 0.1, 75), 15.05);
  EXPECT_TRUE(S1PLabel(descending, info, true, 30.001).OutOfRange);

  // With a resistive reference, |Γ| exceeds 1 when the resistance is negative: -3 + j1 Ω against
  // 50 Ω gives about 1.13. In the last case the point at -1 MHz has both faults but is counted
  // once, under frequency, so five points give two of each kind and one usable.
  const struct {
    const char* name;
    TS1PData data;
    const char* text;
  } cases[] = {
      {"all usable", descending, ""},
      {"one above one", {{14e6, {-3, 1}}, {14.1e6, {50, 0}}},
       "1 punkt med |Γ| > 1 brukes ikke (målingen er trolig ikke kalibrert)"},
      {"both reasons", {{0, {50, 0}}, {-1e6, {-5, 0}}, {1e6, {-1, 0}}, {2e6, {-2, 0}}, {3e6, {20, 0}}},
       "2 punkter med |Γ| > 1 brukes ikke (målingen er trolig ikke kalibrert); 2 punkter ved 0 Hz eller lavere "
       "brukes ikke"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(S1PUnusableText(c.data), QString::fromUtf8(c.text));
  }
  // Unusable points still count in the number of points and in the range: the 14.000 MHz shown
  // comes from the point that is not used.
  EXPECT_EQ(S1PInfoText("x.s1p", cases[1].data, 50.0),
            "x.s1p: 2 punkter, 14.000 – 14.100 MHz (målt mot 50 Ω)  –  1 punkt med |Γ| > 1 brukes ikke (målingen er "
            "trolig ikke kalibrert)");

  // The percentage is rounded down, 45.67 to 45, and NaN is shown as 0.
  EXPECT_EQ(S1PReadProgressText("stor.s1p", 0.4567), "Leser stor.s1p … 45 %");
  EXPECT_EQ(S1PReadProgressText("stor.s1p", std::nan("")), "Leser stor.s1p … 0 %");
}

// The bar says where the measurement came from when the file tells more than that it is
// a plain Touchstone file: program and format, the reference, the reader's notes.
TEST(AntennaTexts, MeasurementOrigin) {
  LocaleGuard comma(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  // Copies kLoop and changes only the metadata, so points and range stay the same in each case and
  // the texts differ by origin, kind of value and notes alone.
  const auto with = [](const char* format, const char* source, TS1PValues values, QStringList notes) {
    TS1PData d = kLoop;
    d.Format = QString::fromUtf8(format);
    d.Source = QString::fromUtf8(source);
    d.Values = values;
    d.Notes = notes;
    return d;
  };
  // The reference is shown where the values depend on it: reflection and normalised Z or Y. Plain
  // impedance and admittance give their unit instead, so the 20 passed with the admittances
  // appears nowhere.
  const struct {
    const char* name;
    TS1PData data;
    double ref;
    const char* origin;
    const char* info;
  } cases[] = {
      {"plain Touchstone", with("Touchstone", "", TS1PValues::Reflection, {}), 50, "",
       "m: 4 punkter, 13,650 – 14,350 MHz (målt mot 50 Ω)"},
      {"Touchstone named by its program", with("Touchstone", "AntScope2", TS1PValues::Reflection, {}), 50,
       "AntScope2, Touchstone", "m (AntScope2, Touchstone): 4 punkter, 13,650 – 14,350 MHz (målt mot 50 Ω)"},
      {"analyser CSV", with("CSV", "AntScope2", TS1PValues::Impedance, {"3 linjer uten verdi hoppet over"}), 50,
       "AntScope2, CSV",
       "m (AntScope2, CSV): 4 punkter, 13,650 – 14,350 MHz (impedans i Ω) · 3 linjer uten verdi hoppet over"},
      {"CSV of no known program", with("CSV", "", TS1PValues::Reflection, {}), 50, "CSV",
       "m (CSV): 4 punkter, 13,650 – 14,350 MHz (målt mot 50 Ω)"},
      {"two-port", with("Touchstone", "", TS1PValues::Reflection, {"S11 fra en toportsfil"}), 50, "",
       "m: 4 punkter, 13,650 – 14,350 MHz (målt mot 50 Ω) · S11 fra en toportsfil"},
      {"normalised Z", with("Touchstone", "", TS1PValues::NormalisedImpedance, {}), 75, "",
       "m: 4 punkter, 13,650 – 14,350 MHz (Z normalisert til 75 Ω)"},
      {"Touchstone 2.0 admittances", with("Touchstone 2.0", "", TS1PValues::Admittance, {}), 20, "Touchstone 2.0",
       "m (Touchstone 2.0): 4 punkter, 13,650 – 14,350 MHz (admittans i S)"},
      {"normalised Y", with("Touchstone", "", TS1PValues::NormalisedAdmittance, {}), 50, "",
       "m: 4 punkter, 13,650 – 14,350 MHz (Y normalisert til 50 Ω)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MeasurementOriginText(c.data), QString::fromUtf8(c.origin));
    EXPECT_EQ(S1PInfoText("m", c.data, c.ref), QString::fromUtf8(c.info));
    // The bar finds its warning after the notes, as before.
    const TS1PLabel label = S1PLabel(c.data, S1PInfoText("m", c.data, c.ref), true, 7.0);
    // 7 MHz lies below kLoop, so each label must end with the warning, placed after any notes.
    EXPECT_EQ(label.Text, QString::fromUtf8(c.info) + QString::fromUtf8("  –  gjelder ikke 7,000 MHz"));
  }
}
