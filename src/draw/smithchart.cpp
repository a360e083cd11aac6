/*
 * Draws a Smith chart and what lies on it: a coloured map of computed cells, the impedance grid, a
 * measured curve, markers, a caption and the colour legend. ChartRect derives the square of the
 * chart from the picture size alone, so separate calls with the same width and height land on the
 * same chart. RenderMap prepares an image and lets DrawChart paint the map first and the grid over
 * it; curve and markers are separate calls to make on top afterwards. Cell colours and legend rows
 * are read from the same constant tables, which keeps the two in step. Nothing is stored between
 * calls, and the drawing functions that change the painter's state put it back.
 */
#include "draw/smithchart.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "app/readout.h"
#include "io/numtext.h"

namespace {

// Rounding of this chart: to the nearest integer, halves to the even neighbour
// (the default floating-point rounding mode).
// Nearest integer, halves to even; out-of-range and NaN inputs are pinned so the cast stays defined.
int RoundEven(double x) {
  // The negated comparison is true for NaN as well as for very low values, so one test catches
  // both before the cast.
  if (!(x > -1e9)) return x != x ? 0 : -1000000000;
  if (x > 1e9) return 1000000000;
  return static_cast<int>(std::nearbyint(x));
}

// Text holds "%1" where its limit stands, written with the regional separator; the
// last row of a table has no limit of its own.
struct TThresholdRow {
  // The highest value that still belongs to the row. ThresholdColor takes the first row that fits,
  // so limits must rise down a table.
  double Limit;
  QRgb Color;
  // The untranslated source text; it is looked up when the legend is built, so a constant table
  // can hold it.
  const char* Text;
};

// The legend text of row k. Only the rows before the last have a "%1" to fill in, hence the
// separate return without arg().
template <size_t N>
QString ThresholdText(const std::array<TThresholdRow, N>& rows, size_t k) {
  const TThresholdRow& row = rows[k];
  if (k + 1 == N) return QCoreApplication::translate("SmithChart", row.Text);
  return QCoreApplication::translate("SmithChart", row.Text).arg(FormatGeneralLocal(row.Limit));
}

// A value of 1.4 passes over the 1.2 row and stops at 1.5. The 1e30 limit makes the last row take
// every finite value that is left.
constexpr std::array<TThresholdRow, 5> kSwrRows = {{
    {1.2, qRgb(26, 152, 80), QT_TRANSLATE_NOOP("SmithChart", "SWR ≤ %1")},
    {1.5, qRgb(102, 189, 99), QT_TRANSLATE_NOOP("SmithChart", "SWR ≤ %1")},
    {2.0, qRgb(217, 239, 139), QT_TRANSLATE_NOOP("SmithChart", "SWR ≤ %1")},
    {3.0, qRgb(253, 174, 97), QT_TRANSLATE_NOOP("SmithChart", "SWR ≤ %1")},
    {1e30, qRgb(205, 205, 205), QT_TRANSLATE_NOOP("SmithChart", "SWR > 3 (kan ikke tilpasses)")},
}};

// Used only for cells whose SWR is not above 3; CellColor greys the others before it looks here.
constexpr std::array<TThresholdRow, 5> kLossRows = {{
    {0.5, qRgb(26, 152, 80), QT_TRANSLATE_NOOP("SmithChart", "Samlet tap ≤ %1 dB")},
    {1.0, qRgb(145, 207, 96), QT_TRANSLATE_NOOP("SmithChart", "Samlet tap ≤ %1 dB")},
    {2.0, qRgb(254, 224, 139), QT_TRANSLATE_NOOP("SmithChart", "Samlet tap ≤ %1 dB")},
    {3.0, qRgb(252, 141, 89), QT_TRANSLATE_NOOP("SmithChart", "Samlet tap ≤ %1 dB")},
    {1e30, qRgb(215, 48, 39), QT_TRANSLATE_NOOP("SmithChart", "Samlet tap > 3 dB")},
}};

struct TLegendRow {
  QRgb Color;
  const char* Text;
};

// Coupling and limit rows of view 1, in legend order.
constexpr std::array<TLegendRow, 13> kCouplingRows = {{
    {qRgb(69, 117, 180), QT_TRANSLATE_NOOP("SmithChart", "Kobling A: C på antennesiden")},
    {qRgb(178, 24, 43), QT_TRANSLATE_NOOP("SmithChart", "Kobling B: C på sendersiden")},
    {qRgb(46, 155, 60), QT_TRANSLATE_NOOP("SmithChart", "Med ekstra C på antennesiden (Pi)")},
    {qRgb(0, 139, 139), QT_TRANSLATE_NOOP("SmithChart", "Linjetuner: tilpasset")},
    {qRgb(216, 127, 45), QT_TRANSLATE_NOOP("SmithChart", "T/Pi (trinnløs): tilpasset")},
    {qRgb(159, 64, 176), QT_TRANSLATE_NOOP("SmithChart", "Høypass: L på antennesiden")},
    {qRgb(160, 111, 30), QT_TRANSLATE_NOOP("SmithChart", "Høypass: L på sendersiden")},
    {qRgb(166, 206, 227), QT_TRANSLATE_NOOP("SmithChart", "Forbikoblet")},
    {qRgb(158, 154, 200), QT_TRANSLATE_NOOP("SmithChart", "L for liten")},
    {qRgb(253, 208, 162), QT_TRANSLATE_NOOP("SmithChart", "C for liten")},
    {qRgb(150, 150, 150), QT_TRANSLATE_NOOP("SmithChart", "Krever annen kobling/komponenttype")},
    {qRgb(255, 255, 153), QT_TRANSLATE_NOOP("SmithChart", "Trinnene er for grove")},
    {qRgb(255, 192, 192), QT_TRANSLATE_NOOP("SmithChart", "Minste L eller C er for stor")},
}};

// For cells whose calculation has not finished, so a map can be drawn while it is still being
// filled.
constexpr QRgb kNotDone = qRgb(240, 240, 240);
// The same grey as the last row of kSwrRows; the loss legend relies on this when it explains the
// grey with that row's text.
constexpr QRgb kUnmatched = qRgb(205, 205, 205);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Cells hold single precision, so the limits are compared in single precision too:
// an SWR of exactly 1.2 stored in a cell is shown as "≤ 1.2".
template <size_t N>
QRgb ThresholdColor(const std::array<TThresholdRow, N>& rows, float value, QRgb fallback) {
  // The float nearest to 1.2 is about 1.20000005, so against the double limit it would slip into
  // the next row. NaN fails every comparison and leaves the loop.
  for (const auto& row : rows)
    if (static_cast<float>(row.Limit) >= value) return row.Color;
  return fallback;  // NaN
}

// The indices are positions in kCouplingRows: inserting or moving a row there means renumbering
// here and in LimitColor, or map and legend disagree.
QRgb CouplingColor(TCoupling coupling) {
  switch (coupling) {
    case cplA: return kCouplingRows[0].Color;
    case cplNone:  // a cell without a coupling that still reaches 1.5 shares B's colour
    case cplB: return kCouplingRows[1].Color;
    case cplAExtraC:
    case cplBExtraC: return kCouplingRows[2].Color;
    case cplLineTuner: return kCouplingRows[3].Color;
    case cplStepless: return kCouplingRows[4].Color;
    case cplHighPassAnt: return kCouplingRows[5].Color;
    case cplHighPassTx: return kCouplingRows[6].Color;
    case cplBypass: return kCouplingRows[7].Color;
  }
  return kUnmatched;  // not a coupling at all
}

// Colours a cell that missed the SWR goal by the reason it missed it. The two "too large" limits
// share one row, and an unknown value becomes plain grey.
QRgb LimitColor(int32_t limit) {
  switch (limit) {
    case limNeedMoreL: return kCouplingRows[8].Color;
    case limNeedMoreC: return kCouplingRows[9].Color;
    case limNeedOtherCoupling: return kCouplingRows[10].Color;
    case limStepsTooCoarse: return kCouplingRows[11].Color;
    case limMinLTooLarge:
    case limMinCTooLarge: return kCouplingRows[12].Color;
    default: return kUnmatched;
  }
}

// Starts from the painter's own font, so the family stays the caller's and only size and weight
// change.
QFont SizedFont(const QPainter& painter, int pointSize, bool bold) {
  QFont f = painter.font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  return f;
}

// Text with its top-left corner at (x, y).
void TextAt(QPainter& painter, int x, int y, const QString& text) {
  // drawText places the baseline at the given point, so the ascent is added to make y the top of
  // the text.
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

// An outlined shape in the box from (x1, y1) to (x2, y2), right and bottom edges excluded.
QRect Box(int x1, int y1, int x2, int y2) { return {x1, y1, x2 - x1, y2 - y1}; }
// The half-pixel shift puts a one-pixel antialiased outline on pixel centres, where it stays
// sharp. From x − 3 to x + 4 the outline runs from x − 2.5 to x + 3.5 and covers seven pixels,
// centred on pixel x.
QRectF OutlineBox(int x1, int y1, int x2, int y2) { return {x1 + 0.5, y1 + 0.5, x2 - x1 - 1.0, y2 - y1 - 1.0}; }

}  // namespace

// Leaves 4.5 % of the shorter side plus 22 pixels on each side for the labels outside the circle.
// For 800 × 600 the side is 600 − (2 · 27 + 44) = 502, with Left 149 and Top 49. The side never
// goes below 50, so in a tiny picture the square reaches past the edges.
TChartRect ChartRect(int w, int h) {
  int s = std::min(w, h);
  s -= 2 * RoundEven(0.045 * s) + 44;
  if (s < 50) s = 50;
  TChartRect r;
  r.Left = (w - s) / 2;
  r.Top = (h - s) / 2;
  r.Right = r.Left + s;
  r.Bottom = r.Top + s;
  return r;
}

// Takes the centre of the pixel, hence the 0.5: with Left 0 and radius 50, x = 49 gives −0.01 and
// x = 50 gives +0.01. The imaginary part is turned over because y grows downwards. A point exactly
// on the circle counts as outside.
TPixelGamma PixelToGamma(int x, int y, const TChartRect& rect) {
  const double r = rect.Radius();
  TPixelGamma p;
  p.Gamma.re = (x + 0.5 - (rect.Left + r)) / r;
  p.Gamma.im = (rect.Top + r - (y + 0.5)) / r;
  p.Inside = Norm2(p.Gamma) < 1.0;
  return p;
}

QPointF GammaToPixelF(complex gamma, const TChartRect& rect) {
  const double r = rect.Radius();
  return {rect.Left + r + r * gamma.re, rect.Top + r - r * gamma.im};
}

QPoint GammaToPixel(complex gamma, const TChartRect& rect) {
  const QPointF p = GammaToPixelF(gamma, rect);
  return {RoundEven(p.x()), RoundEven(p.y())};
}

// Cells per side for the map grid, one for each device pixel of the chart within 60 to 520. A side
// of 502 gives 502 at ratio 1 but 520 at ratio 2, where each cell then covers about two pixels. A
// ratio that is zero, negative, NaN or infinite counts as 1.
int MapResolution(int w, int h, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
  return std::clamp(RoundEven(ChartRect(w, h).Side() * ratio), 60, 520);
}

QSize DevicePixels(QSize size, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
  size = size.expandedTo(QSize(1, 1));
  // Rounds up so the whole area is covered: 101 at ratio 1.25 is 126.25 and becomes 127. The small
  // subtraction stops a rounding error from adding a pixel, as 100 · 1.1 comes out slightly above
  // 110 and would give 111.
  return QSize(std::max(1, static_cast<int>(std::ceil(size.width() * ratio - 1e-9))),
               std::max(1, static_cast<int>(std::ceil(size.height() * ratio - 1e-9))));
}

// The test for a finished cell must come first, since the other fields mean nothing until then.
// Any view other than loss or coupling is shown as SWR.
QRgb CellColor(const TMapCell& cell, int view) {
  if (!CellDone(cell)) return kNotDone;
  // Widening to double is harmless here because 1.5 and 3.0 are exact in single precision, unlike
  // the 1.2 of the table.
  const double swr = cell.SWR;
  if (view == kViewLoss) {
    // A loss figure is of no use where no match was reached, so the SWR decides before the loss is
    // looked at.
    if (swr > 3.0) return kUnmatched;
    return ThresholdColor(kLossRows, cell.TotalLossDB, kLossRows.back().Color);
  }
  if (view == kViewCoupling) {
    // The coupling is shown only where the match reaches 1.5; otherwise the colour tells what
    // stood in the way. NaN needs its own test, as it would fail the comparison and pass for a
    // match.
    if (swr > 1.5 || std::isnan(swr)) return LimitColor(cell.Limit);
    return CouplingColor(cell.Coupling);
  }
  return ThresholdColor(kSwrRows, cell.SWR, kUnmatched);
}

TLegend BuildLegend(int view, bool lineTuner) {
  TLegend legend;
  if (view == kViewCoupling) {
    for (const auto& row : kCouplingRows) legend.push_back({row.Color, QCoreApplication::translate("SmithChart", row.Text)});
  } else if (view == kViewLoss) {
    for (size_t k = 0; k < kLossRows.size(); ++k) legend.push_back({kLossRows[k].Color, ThresholdText(kLossRows, k)});
    // The grey that CellColor gives to an SWR above 3 in this view needs an explanation too,
    // borrowed from the last SWR row.
    legend.push_back({kUnmatched, ThresholdText(kSwrRows, kSwrRows.size() - 1)});
  } else {
    for (size_t k = 0; k < kSwrRows.size(); ++k) legend.push_back({kSwrRows[k].Color, ThresholdText(kSwrRows, k)});
  }
  // The final true marks the row as a note, which DrawLegend writes without a colour box.
  if (lineTuner) legend.push_back({qRgb(80, 80, 80), QCoreApplication::translate("SmithChart", kLineTunerLegendNote), true});
  return legend;
}

// Labels for the real axis, the rim and the two ends of the axis. Each anchor is only a reference
// point; DrawGrid shifts the text from it according to the placement.
std::vector<TGridLabel> GridLabels(const TChartRect& rect, double z0) {
  std::vector<TGridLabel> labels;
  const double r = rect.Radius();
  const int cy = RoundEven(rect.Top + r);
  for (double v : {10.0, 25.0, 50.0, 100.0, 250.0}) {
    // The values are meant for 50 Ω and scale with z0, so the labels keep their places and only
    // the numbers change. At z0 = 75 the 25 becomes 37.5, is written as "38", and is still placed
    // from 37.5.
    const double ohm = v * z0 / 50.0;
    labels.push_back({QString::number(RoundEven(ohm)), GammaToPixel(ZToGamma({ohm, 0.0}, z0), rect),
                      TLabelPlacement::Below});
  }
  for (double x : {0.5, 1.0, 2.0}) {
    for (double sign : {1.0, -1.0}) {
      const complex jx{0.0, sign * x};
      // A pure reactance lies on the rim, |Γ| = 1; the factor 1.07 moves the label just outside
      // it. For x = 1 the anchor is 1.07j, straight above the chart.
      const complex g = 1.07 * ((jx - 1.0) / (jx + 1.0));
      labels.push_back({QString(sign > 0 ? "+j" : "−j") + QString::number(RoundEven(z0 * x)),
                        GammaToPixel(g, rect), TLabelPlacement::Centred});
    }
  }
  labels.push_back({"0", QPoint(rect.Left, cy), TLabelPlacement::LeftOf});
  labels.push_back({"∞", QPoint(rect.Right, cy), TLabelPlacement::RightOf});
  return labels;
}

// False when the map's raster could not be made; the grid is then left out and the picture holds
// only its white background.
bool DrawChart(QPainter& painter, int w, int h, double z0, int view, int n, const TMapArray& cells) {
  painter.fillRect(QRect(0, 0, w, h), Qt::white);
  const TChartRect rect = ChartRect(w, h);
  if (!DrawMap(painter, rect, cells, view, n)) return false;
  DrawGrid(painter, rect, z0);
  return true;
}

// Fills the caller's image, which is kept between calls when it fits. On failure it is null, so a
// half-drawn map is never left behind.
bool RenderMap(QImage& bitmap, QSize size, double z0, int view, int n, const TMapArray& cells,
               double devicePixelRatio) {
  size = size.expandedTo(QSize(1, 1));
  const QSize pixels = DevicePixels(size, devicePixelRatio);
  // A new image is allocated only when size or format differs, which spares repeated drawing at
  // the same size.
  if (bitmap.size() != pixels || bitmap.format() != QImage::Format_RGB32) bitmap = QImage(pixels, QImage::Format_RGB32);
  if (bitmap.isNull()) return false;
  // Has to be set before the painter is opened, so that all drawing below can use logical
  // coordinates.
  bitmap.setDevicePixelRatio(pixels == size ? 1.0 : devicePixelRatio);
  if (pixels != size) bitmap.fill(Qt::white);  // the last device pixels may lie beyond the paint area
  QPainter painter(&bitmap);
  if (DrawChart(painter, size.width(), size.height(), z0, view, n, cells)) return true;
  // The painter must let go of the image before the image is replaced.
  painter.end();
  bitmap = QImage();
  return false;
}

bool DrawMap(QPainter& painter, const TChartRect& rect, const TMapArray& cells, int view, int n) {
  const int side = rect.Side();
  if (side <= 0) return true;
  // One raster pixel per device pixel: the chart's square of s × s pixels of its own.
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // A side of 101 at ratio 1.5 gives a raster of 152 pixels, so the map is computed at the
  // resolution of the screen and not stretched from the logical one.
  const int s = ratio == 1.0 ? side : std::max(1, RoundEven(side * ratio));
  const TChartRect square{0, 0, s, s};
  // A missing or too short array gives a white square, not a read past its end. The product is
  // formed in size_t so that it cannot overflow an int.
  const bool hasCells = n > 0 && cells.size() >= static_cast<size_t>(n) * static_cast<size_t>(n);
  QImage raster(s, s, QImage::Format_RGB32);
  if (raster.isNull()) return false;
  // Pixel to cell index, worked out once and used for rows and columns alike. With n = 3 and s = 5
  // the pixels 0 to 4 take cells 0, 0, 1, 1, 2. The 64-bit product keeps n · k from overflowing.
  std::vector<int> cellOf(static_cast<size_t>(s));
  for (int k = 0; k < s; ++k)
    cellOf[static_cast<size_t>(k)] = hasCells ? std::min(static_cast<int>(int64_t{n} * k / s), n - 1) : 0;
  for (int i = 0; i < s; ++i) {
    auto* line = reinterpret_cast<QRgb*>(raster.scanLine(i));
    // Cells are stored row by row from the top, n to a row, in the same direction as the scan
    // lines.
    const TMapCell* row = hasCells ? cells.data() + static_cast<size_t>(n) * cellOf[static_cast<size_t>(i)] : nullptr;
    for (int j = 0; j < s; ++j) {
      QRgb c = kWhite;
      // The pixel is tested in the raster's own square, which starts at (0, 0), and so i and j go
      // in without an offset.
      if (row && PixelToGamma(j, i, square).Inside) {
        const TMapCell& cell = row[cellOf[static_cast<size_t>(j)]];
        // A cell the job left outside its circle (SWR −1) is no result: near the rim a
        // pixel inside the circle can fall into one when the chart is larger than the grid.
        if (!(CellDone(cell) && cell.SWR < 0.0f)) c = CellColor(cell, view);
      }
      line[j] = c;
    }
  }
  // At equal size the raster is copied unscaled. Otherwise it is drawn into the logical square,
  // where the device ratio brings it back to about one raster pixel per device pixel.
  if (s == side)
    painter.drawImage(rect.Left, rect.Top, raster);
  else
    painter.drawImage(QRectF(rect.Left, rect.Top, side, side), raster);
  return true;
}

// Draws the circles of constant resistance, the arcs of constant reactance, the real axis, the rim
// and then the labels, so that text lies above the lines.
void DrawGrid(QPainter& painter, const TChartRect& rect, double z0) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  const double r = rect.Radius();
  const double cx = RoundEven(rect.Left + r);
  const double cy = RoundEven(rect.Top + r);
  // Normalised values, as multiples of z0, used for both resistance and reactance; the lines
  // therefore look the same for every z0.
  constexpr std::array<double, 5> kSteps = {0.2, 0.5, 1.0, 2.0, 5.0};
  for (double rn : kSteps) {
    // In the Γ plane, normalised resistance rn is a circle with centre rn / (rn + 1) and radius 1
    // / (rn + 1). For rn = 1 both are 0.5. Centre plus radius is always 1, so all the circles
    // touch at the right end of the axis.
    const double c = rn / (rn + 1.0);
    const double rho = 1.0 / (rn + 1.0);
    const int x1 = RoundEven(cx + r * (c - rho)), y1 = RoundEven(cy - r * rho);
    const int x2 = RoundEven(cx + r * (c + rho)), y2 = RoundEven(cy + r * rho);
    painter.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
  }
  // One polyline of 401 points, refilled for each arc.
  QPolygon arc(401);
  for (double x : kSteps) {
    for (double sign : {1.0, -1.0}) {
      for (int k = 0; k <= 400; ++k) {
        // Resistance runs evenly in its logarithm from 0.001 at k = 0 through 1 at k = 200 to 1000
        // at k = 400, which takes the arc from close to the rim nearly to Γ = 1.
        const complex z{std::pow(10.0, 6.0 * k / 400.0 - 3.0), sign * x};
        arc[k] = GammaToPixel(ZToGamma(z, 1.0), rect);
      }
      painter.drawPolyline(arc);
    }
  }
  painter.drawLine(QPointF(rect.Left, cy), QPointF(rect.Right, cy));
  // Drawn after the arcs and the axis, so the heavier rim covers their ends.
  painter.setPen(QPen(QColor(60, 60, 60), 2));
  painter.drawEllipse(QRectF(rect.Left, rect.Top, rect.Side(), rect.Side()));

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(30, 30, 30), 1));
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(SizedFont(painter, 8, false));
  const QFontMetrics fm = painter.fontMetrics();
  for (const TGridLabel& label : GridLabels(rect, z0)) {
    const int tw = fm.horizontalAdvance(label.Text);
    const int th = fm.height();
    const QPoint a = label.Anchor;
    // TextAt wants the top-left corner, so each case takes off the part of the text's width or
    // height that its placement asks for.
    switch (label.Placement) {
      case TLabelPlacement::Below: TextAt(painter, a.x() - tw / 2, a.y() + 3, label.Text); break;
      case TLabelPlacement::Centred: TextAt(painter, a.x() - tw / 2, a.y() - th / 2, label.Text); break;
      case TLabelPlacement::LeftOf: TextAt(painter, a.x() - 4 - tw, a.y() - th / 2, label.Text); break;
      case TLabelPlacement::RightOf: TextAt(painter, a.x() + 4, a.y() - th / 2, label.Text); break;
    }
  }
  painter.restore();
}

