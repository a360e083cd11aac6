#include <gtest/gtest.h>

#include <QLocale>

#include "app/chartcaption.h"
#include "support/locale_guard.h"
#include "support/qt_print.h"

TEST(ChartCaption, TextsUseTheRegionalSeparator) {
  TFeedSpec feed;
  const struct {
    const char* name;
    QLocale locale;
    const char* custom;
    const char* listed;
    const char* outOfRange;
  } cases[] = {
      {"point", QLocale(QLocale::English, QLocale::UnitedStates), "Kart for 3.500 MHz  ·  Egendefinert binær tuner",
       "Kart for 14.200 MHz  ·  MFJ-929 (endret)  ·  27.5 m RG-214",
       "S1P-kurven (grå): 13.650 – 14.350 MHz, ikke kartets frekvens"},
      {"comma", QLocale(QLocale::NorwegianBokmal, QLocale::Norway), "Kart for 3,500 MHz  ·  Egendefinert binær tuner",
       "Kart for 14,200 MHz  ·  MFJ-929 (endret)  ·  27,5 m RG-214",
       "S1P-kurven (grå): 13,650 – 14,350 MHz, ikke kartets frekvens"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleGuard guard(c.locale);
    feed.UseCable = false;
    EXPECT_EQ(MapCaptionText(3.5e6, "", false, feed), QString::fromUtf8(c.custom));
    feed.UseCable = true;
    feed.CableIndex = 1;
    feed.LengthM = 27.5;
    EXPECT_EQ(MapCaptionText(14.2e6, "MFJ-929", true, feed), QString::fromUtf8(c.listed));
    const TS1PData points = {{13.65e6, {50, 0}}, {14.0e6, {40, 3}}, {14.35e6, {60, -2}}};
    EXPECT_EQ(S1POutOfRangeCaption(points), QString::fromUtf8(c.outOfRange));
  }
}

// A name from a file may be of any length and hold any character; the caption shows
// a bounded, readable part of it.
TEST(ChartCaption, LongAndControlCharacterNames) {
  TFeedSpec feed;
  const QString longName(30000, u'W');
  const QString caption = MapCaptionText(7e6, longName, true, feed);
  EXPECT_EQ(caption, "Kart for 7.000 MHz  ·  " + QString(59, u'W') + QString::fromUtf8("… (endret)"));
  EXPECT_EQ(MapCaptionText(7e6, QString::fromUtf8("A\tB\x1B[31m"), false, feed),
            QString::fromUtf8("Kart for 7.000 MHz  ·  A\\x09B\\x1B[31m"));
}
