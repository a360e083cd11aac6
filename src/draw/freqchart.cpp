/*
 * Draws SWR and loss in dB against frequency as two stacked plots with one frequency axis, a
 * legend column and an optional pointer with a value box. PlotFor derives the geometry from the
 * font metrics, the area and the curves, and the drawing steps place things through it with
 * FreqXOf, SwrY and LossY. Nothing is stored between calls, so a chart, its pointer overlay and a
 * position lookup agree when given the same area, font, device resolution and curves.
 * LegendEntries fixes the order of the curves, and drawing, legend and pointer index their styles
 * by it. RenderFreqImage runs the same drawing into an image under a caption.
 */
#include "draw/freqchart.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/bands.h"
#include "draw/smithchart.h"
#include "draw/sweepchart.h"
#include "io/numtext.h"

namespace {

constexpr int kFontPoints = 8;
constexpr uint32_t kBandRgb = kFreqBandRgb;
constexpr uint32_t kHoldRgb = kFreqHoldRgb;
constexpr uint32_t kGridRgb = 0xC8C8C8;
constexpr uint32_t kWorkRgb = kFreqWorkRgb;
constexpr uint32_t kBandTextRgb = 0x5A6B85;
// The SWR values that get a grid line. DrawGrids lists the same values again in order of priority
// for the labels, so a change here belongs there too.
constexpr std::array<double, 6> kSwrTicks{1.0, 1.5, 2.0, 3.0, 5.0, kFreqTopSwr};

QColor Rgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

QFont PointFont(const QFont& base, int points) {
  QFont f = base;
  f.setPointSize(points);
  return f;
}

// One entry of the legend: its text, colour and whether the line is dashed.
struct TLegendEntry {
  QString Text;
  QColor Colour;
  bool Dashed = false;
  // Pen width of the curve; the legend and the pointer's box draw their short strokes 0.5 wider.
  double Width = 2.0;
};

// The order is a contract: antenna at 0, tuner t at t + 1, the fixed setting last. DrawFreqChart
// picks styles by these positions and DrawPointer pairs its own list of curves with them.
std::vector<TLegendEntry> LegendEntries(const TFreqCurves& c) {
  std::vector<TLegendEntry> e;
  e.push_back({c.Antenna.Name, Rgb(kFreqAntennaRgb), false, 1.5});
  for (size_t t = 0; t < c.Tuners.size(); ++t)
    e.push_back({c.Tuners[t].Name, Rgb(FreqTunerRgb(static_cast<int32_t>(t))), false, 2.0});
  // The fixed setting shares the first tuner's colour, so the dashes are what tells the two apart.
  if (c.HasFixed)
    e.push_back({c.Fixed.Name + FormatLocal(" (%.3f MHz)", c.WorkFreqHz / 1e6), Rgb(FreqTunerRgb(0)), true, 1.5});
  return e;
}

constexpr int kLegendSwatch = 18;  // the line's length before each text
constexpr int kLegendGap = 5;      // between entries

// The legend is a column beside the plots; each entry's text wraps within it, so no
// name is cut, unless the column is too low for that: then each entry takes one line,
// shortened with "…" (the copied values name every curve in full). Returns each
// entry's place relative to the column's top-left corner, and whether texts wrap.
std::vector<QRect> LegendLayout(const QFontMetrics& fm, int width, int height, const std::vector<TLegendEntry>& entries,
                                bool& wrapped) {
  // The 4 pixels separate the line from its text, as in DrawLegend. The floor of 10 keeps a usable
  // wrapping width in a very narrow column.
  const int textW = std::max(width - kLegendSwatch - 4, 10);
  // Tries wrapped texts first and falls back to single lines only when the wrapped column is too
  // high.
  for (const bool wrap : {true, false}) {
    std::vector<QRect> places;
    int y = 0;
    for (const TLegendEntry& e : entries) {
      // The height of 10000 is just room enough that the wrapped text's own height decides the
      // result.
      const int h = wrap ? fm.boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, e.Text).height() : fm.height();
      places.emplace_back(0, y, width, h);
      y += h + (wrap ? kLegendGap : 1);
    }
    wrapped = wrap;
    // y includes a gap after the last entry, which needs no room: three entries of 14 pixels give
    // 3 · (14 + 5) = 57, and 52 has to fit. The one-line layout is returned whatever its height.
    if (!wrap || y - kLegendGap <= height) return places;
  }
  // Not reached, since the second pass always returns.
  return {};
}

