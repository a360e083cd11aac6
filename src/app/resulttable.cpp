/*
 * Turns a measured antenna sweep into the rows of the result grid, and works out how the grid
 * marks, scrolls to and reacts to a row. BuildResultTable makes the tuner, loss and feed records
 * once, picks a measurement point for each row, and has BuildTableRow test that point, evaluate it
 * and format its cells. RowPoints is filled in step with Rows and links a grid row back to its
 * measurement point; the nearest-row mark and the click both find their frequencies through such a
 * list.
 */
#include "app/resulttable.h"

#include <QCoreApplication>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/fieldrules.h"
#include "app/readout.h"
#include "app/tunerspec.h"
#include "io/numtext.h"

// The order must match TColumn: the header at position n stands over the cell that TColumn numbers
// n. QT_TRANSLATE_NOOP only marks a text for translation, so Header keeps the source text until
// ShownTableHeader looks it up under the same "ResultTable" context.
const std::array<TTableColumn, kTableColumnCount> TableColumns = {{
    {QT_TRANSLATE_NOOP("ResultTable", "Frekvens (MHz)"), 96},
    {QT_TRANSLATE_NOOP("ResultTable", "Tunertap (dB)"), 86},
    {QT_TRANSLATE_NOOP("ResultTable", "Kabeltap (dB)"), 86},
    {QT_TRANSLATE_NOOP("ResultTable", "Samlet tap (dB)"), 96},
    {QT_TRANSLATE_NOOP("ResultTable", "W til antenne"), 90},
    {QT_TRANSLATE_NOOP("ResultTable", "R ant (Ω)"), 70},
    {QT_TRANSLATE_NOOP("ResultTable", "X ant (Ω)"), 70},
    {QT_TRANSLATE_NOOP("ResultTable", "SWR ant"), 62},
    {QT_TRANSLATE_NOOP("ResultTable", "R tuner (Ω)"), 80},
    {QT_TRANSLATE_NOOP("ResultTable", "X tuner (Ω)"), 80},
    {QT_TRANSLATE_NOOP("ResultTable", "Beste SWR"), 70},
    {QT_TRANSLATE_NOOP("ResultTable", "Kobling"), 56},
    {QT_TRANSLATE_NOOP("ResultTable", "L (µH)"), 60},
    {QT_TRANSLATE_NOOP("ResultTable", "C (pF)"), 60},
    {QT_TRANSLATE_NOOP("ResultTable", "Releer L / C"), 130},
    {QT_TRANSLATE_NOOP("ResultTable", "U over C (V topp)"), 110},
    {QT_TRANSLATE_NOOP("ResultTable", "U over L (V topp)"), 110},
}};

