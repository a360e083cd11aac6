#include "draw/mappicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "draw/smithchart.h"

TMapPicture::TOutcome TMapPicture::Ensure(QSize size, double z0, int view, int n, const TMapArray& cells,
                                          bool growing) {
  size = size.expandedTo(QSize(1, 1));
  // A picture that could not be allocated is not tried again until the size or the map changes.
  if (FValid && (FImage.size() == size || FFailedSize == size)) return TOutcome::Cached;
  bool drawn = false;
  if (!growing) {
    drawn = RenderMap(FImage, size, z0, view, n, cells);
  } else {
    if (FImage.size() != size || FImage.format() != QImage::Format_RGB32) FImage = QImage(size, QImage::Format_RGB32);
    drawn = !FImage.isNull() && !DrawGrowing(z0, view, n, cells, true).isEmpty();
  }
  FValid = true;
  if (!drawn) {
    FImage = QImage();
    FFailedSize = size;
    return TOutcome::Failed;
  }
  FFailedSize = QSize();
  return TOutcome::Drawn;
}

QRect TMapPicture::AddFinishedRows(QSize size, double z0, int view, int n, const TMapArray& cells) {
  size = size.expandedTo(QSize(1, 1));
  if (!FValid || FImage.isNull() || FImage.size() != size || FCellsView != view) {
    FValid = false;
    return QRect(QPoint(0, 0), size);
  }
  return DrawGrowing(z0, view, n, cells, false);
}

// Repainting the whole chart for every step would take time from the workers; only rows
// finished since the last call are coloured, and the grid comes from a cached layer.
QRect TMapPicture::DrawGrowing(double z0, int view, int n, const TMapArray& cells, bool whole) {
  const int w = FImage.width(), h = FImage.height();
  if (n <= 0 || cells.size() < static_cast<size_t>(n) * static_cast<size_t>(n)) return {};
  if (FCells.size() != QSize(n, n) || FCellsView != view || FRowShown.size() != static_cast<size_t>(n)) {
    FCells = QImage(n, n, QImage::Format_RGB32);
    if (FCells.isNull()) return {};
    FCells.fill(CellColor(TMapCell{}, view));
    FRowShown.assign(static_cast<size_t>(n), 0);
    FCellsView = view;
    whole = true;
  }
  int first = n, last = -1;  // the rows coloured now
  for (int r = 0; r < n; ++r) {
    // A worker fills a row from left to right, so its last cell being done means the row is.
    if (FRowShown[static_cast<size_t>(r)] || !CellDone(cells[static_cast<size_t>(n) * r + n - 1])) continue;
    auto* line = reinterpret_cast<QRgb*>(FCells.scanLine(r));
    for (int c = 0; c < n; ++c) {
      const TMapCell& cell = cells[static_cast<size_t>(n) * r + c];
      line[c] = cell.SWR < 0.0f ? qRgb(255, 255, 255) : CellColor(cell, view);
    }
    FRowShown[static_cast<size_t>(r)] = 1;
    first = std::min(first, r);
    last = r;
  }
  const TChartRect rect = ChartRect(w, h);
  if (FGrid.size() != FImage.size() || FGridZ0 != z0) {
    // White outside the chart circle (the same pixel test as the full drawing), clear
    // inside, with the grid on top: one layer over the cells, no clipping per repaint.
    FGrid = QImage(FImage.size(), QImage::Format_ARGB32_Premultiplied);
    if (FGrid.isNull()) return {};
    FGrid.fill(Qt::white);
    for (int y = rect.Top; y < rect.Bottom && y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(FGrid.scanLine(y));
      for (int x = std::max(rect.Left, 0); x < rect.Right && x < w; ++x)
        if (PixelToGamma(x, y, rect).Inside) line[x] = 0;
    }
    QPainter grid(&FGrid);
    DrawGrid(grid, rect, z0);
    FGridZ0 = z0;
    whole = true;
  }
  QPainter painter(&FImage);
  const QRectF chart(rect.Left, rect.Top, rect.Side(), rect.Side());
  if (whole) {
    painter.drawImage(chart, FCells);
    painter.drawImage(0, 0, FGrid);
    return QRect(0, 0, w, h);
  }
  if (last < 0) return {};
  // Workers take interleaved rows, so the rows finished since the last call lie in one
  // band below those shown before; only that band is drawn and repainted.
  const double scale = static_cast<double>(rect.Side()) / n;
  const int top = std::max(0, static_cast<int>(std::floor(rect.Top + first * scale)) - 1);
  const int bottom = std::min(h, static_cast<int>(std::ceil(rect.Top + (last + 1) * scale)) + 1);
  const QRect band(0, top, w, bottom - top);
  painter.setClipRect(band);
  painter.drawImage(chart, FCells);
  painter.drawImage(band, FGrid, band);
  return band;
}
