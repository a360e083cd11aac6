/*
 * Computes the worst SWR in each measured band for every cable length, and turns the result into
 * captions, tables and diagram coordinates. PrepareSweep copies the window's state into an input
 * record; ComputeSweep or TSweepJob then splits the lengths into tasks that both run through the
 * same code, so their results agree. In input and result alike, the sample and SWR lists run
 * parallel to Bands: position b there is an entry of that list, not a band number.
 */
#include "app/sweep.h"

#include "app/shownnames.h"

#include <QCoreApplication>

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/antennatexts.h"
#include "app/fieldrules.h"
#include "app/resulttable.h"
#include "app/tabtext.h"
#include "app/tunerspec.h"
#include "core/pointeval.h"
#include "io/numtext.h"

namespace {

// The number of colours is repeated in SweepBandRgb, which wraps its index by it.
constexpr std::array<uint32_t, 11> kBandRgb = {0x4575B4, 0xB2182B, 0x2C9F1E, 0xFF8000, 0x8E2A9E, 0x606060,
                                               0x00A0B0, 0xC85A00, 0x007F7F, 0xDC143C, 0xA0A000};

// The diagram's axis tops out at this SWR.
constexpr double kSweepTopSwr = 4.0;

// Whole pixels, halves to the even neighbour.
int32_t Pixel(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

bool InBandHz(const TBand& band, double freqHz) { return band.LowMHz * 1e6 <= freqHz && freqHz <= band.HighMHz * 1e6; }

// The lengths of task `task`; false when `stop` cut them short.
bool ComputeTask(const TSweepInput& input, TTunerSpec& spec, TSweepResult& result, int32_t task,
                 const std::atomic<bool>* stop = nullptr) {
  // Tasks cover separate stretches of lengths. If a task held 8 lengths, the 301 lengths would
  // make 38 tasks, the last starting at 296 with only 5 left.
  const int32_t k = task * kSweepLengthsPerTask;
  const int32_t count = std::min(kSweepLengthsPerTask, kSweepLengths - k);
  for (size_t b = 0; b < input.Bands.size(); ++b) {
    // Values are gathered here first, so a band cut short by a stop never reaches the result. Only
    // positions k to k + count - 1 are written, which lets tasks run at once without a lock.
    double worst[kSweepLengthsPerTask];
    SweepWorstAtLengths(input, spec, b, k, count, worst, stop);
    // SweepWorstAtLengths returns nothing that tells of a stop, so the flag is read again before
    // its values are used.
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    for (int32_t i = 0; i < count; ++i) result.Worst[b][static_cast<size_t>(k + i)] = worst[i];
  }
  return true;
}

// Rounded up, so that a last, shorter stretch gets its own task.
constexpr int32_t kSweepTasks = (kSweepLengths + kSweepLengthsPerTask - 1) / kSweepLengthsPerTask;

TSweepResult EmptyResult(const TSweepInput& input) {
  TSweepResult r;
  r.Bands = input.Bands;
  r.MaxLen = input.MaxLen;
  r.UnusableNote = input.UnusableNote;
  // All lists get their full size before any task starts, because tasks write in place and a list
  // that grew meanwhile would move under them.
  r.Worst.assign(input.Bands.size(), TDoubleArr(kSweepLengths, 1.0));
  return r;
}

}  // namespace

TIntArr SweepBandSamples(const TS1PData& data, const TBand& band, const TFeedSpec& feed, int32_t s1pRef) {
  TIntArr picked;
  for (size_t i = 0; i < data.size(); ++i)
    if (InBandHz(band, data[i].FreqHz) && S1PPointUsableWith(data[i], feed, s1pRef))
      picked.push_back(static_cast<int32_t>(i));
  return picked;
}

TSweepInput PrepareSweep(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data) {
  TSweepInput in;
  // An input without bands is a valid one: the computation does no work and SweepCaption explains
  // why.
  if (data.empty() || !UsesMeasurement(fields)) return in;
  in.Spec = BuildTunerSpec(selection, fields);
  in.Loss = LossSpecFromWindow(selection, fields);
  const TFeedSpec feed = FeedSpecFromWindow(selection, fields);
  in.SweepFeed = feed;
  // The length is what varies, so the cable is on here even when the window has it off. The
  // unchanged feed is still used below to work out the antenna's impedance from the measurement.
  in.SweepFeed.UseCable = true;
  in.MaxLen = HalfWaveAt1_8MHz(SelectedCable(fields));
  in.UnusableNote = S1PUnusableText(data, feed, fields.cbS1PRef);
  for (int32_t b = 0; b < kBandCount; ++b) {
    const TIntArr picked = SweepBandSamples(data, Bands[static_cast<size_t>(b)], feed, fields.cbS1PRef);
    // Bands without usable points are left out of both lists, which keeps Bands and Samples in
    // step.
    if (picked.empty()) continue;
    in.Bands.push_back(b);
    std::vector<TSweepSample> samples;
    samples.reserve(picked.size());
    for (const int32_t i : picked) {
      const TS1PPoint& p = data[static_cast<size_t>(i)];
      // The antenna's impedance does not depend on the length being tried, so it is worked out
      // once per point and reused for every length.
      samples.push_back({p.FreqHz, S1PPointImpedances(p, feed, fields.cbS1PRef).ZAnt});
    }
    in.Samples.push_back(std::move(samples));
  }
  return in;
}

double SweepWorstAt(const TSweepInput& input, TTunerSpec& spec, size_t band, int32_t k,
                    const std::atomic<bool>* stop) {
  double worst = 1.0;
  SweepWorstAtLengths(input, spec, band, k, 1, &worst, stop);
  return worst;
}

void SweepWorstAtLengths(const TSweepInput& input, TTunerSpec& spec, size_t band, int32_t k, int32_t count,
                         double* worst, const std::atomic<bool>* stop) {
  // Holds count to the size of the fixed arrays below; entries of worst beyond it are not written.
  count = std::clamp(count, 0, kSweepLengthsPerTask);
  std::array<TFeedSpec, kSweepLengthsPerTask> feeds;
  for (int32_t i = 0; i < count; ++i) {
    feeds[static_cast<size_t>(i)] = input.SweepFeed;
    // With a MaxLen of 80 m, k = 150 gives 40 m and k = 300 the full 80 m.
    feeds[static_cast<size_t>(i)].LengthM = static_cast<double>(k + i) / kSweepSteps * input.MaxLen;
    worst[i] = 1.0;
  }
  std::array<complex, kSweepLengthsPerTask> z;
  std::array<TLossResult, kSweepLengthsPerTask> loss;
  std::array<TMatchResult, kSweepLengthsPerTask> match;
  for (const TSweepSample& s : input.Samples[band]) {
    // A length holds up to a few hundred points: a stop must not wait for all of them.
    if (stop && stop->load(std::memory_order_relaxed)) break;
    // Points form the outer loop because the spec carries one frequency: all loads handed over
    // together must belong to the same point.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) z[i] = ToTuner(feeds[i], s.ZAnt, +1, s.FreqHz);
    spec.FreqHz = s.FreqHz;
    EvaluatePoints(spec, input.Loss, z.data(), loss.data(), match.data(), static_cast<size_t>(count));
    // Keeps the highest SWR over the points: 1.2, 1.8 and 1.4 leave 1.8. The start value 1 is the
    // lowest SWR there is.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) worst[i] = std::max(worst[i], match[i].SWR);
  }
}

TSweepResult ComputeSweep(const TSweepInput& input) {
  TSweepResult result = EmptyResult(input);
  TTunerSpec spec = input.Spec;
  for (int32_t task = 0; task < kSweepTasks && !input.Bands.empty(); ++task) ComputeTask(input, spec, result, task);
  return result;
}

// Members are built in the order the class declares them: FResult reads FInput, and FTasks comes
// last. The specs wait for the body because RunnerCount needs FTasks; they must be in place before
// Start.
TSweepJob::TSweepJob(TSweepInput input, int32_t workerCount)
    : FInput(std::move(input)),
      FResult(EmptyResult(FInput)),
      FTasks(FInput.Bands.empty() ? 0 : kSweepTasks,
             [this](int32_t task, int32_t runner) { return RunLengths(task, runner); }, workerCount) {
  FSpecs.assign(static_cast<size_t>(FTasks.RunnerCount()), FInput.Spec);
}

TSweepJob::~TSweepJob() { FTasks.Stop(); }

void TSweepJob::Start() { FTasks.Start(); }

// Each runner has its own spec, since the evaluation writes the frequency into it and two runners
// sharing one would overwrite each other's.
bool TSweepJob::RunLengths(int32_t task, int32_t runner) {
  return ComputeTask(FInput, FSpecs[static_cast<size_t>(runner)], FResult, task, &FTasks.StopFlag());
}

void TSweepJob::Stop() { FTasks.Stop(); }

bool TSweepJob::IsFinished() const { return FTasks.IsFinished(); }

double TSweepJob::Progress() const { return FTasks.Progress(); }

// Meant to be called once: the values are moved out, and a later call returns true with an SWR of
// 1 at every length.
bool TSweepJob::TakeResult(TSweepResult& out) {
  if (!IsFinished()) return false;
  out = std::move(FResult);
  FResult = EmptyResult(FInput);
  return true;
}

QString SweepCaption(const TSweepResult& sweep, const TWindowFields& fields, bool clickHint) {
  const QString note = sweep.UnusableNote.isEmpty() ? QString() : " " + sweep.UnusableNote + ".";
  if (sweep.Bands.empty()) {
    return UsesMeasurement(fields)
               ? QCoreApplication::translate("Sweep", "Last inn en S1P-fil som dekker minst ett amatørbånd.") + note
               : QCoreApplication::translate("Sweep", "Antennen er hentet fra angitt impedans; kabellengde-diagrammet bruker bare S1P-filen.");
  }
  // The index is the distance from the table's start, which requires SelectedCable to return a
  // reference into Cables itself, not to a copy.
  const QString name = ShownCableName(static_cast<int32_t>(&SelectedCable(fields) - Cables.data()));
  return QCoreApplication::translate("Sweep",
                                     "Dårligste beste SWR i hvert bånd mot lengden av %1 (0 – %2 m = λ/2 ved %3 MHz). "
                                     "Grønt: alle bånd ≤ %4.")
             .arg(name, FormatLocal("%.1f", sweep.MaxLen), FormatLocal("%.1f", 1.8), FormatLocal("%.1f", kSweepGoodSwr)) +
         (clickHint ? QCoreApplication::translate("Sweep", " Klikk for å velge lengde.") : QString()) +
         note;
}

TSweepValueTable SweepValueTable(const TSweepResult& sweep, QChar decimalPoint) {
  const auto text = [decimalPoint](double x) {
    QString t = QString::fromStdString(ShortestDot(x));
    if (decimalPoint != u'.') t.replace(u'.', decimalPoint);
    return t;
  };
  TSweepValueTable table;
  table.Header.append(QStringLiteral("LengthM"));
  // A band index outside the table gets an empty heading, so the columns still line up with the
  // values.
  for (const int32_t b : sweep.Bands)
    table.Header.append(b >= 0 && b < kBandCount ? QString::fromUtf8(Bands[static_cast<size_t>(b)].Name) : QString());
  table.Rows.reserve(kSweepLengths);
  for (int32_t k = 0; k < kSweepLengths; ++k) {
    QStringList row;
    row.append(text(static_cast<double>(k) / kSweepSteps * sweep.MaxLen));
    for (const TDoubleArr& worst : sweep.Worst)
      row.append(static_cast<size_t>(k) < worst.size() ? text(worst[static_cast<size_t>(k)]) : QString());
    table.Rows.push_back(std::move(row));
  }
  return table;
}

uint32_t SweepBandRgb(int32_t bandIndex) {
  // The remainder of a negative number is negative in C++, hence the added 11: -1 gives 10, and 12
  // gives 1.
  const int32_t i = ((bandIndex % 11) + 11) % 11;
  return kBandRgb[static_cast<size_t>(i)];
}

TSweepPlot SweepPlotArea(int32_t w, int32_t h, int32_t labelWidth, int32_t textHeight) {
  TSweepPlot p;
  p.Left = labelWidth + 12;
  p.Right = w - 90;
  p.Top = 8;
  p.Bottom = h - textHeight - 8;
  // For w = 200 and a label width of 20, the plot runs from 32 to 110, 78 pixels wide, which is
  // enough.
  p.Valid = p.Right - p.Left >= 50 && p.Bottom - p.Top >= 30;
  return p;
}

int32_t SweepX(const TSweepPlot& plot, double lengthM, double maxLen) {
  // maxLen must be above 0. A plot from 40 to 340 with maxLen 80 puts 20 m at 115.
  return Pixel(plot.Left + (plot.Right - plot.Left) * lengthM / maxLen);
}

int32_t SweepY(const TSweepPlot& plot, double swr) {
  // The divisor 3 is the axis span from SWR 1 to 4 and has to follow kSweepTopSwr. Between Top 8
  // and Bottom 308, SWR 2.5 lands at 158.
  return Pixel(plot.Bottom - (std::min(swr, kSweepTopSwr) - 1.0) * (plot.Bottom - plot.Top) / 3.0);
}

std::vector<std::pair<int32_t, int32_t>> SweepGoodRuns(const TSweepResult& sweep) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  // Without bands no length could fail the test below, and the whole diagram would count as good.
  if (sweep.Bands.empty()) return runs;
  int32_t start = -1;
  // Goes one step past the last length, where good is false without reading a value, to close a
  // run that reaches the end.
  for (int32_t k = 0; k <= kSweepLengths; ++k) {
    bool good = k < kSweepLengths;
    for (size_t b = 0; good && b < sweep.Worst.size(); ++b) good = sweep.Worst[b][static_cast<size_t>(k)] <= kSweepGoodSwr;
    if (good && start < 0) start = k;
    if (!good && start >= 0) {
      runs.emplace_back(start, k - 1);
      start = -1;
    }
  }
  return runs;
}

