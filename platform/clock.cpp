/*
 * Supplies the current time, random numbers and a monotonic millisecond count. Now takes the first
 * source that applies: a time set by SetFixedClock, the machine description's clock, then the
 * system's local time. The random generator is seeded on its first draw unless SeedRandom came
 * earlier. Both share one state behind a mutex, and the registered reset puts the choice of clock
 * and the seeding back to their beginnings.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <random>

#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace platform {

namespace {

struct ClockState {
  std::mutex mutex;
  bool clockChosen = false;  // set by SetFixedClock: the description no longer decides
  std::optional<DateTime> fixed;
  bool randomSeeded = false;
  std::mt19937 random;
};

ClockState& State() {
  // Never destroyed: sessions still ending at the program's exit may use it.
  static ClockState& state = *new ClockState;
  return state;
}

// Works in UTC through timegm and gmtime_r, so the machine's time zone can't shift the day.
// 2024-02-29 gives 4, a Thursday.
int Weekday(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  std::time_t t = timegm(&tm);
  std::tm out{};
  gmtime_r(&t, &out);
  return out.tm_wday;
}

// `month` must be 1 to 12, as it indexes the table. The year 2000 is a leap year by the rule of
// 400, 1900 is not.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The number before `end` (the rest of the text when `end` is 0), of 1 to `width` digits;
// the text is left after it.
std::optional<int> Field(std::string_view& text, std::size_t width, char end) {
  // On failure the text stays as it was; on success the separator is consumed as well, so calls in
  // sequence walk through "2024-02-29" part by part.
  std::size_t stop = end == 0 ? text.size() : text.find(end);
  if (stop == std::string_view::npos) return std::nullopt;
  std::string_view digits = text.substr(0, stop);
  if (digits.size() > width || !IsDigits(digits)) return std::nullopt;
  text.remove_prefix(end == 0 ? stop : stop + 1);
  return static_cast<int>(*LeadingNumber(digits));
}

std::optional<DateTime> DescriptionClock() {
  const MachineDescription* machine = detail::MachineIfReadable();
  std::optional<std::string> value = machine ? machine->Value("host", "clock") : std::nullopt;
  return value ? detail::ParseClock(*value) : std::nullopt;
}

// A seed in the description is cut to its low 32 bits. Without a number there, the counts of two
// clocks are mixed, so runs differ.
std::uint32_t DescriptionSeed() {
  if (const MachineDescription* machine = detail::MachineIfReadable()) {
    if (auto value = machine->Value("host", "random")) {
      if (auto number = ParseInteger(*value)) return static_cast<std::uint32_t>(*number);
    }
  }
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

namespace detail {

std::optional<DateTime> ParseClock(std::string_view text) {
  std::vector<std::string> parts = Words(text);
  if (parts.size() != 2) return std::nullopt;
  std::string_view date = parts[0];
  std::string_view time = parts[1];
  const bool hundredths = time.find('.') != std::string_view::npos;
  // The order of these calls matters, since each one takes its part off the front of `date` or
  // `time`. Failures are gathered and tested together below.
  auto year = Field(date, 4, '-');
  auto month = Field(date, 2, '-');
  auto day = Field(date, 2, 0);
  auto hours = Field(time, 2, ':');
  auto minutes = Field(time, 2, ':');
  auto seconds = Field(time, 2, hundredths ? '.' : 0);
  auto cc = hundredths ? Field(time, 2, 0) : std::optional<int>(0);
  if (!year || !month || !day || !hours || !minutes || !seconds || !cc) return std::nullopt;
  // The month is tested before the day, because DaysInMonth reads its table by month. 2023-02-29
  // is refused here, as that February has 28 days.
  if (*year < 1980 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
      *hours > 23 || *minutes > 59 || *seconds > 59) {
    return std::nullopt;
  }
  DateTime t;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  t.hours = *hours;
  t.minutes = *minutes;
  t.seconds = *seconds;
  t.hundredths = *cc;
  t.weekday = Weekday(t.year, t.month, t.day);
  return t;
}

}  // namespace detail

DateTime Now() {
  ClockState& state = State();
  // The lock covers only the look at the state. The mutex isn't recursive, so the description is
  // read after it is released.
  bool chosen;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    chosen = state.clockChosen;
    if (chosen && state.fixed) return *state.fixed;
  }
  // After SetFixedClock(nullopt) `chosen` is true with no fixed time, which skips the description
  // and leads to the system's clock.
  if (!chosen) {
    if (auto fixed = DescriptionClock()) return *fixed;
  }
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hours = tm.tm_hour;
  t.minutes = tm.tm_min;
  t.seconds = tm.tm_sec;
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // Whole hundredths, rounded down: 987 milliseconds give 98.
  t.hundredths = static_cast<int>(millis / 10);
  t.weekday = tm.tm_wday;
  return t;
}

void SetFixedClock(std::optional<DateTime> fixed) {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.clockChosen = true;
  // The caller's weekday is replaced by the one that belongs to the date, so the two can't
  // disagree.
  if (fixed) fixed->weekday = Weekday(fixed->year, fixed->month, fixed->day);
  state.fixed = fixed;
}

std::uint32_t RandomNumber(std::uint32_t bound) {
  // There is no number below 0 to return, and the modulo would divide by zero. No draw is used up.
  if (bound == 0) return 0;
  ClockState& state = State();
  bool seeded;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    seeded = state.randomSeeded;
  }
  std::uint32_t seed = seeded ? 0 : DescriptionSeed();
  std::lock_guard<std::mutex> lock(state.mutex);
  // Tested again because another thread may have seeded the generator while the lock was free;
  // seeding twice would restart its sequence.
  if (!state.randomSeeded) {
    state.random.seed(seed);
    state.randomSeeded = true;
  }
  // Plain modulo of a 32-bit draw keeps the sequence the same on every standard library.
  return static_cast<std::uint32_t>(state.random() % bound);
}

void SeedRandom(std::uint32_t seed) {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.random.seed(seed);
  state.randomSeeded = true;
}

// Only differences between two results mean anything, as the steady clock's starting point is
// unspecified. Changes to the system time don't affect it.
std::uint64_t MonotonicMilliseconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

namespace {

void ResetClockState() {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.clockChosen = false;
  state.fixed.reset();
  // The generator itself is left alone; the cleared flag makes the next draw seed it anew.
  state.randomSeeded = false;
}

// The initialiser is there for its effect: it hands over the reset function while the program's
// static objects are set up.
[[maybe_unused]] const bool kResetRegistered = detail::RegisterReset(detail::ResetScope::kDescription, ResetClockState);

}  // namespace

}  // namespace platform
