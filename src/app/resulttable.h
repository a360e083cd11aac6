// The result table under the chart: one row per measured antenna point (at most
// kMaxTableRows, spread evenly over larger files), each the full evaluation of the
// chosen tuner at that point's frequency, with the texts the grid shows and the raw
// values behind them. Also the rules of the grid: which row is nearest the working
// frequency, how rows are coloured, where a click moves the frequency.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/selection.h"
#include "app/windowfields.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"

inline constexpr int32_t kTableColumnCount = 17;
inline constexpr int32_t kMaxTableRows = 400;
// Background of the row nearest the working frequency.
inline constexpr uint32_t kNearestRowRgb = 0xFFDCB0;

struct TTableColumn {
  const char* Header;  // UTF-8
  int32_t Width;       // design pixels
};
extern const std::array<TTableColumn, kTableColumnCount> TableColumns;
QString TableHeader(int32_t column);
// The same column's header as the window shows it, in the installed language (the CSV
// header above is an interface and stays as it is).
QString ShownTableHeader(int32_t column);

// Number of data rows for a measurement of n points.
int32_t TableRowCount(int32_t n);
// The measurement point shown in data row `row` (0-based) of a measurement of n points:
// the row itself up to kMaxTableRows points, else the nearest integer to
// row · (n − 1) / (kMaxTableRows − 1).
int32_t TablePointIndex(int32_t row, int32_t n);

// cbS1PRef: 0 the file was measured at the antenna, 1 in the shack through the feed line.
inline constexpr int32_t kS1PAtAntenna = 0;
inline constexpr int32_t kS1PInShack = 1;

struct TPointImpedances {
  complex ZTuner;  // what the tuner's antenna terminal sees
  complex ZAnt;    // the antenna at the far end of the feed line
};
// The two impedances of a measured point, by where it was measured.
TPointImpedances S1PPointImpedances(const TS1PPoint& point, const TFeedSpec& feed, int32_t s1pRef);
// Whether a measured point can be evaluated with this feed line: one the file can hold
// for an antenna (S1PPointUsable) that, when measured in the shack, still has a
// resistance of at least 0 at the antenna once the feed line is taken off (a negative
// one means more loss than the line has: another cable or length than the one set).
bool S1PPointUsableWith(const TS1PPoint& point, const TFeedSpec& feed, int32_t s1pRef);

struct TTableRow {
  int32_t PointIndex = 0;  // into the measurement
  // False for a point no antenna can have (S1PPointUsableWith): it is not evaluated, its
  // evaluated cells show "–" and only the frequency and the impedance as measured
  // are shown; the raw values other than those stay 0.
  bool Evaluated = true;
  bool MeasuredInShack = false;  // the file's impedance is ZTuner, else ZAnt
  std::array<QString, kTableColumnCount> Cells;
  // The raw values behind the texts, SI units.
  double FreqHz = 0.0;
  complex ZAnt;
  complex ZTuner;
  double SwrAnt = kSwrSentinel;
  TMatchResult Match;
  TLossResult Loss;
  double FeedLossDB = 0.0;
  double TotalLossDB = 0.0;
  double WattsToAntenna = 0.0;
};

struct TResultTable {
  std::vector<TTableRow> Rows;  // row r of the table
  TIntArr RowPoints;            // FTableRowPoint
};

// Every data row for the window's tuner, losses, feed line and measurement (none when
// the antenna is the typed impedance). Texts use the regional decimal separator.
TResultTable BuildResultTable(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data);
// The values behind a row's cells, without the texts: the impedances of a usable point,
// the tuner's answer at the point's frequency (the tuner record's FreqHz), the feed
// line's and the total loss. BuildTableRow shows exactly these.
void EvaluateTableRow(const TTunerSpec& spec, const TLossSpec& loss, const TFeedSpec& feed, int32_t s1pRef,
                      const TS1PPoint& point, TTableRow& row);
// One row from ready records (the tuner record's frequency is the point's own).
TTableRow BuildTableRow(const TTunerSpec& spec, const TLossSpec& loss, const TFeedSpec& feed, int32_t s1pRef,
                        const TS1PData& data, int32_t pointIndex);

// Where the working frequency lies in the measurement, for the grid and the S1P label.
struct TS1PTableMark {
  bool OutOfRange = false;   // FS1POutOfRange
  int32_t NearestRow = -1;   // FS1PNearestRow: the table row (0 = first), −1 for none
};
TS1PTableMark S1PTableMark(const TWindowFields& fields, const TS1PData& data, const TIntArr& rowPoints);

// The top row that brings `row` into view among `visibleRows` rows starting at `topRow`
// (0 = first row); `topRow` itself when the row is already visible.
int32_t ScrollTopRowFor(int32_t row, int32_t topRow, int32_t visibleRows);

// How a cell of table row `row` is drawn.
struct TTableCellStyle {
  bool GreyText = false;   // the system's grey-text colour
  bool Highlight = false;  // background kNearestRowRgb and a bold font
};
TTableCellStyle TableCellStyle(int32_t row, bool selected, const TS1PTableMark& mark);

// The frequency (MHz) a click on table row `row` puts into edFreq, within edFreq's
// range; none for a row outside the table.
std::optional<double> TableClickFrequency(int32_t row, const TIntArr& rowPoints, const TS1PData& data,
                                          const TWindowFields& fields);

// Short name of a coupling as the table's "Kobling" column shows it.
QString CouplingShortName(TCoupling coupling, bool isPi);
