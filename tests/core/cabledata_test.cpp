/*
 * Checks cable attenuation, the lossy-line impedance transform and the whole feed path with its
 * balun against formulas written out in the tests. The line and path transforms take a direction:
 * +1 carries an impedance from antenna to tuner, -1 carries it back, so the two in turn must
 * restore the load. Cables are picked by position, so reordering the table breaks the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include "core/cabledata.h"

TEST(CableLoss, ClosedFormsAndLogLogTable) {
  const TCable& lmr = Cables[2];
  EXPECT_NEAR(CableLossDB100(lmr, 28e6), 0.40121 * std::sqrt(28.0) + 0.000853 * 28, 1e-12);
  EXPECT_NEAR(CableLossDB100(lmr, 28e6), 2.147, 0.001);
  const TCable& rg59 = Cables[3];
  // Between table points the loss is a straight line in log-log: from 1.97 dB at 1 MHz to 3.61 at
  // 10 MHz the exponent is 0.263, so 3.5 MHz gives 1.97 · 3.5^0.263 = 2.74 dB.
  EXPECT_NEAR(CableLossDB100(rg59, 3.5e6), 1.97 * std::pow(3.5, std::log(3.61 / 1.97) / std::log(10.0)), 1e-12);
  EXPECT_NEAR(CableLossDB100(rg59, 3.5e6), 2.74, 0.005);
  EXPECT_NEAR(CableLossDB100(rg59, 10e6), 3.61, 1e-12);
  // Above the table the last segment goes on.
  EXPECT_NEAR(CableLossDB100(rg59, 100e6), 7.87 * std::pow(2.0, std::log(7.87 / 3.61) / std::log(5.0)), 1e-12);
  EXPECT_NEAR(HalfWaveAt1_8MHz(Cables[0]), 54.96, 0.005);
}

TEST(LossyLine, ForwardThenBackAndMatchedLossForEveryCable) {
  const complex loads[] = {{50, 0}, {5, -30}, {300, 400}, {1200, -900}, {0.5, 2}};
  for (int32_t idx = 0; idx < kCableCount; ++idx) {
    for (const double f : {1.8e6, 3.5e6, 7.1e6, 14.2e6, 28.5e6, 54e6}) {
      for (const double len : {0.3, 7.0, 20.0, 61.0}) {
        TFeedSpec feed;
        feed.UseCable = true;
        feed.CableIndex = idx;
        feed.LengthM = len;
        SCOPED_TRACE(testing::Message() << Cables[static_cast<size_t>(idx)].Name << " " << f << " Hz " << len << " m");
        const TLineConstants lc = LineConstants(Cables[static_cast<size_t>(idx)], f);
        EXPECT_GT(lc.Gamma.re, 0);
        EXPECT_GT(lc.Zc.re, 0);
        for (const complex z : loads) {
          const complex there = TransformLine(feed, z, +1, f);
          const complex back = TransformLine(feed, there, -1, f);
          // The absolute term keeps the bound usable for loads near zero, such as 0.5 + j2.
          EXPECT_NEAR(back.re, z.re, 1e-8 * Abs(z) + 1e-9);
          EXPECT_NEAR(back.im, z.im, 1e-8 * Abs(z) + 1e-9);
          EXPECT_GE(FeedLossDB(feed, z, f), 0.0);
        }
        // A matched line stays matched and loses exactly its attenuation.
        const complex matched = TransformLine(feed, lc.Zc, +1, f);
        EXPECT_NEAR(matched.re, lc.Zc.re, 1e-9 * Abs(lc.Zc));
        EXPECT_NEAR(matched.im, lc.Zc.im, 1e-9 * Abs(lc.Zc));
        // Power falls as exp(-2αl), which in dB is 20αl / ln 10.
        const double expected = 20 * lc.Gamma.re * len / std::log(10.0);
        EXPECT_NEAR(FeedLossDB(feed, lc.Zc, f), expected, 1e-9 * expected + 1e-12);
        const double nominal = CableLossDB100(Cables[static_cast<size_t>(idx)], f) * len / 100;
        EXPECT_NEAR(expected, nominal, 0.01 * nominal);
        // A mismatched load never loses less than a matched one.
        EXPECT_GE(FeedLossDB(feed, {5, -30}, f), expected * 0.999);
      }
    }
  }
}

TEST(FeedPath, BalunsAndSwitches) {
  TFeedSpec feed;
  feed.UseCable = false;
  feed.BalunRatio = 4;
  feed.BalunLossDB = 0.3;
  const complex z{200, 40};
  // Without a cable the balun settings are ignored too.
  EXPECT_EQ(ToTuner(feed, z, +1, 7e6), z);
  EXPECT_EQ(FeedLossDB(feed, z, 7e6), 0.0);

  feed.UseCable = true;
  feed.CableIndex = 4;
  feed.LengthM = 0;
  // At zero length only the balun acts: 200 / 4 = 50.
  const complex seen = ToTuner(feed, {200, 0}, +1, 7e6);
  EXPECT_NEAR(seen.re, 50, 1e-12);
  EXPECT_NEAR(seen.im, 0, 1e-12);
  EXPECT_EQ(FeedLossDB(feed, z, 7e6), 0.3);
  const complex back = ToTuner(feed, seen, -1, 7e6);
  EXPECT_NEAR(back.re, 200, 1e-12);

  feed.LengthM = 15;
  const complex atTuner = ToTuner(feed, z, +1, 7e6);
  const complex atAntenna = ToTuner(feed, atTuner, -1, 7e6);
  EXPECT_NEAR(atAntenna.re, z.re, 1e-8);
  EXPECT_NEAR(atAntenna.im, z.im, 1e-8);
  // Ratio 0 takes out the balun together with its loss. The sum below holds because the line sees
  // the same z either way: the balun sits at the tuner end.
  const double lineOnly = [&] {
    TFeedSpec noBalun = feed;
    noBalun.BalunRatio = 0;
    return FeedLossDB(noBalun, z, 7e6);
  }();
  EXPECT_NEAR(FeedLossDB(feed, z, 7e6), lineOnly + 0.3, 1e-12);
  // A load without positive resistance absorbs no power, so the result is a flat 99 dB with no
  // balun loss added.
  EXPECT_EQ(FeedLossDB(feed, {0, 50}, 7e6), 99.0);
  EXPECT_EQ(FeedLossDB(feed, {-3, 50}, 7e6), 99.0);
  // Length in wavelengths on the cable, here about 0.39.
  EXPECT_NEAR(ElectricalLength(feed, 7e6), 7e6 * 15 / (0.89 * kSpeedOfLight), 1e-12);
}