// The legend column's width in an area `width` wide.
int LegendWidth(int width) { return std::clamp(width * 26 / 100, 110, 240); }

// Values that are not finite or exceed the largest axis are left out, so one useless point does
// not flatten the rest; LossY draws them at the top edge. With no usable value the result is 0,
// which gives the smallest axis.
double LargestLossShown(const TFreqCurves& c) {
  double m = 0.0;
  const auto take = [&m](const TFreqCurve& curve) {
    for (const double v : curve.LossDB)
      if (std::isfinite(v) && v <= kFreqMaxLossAxisDB) m = std::max(m, v);
  };
  take(c.Antenna);
  for (const TFreqCurve& t : c.Tuners) take(t);
  if (c.HasFixed) take(c.Fixed);
  return m;
}

// Expects the frequencies in ascending order, as the first and last become the ends of the axis.
// Callers must check Valid before drawing, because an area too small for the plots still gives a
// filled-in result.
TFreqPlot PlotFor(const QFontMetrics& fm, const QRect& area, const TFreqCurves& c) {
  TFreqPlot p;
  if (c.Empty()) return p;
  p.LowHz = c.FreqHz.front();
  p.HighHz = c.FreqHz.back();
  // FreqXOf divides by the span, so it must not be zero. A single point at 14 MHz gets 70 kHz on
  // either side, and below 200 kHz the margin stays at 1 kHz.
  if (!(p.HighHz > p.LowHz)) {
    // One frequency: a little room on either side.
    const double half = std::max(1e3, p.LowHz * 0.005);
    p.LowHz -= half;
    p.HighHz += half;
  }
  p.LossTopDB = FreqLossAxisTop(LargestLossShown(c));
  const int textH = fm.height();
  // The axis titles stand turned up the left edge, the scales' labels beside them.
  const int labelW =
      std::max(fm.horizontalAdvance(QStringLiteral("10+")), fm.horizontalAdvance(FormatLocal("%.1f", 20.0)));
  // From the left edge: the turned title, one text height wide, 4 pixels, the widest scale label,
  // and 6 pixels before the plot.
  const int left = area.left() + textH + 4 + labelW + 6;
  p.LegendLeft = area.right() - LegendWidth(area.width()) + 1;
  const int right = p.LegendLeft - 12;
  // Half a text height above the plot keeps the topmost label, which is centred on its line,
  // inside the area. The row below the plots holds the frequency labels.
  const int top = area.top() + textH / 2 + 1;
  const int bottom = area.bottom() - textH - 3;
  const int gap = textH / 2 + 3;
  const int plotsH = bottom - top - gap;
  // The SWR plot gets three fifths of the height. With an area 300 high and text 12 high, 268
  // pixels are shared: swrH is 160, and the loss plot takes the rest below a gap of 9.
  const int swrH = plotsH * 3 / 5;
  p.Swr = QRect(QPoint(left, top), QPoint(right, top + swrH));
  p.Loss = QRect(QPoint(left, top + swrH + gap), QPoint(right, bottom));
  p.Valid = right - left >= 60 && swrH >= 28 && p.Loss.height() >= 16;
  return p;
}

int Px(double v) { return static_cast<int>(std::lround(v)); }

// SWR 1 lies on bottom() and the top of the scale on top(). The height less one is used because
// QRect's bottom() is top() + height() − 1.
double SwrY(const TFreqPlot& p, double swr) { return p.Swr.bottom() - FreqSwrHeight(swr) * (p.Swr.height() - 1); }

// A loss that is not finite, or lies above the axis, is pinned to the top edge, so the curve stays
// unbroken there. LossTopDB must be above zero, which FreqLossAxisTop ensures.
double LossY(const TFreqPlot& p, double dB) {
  const double v = std::isfinite(dB) ? std::clamp(dB, 0.0, p.LossTopDB) : p.LossTopDB;
  return p.Loss.bottom() - v / p.LossTopDB * (p.Loss.height() - 1);
}

