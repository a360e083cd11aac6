// The Smith chart: impedance ↔ reflection coefficient ↔ pixel, the colours of the
// three map views and their legends, and the drawing of every layer on any QPainter
// (the window, the PNG export of vindulo-cli and the tests draw the same picture).
#pragma once

#include <QCoreApplication>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <vector>

#include "calc/mapcalc.h"
#include "core/cabledata.h"
#include "io/touchstone.h"

// Views of the map (index of the window's view chooser); any other index counts as kViewSwr.
inline constexpr int kViewSwr = 0;
inline constexpr int kViewCoupling = 1;
inline constexpr int kViewLoss = 2;

// Geometry. Γ-space is the only thing the drawing knows (ZToGamma and GammaToZ are the
// calculation's own); GammaToPixel is the one place that maps it to pixels.

struct TChartRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Side() const { return Right - Left; }
  double Radius() const { return (Right - Left) / 2.0; }
};

// The square that holds the chart circle in a paint area of w × h pixels.
TChartRect ChartRect(int w, int h);

struct TPixelGamma {
  complex Gamma;
  bool Inside = false;  // strictly inside the unit circle
};
// Γ at the centre of pixel (x, y).
TPixelGamma PixelToGamma(int x, int y, const TChartRect& rect);
QPoint GammaToPixel(complex gamma, const TChartRect& rect);
QPointF GammaToPixelF(complex gamma, const TChartRect& rect);

// Grid size of a map for a paint area of w × h: the chart's side in the device's pixels
// (`devicePixelRatio` of them to a pixel of the paint area), limited to 60 … 520.
int MapResolution(int w, int h, double devicePixelRatio = 1.0);

// Colours and legends.
QRgb CellColor(const TMapCell& cell, int view);

struct TLegendItem {
  QRgb Color = 0;
  QString Text;
  bool Note = false;  // a line of explanation, drawn without a swatch
};
using TLegend = std::vector<TLegendItem>;
// With lineTuner the legend ends with a note on how a line tuner's combination is chosen
// (below SWR 2 the one bringing the most power to the antenna), since its map is otherwise
// read as the lowest SWR the tuner reaches.
TLegend BuildLegend(int view, bool lineTuner = false);
inline constexpr const char* kLineTunerLegendNote =
    QT_TRANSLATE_NOOP("SmithChart", "Linjetuner: under SWR 2 mest effekt, ikke lavest SWR");

// Grid labels (the real-axis resistances, the ±jX arcs, "0" and "∞") with the point
// each is placed against; DrawGrid measures the text and places it.
enum class TLabelPlacement { Below, Centred, LeftOf, RightOf };
struct TGridLabel {
  QString Text;
  QPoint Anchor;
  TLabelPlacement Placement = TLabelPlacement::Centred;
};
std::vector<TGridLabel> GridLabels(const TChartRect& rect, double z0);

// Drawing. `cells` holds n × n cells, row-major, row 0 at the top; n = 0 draws a white disc.
// The map is drawn through a raster of the chart's size in the painter's device pixels
// (a high-resolution screen gets one raster pixel per screen pixel); when that cannot be
// allocated nothing of the map is drawn and the functions return false.
bool DrawChart(QPainter& painter, int w, int h, double z0, int view, int n, const TMapArray& cells);
bool DrawMap(QPainter& painter, const TChartRect& rect, const TMapArray& cells, int view, int n);

// The map layer (background, coloured map and grid) for a paint area of `size` (at least
// 1 × 1), what the chart's TMapPicture keeps; the picture has `devicePixelRatio` pixels to
// a pixel of the paint area. False, with `bitmap` null, when the images cannot be allocated.
bool RenderMap(QImage& bitmap, QSize size, double z0, int view, int n, const TMapArray& cells,
               double devicePixelRatio = 1.0);
// The pixels of an image of `size` paint-area pixels at `devicePixelRatio` (at least 1 × 1).
QSize DevicePixels(QSize size, double devicePixelRatio);
void DrawGrid(QPainter& painter, const TChartRect& rect, double z0);
void DrawS1PCurve(QPainter& painter, int w, int h, double freqHz, double z0, const TS1PData& points);

// The antenna curve in pixels, as it is drawn: runs of points, each run one polyline. A
// segment of no length, or one the curve already drew, adds nothing to the picture and is
// left out, so a dense or noisy measurement of millions of points costs what its visible
// pixels cost. First and Last are the first and last measured points, for their markers.
struct TCurvePixels {
  std::vector<QPoint> Points;
  std::vector<size_t> RunEnds;  // one past the last point of each run
  QPoint First, Last;
};
TCurvePixels S1PCurvePixels(const TS1PData& points, const TChartRect& rect, double z0);
// The curve's line in the current pen: solid, or dashed 7 px on and 5 px off.
void DrawCurveLine(QPainter& painter, const TCurvePixels& curve, bool solid);
void DrawAntennaMarker(QPainter& painter, int w, int h, const QString& label, complex gamma);
void DrawPointerMarker(QPainter& painter, int w, int h, complex gamma);

// The dash pattern runs on across vertices; each dash is one line between rounded points.
std::vector<std::pair<QPoint, QPoint>> DashSegments(const std::vector<QPointF>& points, double dash, double gap);
void DrawDashedPolyline(QPainter& painter, const std::vector<QPointF>& points, double dash, double gap);
void FillTranslucent(QPainter& painter, const QRect& rect, QRgb color, int opacity);

// With a width, each line is shortened with "…" to fit it; the return value says whether
// either line was, so the window can offer the full text another way.
bool DrawMapCaption(QPainter& painter, const QString& caption, const QString& secondLine, int width = 0);

// The legend panel of a view, and the room it needs on a device. With a width, texts too
// long for it wrap onto further lines and their row grows; without one, every text
// stands on one line.
void DrawLegend(QPainter& painter, const TLegend& legend, int width = 0);
QSize LegendSize(const TLegend& legend, QPaintDevice* device, int width = 0);
