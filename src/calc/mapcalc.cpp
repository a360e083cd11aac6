#include "calc/mapcalc.h"

#include <algorithm>
#include <chrono>

uint64_t TickMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int32_t DefaultWorkerCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp<int32_t>(static_cast<int32_t>(n), 1, 16);
}

TMapWorker::TMapWorker(TMapJob& job, int32_t step, int32_t startRow) : Job(job), StartRow(startRow), Step(step) {}

TMapWorker::~TMapWorker() {
  Terminate();
  WaitFor();
}

void TMapWorker::Start() {
  if (!FThread.joinable()) FThread = std::thread([this] { Execute(); });
}

void TMapWorker::WaitFor() {
  if (FThread.joinable()) FThread.join();
}

void TMapWorker::Execute() {
  const int32_t n = Job.N;
  for (int32_t row = StartRow; row < n && !FTerminated.load(std::memory_order_relaxed); row += Step) {
    TMapCell* rowCells = Job.Cells.data() + static_cast<size_t>(n) * static_cast<size_t>(row);
    for (int32_t col = 0; col < n; ++col) {
      TMapCell value;
      Job.ComputeCell(row, col, value);
      TMapCell& cell = rowCells[col];
      cell.SWR = value.SWR;
      cell.Coupling = value.Coupling;
      cell.Limit = value.Limit;
      cell.TotalLossDB = value.TotalLossDB;
      std::atomic_ref<bool>(cell.Done).store(true, std::memory_order_release);
    }
    Job.RowsDone.fetch_add(1, std::memory_order_acq_rel);
  }
}

TMapJob::TMapJob(const TTunerSpec& spec, int32_t n, const TLossSpec& loss, const TFeedSpec& feed, int32_t workerCount)
    : Spec(spec), Feed(feed), Loss(loss), N(std::max<int32_t>(n, 0)), FWorkerCount(workerCount) {
  PrecomputeCBank(Spec, Loss);
  StartTick = TickMs();
  FFeedLine = PrepareFeed(Feed, Spec.FreqHz);
  Cells.assign(static_cast<size_t>(N) * static_cast<size_t>(N), TMapCell{});
}

TMapJob::~TMapJob() { StopWorkers(); }

void TMapJob::Start() {
  StopWorkers();
  const int32_t w = FWorkerCount > 0 ? std::min<int32_t>(FWorkerCount, 16) : DefaultWorkerCount();
  RowsDone.store(0);
  StartTick = TickMs();
  EndTick = 0;
  for (int32_t i = 0; i < w; ++i) Workers.push_back(std::make_unique<TMapWorker>(*this, w, i));
  for (auto& worker : Workers) worker->Start();
}

bool TMapJob::IsFinished() {
  const bool finished = RowsDone.load(std::memory_order_acquire) >= N;
  if (finished && EndTick == 0) EndTick = TickMs();
  return finished;
}

double TMapJob::Progress() const {
  if (N <= 0) return 1.0;
  return static_cast<double>(RowsDone.load(std::memory_order_acquire)) / N;
}

double TMapJob::ElapsedSeconds() const {
  const uint64_t end = EndTick != 0 ? EndTick : TickMs();
  return static_cast<double>(end - StartTick) / 1000.0;
}

void TMapJob::WaitForWorkers() {
  for (auto& worker : Workers) worker->WaitFor();
}

void TMapJob::StopWorkers() {
  for (auto& worker : Workers) worker->Terminate();
  for (auto& worker : Workers) worker->WaitFor();
  Workers.clear();
}

namespace {
float FiniteOr(double v, float sentinel) {
  const float f = static_cast<float>(v);
  return std::isfinite(f) ? f : sentinel;
}
}  // namespace

void EvaluateAntenna(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, complex gamma,
                     TAntennaEvaluation& out) {
  out.ZAnt = spec.Z0 * (complex{1.0, 0.0} + gamma) / (complex{1.0, 0.0} - gamma);
  out.ZTuner = ToTuner(feedLine, out.ZAnt, +1);
  EvaluatePoint(spec, loss, out.ZTuner, out.Loss, out.Match);
  // The feed line's loss belongs to the antenna at its far end, not to what the tuner sees.
  out.FeedLossDB = FeedLossDB(feedLine, out.ZAnt);
  out.TotalLossDB = out.FeedLossDB + out.Loss.LossDB;
}

void TMapJob::ComputeCell(int32_t row, int32_t col, TMapCell& cell) const {
  const complex g = CellGamma(N, row, col);
  if (g.re * g.re + g.im * g.im < 0.9999) {
    TAntennaEvaluation e;
    EvaluateAntenna(Spec, FFeedLine, Loss, g, e);
    // A degenerate point reports the sentinels, never NaN or infinity.
    cell.SWR = FiniteOr(e.Match.SWR, static_cast<float>(kSwrSentinel));
    cell.Coupling = e.Match.Coupling;
    cell.Limit = e.Match.Limit;
    cell.TotalLossDB = FiniteOr(e.TotalLossDB, static_cast<float>(kTunerLossSentinelDB));
  } else {
    cell.SWR = -1.0f;
    cell.Coupling = 0;
    cell.Limit = 0;
    cell.TotalLossDB = 0.0f;
  }
}
