// The chart's map picture: background, coloured map and grid for a paint area, drawn
// pixel by pixel only once per map, size and view; a repaint for the pointer only copies
// it and draws the overlays on top. While a map grows, the picture is one pixel per cell
// over a cached grid layer, and only the cells finished since the last call are coloured.
// The map is computed coarse to fine (MapCellOrder): a cell not yet computed shows the
// nearest computed cell of a coarser pass, a block of that pass's spacing, so the whole
// chart is covered once the first pass is done and grows finer from there.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "calc/mapcalc.h"

class TMapPicture {
 public:
  // New cells or another view: the picture is drawn afresh on the next Ensure.
  void Invalidate() { FValid = false; }
  // Another map begins: no cell of it is shown yet.
  void NewMap() {
    FValid = false;
    FSource.clear();
  }

  // What Ensure did.
  enum class TOutcome {
    Cached,  // the picture stood for this size and map
    Drawn,   // drawn afresh
    Failed,  // could not be allocated: no picture, until the size or the map changes
  };
  // The picture for a paint area of `size` (at least 1 × 1): the finished map of n × n
  // `cells` (n 0: the empty chart), or with `growing` the cells finished so far, each
  // standing in for its finer neighbours until they arrive. The picture has
  // `devicePixelRatio` pixels to a pixel of the paint area (that of the screen it is
  // shown on), so that a high-resolution screen shows every cell of a finer map.
  TOutcome Ensure(QSize size, double z0, int view, int n, const TMapArray& cells, bool growing,
                  double devicePixelRatio = 1.0);
  // While a map grows and the picture stands for `size`: colours the cells finished since
  // the last call into it and returns the area drawn (empty when none), in pixels of the
  // paint area. Anything else (no picture, another size, ratio or view) invalidates it
  // and returns the whole area.
  QRect AddFinishedCells(QSize size, double z0, int view, int n, const TMapArray& cells, double devicePixelRatio = 1.0);

  // The picture, with the device pixel ratio it was drawn for.
  const QImage& Image() const { return FImage; }
  bool Valid() const { return FValid; }
  // The growing map, one pixel per cell (row-major like the cells); null before a growing
  // picture was drawn.
  const QImage& GrowingCells() const { return FCells; }
  // The size (of the paint area) at which the picture could not be allocated; empty when none.
  QSize FailedSize() const { return FFailedSize; }

 private:
  bool StandsFor(QSize size, double devicePixelRatio) const;
  // Draws the growing map into FImage; the area drawn, empty when nothing could be.
  QRect DrawGrowing(double z0, int view, int n, const TMapArray& cells, bool whole);
  // Colours the cells done since the last call, and the blocks they stand in for, into
  // FCells; the box of cells changed (rows and columns), empty when none.
  QRect ColourNewCells(int view, int n, const TMapArray& cells);

  QImage FImage;
  QSize FSize;  // the paint area FImage stands for
  bool FValid = false;
  QSize FFailedSize;
  // The growing map: one pixel per cell, and for each cell the spacing of the cell whose
  // colour it shows (0: its own, final; kNoSource: none yet), and the grid layer.
  static constexpr uint8_t kNoSource = 255;
  QImage FCells;
  std::vector<uint8_t> FSource;
  int FCellsView = -1;
  QImage FGrid;
  double FGridZ0 = 0.0;
};
