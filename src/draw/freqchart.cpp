#include "draw/freqchart.h"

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
  double Width = 2.0;
};

std::vector<TLegendEntry> LegendEntries(const TFreqCurves& c) {
  std::vector<TLegendEntry> e;
  e.push_back({c.Antenna.Name, Rgb(kFreqAntennaRgb), false, 1.5});
  for (size_t t = 0; t < c.Tuners.size(); ++t)
    e.push_back({c.Tuners[t].Name, Rgb(FreqTunerRgb(static_cast<int32_t>(t))), false, 2.0});
  if (c.HasFixed)
    e.push_back({c.Fixed.Name + FormatLocal(" (%.3f MHz)", c.WorkFreqHz / 1e6), Rgb(FreqTunerRgb(0)), true, 1.5});
  return e;
}

constexpr int kLegendSwatch = 22;  // the line's length before each text
constexpr int kLegendGap = 14;     // between entries

// Entries flow left to right and onto further rows as the width needs; a text wider than
// the whole row is shortened with "…". Returns each entry's place, relative to (0, 0).
std::vector<QRect> LegendLayout(const QFontMetrics& fm, int width, const std::vector<TLegendEntry>& entries) {
  std::vector<QRect> places;
  const int rowH = fm.height() + 2;
  int x = 0, y = 0;
  for (const TLegendEntry& e : entries) {
    const int w = std::min(kLegendSwatch + 4 + fm.horizontalAdvance(e.Text), std::max(width, 1));
    if (x > 0 && x + w > width) {
      x = 0;
      y += rowH;
    }
    places.emplace_back(x, y, w, rowH);
    x += w + kLegendGap;
  }
  return places;
}

int LegendHeight(const std::vector<QRect>& places) { return places.empty() ? 0 : places.back().bottom() + 1; }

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

TFreqPlot PlotFor(const QFontMetrics& fm, const QRect& area, const TFreqCurves& c) {
  TFreqPlot p;
  if (c.Empty()) return p;
  p.LowHz = c.FreqHz.front();
  p.HighHz = c.FreqHz.back();
  if (!(p.HighHz > p.LowHz)) {
    // One frequency: a little room on either side.
    const double half = std::max(1e3, p.LowHz * 0.005);
    p.LowHz -= half;
    p.HighHz += half;
  }
  p.LossTopDB = FreqLossAxisTop(LargestLossShown(c));
  const int left = area.left() + std::max(fm.horizontalAdvance(QStringLiteral("10+")),
                                          fm.horizontalAdvance(FormatLocal("%.1f", 20.0))) + 10;
  const int right = area.right() - 8;
  const int textH = fm.height();
  const std::vector<QRect> legend = LegendLayout(fm, right - left, LegendEntries(c));
  p.LegendTop = area.top() + 4;
  // Below the legend, room for the upper plot's title.
  const int top = p.LegendTop + LegendHeight(legend) + 4 + textH + 3;
  const int bottom = area.bottom() - textH - 4;
  const int gap = textH + 6;  // the loss plot's title sits in it
  const int plotsH = bottom - top - gap;
  const int swrH = plotsH * 3 / 5;
  p.Swr = QRect(QPoint(left, top), QPoint(right, top + swrH));
  p.Loss = QRect(QPoint(left, top + swrH + gap), QPoint(right, bottom));
  p.Valid = right - left >= 60 && swrH >= 40 && p.Loss.height() >= 25;
  return p;
}

int Px(double v) { return static_cast<int>(std::lround(v)); }

double SwrY(const TFreqPlot& p, double swr) { return p.Swr.bottom() - FreqSwrHeight(swr) * (p.Swr.height() - 1); }

double LossY(const TFreqPlot& p, double dB) {
  const double v = std::isfinite(dB) ? std::clamp(dB, 0.0, p.LossTopDB) : p.LossTopDB;
  return p.Loss.bottom() - v / p.LossTopDB * (p.Loss.height() - 1);
}

// A step of 1, 2 or 5 times a power of ten giving about `wanted` ticks over `span`.
double NiceStep(double span, int wanted) {
  const double raw = span / std::max(wanted, 1);
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * mag >= raw) return m * mag;
  return 10.0 * mag;
}