namespace {

// A segment between two pixels, the same whichever way it is drawn.
struct TPixelSegment {
  // PixelKey values of the two ends with the smaller in A, as SegmentOf arranges them. Equality
  // and hash rely on that order.
  int64_t A, B;
  bool operator==(const TPixelSegment&) const = default;
};
struct TPixelSegmentHash {
  size_t operator()(const TPixelSegment& s) const {
    // The hexadecimal constant is too large for a signed 64-bit integer and is therefore unsigned,
    // so the product wraps round without undefined overflow. Multiplying only A keeps the two ends
    // from cancelling in the XOR.
    return std::hash<int64_t>()(s.A * 0x9E3779B97F4A7C15LL ^ s.B);
  }
};
// x goes in the upper 32 bits and y in the lower. The cast to unsigned stops a negative y from
// spreading its sign bits over x.
int64_t PixelKey(QPoint p) { return (static_cast<int64_t>(p.x()) << 32) ^ static_cast<uint32_t>(p.y()); }
TPixelSegment SegmentOf(QPoint a, QPoint b) {
  const int64_t ka = PixelKey(a), kb = PixelKey(b);
  return ka < kb ? TPixelSegment{ka, kb} : TPixelSegment{kb, ka};
}

}  // namespace

// Points holds all runs one after another and RunEnds the index just past each run. First and Last
// are the ends in the order of the data. With no finite point the result stays empty, which the
// caller must check before using First or Last.
TCurvePixels S1PCurvePixels(const TS1PData& points, const TChartRect& rect, double z0) {
  // Two paths at once: the whole polyline without its segments of no length, which is the
  // picture as it always was, and the same without repeated segments, split into runs where
  // one was left out. A curve that retraces itself many times (noise, a dense sweep) takes
  // the second; the first is kept only while it has at most twice as many segments plus a
  // few, so neither path grows with more than the segments that can be seen.
  constexpr size_t kSpareSegments = 1000;
  TCurvePixels out;
  std::vector<QPoint> whole;
  bool keepWhole = true;
  std::unordered_set<TPixelSegment, TPixelSegmentHash> drawn;
  bool started = false, repeated = false, broken = false;
  QPoint prev;
  for (const TS1PPoint& p : points) {
    complex g = ZToGamma(p.Z, z0);
    // A measurement with negative resistance can lie far outside the chart (or at
    // infinity, for Z = -Z0); such points are drawn at most a chart radius outside it.
    if (!std::isfinite(g.re) || !std::isfinite(g.im)) continue;
    const double mag = Abs(g);
    // Shortens Γ to length 2 and keeps its direction: a magnitude of 5 is multiplied by 0.4.
    if (mag > 2.0) g = g * (2.0 / mag);
    const QPoint q = GammaToPixel(g, rect);
    if (!started) {
      started = true;
      out.First = q;
      out.Points.push_back(q);
      whole.push_back(q);
    } else if (q == prev) {
      repeated = true;
    } else {
      if (keepWhole) {
        whole.push_back(q);
        // Here drawn holds the distinct segments before this one. Once the limit is passed the
        // whole path is given up for good, and only the runs go on growing.
        if (whole.size() > 2 * drawn.size() + kSpareSegments) {
          keepWhole = false;
          whole = {};
        }
      }
      // insert reports false when the segment is known, in either direction. For the pixels P, Q,
      // P, R the way back from Q to P is left out.
      if (!drawn.insert(SegmentOf(prev, q)).second) {
        broken = true;  // drawn before: the next new segment starts a run of its own
      } else {
        if (broken) {
          // Closes the run and starts the next at the pixel the curve has reached. In P, Q, P, R
          // this gives the points P, Q, P, R with a run end at 2, thus the runs P–Q and P–R.
          out.RunEnds.push_back(out.Points.size());
          out.Points.push_back(prev);
          broken = false;
        }
        out.Points.push_back(q);
      }
    }
    prev = q;
  }
  if (!started) return out;
  // The whole path stayed short enough and replaces the runs; the end pushed below then makes it a
  // single run.
  if (keepWhole) {
    out.Points = std::move(whole);
    out.RunEnds.clear();
  }
  // A curve that never leaves its pixel is still a dot, as its repeated points were.
  if (out.Points.size() == 1 && repeated) out.Points.push_back(out.Points[0]);
  out.RunEnds.push_back(out.Points.size());
  // Taken from prev and not from Points, since a curve that ends on a repeated segment adds no
  // point for it.
  out.Last = prev;
  return out;
}