namespace {

// Turns an effective voltage into the peak value the "V topp" headers announce: 100 V is shown as
// 141.
constexpr double kSqrt2 = 1.4142135623730951;

enum TColumn : size_t {
  colFreq, colTunerLoss, colFeedLoss, colTotalLoss, colWatts, colRAnt, colXAnt, colSwrAnt, colRTuner,
  colXTuner, colSwr, colCoupling, colL, colC, colRelays, colVC, colVL
};

// Gives T's zero value when i is negative or past the end, so a match without a valid index shows
// zeros instead of reading outside the list.
template <typename T>
T At(const std::vector<T>& v, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
}

// The stepless elements of one kind, from the transmitter side on.
QString SteplessValues(const TTunerSpec& spec, const TMatchResult& m, bool inductors) {
  QStringList values;
  for (size_t k = 0; k < kSteplessElements; ++k) {
    if (spec.ElemIsL[k] != inductors) continue;
    // The elements are held in henry and farad and shown in µH and pF: 2.5e-6 H becomes 2.50 and
    // 1e-10 F becomes 100.
    values.append(inductors ? FormatLocal("%.2f", m.ElemValue[k] * 1e6) : FormatLocal("%.0f", m.ElemValue[k] * 1e12));
  }
  return values.isEmpty() ? QStringLiteral("–") : values.join(" / ");
}

// Reads row.Match and row.Loss, so the row must have been evaluated first. The bypass and
// line-tuner branches set all five component cells and return; the stepless and relay branches
// leave the two voltages to the shared lines at the end.
void FillComponentCells(const TTunerSpec& spec, TTableRow& row) {
  const TMatchResult& m = row.Match;
  const TLossResult& r = row.Loss;
  auto& c = row.Cells;
  if (m.Coupling == cplBypass) {
    c[colL] = c[colC] = c[colVC] = c[colVL] = QStringLiteral("–");
    c[colRelays] = QCoreApplication::translate("ResultTable", "forbikoblet");
    return;
  }
  if (m.Coupling == cplLineTuner) {
    c[colL] = c[colC] = c[colVL] = QStringLiteral("–");
    c[colRelays] = LineBitsText(spec, m.LIndex);
    c[colVC] = QCoreApplication::translate("ResultTable", "%1 (bit)").arg(FormatLocal("%.0f", r.VC * kSqrt2));
    return;
  }
  if (m.Coupling == cplStepless) {
    c[colL] = SteplessValues(spec, m, true);
    c[colC] = SteplessValues(spec, m, false);
    c[colRelays] = QCoreApplication::translate("ResultTable", "– (trinnløs)");
  } else {
    const double l = At(spec.LTotals, m.LIndex);
    const double cap = At(spec.CTotals, m.CIndex);
    // A balanced tuner shows half the total inductance and twice the total capacitance: totals of
    // 4 µH and 100 pF give 2.00 and 200.0.
    if (spec.Balanced) {
      c[colL] = FormatLocal("%.2f", l * 0.5 * 1e6);
      c[colC] = FormatLocal("%.1f", cap * 2.0 * 1e12);
    } else {
      c[colL] = FormatLocal("%.2f", l * 1e6);
      c[colC] = FormatLocal("%.0f", cap * 1e12);
    }
    c[colRelays] = RelayPattern(At(spec.LCodes, m.LIndex), spec.LBits) + " / " +
                   RelayPattern(At(spec.CCodes, m.CIndex), spec.CBits);
  }
  // One cell serves two capacitor voltages, so the higher one is shown.
  c[colVC] = FormatLocal("%.0f", std::max(r.VC, r.VCAnt) * kSqrt2);
  c[colVL] = FormatLocal("%.0f", r.VL * kSqrt2);
}

}  // namespace

QString TableHeader(int32_t column) {
  if (column < 0 || column >= kTableColumnCount) return {};
  return QString::fromUtf8(TableColumns[static_cast<size_t>(column)].Header);
}

QString ShownTableHeader(int32_t column) {
  if (column < 0 || column >= kTableColumnCount) return {};
  return QCoreApplication::translate("ResultTable", TableColumns[static_cast<size_t>(column)].Header);
}

int32_t TableRowCount(int32_t n) { return std::clamp(n, 0, kMaxTableRows); }

// Spreads the rows so that row 0 is the first point and the last row is point n − 1. With n =
// 1000, row 1 gives 999 / 399 = 2 with remainder 201; twice 201 exceeds 399, so it rounds up to
// point 3. The product is taken in 64 bits because row · (n − 1) can pass the 32-bit range for a
// large file.
int32_t TablePointIndex(int32_t row, int32_t n) {
  if (n <= kMaxTableRows) return row;
  // Exact in integers: the divisor is odd, so there is never a tie to break.
  const int64_t q = static_cast<int64_t>(row) * (n - 1);
  const int64_t d = kMaxTableRows - 1;
  return static_cast<int32_t>(q / d + (2 * (q % d) > d ? 1 : 0));
}

// The measured side is copied unchanged and the other is computed through the feed line: −1 takes
// the line off towards the antenna, +1 adds it towards the tuner. Any s1pRef other than
// kS1PInShack counts as measured at the antenna.
TPointImpedances S1PPointImpedances(const TS1PPoint& point, const TFeedSpec& feed, int32_t s1pRef) {
  TPointImpedances z;
  if (s1pRef == kS1PInShack) {
    z.ZTuner = point.Z;
    z.ZAnt = ToTuner(feed, point.Z, -1, point.FreqHz);
  } else {
    z.ZAnt = point.Z;
    z.ZTuner = ToTuner(feed, point.Z, +1, point.FreqHz);
  }
  return z;
}

bool S1PPointUsableWith(const TS1PPoint& point, const TFeedSpec& feed, int32_t s1pRef) {
  if (!S1PPointUsable(point)) return false;
  // Only a shack measurement with a cable gets the second test; otherwise the answer rests on the
  // measured value alone.
  if (s1pRef != kS1PInShack || !feed.UseCable) return true;
  // The same rule as for the file's own values, on the antenna's.
  TS1PPoint atAntenna = point;
  atAntenna.Z = S1PPointImpedances(point, feed, s1pRef).ZAnt;
  return S1PPointUsable(atAntenna);
}

