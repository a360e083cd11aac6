#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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

// Done cells of each row; a stopped worker leaves at most its current row partly done,
// and within a row the done cells are a prefix (a worker goes left to right).
struct TRowCounts {
  std::vector<int32_t> Done;
  bool PrefixesOnly = true;
};
TRowCounts CountDoneCells(const TMapJob& job) {
  TRowCounts counts;
  const int32_t n = job.N();
  for (int32_t row = 0; row < n; ++row) {
    int32_t done = 0;
    for (int32_t col = 0; col < n; ++col) {
      const bool d = CellDone(job.Cell(row, col));
      if (d && done != col) counts.PrefixesOnly = false;
      done += d;
    }
    counts.Done.push_back(done);
  }
  return counts;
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
  EXPECT_EQ(job.WorkDone(), 0.0);
  EXPECT_FALSE(job.IsFinished());
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 1.0);
  EXPECT_EQ(job.RowsDone(), 40);
  // The work share counts the cells inside the circle, the ones that cost anything.
  int64_t inside = 0;
  for (const TMapCell& cell : job.Cells()) inside += cell.SWR >= 0.0f;
  EXPECT_EQ(job.InsideCellCount(), inside);
  EXPECT_EQ(job.InsideCellsDone(), inside);
  EXPECT_EQ(job.WorkDone(), 1.0);
  const double elapsed = job.ElapsedSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(job.ElapsedSeconds(), elapsed);  // taken when the last row was done
  EXPECT_EQ(job.WorkerCount(), 2);
  // The time stops with the last row, whether or not anyone asked IsFinished.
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
  EXPECT_EQ(empty.WorkDone(), 1.0);
  EXPECT_TRUE(empty.IsFinished());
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


// A stop lands between two cells: whole rows are counted, at most one partial row per
// worker holds its finished cells (valid, published), and the rest stay untouched.
TEST(MapJob, StoppingMidRunLeavesWholeRowsAndOnePartialRowPerWorker) {
  TTunerSpec s = DefaultTuner();
  s.Balanced = true;  // the slowest relay search, so the stop lands mid-run
  PrepareSpec(s);
  const int32_t n = 300, workers = 2;
  TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, workers);
  job.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  job.StopWorkers();
  EXPECT_EQ(job.WorkerCount(), 0);
  const TRowCounts counts = CountDoneCells(job);
  EXPECT_TRUE(counts.PrefixesOnly);
  int32_t wholeRows = 0, partialRows = 0;
  for (const int32_t done : counts.Done) {
    wholeRows += done == n;
    partialRows += done > 0 && done < n;
  }
  EXPECT_EQ(wholeRows, job.RowsDone());
  EXPECT_LT(wholeRows, n);
  EXPECT_LE(partialRows, workers);
  EXPECT_FALSE(job.IsFinished());
}

// A row of slow cells must not hold up a stop: the workers test the request before each
// cell, so after the request each finishes at most the cell it is on. (A test per row
// would let each finish its row, hundreds of slow cells.) The time bound is generous;
// the target is 100 ms.
TEST(MapJob, StopReturnsWithinACellWhenRowsAreSlow) {
  const TTunerSpec s = SlowLineTuner();
  const int32_t n = 520, workers = 2;
  TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, workers);
  job.Start();
  while (job.RowsDone() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
  std::printf("stop took %.1f ms, %d cells finished after the request\n", stopSeconds * 1e3,
              doneAfter - doneAtRequest);
  EXPECT_LE(doneAfter - doneAtRequest, workers);
  EXPECT_LT(stopSeconds, 1.0);
  const TRowCounts counts = CountDoneCells(job);
  EXPECT_TRUE(counts.PrefixesOnly);
  int32_t partialRows = 0;
  for (const int32_t done : counts.Done) partialRows += done > 0 && done < n;
  EXPECT_LE(partialRows, workers);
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
