#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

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
    // A line tuner's map is chosen for power below SWR 2, and its caption ends by saying so.
    EXPECT_EQ(MapCaptionText(14.2e6, "MFJ-929", true, feed, true),
              QString::fromUtf8(c.listed) + QString::fromUtf8("  ·  under SWR 2: mest effekt, ikke lavest SWR"));
    const TS1PData points = {{13.65e6, {50, 0}}, {14.0e6, {40, 3}}, {14.35e6, {60, -2}}};
    EXPECT_EQ(S1POutOfRangeCaption(points), QString::fromUtf8(c.outOfRange));
  }
}

// The progress line gives the time left only once the whole map is expected to take more
// than five seconds; seconds are rounded up, minutes from 90 s left on.
TEST(ChartCaption, ProgressLineWithTimeLeft) {
  // The expected total is elapsed / done: 2.6 s at one half gives 5.2 s, so the 2.6 s left show as
  // 3, while 2.5 s gives exactly 5 and no estimate. 8.9 s at 0.1 gives 89 s with 80.1 left, hence
  // 81. 10 s at 0.05 leaves 190 s, shown as 3 min.
  const struct {
    const char* name;
    double done;
    double elapsed;
    const char* text;
  } cases[] = {
      {"nothing done yet", 0.0, 3.0, "Regner … 0 %"},
      {"short map", 0.5, 2.0, "Regner … 50 %"},
      {"exactly five seconds in all", 0.5, 2.5, "Regner … 50 %"},
      {"just over five seconds", 0.5, 2.6, "Regner … 50 % (ca. 3 s igjen)"},
      {"a third after four seconds", 1.0 / 3.0, 4.0, "Regner … 33 % (ca. 8 s igjen)"},
      {"floored, never 100 % early", 0.999, 60.0, "Regner … 99 % (ca. 1 s igjen)"},
      {"80 s left, rounded up", 0.1, 8.9, "Regner … 10 % (ca. 81 s igjen)"},
      {"minutes", 0.05, 10.0, "Regner … 5 % (ca. 3 min igjen)"},
      {"done", 1.0, 40.0, "Regner … 100 %"},
      {"out of range and NaN", std::nan(""), 10.0, "Regner … 0 %"},
      {"no time yet", 0.2, 0.0, "Regner … 20 %"},
  };
  // Both locales share one expected text because the line holds whole numbers and no decimal
  // separator.
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::NorwegianBokmal, QLocale::Norway)}) {
    LocaleGuard guard(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(MapProgressText(c.done, c.elapsed), QString::fromUtf8(c.text));
    }
  }
}

// The time a map took is said in a unit that shows it: milliseconds below a second.
TEST(ChartCaption, FinishedLineSaysTheTimeInAUnitThatShowsIt) {
  const struct {
    double seconds;
    const char* point;
    const char* comma;
  } cases[] = {
      {12.34, "12.3 s", "12,3 s"},
      {1.3, "1.3 s", "1,3 s"},
      {0.9996, "1.0 s", "1,0 s"},  // 1000 ms rounded: a second
      {0.9994, "999 ms", "999 ms"},
      {0.012, "12 ms", "12 ms"},
      {0.04, "40 ms", "40 ms"},
      {0.0004, "< 1 ms", "< 1 ms"},
      {-1.0, "< 1 ms", "< 1 ms"},
      {std::nan(""), "< 1 ms", "< 1 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    {
      LocaleGuard guard(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
      EXPECT_EQ(MapFinishedText(520, c.seconds, 3.5e6),
                QString::fromUtf8("Ferdig: 520 × 520 punkter på %1 (3,500 MHz)").arg(QString::fromUtf8(c.comma)));
    }
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(MapFinishedText(60, c.seconds, 14.2e6),
              QString::fromUtf8("Ferdig: 60 × 60 punkter på %1 (14.200 MHz)").arg(QString::fromUtf8(c.point)));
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
