#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <string>

#include "io/numtext.h"
#include "support/locale_guard.h"

TEST(NumText, FormatLocalUsesRegionalSeparatorOnlyInNumbers) {
  {
    LocaleGuard g(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    EXPECT_EQ(FormatLocal("%.3f MHz", 3.5), QString("3,500 MHz"));
    EXPECT_EQ(FormatLocal("Ferdig: %d × %d punkter på %.1f s (%s)", 520, 520, 0.25, "a.b"),
              QString::fromUtf8("Ferdig: 520 × 520 punkter på 0,2 s (a.b)"));
    EXPECT_EQ(FormatLocal("%.3g µH", 0.2), QString::fromUtf8("0,2 µH"));
    EXPECT_EQ(FormatDot("%.3f", 3.5), QString("3.500"));
  }
  {
    LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatLocal("%.3f MHz; 100%%", 3.5), QString("3.500 MHz; 100%"));
  }
}

// A width or precision of "*" comes from the arguments, as in printf, and the arguments
// after it keep their places.
TEST(NumText, StarredWidthAndPrecisionTakeTheirArguments) {
  LocaleGuard g(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  EXPECT_EQ(FormatLocal("%.*f MHz", 2, 14.1), QString("14,10 MHz"));
  EXPECT_EQ(FormatLocal("%.*f|%*d|%s", 0, 2.5, 4, 7, "x"), QString("2|   7|x"));
  EXPECT_EQ(FormatLocal("%*.*f", 6, 1, -0.04), QString("   0,0"));
  EXPECT_EQ(FormatDot("%.*f", 3, 1.0), QString("1.000"));
}

// What a shown number must never read: a sign on a value shown as zero, or nan / inf.
TEST(NumText, FormatLocalNeverShowsNegativeZeroOrNotANumber) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* format;
    double value;
    const char* expected;  // with "."; under a comma locale every "." becomes ","
  } cases[] = {
      {"%.2f", -0.0, "0.00"},
      {"%.2f", -0.004, "0.00"},         // rounds to zero at the shown decimals
      {"%.1f W", -1e-17, "0.0 W"},
      {"%.0f", -0.4, "0"},
      {"%.0f V", -0.5, "0 V"},          // the half goes to the even neighbour, zero
      {"%.2f", -0.006, "-0.01"},        // a negative value that does not show as zero keeps its sign
      {"%.1f", -12.34, "-12.3"},
      {"%.2f", 0.0, "0.00"},
      {"%5.1f|", -0.01, "  0.0|"},      // the width stays
      {"%+.1f", -0.0, "+0.0"},
      {"%.2e", -1e-300, "-1.00e-300"},  // not zero: the exponent carries the size
      {"%.3e", -0.0, "0.000e+00"},
      {"%.15G", -0.0, "0"},
      {"%.2f dB", nan, "– dB"},
      {"%.2f", -nan, "–"},
      {"%.1f", inf, "–"},
      {"%.0f", -inf, "–"},
      {"%g", inf, "–"},
  };
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::NorwegianBokmal, QLocale::Norway)}) {
    LocaleGuard g(locale);
    const QChar sep = locale.decimalPoint().at(0);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value) + " " + locale.name().toStdString());
      EXPECT_EQ(FormatLocal(c.format, c.value), QString::fromUtf8(c.expected).replace(u'.', sep));
    }
    // Among other conversions each number is judged on its own; a text argument is left alone.
    EXPECT_EQ(FormatLocal("%.1f + j%.1f Ω (%s)", -0.01, nan, "-0.0"),
              QString::fromUtf8("0") + sep + QString::fromUtf8("0 + j– Ω (-0.0)"));
  }
}

TEST(NumText, ShortestDotReadsBackAndHasNoNegativeZero) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},         {-0.0, "0"},          {0.1, "0.1"},        {-2.5, "-2.5"},  {7.1e6, "7100000"},
      {1e-7, "1e-07"},    {2.5e20, "2.5e+20"},  {1e6, "1000000"},    {nan, ""},       {inf, ""},
      {-inf, ""},         {0.18320000000000003, "0.18320000000000003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ShortestDot(c.value), c.expected);
  }
  EXPECT_EQ(ShortestDot(-0.0f), "0");
  EXPECT_EQ(ShortestDot(0.1f), "0.1");
  EXPECT_EQ(ShortestDot(std::nanf("")), "");
}

TEST(NumText, RoundingSendsExactHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(2.5, 0), 2.0);
  EXPECT_EQ(RoundHalfEven(3.5, 0), 4.0);
  EXPECT_EQ(RoundHalfEven(-2.5, 0), -2.0);
  EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
  // 1.115 is stored a little below the half: rounding and the printed text agree on 1.11.
  EXPECT_EQ(RoundHalfEven(1.115, 2), 1.11);
  EXPECT_EQ(FormatDot("%.2f", 1.115), QString("1.11"));
  EXPECT_EQ(RoundHalfEven(1234.5678, 6), 1234.5678);
  EXPECT_EQ(FormatDot("%.0f %.0f", 2.5, 37.5), QString("2 38"));
}

