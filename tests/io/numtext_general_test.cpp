#include <gtest/gtest.h>

#include <QLocale>

#include "io/numtext.h"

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
    EXPECT_NEAR(back, c.x, 1e-14 * std::fabs(c.x));
  }
  EXPECT_EQ(FormatFixedDot(2.5, 0), QString("2"));
  EXPECT_EQ(FormatFixedDot(0.125, 2), QString("0.12"));
  EXPECT_EQ(FormatFixedDot(19.0583, 3), QString("19.058"));
}