std::vector<int32_t> SweepLengthTicks(double maxLen) {
  std::vector<int32_t> ticks;
  const double whole = std::floor(maxLen);
  // A maxLen of 83.3 gives 0, 10, … 80.
  for (int32_t len = 0; len <= whole; len += 10) ticks.push_back(len);
  return ticks;
}

std::optional<double> SweepLengthAtX(const TSweepPlot& plot, int32_t x, const TSweepResult& sweep) {
  if (sweep.Bands.empty() || plot.Right <= plot.Left) return std::nullopt;
  if (x < plot.Left || x > plot.Right) return std::nullopt;
  // Undoes SweepX, apart from the rounding to whole pixels: in its example, x = 115 gives 20 m
  // again.
  return static_cast<double>(x - plot.Left) / (plot.Right - plot.Left) * sweep.MaxLen;
}

bool ApplySweepClick(const TSweepPlot& plot, int32_t x, const TSweepResult& sweep, TWindowFields& fields) {
  const std::optional<double> length = SweepLengthAtX(plot, x, sweep);
  if (!length) return false;
  const TFieldLimits& range = fields.LimitsOf(TFieldId::edLength);
  fields.cbCable = true;
  // The sweep's lengths come from the cable and need not fit the field's limits, so the chosen one
  // is held to them.
  fields.edLength = std::clamp(*length, range.Min, range.Max);
  return true;
}
