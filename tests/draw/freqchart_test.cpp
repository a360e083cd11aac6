#include "draw/freqchart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "support/paint_app.h"

namespace {

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// 13.9 … 14.5 MHz in 61 points: the antenna alone at SWR 4 with 0.7 dB of feed line, the
// chosen tuner at 1.1 and 1 dB, a comparison at SWR 2 and 3 dB, and the fixed setting
// rising from 1.0 at 14.2 MHz; it holds SWR 1.5 from 14.15 to 14.25 MHz.
TFreqCurves Sample() {
  TFreqCurves c;
  const size_t n = 61;
  c.Antenna.Name = QStringLiteral("Antenne alene");
  c.Tuners = {TFreqCurve{QStringLiteral("Tuner A"), TTunerKind::RelayL, {}, {}},
              TFreqCurve{QStringLiteral("Tuner B"), TTunerKind::SteplessT, {}, {}}};
  c.Fixed.Name = QStringLiteral("Fast innstilling");
  c.HasFixed = true;
  c.WorkFreqHz = 14.2e6;
  for (size_t i = 0; i < n; ++i) {
    const double f = 13.9e6 + 10e3 * static_cast<double>(i);
    c.FreqHz.push_back(f);
    c.PointIndex.push_back(static_cast<int32_t>(i));
    c.Antenna.Swr.push_back(4.0);
    c.Antenna.LossDB.push_back(0.7);
    c.Tuners[0].Swr.push_back(1.1);
    c.Tuners[0].LossDB.push_back(1.0);
    c.Tuners[1].Swr.push_back(2.0);
    c.Tuners[1].LossDB.push_back(3.0);
    c.Fixed.Swr.push_back(1.0 + std::fabs(f - 14.2e6) / 100e3);
    c.Fixed.LossDB.push_back(1.2);
  }
  c.HoldLow = TFreqHold{true, 14.15e6, 14.25e6, false, false};
  c.HoldHigh = TFreqHold{true, 14.1e6, 14.3e6, false, false};
  return c;
}

// Anything within a few steps of the colour (the lines are antialiased).
bool HasColourNear(const QImage& image, const QRect& area, uint32_t rgb) {
  const QColor want = QColor::fromRgb(static_cast<QRgb>(rgb));
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 24)
        return true;
    }
  return false;
}

// The antenna's thin grey line, smoothed: a grey pixel between black and the grid's grey.
bool HasAntennaGrey(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() == c.green() && c.green() == c.blue() && c.red() >= 0x70 && c.red() <= 0xB4) return true;
    }
  return false;
}

}  // namespace

// 1 to 3 take more than half the SWR axis; 10 and beyond are its top; no SWR, or none
// worse than a match, stays on the axis.
TEST(FreqChart, SwrScaleKeepsOneToThreeReadable) {
  EXPECT_EQ(FreqSwrHeight(1.0), 0.0);
  EXPECT_EQ(FreqSwrHeight(0.5), 0.0);
  EXPECT_GT(FreqSwrHeight(3.0), 0.5);
  EXPECT_DOUBLE_EQ(FreqSwrHeight(kFreqTopSwr), 1.0);
  EXPECT_EQ(FreqSwrHeight(1e6), 1.0);
  EXPECT_EQ(FreqSwrHeight(std::nan("")), 1.0);
  for (double s = 1.0; s < 12.0; s += 0.25) EXPECT_LE(FreqSwrHeight(s), FreqSwrHeight(s + 0.25)) << s;
  struct {
    double MaxDB, Top;
  } const losses[] = {{0.0, 0.5}, {0.45, 0.5}, {0.5, 1.0}, {2.8, 3.0}, {9.0, 10.0}, {12.0, kFreqMaxLossAxisDB}};
  for (const auto& l : losses) EXPECT_EQ(FreqLossAxisTop(l.MaxDB), l.Top) << l.MaxDB;
}

