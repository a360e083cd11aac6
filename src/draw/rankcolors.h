// Colours of the "Tunervalg" table: an SWR cell is filled as the map's SWR view fills a
// cell of that SWR, so the two read alike.
#pragma once

#include <QRgb>

QRgb RankSwrColor(double swr);