QString MHzLabel(double hz, double stepHz) {
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(stepHz / 1e6) - 1e-9)), 0, 6);
  return FormatLocal("%.*f", decimals, hz / 1e6);
}

QString SwrLabel(double s) {
  if (s >= kFreqTopSwr) return FormatLocal("%.0f+", s);
  return s == std::floor(s) ? FormatLocal("%.0f", s) : FormatLocal("%.1f", s);
}

void FillStripe(QPainter& painter, const TFreqPlot& p, const QRect& plot, double lowHz, double highHz, const QColor& c) {
  const double x0 = std::max(FreqXOf(p, std::max(lowHz, p.LowHz)), static_cast<double>(plot.left()));
  const double x1 = std::min(FreqXOf(p, std::min(highHz, p.HighHz)), static_cast<double>(plot.right() + 1));
  // A band narrower than a pixel still shows.
  const int l = Px(x0), r = std::max(Px(x1), l + 1);
  painter.fillRect(QRect(l, plot.top(), r - l, plot.height()), c);
}

void DrawBands(QPainter& painter, const TFreqPlot& p) {
  const QFontMetrics fm = painter.fontMetrics();
  for (const TBand& b : Bands) {
    if (b.HighMHz * 1e6 < p.LowHz || b.LowMHz * 1e6 > p.HighHz) continue;
    FillStripe(painter, p, p.Swr, b.LowMHz * 1e6, b.HighMHz * 1e6, Rgb(kBandRgb));
    FillStripe(painter, p, p.Loss, b.LowMHz * 1e6, b.HighMHz * 1e6, Rgb(kBandRgb));
  }
  painter.save();
  painter.setClipRect(p.Swr);
  painter.setPen(Rgb(kBandTextRgb));
  for (const TBand& b : Bands) {
    if (b.HighMHz * 1e6 < p.LowHz || b.LowMHz * 1e6 > p.HighHz) continue;
    const double mid = 0.5 * (std::max(b.LowMHz * 1e6, p.LowHz) + std::min(b.HighMHz * 1e6, p.HighHz));
    const QString name = QString::fromUtf8(b.Name);
    const int tw = fm.horizontalAdvance(name);
    const int x = std::clamp(Px(FreqXOf(p, mid)) - tw / 2, p.Swr.left() + 2, p.Swr.right() - tw - 1);
    painter.drawText(QPoint(x, p.Swr.top() + 2 + fm.ascent()), name);
  }
  painter.restore();
}

void DrawHold(QPainter& painter, const TFreqPlot& p, const TFreqCurves& c) {
  if (!c.HasFixed || !c.HoldLow.Reached) return;
  FillStripe(painter, p, p.Swr, c.HoldLow.LowHz, c.HoldLow.HighHz, Rgb(kHoldRgb));
}

