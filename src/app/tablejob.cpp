#include "app/tablejob.h"

#include <algorithm>

#include "app/fieldrules.h"
#include "app/tunerspec.h"
#include "calc/mapcalc.h"

namespace {

TTableRow ComputeRow(const TTableInput& input, TTunerSpec& spec, size_t row) {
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
      FRowCount(static_cast<int32_t>(FInput.RowPoints.size())),
      FWorkerCount(workerCount) {}

TTableJob::~TTableJob() { Stop(); }

void TTableJob::Start() {
  if (!FThreads.empty() || FDone.load(std::memory_order_acquire) >= FRowCount) return;
  // No more workers than rows: a short table is not worth sixteen threads.
  const int32_t w = std::min(FWorkerCount > 0 ? std::min<int32_t>(FWorkerCount, 16) : DefaultWorkerCount(), FRowCount);
  for (int32_t i = 0; i < w; ++i) FThreads.emplace_back([this] { Work(); });
}

void TTableJob::Work() {
  TTunerSpec spec = FInput.Spec;  // each worker sets its own frequency
  for (;;) {
    if (FStop.load(std::memory_order_relaxed)) return;
    const int32_t r = FNext.fetch_add(1, std::memory_order_relaxed);
    if (r >= FRowCount) return;
    FRows[static_cast<size_t>(r)] = ComputeRow(FInput, spec, static_cast<size_t>(r));
    FDone.fetch_add(1, std::memory_order_release);
  }
}

void TTableJob::Stop() {
  FStop.store(true, std::memory_order_relaxed);
  for (std::thread& t : FThreads)
    if (t.joinable()) t.join();
  FThreads.clear();
}

bool TTableJob::IsFinished() const { return FDone.load(std::memory_order_acquire) >= FRowCount; }

double TTableJob::Progress() const {
  if (FRowCount == 0) return 1.0;
  return static_cast<double>(std::min(FDone.load(std::memory_order_acquire), FRowCount)) / FRowCount;
}

bool TTableJob::TakeResult(TResultTable& out) {
  if (!IsFinished()) return false;
  for (std::thread& t : FThreads)
    if (t.joinable()) t.join();
  FThreads.clear();
  out.Rows = std::move(FRows);
  out.RowPoints = FInput.RowPoints;
  FRows.assign(static_cast<size_t>(FRowCount), TTableRow{});
  return true;
}