// Expects at least one point in each run, as S1PCurvePixels delivers them. A dashed curve starts
// its dash pattern afresh in every run.
void DrawCurveLine(QPainter& painter, const TCurvePixels& curve, bool solid) {
  size_t begin = 0;
  if (solid && curve.RunEnds.size() > 1) {
    // One path, so that where runs overlap the line is painted once, as one polyline would be.
    QPainterPath path;
    for (const size_t end : curve.RunEnds) {
      path.moveTo(curve.Points[begin]);
      for (size_t i = begin + 1; i < end; ++i) path.lineTo(curve.Points[i]);
      begin = end;
    }
    painter.drawPath(path);
    return;
  }
  for (const size_t end : curve.RunEnds) {
    if (solid) {
      painter.drawPolyline(curve.Points.data() + begin, static_cast<int>(end - begin));
    } else {
      const std::vector<QPointF> run(curve.Points.begin() + static_cast<std::ptrdiff_t>(begin),
                                     curve.Points.begin() + static_cast<std::ptrdiff_t>(end));
      DrawDashedPolyline(painter, run, 7, 5);
    }
    begin = end;
  }
}

void DrawS1PCurve(QPainter& painter, int w, int h, double freqHz, double z0, const TS1PData& points) {
  if (points.empty()) return;
  const TChartRect rect = ChartRect(w, h);
  const TCurvePixels curve = S1PCurvePixels(points, rect, z0);
  if (curve.Points.empty()) return;
  complex zAtF;
  // Whether the measurement covers the working frequency. If it does, the curve is solid blue and
  // gets a marker at that frequency; if not, it is dashed and grey.
  const bool covers = S1PImpedanceAt(points, freqHz, zAtF);
  const QColor c = covers ? QColor(31, 46, 107) : QColor(60, 60, 60);

  painter.save();
  // Points of a measurement that was not calibrated (|Γ| > 1) lie outside the chart;
  // the curve stays on the chart and off its caption and labels. The margin keeps a
  // curve along the outer circle (|Γ| = 1) whole.
  constexpr double kClipMargin = 2.0;
  QPainterPath chartDisc;
  chartDisc.addEllipse(QRectF(rect.Left, rect.Top, rect.Side(), rect.Side())
                           .adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin));
  // Intersecting keeps a clip the caller has already set.
  painter.setClipPath(chartDisc, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  // A wider white line goes underneath to set the curve off from the map. It is solid even when
  // the curve is dashed, so the gaps show white.
  painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  DrawCurveLine(painter, curve, true);
  painter.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  DrawCurveLine(painter, curve, covers);

  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(c);
  // The square marks the lowest frequency and the circle the highest, whatever the
  // order of the file.
  QPoint first = curve.First, last = curve.Last;
  size_t lowest = 0, highest = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    // On equal frequencies the first point wins here and the last one below. A file in rising
    // order thus ends with 0 and size − 1, and the ends of the curve are used as they are.
    if (points[i].FreqHz < points[lowest].FreqHz) lowest = i;
    if (points[i].FreqHz >= points[highest].FreqHz) highest = i;
  }
  // Places a point as S1PCurvePixels would; one without a finite Γ takes the curve's own end as
  // its mark.
  const auto pixelOf = [&](const TS1PPoint& p, QPoint fallback) {
    complex g = ZToGamma(p.Z, z0);
    if (!std::isfinite(g.re) || !std::isfinite(g.im)) return fallback;
    const double mag = Abs(g);
    if (mag > 2.0) g = g * (2.0 / mag);  // as the curve's own points
    return GammaToPixel(g, rect);
  };
  if (lowest != 0) first = pixelOf(points[lowest], first);
  if (highest != points.size() - 1) last = pixelOf(points[highest], last);
  painter.drawRect(OutlineBox(first.x() - 3, first.y() - 3, first.x() + 4, first.y() + 4));
  painter.drawEllipse(OutlineBox(last.x() - 3, last.y() - 3, last.x() + 4, last.y() + 4));

  // Lifts the clip to the disc, so the marker and label below are not cut off at the rim.
  painter.restore();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The working frequency's marker and its label only where the chart shows it.
  const complex gAtF = ZToGamma(zAtF, z0);
  // The small allowance keeps a point on the rim that rounding has put just above 1.
  if (covers && std::isfinite(gAtF.re) && std::isfinite(gAtF.im) && Abs(gAtF) <= 1.0 + 1e-9) {
    const QPoint m = GammaToPixel(gAtF, rect);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(255, 128, 0));
    painter.drawEllipse(OutlineBox(m.x() - 7, m.y() - 7, m.x() + 8, m.y() + 8));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(SizedFont(painter, 9, true));
    const QString text = FormatLocal("%.3f MHz", freqHz / 1e6);
    const QFontMetrics fm = painter.fontMetrics();
    const QRect box(m.x() + 10, m.y() - 4 - fm.height(), fm.horizontalAdvance(text), fm.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(c);
    TextAt(painter, box.left(), box.top(), text);
  }
  painter.restore();
}

