// The frequency plots: SWR (upper) and total loss (lower) against frequency on one
// frequency axis, with the amateur bands as shaded stripes, the working frequency, the
// range the fixed setting holds SWR 1.5, and a legend naming every curve. Drawn into any
// rectangle of any QPainter: the window's page, a picture file, a printed report.
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QString>

#include "app/freqcurves.h"

// The SWR axis ends here; larger values are drawn at its top ("10+").
inline constexpr double kFreqTopSwr = 10.0;
// The loss axis never goes beyond this; larger losses (a tuner that finds no match) are
// drawn at its top.
inline constexpr double kFreqMaxLossAxisDB = 20.0;

// The amateur bands' stripes, the range the fixed setting holds SWR 1.5 (in the SWR
// plot), and the working frequency's line (0xRRGGBB).
inline constexpr uint32_t kFreqBandRgb = 0xE6ECF5;
inline constexpr uint32_t kFreqHoldRgb = 0xD8F5D8;
inline constexpr uint32_t kFreqWorkRgb = 0xB2182B;

// Where the two plots lie in a rectangle, and their scales.
struct TFreqPlot {
  bool Valid = false;  // there are curves and room enough to draw them
  QRect Swr;           // the upper plot
  QRect Loss;          // the lower plot, the same width
  double LowHz = 0.0;  // the frequency axis, left to right
  double HighHz = 0.0;
  double LossTopDB = 1.0;
  int LegendLeft = 0;  // the legend's column, right of the plots
};
// The layout for `area` with the plots' font on `device` (null: the screen's).
TFreqPlot FreqPlotOn(QPaintDevice* device, const QRect& area, const TFreqCurves& curves);

// Height share of the SWR axis for an SWR: 0 at SWR 1, 1 at kFreqTopSwr and above; a
// scale of reflection, on which 1 to 3 take more than half the height.
double FreqSwrHeight(double swr);
double FreqXOf(const TFreqPlot& plot, double freqHz);
// The frequency at pixel column x, within the axis.
double FreqAtX(const TFreqPlot& plot, double x);
// The loss axis's top for curves whose largest loss worth showing is maxDB.
double FreqLossAxisTop(double maxDB);

// White, then (with curves and room) the bands, the fixed setting's range, the grids and
// labels, the working frequency, every curve and the legend. With `pointerPoint` ≥ 0 the
// point under the pointer is marked on every curve, with a box of the values there.
void DrawFreqChart(QPainter& painter, const QRect& area, const TFreqCurves& curves, int pointerPoint = -1);
// Only the pointer's marks and box, over plots DrawFreqChart drew without them (a window
// keeps those as a picture and draws this over it as the pointer moves).
void DrawFreqPointer(QPainter& painter, const QRect& area, const TFreqCurves& curves, int point);

// The caption word-wrapped above a w × h plot on a white picture of 96 dpi: what the
// window's page shows, as a picture file holds it. A null image, with the reason in
// `error`, when the picture cannot be allocated.
QImage RenderFreqImage(const TFreqCurves& curves, const QString& caption, int w, int h, QString& error);
