/*
 * Checks the number formatters that give a fixed decimal point or follow the default locale, and
 * reads their texts back with ParseNumber. The general format rounds to 15 significant digits, the
 * exact format keeps every value, and the scaled format divides by a unit first. The tests set the
 * global default locale themselves and put back the C locale afterwards, so later tests start from
 * a known state.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "io/numtext.h"

// Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3. Small values turn to an exponent
// between 0.0001 and 1E-5, and minus zero loses its sign.
TEST(NumTextGeneral, ShortestFifteenDigitsAndFixed) {
  const struct {
    double x;
    const char* dot;
    const char* comma;
  } cases[] = {
      {0.35, "0.35", "0,35"},       {12, "12", "12"},           {0, "0", "0"},
      {-0.0, "0", "0"},             {1e-5, "1E-5", "1E-5"},     {0.0001, "0.0001", "0,0001"},
      {1.5e20, "1.5E+20", "1,5E+20"}, {0.1 + 0.2, "0.3", "0,3"}, {-2.5e-7, "-2.5E-7", "-2,5E-7"},
      {123456789012345.6, "123456789012346", "123456789012346"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dot);
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    EXPECT_EQ(FormatGeneralDot(c.x), QString(c.dot));
    EXPECT_EQ(FormatGeneralLocal(c.x), QString(c.comma));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatGeneralLocal(c.x), QString(c.dot));
    QLocale::setDefault(QLocale::c());
    double back = 0;
    ASSERT_TRUE(ParseNumber(FormatGeneralDot(c.x), back));
    // The tolerance is relative, since digits past the fifteenth are lost; for zero it is zero, so
    // that value must come back exactly.
    EXPECT_NEAR(back, c.x, 1e-14 * std::fabs(c.x));
  }
  // Exact halves go to the even neighbour: 2.5 gives 2 and 0.125 gives 0.12.
  EXPECT_EQ(FormatFixedDot(2.5, 0), QString("2"));
  EXPECT_EQ(FormatFixedDot(0.125, 2), QString("0.12"));
  EXPECT_EQ(FormatFixedDot(19.0583, 3), QString("19.058"));
}

// Texts for files that must keep every value: the shortest text that reads back as the
// value, in the general format's style, whatever the locale.
TEST(NumTextGeneral, ExactTextsReadBack) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0.35, "0.35"},
      {12, "12"},
      {-2.5, "-2.5"},
      {1e-5, "1E-5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {5e-324, "5E-324"},
      {-0.0, "0"},
  };
  // A comma locale is in force to show that the exact texts keep their point.
  QLocale::setDefault(QLocale(QLocale::NorwegianBokmal));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatExactDot(c.x), QString::fromLatin1(c.text));
    double back = 0.0;
    ASSERT_TRUE(ParseNumber(FormatExactDot(c.x), back));
    // Full equality is meant here; -0.0 passes with the text "0" because the two zeros compare
    // equal.
    EXPECT_EQ(back, c.x);
  }
  QLocale::setDefault(QLocale::c());

  // Through a unit: 50 nH is "0.05" µH, not the last-place noise of the conversion;
  // every text reads back within that noise.
  EXPECT_EQ(FormatScaledDot(50 * 1e-9, 1e-6), "0.05");
  EXPECT_EQ(FormatScaledDot(4.7e-11, 1e-12), "47");
  // The values include an endless fraction, one below the normal double range, and one whose
  // quotient lies near the largest double.
  for (const double x : {1.0 / 3.0 * 1e-6, 1e-310, 1.7976931348623157e308 * 1e-12, 0.1 * 1e-6}) {
    double back = 0.0;
    ASSERT_TRUE(ParseNumber(FormatScaledDot(x, 1e-12), back));
    EXPECT_TRUE(SameAfterUnitConversion(back * 1e-12, x)) << x;
  }
}
