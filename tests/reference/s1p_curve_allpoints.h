// The antenna curve's line drawn through every measured point, one polyline of them all,
// as the chart drew it before segments of no length and repeated segments were left out.
// The tests compare pictures with it; the benchmark times it.
#pragma once

#include <QPolygon>
#include <cmath>
#include <vector>

#include "draw/smithchart.h"

inline void DrawCurveLineThroughAllPoints(QPainter& painter, const TChartRect& rect, double z0,
                                          const TS1PData& points, bool solid) {
  QPolygon polyline;
  std::vector<QPointF> pixels;
  for (const TS1PPoint& p : points) {
    complex g = ZToGamma(p.Z, z0);
    if (!std::isfinite(g.re) || !std::isfinite(g.im)) continue;
    const double mag = Abs(g);
    if (mag > 2.0) g = g * (2.0 / mag);
    const QPoint q = GammaToPixel(g, rect);
    pixels.emplace_back(q);
    polyline << q;
  }
  if (solid)
    painter.drawPolyline(polyline);
  else
    DrawDashedPolyline(painter, pixels, 7, 5);
}
