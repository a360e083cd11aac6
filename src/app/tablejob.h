// The result table computed on the shared task pool, so that a slow tuner or a long
// measurement never holds up the window: the records and the measurement are copied
// before the job starts, each row is an independent task, and a stop waits at most for
// the rows in work.
#pragma once

#include <cstdint>
#include <vector>

#include "app/resulttable.h"
#include "app/selection.h"
#include "app/windowfields.h"
#include "calc/taskpool.h"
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
  // workerCount 0: the map job's worker count (logical processors, 1 … 16); otherwise at
  // most that many rows are computed at once.
  explicit TTableJob(TTableInput input, int32_t workerCount = 0);
  // Stops, and waits for the rows in work.
  ~TTableJob();
  TTableJob(const TTableJob&) = delete;
  TTableJob& operator=(const TTableJob&) = delete;

  void Start();
  // Stops after the rows in work and waits for them.
  void Stop();
  bool IsFinished() const;
  double Progress() const;
  // Once finished: hands over the table. False while rows are missing.
  bool TakeResult(TResultTable& out);

 private:
  bool RunRow(int32_t row, int32_t runner);
  TTableInput FInput;
  std::vector<TTableRow> FRows;    // tasks write disjoint rows
  std::vector<TTunerSpec> FSpecs;  // one per runner, whose frequency it sets
  TIndexedTaskJob FTasks;          // last: it stops before the rest goes
};
