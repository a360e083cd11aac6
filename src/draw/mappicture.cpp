#include "draw/mappicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "draw/smithchart.h"

namespace {

double ValidRatio(double devicePixelRatio) {
  return devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
}

}  // namespace

bool TMapPicture::StandsFor(QSize size, double devicePixelRatio) const {
  return !FImage.isNull() && FSize == size && FImage.size() == DevicePixels(size, devicePixelRatio);
}

TMapPicture::TOutcome TMapPicture::Ensure(QSize size, double z0, int view, int n, const TMapArray& cells, bool growing,
                                          double devicePixelRatio) {
  size = size.expandedTo(QSize(1, 1));
  const double ratio = ValidRatio(devicePixelRatio);
  // A picture that could not be allocated is not tried again until the size or the map changes.
  if (FValid && (StandsFor(size, ratio) || FFailedSize == size)) return TOutcome::Cached;
  bool drawn = false;
  FSize = size;
  if (!growing) {
    drawn = RenderMap(FImage, size, z0, view, n, cells, ratio);
  } else {
    const QSize pixels = DevicePixels(size, ratio);
    if (FImage.size() != pixels || FImage.format() != QImage::Format_RGB32)
      FImage = QImage(pixels, QImage::Format_RGB32);
    if (!FImage.isNull()) FImage.setDevicePixelRatio(pixels == size ? 1.0 : ratio);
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

QRect TMapPicture::AddFinishedCells(QSize size, double z0, int view, int n, const TMapArray& cells,
                                    double devicePixelRatio) {
  size = size.expandedTo(QSize(1, 1));
  if (!FValid || !StandsFor(size, ValidRatio(devicePixelRatio)) || FCellsView != view) {
    FValid = false;
    return QRect(QPoint(0, 0), size);
  }
  return DrawGrowing(z0, view, n, cells, false);
}

namespace {

// The first and one-past-last index, along one axis of n cells, of the block that the
// cell at `at` of a pass with spacing s stands in for: the cells nearer to it than to any
// other cell of that pass (halfway cells go to the later one), and at the far edge the
// cells beyond the last cell of the pass.
std::pair<int, int> BlockSpan(int at, int s, int n) {
  const int first = std::max(0, at - s / 2);
  const int end = at + s >= n ? n : std::min(n, at + s - s / 2);
  return {first, end};
}

}  // namespace

QRect TMapPicture::ColourNewCells(int view, int n, const TMapArray& cells) {
  int top = n, bottom = -1, left = n, right = -1;
  const auto touch = [&](int r0, int r1, int c0, int c1) {
    top = std::min(top, r0);
    bottom = std::max(bottom, r1 - 1);
    left = std::min(left, c0);
    right = std::max(right, c1 - 1);
  };
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const size_t i = static_cast<size_t>(n) * r + c;
      if (FSource[i] == 0 || !CellDone(cells[i])) continue;
      const TMapCell& cell = cells[i];
      auto* line = reinterpret_cast<QRgb*>(FCells.scanLine(r));
      if (cell.SWR < 0.0f) {
        // Outside the circle: white, as in the finished map, and no stand-in for others.
        line[c] = qRgb(255, 255, 255);
        FSource[i] = 0;
        touch(r, r + 1, c, c + 1);
        continue;
      }
      const QRgb colour = CellColor(cell, view);
      line[c] = colour;
      FSource[i] = 0;
      touch(r, r + 1, c, c + 1);
      const int s = CellSpacing(r, c);
      if (s == 1) continue;
      // The cells of its block that show nothing yet, or a cell of a coarser pass.
      const auto [r0, r1] = BlockSpan(r, s, n);
      const auto [c0, c1] = BlockSpan(c, s, n);
      for (int br = r0; br < r1; ++br) {
        auto* blockLine = reinterpret_cast<QRgb*>(FCells.scanLine(br));
        uint8_t* source = FSource.data() + static_cast<size_t>(n) * br;
        for (int bc = c0; bc < c1; ++bc) {
          if (source[bc] <= s) continue;
          source[bc] = static_cast<uint8_t>(s);
          blockLine[bc] = colour;
        }
      }
      touch(r0, r1, c0, c1);
    }
  }
  if (bottom < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Repainting the whole chart for every step would take time from the workers; only cells
// finished since the last call are coloured, and the grid comes from a cached layer.
QRect TMapPicture::DrawGrowing(double z0, int view, int n, const TMapArray& cells, bool whole) {
  const int w = FSize.width(), h = FSize.height();
  const double ratio = FImage.devicePixelRatio();
  if (n <= 0 || cells.size() < static_cast<size_t>(n) * static_cast<size_t>(n)) return {};
  if (FCells.size() != QSize(n, n) || FCellsView != view || FSource.size() != static_cast<size_t>(n) * n) {
    FCells = QImage(n, n, QImage::Format_RGB32);
    if (FCells.isNull()) return {};
    FCells.fill(CellColor(TMapCell{}, view));
    FSource.assign(static_cast<size_t>(n) * n, kNoSource);
    FCellsView = view;
    whole = true;
  }
  const QRect changed = ColourNewCells(view, n, cells);
  const TChartRect rect = ChartRect(w, h);
  if (FGrid.size() != FImage.size() || FGridZ0 != z0) {
    // White outside the chart circle (the same pixel test as the full drawing), clear
    // inside, with the grid on top: one layer over the cells, no clipping per repaint.
    FGrid = QImage(FImage.size(), QImage::Format_ARGB32_Premultiplied);
    if (FGrid.isNull()) return {};
    FGrid.fill(Qt::white);
    if (ratio == 1.0) {
      for (int y = rect.Top; y < rect.Bottom && y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(FGrid.scanLine(y));
        for (int x = std::max(rect.Left, 0); x < rect.Right && x < w; ++x)
          if (PixelToGamma(x, y, rect).Inside) line[x] = 0;
      }
    } else {
      // Device pixels: the chart's square is the map raster's (DrawMap), placed as it is.
      const int s = std::max(1, static_cast<int>(std::nearbyint(rect.Side() * ratio)));
      const TChartRect raster{0, 0, s, s};
      const int left = static_cast<int>(std::floor(rect.Left * ratio)),
                top = static_cast<int>(std::floor(rect.Top * ratio));
      for (int i = 0; i < s; ++i) {
        if (top + i < 0 || top + i >= FGrid.height()) continue;
        auto* line = reinterpret_cast<QRgb*>(FGrid.scanLine(top + i));
        for (int j = 0; j < s; ++j)
          if (left + j >= 0 && left + j < FGrid.width() && PixelToGamma(j, i, raster).Inside) line[left + j] = 0;
      }
    }
    FGrid.setDevicePixelRatio(ratio);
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
  if (changed.isEmpty()) return {};
  // Only the box of the cells changed is drawn and repainted (a pixel of margin against
  // the rounding of the scaled picture).
  const double scale = static_cast<double>(rect.Side()) / n;
  const int x0 = static_cast<int>(std::floor(rect.Left + changed.left() * scale)) - 1;
  const int x1 = static_cast<int>(std::ceil(rect.Left + (changed.right() + 1) * scale)) + 1;
  const int y0 = static_cast<int>(std::floor(rect.Top + changed.top() * scale)) - 1;
  const int y1 = static_cast<int>(std::ceil(rect.Top + (changed.bottom() + 1) * scale)) + 1;
  const QRect area = QRect(x0, y0, x1 - x0, y1 - y0) & QRect(0, 0, w, h);
  if (area.isEmpty()) return {};
  painter.setClipRect(area);
  painter.drawImage(chart, FCells);
  painter.drawImage(QRectF(area), FGrid,
                    QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
  return area;
}
