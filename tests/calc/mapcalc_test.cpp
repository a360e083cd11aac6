#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "calc/mapcalc.h"
#include "core/linetuner.h"
#include "support/default_tuner.h"

namespace {

TTunerSpec DefaultTuner() { return DefaultBinaryTuner(); }

void RunToEnd(TMapJob& job) {
  job.Start();
  while (!job.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A line tuner of sixteen pieces that alternate between two cables: no trailing run to
// split off, so every cell inside the circle searches a large tree of combinations.
TTunerSpec SlowLineTuner() {
  TTunerSpec s;
  s.FreqHz = 7.1e6;
  s.Z0 = 50.0;
  SetTunerKind(s, TTunerKind::Line);
  for (int j = 0; j < kMaxLinePieces; ++j) {
    s.LineCable.push_back(j % 2 == 0 ? 2 : 4);  // LMR-400, then 450 Ω ladder line
    s.LineLength.push_back(0.37 * (1 + j % 5) + 0.11 * j);
  }
  PrepareSpec(s);
  PrepareLineSums(s);
  return s;
}

// Where the done cells of a stopped job lie in its order: a worker takes runs of cells in
// order and stops between two cells, so every done inside cell is among the first
// (cells counted) + (one run per worker) positions, and the rest stay untouched.
struct TStopState {
  int64_t DoneInside = 0;      // inside cells whose Done is set
  int64_t LastDonePos = -1;    // the last position of the order holding a done cell
  bool OutsideAllDone = true;  // every cell outside the circle is done
};
TStopState StopState(const TMapJob& job) {
  TStopState st;
  const std::vector<int32_t>& order = job.CellOrder();
  for (size_t k = 0; k < order.size(); ++k)
    if (CellDone(job.Cells()[static_cast<size_t>(order[k])])) {
      ++st.DoneInside;
      st.LastDonePos = static_cast<int64_t>(k);
    }
  const int32_t n = job.N();
  for (int32_t row = 0; row < n; ++row)
    for (int32_t col = 0; col < n; ++col)
      if (!IsInsideChart(CellGamma(n, row, col)) && !CellDone(job.Cell(row, col))) st.OutsideAllDone = false;
  return st;
}

}  // namespace

TEST(MapJob, GridGeometryAndCellsOutsideTheCircle) {
  const TTunerSpec s = DefaultTuner();
  TMapJob job(s, 60, TLossSpec{}, TFeedSpec{}, 2);
  EXPECT_NEAR(CellGamma(60, 0, 0).re, -1 + 1.0 / 60, 1e-15);
  EXPECT_NEAR(CellGamma(60, 0, 0).im, 1 - 1.0 / 60, 1e-15);
  EXPECT_NEAR(CellGamma(60, 59, 59).re, 1 - 1.0 / 60, 1e-15);
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 1.0);
  for (const auto idx : {0, 59, 60 * 59, 60 * 60 - 1}) {
    const TMapCell& corner = job.Cells()[static_cast<size_t>(idx)];
    EXPECT_TRUE(CellDone(corner));
    EXPECT_EQ(corner.SWR, -1.0f);
    EXPECT_EQ(corner.Coupling, cplNone);
    EXPECT_EQ(corner.TotalLossDB, 0.0f);
  }
  // With an odd size the middle cell is Γ = 0, the antenna equal to Z0.
  TMapJob odd(s, 61, TLossSpec{}, TFeedSpec{}, 1);
  RunToEnd(odd);
  const TMapCell& centre = odd.Cell(30, 30);
  TLossSpec loss;
  PrecomputeCBank(s, loss);
  TLossResult lr;
  TMatchResult m;
  EvaluatePoint(s, loss, {50, 0}, lr, m);
  EXPECT_EQ(centre.SWR, static_cast<float>(m.SWR));
  EXPECT_EQ(centre.Coupling, m.Coupling);
  EXPECT_EQ(centre.TotalLossDB, static_cast<float>(lr.LossDB));
}

// Every cell a threaded job fills equals the single evaluation of its point, the
// feed line included, and none holds NaN or infinity.
TEST(MapJob, CellsMatchPointEvaluationForEveryTunerKind) {
  TTunerSpec balanced = DefaultTuner();
  balanced.Balanced = true;
  PrepareSpec(balanced);
  TTunerSpec extra = DefaultTuner();
  extra.CAntValues = {100e-12, 200e-12};
  PrepareSpec(extra);
  TFeedSpec coax;
  coax.UseCable = true;
  coax.CableIndex = 0;
  coax.LengthM = 20;
  coax.BalunRatio = 1;
  TFeedSpec ladder = coax;
  ladder.CableIndex = 4;
  ladder.BalunRatio = 4;
  const struct {
    const char* name;
    TTunerSpec spec;
    TFeedSpec feed;
  } cases[] = {{"plain", DefaultTuner(), TFeedSpec{}},
               {"balanced", balanced, TFeedSpec{}},
               {"extra C", extra, TFeedSpec{}},
               {"RG-58 and choke", DefaultTuner(), coax},
               {"ladder and 4:1", DefaultTuner(), ladder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t n = 75;
    TMapJob job(c.spec, n, TLossSpec{}, c.feed, 2);
    RunToEnd(job);
    TLossSpec loss;
    PrecomputeCBank(c.spec, loss);
    int inside = 0;
    for (int32_t row = 0; row < n; ++row) {
      for (int32_t col = 0; col < n; ++col) {
        const TMapCell& cell = job.Cell(row, col);
        ASSERT_TRUE(CellDone(cell));
        ASSERT_TRUE(std::isfinite(cell.SWR) && std::isfinite(cell.TotalLossDB));
        const complex g = CellGamma(n, row, col);
        if (g.re * g.re + g.im * g.im >= 0.9999) {
          EXPECT_EQ(cell.SWR, -1.0f);
          continue;
        }
        ++inside;
        const complex z = GammaToZ(g, c.spec.Z0);
        TLossResult lr;
        TMatchResult m;
        EvaluatePoint(c.spec, loss, ToTuner(c.feed, z, +1, c.spec.FreqHz), lr, m);
        EXPECT_NEAR(cell.SWR, m.SWR, 1e-5 * m.SWR);
        EXPECT_EQ(cell.Coupling, m.Coupling);
        EXPECT_EQ(cell.Limit, m.Limit);
        const double total = FeedLossDB(c.feed, z, c.spec.FreqHz) + lr.LossDB;
        EXPECT_NEAR(cell.TotalLossDB, total, 1e-5 * total + 1e-6);
        EXPECT_GE(cell.SWR, 1.0f);
      }
    }
    EXPECT_GT(inside, n * n * 3 / 4);
  }
}

TEST(MapJob, ProgressAndElapsedTime) {
  TMapJob job(DefaultTuner(), 40, TLossSpec{}, TFeedSpec{}, 2);
  EXPECT_EQ(job.Progress(), 0.0);
  EXPECT_EQ(job.InsideCellsDone(), 0);
  EXPECT_FALSE(job.IsFinished());
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 1.0);
  // Progress counts the cells inside the circle, the ones that cost anything.
  int64_t inside = 0;
  for (const TMapCell& cell : job.Cells()) inside += cell.SWR >= 0.0f;
  EXPECT_EQ(job.InsideCellCount(), inside);
  EXPECT_EQ(job.InsideCellsDone(), inside);
  const double elapsed = job.ElapsedSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(job.ElapsedSeconds(), elapsed);  // taken when the last cell was done
  EXPECT_EQ(job.WorkerCount(), 2);
  // The time stops with the last cell, whether or not anyone asked IsFinished.
  TMapJob waited(DefaultTuner(), 40, TLossSpec{}, TFeedSpec{}, 2);
  waited.Start();
  waited.WaitForWorkers();
  const double waitedElapsed = waited.ElapsedSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(waited.ElapsedSeconds(), waitedElapsed);
  EXPECT_TRUE(waited.IsFinished());
  EXPECT_EQ(waited.Progress(), 1.0);
  TMapJob empty(DefaultTuner(), 0, TLossSpec{}, TFeedSpec{});
  EXPECT_EQ(empty.Progress(), 1.0);
  EXPECT_TRUE(empty.IsFinished());
}

// A caller that waits for the end is woken by the last cell; a job that will not finish
// (never started, or stopped part way) gives up at the timeout.
TEST(MapJob, WaitFinishedEndsWithTheLastCellOrAtTheTimeout) {
  using namespace std::chrono_literals;
  TMapJob job(DefaultTuner(), 60, TLossSpec{}, TFeedSpec{}, 2);
  EXPECT_FALSE(job.WaitFinished(1ms));  // not started
  job.Start();
  while (!job.WaitFinished(1h)) {
  }
  EXPECT_TRUE(job.IsFinished());
  EXPECT_EQ(job.InsideCellsDone(), job.InsideCellCount());
  for (const TMapCell& cell : job.Cells()) ASSERT_TRUE(CellDone(cell));
  EXPECT_TRUE(job.WaitFinished(0ms));  // stays finished
  TMapJob empty(DefaultTuner(), 0, TLossSpec{}, TFeedSpec{});
  EXPECT_TRUE(empty.WaitFinished(0ms));

  TMapJob slow(SlowLineTuner(), 200, TLossSpec{}, TFeedSpec{}, 1);
  slow.Start();
  slow.StopWorkers();
  EXPECT_FALSE(slow.WaitFinished(5ms));
}

TEST(MapJob, DefaultWorkerCountFollowsTheProcessors) {
  const int32_t w = DefaultWorkerCount();
  EXPECT_GE(w, 1);
  EXPECT_LE(w, 16);
  const unsigned hw = std::thread::hardware_concurrency();
  if (hw >= 1 && hw <= 16) {
    EXPECT_EQ(w, static_cast<int32_t>(hw));
  }
  TMapJob job(DefaultTuner(), 8, TLossSpec{}, TFeedSpec{});
  job.Start();
  EXPECT_EQ(job.WorkerCount(), w);
}

// A stop lands between two cells: the cells computed stay done (valid, published) and
// counted, they are the front of the coarse-to-fine order but for one run per worker,
// and the rest stay untouched. One worker keeps to the order exactly.
TEST(MapJob, StoppingMidRunKeepsTheCellsComputed) {
  TTunerSpec s = DefaultTuner();
  s.Balanced = true;  // the slowest relay search, so the stop lands mid-run
  PrepareSpec(s);
  for (const int32_t workers : {1, 2}) {
    SCOPED_TRACE(workers);
    const int32_t n = 300;
    TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, workers);
    job.Start();
    while (job.InsideCellsDone() < 2000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    job.StopWorkers();
    EXPECT_EQ(job.WorkerCount(), 0);
    const TStopState st = StopState(job);
    EXPECT_TRUE(st.OutsideAllDone);
    EXPECT_EQ(st.DoneInside, job.InsideCellsDone());
    EXPECT_LT(st.DoneInside, job.InsideCellCount());
    EXPECT_FALSE(job.IsFinished());
    EXPECT_LT(job.Progress(), 1.0);
    if (workers == 1)
      EXPECT_EQ(st.LastDonePos + 1, st.DoneInside);  // exactly the first cells of the order
    else
      EXPECT_LT(st.LastDonePos, st.DoneInside + workers * kMapChunkCells);
    // The cells kept are the cells of the map.
    for (size_t k = 0; k <= static_cast<size_t>(st.LastDonePos); ++k) {
      const int32_t index = job.CellOrder()[k];
      const TMapCell& cell = job.Cells()[static_cast<size_t>(index)];
      if (!CellDone(cell)) continue;
      TMapCell expected;
      job.ComputeCell(index / n, index % n, expected);
      ASSERT_EQ(cell.SWR, expected.SWR) << index;
      ASSERT_EQ(cell.Coupling, expected.Coupling) << index;
      ASSERT_EQ(cell.TotalLossDB, expected.TotalLossDB) << index;
    }
  }
}

// A run of slow cells must not hold up a stop: the workers test the request before each
// cell, so after the request each finishes at most the cell it is on. (A test per run
// would let each finish its run.) The time bound is generous; the target is 100 ms.
TEST(MapJob, StopReturnsWithinACellWhenCellsAreSlow) {
  const TTunerSpec s = SlowLineTuner();
  const int32_t n = 520, workers = 2;
  TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, workers);
  job.Start();
  // Each of these cells takes long: the workers are well into their first runs once the
  // first cell of the order is done.
  const TMapCell& first = job.Cells()[static_cast<size_t>(job.CellOrder().front())];
  while (!CellDone(first)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto stop0 = std::chrono::steady_clock::now();
  job.RequestStop();
  const auto cellsDone = [&job] {
    int32_t done = 0;
    for (const TMapCell& cell : job.Cells()) done += CellDone(cell);
    return done;
  };
  const int32_t doneAtRequest = cellsDone();
  job.StopWorkers();
  const double stopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stop0).count();
  const int32_t doneAfter = cellsDone();
  std::printf("stop took %.1f ms, %d cells finished after the request\n", stopSeconds * 1e3, doneAfter - doneAtRequest);
  EXPECT_LE(doneAfter - doneAtRequest, workers);
  EXPECT_LT(stopSeconds, 1.0);
  const TStopState st = StopState(job);
  EXPECT_EQ(st.DoneInside, job.InsideCellsDone());
  EXPECT_LT(st.LastDonePos, st.DoneInside + workers * kMapChunkCells);
}

