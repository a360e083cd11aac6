// A map over the Smith chart computed on worker threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/cabledata.h"
#include "core/pointeval.h"

struct TMapCell {
  float SWR = -1.0f;
  TCoupling Coupling = cplNone;
  int32_t Limit = 0;
  float TotalLossDB = 0.0f;
  bool Done = false;  // published last, with release semantics; read it with CellDone
};

using TMapArray = std::vector<TMapCell>;

// Reads a cell's Done flag with acquire semantics, so the other fields are valid when it is true.
inline bool CellDone(const TMapCell& cell) {
  return std::atomic_ref<bool>(const_cast<bool&>(cell.Done)).load(std::memory_order_acquire);
}

// The reflection coefficient at the centre of a cell of an N x N grid (y up).
inline complex CellGamma(int32_t n, int32_t row, int32_t col) {
  return {(col + 0.5) * 2.0 / n - 1.0, 1.0 - (row + 0.5) * 2.0 / n};
}

// A cell is computed when its centre lies inside the chart circle (with a hair's margin).
inline bool IsInsideChart(complex gamma) { return gamma.re * gamma.re + gamma.im * gamma.im < 0.9999; }

// A map is computed coarse to fine, so that it covers the whole chart early: first every
// 8th cell in both directions, then the cells that halve the spacing (every 4th row and
// column, without those already done), then every 2nd, then the rest; each pass goes
// row by row. The spacing of a cell is that of the pass that computes it.
constexpr int32_t kMapCoarseSpacing = 8;
inline int32_t CellSpacing(int32_t row, int32_t col) {
  int32_t s = kMapCoarseSpacing;
  while (s > 1 && (row % s != 0 || col % s != 0)) s /= 2;
  return s;
}
// The cells inside the chart circle of an n × n grid, as indices n·row + col, in the
// order they are computed; each inside cell appears exactly once. The cells of the first
// pass (spacing 8) come first, about 1/64 of them.
std::vector<int32_t> MapCellOrder(int32_t n);

class TMapJob;

// One worker thread of a job: takes small runs of consecutive cells of the job's order
// until none are left, or until asked to stop.
class TMapWorker {
 public:
  explicit TMapWorker(TMapJob& job);
  ~TMapWorker();
  TMapWorker(const TMapWorker&) = delete;
  TMapWorker& operator=(const TMapWorker&) = delete;

  void Start();
  // Asks the thread to stop; it does so after the cell (or the cells searched together) it is
  // computing.
  void Terminate() { FTerminated.store(true, std::memory_order_relaxed); }
  void WaitFor();

  TMapJob& Job;

 private:
  void Execute();
  std::atomic<bool> FTerminated{false};
  std::thread FThread;
};

// One map calculation: its own copies of the tuner, loss and feed records, the N × N grid
// of cells, and the workers that fill it in the coarse-to-fine order of MapCellOrder. The
// workers share one atomic position in that order and take runs of kMapChunkCells cells
// from it, so the cells are done roughly in order whatever the number of workers. The
// user-interface thread creates, polls and destroys a job; while it runs, only the
// workers write, and only to cells and counters.
class TMapJob {
 public:
  // workerCount 0: one worker per logical processor, 1 ... 16.
  TMapJob(const TTunerSpec& spec, int32_t n, const TLossSpec& loss, const TFeedSpec& feed, int32_t workerCount = 0);
  // Stops the workers (each finishes at most the cell it is on) and joins them.
  ~TMapJob();
  TMapJob(const TMapJob&) = delete;
  TMapJob& operator=(const TMapJob&) = delete;

  // Starts (or restarts) the workers; the elapsed time counts from here.
  void Start();
  // Asks every worker to stop after the cell it is computing, without waiting for them.
  void RequestStop();
  // RequestStop, then joins the workers; cells computed so far stay done and counted.
  // Returns within one cell's time.
  void StopWorkers();
  // Blocks until every worker has finished its cells (without asking them to stop);
  // for callers that have nothing else to do meanwhile, such as benchmarks.
  void WaitForWorkers();
  // Blocks until the last cell is done, or until `timeout` has passed; true once finished.
  // The worker that completes the last cell wakes the caller at once, so a caller that
  // shows progress between waits learns of the end without polling. A job stopped before
  // its end waits out the timeout.
  bool WaitFinished(std::chrono::milliseconds timeout) const;

