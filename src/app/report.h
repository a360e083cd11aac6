// The report a ham can share: what was compared (program, date, tuner, antenna, feed
// line, losses) and what came of it (the map at the working frequency, SWR and loss
// against frequency, the per-band values of the chosen tuner, the cable-length sweep and
// the top of the tuner ranking),
// gathered from the window's fields through the same functions the window shows them
// with. The window and vindulo-cli both build it here; draw/reportpdf lays it out.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/freqcurves.h"
#include "app/selection.h"
#include "app/sweep.h"
#include "app/tunerrank.h"
#include "app/windowfields.h"
#include "app/windowmodel.h"
#include "calc/mapcalc.h"
#include "io/touchstone.h"

// The map of a report: cells per side, whatever the window's chart size, so that the
// window and vindulo-cli give the same report for the same settings.
inline constexpr int32_t kReportMapCells = 400;
// The frequency plot of a report draws at most about this many points per curve: a page
// shows no more, and a dense measurement would make the PDF large and slow to lay out.
inline constexpr int32_t kReportFreqBuckets = 1200;
// The ranking's best tuners the report lists.
inline constexpr int32_t kReportRankedTuners = 5;

// One titled block of text lines.
struct TReportSection {
  QString Title;
  QStringList Lines;
  bool FirstLineBold = false;  // the line that names what the section is about
};

// The measurement as the window holds it.
struct TReportMeasurement {
  TS1PData Data;
  QString Info;  // the measurement bar's text of the file (S1PInfoText)
};

// Everything the report needs, copied before any work starts.
struct TReportInput {
  QString Program;  // "Vindulo 0.9.14"
  QDateTime Made;
  TWindowFields Fields;
  std::vector<TReportSection> Sections;  // tuner, antenna, feed line, losses and power
  TCalcRecords Records;
  bool LineTuner = false;
  QString TunerName;  // the shown name, whole (the custom tuner's own name for it)
  double MaksEffektW = 0.0;
  bool CurveShown = false;  // the antenna curve on the map
  TS1PData Curve;           // the measurement at the antenna end
  QString CurveNote;        // the measurement does not cover the working frequency
  bool TypedAntenna = false;
  TFreqInput Freq;  // SWR and loss against frequency: the chosen tuner and its comparisons
  TSweepInput Sweep;
  TRankInput Ranking;  // every listed tuner, as the "Tunervalg" tab ranks them
  TRankInput Chosen;   // the chosen tuner alone, with the values of the window's fields
};

// The report's input from the window's state, with the tuners the frequency plot compares
// the chosen one with. `selection` is a copy: taking the working copy of the selected
// tuner changes it.
TReportInput PrepareReport(const QString& program, const QDateTime& made, TTunerSelection selection,
                           const TWindowFields& fields, const TReportMeasurement& measurement,
                           const std::vector<TFreqTunerRef>& comparisons = {});

// A row of a small table: its cells' texts.
using TReportRow = QStringList;
struct TReportTable {
  QStringList Header;  // a "\n" in a header breaks it
  std::vector<TReportRow> Rows;
  QString Note;  // under the table; empty for none
};

// What the report shows, ready to lay out.
struct TReportData {
  QString Program;
  QString MadeText;  // "Laget 04.01.2027 kl. 04:33"
  std::vector<TReportSection> Sections;
  // The map.
  QString MapTitle;
  int32_t MapN = 0;
  TMapArray Cells;
  double Z0 = 50.0;
  double FreqHz = 0.0;
  int32_t View = 0;
  bool LineTuner = false;
  bool CurveShown = false;
  TS1PData Curve;
  QString CurveNote;
  bool TypedAntenna = false;
  complex TypedZ;
  // SWR and loss against frequency.
  TFreqCurves Freq;
  QString FreqCaption;
  // The chosen tuner band by band, the sweep and the ranking.
  TReportTable BandTable;
  TSweepResult Sweep;
  QString SweepCaption;
  bool CableOn = false;
  double LengthM = 0.0;
  TReportTable RankTop;
};

// The per-band table of the chosen tuner: its ranking entry (one tuner) as the
// "Tunervalg" tab writes the cells, and the power against the tuner's rating.
TReportTable ReportBandTable(const TRankResult& chosen);
// The curves at the points that draw them on a page: over `buckets` runs of neighbouring
// points, each run's first and last point and those where any curve has its smallest or
// largest SWR or loss, so the drawn envelope stays the same; everything else unchanged.
TFreqCurves ThinnedFreqCurves(const TFreqCurves& curves, int32_t buckets);
// The first kReportRankedTuners rows of the ranking, with the columns that decide the order.
TReportTable ReportRankTop(const TRankResult& ranking);

// The map, the frequency curves, the sweep and both rankings at once, on the map job's workers and the shared
// task pool. Its destructor stops whatever still runs.
class TReportJob {
 public:
  // workerCount 0: as many as the map job takes (logical processors, 1 … 16).
  explicit TReportJob(TReportInput input, int32_t workerCount = 0);
  ~TReportJob();
  TReportJob(const TReportJob&) = delete;
  TReportJob& operator=(const TReportJob&) = delete;

  void Start();
  bool IsFinished() const;
  // Blocks until finished, at most about `timeout`; true once finished.
  bool WaitFinished(std::chrono::milliseconds timeout) const;
  double Progress() const;  // 0 … 1
  // Once finished: the report's contents. False while work is missing.
  bool TakeResult(TReportData& out);

 private:
  TReportInput FInput;
  std::unique_ptr<TMapJob> FMap;
  std::unique_ptr<TFreqCurvesJob> FFreq;
  std::unique_ptr<TSweepJob> FSweep;
  std::unique_ptr<TRankJob> FRanking;
  std::unique_ptr<TRankJob> FChosen;
};

// The report on the calling thread's wait (vindulo-cli, tests).
TReportData ComputeReport(TReportInput input, int32_t workerCount = 0);

// The name the save dialog proposes: "rapport_<tuner>_<MHz>MHz.pdf", named by the rule of
// the other saved files (ExportNamePart; empty name: the custom binary tuner), the
// frequency written with "." ("rapport_rele-l_8x8_for_1_kw_7.100MHz.pdf").
QString ReportFileName(const QString& tunerName, bool modified, double freqHz);