// Jobs created, started and destroyed in quick succession, some mid-run and some
// finished; meant to run under ThreadSanitizer as well.
TEST(MapJob, RepeatedCreateStartDestroy) {
  const TTunerSpec s = DefaultTuner();
  TFeedSpec feed;
  feed.UseCable = true;
  for (int i = 0; i < 200; ++i) {
    TMapJob job(s, 24 + i % 5, TLossSpec{}, i % 3 ? TFeedSpec{} : feed, 1 + i % 3);
    job.Start();
    if (i % 4 == 0) {
      while (!job.IsFinished()) std::this_thread::yield();
      EXPECT_EQ(job.Progress(), 1.0);
    } else if (i % 4 == 1) {
      (void)job.Progress();
      (void)CellDone(job.Cells().back());
    }
  }
}

// The order visits every cell inside the circle exactly once and no other; it runs coarse
// to fine (every 8th cell in both directions first, then spacing 4, 2, 1), row by row
// within a pass; and the first pass, every 8th inside cell, is about 1/64 of it.
TEST(MapCellOrder, EveryInsideCellOnceCoarseToFine) {
  for (const int32_t n : {1, 2, 7, 8, 9, 13, 60, 61, 64, 100, 173, 520}) {
    SCOPED_TRACE(n);
    const std::vector<int32_t> order = MapCellOrder(n);
    std::vector<int> seen(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    int32_t previousSpacing = kMapCoarseSpacing, previousIndex = -1;
    size_t coarse = 0;
    for (const int32_t index : order) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, n * n);
      ++seen[static_cast<size_t>(index)];
      const int32_t row = index / n, col = index % n;
      // The pass of a cell: the largest of 8, 4, 2, 1 that divides both its row and column.
      int32_t spacing = 1;
      for (const int32_t s : {8, 4, 2})
        if (row % s == 0 && col % s == 0) {
          spacing = s;
          break;
        }
      ASSERT_EQ(CellSpacing(row, col), spacing);
      ASSERT_LE(spacing, previousSpacing);
      if (spacing == previousSpacing) {
        ASSERT_GT(index, previousIndex);  // row by row
      }
      previousSpacing = spacing;
      previousIndex = index;
      coarse += spacing == 8;
    }
    size_t inside = 0, coarseInside = 0;
    for (int32_t row = 0; row < n; ++row)
      for (int32_t col = 0; col < n; ++col) {
        const bool in = IsInsideChart(CellGamma(n, row, col));
        EXPECT_EQ(seen[static_cast<size_t>(n * row + col)], in ? 1 : 0) << row << "," << col;
        inside += in;
        coarseInside += in && row % 8 == 0 && col % 8 == 0;
      }
    EXPECT_EQ(order.size(), inside);
    EXPECT_EQ(coarse, coarseInside);
    if (n >= 60) {
      // About 1/64 of the work: a little more when n is no multiple of 8.
      EXPECT_GT(static_cast<double>(coarse), 0.9 * static_cast<double>(inside) / 64.0);
      EXPECT_LT(static_cast<double>(coarse), 1.25 * static_cast<double>(inside) / 64.0);
    }
    TMapJob job(DefaultTuner(), n, TLossSpec{}, TFeedSpec{}, 1);
    EXPECT_EQ(job.CellOrder(), order);
    EXPECT_EQ(job.CoarsePassCellCount(), static_cast<int32_t>(coarse));
  }
  EXPECT_TRUE(MapCellOrder(0).empty());
}

