#include "draw/rankcolors.h"

#include "calc/mapcalc.h"
#include "draw/smithchart.h"

QRgb RankSwrColor(double swr) {
  TMapCell cell;
  cell.SWR = static_cast<float>(swr);  // the map's cells hold single precision
  cell.Done = true;
  return CellColor(cell, kViewSwr);
}
