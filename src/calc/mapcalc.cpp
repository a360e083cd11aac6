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

TMapWorker::TMapWorker(TMapJob& job) : Job(job) {}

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
  const int32_t total = static_cast<int32_t>(Job.FOrder.size());
  TMapCell* cells = Job.FCells.data();
  const int32_t batch = std::clamp(static_cast<int32_t>(LoadsSearchedTogether(Job.FSpec)), 1, kMapBatchCells);
  for (;;) {
    if (FTerminated.load(std::memory_order_relaxed)) return;
    const int32_t first = Job.FNext.fetch_add(kMapChunkCells, std::memory_order_relaxed);
    if (first >= total) return;
    const int32_t last = std::min(first + kMapChunkCells, total);
    int32_t done = 0;
    for (int32_t k = first; k < last; k += batch) {
      // Tested per batch, which costs about one cell: a run of slow cells must not hold up a stop.
      if (FTerminated.load(std::memory_order_relaxed)) break;
      const int32_t count = std::min(batch, last - k);
      const int32_t* indices = Job.FOrder.data() + k;
      TMapCell values[kMapBatchCells];
      Job.ComputeInsideCells(indices, count, values);
      for (int32_t i = 0; i < count; ++i) {
        const TMapCell& value = values[i];
        TMapCell& cell = cells[static_cast<size_t>(indices[i])];
        cell.SWR = value.SWR;
        cell.Coupling = value.Coupling;
        cell.Limit = value.Limit;
        cell.TotalLossDB = value.TotalLossDB;
        std::atomic_ref<bool>(cell.Done).store(true, std::memory_order_release);
      }
      done += count;
    }
    // A run cut short by a stop counts the cells it did: they are done and stay so.
    Job.CellsFinished(done);
    if (done < last - first) return;
  }
}

