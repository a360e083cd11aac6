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
  const int32_t n = Job.FN;
  for (int32_t row = StartRow; row < n; row += Step) {
    TMapCell* rowCells = Job.FCells.data() + static_cast<size_t>(n) * static_cast<size_t>(row);
    int32_t inside = 0;
    for (int32_t col = 0; col < n; ++col) {
      // Tested per cell, not per row: a row of slow cells must not hold up a stop.
      if (FTerminated.load(std::memory_order_relaxed)) return;
      TMapCell value;
      inside += Job.ComputeCell(row, col, value);
      TMapCell& cell = rowCells[col];
      cell.SWR = value.SWR;
      cell.Coupling = value.Coupling;
      cell.Limit = value.Limit;
      cell.TotalLossDB = value.TotalLossDB;
      std::atomic_ref<bool>(cell.Done).store(true, std::memory_order_release);
    }
    Job.RowFinished(inside);
  }
}

TMapJob::TMapJob(const TTunerSpec& spec, int32_t n, const TLossSpec& loss, const TFeedSpec& feed, int32_t workerCount)
    : FSpec(spec), FFeed(feed), FLoss(loss), FN(std::max<int32_t>(n, 0)), FWorkerCount(workerCount) {
  PrecomputeCBank(FSpec, FLoss);
  FStartTick = TickMs();
  FFeedLine = PrepareFeed(FFeed, FSpec.FreqHz);
  FCells.assign(static_cast<size_t>(FN) * static_cast<size_t>(FN), TMapCell{});
  for (int32_t row = 0; row < FN; ++row)
    for (int32_t col = 0; col < FN; ++col) FInsideCount += IsInsideChart(CellGamma(FN, row, col));
}

TMapJob::~TMapJob() { StopWorkers(); }

void TMapJob::Start() {
  StopWorkers();
  const int32_t w = FWorkerCount > 0 ? std::min<int32_t>(FWorkerCount, 16) : DefaultWorkerCount();
  FRowsDone.store(0);
  FInsideDone.store(0);
  FFinished.store(false);
  FEndTick.store(0);
  FStartTick = TickMs();
  for (int32_t i = 0; i < w; ++i) FWorkers.push_back(std::make_unique<TMapWorker>(*this, w, i));
  for (auto& worker : FWorkers) worker->Start();
}

void TMapJob::RowFinished(int32_t insideCells) {
  FInsideDone.fetch_add(insideCells, std::memory_order_acq_rel);
  // The worker that completes the last row takes the time, so the elapsed time does not
  // depend on when the owner looks.
  if (FRowsDone.fetch_add(1, std::memory_order_acq_rel) + 1 == FN) {
    FEndTick.store(TickMs(), std::memory_order_relaxed);
    FFinished.store(true, std::memory_order_release);
  }
}

bool TMapJob::IsFinished() const { return FN <= 0 || FFinished.load(std::memory_order_acquire); }

double TMapJob::Progress() const {
  if (FN <= 0) return 1.0;
  return static_cast<double>(RowsDone()) / FN;
}

double TMapJob::WorkDone() const {
  if (FInsideCount <= 0) return 1.0;
  return static_cast<double>(InsideCellsDone()) / static_cast<double>(FInsideCount);
}

double TMapJob::ElapsedSeconds() const {
  const uint64_t end = FFinished.load(std::memory_order_acquire) ? FEndTick.load(std::memory_order_relaxed) : TickMs();
  return static_cast<double>(end - FStartTick) / 1000.0;
}

void TMapJob::WaitForWorkers() {
  for (auto& worker : FWorkers) worker->WaitFor();
}

void TMapJob::RequestStop() {
  for (auto& worker : FWorkers) worker->Terminate();
}

void TMapJob::StopWorkers() {
  RequestStop();
  for (auto& worker : FWorkers) worker->WaitFor();
  FWorkers.clear();
}

namespace {
float FiniteOr(double v, float sentinel) {
  const float f = static_cast<float>(v);
  return std::isfinite(f) ? f : sentinel;
}
}  // namespace

bool TMapJob::ComputeCell(int32_t row, int32_t col, TMapCell& cell) const {
  const complex g = CellGamma(FN, row, col);
  if (IsInsideChart(g)) {
    TAntennaEvaluation e;
    EvaluateAntenna(FSpec, FFeedLine, FLoss, g, e);
    // A degenerate point reports the sentinels, never NaN or infinity.
    cell.SWR = FiniteOr(e.Match.SWR, static_cast<float>(kSwrSentinel));
    cell.Coupling = e.Match.Coupling;
    cell.Limit = e.Match.Limit;
    cell.TotalLossDB = FiniteOr(e.TotalLossDB, static_cast<float>(kTunerLossSentinelDB));
    return true;
  }
  cell.SWR = -1.0f;
  cell.Coupling = 0;
  cell.Limit = 0;
  cell.TotalLossDB = 0.0f;
  return false;
}