// Drawn into a rectangle of a larger picture (as a report places it) the plots stay
// inside it; there the band, the fixed setting's range, the working frequency and every
// curve's colour show where they belong, and a pointer's point shows its values' box.
TEST(FreqChart, DrawsIntoItsRectangleWithBandsWorkingFrequencyAndCurves) {
  QImage image(900, 560, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::black);
  const QRect area(60, 40, 760, 460);
  const TFreqCurves c = Sample();
  {
    QPainter painter(&image);
    DrawFreqChart(painter, area, c);
  }
  for (const QPoint outside : {QPoint(59, 100), QPoint(820, 100), QPoint(300, 39), QPoint(300, 500)})
    EXPECT_EQ(At(image, outside.x(), outside.y()), 0x000000u) << outside.x() << "," << outside.y();

  const TFreqPlot p = FreqPlotOn(&image, area, c);
  ASSERT_TRUE(p.Valid);
  EXPECT_TRUE(area.contains(p.Swr) && area.contains(p.Loss));
  EXPECT_LT(p.Swr.bottom(), p.Loss.top());
  EXPECT_EQ(p.Swr.left(), p.Loss.left());
  EXPECT_EQ(p.Swr.right(), p.Loss.right());
  // 20 m (14.0 … 14.35 MHz) is shaded in the loss plot away from the curves; the axis
  // beside it (13.9 MHz) is not.
  const int yLossEmpty = static_cast<int>(p.Loss.bottom() - 0.9 * p.Loss.height());
  ASSERT_EQ(p.LossTopDB, 5.0);
  EXPECT_EQ(At(image, static_cast<int>(FreqXOf(p, 14.05e6)) + 3, yLossEmpty), kFreqBandRgb);
  EXPECT_EQ(At(image, static_cast<int>(FreqXOf(p, 13.95e6)) + 3, yLossEmpty), 0xFFFFFFu);
  // Where the fixed setting holds SWR 1.5 the SWR plot is green, just outside it not.
  const int ySwrEmpty = p.Swr.top() + p.Swr.height() / 3;
  EXPECT_EQ(At(image, static_cast<int>(FreqXOf(p, 14.17e6)), ySwrEmpty), kFreqHoldRgb);
  EXPECT_EQ(At(image, static_cast<int>(FreqXOf(p, 14.27e6)), ySwrEmpty), kFreqBandRgb);
  // The working frequency's line runs through both plots.
  const int xWork = static_cast<int>(std::lround(FreqXOf(p, 14.2e6)));
  EXPECT_EQ(At(image, xWork, ySwrEmpty), kFreqWorkRgb);
  EXPECT_EQ(At(image, xWork, yLossEmpty), kFreqWorkRgb);
  // Each curve in its colour at its height: the antenna at SWR 4, the tuners at 1.1 and 2.
  const int xCurve = static_cast<int>(FreqXOf(p, 14.0e6));
  const auto around = [&](double y) { return QRect(xCurve - 2, static_cast<int>(y) - 2, 5, 5); };
  const auto swrY = [&](double s) { return p.Swr.bottom() - FreqSwrHeight(s) * (p.Swr.height() - 1); };
  const auto lossY = [&](double dB) { return p.Loss.bottom() - dB / p.LossTopDB * (p.Loss.height() - 1); };
  EXPECT_TRUE(HasAntennaGrey(image, around(swrY(4.0))));
  EXPECT_TRUE(HasColourNear(image, around(swrY(1.1)), FreqTunerRgb(0)));
  EXPECT_TRUE(HasColourNear(image, around(swrY(2.0)), FreqTunerRgb(1)));
  EXPECT_TRUE(HasColourNear(image, around(lossY(3.0)), FreqTunerRgb(1)));
  EXPECT_TRUE(HasAntennaGrey(image, around(lossY(0.7))));
  EXPECT_FALSE(HasAntennaGrey(image, around(lossY(2.0))));
  EXPECT_FALSE(HasColourNear(image, around(swrY(1.1)), FreqTunerRgb(2)));

  // The pointer at 14.3 MHz: its box (light yellow) appears in the SWR plot.
  QImage pointed = image.copy();
  {
    QPainter painter(&pointed);
    DrawFreqChart(painter, area, c, 40);
  }
  EXPECT_TRUE(HasColourNear(pointed, p.Swr, 0xFFFFE1));
  EXPECT_FALSE(HasColourNear(image, p.Swr, 0xFFFFE1));

  // In a low rectangle the box of three tuners, taller than the rectangle, stays inside it.
  TFreqCurves three = c;
  three.Tuners.push_back(TFreqCurve{QStringLiteral("Tuner C"), TTunerKind::Line, c.Tuners[0].Swr, c.Tuners[0].LossDB});
  QImage low(900, 300, QImage::Format_RGB32);
  low.setDotsPerMeterX(3780);
  low.setDotsPerMeterY(3780);
  low.fill(Qt::black);
  const QRect lowArea(60, 100, 760, 80);
  {
    QPainter painter(&low);
    DrawFreqChart(painter, lowArea, three, 60);
  }
  ASSERT_TRUE(FreqPlotOn(&low, lowArea, three).Valid);
  EXPECT_TRUE(HasColourNear(low, lowArea, 0xFFFFE1));
  for (int x = 0; x < low.width(); x += 3) {
    ASSERT_EQ(At(low, x, lowArea.top() - 1), 0x000000u) << x;
    ASSERT_EQ(At(low, x, lowArea.bottom() + 1), 0x000000u) << x;
  }
}

// Without curves, or without room, only white; the picture file holds the caption above.
TEST(FreqChart, EmptyOrTinyIsWhiteAndThePictureHasTheCaption) {
  for (const QSize size : {QSize(400, 300), QSize(50, 40)}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      DrawFreqChart(painter, QRect(QPoint(0, 0), size), size.width() > 100 ? TFreqCurves{} : Sample());
    }
    for (int y = 0; y < size.height(); y += 7)
      for (int x = 0; x < size.width(); x += 7) ASSERT_EQ(At(image, x, y), 0xFFFFFFu);
  }
  QString error;
  const QImage picture = RenderFreqImage(Sample(), QStringLiteral("Fast innstilling fra 14,200 MHz"), 700, 400, error);
  ASSERT_FALSE(picture.isNull()) << error.toStdString();
  EXPECT_EQ(picture.width(), 700);
  EXPECT_GT(picture.height(), 400);
  // The caption's text is dark on white above the plots.
  EXPECT_TRUE(HasColourNear(picture, QRect(0, 0, 300, picture.height() - 400), 0x000000));
}
