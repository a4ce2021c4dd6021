// The clocks of the system: the local time of day behind GET TICKS, the
// calendar time that seeds the random numbers, and a millisecond wall clock.
// The time of day can be fixed by tests through a replaceable source.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct TimeOfDay {
  int32_t seconds = 0;       // whole seconds elapsed since local midnight of today
  int32_t milliseconds = 0;  // the millisecond part of the current second, 0 to 999
};

using TimeOfDaySource = std::function<TimeOfDay()>;

// The current local time of day, from the installed source (the real clock
// unless a test installed another).
TimeOfDay LocalTimeOfDay();

// Installs a source of the time of day (an empty one restores the real clock)
// and returns the previous one.
TimeOfDaySource SetTimeOfDaySource(TimeOfDaySource source);

// The real clock's reading: the seconds elapsed between local midnight of the
// day that holds the calendar time and that time (so a day on which the clocks
// change has one hour more or less), and the given milliseconds.
TimeOfDay TimeOfDayAt(int64_t calendar_seconds, int32_t milliseconds);

// The time of day in sixtieths of a second: 60 * seconds + (3 * ms) / 50.
int32_t TicksOfDay(const TimeOfDay& time);

// Seconds since the epoch of the calendar (time(NULL)), from the installed
// calendar source (the real clock unless a host installed another).
int64_t CalendarSeconds();

// Installs a source of the calendar time in seconds (an empty one restores the
// real clock) and returns the previous one. A host that runs on a virtual
// clock installs one, so that the seed of the random numbers follows it too.
using CalendarSource = std::function<int64_t()>;
CalendarSource SetCalendarSource(CalendarSource source);

// Milliseconds since the epoch of the calendar, from the wall clock.
int64_t WallClockMilliseconds();

// Fixes the time of day while it lives; restores the previous source after.
class FixedTimeOfDay {
 public:
  FixedTimeOfDay(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);
  ~FixedTimeOfDay();
  FixedTimeOfDay(const FixedTimeOfDay&) = delete;
  FixedTimeOfDay& operator=(const FixedTimeOfDay&) = delete;

  void Set(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);

 private:
  TimeOfDay time_;
  TimeOfDaySource previous_;
};

}  // namespace platform
