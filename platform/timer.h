#pragma once

#include <cstdint>
#include <functional>

// The class library's timer: a function run on the window thread every interval of the
// window system's virtual clock (WindowSystem::AdvanceClock moves it).
namespace platform {

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { Stop(); }

  void Start(std::uint64_t intervalMilliseconds, std::function<void()> action);
  void Stop();
  bool IsStarted() const { return number_ != 0; }

 private:
  int number_ = 0;
};

}  // namespace platform