// A step of 1, 2 or 5 times a power of ten giving about `wanted` ticks over `span`.
double NiceStep(double span, int wanted) {
  // The span must be positive for the logarithm. Rounding the raw step up keeps the number of
  // steps at or below `wanted`: 350 kHz over 6 is 58.3 kHz, 50 kHz is too small, so the step
  // becomes 100 kHz.
  const double raw = span / std::max(wanted, 1);
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * mag >= raw) return m * mag;
  return 10.0 * mag;
}

// A number with 0 … 6 decimals and the user's decimal separator.
QString WithDecimals(double v, int decimals) {
  static constexpr std::array<const char*, 7> kFormats{"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f"};
  return FormatLocal(kFormats[static_cast<size_t>(std::clamp(decimals, 0, 6))], v);
}

QString MHzLabel(double hz, double stepHz) {
  // Just enough decimals to tell neighbouring ticks apart: a step of 100 kHz gives 1, 50 kHz gives
  // 2, and 2 MHz gives 0. The 1e-9 stops rounding noise in the logarithm from adding a decimal at
  // exact powers of ten.
  return WithDecimals(hz / 1e6, static_cast<int>(std::ceil(-std::log10(stepHz / 1e6) - 1e-9)));
}

QString SwrLabel(double s) {
  // The plus sign says that the top line also stands for every higher SWR, which SwrY draws there.
  if (s >= kFreqTopSwr) return FormatLocal("%.0f+", s);
  return s == std::floor(s) ? FormatLocal("%.0f", s) : FormatLocal("%.1f", s);
}

void FillStripe(QPainter& painter, const TFreqPlot& p, const QRect& plot, double lowHz, double highHz,
                const QColor& c) {
  // The ends are cut to the axis before they are turned into pixels, so a range reaching past the
  // axis fills only the part inside the plot.
  const double x0 = std::max(FreqXOf(p, std::max(lowHz, p.LowHz)), static_cast<double>(plot.left()));
  const double x1 = std::min(FreqXOf(p, std::min(highHz, p.HighHz)), static_cast<double>(plot.right() + 1));
  // A band narrower than a pixel still shows.
  const int l = Px(x0), r = std::max(Px(x1), l + 1);
  painter.fillRect(QRect(l, plot.top(), r - l, plot.height()), c);
}

void DrawBands(QPainter& painter, const TFreqPlot& p) {
  for (const TBand& b : Bands) {
    // A band wholly off the axis must be skipped here, since FillStripe gives any range at least
    // one pixel and would leave a stray line.
    if (b.HighMHz * 1e6 < p.LowHz || b.LowMHz * 1e6 > p.HighHz) continue;
    FillStripe(painter, p, p.Swr, b.LowMHz * 1e6, b.HighMHz * 1e6, Rgb(kBandRgb));
    FillStripe(painter, p, p.Loss, b.LowMHz * 1e6, b.HighMHz * 1e6, Rgb(kBandRgb));
  }
}

// Each band's name at the top of its stripe; where bands lie closer than their names,
// the lower band keeps its name.
void DrawBandNames(QPainter& painter, const TFreqPlot& p) {
  const QFontMetrics fm = painter.fontMetrics();
  painter.save();
  painter.setClipRect(p.Swr, Qt::IntersectClip);
  painter.setPen(Rgb(kBandTextRgb));
  // The first pixel a further name may use. Keeping the lower band's name relies on Bands being in
  // ascending order.
  int freeFrom = p.Swr.left() + 2;
  for (const TBand& b : Bands) {
    if (b.HighMHz * 1e6 < p.LowHz || b.LowMHz * 1e6 > p.HighHz) continue;
    // The middle of the visible part, not of the band: with the axis starting at 14.2 MHz, a band
    // from 14.0 to 14.35 is named at 14.275.
    const double mid = 0.5 * (std::max(b.LowMHz * 1e6, p.LowHz) + std::min(b.HighMHz * 1e6, p.HighHz));
    const QString name = QString::fromUtf8(b.Name);
    const int tw = fm.horizontalAdvance(name);
    // std::clamp needs its bounds in order, so a name may be at most 57 pixels wide in the
    // narrowest valid plot, where right − left is 60.
    const int x = std::clamp(Px(FreqXOf(p, mid)) - tw / 2, p.Swr.left() + 2, p.Swr.right() - tw - 1);
    if (x < freeFrom) continue;
    painter.drawText(QPoint(x, p.Swr.top() + 2 + fm.ascent()), name);
    freeFrom = x + tw + fm.horizontalAdvance(u' ');
  }
  painter.restore();
}

