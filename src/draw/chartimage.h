// The chart with its caption, measurement curve and legend as one picture, one map
// cell per chart pixel: what vindulo-cli map --png writes and what the window saves.
#pragma once

#include <QImage>
#include <QString>

#include "calc/mapcalc.h"
#include "io/touchstone.h"

// The square paint area whose chart is exactly `n` pixels across.
int PaintSizeForGrid(int n);

struct TChartPicture {
  int N = 0;
  const TMapArray* Cells = nullptr;
  double Z0 = 50.0;
  double FreqHz = 0.0;
  int View = 0;
  bool LineTuner = false;  // the legend's note on how a line tuner's combination is chosen
  QString Caption;
  QString SecondLine;  // empty when the measurement covers the frequency
  TS1PData Curve;      // antenna-side points of the measurement; empty: no curve
};

// A null image, with the reason in `error`, when the picture cannot be allocated.
QImage RenderChartImage(const TChartPicture& picture, QString& error);
