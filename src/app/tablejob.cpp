/*
 * Computes the result table row by row, either in one loop on the calling thread or as one pool
 * task per row, with ComputeRow behind both ways. PrepareResultTable gathers the input first; a
 * job then needs Start, and TakeResult moves the rows out once IsFinished is true.
 */
#include "app/tablejob.h"

#include <utility>

#include "app/fieldrules.h"
#include "app/tunerspec.h"

namespace {

TTableRow ComputeRow(const TTableInput& input, TTunerSpec& spec, size_t row) {
  // The spec is scratch space: its frequency is overwritten for each row, so rows may share one in
  // turn but not at the same time.
  const int32_t p = input.RowPoints[row];
  spec.FreqHz = input.Data[static_cast<size_t>(p)].FreqHz;
  return BuildTableRow(spec, input.Loss, input.Feed, input.S1PRef, input.Data, p);
}

}  // namespace

TTableInput PrepareResultTable(TTunerSelection& selection, const TWindowFields& fields, const TS1PData& data) {
  TTableInput in;
  const int32_t n = UsesMeasurement(fields) ? static_cast<int32_t>(data.size()) : 0;
  const int32_t rows = TableRowCount(n);
  if (rows == 0) return in;
  in.Spec = BuildTunerSpec(selection, fields);
  in.Loss = LossSpecFromWindow(selection, fields);
  in.Feed = FeedSpecFromWindow(selection, fields);
  in.S1PRef = fields.cbS1PRef;
  in.Data = data;
  in.RowPoints.reserve(static_cast<size_t>(rows));
  for (int32_t i = 0; i < rows; ++i) in.RowPoints.push_back(TablePointIndex(i, n));
  return in;
}

TResultTable ComputeResultTable(const TTableInput& input) {
  TResultTable table;
  table.RowPoints = input.RowPoints;
  table.Rows.reserve(input.RowPoints.size());
  TTunerSpec spec = input.Spec;
  for (size_t r = 0; r < input.RowPoints.size(); ++r) table.Rows.push_back(ComputeRow(input, spec, r));
  return table;
}

TTableJob::TTableJob(TTableInput input, int32_t workerCount)
    : FInput(std::move(input)),
      FRows(FInput.RowPoints.size()),
      FTasks(static_cast<int32_t>(FInput.RowPoints.size()),
             [this](int32_t row, int32_t runner) { return RunRow(row, runner); }, workerCount) {
  // Filled here because the runner count is known only once FTasks exists, and before Start
  // because RunRow indexes it by runner.
  FSpecs.assign(static_cast<size_t>(FTasks.RunnerCount()), FInput.Spec);
}

TTableJob::~TTableJob() { FTasks.Stop(); }

void TTableJob::Start() { FTasks.Start(); }

bool TTableJob::RunRow(int32_t row, int32_t runner) {
  FRows[static_cast<size_t>(row)] = ComputeRow(FInput, FSpecs[static_cast<size_t>(runner)], static_cast<size_t>(row));
  return true;
}

void TTableJob::Stop() { FTasks.Stop(); }

bool TTableJob::IsFinished() const { return FTasks.IsFinished(); }

double TTableJob::Progress() const { return FTasks.Progress(); }

bool TTableJob::TakeResult(TResultTable& out) {
  if (!IsFinished()) return false;
  out.Rows = std::move(FRows);
  out.RowPoints = FInput.RowPoints;
  // Restores one blank row per point after the move, so FRows keeps its size and a second call
  // gives blank rows.
  FRows.assign(FInput.RowPoints.size(), TTableRow{});
  return true;
}