TEST(NumText, NumberGrammar) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1", true, 1},       {"-1.5", true, -1.5}, {"+2e3", true, 2000}, {".5", true, 0.5},
      {"5.", true, 5},      {"1E-3", true, 1e-3}, {"nan", false, 0},    {"inf", false, 0},
      {"0x10", false, 0},   {"1,5", false, 0},    {"1e", false, 0},     {".", false, 0},
      {"", false, 0},       {" 1", false, 0},     {"1 ", false, 0},     {"1e999", false, 0},
      {"--1", false, 0},    {"1.2.3", false, 0},  {"e5", false, 0},     {"1e-400", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -7;
    EXPECT_EQ(ParseNumber(QString(c.text), v), c.ok);
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value);
    else EXPECT_EQ(v, -7);
  }
}

// A number beyond a double is told apart from a text that is none; an underflow is 0.
TEST(NumText, TooLargeIsNotNotANumber) {
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    TNumberRead read;
  } cases[] = {
      {"1e999", TNumberRead::TooLarge},
      {"-1e309", TNumberRead::TooLarge},
      {"1" + zeros + "e-10", TNumberRead::TooLarge},  // a long mantissa outweighs the exponent
      {"0." + zeros + "1e300", TNumberRead::Number},
      {"1e-999", TNumberRead::Number},
      {"0." + zeros + "1", TNumberRead::Number},
      {"1e", TNumberRead::NotANumber},
      {"1e999x", TNumberRead::NotANumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    double v = -7;
    EXPECT_EQ(ReadNumber(QString::fromStdString(c.text), v), c.read);
  }
}

TEST(NumText, LongArgumentsAreNotCut) {
  const std::string name(2000, 'x');
  const QString s = FormatDot("[%s] %.1f", name.c_str(), 1e300);
  EXPECT_TRUE(s.startsWith("[" + QString::fromStdString(name) + "] 1"));
  EXPECT_TRUE(s.endsWith(".0"));
  EXPECT_EQ(s.size(), 2 + 2000 + 1 + 301 + 2);
}

// A wrapped line never ends between a number and its unit; words that only start like a
// unit, and spaces that are not after a number, stay breakable.
TEST(NumText, UnitsStayWithTheirNumbers) {
  const QString nb = QStringLiteral("\u00A0");
  const struct {
    const char* text;
    const char* shown;  // "~" stands for the no-break space
  } cases[] = {
      {"C: 125 V RMS (177 V topp), 2.54 A", "C: 125~V RMS (177~V topp), 2.54~A"},
      {"Tunertap 0.21 dB (η 95.3 %, Q_L 150) · kabel 0.48 dB", "Tunertap 0.21~dB (η 95.3~%, Q_L 150) · kabel 0.48~dB"},
      {"Ferdig: 404 × 404 punkter på 12 ms (7.100 MHz), 25.0 m RG-58A/U",
       "Ferdig: 404~×~404 punkter på 12~ms (7.100~MHz), 25.0~m RG-58A/U"},
      {"L = 2.35 µH  (releer 0101) · 50.0 − j12.3 Ω · 470 pF · 1,3 s",
       "L = 2.35~µH  (releer 0101) · 50.0 − j12.3~Ω · 470~pF · 1,3~s"},
      {"∠ 35° · 0.125 λ · 20 mΩ · 3 min igjen", "∠ 35° · 0.125~λ · 20~mΩ · 3~min igjen"},
      {"1 av 3 bånd, 20 m: 12, 5 Antenner, 7 Mbit, 2 mm", "1 av 3 bånd, 20~m: 12, 5 Antenner, 7 Mbit, 2 mm"},
      {"Kobling A: C på antennesiden", "Kobling A: C på antennesiden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QString shown = QString::fromUtf8(c.shown);
    shown.replace(u'~', nb);
    EXPECT_EQ(KeepUnitsWithNumbers(QString::fromUtf8(c.text)), shown);
  }
}

// A fixed text written with decimal commas follows the regional separator, and commas
// between words stay.
TEST(NumText, FixedDecimalCommasFollowTheRegion) {
  const QString source = QString::fromUtf8("Wireman 551 (Zc 400,5 Ω, VF 0,901; K1/K2 fra R og G ved 10,125 MHz)");
  {
    LocaleGuard g(QLocale::c());
    EXPECT_EQ(RegionalDecimals(source),
              QString::fromUtf8("Wireman 551 (Zc 400.5 Ω, VF 0.901; K1/K2 fra R og G ved 10.125 MHz)"));
  }
  LocaleGuard g(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
  EXPECT_EQ(RegionalDecimals(source), source);
}
