// Which tuner for a measured antenna: every tuner of the catalogue and the custom
// binary tuner, each calculated as the window would calculate it if it were the
// selected one, at every measured point inside each amateur band the measurement
// covers; per band the worst best SWR, the worst total loss and the largest stress of
// the components, then all tuners ranked. Also the table the "Tunervalg" tab shows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "app/selection.h"
#include "app/windowfields.h"
#include "calc/taskpool.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"
#include "io/tunerlib.h"

// A band counts as matched when its worst best SWR is at most this.
inline constexpr double kRankMatchedSwr = 1.5;

// The tuner file's word for the kind ("L", "BalansertL", "Linje", "T", "Pi").
QString RankKindCode(TTunerKind kind);
// The kind as the window names it.
QString RankKindText(TTunerKind kind);

// One tuner in one band.
struct TRankBand {
  int32_t Band = 0;               // index into Bands
  double WorstSWR = 1.0;          // the largest best SWR of the band's points
  double WorstTotalLossDB = 0.0;  // tuner + feed line, dB
  double MaxVPeak = 0.0;          // largest peak voltage across a capacitor (or line piece), V
  double MaxVLPeak = 0.0;         // largest peak voltage across a coil, V (0: a line tuner has none)
  double MaxIRms = 0.0;           // largest RMS current in a coil (or line piece), A
  int32_t BypassedPoints = 0;     // points where the tuner's bypass is chosen
  double BestSWR = 1.0;           // the smallest best SWR of the band's points
};

// One tuner over every covered band.
struct TRankEntry {
  QString Name;
  TTunerKind Kind = TTunerKind::RelayL;
  bool IsOwn = false;
  bool Modified = false;   // the tuner the window shows, with changes not in its file
  bool HasBypass = false;  // the tuner has a bypass (its file, the custom tuner's field or --bypass)
  int32_t ListRow = 0;  // its row in the tuner list (0: the custom tuner); what a double-click selects
  double MaksEffektW = 0.0;     // from the tuner file; 0 = not given
  bool OverRatedPower = false;  // the window's power exceeds MaksEffektW
  std::vector<TRankBand> Bands;  // one per covered band, in band order
  int32_t BandsMatched = 0;
  int32_t BandsCovered = 0;
  double WorstSWR = 1.0;          // over all covered bands
  double WorstTotalLossDB = 0.0;  // over all covered bands
};

bool MatchesEveryBand(const TRankEntry& e);
// "Forbikoblet på n av m målte punkter" for a band where the bypass was chosen; empty
// where it never was.
QString BypassedText(const TRankBand& band, int32_t points);
// The ranking order: a tuner within its rated power before every tuner above it,
// whatever either matches; within each of the two, tuners that match every covered band
// first, by their worst total loss; then the rest by bands matched (most first), then by
// worst SWR; ties by name as the tuner list compares names, then by the list's own order.
bool RanksBefore(const TRankEntry& a, const TRankEntry& b);
void SortRanking(std::vector<TRankEntry>& entries);
// A power above the tuner's rating; a rating of 0 means none was given.
bool IsOverRatedPower(double powerW, double maksEffektW);

// What one tuner needs for the calculation, copied before any worker starts.
struct TRankCalc {
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec Feed;
};

// The ranking's input: the tuners in the order of the tuner list, and the measured
// points inside the covered bands. Nothing in it changes while workers run.
struct TRankInput {
  std::vector<TRankEntry> Tuners;  // names, kinds and ratings; the bands are filled later
  std::vector<TRankCalc> Calc;     // parallel to Tuners
  TIntArr Bands;                   // covered bands, ascending indices into Bands
  TS1PData Points;                 // every usable measured point inside a covered band, in file order
  TIntArr PointBand;               // per point: its entry in Bands
  int32_t S1PRef = 0;              // cbS1PRef
  double PowerW = 0.0;
  QString Message;                 // why nothing can be ranked (empty when something can)
  QString UnusableNote;            // points no antenna can have, left out (S1PUnusableText)
};

// The tuner the window shows, as the window calculates it: a listed tuner with its
// unsaved changes and the loss values typed over its file's, the custom tuner with
// its fields.
struct TRankShown {
  int32_t ListRow = -1;  // its row in the tuner list; −1: none
  TRankCalc Calc;
  bool Modified = false;  // changes not in its file
};
TRankShown ShownTunerForRanking(TTunerSelection& selection, const TWindowFields& fields, int32_t listRow);
// Whether the shown tuner is ranked otherwise than choosing it afresh in the list would
// rank it: the ranking is out of date once another tuner is chosen.
bool ShownRanksOtherwise(const TTunerSelection& selection, const TWindowFields& fields);

// The input for the window's fields, catalogue and measurement: each tuner with the
// values the window puts into its fields when that tuner is chosen in the list (a
// listed tuner's file, without unsaved changes; the custom tuner's own values), and
// the window's feed line, balun, losses and power; the shown tuner, when given, as
// the window shows it. A point measured in the shack that the window's feed line
// leaves with a negative resistance at the antenna is left out as one no antenna can
// have (S1PPointUsableWith), and counted.
TRankInput PrepareRanking(const TTunerDefs& defs, const TWindowFields& fields, const TS1PData& data,
                          const TRankShown* shown = nullptr);

