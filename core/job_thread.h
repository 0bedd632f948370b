#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A background job on a thread of its own. Any number of callers, on any thread, may wait
// for its end; a wait returns at once when the job has ended or never started, and the
// object waits for the job before it goes away.
class JobThread {
 public:
  JobThread() = default;
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // Starts the job; false, starting nothing, when a job was started on this object before.
  bool Start(std::function<void()> job);
  // Returns when the job has ended. A job that waits for its own thread returns at once.
  void Wait();

  bool IsStarted() const { return started_; }
  bool HasEnded() const { return ended_; }

 private:
  std::thread thread_;
  std::mutex joinMutex_;
  std::atomic<bool> started_{false};
  std::atomic<bool> ended_{false};
  std::atomic<std::thread::id> jobThreadId_{};
};