void DrawGrids(QPainter& painter, const TFreqPlot& p) {
  const QFontMetrics fm = painter.fontMetrics();
  const QPen grid(Rgb(kGridRgb), 1, Qt::SolidLine);
  const double step = NiceStep(p.HighHz - p.LowHz, std::max(2, p.Swr.width() / 90));
  std::vector<double> ticks;
  for (double f = std::ceil(p.LowHz / step) * step; f <= p.HighHz + step * 1e-9; f += step) ticks.push_back(f);

  painter.setPen(grid);
  for (const double s : kSwrTicks) {
    const int y = Px(SwrY(p, s));
    painter.drawLine(p.Swr.left(), y, p.Swr.right(), y);
  }
  const double lossStep = p.LossTopDB <= 0.5 ? 0.1 : p.LossTopDB <= 1 ? 0.2 : p.LossTopDB <= 3 ? 0.5
                          : p.LossTopDB <= 5 ? 1.0 : p.LossTopDB <= 10 ? 2.0 : 5.0;
  std::vector<double> lossTicks;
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
  for (const double s : kSwrTicks) rightAligned(SwrLabel(s), Px(SwrY(p, s)));
  const int lossDecimals = lossStep < 1.0 ? 1 : 0;
  for (const double v : lossTicks) rightAligned(FormatLocal("%.*f", lossDecimals, v), Px(LossY(p, v)));
  for (const double f : ticks) {
    const QString text = MHzLabel(f, step);
    const int tw = fm.horizontalAdvance(text);
    const int x = std::clamp(Px(FreqXOf(p, f)) - tw / 2, p.Loss.left() - tw / 2, p.Loss.right() - tw / 2);
    painter.drawText(QPoint(x, p.Loss.bottom() + 2 + fm.ascent()), text);
  }
  // Titles above each plot, and the unit of the frequency axis.
  painter.drawText(QPoint(p.Swr.left(), p.Swr.top() - 3 - fm.descent()), QStringLiteral("SWR"));
  painter.drawText(QPoint(p.Loss.left(), p.Loss.top() - 3 - fm.descent()),
                   QStringLiteral("Samlet tap (dB), tuner + kabel"));
  const QString mhz = QStringLiteral("MHz");
  painter.drawText(QPoint(p.Loss.right() - fm.horizontalAdvance(mhz), p.Loss.top() - 3 - fm.descent()), mhz);

  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(p.Swr.adjusted(0, 0, -1, -1));
  painter.drawRect(p.Loss.adjusted(0, 0, -1, -1));
}

void DrawWork(QPainter& painter, const TFreqPlot& p, double workHz) {
  if (!(workHz >= p.LowHz && workHz <= p.HighHz)) return;
  const int x = Px(FreqXOf(p, workHz));
  painter.setPen(QPen(Rgb(kWorkRgb), 1.5, Qt::SolidLine));
  painter.drawLine(x, p.Swr.top(), x, p.Swr.bottom());
  painter.drawLine(x, p.Loss.top(), x, p.Loss.bottom());
}