void DrawAntennaMarker(QPainter& painter, int w, int h, const QString& label, complex gamma) {
  const QPoint p = GammaToPixel(gamma, ChartRect(w, h));
  const QColor purple(156, 24, 180);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(purple);
  const QPoint diamond[4] = {{p.x(), p.y() - 9}, {p.x() + 9, p.y()}, {p.x(), p.y() + 9}, {p.x() - 9, p.y()}};
  painter.drawPolygon(diamond, 4);

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(SizedFont(painter, 9, true));
  const QFontMetrics fm = painter.fontMetrics();
  const int tw = fm.horizontalAdvance(label), th = fm.height();
  int x = p.x();
  const int y = p.y();
  // When the label would pass the right edge it moves to the left of the diamond. With w = 600,
  // the point at 550 and a text 60 wide, 622 is too far, so x becomes 466 and the box runs from
  // 477 to 543.
  if (x + tw + 12 > w) x = x - tw - 24;
  painter.setPen(QPen(purple, 1));
  painter.setBrush(Qt::white);
  // A one-pixel outline drawn without antialiasing covers one pixel more than the rectangle's
  // size, hence the reduction by one.
  painter.drawRect(Box(x + 11, y + 8, x + 17 + tw, y + 12 + th).adjusted(0, 0, -1, -1));
  painter.setBackgroundMode(Qt::TransparentMode);
  TextAt(painter, x + 14, y + 10, label);
  painter.restore();
}

