// The cable-length sweep: for every amateur band the measurement covers, the worst of
// the best SWRs the tuner reaches in that band, against the length of the feed line
// from 0 to half a wavelength at 1.8 MHz. Also the diagram's geometry, its texts and
// the rule by which a click on it chooses a length.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/bands.h"
#include "app/selection.h"
#include "app/windowfields.h"
#include "calc/taskpool.h"
#include "core/cabledata.h"
#include "core/steplesstuner.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"

// Lengths k · MaxLen / kSweepSteps for k = 0 … kSweepSteps.
inline constexpr int32_t kSweepSteps = 300;
inline constexpr int32_t kSweepLengths = kSweepSteps + 1;
// A length is good when every band's worst best SWR is at most this.
inline constexpr double kSweepGoodSwr = 1.5;

struct TSweepResult {
  TIntArr Bands;                   // FSweepBands: indices into Bands, ascending
  std::vector<TDoubleArr> Worst;   // FSweepWorst: kSweepLengths values per drawn band
  double MaxLen = 0.0;             // FSweepMaxLen, m
  QString UnusableNote;            // points left out (S1PUnusableText), empty for none
};

// One measurement point of a band, as the antenna end of the feed line sees it.
struct TSweepSample {
  double FreqHz = 0.0;
  complex ZAnt;
};

// Everything a sweep needs, copied from the window before it starts; nothing in it
// changes while the sweep runs.
struct TSweepInput {
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec SweepFeed;  // the window's feed line, always switched on
  double MaxLen = 0.0;
  TIntArr Bands;
  std::vector<std::vector<TSweepSample>> Samples;  // per entry of Bands, every usable point
  QString UnusableNote;                            // points left out (S1PUnusableText)
};

// Indices of the usable points of `data` inside the band (edges included), all of them
// in file order: a length is good only when every point is; points no antenna can have
// (S1PPointUsableWith the window's feed line and cbS1PRef) are left out.
TIntArr SweepBandSamples(const TS1PData& data, const TBand& band, const TFeedSpec& feed = {}, int32_t s1pRef = 0);
// The window's records and the usable points of every band with measured points; no
// bands without measurement data or with the antenna from the typed impedance.
TSweepInput PrepareSweep(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data);

// The worst best SWR of band entry `band` at length k; `spec` is a copy of
// input.Spec whose frequency the evaluation sets. With `stop` given and set, it returns
// before the next point: the worst of the points before it (1 for none).
double SweepWorstAt(const TSweepInput& input, TTunerSpec& spec, size_t band, int32_t k,
                    const std::atomic<bool>* stop = nullptr);
// The same for `count` (at most kSweepLengthsPerTask) lengths from k on, into
// worst[0 … count): the loads of one point at these lengths go to the tuner together,
// which the stepless search takes side by side.
void SweepWorstAtLengths(const TSweepInput& input, TTunerSpec& spec, size_t band, int32_t k, int32_t count,
                         double* worst, const std::atomic<bool>* stop = nullptr);
// Lengths a task of the sweep computes together (the last task may have fewer): as many as
// the stepless search takes side by side.
inline constexpr int32_t kSweepLengthsPerTask = static_cast<int32_t>(kSteplessLoadsAtOnce);

// The whole sweep on the calling thread.
TSweepResult ComputeSweep(const TSweepInput& input);

// The sweep on the shared task pool, each kSweepLengthsPerTask lengths an independent task;
// the result is the one ComputeSweep gives. The destructor stops it and waits for the lengths in work.
class TSweepJob {
 public:
  // workerCount 0: the map job's worker count (logical processors, 1 … 16); otherwise at
  // most that many lengths are computed at once.
  explicit TSweepJob(TSweepInput input, int32_t workerCount = 0);
  ~TSweepJob();
  TSweepJob(const TSweepJob&) = delete;
  TSweepJob& operator=(const TSweepJob&) = delete;

  void Start();
  void Stop();
  bool IsFinished() const;
  // Blocks until finished or stopped, at most `timeout`; true once finished.
  bool WaitFinished(std::chrono::milliseconds timeout) const { return FTasks.WaitFinished(timeout); }
  double Progress() const;
  // Once finished: hands over the result. False while lengths are missing.
  bool TakeResult(TSweepResult& out);

 private:
  bool RunLengths(int32_t task, int32_t runner);
  TSweepInput FInput;
  TSweepResult FResult;            // tasks write disjoint values (band, k)
  std::vector<TTunerSpec> FSpecs;  // one per runner, whose frequency it sets
  TIndexedTaskJob FTasks;          // last: it stops before the rest goes
};

// The caption above the diagram (lblSweep); without `clickHint`, as a saved picture has it,
// it does not ask for a click.
QString SweepCaption(const TSweepResult& sweep, const TWindowFields& fields, bool clickHint = true);

// The sweep's numbers for other programs: the header ("LengthM", then the name of each
// drawn band) and one row per length k, the length k · MaxLen / kSweepSteps in metres and
// each band's worst best SWR at it, as the shortest texts that read back to the same
// values (ShortestDot) with `decimalPoint` as the separator, as vindulo-cli writes them
// as CSV. The window copies them as it shows them (SweepCopyText in app/exports).
struct TSweepValueTable {
  QStringList Header;
  std::vector<QStringList> Rows;
};
TSweepValueTable SweepValueTable(const TSweepResult& sweep, QChar decimalPoint);

// Colour of a band, by its index into Bands (0xRRGGBB).
uint32_t SweepBandRgb(int32_t bandIndex);
inline constexpr uint32_t kSweepGoodRgb = 0xD8F5D8;
inline constexpr uint32_t kSweepGridRgb = 0xC8C8C8;
inline constexpr uint32_t kSweepLimitRgb = 0xB2182B;

// The plot area of a w × h diagram, given the width of the text "4,0" and the height
// of "0" in the diagram's font; Valid is false when it is too small to draw.
struct TSweepPlot {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool Valid = false;
};
TSweepPlot SweepPlotArea(int32_t w, int32_t h, int32_t labelWidth, int32_t textHeight);
// The scales, rounded to whole pixels: SWR 1 at the bottom, 4 and above at the top.
int32_t SweepX(const TSweepPlot& plot, double lengthM, double maxLen);
int32_t SweepY(const TSweepPlot& plot, double swr);
// Runs of consecutive lengths k0 … k1 at which every band is good.
std::vector<std::pair<int32_t, int32_t>> SweepGoodRuns(const TSweepResult& sweep);
// The labelled lengths 0, 10, 20, … up to the whole metres of maxLen.
std::vector<int32_t> SweepLengthTicks(double maxLen);
// The length a click at x chooses; none outside the plot's width or without bands.
std::optional<double> SweepLengthAtX(const TSweepPlot& plot, int32_t x, const TSweepResult& sweep);
// A left click on the diagram: the feed line goes on and edLength takes the length,
// within its range. False (and nothing changes) where the click chooses no length.
bool ApplySweepClick(const TSweepPlot& plot, int32_t x, const TSweepResult& sweep, TWindowFields& fields);