// A map computed in the coarse-to-fine order on several workers holds exactly the cells
// of one computed row by row on one thread, bit for bit, for every kind of tuner.
TEST(MapJob, CellsEqualTheRowOrderComputationBitForBit) {
  TTunerSpec stepless;
  stepless.Z0 = 50.0;
  stepless.FreqHz = 7.1e6;
  SetTunerKind(stepless, TTunerKind::SteplessPi);
  stepless.ElemIsL = {true, false, true};
  stepless.ElemMin = {0.5e-6, 20e-12, 0.5e-6};
  stepless.ElemMax = {30e-6, 500e-12, 30e-6};
  PrepareSpec(stepless);
  TTunerSpec line = SlowLineTuner();
  line.LineCable.resize(6);
  line.LineLength.resize(6);
  PrepareSpec(line);
  PrepareLineSums(line);
  TFeedSpec coax;
  coax.UseCable = true;
  coax.CableIndex = 0;
  coax.LengthM = 20;
  coax.BalunRatio = 1;
  const struct {
    const char* name;
    TTunerSpec spec;
    TFeedSpec feed;
    int32_t n;
  } cases[] = {{"relay, 61", DefaultTuner(), coax, 61},
               {"stepless Pi, 37", stepless, TFeedSpec{}, 37},
               {"line, 45", line, coax, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMapJob job(c.spec, c.n, TLossSpec{}, c.feed, 2);
    RunToEnd(job);
    for (int32_t row = 0; row < c.n; ++row)
      for (int32_t col = 0; col < c.n; ++col) {
        TMapCell expected;
        job.ComputeCell(row, col, expected);
        const TMapCell& cell = job.Cell(row, col);
        ASSERT_TRUE(CellDone(cell));
        ASSERT_EQ(std::memcmp(&cell.SWR, &expected.SWR, sizeof(float)), 0) << row << "," << col;
        ASSERT_EQ(cell.Coupling, expected.Coupling);
        ASSERT_EQ(cell.Limit, expected.Limit);
        ASSERT_EQ(std::memcmp(&cell.TotalLossDB, &expected.TotalLossDB, sizeof(float)), 0) << row << "," << col;
      }
  }
}

// Once the first 1/64 of the order is done, every 8th cell inside the chart is: a job
// stopped right after its first pass covers the whole chart at spacing 8.
TEST(MapJob, FirstPassCoversTheChartEvery8thCell) {
  TTunerSpec s = DefaultTuner();
  s.Balanced = true;
  PrepareSpec(s);
  for (const int32_t workers : {1, 2}) {
    SCOPED_TRACE(workers);
    const int32_t n = 203;
    TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, workers);
    EXPECT_FALSE(job.CoarsePassDone());
    job.Start();
    while (!job.CoarsePassDone()) std::this_thread::yield();
    job.StopWorkers();
    EXPECT_GE(job.InsideCellsDone(), job.CoarsePassCellCount());
    for (int32_t row = 0; row < n; row += 8)
      for (int32_t col = 0; col < n; col += 8)
        if (IsInsideChart(CellGamma(n, row, col))) {
          ASSERT_TRUE(CellDone(job.Cell(row, col))) << row << "," << col;
        }
  }
}