// Two rings, white around black, so that the marker shows on light and dark cells alike, with the
// middle left open.
void DrawPointerMarker(QPainter& painter, int w, int h, complex gamma) {
  const QPoint p = GammaToPixel(gamma, ChartRect(w, h));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(OutlineBox(p.x() - 7, p.y() - 7, p.x() + 8, p.y() + 8));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawEllipse(OutlineBox(p.x() - 5, p.y() - 5, p.x() + 6, p.y() + 6));
  painter.restore();
}

// Returns the dashes as pixel pairs and carries the pattern on round the corners. A period that is
// zero, negative or NaN gives no dashes, as the loop below could not advance.
std::vector<std::pair<QPoint, QPoint>> DashSegments(const std::vector<QPointF>& points, double dash, double gap) {
  std::vector<std::pair<QPoint, QPoint>> out;
  const double period = dash + gap;
  if (!(period > 0.0)) return out;
  const auto at = [](QPointF a, QPointF b, double t) {
    const QPointF q = a + (b - a) * t;
    return QPoint(RoundEven(q.x()), RoundEven(q.y()));
  };
  // How far into the current period the next segment begins. Segments that are skipped leave it
  // unchanged.
  double phase = 0.0;
  for (size_t k = 1; k < points.size(); ++k) {
    const QPointF a = points[k - 1], b = points[k];
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Nothing to dash for a point without a place, or for a segment far larger than
    // any picture (it would take billions of dashes).
    if (!(len >= 1e-9) || len > 1e5) continue;
    // Starts at the period already under way, hence the negative t0. With dash 7, gap 5 and two
    // segments of length 10, the first gives 0–7 and leaves phase 10; the second starts at −10,
    // where nothing is visible, and then gives 2–9.
    for (double t0 = -phase; t0 < len; t0 += period) {
      const double s0 = std::max(t0, 0.0), s1 = std::min(t0 + dash, len);
      if (s1 > s0) out.emplace_back(at(a, b, s0 / len), at(a, b, s1 / len));
    }
    // The remainder after whole periods: 10 + 10 = 20 leaves 8 when the period is 12.
    phase = (phase + len) - period * std::floor((phase + len) / period);
  }
  return out;
}

