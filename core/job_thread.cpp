/*
 * Runs one job on its own thread, joinMutex_ keeping start and join apart.
 */
#include "core/job_thread.h"

JobThread::~JobThread() { Wait(); }

bool JobThread::Start(std::function<void()> job) {
  std::lock_guard<std::mutex> lock(joinMutex_);
  if (started_) return false;
  started_ = true;
  thread_ = std::thread([this, job = std::move(job)] {
    jobThreadId_ = std::this_thread::get_id();
    job();
    ended_ = true;
  });
  return true;
}

void JobThread::Wait() {
  if (!started_ || jobThreadId_.load() == std::this_thread::get_id()) return;
  // A waiter that sees started_ early blocks here until Start has assigned thread_.
  std::lock_guard<std::mutex> lock(joinMutex_);
  if (thread_.joinable()) thread_.join();
}
