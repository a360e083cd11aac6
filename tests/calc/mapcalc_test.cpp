#include <gtest/gtest.h>

#include <thread>

#include "calc/mapcalc.h"
#include "support/default_tuner.h"

namespace {

TTunerSpec DefaultTuner() { return DefaultBinaryTuner(); }

void RunToEnd(TMapJob& job) {
  job.Start();
  while (!job.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    const TMapCell& corner = job.Cells[static_cast<size_t>(idx)];
    EXPECT_TRUE(CellDone(corner));
    EXPECT_EQ(corner.SWR, -1.0f);
    EXPECT_EQ(corner.Coupling, 0);
    EXPECT_EQ(corner.TotalLossDB, 0.0f);
  }
  // With an odd size the middle cell is Γ = 0, the antenna equal to Z0.
  TMapJob odd(s, 61, TLossSpec{}, TFeedSpec{}, 1);
  RunToEnd(odd);
  const TMapCell& centre = odd.Cells[30 * 61 + 30];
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
        const TMapCell& cell = job.Cells[static_cast<size_t>(row * n + col)];
        ASSERT_TRUE(CellDone(cell));
        ASSERT_TRUE(std::isfinite(cell.SWR) && std::isfinite(cell.TotalLossDB));
        const complex g = CellGamma(n, row, col);
        if (g.re * g.re + g.im * g.im >= 0.9999) {
          EXPECT_EQ(cell.SWR, -1.0f);
          continue;
        }
        ++inside;
        const complex z = c.spec.Z0 * (complex{1, 0} + g) / (complex{1, 0} - g);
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
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 1.0);
  const double elapsed = job.ElapsedSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(job.ElapsedSeconds(), elapsed);  // frozen once completion was seen
  EXPECT_EQ(static_cast<int32_t>(job.Workers.size()), 2);
  TMapJob waited(DefaultTuner(), 40, TLossSpec{}, TFeedSpec{}, 2);
  waited.Start();
  waited.WaitForWorkers();
  EXPECT_TRUE(waited.IsFinished());
  EXPECT_EQ(waited.Progress(), 1.0);
  TMapJob empty(DefaultTuner(), 0, TLossSpec{}, TFeedSpec{});
  EXPECT_EQ(empty.Progress(), 1.0);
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
  EXPECT_EQ(static_cast<int32_t>(job.Workers.size()), w);
}

// Stopping mid-run leaves whole rows either done or untouched, and the counter agrees.
TEST(MapJob, StoppingMidRunLeavesConsistentRows) {
  TTunerSpec s = DefaultTuner();
  s.Balanced = true;  // the slowest relay search, so the stop lands mid-run
  PrepareSpec(s);
  const int32_t n = 300;
  TMapJob job(s, n, TLossSpec{}, TFeedSpec{}, 2);
  job.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  job.StopWorkers();
  EXPECT_TRUE(job.Workers.empty());
  int32_t doneRows = 0;
  for (int32_t row = 0; row < n; ++row) {
    int32_t done = 0;
    for (int32_t col = 0; col < n; ++col) done += CellDone(job.Cells[static_cast<size_t>(row * n + col)]);
    EXPECT_TRUE(done == 0 || done == n) << "row " << row;
    doneRows += done == n;
  }
  EXPECT_EQ(doneRows, job.RowsDone.load());
  EXPECT_LT(doneRows, n);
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
      (void)CellDone(job.Cells.back());
    }
  }
}
