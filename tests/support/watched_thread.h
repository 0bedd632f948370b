#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

// A thread doing one piece of work, which a test can see waiting inside it. The kernel
// tells: a thread that waits sleeps, while one that merely runs slowly, on however slow a
// machine, is runnable. So a test that holds the waited-for work until it has seen the
// waiter asleep fails whenever the wait is taken out.
class WatchedThread {
 public:
  explicit WatchedThread(std::function<void()> work)
      : thread_([this, work = std::move(work)] {
          id_ = static_cast<pid_t>(::syscall(SYS_gettid));
          work();
          returned_ = true;
        }) {}
  ~WatchedThread() { Join(); }
  WatchedThread(const WatchedThread&) = delete;
  WatchedThread& operator=(const WatchedThread&) = delete;

  // True once the work is seen asleep, without a break, over a number of looks; false
  // when it returns first.
  bool SeenBlocked() {
    while (id_ == 0) std::this_thread::yield();
    int asleep = 0;
    while (!returned_) {
      if (State() == 'S') {
        if (++asleep == kLooks) return !returned_;
      } else {
        asleep = 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool Returned() const { return returned_; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  static constexpr int kLooks = 20;

  // The kernel's state letter of the thread; '?' once it has gone.
  char State() const {
    std::ifstream stat("/proc/self/task/" + std::to_string(id_.load()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t name = text.rfind(')');
    if (name == std::string::npos || name + 2 >= text.size()) return '?';
    return text[name + 2];
  }

  std::atomic<pid_t> id_{0};
  std::atomic<bool> returned_{false};
  std::thread thread_;
};
