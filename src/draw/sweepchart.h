// The cable-length diagram: the worst best SWR per band against the feed-line length,
// drawn on any QPainter (the window's paint box, the PNG of vindulo-cli, the tests).
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include "app/sweep.h"

// The plot area of a w × h diagram on a device, measured in the diagram's font.
TSweepPlot SweepPlotOn(QPaintDevice* device, int w, int h);

// Everything inside the paint box: white, then (with bands and room enough) the good
// lengths, grid and labels, the SWR 1.5 line, the frame, the band curves with their
// legend and, when the window's feed line is on, the current length.
void DrawSweep(QPainter& painter, int w, int h, const TSweepResult& sweep, bool cableOn, double lengthM);

// The caption (lblSweep) word-wrapped into width w with its top-left at (x, y); returns
// the height it takes. SweepCaptionHeight measures without drawing.
int SweepCaptionHeight(QPaintDevice* device, int w, const QString& caption);
void DrawSweepCaption(QPainter& painter, int x, int y, int w, const QString& caption);

// The caption word-wrapped above a w × h diagram, on a white picture of 96 dpi: what the
// window's page shows, as a picture file holds it. A null image, with the reason in
// `error`, when the picture cannot be allocated.
QImage RenderSweepImage(const TSweepResult& sweep, const QString& caption, int w, int h, bool cableOn,
                        double lengthM, QString& error);