namespace {

// The columns of a row whose cells lie inside the chart circle: [First, End), empty when
// none. Along a row the real part only grows, so in the left half of the row the inside
// cells are its right end and in the right half its left end; a binary search in each half
// finds them with the very test IsInsideChart makes, without testing every cell.
struct TColumnSpan {
  int32_t First = 0, End = 0;
};
TColumnSpan InsideColumns(int32_t n, int32_t row) {
  const int32_t half = n / 2;
  const auto inside = [n, row](int32_t col) { return IsInsideChart(CellGamma(n, row, col)); };
  int32_t lo = 0, hi = half;  // the first inside column of the left half, or half
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (inside(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  const int32_t first = lo;
  lo = half;
  hi = n;  // the first outside column of the right half, or n
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (inside(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  // Both halves' inside cells meet at `half`, so together they are one run.
  return {first, lo};
}

}  // namespace

std::vector<int32_t> MapCellOrder(int32_t n) {
  std::vector<int32_t> order;
  if (n <= 0) return order;
  std::vector<TColumnSpan> spans(static_cast<size_t>(n));
  size_t inside = 0;
  for (int32_t row = 0; row < n; ++row) {
    spans[static_cast<size_t>(row)] = InsideColumns(n, row);
    inside += static_cast<size_t>(spans[static_cast<size_t>(row)].End - spans[static_cast<size_t>(row)].First);
  }
  order.reserve(inside);
  for (int32_t s = kMapCoarseSpacing; s >= 1; s /= 2)
    for (int32_t row = 0; row < n; row += s) {
      const TColumnSpan span = spans[static_cast<size_t>(row)];
      // A cell of this pass is on the lattice of spacing s but not on the coarser one of 2s.
      const bool rowOnCoarser = s < kMapCoarseSpacing && row % (2 * s) == 0;
      for (int32_t col = (span.First + s - 1) / s * s; col < span.End; col += s)
        if (!rowOnCoarser || col % (2 * s) != 0) order.push_back(n * row + col);
    }
  return order;
}

TMapJob::TMapJob(const TTunerSpec& spec, int32_t n, const TLossSpec& loss, const TFeedSpec& feed, int32_t workerCount)
    : FSpec(spec), FFeed(feed), FLoss(loss), FN(std::max<int32_t>(n, 0)), FWorkerCount(workerCount) {
  PrecomputeCBank(FSpec, FLoss);
  FStartTick = TickMs();
  FFeedLine = PrepareFeed(FFeed, FSpec.FreqHz);
  FCells.assign(static_cast<size_t>(FN) * static_cast<size_t>(FN), TMapCell{});
  FOrder = MapCellOrder(FN);
  FInsideCount = static_cast<int64_t>(FOrder.size());
  while (FCoarseCount < static_cast<int32_t>(FOrder.size())) {
    const int32_t index = FOrder[static_cast<size_t>(FCoarseCount)];
    if (CellSpacing(index / FN, index % FN) != kMapCoarseSpacing) break;
    ++FCoarseCount;
  }
}

TMapJob::~TMapJob() { StopWorkers(); }

void TMapJob::Start() {
  StopWorkers();
  const int32_t w = FWorkerCount > 0 ? std::min<int32_t>(FWorkerCount, 16) : DefaultWorkerCount();
  FNext.store(0);
  FInsideDone.store(0);
  FFinished.store(false);
  FEndTick.store(0);
  // The cells outside the circle are known without any work: done before the workers start.
  for (int32_t row = 0; row < FN; ++row) {
    const TColumnSpan span = InsideColumns(FN, row);
    TMapCell* line = FCells.data() + static_cast<size_t>(FN) * static_cast<size_t>(row);
    for (int32_t col = 0; col < FN; ++col) {
      if (col == span.First) col = std::max(span.End, col);
      if (col >= FN) break;
      ComputeCell(row, col, line[col]);
      std::atomic_ref<bool>(line[col].Done).store(true, std::memory_order_release);
    }
  }
  FStartTick = TickMs();
  if (FOrder.empty()) {
    FEndTick.store(FStartTick, std::memory_order_relaxed);
    FFinished.store(true, std::memory_order_release);
    return;
  }
  for (int32_t i = 0; i < w; ++i) FWorkers.push_back(std::make_unique<TMapWorker>(*this));
  for (auto& worker : FWorkers) worker->Start();
}

void TMapJob::CellsFinished(int32_t cells) {
  // The worker that completes the last cell takes the time, so the elapsed time does not
  // depend on when the owner looks.
  if (FInsideDone.fetch_add(cells, std::memory_order_acq_rel) + cells == FInsideCount) {
    FEndTick.store(TickMs(), std::memory_order_relaxed);
    {
      // Under the lock, so that a waiter between its test and its sleep cannot miss the signal.
      std::lock_guard<std::mutex> lock(FFinishLock);
      FFinished.store(true, std::memory_order_release);
    }
    FFinishedSignal.notify_all();
  }
}

bool TMapJob::WaitFinished(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(FFinishLock);
  return FFinishedSignal.wait_for(lock, timeout, [this] { return IsFinished(); });
}

bool TMapJob::IsFinished() const { return FN <= 0 || FFinished.load(std::memory_order_acquire); }

double TMapJob::Progress() const {
  if (FInsideCount <= 0) return 1.0;
  return static_cast<double>(InsideCellsDone()) / static_cast<double>(FInsideCount);
}

bool TMapJob::CoarsePassDone() const {
  for (int32_t k = 0; k < FCoarseCount; ++k)
    if (!CellDone(FCells[static_cast<size_t>(FOrder[static_cast<size_t>(k)])])) return false;
  return true;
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


// What a cell keeps of its point's evaluation; a degenerate point reports the sentinels,
// never NaN or infinity.
void SetCell(const TAntennaEvaluation& e, TMapCell& cell) {
  cell.SWR = FiniteOr(e.Match.SWR, static_cast<float>(kSwrSentinel));
  cell.Coupling = e.Match.Coupling;
  cell.Limit = e.Match.Limit;
  cell.TotalLossDB = FiniteOr(e.TotalLossDB, static_cast<float>(kTunerLossSentinelDB));
}
}  // namespace

void TMapJob::ComputeInsideCells(const int32_t* indices, int32_t count, TMapCell* out) const {
  if (count == 1) {  // the tuners that take one cell at a time
    ComputeCell(indices[0] / FN, indices[0] % FN, out[0]);
    return;
  }
  complex gamma[kMapBatchCells];
  TAntennaEvaluation e[kMapBatchCells];
  for (int32_t i = 0; i < count; ++i) gamma[i] = CellGamma(FN, indices[i] / FN, indices[i] % FN);
  EvaluateAntennas(FSpec, FFeedLine, FLoss, gamma, e, static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) SetCell(e[i], out[i]);
}

bool TMapJob::ComputeCell(int32_t row, int32_t col, TMapCell& cell) const {
  const complex g = CellGamma(FN, row, col);
  if (IsInsideChart(g)) {
    TAntennaEvaluation e;
    EvaluateAntenna(FSpec, FFeedLine, FLoss, g, e);
    SetCell(e, cell);
    return true;
  }
  cell.SWR = -1.0f;
  cell.Coupling = cplNone;
  cell.Limit = 0;
  cell.TotalLossDB = 0.0f;
  return false;
}
