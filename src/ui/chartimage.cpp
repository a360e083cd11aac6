#include "ui/chartimage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/smithchart.h"

int PaintSizeForGrid(int n) {
  int size = n;
  while (ChartRect(size, size).Side() < n) ++size;
  return size;
}

QImage RenderChartImage(const TChartPicture& p) {
  static const TMapArray kNoCells;
  const TMapArray& cells = p.Cells ? *p.Cells : kNoCells;
  const int size = PaintSizeForGrid(std::max(p.N, 60));
  const TLegend legend = BuildLegend(p.View);

  constexpr int kDotsPerMeter96Dpi = 3780;  // design pixels are 96 dpi: font sizes come out as in the window
  const auto newImage = [](int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image.fill(Qt::white);
    return image;
  };
  // The window clips a long caption at its edge; the picture is widened instead (the
  // chart keeps its size, centred in the wider area).
  QImage image = newImage(1, 1);
  QFont font;
  font.setPointSize(9);
  const int secondWidth = QFontMetrics(font, &image).horizontalAdvance(p.SecondLine);
  font.setBold(true);
  const int chartWidth =
      std::max({size, 6 + QFontMetrics(font, &image).horizontalAdvance(p.Caption) + 6, 6 + secondWidth + 6});
  const QSize legendSize = LegendSize(legend, &image);
  image = newImage(chartWidth + legendSize.width(), std::max(size, legendSize.height()));

  QPainter painter(&image);
  DrawChart(painter, chartWidth, size, p.Z0, p.View, p.N, cells);
  DrawMapCaption(painter, p.Caption, p.SecondLine);
  DrawS1PCurve(painter, chartWidth, size, p.FreqHz, p.Z0, p.Curve);
  painter.translate(chartWidth, 0);
  DrawLegend(painter, legend);
  painter.end();
  return image;
}
