#pragma once

#include <cstdint>
#include <optional>

// Time and chance come from here, so a test or the machine description ([host] "clock" =
// "YYYY-MM-DD hh:mm:ss.cc", "random" = seed) can fix them.
namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  int weekday = 0;  // 0 Sunday
};

DateTime Now();
void SetFixedClock(std::optional<DateTime> fixed);  // nullopt: the real clock

// A number in [0, bound); seeded from the machine description or the clock.
std::uint32_t RandomNumber(std::uint32_t bound);
void SeedRandom(std::uint32_t seed);

// Milliseconds on a monotonic clock (timeouts, thread waits).
std::uint64_t MonotonicMilliseconds();

}  // namespace platform
