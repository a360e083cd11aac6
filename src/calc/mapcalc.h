// A map over the Smith chart computed on worker threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/cabledata.h"
#include "core/tunerloss.h"

struct TMapCell {
  float SWR = -1.0f;
  int32_t Coupling = 0;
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

// Everything one evaluation of an antenna impedance yields: the antenna as the map's
// axes give it, what the tuner sees behind feed line and balun, the tuner's answer,
// and the loss of feed line and tuner together.
struct TAntennaEvaluation {
  complex ZAnt;
  complex ZTuner;
  TMatchResult Match;
  TLossResult Loss;
  double FeedLossDB = 0.0;
  double TotalLossDB = 0.0;
};

// The one evaluation path of a chart point, shared by the map cells and the readouts.
void EvaluateAntenna(const TTunerSpec& spec, const TFeedAtFreq& feedLine, const TLossSpec& loss, complex gamma,
                     TAntennaEvaluation& out);

class TMapJob;

class TMapWorker {
 public:
  TMapWorker(TMapJob& job, int32_t step, int32_t startRow);
  ~TMapWorker();
  TMapWorker(const TMapWorker&) = delete;
  TMapWorker& operator=(const TMapWorker&) = delete;

  void Start();
  void Terminate() { FTerminated.store(true, std::memory_order_relaxed); }
  void WaitFor();

  TMapJob& Job;
  const int32_t StartRow;
  const int32_t Step;

 private:
  void Execute();
  std::atomic<bool> FTerminated{false};
  std::thread FThread;
};

class TMapJob {
 public:
  // workerCount 0: one worker per logical processor, 1 ... 16.
  TMapJob(const TTunerSpec& spec, int32_t n, const TLossSpec& loss, const TFeedSpec& feed, int32_t workerCount = 0);
  ~TMapJob();
  TMapJob(const TMapJob&) = delete;
  TMapJob& operator=(const TMapJob&) = delete;

  void Start();
  bool IsFinished();
  double Progress() const;
  double ElapsedSeconds() const;
  void StopWorkers();
  // Blocks until every worker has finished its rows (without asking them to stop);
  // for callers that have nothing else to do meanwhile, such as benchmarks.
  void WaitForWorkers();

  // Computes one cell into `cell` (not published); shared by the workers and by tests.
  void ComputeCell(int32_t row, int32_t col, TMapCell& cell) const;

  std::vector<std::unique_ptr<TMapWorker>> Workers;
  std::atomic<int32_t> RowsDone{0};
  uint64_t StartTick = 0;
  uint64_t EndTick = 0;
  TTunerSpec Spec;
  TFeedSpec Feed;
  TLossSpec Loss;
  int32_t N = 0;
  TMapArray Cells;

 private:
  int32_t FWorkerCount = 0;
  TFeedAtFreq FFeedLine;
};

// Workers a job starts when none is asked for: logical processors, clamped to 1 ... 16.
int32_t DefaultWorkerCount();
uint64_t TickMs();
