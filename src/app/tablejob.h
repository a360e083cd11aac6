// The result table computed on worker threads, so that a slow tuner or a long
// measurement never holds up the window: the records and the measurement are copied
// before the workers start, each row is an independent task, and a stop waits at most
// for the point each worker is on.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/resulttable.h"
#include "app/selection.h"
#include "app/windowfields.h"
#include "core/cabledata.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"

// Everything one table needs, copied from the window; nothing in it changes while the
// workers run.
struct TTableInput {
  TTunerSpec Spec;
  TLossSpec Loss;
  TFeedSpec Feed;
  int32_t S1PRef = kS1PAtAntenna;
  TS1PData Data;
  TIntArr RowPoints;  // the point of each data row (TablePointIndex)
};

// No rows without measurement data or with the antenna from the typed impedance.
TTableInput PrepareResultTable(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data);
// The whole table on the calling thread: what BuildResultTable gives.
TResultTable ComputeResultTable(const TTableInput& input);

class TTableJob {
 public:
  // workerCount 0: the map job's worker count (logical processors, 1 … 16).
  explicit TTableJob(TTableInput input, int32_t workerCount = 0);
  // Stops and joins the workers.
  ~TTableJob();
  TTableJob(const TTableJob&) = delete;
  TTableJob& operator=(const TTableJob&) = delete;

  void Start();
  // Asks the workers to stop after the row each is on, then joins them.
  void Stop();
  bool IsFinished() const;
  double Progress() const;
  // Once finished: joins the (finished) workers and hands over the table. False while
  // rows are missing.
  bool TakeResult(TResultTable& out);

 private:
  void Work();
  TTableInput FInput;
  std::vector<TTableRow> FRows;  // workers write disjoint rows
  int32_t FRowCount = 0;
  int32_t FWorkerCount = 0;
  std::atomic<int32_t> FNext{0};
  std::atomic<int32_t> FDone{0};
  std::atomic<bool> FStop{false};
  std::vector<std::thread> FThreads;
};