  // ---- Read-only, from the thread that owns the job, also while the workers run. ----

  // Cells per side of the grid.
  int32_t N() const { return FN; }
  // The grid, row-major, row 0 at the top; a cell is valid once CellDone says so.
  const TMapArray& Cells() const { return FCells; }
  const TMapCell& Cell(int32_t row, int32_t col) const {
    return FCells[static_cast<size_t>(FN) * static_cast<size_t>(row) + static_cast<size_t>(col)];
  }
  // The records the job computes with (its loss copy holds the precomputed capacitor bank).
  const TTunerSpec& Spec() const { return FSpec; }
  const TLossSpec& Loss() const { return FLoss; }
  const TFeedSpec& Feed() const { return FFeed; }
  // Cells inside the chart circle that are done, and all of them; the cells outside cost
  // nothing and are done as soon as the job starts.
  int64_t InsideCellsDone() const { return FInsideDone.load(std::memory_order_acquire); }
  int64_t InsideCellCount() const { return FInsideCount; }
  // InsideCellsDone ÷ InsideCellCount, the share of the work done (1 for an empty grid):
  // for the progress bar and the estimate of the time left.
  double Progress() const;
  // True once every cell of the first pass (every 8th in both directions) is done: the
  // map then covers the whole chart.
  bool CoarsePassDone() const;
  // The cells of the first pass: the first CoarsePassCellCount entries of CellOrder.
  int32_t CoarsePassCellCount() const { return FCoarseCount; }
  // The order in which the cells inside the circle are computed (MapCellOrder of N).
  const std::vector<int32_t>& CellOrder() const { return FOrder; }
  // True once the last cell is done (and for an empty grid). No side effect.
  bool IsFinished() const;
  // Seconds from Start to the end of the last cell; while running, to now.
  double ElapsedSeconds() const;
  // Workers started and not yet stopped or joined.
  int32_t WorkerCount() const { return static_cast<int32_t>(FWorkers.size()); }

  // Computes one cell into `cell` (not published); shared by the workers and by tests.
  // False for a cell outside the chart circle.
  bool ComputeCell(int32_t row, int32_t col, TMapCell& cell) const;
  // Computes the cells at `indices` (n·row + col, each inside the chart circle; at most
  // kMapBatchCells of them) into `out`, not published: each as ComputeCell would, with the
  // tuners that can search several loads at once given them together.
  void ComputeInsideCells(const int32_t* indices, int32_t count, TMapCell* out) const;

 private:
  friend class TMapWorker;
  // Called by a worker after a run of cells, with the number of them it completed.
  void CellsFinished(int32_t cells);

  std::vector<std::unique_ptr<TMapWorker>> FWorkers;
  std::vector<int32_t> FOrder;
  int32_t FCoarseCount = 0;
  std::atomic<int32_t> FNext{0};  // the first position of FOrder not yet taken by a worker
  std::atomic<int64_t> FInsideDone{0};
  int64_t FInsideCount = 0;
  uint64_t FStartTick = 0;
  std::atomic<uint64_t> FEndTick{0};
  std::atomic<bool> FFinished{false};
  // Taken only by the worker that completes the last cell and by WaitFinished.
  mutable std::mutex FFinishLock;
  mutable std::condition_variable FFinishedSignal;
  TTunerSpec FSpec;
  TFeedSpec FFeed;
  TLossSpec FLoss;
  int32_t FN = 0;
  TMapArray FCells;
  int32_t FWorkerCount = 0;
  TFeedAtFreq FFeedLine;
};

// Cells a worker takes from the order at a time: few enough that the workers finish
// together and the cells are done nearly in order, enough that taking them costs nothing.
// Each run costs two updates of counters every worker shares: runs of 16 cost a 520 × 520
// map on two workers about 2 ms more than runs of 64.
constexpr int32_t kMapChunkCells = 64;
// At most this many cells of a run are computed together, between two looks at a stop
// request: as many as the tuner's search takes side by side (LoadsSearchedTogether), which
// cost about as much as one cell.
constexpr int32_t kMapBatchCells = 8;

// Workers a job starts when none is asked for: logical processors, clamped to 1 ... 16.
int32_t DefaultWorkerCount();
uint64_t TickMs();