QString CouplingShortName(TCoupling coupling, bool isPi) {
  switch (coupling) {
    case cplA: return QStringLiteral("A");
    case cplB: return QStringLiteral("B");
    case cplAExtraC: return QStringLiteral("A+C");
    case cplBExtraC: return QStringLiteral("Pi");
    case cplLineTuner: return QCoreApplication::translate("ResultTable", "Linje");
    case cplStepless: return isPi ? QStringLiteral("Pi") : QStringLiteral("T");
    case cplHighPassAnt: return QStringLiteral("HA");
    case cplHighPassTx: return QStringLiteral("HB");
    case cplBypass: return QCoreApplication::translate("ResultTable", "Forbi");
    case cplNone: return QStringLiteral("–");
  }
  return QStringLiteral("–");  // not a coupling at all
}

// EvaluatePoint must run before the sums, since it fills the row.Loss they read. The losses add in
// dB and then scale the accepted power: 1 dB in the line and 2 dB in the tuner make 3 dB, so 100 W
// accepted leaves about 50.1 W. The caller must already have set spec.FreqHz to this point's
// frequency.
void EvaluateTableRow(const TTunerSpec& spec, const TLossSpec& loss, const TFeedSpec& feed, int32_t s1pRef,
                      const TS1PPoint& point, TTableRow& row) {
  const TPointImpedances z = S1PPointImpedances(point, feed, s1pRef);
  row.FreqHz = point.FreqHz;
  row.ZAnt = z.ZAnt;
  row.ZTuner = z.ZTuner;
  EvaluatePoint(spec, loss, z.ZTuner, row.Loss, row.Match);
  row.FeedLossDB = FeedLossDB(feed, z.ZAnt, point.FreqHz);
  row.TotalLossDB = row.FeedLossDB + row.Loss.LossDB;
  row.SwrAnt = SwrOf(z.ZAnt, spec.Z0);
  row.WattsToAntenna = row.Loss.PAccepted * std::pow(10.0, -row.TotalLossDB / 10.0);
}

TTableRow BuildTableRow(const TTunerSpec& spec, const TLossSpec& loss, const TFeedSpec& feed, int32_t s1pRef,
                        const TS1PData& data, int32_t pointIndex) {
  TTableRow row;
  row.PointIndex = pointIndex;
  row.MeasuredInShack = s1pRef == kS1PInShack;
  // The index is not checked here, so the caller must pass one inside data.
  const TS1PPoint& point = data[static_cast<size_t>(pointIndex)];
  auto& c = row.Cells;
  if (!S1PPointUsableWith(point, feed, s1pRef)) {
    row.Evaluated = false;
    row.FreqHz = point.FreqHz;
    (row.MeasuredInShack ? row.ZTuner : row.ZAnt) = point.Z;
    // Every cell gets the dash first, then the frequency and the measured impedance overwrite
    // theirs, on the tuner or antenna side according to where the file was measured.
    c.fill(QStringLiteral("–"));
    c[colFreq] = FormatLocal("%.4f", point.FreqHz / 1e6);
    c[row.MeasuredInShack ? colRTuner : colRAnt] = FormatLocal("%.1f", point.Z.re);
    c[row.MeasuredInShack ? colXTuner : colXAnt] = FormatLocal("%.1f", point.Z.im);
    return row;
  }
  EvaluateTableRow(spec, loss, feed, s1pRef, point, row);
  const TPointImpedances z{row.ZTuner, row.ZAnt};

  c[colFreq] = FormatLocal("%.4f", point.FreqHz / 1e6);
  c[colTunerLoss] = FormatLocal("%.2f", row.Loss.LossDB);
  // Only the text depends on UseCable; row.FeedLossDB keeps its value and is part of the total
  // either way.
  c[colFeedLoss] = feed.UseCable ? FormatLocal("%.2f", row.FeedLossDB) : QStringLiteral("–");
  c[colTotalLoss] = FormatLocal("%.2f", row.TotalLossDB);
  c[colWatts] = FormatLocal("%.1f", row.WattsToAntenna);
  c[colRAnt] = FormatLocal("%.1f", z.ZAnt.re);
  c[colXAnt] = FormatLocal("%.1f", z.ZAnt.im);
  c[colSwrAnt] = SwrCellText(row.SwrAnt);
  c[colRTuner] = FormatLocal("%.1f", z.ZTuner.re);
  c[colXTuner] = FormatLocal("%.1f", z.ZTuner.im);
  c[colSwr] = SwrCellText(row.Match.SWR, kBestSwrShownBelow);
  c[colCoupling] = CouplingShortName(row.Match.Coupling, spec.IsPi);
  FillComponentCells(spec, row);
  return row;
}

