// SWR and loss against frequency over the loaded measurement: the antenna alone at the
// tuner's input, the chosen tuner retuned at every measured point and up to two more
// tuners beside it, and the chosen tuner held at the setting it finds at the working
// frequency ("Fast innstilling"), with how far that setting holds. Every retuned point is
// the result table's evaluation of that point (EvaluateTableRow), with the window's feed
// line, balun and where the measurement was taken.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/resulttable.h"
#include "app/selection.h"
#include "app/windowfields.h"
#include "calc/taskpool.h"
#include "core/cabledata.h"
#include "core/tunercore.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"

// Tuners beside the chosen one.
inline constexpr int32_t kFreqMaxComparisons = 2;
// The SWRs up to which the fixed setting's range is measured.
inline constexpr double kFreqHoldSwrLow = 1.5;
inline constexpr double kFreqHoldSwrHigh = 2.0;

// A tuner of the list by its name and folder; the custom binary tuner has no name.
struct TFreqTunerRef {
  QString Name;
  bool Own = false;
  bool Custom = false;
  friend bool operator==(const TFreqTunerRef&, const TFreqTunerRef&) = default;
};
// The tuner of list row `row` (none for a heading or a row outside the list).
bool FreqTunerRefOfRow(const TTunerSelection& selection, int32_t row, TFreqTunerRef& ref);
// Its list row in the catalogue `selection` holds, −1 when the catalogue no longer has it.
int32_t FreqTunerRow(const TTunerSelection& selection, const TFreqTunerRef& ref);
// The comparisons with `ref` among them (added last, the oldest dropped beyond
// kFreqMaxComparisons) or, with `compared` false, not.
std::vector<TFreqTunerRef> WithComparison(std::vector<TFreqTunerRef> list, const TFreqTunerRef& ref, bool compared);

// One tuner as the calculation takes it.
struct TFreqTuner {
  QString Name;
  TTunerKind Kind = TTunerKind::RelayL;
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec Feed;
};

// A setting a search found, kept at another frequency or load: the relay indexes and
// coupling (with the extra capacitance that belongs to them), the line tuner's pieces,
// the stepless element values, or the bypass. `spec` is FixedSettingSpec's copy at the
// frequency of the evaluation.
TTunerSpec FixedSettingSpec(const TTunerSpec& spec, const TMatchResult& setting);
void EvaluateFixedSetting(const TTunerSpec& spec, const TLossSpec& loss, const TMatchResult& setting, complex zLoad,
                          TLossResult& out);

// How far around the working frequency the fixed setting's SWR stays at or below a limit:
// the contiguous range of measured frequencies, its ends interpolated between the last
// point within the limit and the first beyond it. An end that is the measurement's own
// edge is marked: the range may go on beyond it.
struct TFreqHold {
  bool Reached = false;  // the SWR at the working frequency is within the limit
  double LowHz = 0.0;
  double HighHz = 0.0;
  bool LowAtEdge = false;
  bool HighAtEdge = false;
  double WidthKHz() const { return Reached ? (HighHz - LowHz) / 1e3 : 0.0; }
};
// `freqHz` ascending; (workHz, workSwr) is the setting's own point, which need not be a
// measured one.
TFreqHold FreqHoldRange(const TDoubleArr& freqHz, const TDoubleArr& swr, double workHz, double workSwr, double limit);

// Everything the curves need, copied from the window; nothing in it changes while the
// workers run.
struct TFreqInput {
  std::vector<TFreqTuner> Tuners;  // the chosen tuner first, then the comparisons
  TS1PData Points;                 // the usable points, by ascending frequency
  TIntArr PointIndex;              // each one's index in the measurement
  int32_t S1PRef = kS1PAtAntenna;
  double WorkFreqHz = 0.0;  // 0 or below: none, no fixed setting
  // The working frequency lies inside the usable points: the chosen tuner's setting there,
  // and what it gives there (the readout's evaluation of the antenna at that frequency).
  bool HasFixed = false;
  TMatchResult FixedSetting;
  double FixedSwrAtWork = kSwrSentinel;
  double FixedLossAtWork = 0.0;
  int32_t Unusable = 0;  // points of the measurement left out
  QString UnusableNote;  // why, by reason
  QString Message;       // why there is nothing to draw (empty when there is)
};

// The tuners' records, the usable points and the fixed setting from the window's fields,
// catalogue and measurement. The chosen tuner is calculated with its unsaved changes, as
// the map is; a comparison as the window would calculate it if it were chosen in the
// list (ranking's rule). The comparisons are looked up in `list` (the window's own list
// when none is given); one that is the chosen tuner, is named twice, or is no longer in
// the list is left out.
TFreqInput PrepareFreqCurves(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data,
                             const std::vector<TFreqTunerRef>& comparisons, const TTunerSelection* list = nullptr);
// The same input with the working frequency moved: only the fixed setting changes.
void MoveFreqWork(TFreqInput& input, double workFreqHz);

struct TFreqCurve {
  QString Name;
  TTunerKind Kind = TTunerKind::RelayL;  // not used by the antenna's curve
  TDoubleArr Swr;                        // per point
  TDoubleArr LossDB;                     // tuner + feed line (the feed line alone for the antenna)
};

