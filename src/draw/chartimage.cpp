#include "draw/chartimage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "app/chartcaption.h"
#include "draw/smithchart.h"

int PaintSizeForGrid(int n) {
  // Above the smallest chart (50) the side is at most 0.91·size − 43 (the margin rounds
  // 0.045·size), so no size below (n + 43) / 0.91 reaches n: the search starts there.
  int size = n <= 50 ? n : std::max(n, static_cast<int>(std::min((n + 43.0) / 0.91, 2e9)));
  while (ChartRect(size, size).Side() < n && size < std::numeric_limits<int>::max()) ++size;
  return size;
}

QImage RenderChartImage(const TChartPicture& p, QString& error) {
  static const TMapArray kNoCells;
  const TMapArray& cells = p.Cells ? *p.Cells : kNoCells;
  const int size = PaintSizeForGrid(std::max(p.N, 60));
  const TLegend legend = BuildLegend(p.View, p.LineTuner);

  constexpr int kDotsPerMeter96Dpi = 3780;  // design pixels are 96 dpi: font sizes come out as in the window
  const auto newImage = [](int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image.fill(Qt::white);
    return image;
  };
  // The window clips a long caption at its edge; the picture is widened instead (the
  // chart keeps its size, centred in the wider area).
  QImage image = newImage(1, 1);
  if (image.isNull()) {
    error = ChartMemoryText(1, 1);
    return image;
  }
  QFont font;
  font.setPointSize(9);
  const int secondWidth = QFontMetrics(font, &image).horizontalAdvance(p.SecondLine);
  font.setBold(true);
  const int chartWidth =
      std::max({size, 6 + QFontMetrics(font, &image).horizontalAdvance(p.Caption) + 6, 6 + secondWidth + 6});
  const QSize legendSize = LegendSize(legend, &image);
  const int w = chartWidth + legendSize.width(), h = std::max(size, legendSize.height());
  image = newImage(w, h);
  if (image.isNull()) {
    error = ChartMemoryText(w, h);
    return image;
  }

  QPainter painter(&image);
  if (!DrawChart(painter, chartWidth, size, p.Z0, p.View, p.N, cells)) {
    painter.end();
    error = ChartMemoryText(size, size);
    return QImage();
  }
  DrawMapCaption(painter, p.Caption, p.SecondLine);
  DrawS1PCurve(painter, chartWidth, size, p.FreqHz, p.Z0, p.Curve);
  painter.translate(chartWidth, 0);
  DrawLegend(painter, legend);
  painter.end();
  return image;
}
