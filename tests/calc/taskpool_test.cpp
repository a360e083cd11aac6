// The shared task pool and its jobs of indexed tasks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "calc/taskpool.h"

namespace {

using namespace std::chrono_literals;

void WaitUntil(const std::function<bool()>& done) {
  while (!done()) std::this_thread::sleep_for(1ms);
}

// Counts, per index, how often a task ran, and how many run at this moment.
struct TTaskLog {
  explicit TTaskLog(int32_t n) : Runs(static_cast<size_t>(n)) {}
  std::vector<std::atomic<int32_t>> Runs;
  std::atomic<int32_t> Calls{0};
  std::atomic<int32_t> Running{0};
  std::atomic<int32_t> MostAtOnce{0};

  // A task that takes `pause` and notes what it saw.
  TIndexedTaskJob::TTask Task(std::chrono::microseconds pause = 0us) {
    return [this, pause](int32_t index, int32_t) {
      const int32_t now = Running.fetch_add(1) + 1;
      int32_t most = MostAtOnce.load();
      while (now > most && !MostAtOnce.compare_exchange_weak(most, now)) {
      }
      Runs[static_cast<size_t>(index)].fetch_add(1);
      Calls.fetch_add(1);
      if (pause > 0us) std::this_thread::sleep_for(pause);
      Running.fetch_sub(1);
      return true;
    };
  }
};

TEST(TaskPool, EveryTaskRunsExactlyOnce) {
  struct TCase {
    const char* Name;
    int32_t Tasks;
    int32_t Limit;
    int32_t PoolThreads;
  };
  const TCase cases[] = {
      {"no tasks", 0, 0, 2},          {"one task, many runners", 1, 8, 3},
      {"default runners", 2000, 0, 3}, {"one runner", 500, 1, 3},
      {"more runners than threads", 1000, 7, 2}, {"single-thread pool", 300, 4, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTaskPool pool(c.PoolThreads);
    TTaskLog log(c.Tasks);
    TIndexedTaskJob job(c.Tasks, log.Task(), c.Limit, pool);
    EXPECT_EQ(job.IsFinished(), c.Tasks == 0);
    job.Start();
    job.Start();  // a second Start adds no runners
    WaitUntil([&] { return job.IsFinished(); });
    EXPECT_EQ(job.Done(), c.Tasks);
    EXPECT_EQ(job.Progress(), 1.0);
    job.Stop();  // after the end: nothing left to wait for
    EXPECT_EQ(log.Calls.load(), c.Tasks);
    for (int32_t i = 0; i < c.Tasks; ++i) ASSERT_EQ(log.Runs[static_cast<size_t>(i)].load(), 1) << "task " << i;
  }
}

// The task that completes a job wakes a caller waiting for it; a stop wakes it too, with
// the job unfinished, however long the caller meant to wait.
TEST(TaskPool, WaitFinishedWakesOnTheLastTaskAndOnStop) {
  TTaskPool pool(3);
  TTaskLog log(400);
  TIndexedTaskJob job(400, log.Task(20us), 0, pool);
  EXPECT_FALSE(job.WaitFinished(1ms));  // not started
  job.Start();
  while (!job.WaitFinished(1h)) {
  }
  EXPECT_EQ(job.Done(), 400);
  EXPECT_EQ(log.Calls.load(), 400);
  TIndexedTaskJob none(0, log.Task(), 0, pool);
  EXPECT_TRUE(none.WaitFinished(0ms));

  std::atomic<bool> release{false};
  TIndexedTaskJob blocked(
      50,
      [&](int32_t, int32_t) {
        while (!release.load()) std::this_thread::sleep_for(1ms);
        return true;
      },
      1, pool);
  blocked.Start();
  std::thread stopper([&] {
    std::this_thread::sleep_for(20ms);
    blocked.RequestStop();
    release.store(true);
  });
  EXPECT_FALSE(blocked.WaitFinished(1h));
  stopper.join();
  blocked.Stop();
  EXPECT_LT(blocked.Done(), 50);
}

TEST(TaskPool, ARunnerLimitCapsTheTasksRunningAtOnce) {
  TTaskPool pool(3);
  for (const int32_t limit : {1, 2}) {
    SCOPED_TRACE(limit);
    TTaskLog log(60);
    TIndexedTaskJob job(60, log.Task(200us), limit, pool);
    EXPECT_EQ(job.RunnerCount(), limit);
    job.Start();
    WaitUntil([&] { return job.IsFinished(); });
    EXPECT_LE(log.MostAtOnce.load(), limit);
  }
  TIndexedTaskJob few(2, [](int32_t, int32_t) { return true; }, 0, pool);
  EXPECT_EQ(few.RunnerCount(), 2);  // never more runners than tasks
  TIndexedTaskJob byThreads(100, [](int32_t, int32_t) { return true; }, 0, pool);
  EXPECT_EQ(byThreads.RunnerCount(), 3);
}

// A runner is on one thread at a time, so scratch space per runner needs no lock.
TEST(TaskPool, ARunnerIsNeverOnTwoThreadsAtOnce) {
  TTaskPool pool(4);
  constexpr int32_t kRunners = 3;
  std::vector<std::atomic<int32_t>> busy(kRunners);
  std::atomic<int32_t> clashes{0};
  TIndexedTaskJob job(
      3000,
      [&](int32_t, int32_t runner) {
        if (runner < 0 || runner >= kRunners || busy[static_cast<size_t>(runner)].fetch_add(1) != 0) ++clashes;
        std::this_thread::yield();
        busy[static_cast<size_t>(runner)].fetch_sub(1);
        return true;
      },
      kRunners, pool);
  job.Start();
  WaitUntil([&] { return job.IsFinished(); });
  EXPECT_EQ(clashes.load(), 0);
}

TEST(TaskPool, NoTaskRunsAfterStopOrTheDestructorReturns) {
  TTaskPool pool(2);
  constexpr int32_t kTasks = 100000;  // far more than can run before the stop
  for (const bool viaDestructor : {false, true}) {
    SCOPED_TRACE(viaDestructor ? "destructor" : "Stop");
    TTaskLog log(kTasks);
    auto job = std::make_unique<TIndexedTaskJob>(kTasks, log.Task(100us), 0, pool);
    job->Start();
    WaitUntil([&] { return log.Calls.load() >= 20; });
    if (viaDestructor) {
      job.reset();
    } else {
      job->Stop();
      EXPECT_FALSE(job->IsFinished());
      EXPECT_LT(job->Progress(), 1.0);
      job->Start();  // a stopped job stays stopped
    }
    EXPECT_EQ(log.Running.load(), 0);
    const int32_t calls = log.Calls.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(log.Calls.load(), calls);
    EXPECT_LT(calls, kTasks);
  }
}

// A task that gives up on seeing the stop is not counted as done.
TEST(TaskPool, ATaskCutShortByTheStopIsNotCounted) {
  TTaskPool pool(1);
  std::atomic<bool> entered{false};
  TIndexedTaskJob* self = nullptr;
  TIndexedTaskJob job(
      1,
      [&](int32_t, int32_t) {
        entered = true;
        while (!self->StopFlag().load()) std::this_thread::sleep_for(100us);
        return false;
      },
      0, pool);
  self = &job;
  job.Start();
  WaitUntil([&] { return entered.load(); });
  job.Stop();
  EXPECT_EQ(job.Done(), 0);
  EXPECT_FALSE(job.IsFinished());
}

TEST(TaskPool, NeverStartedAndStopRequestedJobs) {
  TTaskPool pool(2);
  TTaskLog log(10);
  {
    TIndexedTaskJob never(10, log.Task(), 0, pool);  // destroyed without a Start
  }
  TIndexedTaskJob stoppedFirst(10, log.Task(), 0, pool);
  stoppedFirst.Stop();
  stoppedFirst.Start();
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(log.Calls.load(), 0);
  EXPECT_EQ(stoppedFirst.Progress(), 0.0);

  // RequestStop does not wait; the destructor then waits for the task in work.
  TTaskLog slow(1000);
  {
    TIndexedTaskJob job(1000, slow.Task(1ms), 0, pool);
    job.Start();
    WaitUntil([&] { return slow.Calls.load() >= 1; });
    job.RequestStop();
  }
  EXPECT_EQ(slow.Running.load(), 0);
  EXPECT_LT(slow.Calls.load(), 1000);
}

TEST(TaskPool, TwoJobsAtOnceBothFinish) {
  TTaskPool pool(2);
  TTaskLog a(700);
  TTaskLog b(400);
  TIndexedTaskJob jobA(700, a.Task(20us), 0, pool);
  TIndexedTaskJob jobB(400, b.Task(), 3, pool);
  jobA.Start();
  jobB.Start();
  WaitUntil([&] { return jobA.IsFinished() && jobB.IsFinished(); });
  EXPECT_EQ(a.Calls.load(), 700);
  EXPECT_EQ(b.Calls.load(), 400);
}

// A long job started first must not keep a short one waiting until it is done.
TEST(TaskPool, AShortJobFinishesWhileALongOneRuns) {
  TTaskPool pool(2);
  constexpr int32_t kLong = 200000;  // about ten seconds of work on two threads
  TTaskLog longLog(kLong);
  TTaskLog shortLog(30);
  TIndexedTaskJob longJob(kLong, longLog.Task(100us), 0, pool);
  TIndexedTaskJob shortJob(30, shortLog.Task(100us), 0, pool);
  longJob.Start();
  WaitUntil([&] { return longLog.Calls.load() >= 10; });
  shortJob.Start();
  WaitUntil([&] { return shortJob.IsFinished(); });
  EXPECT_FALSE(longJob.IsFinished());
  EXPECT_GT(longJob.Done(), 0);
  longJob.Stop();
}

// Stopping a job whose runners wait behind another job's long tasks takes them out of
// the queue without waiting for the other job.
TEST(TaskPool, StopWhileThePoolIsBusyWithAnotherJob) {
  TTaskPool pool(2);
  std::atomic<bool> release{false};
  std::atomic<int32_t> blocked{0};
  TIndexedTaskJob busy(
      2,
      [&](int32_t, int32_t) {
        ++blocked;
        while (!release.load()) std::this_thread::sleep_for(100us);
        return true;
      },
      0, pool);
  busy.Start();
  WaitUntil([&] { return blocked.load() == 2; });  // both threads held

  TTaskLog waiting(50);
  {
    TIndexedTaskJob queued(50, waiting.Task(), 0, pool);
    queued.Start();
    queued.Stop();
  }
  {
    TIndexedTaskJob destroyed(50, waiting.Task(), 0, pool);
    destroyed.Start();
  }
  EXPECT_EQ(waiting.Calls.load(), 0);
  release = true;
  WaitUntil([&] { return busy.IsFinished(); });
}

// Results written by the tasks into their own slots are all visible once the job
// reports finished.
TEST(TaskPool, SlotsAreVisibleWhenFinished) {
  constexpr int32_t kTasks = 5000;
  std::vector<int64_t> slots(kTasks, 0);
  TIndexedTaskJob job(
      kTasks,
      [&slots](int32_t i, int32_t) {
        slots[static_cast<size_t>(i)] = static_cast<int64_t>(i) * i + 1;
        return true;
      },
      0);
  job.Start();
  WaitUntil([&] { return job.IsFinished(); });
  for (int32_t i = 0; i < kTasks; ++i) ASSERT_EQ(slots[static_cast<size_t>(i)], static_cast<int64_t>(i) * i + 1);
}

}  // namespace