struct TFreqCurves {
  TDoubleArr FreqHz;   // the usable points, ascending
  TIntArr PointIndex;  // each one's index in the measurement
  // SWR against Z0 at the tuner's input with no tuner (after feed line and balun), and
  // the feed line's loss.
  TFreqCurve Antenna;
  std::vector<TFreqCurve> Tuners;  // retuned at every point; the chosen tuner first
  bool HasFixed = false;
  TFreqCurve Fixed;  // the chosen tuner at its setting of the working frequency
  double WorkFreqHz = 0.0;
  double FixedSwrAtWork = kSwrSentinel;
  double FixedLossAtWork = 0.0;
  TFreqHold HoldLow;   // SWR ≤ kFreqHoldSwrLow
  TFreqHold HoldHigh;  // SWR ≤ kFreqHoldSwrHigh
  int32_t Unusable = 0;
  QString UnusableNote;
  QString Message;
  bool Empty() const { return FreqHz.empty(); }
};

// The whole calculation on the calling thread.
TFreqCurves ComputeFreqCurves(const TFreqInput& input);
// The fixed-setting curve and its ranges of `input` into curves whose retuned curves are
// already those of the input (the working frequency moved).
void ComputeFixedCurve(const TFreqInput& input, TFreqCurves& curves);

// The curves on the shared task pool, in tasks of a few points of one tuner; the result
// is the one ComputeFreqCurves gives. With `retuned` given, its retuned curves are kept
// and only the fixed setting is computed. The destructor stops and waits for the tasks in
// work.
class TFreqCurvesJob {
 public:
  // workerCount 0: as many as the pool has threads.
  explicit TFreqCurvesJob(TFreqInput input, int32_t workerCount = 0, const TFreqCurves* retuned = nullptr);
  ~TFreqCurvesJob();
  TFreqCurvesJob(const TFreqCurvesJob&) = delete;
  TFreqCurvesJob& operator=(const TFreqCurvesJob&) = delete;

  void Start();
  void Stop();
  bool IsFinished() const;
  bool WaitFinished(std::chrono::milliseconds timeout) const { return FTasks.WaitFinished(timeout); }
  double Progress() const;
  // Once finished: hands over the curves. False while points are missing.
  bool TakeResult(TFreqCurves& out);
  // Points a task evaluates.
  static constexpr int32_t kPointsPerTask = 16;

 private:
  struct TRunnerSpec {
    int32_t Tuner = -2;  // −1: the fixed setting's copy
    TTunerSpec Spec;
  };
  bool RunTask(int32_t task, int32_t runner);
  TFreqInput FInput;
  TFreqCurves FResult;  // tasks write disjoint points
  int32_t FChunks = 0;
  int32_t FRetunedTasks = 0;
  std::vector<TRunnerSpec> FSpecs;  // one per runner
  TIndexedTaskJob FTasks;           // last: it stops before the rest goes
};

// The caption above the plots: what is drawn over how many points (unless `withPoints`
// is false), the fixed setting's ranges in kHz, the points left out; or why nothing is
// drawn.
QString FreqCaption(const TFreqCurves& curves, bool withPoints = true);
// One range as the caption says it: "≤ 1,5 over 23,4 kHz", "… over minst …" where it runs
// to an end of the measurement, "≤ 1,5 nås ikke" where the working frequency misses it.
QString FreqHoldText(const TFreqHold& hold, double limit);

// "Kopier verdiene": the header and one row per point, the frequency in MHz (to 0.1 kHz)
// then the SWR and the total loss of every curve (antenna, tuners, fixed setting) as the
// window shows them (SwrCellText: to 0.01, "> 100" from 100 on; the loss to 0.01 dB), in
// the user's notation.
struct TFreqValueTable {
  QStringList Header;
  std::vector<QStringList> Rows;
};
TFreqValueTable FreqValueTable(const TFreqCurves& curves);
// The same tab-separated, for a paste into a spreadsheet; empty without curves.
QString FreqValuesText(const TFreqCurves& curves);

// The point nearest `freqHz` (the first on ties), −1 without points.
int32_t FreqNearestPoint(const TFreqCurves& curves, double freqHz);
// One curve's values at a point: "SWR 1,23 · tap 0,45 dB".
QString FreqValuesAtText(double swr, double lossDB);

// "frekvens_<tuner>_<measurement>.png", named as the window's other pictures are (the
// custom tuner as "egendefinert").
QString FreqPictureName(const QString& tunerName, bool modified, const QString& measurementPath);
// The caption of a saved picture: the page's caption with the number of points, then the
// measurement file and where it was measured on a line of its own.
QString FreqPictureCaption(const TFreqCurves& curves, const QString& measurementPath, bool measuredInShack);

// Colours (0xRRGGBB): the antenna alone, and the tuners by their place (0 = chosen); the
// fixed setting is drawn dashed in the chosen tuner's colour.
inline constexpr uint32_t kFreqAntennaRgb = 0x8C8C8C;
uint32_t FreqTunerRgb(int32_t slot);
