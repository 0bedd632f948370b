/*
 * Runs at most one window-system timer per object, with zero standing for none.
 */
#include "platform/timer.h"

#include "platform/window_system.h"

namespace platform {

void Timer::Start(std::uint64_t intervalMilliseconds, std::function<void()> action) {
  Stop();
  number_ = Windows().StartTimer(intervalMilliseconds, std::move(action));
}

void Timer::Stop() {
  if (number_ == 0) return;
  // The number is cleared even when no window system is live.
  if (WindowSystem* system = detail::LiveWindowSystem()) system->StopTimer(number_);
  number_ = 0;
}

}  // namespace platform