void DrawCurve(QPainter& painter, const TFreqPlot& p, const TFreqCurves& c, const TFreqCurve& curve,
               const TLegendEntry& style) {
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
    painter.setClipRect(clip.adjusted(0, -1, 0, 1));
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

void DrawLegend(QPainter& painter, const TFreqPlot& p, const std::vector<TLegendEntry>& entries) {
  const QFontMetrics fm = painter.fontMetrics();
  const std::vector<QRect> places = LegendLayout(fm, p.Swr.width(), entries);
  for (size_t i = 0; i < entries.size(); ++i) {
    const QRect r = places[i].translated(p.Swr.left(), p.LegendTop);
    const TLegendEntry& e = entries[i];
    const int y = r.top() + r.height() / 2;
    painter.setPen(QPen(e.Colour, e.Width + 0.5, e.Dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(r.left(), y, r.left() + kLegendSwatch, y);
    painter.setPen(Qt::black);
    const int textW = r.width() - kLegendSwatch - 4;
    painter.drawText(QPoint(r.left() + kLegendSwatch + 4, r.top() + 1 + fm.ascent()),
                     fm.elidedText(e.Text, Qt::ElideRight, textW));
  }
}

void DrawPointer(QPainter& painter, const TFreqPlot& p, const TFreqCurves& c, const std::vector<TLegendEntry>& styles,
                 int point) {
  if (point < 0 || static_cast<size_t>(point) >= c.FreqHz.size()) return;
  const size_t i = static_cast<size_t>(point);
  const int x = Px(FreqXOf(p, c.FreqHz[i]));
  painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
  painter.drawLine(x, p.Swr.top(), x, p.Swr.bottom());
  painter.drawLine(x, p.Loss.top(), x, p.Loss.bottom());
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

  const QStringList lines = FreqPointText(c, point).split(u'\n');
  const QFontMetrics fm = painter.fontMetrics();
  const int lineH = fm.height(), pad = 5;
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const int bw = widest + 2 * pad, bh = static_cast<int>(lines.size()) * lineH + 2 * pad;
  int bx = x + 12;
  if (bx + bw > p.Swr.right()) bx = x - 12 - bw;
  bx = std::max(bx, p.Swr.left() + 1);
  const int by = p.Swr.top() + lineH + 4;
  const QRect box(bx, by, bw, bh);
  FillTranslucent(painter, box, qRgb(255, 255, 225), 232);
  painter.setPen(QColor(80, 80, 80));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  for (qsizetype k = 0; k < lines.size(); ++k)
    painter.drawText(QPoint(bx + pad, by + pad + static_cast<int>(k) * lineH + fm.ascent()), lines.at(k));
}

}  // namespace

double FreqSwrHeight(double swr) {
  if (!(swr > 1.0)) return std::isnan(swr) ? 1.0 : 0.0;
  const auto gamma = [](double s) { return (s - 1.0) / (s + 1.0); };
  return std::min(gamma(std::min(swr, kFreqTopSwr)) / gamma(kFreqTopSwr), 1.0);
}

double FreqXOf(const TFreqPlot& plot, double freqHz) {
  return plot.Swr.left() + (freqHz - plot.LowHz) / (plot.HighHz - plot.LowHz) * (plot.Swr.width() - 1);
}

double FreqAtX(const TFreqPlot& plot, double x) {
  const double t = std::clamp((x - plot.Swr.left()) / std::max(plot.Swr.width() - 1, 1), 0.0, 1.0);
  return plot.LowHz + t * (plot.HighHz - plot.LowHz);
}

double FreqLossAxisTop(double maxDB) {
  for (const double top : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0})
    if (maxDB * 1.05 <= top) return top;
  return kFreqMaxLossAxisDB;
}

TFreqPlot FreqPlotOn(QPaintDevice* device, const QRect& area, const TFreqCurves& curves) {
  const QFont font = PointFont(QFont(), kFontPoints);
  return PlotFor(device ? QFontMetrics(font, device) : QFontMetrics(font), area, curves);
}

void DrawFreqChart(QPainter& painter, const QRect& area, const TFreqCurves& curves, int pointerPoint) {
  painter.fillRect(area, Qt::white);
  painter.save();
  painter.setFont(PointFont(painter.font(), kFontPoints));
  const TFreqPlot p = PlotFor(painter.fontMetrics(), area, curves);
  if (!p.Valid) {
    painter.restore();
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawBands(painter, p);
  DrawHold(painter, p, curves);
  DrawGrids(painter, p);
  DrawWork(painter, p, curves.WorkFreqHz);

  painter.setRenderHint(QPainter::Antialiasing, true);
  const std::vector<TLegendEntry> styles = LegendEntries(curves);
  DrawCurve(painter, p, curves, curves.Antenna, styles[0]);
  // The chosen tuner over its comparisons, the fixed setting over all.
  for (size_t t = curves.Tuners.size(); t-- > 0;) DrawCurve(painter, p, curves, curves.Tuners[t], styles[t + 1]);
  if (curves.HasFixed) DrawCurve(painter, p, curves, curves.Fixed, styles.back());
  DrawLegend(painter, p, styles);
  DrawPointer(painter, p, curves, styles, pointerPoint);
  painter.restore();
}

QImage RenderFreqImage(const TFreqCurves& curves, const QString& caption, int w, int h, QString& error) {
  constexpr int kDotsPerMeter96Dpi = 3780;  // design pixels are 96 dpi
  constexpr int kCaptionMargin = 4;
  w = std::max(w, 1);
  h = std::max(h, 1);
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(kDotsPerMeter96Dpi);
  probe.setDotsPerMeterY(kDotsPerMeter96Dpi);
  const int captionHeight = SweepCaptionHeight(&probe, w - 2 * kCaptionMargin, caption) + 2 * kCaptionMargin;
  QImage image(w, captionHeight + h, QImage::Format_RGB32);
  if (image.isNull()) {
    error = FormatLocal("Ikke nok minne til bildet av frekvensplottet (%d × %d).", w, captionHeight + h);
    return image;
  }
  image.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image.setDotsPerMeterY(kDotsPerMeter96Dpi);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawSweepCaption(painter, kCaptionMargin, kCaptionMargin, w - 2 * kCaptionMargin, caption);
  DrawFreqChart(painter, QRect(0, captionHeight, w, h), curves);
  painter.end();
  return image;
}