void DrawDashedPolyline(QPainter& painter, const std::vector<QPointF>& points, double dash, double gap) {
  for (const auto& [from, to] : DashSegments(points, dash, gap)) painter.drawLine(from, to);
}

void FillTranslucent(QPainter& painter, const QRect& rect, QRgb color, int opacity) {
  if (rect.isEmpty()) return;
  QColor c = QColor::fromRgb(color);
  // fromRgb ignores any alpha in the colour, so the opacity is set here, held within the range
  // that setAlpha accepts.
  c.setAlpha(std::clamp(opacity, 0, 255));
  painter.fillRect(rect, c);
}

// Returns true when either line had to be cut with an ellipsis, so the caller can tell that text
// is hidden. A width of zero or less means no limit.
bool DrawMapCaption(QPainter& painter, const QString& caption, const QString& secondLine, int width) {
  painter.save();
  bool shortened = false;
  const auto fitted = [&](const QFontMetrics& fm, const QString& text) {
    if (width <= 0) return text;
    // The 12 is the margin of 6 pixels on both sides.
    const QString fit = fm.elidedText(text, Qt::ElideRight, std::max(width - 12, 0));
    shortened = shortened || fit != text;
    return fit;
  };
  painter.setFont(SizedFont(painter, 9, true));
  QFontMetrics fm = painter.fontMetrics();
  const int th = fm.height();
  const QString first = fitted(fm, caption);
  painter.fillRect(QRect(6, 6, fm.horizontalAdvance(first), th), Qt::white);
  painter.setPen(QColor(30, 30, 30));
  TextAt(painter, 6, 6, first);
  if (!secondLine.isEmpty()) {
    painter.setFont(SizedFont(painter, 9, false));
    // The second line is not bold, so it needs metrics of its own for cutting and for the white
    // background.
    fm = painter.fontMetrics();
    const int y = 6 + th + 2;
    const QString second = fitted(fm, secondLine);
    painter.fillRect(QRect(6, y, fm.horizontalAdvance(second), fm.height()), Qt::white);
    painter.setPen(QColor(80, 80, 80));
    TextAt(painter, 6, y, second);
  }
  painter.restore();
  return shortened;
}

