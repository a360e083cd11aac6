/*
 * Paints the diagram in layers on the painter it is given, with no state kept between calls.
 * DrawSweep sets the font first, because PlotFor derives the plot area from that font's metrics,
 * and the helpers then place everything inside this area. Later layers cover earlier ones, so the
 * order of the calls is part of the picture. RenderSweepImage puts the same drawing under a
 * caption, whose height it must measure before it can size the image.
 */
#include "draw/sweepchart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPolygon>
#include <algorithm>

#include "app/chartcaption.h"
#include "io/numtext.h"

namespace {

constexpr int kSweepFontPoints = 8;
constexpr int kCaptionFontPoints = 9;

QFont PointFont(const QFont& base, int points) {
  QFont f = base;
  f.setPointSize(points);
  return f;
}

QColor Rgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// The area follows from the size of sample texts, so `fm` must belong to the font and device that
// the labels are drawn with; other metrics would give margins that do not fit them.
TSweepPlot PlotFor(const QFontMetrics& fm, int w, int h) {
  return SweepPlotArea(w, h, fm.horizontalAdvance(FormatLocal("%.1f", 4.0)),
                       fm.boundingRect(QStringLiteral("0")).height());
}

void DrawGoodRuns(QPainter& painter, const TSweepPlot& p, const TSweepResult& sweep) {
  for (const auto& [k0, k1] : SweepGoodRuns(sweep)) {
    // A run of good steps is widened by half a step at both ends, so steps 3 to 5 fill 2.5 to 5.5
    // and a single good step still gets a visible width. At the first and last step this reaches
    // outside the plot, hence the clamping to Left and Right.
    const int x0 = std::max(SweepX(p, (k0 - 0.5) / kSweepSteps * sweep.MaxLen, sweep.MaxLen), p.Left);
    const int x1 = std::min(SweepX(p, (k1 + 0.5) / kSweepSteps * sweep.MaxLen, sweep.MaxLen), p.Right);
    if (x1 > x0) painter.fillRect(QRect(x0, p.Top, x1 - x0, p.Bottom - p.Top), Rgb(kSweepGoodRgb));
  }
}

void DrawGridAndLabels(QPainter& painter, const TSweepPlot& p, const TSweepResult& sweep) {
  const QFontMetrics fm = painter.fontMetrics();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(QPen(Rgb(kSweepGridRgb), 1, Qt::SolidLine));
  for (int s = 1; s <= 4; ++s) {
    const int y = SweepY(p, s);
    painter.drawLine(p.Left, y, p.Right, y);
  }
  // The ticks are walked twice, for the lines in the grid colour and for the labels in black, so
  // the pen changes once and not at every tick.
  const std::vector<int32_t> ticks = SweepLengthTicks(sweep.MaxLen);
  for (const int32_t len : ticks) {
    const int x = SweepX(p, len, sweep.MaxLen);
    painter.drawLine(x, p.Top, x, p.Bottom);
  }
  painter.setPen(Qt::black);
  for (int s = 1; s <= 4; ++s) {
    const QString text = QString::number(s);
    const int y = SweepY(p, s);
    const int tw = fm.horizontalAdvance(text);
    // The text box ends 4 px left of the plot and is centred on its grid line by half the font
    // height.
    painter.drawText(QRect(p.Left - 4 - tw, y - fm.height() / 2, tw, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                     text);
  }
  for (const int32_t len : ticks) {
    const QString text = QString::number(len) + QStringLiteral(" m");
    const int tw = fm.horizontalAdvance(text);
    const int x = SweepX(p, len, sweep.MaxLen);
    painter.drawText(QRect(x - tw / 2, p.Bottom + 2, tw, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
  }
}

void DrawCurvesAndLegend(QPainter& painter, const TSweepPlot& p, const TSweepResult& sweep) {
  const QFontMetrics fm = painter.fontMetrics();
  for (size_t i = 0; i < sweep.Bands.size(); ++i) {
    const int32_t band = sweep.Bands[i];
    const QColor colour = Rgb(SweepBandRgb(band));
    QPolygon line;
    line.reserve(kSweepLengths);
    // Worst runs parallel to Bands and must hold kSweepLengths values for each band. Step k stands
    // for the length k / kSweepSteps × MaxLen; the cast keeps the division from being done in
    // integers.
    for (int32_t k = 0; k < kSweepLengths; ++k)
      line << QPoint(SweepX(p, static_cast<double>(k) / kSweepSteps * sweep.MaxLen, sweep.MaxLen),
                     SweepY(p, sweep.Worst[i][static_cast<size_t>(k)]));
    painter.setPen(QPen(colour, 2, Qt::SolidLine));
    painter.drawPolyline(line);
    // Legend rows are 16 px apart, so the third band (i = 2) starts 32 px below the top. The
    // swatch covers 10 to 24 px right of the plot and the name starts at 28, which leaves a gap of
    // 4 px.
    const int row = p.Top + 16 * static_cast<int>(i);
    painter.fillRect(QRect(p.Right + 10, row + 4, 14, 10), colour);
    painter.setPen(Qt::black);
    const QString name = QString::fromUtf8(Bands[static_cast<size_t>(band)].Name);
    painter.drawText(QPoint(p.Right + 28, row + 2 + fm.ascent()), name);
  }
}

}  // namespace

// Measures with the default font, while DrawSweep takes the painter's font at the same point size.
// The two areas agree when the painter uses the default font on the same device.
TSweepPlot SweepPlotOn(QPaintDevice* device, int w, int h) {
  const QFont font = PointFont(QFont(), kSweepFontPoints);
  return PlotFor(device ? QFontMetrics(font, device) : QFontMetrics(font), w, h);
}

void DrawSweep(QPainter& painter, int w, int h, const TSweepResult& sweep, bool cableOn, double lengthM) {
  painter.fillRect(QRect(0, 0, w, h), Qt::white);
  // Written as a negation so that a NaN length is refused too. It stands before save(), so this
  // return needs no restore().
  if (sweep.Bands.empty() || !(sweep.MaxLen > 0.0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(PointFont(painter.font(), kSweepFontPoints));
  const TSweepPlot p = PlotFor(painter.fontMetrics(), w, h);
  if (!p.Valid) {
    painter.restore();
    return;
  }
  // The fills are opaque and would hide the grid if they were drawn after it.
  DrawGoodRuns(painter, p, sweep);
  DrawGridAndLabels(painter, p, sweep);

  const int y15 = SweepY(p, kSweepGoodSwr);
  painter.setPen(QPen(Rgb(kSweepLimitRgb), 1, Qt::DashLine));
  painter.drawLine(p.Left, y15, p.Right, y15);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1 px pen draws the right and bottom lines at left + width and top + height. With Left 40 and
  // Right 240 the width is 199 and the line falls on 239, the last column of the plot.
  painter.drawRect(QRect(p.Left, p.Top, p.Right - p.Left - 1, p.Bottom - p.Top - 1));

  DrawCurvesAndLegend(painter, p, sweep);

  if (cableOn) {
    // A feed line longer than the sweep is marked at the right edge and not outside the plot.
    const int x = SweepX(p, std::min(lengthM, sweep.MaxLen), sweep.MaxLen);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(x, p.Top, x, p.Bottom);
  }
  painter.restore();
}

// The box is 100000 px high so that the width alone decides the wrapping. Width limit, point size
// and wrap flag must stay the same as in DrawSweepCaption, or the measured height will not match
// the drawn text.
int SweepCaptionHeight(QPaintDevice* device, int w, const QString& caption) {
  const QFont font = PointFont(QFont(), kCaptionFontPoints);
  const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
  return fm.boundingRect(QRect(0, 0, std::max(w, 1), 100000), Qt::TextWordWrap, caption).height();
}

void DrawSweepCaption(QPainter& painter, int x, int y, int w, const QString& caption) {
  painter.save();
  painter.setFont(PointFont(painter.font(), kCaptionFontPoints));
  painter.setPen(Qt::black);
  painter.drawText(QRect(x, y, std::max(w, 1), 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption);
  painter.restore();
}

QImage RenderSweepImage(const TSweepResult& sweep, const QString& caption, int w, int h, bool cableOn,
                        double lengthM, QString& error) {
  constexpr int kDotsPerMeter96Dpi = 3780;  // design pixels are 96 dpi
  constexpr int kCaptionMargin = 4;
  w = std::max(w, 1);
  h = std::max(h, 1);
  // The image's height depends on the caption, so the caption is measured on a 1 × 1 image of the
  // same resolution. With w = 800 it wraps at 792 px, and a text 30 px high gives a strip of 38 px
  // above the diagram.
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(kDotsPerMeter96Dpi);
  probe.setDotsPerMeterY(kDotsPerMeter96Dpi);
  const int captionHeight = SweepCaptionHeight(&probe, w - 2 * kCaptionMargin, caption) + 2 * kCaptionMargin;
  QImage image(w, captionHeight + h, QImage::Format_RGB32);
  if (image.isNull()) {
    error = SweepMemoryText(w, captionHeight + h);
    return image;
  }
  // Set before the painter opens, because fonts sized in points take their pixel size from the
  // device's resolution; otherwise the caption could outgrow the strip measured for it.
  image.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image.setDotsPerMeterY(kDotsPerMeter96Dpi);
  // A new QImage holds undefined pixels, and DrawSweep whitens just its own part below the
  // caption.
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawSweepCaption(painter, kCaptionMargin, kCaptionMargin, w - 2 * kCaptionMargin, caption);
  // DrawSweep draws from (0, 0), so the origin is moved below the caption strip.
  painter.translate(0, captionHeight);
  DrawSweep(painter, w, h, sweep, cableOn, lengthM);
  painter.end();
  return image;
}
