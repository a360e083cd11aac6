// Counts heap allocations, to show that a point evaluation allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "calc/mapcalc.h"
#include "core/linetuner.h"
#include "support/default_tuner.h"

namespace {
// One counter per thread: a difference taken around a block counts only what the calling thread
// allocates, so other threads cannot disturb it and no atomic is needed.
thread_local long gAllocations = 0;
}

// AddressSanitizer brings its own operator new; counting is left to the other builds.
#if defined(__SANITIZE_ADDRESS__)
#define VINDULO_COUNTS_ALLOCATIONS 0
#else
#define VINDULO_COUNTS_ALLOCATIONS 1
// Replaces the global operator new for the whole test program. The default array form forwards
// here, so containers and new[] are counted too. The memory comes from malloc, which is why both
// deletes below must use free.
void* operator new(std::size_t size) {
  ++gAllocations;
  // malloc(0) may return null, which would look like a failure, so a request for 0 bytes asks for
  // 1.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

TEST(PointEvaluation, AllocatesNothing) {
  if (!VINDULO_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  TTunerSpec s = DefaultBinaryTunerInputs();
  s.CAntValues = {100e-12, 200e-12};
  for (const bool balanced : {false, true}) {
    s.Balanced = balanced;
    PrepareSpec(s);
    TLossSpec loss;
    loss.QFreqMHz = {1.8, 28};
    loss.QValues = {150, 200};
    PrecomputeCBank(s, loss);
    TFeedSpec feed;
    feed.UseCable = true;
    feed.BalunRatio = 1;
    const TFeedAtFreq line = PrepareFeed(feed, s.FreqHz);
    // The job is never started: ComputeCell runs on this thread, where the counter sees it.
    TMapJob job(s, 16, loss, feed, 1);
    // Read after the setup, whose allocations are allowed; only the evaluations below must add
    // none.
    const long before = gAllocations;
    for (const complex z : {complex{50, 0}, complex{5, 30}, complex{800, -900}, complex{20, -100}}) {
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(s, loss, ToTuner(line, z, +1), lr, m);
      (void)FeedLossDB(line, z);
      TMapCell cell;
      job.ComputeCell(3, 7, cell);
    }
    EXPECT_EQ(gAllocations - before, 0) << "balanced " << balanced;
  }
}

TEST(PointEvaluation, LineAndSteplessTunersAllocateNothing) {
  if (!VINDULO_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  TTunerSpec line;
  line.FreqHz = 7.1e6;
  line.IsLineTuner = true;
  for (int i = 0; i < 8; ++i) {
    line.LineCable.push_back(i < 4 ? 2 : 4);
    // Both cables get the same doubling lengths: i % 4 = 0 to 3 gives about 2.27, 4.55, 9.10 and
    // 18.19.
    line.LineLength.push_back(0.85 * 85.6 / 32 * (1 << (i % 4)));
  }
  PrepareSpec(line);
  PrepareLineSums(line);
  TTunerSpec tee;
  tee.FreqHz = 3.5e6;
  tee.IsStepless = true;
  tee.ElemIsL = {false, true, false};
  tee.ElemMin = {25e-12, 0.3e-6, 25e-12};
  tee.ElemMax = {250e-12, 28e-6, 250e-12};
  PrepareSpec(tee);
  for (const TTunerSpec* s : {&line, &tee}) {
    TLossSpec loss;
    PrecomputeCBank(*s, loss);
    const long before = gAllocations;
    for (const complex z : {complex{50, 0}, complex{5, 30}, complex{800, -900}, complex{20, -100}}) {
      TLossResult lr;
      TMatchResult m;
      EvaluatePoint(*s, loss, z, lr, m);
    }
    EXPECT_EQ(gAllocations - before, 0) << (s->IsLineTuner ? "line tuner" : "stepless");
  }
}
