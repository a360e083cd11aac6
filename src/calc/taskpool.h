// One set of worker threads for the jobs made of independent, indexed tasks (the
// cable-length sweep, the tuner ranking, the result table), so that two such jobs at
// once share the processors instead of each starting a thread per processor.
//
// A job has a few runners. A runner sits in the pool's queue; a pool thread takes it,
// runs one task of its job and puts it back at the end of the queue, behind the runners
// of every other job. So a long job never holds up a short one until it is done: both
// progress, task by task. The only lock is taken once per task handed out, never inside
// a task.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TIndexedTaskJob;

class TTaskPool {
 public:
  // The threads start with the first job, not before.
  explicit TTaskPool(int32_t threadCount);
  // Lets each thread finish the task it is on and joins them. Every job on the pool must
  // have ended (been stopped or destroyed) before.
  ~TTaskPool();
  TTaskPool(const TTaskPool&) = delete;
  TTaskPool& operator=(const TTaskPool&) = delete;

  int32_t ThreadCount() const { return FThreadCount; }

 private:
  friend class TIndexedTaskJob;
  struct TRunner {
    TIndexedTaskJob* Job = nullptr;
    int32_t Id = 0;
  };

  void Enqueue(TIndexedTaskJob& job, int32_t runners);
  // Sets the job's stop and takes its runners out of the queue; with `wait`, also waits
  // until none of them is on a thread.
  void Withdraw(TIndexedTaskJob& job, bool wait);
  void Loop();

  const int32_t FThreadCount;
  std::mutex FLock;
  std::condition_variable FQueued;  // a runner was queued, or the pool closes
  std::condition_variable FLeft;    // a runner of a stopping job left its thread
  std::deque<TRunner> FQueue;
  std::vector<std::thread> FThreads;
  bool FClosing = false;
};

// The process's pool, with DefaultWorkerCount() threads; they are joined at exit.
TTaskPool& SharedTaskPool();

// Tasks 0 … count-1 on a pool, each run exactly once unless the job is stopped. A task
// writes its result into a slot of its own; Done() and IsFinished() read with acquire
// semantics, so every slot of a counted task is visible to the reader afterwards.
class TIndexedTaskJob {
 public:
  // Runs task `index` on behalf of runner `runner` (0 … RunnerCount()-1); one runner is
  // never on two threads at once, so per-runner scratch space needs no lock. Returns
  // false only when it saw StopFlag() and left its slot unfinished: it is then not
  // counted as done. A task must not stop or destroy its own job.
  using TTask = std::function<bool(int32_t index, int32_t runner)>;

  // runnerLimit 0: as many runners as the pool has threads; otherwise at most that many
  // of the job's tasks run at once. Never more runners than tasks.
  TIndexedTaskJob(int32_t taskCount, TTask task, int32_t runnerLimit = 0, TTaskPool& pool = SharedTaskPool());
  // Stops: no task of the job runs once the destructor returns.
  ~TIndexedTaskJob();
  TIndexedTaskJob(const TIndexedTaskJob&) = delete;
  TIndexedTaskJob& operator=(const TIndexedTaskJob&) = delete;

  // Queues the runners; once only, and not after a stop.
  void Start();
  // Asks the job to stop without waiting: runners leave after the task each is on, and
  // the queued ones never run.
  void RequestStop();
  // As RequestStop, then waits for the tasks still running (about one task's time, also
  // while the pool is busy with other jobs). A stopped job stays stopped.
  void Stop();

  // A long task polls this to end early after a stop.
  const std::atomic<bool>& StopFlag() const { return FStop; }
  int32_t TaskCount() const { return FTaskCount; }
  int32_t RunnerCount() const { return FRunnerCount; }
  int32_t Done() const { return FDone.load(std::memory_order_acquire); }
  bool IsFinished() const { return Done() >= FTaskCount; }
  // Blocks until every task is done, the job is stopped, or `timeout` has passed; true once
  // finished. The task that completes the job wakes the caller at once.
  bool WaitFinished(std::chrono::milliseconds timeout) const;
  // 0 … 1; 1 for a job without tasks.
  double Progress() const;

 private:
  friend class TTaskPool;
  // One task for a runner; false when the runner has nothing more to take.
  bool RunOne(int32_t runner);
  void WakeWaiters();

  TTaskPool& FPool;
  const TTask FTask;
  const int32_t FTaskCount;
  const int32_t FRunnerCount;
  std::atomic<int32_t> FNext{0};
  std::atomic<int32_t> FDone{0};
  std::atomic<bool> FStop{false};
  bool FStarted = false;  // the caller's thread only
  // Taken only when the last task is counted, on a stop, and by WaitFinished.
  mutable std::mutex FFinishLock;
  mutable std::condition_variable FFinishedSignal;
  // Guarded by the pool's lock:
  bool FStopping = false;
  int32_t FOnThreads = 0;
};