void DrawHold(QPainter& painter, const TFreqPlot& p, const TFreqCurves& c) {
  if (!c.HasFixed || !c.HoldLow.Reached) return;
  // Filled in the SWR plot only. The fill is opaque and comes after the bands, so it covers them
  // where they overlap.
  FillStripe(painter, p, p.Swr, c.HoldLow.LowHz, c.HoldLow.HighHz, Rgb(kHoldRgb));
}

void DrawGrids(QPainter& painter, const TFreqPlot& p) {
  const QFontMetrics fm = painter.fontMetrics();
  const QPen grid(Rgb(kGridRgb), 1, Qt::SolidLine);
  // Aims at one tick for every 90 pixels of width, but never asks for fewer than 2.
  const double step = NiceStep(p.HighHz - p.LowHz, std::max(2, p.Swr.width() / 90));
  std::vector<double> ticks;
  // Starts at the first multiple of the step on the axis. The small allowance keeps a tick at the
  // upper end although the repeated additions round.
  for (double f = std::ceil(p.LowHz / step) * step; f <= p.HighHz + step * 1e-9; f += step) ticks.push_back(f);

  painter.setPen(grid);
  for (const double s : kSwrTicks) {
    const int y = Px(SwrY(p, s));
    painter.drawLine(p.Swr.left(), y, p.Swr.right(), y);
  }
  // The finest step of the loss scale whose labels stay well apart.
  double lossStep = p.LossTopDB;
  // This `step` hides the frequency step of the same name, which is used again for the frequency
  // labels further down.
  for (const double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
    // At most ten steps on the scale. For a top of 2 dB, a plot height of 101 and text 12 high,
    // labels must be 19 pixels apart: 0.1 is skipped, 0.2 gives only 10 pixels, and 0.5 gives 25
    // and is taken.
    if (step < p.LossTopDB / 10.0 - 1e-9) continue;
    if ((p.Loss.height() - 1) * step / p.LossTopDB >= fm.height() * 8 / 5) {
      lossStep = step;
      break;
    }
  }
  std::vector<double> lossTicks;
  // Each tick is a multiple of the step, not a running sum, so rounding does not build up.
  for (int k = 0; k * lossStep <= p.LossTopDB + 1e-9; ++k) lossTicks.push_back(k * lossStep);
  for (const double v : lossTicks) {
    const int y = Px(LossY(p, v));
    painter.drawLine(p.Loss.left(), y, p.Loss.right(), y);
  }
  for (const double f : ticks) {
    const int x = Px(FreqXOf(p, f));
    painter.drawLine(x, p.Swr.top(), x, p.Swr.bottom());
    painter.drawLine(x, p.Loss.top(), x, p.Loss.bottom());
  }
  // The fixed setting's limits, as the cable-length diagram marks SWR 1.5.
  painter.setPen(QPen(Rgb(kWorkRgb), 1, Qt::DashLine));
  painter.drawLine(p.Swr.left(), Px(SwrY(p, kFreqHoldSwrLow)), p.Swr.right(), Px(SwrY(p, kFreqHoldSwrLow)));

  painter.setPen(Qt::black);
  const auto rightAligned = [&](const QString& text, int y) {
    const int tw = fm.horizontalAdvance(text);
    painter.drawText(QRect(p.Swr.left() - 4 - tw, y - fm.height() / 2, tw, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
  };
  // The SWR labels that keep a line apart, the ends and the round values first.
  std::vector<int> kept;
  // The order is the priority: a label closer than one text height to one already placed is
  // dropped, while its grid line stays.
  for (const double s : {1.0, kFreqTopSwr, 2.0, 3.0, 1.5, 5.0}) {
    const int y = Px(SwrY(p, s));
    if (std::any_of(kept.begin(), kept.end(), [&](int k) { return std::abs(k - y) < fm.height(); })) continue;
    kept.push_back(y);
    rightAligned(SwrLabel(s), y);
  }
  // One decimal is enough, as the steps below 1 are 0.1, 0.2 and 0.5.
  const int lossDecimals = lossStep < 1.0 ? 1 : 0;
  for (const double v : lossTicks) rightAligned(WithDecimals(v, lossDecimals), Px(LossY(p, v)));
  // The unit at the right end of the frequency labels, which give way to it.
  const QString mhz = QStringLiteral("MHz");
  const int unitLeft = p.Loss.right() - fm.horizontalAdvance(mhz);
  const int labelY = p.Loss.bottom() + 2 + fm.ascent();
  painter.drawText(QPoint(unitLeft, labelY), mhz);
  for (const double f : ticks) {
    const QString text = MHzLabel(f, step);
    const int tw = fm.horizontalAdvance(text);
    const int x = std::max(Px(FreqXOf(p, f)) - tw / 2, p.Loss.left() - tw / 2);
    // A label that would come within 6 pixels of the unit is left out; its grid line is already
    // drawn.
    if (x + tw + 6 > unitLeft) continue;
    painter.drawText(QPoint(x, labelY), text);
  }
  // The axis titles, turned up the left edge beside each plot.
  const auto upright = [&](const QRect& plot, const QString& title) {
    painter.save();
    // The origin moves to the middle of the plot's height before the turn. After it the text's x
    // axis points up the page and its descenders point towards the plot, which is why the descent
    // is subtracted.
    painter.translate(plot.left() - fm.horizontalAdvance(QStringLiteral("10+")) - 10 - fm.descent(), plot.center().y());
    painter.rotate(-90);
    const QString shown = fm.elidedText(title, Qt::ElideRight, plot.height());
    painter.drawText(QPoint(-fm.horizontalAdvance(shown) / 2, 0), shown);
    painter.restore();
  };
  upright(p.Swr, QStringLiteral("SWR"));
  upright(p.Loss, QCoreApplication::translate("FreqChart", "Tap (dB)"));

  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline in Qt reaches one pixel past the rectangle's width and height, so the
  // rectangle is shrunk to keep the frame on the plot's own edge pixels.
  painter.drawRect(p.Swr.adjusted(0, 0, -1, -1));
  painter.drawRect(p.Loss.adjusted(0, 0, -1, -1));
}

void DrawWork(QPainter& painter, const TFreqPlot& p, double workHz) {
  // Written as a negation so that a frequency that is not a number is skipped like one outside the
  // axis.
  if (!(workHz >= p.LowHz && workHz <= p.HighHz)) return;
  const int x = Px(FreqXOf(p, workHz));
  painter.setPen(QPen(Rgb(kWorkRgb), 1.5, Qt::SolidLine));
  painter.drawLine(x, p.Swr.top(), x, p.Swr.bottom());
  painter.drawLine(x, p.Loss.top(), x, p.Loss.bottom());
}

void DrawCurve(QPainter& painter, const TFreqPlot& p, const TFreqCurves& c, const TFreqCurve& curve,
               const TLegendEntry& style) {
  // Arrays of unequal length are drawn as far as all three reach, so a curve with missing values
  // ends early.
  const size_t n = std::min({c.FreqHz.size(), curve.Swr.size(), curve.LossDB.size()});
  QPolygonF swr, loss;
  swr.reserve(static_cast<qsizetype>(n));
  loss.reserve(static_cast<qsizetype>(n));
  for (size_t i = 0; i < n; ++i) {
    const double x = FreqXOf(p, c.FreqHz[i]);
    swr << QPointF(x, SwrY(p, curve.Swr[i]));
    loss << QPointF(x, LossY(p, curve.LossDB[i]));
  }
  QPen pen(style.Colour, style.Width, style.Dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const auto draw = [&](const QRect& clip, const QPolygonF& line) {
    painter.save();
    // One extra pixel above and below keeps the full line width where a curve runs along the edge,
    // as values pinned to the top do.
    painter.setClipRect(clip.adjusted(0, -1, 0, 1), Qt::IntersectClip);
    // A polyline through one point draws nothing, so a single frequency is drawn as a dot, round
    // because of the pen's cap.
    if (line.size() == 1) {
      painter.drawPoint(line.front());
    } else {
      painter.drawPolyline(line);
    }
    painter.restore();
  };
  draw(p.Swr, swr);
  draw(p.Loss, loss);
}

void DrawLegend(QPainter& painter, const TFreqPlot& p, const QRect& area, const std::vector<TLegendEntry>& entries) {
  const QFontMetrics fm = painter.fontMetrics();
  const int width = area.right() - p.LegendLeft + 1;
  bool wrapped = true;
  // The layout is measured from the top of the SWR plot, where the column starts, to the bottom of
  // the area.
  const std::vector<QRect> places = LegendLayout(fm, width, area.bottom() - p.Swr.top(), entries, wrapped);
  for (size_t i = 0; i < entries.size(); ++i) {
    const QRect r = places[i].translated(p.LegendLeft, p.Swr.top());
    const TLegendEntry& e = entries[i];
    // The stroke sits at the middle of the first text line, also when the text wraps over several.
    const int y = r.top() + fm.height() / 2;
    painter.setPen(QPen(e.Colour, e.Width + 0.5, e.Dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(r.left(), y, r.left() + kLegendSwatch, y);
    painter.setPen(Qt::black);
    const QRect text(r.left() + kLegendSwatch + 4, r.top(), r.width() - kLegendSwatch - 4, r.height() + 2);
    // A text the layout measured as fitting stays whole, and a wrapped one is never cut:
    // elidedText and the wrap count fractions of a pixel that the measured advance rounded
    // away (a PDF's unhinted glyphs have them).
    if (wrapped)
      painter.drawText(text, Qt::TextWordWrap | Qt::TextDontClip | Qt::AlignLeft | Qt::AlignTop, e.Text);
    else
      painter.drawText(
          text, Qt::TextDontClip | Qt::AlignLeft | Qt::AlignTop,
          fm.horizontalAdvance(e.Text) <= text.width() ? e.Text : fm.elidedText(e.Text, Qt::ElideRight, text.width()));
  }
}

void DrawPointer(QPainter& painter, const TFreqPlot& p, const QRect& area, const TFreqCurves& c,
                 const std::vector<TLegendEntry>& styles, int point) {
  // A negative index means no pointer, and one past the frequencies draws nothing either.
  if (point < 0 || static_cast<size_t>(point) >= c.FreqHz.size()) return;
  const size_t i = static_cast<size_t>(point);
  const int x = Px(FreqXOf(p, c.FreqHz[i]));
  painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
  painter.drawLine(x, p.Swr.top(), x, p.Swr.bottom());
  painter.drawLine(x, p.Loss.top(), x, p.Loss.bottom());
  // Must follow the order of LegendEntries, because marks and box lines take their style by
  // position in this list.
  std::vector<const TFreqCurve*> curves{&c.Antenna};
  for (const TFreqCurve& t : c.Tuners) curves.push_back(&t);
  if (c.HasFixed) curves.push_back(&c.Fixed);
  for (size_t k = 0; k < curves.size() && k < styles.size(); ++k) {
    const TFreqCurve& curve = *curves[k];
    if (i >= curve.Swr.size() || i >= curve.LossDB.size()) continue;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(styles[k].Colour);
    painter.drawEllipse(QPointF(x, SwrY(p, curve.Swr[i])), 3.5, 3.5);
    painter.drawEllipse(QPointF(x, LossY(p, curve.LossDB[i])), 3.5, 3.5);
  }

  // The frequency, then each curve's values behind a stroke of its colour (the legend
  // names them), so the box stays small beside the curves.
  QStringList lines{FormatLocal("%.4f MHz", c.FreqHz[i] / 1e6)};
  // A curve without a value at this point gets an empty line instead of none, so that line k still
  // belongs to style k − 1.
  for (const TFreqCurve* curve : curves)
    lines << (i < curve->Swr.size() && i < curve->LossDB.size() ? FreqValuesAtText(curve->Swr[i], curve->LossDB[i])
                                                                : QString());
  const QFontMetrics fm = painter.fontMetrics();
  const int lineH = fm.height(), pad = 5, stroke = 14;
  int widest = fm.horizontalAdvance(lines.front()) - stroke - 4;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const int bw = widest + stroke + 4 + 2 * pad, bh = static_cast<int>(lines.size()) * lineH + 2 * pad;
  // The box stands 12 pixels right of the pointer and flips to the left when it would pass the
  // plot's edge. The two limits after that keep it in the plot; the left one comes last and so
  // wins when the box is wider than the plot.
  int bx = x + 12;
  if (bx + bw > p.Swr.right()) bx = x - 12 - bw;
  bx = std::min(bx, p.Swr.right() - bw);
  bx = std::max(bx, p.Swr.left() + 1);
  // Below the band names, or as high as the picture lets it fit.
  const int by = std::max(std::min(p.Swr.top() + lineH + 4, area.bottom() - bh), area.top());
  const QRect box(bx, by, bw, bh);
  FillTranslucent(painter, box, qRgb(255, 255, 225), 232);
  painter.setPen(QColor(80, 80, 80));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.drawText(QPoint(bx + pad, by + pad + fm.ascent()), lines.front());
  for (qsizetype k = 1; k < lines.size(); ++k) {
    const int top = by + pad + static_cast<int>(k) * lineH;
    const TLegendEntry& style = styles[static_cast<size_t>(k - 1)];
    painter.setPen(QPen(style.Colour, style.Width + 0.5, style.Dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(bx + pad, top + lineH / 2, bx + pad + stroke, top + lineH / 2);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(bx + pad + stroke + 4, top + fm.ascent()), lines.at(k));
  }
}

}  // namespace

// The height, from 0 to 1, is proportional to the reflection magnitude (s − 1) / (s + 1), which
// spreads the low values: SWR 1.5 is 0.2 and SWR 3 is 0.5 before scaling to the top value.
// Not-a-number counts as the worst match. Infinity is cut to the top value first, as infinity over
// infinity would not be a number.
double FreqSwrHeight(double swr) {
  if (!(swr > 1.0)) return std::isnan(swr) ? 1.0 : 0.0;
  const auto gamma = [](double s) { return (s - 1.0) / (s + 1.0); };
  return std::min(gamma(std::min(swr, kFreqTopSwr)) / gamma(kFreqTopSwr), 1.0);
}

// Maps LowHz to left() and HighHz to right() without limiting, so callers cut ranges themselves.
// The loss plot has the same left and right edges, so one x serves both.
double FreqXOf(const TFreqPlot& plot, double freqHz) {
  return plot.Swr.left() + (freqHz - plot.LowHz) / (plot.HighHz - plot.LowHz) * (plot.Swr.width() - 1);
}

// The inverse of FreqXOf, except that positions outside the plot give the nearest end of the axis.
// The divisor is at least 1 even for a plot without width.
double FreqAtX(const TFreqPlot& plot, double x) {
  const double t = std::clamp((x - plot.Swr.left()) / std::max(plot.Swr.width() - 1, 1), 0.0, 1.0);
  return plot.LowHz + t * (plot.HighHz - plot.LowHz);
}

// Picks the first top that leaves 5 % of headroom: 0.48 dB needs 0.504 and therefore gets the 1 dB
// axis.
double FreqLossAxisTop(double maxDB) {
  for (const double top : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0})
    if (maxDB * 1.05 <= top) return top;
  return kFreqMaxLossAxisDB;
}

// Gives the geometry without drawing, for turning positions into frequencies. It matches the drawn
// chart only if `device` has the painter's resolution and the painter's font differs from the
// default at most in size.
TFreqPlot FreqPlotOn(QPaintDevice* device, const QRect& area, const TFreqCurves& curves) {
  const QFont font = PointFont(QFont(), kFontPoints);
  return PlotFor(device ? QFontMetrics(font, device) : QFontMetrics(font), area, curves);
}

void DrawFreqChart(QPainter& painter, const QRect& area, const TFreqCurves& curves, int pointerPoint) {
  // Filled before the size check, so an area too small for the plots is left plain white.
  painter.fillRect(area, Qt::white);
  painter.save();
  // Nothing leaves the rectangle, whatever shares the picture with it.
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setFont(PointFont(painter.font(), kFontPoints));
  const TFreqPlot p = PlotFor(painter.fontMetrics(), area, curves);
  if (!p.Valid) {
    painter.restore();
    return;
  }
  // Stripes and grid lines are drawn without smoothing to stay sharp on whole pixels. The opaque
  // fills come first so that they do not hide the grid, the names and the curves.
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawBands(painter, p);
  DrawHold(painter, p, curves);
  DrawGrids(painter, p);
  DrawBandNames(painter, p);
  DrawWork(painter, p, curves.WorkFreqHz);

  painter.setRenderHint(QPainter::Antialiasing, true);
  const std::vector<TLegendEntry> styles = LegendEntries(curves);
  DrawCurve(painter, p, curves, curves.Antenna, styles[0]);
  // The chosen tuner over its comparisons, the fixed setting over all.
  for (size_t t = curves.Tuners.size(); t-- > 0;) DrawCurve(painter, p, curves, curves.Tuners[t], styles[t + 1]);
  if (curves.HasFixed) DrawCurve(painter, p, curves, curves.Fixed, styles.back());
  DrawLegend(painter, p, area, styles);
  DrawPointer(painter, p, area, curves, styles, pointerPoint);
  painter.restore();
}

// Draws only the pointer, without clearing anything, so it can be laid over a finished chart. The
// area, font and curves must be those the chart was drawn with, or the marks miss the lines.
void DrawFreqPointer(QPainter& painter, const QRect& area, const TFreqCurves& curves, int point) {
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setFont(PointFont(painter.font(), kFontPoints));
  const TFreqPlot p = PlotFor(painter.fontMetrics(), area, curves);
  if (p.Valid) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawPointer(painter, p, area, curves, LegendEntries(curves), point);
  }
  painter.restore();
}

QImage RenderFreqImage(const TFreqCurves& curves, const QString& caption, int w, int h, QString& error) {
  constexpr int kDotsPerMeter96Dpi = 3780;  // design pixels are 96 dpi
  constexpr int kCaptionMargin = 4;
  // `w` and `h` are the size of the plots alone; the caption's height is added to the image. A
  // zero size would give a null image, which is reported below as lack of memory.
  w = std::max(w, 1);
  h = std::max(h, 1);
  // The caption's height is needed before the image can be created, and text metrics depend on
  // resolution, so a one-pixel image at the same resolution stands in for measuring.
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(kDotsPerMeter96Dpi);
  probe.setDotsPerMeterY(kDotsPerMeter96Dpi);
  const int captionHeight = SweepCaptionHeight(&probe, w - 2 * kCaptionMargin, caption) + 2 * kCaptionMargin;
  QImage image(w, captionHeight + h, QImage::Format_RGB32);
  // The plots at the page's own coordinates, so the smoothed curves fall on the same pixels.
  QImage plots(w, h, QImage::Format_RGB32);
  // QImage signals a failed allocation by being null. `error` is written only in this case.
  if (image.isNull() || plots.isNull()) {
    error = QCoreApplication::translate("FreqChart", "Ikke nok minne til bildet av frekvensplottet (%1 × %2).").arg(w).arg(captionHeight + h);
    return {};
  }
  // Both images need the same resolution for the fonts to match the measured caption, and a new
  // QImage's pixels are undefined until filled.
  for (QImage* i : {&image, &plots}) {
    i->setDotsPerMeterX(kDotsPerMeter96Dpi);
    i->setDotsPerMeterY(kDotsPerMeter96Dpi);
    i->fill(Qt::white);
  }
  {
    // The inner scope ends this painter before `plots` is copied into the page.
    QPainter painter(&plots);
    DrawFreqChart(painter, QRect(0, 0, w, h), curves);
  }
  QPainter painter(&image);
  DrawSweepCaption(painter, kCaptionMargin, kCaptionMargin, w - 2 * kCaptionMargin, caption);
  painter.drawImage(0, captionHeight, plots);
  // Ended explicitly so that the image is not handed back while a painter is still active on it.
  painter.end();
  return image;
}