namespace {

// The text column, clear of the colour box that ends at 26. DrawLegend and LegendRowHeight must
// use the same column and text width, or wrapped rows overlap.
constexpr int kLegendTextX = 34;
constexpr int kLegendRowH = 21;

// The height of a legend row: one line, or the wrapped text with the same spacing.
int LegendRowHeight(const QFontMetrics& fm, const QString& text, int width) {
  if (width <= 0) return kLegendRowH;
  const QRect r = fm.boundingRect(QRect(0, 0, std::max(width - kLegendTextX - 4, 20), 10000),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  // Each extra line adds its own height to the normal row: with a font height of 15, one line
  // gives 21 and two lines give 30 + 21 − 15 = 36.
  return std::max(kLegendRowH, r.height() + kLegendRowH - fm.height());
}

}  // namespace

void DrawLegend(QPainter& painter, const TLegend& legend, int width) {
  painter.save();
  painter.setFont(SizedFont(painter, 9, false));
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics fm = painter.fontMetrics();
  int y = 4;
  for (size_t k = 0; k < legend.size(); ++k) {
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor::fromRgb(legend[k].Color));
    // A note gets no box and keeps the grey pen; the other rows switch to black for their text.
    if (!legend[k].Note) {
      painter.drawRect(Box(6, y, 26, y + 14).adjusted(0, 0, -1, -1));
      painter.setPen(Qt::black);
    }
    if (width > 0)
      painter.drawText(QRect(kLegendTextX, y, std::max(width - kLegendTextX - 4, 20), 10000),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, legend[k].Text);
    else
      TextAt(painter, kLegendTextX, y, legend[k].Text);
    y += LegendRowHeight(fm, legend[k].Text, width);
  }
  painter.restore();
}

// The space DrawLegend needs, with 4 pixels above and below: five single-line rows give 4 + 5 · 21
// + 4 = 113. It measures with the default font at 9 points, so the painter used for drawing should
// have the same family. Passing the target device gives metrics for its resolution.
QSize LegendSize(const TLegend& legend, QPaintDevice* device, int width) {
  QFont font;
  font.setPointSize(9);
  const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
  int textWidth = 0, height = 4;
  for (const TLegendItem& item : legend) {
    textWidth = std::max(textWidth, fm.horizontalAdvance(item.Text));
    height += LegendRowHeight(fm, item.Text, width);
  }
  return {width > 0 ? width : kLegendTextX + textWidth + 8, height + 4};
}
