/*
 * Answers time queries through two replaceable functions, one for the time of day and one for
 * calendar seconds. The real time of day starts from WallClockMilliseconds and is measured from
 * local midnight by TimeOfDayAt. It doesn't consult the calendar source, so replacing one source
 * leaves the other alone. FixedTimeOfDay swaps the first source for its lifetime, so nested ones
 * must end in reverse order.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

TimeOfDay RealTimeOfDay() {
  const int64_t now_ms = WallClockMilliseconds();
  int64_t seconds = now_ms / 1000;
  int64_t ms = now_ms % 1000;
  // Division truncates toward zero: -1 ms gives 0 seconds and -1 ms, corrected here to -1 second
  // and 999 ms.
  if (ms < 0) {  // before the epoch: keep the milliseconds positive
    ms += 1000;
    --seconds;
  }
  return TimeOfDayAt(seconds, static_cast<int32_t>(ms));
}

TimeOfDaySource& Source() {
  // Built on first use, so a source can be installed even while other globals are still being
  // initialised.
  static TimeOfDaySource source = RealTimeOfDay;
  return source;
}

}  // namespace

TimeOfDay LocalTimeOfDay() {
  // Calling a copy keeps the running function alive if it installs another source itself.
  TimeOfDaySource source = Source();
  return source();
}

TimeOfDaySource SetTimeOfDaySource(TimeOfDaySource source) {
  TimeOfDaySource previous = Source();
  Source() = source ? std::move(source) : TimeOfDaySource(RealTimeOfDay);
  return previous;
}

TimeOfDay TimeOfDayAt(int64_t calendar_seconds, int32_t milliseconds) {
  TimeOfDay result;
  result.milliseconds = milliseconds;
  const std::time_t now = static_cast<std::time_t>(calendar_seconds);
  // The run time is single-threaded; localtime's shared buffer is read at once.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return result;
  std::tm midnight = *local;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 0;
  midnight.tm_isdst = -1;  // let the library tell whether midnight was summer time
  const std::time_t start = std::mktime(&midnight);
  // Without a midnight to measure from, the clock reading is used: 14:30:05 gives 52205.
  if (start == static_cast<std::time_t>(-1)) {
    result.seconds = local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
    return result;
  }
  // Measured as a difference, not from the hour shown: if clocks skipped from 2 to 3 that night,
  // noon gives 39600, not 43200.
  const double elapsed = std::difftime(now, start);
  if (elapsed < 0) return result;
  result.seconds = static_cast<int32_t>(std::trunc(elapsed));
  return result;
}

// Integer division rounds down, so 999 ms adds 59 ticks and never reaches the next second; 1 s 500
// ms gives 90.
int32_t TicksOfDay(const TimeOfDay& time) { return 60 * time.seconds + (3 * time.milliseconds) / 50; }

namespace {

int64_t RealCalendarSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

CalendarSource& Calendar() {
  static CalendarSource source = RealCalendarSeconds;
  return source;
}

}  // namespace

int64_t CalendarSeconds() {
  CalendarSource source = Calendar();
  return source();
}

CalendarSource SetCalendarSource(CalendarSource source) {
  CalendarSource previous = Calendar();
  Calendar() = source ? std::move(source) : CalendarSource(RealCalendarSeconds);
  return previous;
}

int64_t WallClockMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

FixedTimeOfDay::FixedTimeOfDay(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  Set(hours, minutes, seconds, milliseconds);
  // The source reads time_ through this, so a later Set takes effect at once and the object must
  // stay in place while installed.
  previous_ = SetTimeOfDaySource([this] { return time_; });
}

FixedTimeOfDay::~FixedTimeOfDay() { SetTimeOfDaySource(previous_); }

void FixedTimeOfDay::Set(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  time_.seconds = hours * 3600 + minutes * 60 + seconds;
  time_.milliseconds = milliseconds;
}

}  // namespace platform