// One measured point for one tuner, by the result table's evaluation.
struct TRankPoint {
  double SWR = kSwrSentinel;
  double TotalLossDB = 0.0;
  double VPeak = 0.0;
  double VLPeak = 0.0;
  double IRms = 0.0;
  bool Bypassed = false;
};
// `spec` is a copy of calc.Spec whose frequency the evaluation sets.
TRankPoint EvaluateRankPoint(const TRankCalc& calc, TTunerSpec& spec, int32_t s1pRef, const TS1PPoint& point);

struct TRankResult {
  std::vector<TRankEntry> Entries;  // ranked
  TIntArr Bands;                    // covered bands
  TIntArr BandPoints;               // per covered band: the measured points it rests on
  int32_t Points = 0;               // measured points inside them
  double PowerW = 0.0;
  QString Message;                  // empty ranking: why
  QString UnusableNote;             // points left out, as in TRankInput
};

// The per-band worst values and the order, from every point's result (tuner-major:
// point p of tuner t at t · input.Points.size() + p).
TRankResult FinishRanking(const TRankInput& input, const std::vector<TRankPoint>& points);
// The whole ranking on the calling thread.
TRankResult ComputeRanking(const TRankInput& input);

// The ranking on the shared task pool, each (tuner, point) an independent task; the
// result is the one ComputeRanking gives. The destructor stops it and waits for the
// points in work.
class TRankJob {
 public:
  // workerCount 0: the map job's worker count (logical processors, 1 … 16); otherwise at
  // most that many points are evaluated at once.
  explicit TRankJob(TRankInput input, int32_t workerCount = 0);
  ~TRankJob();
  TRankJob(const TRankJob&) = delete;
  TRankJob& operator=(const TRankJob&) = delete;

  void Start();
  void Stop();
  bool IsFinished() const;
  // Blocks until finished or stopped, at most `timeout`; true once finished.
  bool WaitFinished(std::chrono::milliseconds timeout) const { return FTasks.WaitFinished(timeout); }
  double Progress() const;
  // Once finished: hands over the ranking. False while points are missing.
  bool TakeResult(TRankResult& out);

 private:
  // A runner's copy of the tuner record (TTunerSpec) it last evaluated.
  struct TRunnerSpec {
    int32_t Tuner = -1;
    TTunerSpec Spec;
  };
  bool RunPoint(int32_t k, int32_t runner);
  TRankInput FInput;
  std::vector<TRankPoint> FPoints;  // tasks write disjoint entries
  std::vector<TRunnerSpec> FSpecs;  // one per runner
  TIndexedTaskJob FTasks;           // last: it stops before the rest goes
};

// The line above the table: what was ranked, on how many points per band, and how the
// order is made; or why nothing was ranked.
QString RankCaption(const TRankResult& result);

// The "Tunervalg" table: what each column holds and every cell's text. The columns that
// decide the order come first and stay in view while the band columns scroll.
enum class TRankColumnKind : int32_t {
  Rank,
  Name,
  Kind,
  BandsMatched,
  WorstSwr,
  WorstLoss,
  Swr,
  Loss,
  CapacitorVoltage,
  CoilVoltage,
  Current,
  Power
};
struct TRankColumn {
  QString Header;
  QString Hint;
  TRankColumnKind Kind = TRankColumnKind::Name;
  int32_t Band = -1;  // index into Bands for the per-band columns
  int32_t Width = 0;  // design pixels
};
// Text colour of a warning cell, as the window's other warnings (0xRRGGBB).
inline constexpr uint32_t kRankWarningRgb = 0xA03000;
struct TRankCell {
  QString Text;
  QString Hint;
  // SWR cells: the value whose map colour (the SWR view's) fills the cell; −1 otherwise.
  double Swr = -1.0;
  bool Warning = false;  // the power flag: drawn as a warning
};
struct TRankTable {
  std::vector<TRankColumn> Columns;
  int32_t FrozenColumns = 0;                 // the first columns, kept in view
  std::vector<std::vector<TRankCell>> Rows;  // one per ranked tuner, in rank order
  TIntArr ListRows;                          // per row: the tuner-list row a double-click selects
  QStringList Keys;                          // per row: the tuner, whatever its rank (RankTunerKey)
};
// What tells a tuner from the others from one ranking to the next: its name and folder.
QString RankTunerKey(const TRankEntry& e);
// What the name cell of the shown tuner with unsaved changes ends with: " (endret)", which
// a narrow column keeps in view while it shortens the name before it.
QString RankChangedMark();
TRankTable BuildRankTable(const TRankResult& result);
// The table row of the tuner in tuner-list row `listRow` (the one the window has chosen),
// −1 when it is not ranked.
int32_t RankRowOfListRow(const TRankTable& table, int32_t listRow);
// The header and the given rows (ascending table rows; others are skipped), tab-separated
// with exactly the cells' texts, for the clipboard.
QString RankTableText(const TRankTable& table, const TIntArr& rows);
// An SWR as the ranking shows it: two decimals, "> 100" from 100 up (no match at all
// is 1e6), "–" for no number.
QString RankSwrText(double swr);
// The "bånd tilpasset" text, "n av m".
QString BandsMatchedText(const TRankEntry& e);
