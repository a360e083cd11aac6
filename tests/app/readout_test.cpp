/*
 * Checks the Norwegian text shown for one chart point, the helpers that format its parts, and that
 * evaluating a single point gives the numbers a map job stores. The parameterized tests run under
 * a point and a comma locale; a LocaleGuard comes first in each, and expected decimals are written
 * with "." and converted by Dec. Evaluation turns a Γ into a TPointEvaluation, the formatter turns
 * that into text, and the tests compare its lines, mostly by position. The line tuner and stepless
 * tests fill the evaluation by hand, so they exercise the formatting without the matching.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "app/readout.h"
#include "calc/mapcalc.h"
#include "core/steplesstuner.h"
#include "support/default_tuner.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"
#include "support/lossless.h"

namespace {

// The texts below are written with "."; under a comma locale every decimal point becomes ",".
struct LocaleCase {
  const char* name;
  QLocale locale;
  // Must agree with the decimal point of the locale beside it, because Dec works from this
  // character and not from the QLocale.
  QChar sep;
};

// Replaces every "." in the text, so only a period meant as a decimal point may be passed in.
// Commas already in the text stay as they are, and with "." as the separator nothing changes.
QString Dec(const char* text, QChar sep) { return QString::fromUtf8(text).replace('.', sep); }

// The custom binary tuner with the window's default fields.
TTunerSpec DefaultTuner() { return DefaultBinaryTuner(); }

// A lossless ideal tuner: a 50 Ω antenna is matched with nothing switched in.
TTunerSpec IdealTuner() {
  // With MinL and ContactL at zero no inductance remains when no relay is in, which is what lets
  // the matched point read exactly 0.00 µH. The value lists are emptied before PrepareSpec, which
  // fills the tables of totals and codes that the matching indexes.
  TTunerSpec s = DefaultTuner();
  s.MinL = 0.0;
  s.ContactL = 0.0;
  s.LValues.clear();
  s.CValues.clear();
  PrepareSpec(s);
  return s;
}

// Empty parts are kept, so a blank line in the readout would count and shift every index used
// below.
QStringList Lines(const QString& text) { return text.split('\n'); }

class ReadoutLocale : public ::testing::TestWithParam<LocaleCase> {};

}  // namespace

// The last argument names each instance after LocaleCase::name. Googletest needs these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Locales, ReadoutLocale,
                         ::testing::Values(LocaleCase{"point", QLocale(QLocale::English, QLocale::UnitedStates), '.'},
                                           LocaleCase{"comma", QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
                                                      ','}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReadoutLocale, FormatImpedanceUsesTrueMinusAndRegionalSeparator) {
  LocaleGuard guard(GetParam().locale);
  const QChar sep = GetParam().sep;
  // The sign is decided after rounding to one decimal: −0.04 becomes 0.0 and takes "+", while
  // −0.06 becomes 0.1 and keeps "−". The minus is the typographic character, not the ASCII hyphen,
  // large values get no thousands separator, and a reactance that is not a number becomes a dash
  // after "+ j".
  const struct {
    complex z;
    const char* expected;
  } cases[] = {
      {{50.0, -12.34}, "50.0 − j12.3 Ω"},
      {{50.0, 0.0}, "50.0 + j0.0 Ω"},
      {{12.25, 7.0}, "12.2 + j7.0 Ω"},  // 12.25 is exact: the half goes to the even neighbour
      {{1e6, -1e6}, "1000000.0 − j1000000.0 Ω"},
      {{3.0, std::nan("")}, "3.0 + j– Ω"},
      // A part that shows as zero shows no sign, nor does the reactance's form.
      {{50.0, -0.04}, "50.0 + j0.0 Ω"},
      {{50.0, -0.0}, "50.0 + j0.0 Ω"},
      {{-0.01, 3.0}, "0.0 + j3.0 Ω"},
      {{50.0, -0.06}, "50.0 − j0.1 Ω"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatImpedance(c.z), Dec(c.expected, sep));
  }
}

TEST_P(ReadoutLocale, SwrTextsBelowAndAboveTheirLimit) {
  LocaleGuard guard(GetParam().locale);
  const double inf = std::numeric_limits<double>::infinity();
  // The two columns part from 100 up to the sentinel. 100.0 and 1658.79 keep their digits in the
  // readout but read "> 100" in the column, whose limit is exclusive. The sentinel and infinity
  // read "> 100" in both, and a value that is not a number gives a dash.
  const struct {
    double swr;
    const char* readout;     // the readout and "SWR ant": digits up to the total mismatch
    const char* bestColumn;  // "Beste SWR": digits below 100
  } cases[] = {
      {1.0, "1.00", "1.00"},          {1.234, "1.23", "1.23"},       {99.994, "99.99", "99.99"},
      {100.0, "100.00", "> 100"},     {1658.79, "1658.79", "> 100"}, {kSwrSentinel, "> 100", "> 100"},
      {inf, "> 100", "> 100"},        {std::nan(""), "–", "–"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swr);
    EXPECT_EQ(SwrCellText(c.swr), Dec(c.readout, GetParam().sep));
    EXPECT_EQ(SwrCellText(c.swr, kBestSwrShownBelow), Dec(c.bestColumn, GetParam().sep));
  }
}

// The total mismatch at the chart's rim: no "1000000.00", no sign on a zero, no nan.
TEST_P(ReadoutLocale, TotalMismatchReadsAsAboveOneHundred) {
  LocaleGuard guard(GetParam().locale);
  // Matches a zero with an ASCII minus, such as "-0", "-0.00" or "-0,0", standing alone. The
  // lookahead lets "-0.05" through, since a digit follows the zeros, and the lookbehind skips a
  // hyphen that comes right after a digit.
  const QRegularExpression negativeZero(QStringLiteral(R"((?<![\d.,])-0(?:[.,]0+)?(?![\d.,]))"));
  const TTunerSpec spec = DefaultTuner();
  const TLossSpec loss;
  TFeedSpec feed;
  for (const bool cable : {false, true}) {
    feed.UseCable = cable;
    feed.LengthM = 10.0;
    // Just inside the rim near an open circuit, near a short circuit and at the capacitive bottom.
    // The plain formula gives 1.9999995 / 0.0000005, an SWR of about 4 million, and the evaluation
    // must report this as exactly kSwrSentinel.
    for (const complex gamma : {complex{0.9999995, 0.0}, complex{-0.9999995, 0.0}, complex{0.0, -0.9999995}}) {
      SCOPED_TRACE(testing::Message() << gamma.re << " " << gamma.im << (cable ? " with cable" : ""));
      const TPointEvaluation p = EvaluateChartPoint(spec, feed, loss, gamma);
      // The text checks below hold only for the sentinel, so any other value ends the test here.
      ASSERT_EQ(p.SwrAnt, kSwrSentinel);
      const QString text = FormatPointReadout(spec, feed, loss, p);
      SCOPED_TRACE(text.toStdString());
      EXPECT_TRUE(Lines(text)[1].startsWith("   SWR > 100  (|Γ| "));
      EXPECT_FALSE(text.contains(Dec("1000000.00", GetParam().sep)));
      EXPECT_FALSE(text.contains("nan") || text.contains("inf"));
      EXPECT_FALSE(negativeZero.match(text).hasMatch());
    }
  }
}

TEST_P(ReadoutLocale, LosslessMatchedPointReadsExactly) {
  LocaleGuard guard(GetParam().locale);
  const QChar sep = GetParam().sep;
  const TTunerSpec spec = IdealTuner();
  const QStringList lines = Lines(BuildPointReadout(spec, TFeedSpec{}, LosslessLossSpec(), {0.0, 0.0}));
  // 100 W in 50 Ω is √(100·50) = 70.7 V RMS, shown as 71, with a peak of 100 V, and √(100/50) =
  // 1.41 A. The absent capacitor sees the full voltage but carries no current; the absent coil
  // carries the full current but has no voltage across it. Without a feed line there is no "Ved
  // tuneren" line, so eleven lines remain.
  const QStringList expected = {
      Dec("Antenne: Z = 50.0 + j0.0 Ω", sep),
      Dec("   SWR 1.00  (|Γ| 0.000 ∠ 0°)", sep),
      Dec("Beste SWR med tuner: 1.00", sep),
      "Kobling: A (C på antennesiden)",
      Dec("L = 0.00 µH  (releer 0000000)", sep),
      "C = 0 pF  (releer 0000000)",
      "Begrensning: –",
      Dec("Tunertap 0.00 dB (η 100.0 %, Q_L 0)", sep),
      Dec("Samlet tap 0.00 dB → 100.0 W til antennen av 100 W", sep),
      "C: 71 V RMS (100 V topp), " + Dec("0.00 A", sep),
      "L: 0 V RMS (0 V topp), " + Dec("1.41 A", sep),
  };
  EXPECT_EQ(lines, expected);
}

TEST_P(ReadoutLocale, FeedLineLineNamesTheBalun) {
  LocaleGuard guard(GetParam().locale);
  const TTunerSpec spec = DefaultTuner();
  const TLossSpec loss;
  TFeedSpec feed;
  feed.UseCable = true;
  feed.CableIndex = 4;  // ladder line
  feed.LengthM = 15.0;
  // The first case keeps a ratio of 4 with the cable off, to show that the balun is then left out.
  // A ratio of 0 means no balun and must read the same as 1:1, as neither changes the impedance.
  const struct {
    const char* name;
    bool useCable;
    double ratio;
    const char* head;  // nullptr: no line for the tuner side
  } cases[] = {
      {"no feed line", false, 4.0, nullptr},
      {"1:1 balun", true, 1.0, "Ved tuneren: Z = "},
      {"4:1 balun", true, 4.0, "Ved tuneren (etter 4:1 balun): Z = "},
      {"no balun", true, 0.0, "Ved tuneren: Z = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same feed object serves all the cases, so both fields are set on each turn and nothing
    // carries over from the case before.
    feed.UseCable = c.useCable;
    feed.BalunRatio = c.ratio;
    const TPointEvaluation p = EvaluateChartPoint(spec, feed, loss, {0.3, -0.2});
    const QStringList lines = Lines(FormatPointReadout(spec, feed, loss, p));
    if (!c.head) {
      // Without the tuner-side line, the best SWR moves up to the third line.
      EXPECT_TRUE(lines[2].startsWith("Beste SWR med tuner: "));
      EXPECT_FALSE(lines.join('\n').contains("kabel"));
      continue;
    }
    // FormatImpedance already writes the regional separator, whereas asprintf writes "." under any
    // locale, so only the SWR part goes through Dec.
    EXPECT_EQ(lines[2], c.head + FormatImpedance(p.ZTuner) +
                            Dec(QString::asprintf("   SWR %.2f", p.SwrTuner).toUtf8().constData(), GetParam().sep));
    // The tuner-loss line carries the cable's share, and the total is their sum.
    const QString cable = Dec(QString::asprintf(" · kabel %.2f dB", p.FeedLossDB).toUtf8().constData(), GetParam().sep);
    // value(0) gives an empty string when no line matches, so a missing line fails the check
    // instead of reading outside the list.
    EXPECT_TRUE(lines.filter("Tunertap ").value(0).endsWith(cable));
    EXPECT_DOUBLE_EQ(p.TotalLossDB, p.FeedLossDB + p.Loss.LossDB);
  }
}

TEST_P(ReadoutLocale, BalancedAndPiTunersShowTheirExtraLines) {
  LocaleGuard guard(GetParam().locale);
  const QChar sep = GetParam().sep;
  {
    TTunerSpec spec = DefaultTuner();
    spec.Balanced = true;
    spec.LValues.clear();
    spec.CValues.clear();
    PrepareSpec(spec);
    const TPointEvaluation p = EvaluateChartPoint(spec, TFeedSpec{}, TLossSpec{}, {0.5, 0.1});
    const QStringList lines = Lines(FormatPointReadout(spec, TFeedSpec{}, TLossSpec{}, p));
    // LIndex and CIndex are positions in the tables, not relay codes. Totals and codes are
    // parallel, so one index fetches both the value and its relay pattern.
    const double l = spec.LTotals[static_cast<size_t>(p.Match.LIndex)];
    const double c = spec.CTotals[static_cast<size_t>(p.Match.CIndex)];
    // The inductance is split between the two sides, so each shows half: a total of 2 µH reads
    // 1.00 µH per side. The factor 0.5e6 does the halving and the change from henry to microhenry
    // together.
    EXPECT_EQ(lines[4], Dec(QString::asprintf("L = %.2f µH per side  (releer ", l * 0.5e6).toUtf8().constData(), sep) +
                            RelayPattern(spec.LCodes[static_cast<size_t>(p.Match.LIndex)], 7) + ")");
    // Two capacitors in series make up the total, so each is twice as large: a total of 50 pF
    // reads 100.0 pF per side.
    EXPECT_EQ(lines[5], Dec(QString::asprintf("C = %.1f pF per side  (releer ", 2 * c * 1e12).toUtf8().constData(), sep) +
                            RelayPattern(spec.CCodes[static_cast<size_t>(p.Match.CIndex)], 7) + ")");
    // The last two lines are the voltage and current of C and L.
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" · per side"));
    EXPECT_TRUE(lines.last().endsWith(" · per side"));
  }
  {
    // A low-resistance load that needs the extra antenna-side capacitors.
    TTunerSpec spec = DefaultTuner();
    spec.CAntValues = {100e-12, 200e-12};
    spec.LValues.clear();
    spec.CValues.clear();
    PrepareSpec(spec);
    bool seen = false;
    // Scans Γ in steps of 0.05 over the square from −0.95 to 0.95 and stops at the first point
    // that uses the extra capacitors. The bound 0.96 leaves room for the rounding that builds up
    // in the steps, so 0.95 itself is still tried.
    for (double re = -0.95; re < 0.96 && !seen; re += 0.05) {
      for (double im = -0.95; im < 0.96 && !seen; im += 0.05) {
        // Skips the corners and the outermost rim, where |Γ| is about 0.99 or more.
        if (re * re + im * im >= 0.98) continue;
        const TPointEvaluation p = EvaluateChartPoint(spec, TFeedSpec{}, TLossSpec{}, {re, im});
        // Index 0 means that no extra capacitor is switched in, and its text is empty, so such a
        // point would prove nothing.
        if (!HasExtraC(p.Match.Coupling) || p.Match.CAntIndex < 1) continue;
        seen = true;
        const QStringList lines = Lines(FormatPointReadout(spec, TFeedSpec{}, TLossSpec{}, p));
        EXPECT_TRUE(lines[5].endsWith(ExtraCText(spec, p.Match))) << lines[5].toStdString();
        EXPECT_TRUE(lines.last().startsWith("Ekstra C på antennesiden: ")) << lines.last().toStdString();
      }
    }
    // Without this the test would pass with nothing compared if no point in the scan qualified.
    EXPECT_TRUE(seen) << "no point used the extra capacitors";
  }
}

TEST_P(ReadoutLocale, LineTunerReadout) {
  LocaleGuard guard(GetParam().locale);
  const QChar sep = GetParam().sep;
  TTunerSpec spec = DefaultTuner();
  spec.IsLineTuner = true;
  spec.LineCable = {0, 0, 0, 0};
  spec.LineLength = {1.0, 2.0, 4.0, 8.0};
  TLossSpec loss;
  loss.PowerW = 200.0;
  TPointEvaluation p;
  p.ZAnt = p.ZTuner = {25.0, 10.0};
  p.SwrAnt = p.SwrTuner = 2.2;
  p.Match.Coupling = cplLineTuner;
  // For a line tuner this is a bit mask, not a table position. Bits 0, 1 and 3 are sections 1, 2
  // and 4, whose lengths add up to 1 + 2 + 8 = 11 m of the 15 m.
  p.Match.LIndex = 0b1011;
  // Exact in binary, so the half rounds to the even neighbour and the text reads 1.12.
  p.Match.SWR = 1.125;
  p.Match.Limit = limMatched;
  p.Loss.LossDB = 0.5;
  p.Loss.Efficiency = 0.8913;
  p.Loss.PAccepted = 200.0;
  p.Loss.VC = 100.0;
  p.Loss.IL = 1.5;
  // The power to the antenna follows from this total and not from the efficiency above: 200 W less
  // 1.0 dB is 158.9 W, whereas 89.1 % would give 178.3 W.
  p.TotalLossDB = 1.0;
  const QStringList lines = Lines(FormatPointReadout(spec, TFeedSpec{}, loss, p));
  // Γ still reads 0.000 beside an SWR of 2.20 because the evaluation's reflection coefficient was
  // left at its default: the formatter prints the stored values and does not derive one from the
  // other.
  const QStringList expected = {
      Dec("Antenne: Z = 25.0 + j10.0 Ω", sep),
      Dec("   SWR 2.20  (|Γ| 0.000 ∠ 0°)", sep),
      Dec("Beste SWR med linjetuneren: 1.12", sep),
      "Biter inne: 1, 2, 4",
      Dec("Samlet lengde inne: 11.00 m av 15.00 m", sep),
      "Begrensning: –",
      Dec("Linjetap 0.50 dB (η 89.1 %)", sep),
      Dec("Samlet tap 1.00 dB → 158.9 W til antennen av 200 W", sep),
      "Største spenning i en bit: 100 V RMS (141 V topp)",
      Dec("Største strøm i en bit: 1.50 A RMS", sep),
  };
  EXPECT_EQ(lines, expected);
}

TEST_P(ReadoutLocale, SteplessReadoutNamesElementsByPosition) {
  LocaleGuard guard(GetParam().locale);
  const QChar sep = GetParam().sep;
  TTunerSpec spec = DefaultTuner();
  spec.IsStepless = true;
  spec.IsPi = false;  // T high-pass: C, L, C
  // The three arrays are parallel, in order from the transmitter to the antenna, and the values in
  // ElemValue below lie within these ranges.
  spec.ElemIsL = {false, true, false};
  spec.ElemMin = {10e-12, 1e-6, 10e-12};
  spec.ElemMax = {500e-12, 30e-6, 500e-12};
  TLossSpec loss;
  TPointEvaluation p;
  p.ZAnt = p.ZTuner = {20.0, -30.0};
  p.Match.Coupling = cplStepless;
  p.Match.SWR = 1.05;
  p.Match.ElemValue = {120e-12, 2.5e-6, 330e-12};
  p.Loss.LossDB = 0.25;
  p.Loss.Efficiency = 0.944;
  p.Loss.PAccepted = 100.0;
  p.TotalLossDB = 0.25;
  const QStringList lines = Lines(FormatPointReadout(spec, TFeedSpec{}, loss, p));
  // The lines are indexed up to 8 below, so a shorter readout has to stop the test here.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[2], Dec("Beste SWR med tuneren: 1.05", sep));
  // The hand-filled evaluation carries no stress per element, so the expected figures come from
  // the same function with the same inputs. What is tested is their formatting and their place.
  const TSteplessStress stress = SteplessStress(spec, loss, p.Match.ElemValue, p.ZTuner);
  const char* values[3] = {"120 pF i serie", "2.50 µH til jord", "330 pF i serie"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const size_t i = static_cast<size_t>(k);
    QString expected = QString::fromStdString(SteplessElementName(spec, k)) + " = " + Dec(values[k], sep) +
                       Dec(QString::asprintf(" · %.0f V RMS (%.0f V topp), %.2f A", stress.V[i],
                                             stress.V[i] * std::sqrt(2.0), stress.I[i])
                               .toUtf8()
                               .constData(),
                           sep);
    // Only the two outer elements say which side they are on; the middle one gets no note.
    if (k == 0) expected += "  (sendersiden)";
    if (k == 2) expected += "  (antennesiden)";
    EXPECT_EQ(lines[3 + k], expected);
  }
  EXPECT_EQ(lines[6], "Begrensning: –");
  EXPECT_EQ(lines[7], Dec("Tunertap 0.25 dB (η 94.4 %, Q_L 150)", sep));
  EXPECT_EQ(lines[8], Dec("Samlet tap 0.25 dB → 94.4 W til antennen av 100 W", sep));
}

TEST(Readout, RelayPatternAndLineBits) {
  // The second argument is the number of digits: the pattern has its highest bit first and is
  // padded with zeros, and a width of 0 gives an empty text whatever the code.
  EXPECT_EQ(RelayPattern(5, 4), "0101");
  EXPECT_EQ(RelayPattern(0, 3), "000");
  EXPECT_EQ(RelayPattern(0b1000000, 7), "1000000");
  EXPECT_EQ(RelayPattern(0xFFF, 12), "111111111111");
  EXPECT_EQ(RelayPattern(7, 0), "");

  TTunerSpec spec;
  spec.IsLineTuner = true;
  spec.LineLength = {1, 1, 1, 1, 1};
  spec.LineCable = {0, 0, 0, 0, 0};
  // Sections are counted from 1, so bit 0 is section 1 and 0b10000 is section 5. An empty mask
  // gives a word instead of an empty text.
  EXPECT_EQ(LineBitsText(spec, 0), "ingen");
  EXPECT_EQ(LineBitsText(spec, 0b1011), "1, 2, 4");
  EXPECT_EQ(LineBitsText(spec, 0b10000), "5");
}

TEST(Readout, ExtraCText) {
  LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
  TTunerSpec one = DefaultTuner();
  one.CAnt = 100e-12;
  one.LValues.clear();
  one.CValues.clear();
  PrepareSpec(one);
  TTunerSpec two = DefaultTuner();
  two.CAntValues = {100e-12, 6e-12};
  two.LValues.clear();
  two.CValues.clear();
  PrepareSpec(two);  // totals 0, 6, 100, 106 pF with codes 0, 2, 1, 3

  // The index is a position among the sorted totals, so index 1 of the two capacitors is 6 pF with
  // relay code 2, shown as "10". A single capacitor needs no pattern. The text is empty for a
  // coupling without extra capacitors, for index 0, and for index 4, one past the last total.
  const struct {
    const char* name;
    const TTunerSpec* spec;
    TCoupling coupling;
    int32_t index;
    const char* expected;
  } cases[] = {
      {"single capacitor", &one, cplAExtraC, 1, " + 100 pF på antennesiden"},
      {"pi, two capacitors", &two, cplBExtraC, 1, " + 6 pF på antennesiden (releer 10)"},
      {"both capacitors", &two, cplBExtraC, 3, " + 106 pF på antennesiden (releer 11)"},
      {"plain coupling A", &two, cplA, 3, ""},
      {"index 0", &two, cplAExtraC, 0, ""},
      {"index past the end", &two, cplAExtraC, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMatchResult m;
    m.Coupling = c.coupling;
    m.CAntIndex = c.index;
    EXPECT_EQ(ExtraCText(*c.spec, m), QString::fromUtf8(c.expected));
  }
}

TEST(Readout, NameTablesCoverEveryCodeAndNothingElse) {
  EXPECT_EQ(CouplingName(cplBExtraC), "Pi (B + ekstra C på antennesiden)");
  EXPECT_EQ(CouplingName(cplHighPassTx), "høypass (C i serie, L på sendersiden)");
  EXPECT_EQ(LimitName(limNeedOtherCoupling), "krever en annen kobling eller komponenttype");
  EXPECT_EQ(LimitName(limMinCTooLarge), "minste C er for stor");
  EXPECT_EQ(CouplingName(cplBypass), "forbikoblet (antennen rett til senderen)");
  // Codes outside the tables, negative ones included, give a dash for couplings and limits, while
  // an unknown cable gives an empty text.
  for (int32_t bad : {-1, 10, 1000}) EXPECT_EQ(CouplingName(static_cast<TCoupling>(bad)), "–");
  for (int32_t bad : {-1, 7}) EXPECT_EQ(LimitName(bad), "–");
  EXPECT_EQ(CableName(3), "RG-59/U (75 Ω)");
  EXPECT_EQ(CableName(7), "");
}

// A point evaluated for the readout (and vindulo-cli point) gives exactly what the map
// job stores for the cell at the same Γ.
TEST(Readout, ChartPointMatchesTheMapCell) {
  TTunerSpec spec = DefaultTuner();
  spec.CAnt = 150e-12;
  spec.LValues.clear();
  spec.CValues.clear();
  PrepareSpec(spec);
  TLossSpec loss;
  TFeedSpec feed;
  feed.UseCable = true;
  feed.CableIndex = 0;
  feed.LengthM = 12.5;
  feed.BalunRatio = 1.0;
  const int32_t n = 15;
  TMapJob job(spec, n, loss, feed, 2);
  // The cells are read only after IsFinished reports true, since the job is still filling them
  // until then.
  job.Start();
  while (!job.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  int inside = 0;
  for (int32_t row = 0; row < n; ++row) {
    for (int32_t col = 0; col < n; ++col) {
      const TMapCell& cell = job.Cell(row, col);
      // A negative SWR marks a cell without a result, so there is nothing to compare.
      if (cell.SWR < 0.0f) continue;
      ++inside;
      SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
      const TPointEvaluation p = EvaluateChartPoint(spec, feed, loss, CellGamma(n, row, col));
      // The map stores single precision, so the evaluation is narrowed first; a value such as 1.1
      // would never equal its own double.
      EXPECT_EQ(cell.SWR, static_cast<float>(p.Match.SWR));
      EXPECT_EQ(cell.Coupling, p.Match.Coupling);
      EXPECT_EQ(cell.Limit, p.Match.Limit);
      EXPECT_EQ(cell.TotalLossDB, static_cast<float>(p.TotalLossDB));
    }
  }
  // A disc covers about π/4 of the 225 cells, roughly 177, so this bound shows that the loop did
  // compare the chart and did not skip it.
  EXPECT_GT(inside, 100);
}
