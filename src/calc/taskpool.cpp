#include "calc/taskpool.h"

#include <algorithm>

#include "calc/mapcalc.h"

TTaskPool::TTaskPool(int32_t threadCount) : FThreadCount(std::max<int32_t>(1, threadCount)) {}

TTaskPool::~TTaskPool() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FClosing = true;
  }
  FQueued.notify_all();
  for (std::thread& t : FThreads) t.join();
}

void TTaskPool::Enqueue(TIndexedTaskJob& job, int32_t runners) {
  {
    std::lock_guard<std::mutex> lock(FLock);
    if (FClosing) return;
    if (FThreads.empty()) {
      FThreads.reserve(static_cast<size_t>(FThreadCount));
      for (int32_t i = 0; i < FThreadCount; ++i) FThreads.emplace_back([this] { Loop(); });
    }
    for (int32_t i = 0; i < runners; ++i) FQueue.push_back({&job, i});
  }
  if (runners == 1)
    FQueued.notify_one();
  else
    FQueued.notify_all();
}

void TTaskPool::Withdraw(TIndexedTaskJob& job, bool wait) {
  std::unique_lock<std::mutex> lock(FLock);
  job.FStopping = true;
  job.FStop.store(true, std::memory_order_relaxed);
  std::erase_if(FQueue, [&job](const TRunner& r) { return r.Job == &job; });
  if (wait) FLeft.wait(lock, [&job] { return job.FOnThreads == 0; });
}

void TTaskPool::Loop() {
  std::unique_lock<std::mutex> lock(FLock);
  for (;;) {
    FQueued.wait(lock, [this] { return FClosing || !FQueue.empty(); });
    if (FClosing) return;
    const TRunner runner = FQueue.front();
    FQueue.pop_front();
    TIndexedTaskJob& job = *runner.Job;
    ++job.FOnThreads;
    lock.unlock();
    const bool more = job.RunOne(runner.Id);
    lock.lock();
    --job.FOnThreads;
    // Back to the end of the queue, behind the other jobs' runners. This thread takes the
    // queue's front next, so no idle thread needs waking: threads only idle on an empty
    // queue.
    if (more && !job.FStopping && !FClosing)
      FQueue.push_back(runner);
    else if (job.FStopping && job.FOnThreads == 0)
      FLeft.notify_all();
    // Once the lock is released here a stopping job may be gone: nothing touches it after.
  }
}

TTaskPool& SharedTaskPool() {
  static TTaskPool pool(DefaultWorkerCount());
  return pool;
}

TIndexedTaskJob::TIndexedTaskJob(int32_t taskCount, TTask task, int32_t runnerLimit, TTaskPool& pool)
    : FPool(pool),
      FTask(std::move(task)),
      FTaskCount(std::max<int32_t>(0, taskCount)),
      FRunnerCount(std::min(runnerLimit > 0 ? runnerLimit : pool.ThreadCount(), FTaskCount)) {}

TIndexedTaskJob::~TIndexedTaskJob() { Stop(); }

void TIndexedTaskJob::Start() {
  if (FStarted || FRunnerCount == 0 || FStop.load(std::memory_order_relaxed)) return;
  FStarted = true;
  FPool.Enqueue(*this, FRunnerCount);
}

void TIndexedTaskJob::RequestStop() {
  if (FStarted)
    FPool.Withdraw(*this, false);
  else
    FStop.store(true, std::memory_order_relaxed);  // nothing queued; later Starts do nothing
  WakeWaiters();
}

void TIndexedTaskJob::Stop() {
  if (FStarted)
    FPool.Withdraw(*this, true);
  else
    FStop.store(true, std::memory_order_relaxed);
  WakeWaiters();
}

double TIndexedTaskJob::Progress() const {
  if (FTaskCount == 0) return 1.0;
  return static_cast<double>(std::min(Done(), FTaskCount)) / FTaskCount;
}

bool TIndexedTaskJob::RunOne(int32_t runner) {
  if (FStop.load(std::memory_order_relaxed)) return false;
  const int32_t index = FNext.fetch_add(1, std::memory_order_relaxed);
  if (index >= FTaskCount) return false;
  if (!FTask(index, runner)) return false;
  // Release: the task's slot is published with the count.
  if (FDone.fetch_add(1, std::memory_order_release) + 1 == FTaskCount) WakeWaiters();
  return FNext.load(std::memory_order_relaxed) < FTaskCount;
}

void TIndexedTaskJob::WakeWaiters() {
  // The lock orders this after a waiter's test of the count or the stop, so the signal
  // cannot fall between that test and its sleep. The job lives until this returns: its
  // stop waits for the task on this thread.
  { std::lock_guard<std::mutex> lock(FFinishLock); }
  FFinishedSignal.notify_all();
}

bool TIndexedTaskJob::WaitFinished(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(FFinishLock);
  FFinishedSignal.wait_for(lock, timeout,
                           [this] { return IsFinished() || FStop.load(std::memory_order_relaxed); });
  return IsFinished();
}