TResultTable BuildResultTable(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data) {
  TResultTable table;
  const int32_t n = UsesMeasurement(fields) ? static_cast<int32_t>(data.size()) : 0;
  const int32_t rows = TableRowCount(n);
  // With no measurement in use the table stays empty, and none of the records are built.
  if (rows == 0) return table;
  TTunerSpec spec = BuildTunerSpec(selection, fields);
  const TLossSpec loss = LossSpecFromWindow(selection, fields);
  const TFeedSpec feed = FeedSpecFromWindow(selection, fields);
  table.Rows.reserve(static_cast<size_t>(rows));
  table.RowPoints.reserve(static_cast<size_t>(rows));
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t p = TablePointIndex(i, n);
    // The tuner record is shared by all rows, so its frequency must be moved to the point before
    // each BuildTableRow call, or the row would be evaluated at the previous point's frequency.
    spec.FreqHz = data[static_cast<size_t>(p)].FreqHz;
    table.RowPoints.push_back(p);
    table.Rows.push_back(BuildTableRow(spec, loss, feed, fields.cbS1PRef, data, p));
  }
  return table;
}

TS1PTableMark S1PTableMark(const TWindowFields& fields, const TS1PData& data, const TIntArr& rowPoints) {
  TS1PTableMark mark;
  if (data.empty() || !UsesMeasurement(fields)) return mark;
  const double f = fields.edFreq * 1e6;
  mark.OutOfRange = !S1PCovers(data, f);
  // NearestRow is still −1 here, so an out-of-range frequency never marks a row.
  if (mark.OutOfRange) return mark;
  double best = 0.0;
  for (size_t r = 0; r < rowPoints.size(); ++r) {
    const int32_t p = rowPoints[r];
    if (p < 0 || static_cast<size_t>(p) >= data.size()) continue;
    const double distance = std::fabs(data[static_cast<size_t>(p)].FreqHz - f);
    // The first usable row is taken whatever its distance; after that only a strictly smaller
    // distance wins, so the earlier of two equally near rows stays marked.
    if (mark.NearestRow < 0 || distance < best) {
      best = distance;
      mark.NearestRow = static_cast<int32_t>(r);
    }
  }
  return mark;
}

int32_t ScrollTopRowFor(int32_t row, int32_t topRow, int32_t visibleRows) {
  if (row < 0) return topRow;
  if (row >= topRow && row < topRow + visibleRows) return topRow;
  // Puts the row about mid-view: row 50 with 10 visible rows gives top row 45, while row 3 would
  // give −2 and is held to 0.
  return std::max(row - visibleRows / 2, 0);
}

// A selected cell keeps the default style, so neither grey text nor the highlight competes with
// the selection. The two are exclusive, and a NearestRow of −1 matches no row because negative
// rows have already returned.
TTableCellStyle TableCellStyle(int32_t row, bool selected, const TS1PTableMark& mark) {
  TTableCellStyle style;
  if (row < 0 || selected) return style;
  if (mark.OutOfRange)
    style.GreyText = true;
  else
    style.Highlight = row == mark.NearestRow;
  return style;
}

std::optional<double> TableClickFrequency(int32_t row, const TIntArr& rowPoints, const TS1PData& data,
                                          const TWindowFields& fields) {
  if (row < 0 || static_cast<size_t>(row) >= rowPoints.size()) return std::nullopt;
  const int32_t p = rowPoints[static_cast<size_t>(row)];
  if (p < 0 || static_cast<size_t>(p) >= data.size()) return std::nullopt;
  const TFieldLimits& range = fields.LimitsOf(TFieldId::edFreq);
  // Limits are in MHz, so the point is converted before clamping; with an upper limit of 30, a
  // point at 50 MHz gives 30.
  return std::clamp(data[static_cast<size_t>(p)].FreqHz / 1e6, range.Min, range.Max);
}
