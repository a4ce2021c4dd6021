#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(Clock, TicksOfDayAtFixedTimes) {
  struct Case {
    int32_t h, m, s, ms;
    int32_t ticks;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {0, 0, 0, 16, 0},           // 48/50 rounds down
      {0, 0, 0, 17, 1},
      {0, 0, 1, 999, 119},
      {10, 0, 0, 500, 2160030},
      {23, 59, 59, 999, 5183999},
  };
  for (const Case& c : cases) {
    platform::FixedTimeOfDay fixed(c.h, c.m, c.s, c.ms);
    EXPECT_EQ(platform::TicksOfDay(platform::LocalTimeOfDay()), c.ticks)
        << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
  }
}

TEST(Clock, FixedTimeRestoresThePreviousSource) {
  platform::FixedTimeOfDay outer(1, 2, 3, 4);
  {
    platform::FixedTimeOfDay inner(5, 6, 7, 8);
    EXPECT_EQ(platform::LocalTimeOfDay().seconds, 5 * 3600 + 6 * 60 + 7);
    inner.Set(9, 0, 0, 1);
    EXPECT_EQ(platform::LocalTimeOfDay().milliseconds, 1);
  }
  EXPECT_EQ(platform::LocalTimeOfDay().seconds, 3723);
  EXPECT_EQ(platform::LocalTimeOfDay().milliseconds, 4);
}

// Sets the zone for the C library's local time while it lives.
class Zone {
 public:
  explicit Zone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~Zone() {
    if (had_) {
      ::setenv("TZ", saved_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(Clock, SecondsAreThoseElapsedSinceLocalMidnight) {
  struct Case {
    const char* zone;
    int64_t calendar;  // seconds since the epoch
    int32_t seconds;
  };
  const Case cases[] = {
      {"UTC0", 1700000000, 80000},                 // 2023-11-14 22:13:20 UTC
      {"UTC0", 1699920000, 0},                     // midnight itself
      {"UTC0", 1699919999, 86399},                 // the last second of a day
      {"EST5", 1700000000, 62000},                 // 17:13:20 five hours west
      // 2023-03-12 12:00 EDT: the clocks went forward at 2:00, so 11 hours have passed.
      {"EST5EDT,M3.2.0,M11.1.0", 1678636800, 11 * 3600},
      // 2023-11-05 23:30 EST: the clocks went back at 2:00, so 24.5 hours have passed.
      {"EST5EDT,M3.2.0,M11.1.0", 1699245000, 24 * 3600 + 1800},
  };
  for (const Case& c : cases) {
    Zone zone(c.zone);
    const platform::TimeOfDay t = platform::TimeOfDayAt(c.calendar, 250);
    EXPECT_EQ(t.seconds, c.seconds) << c.zone << " " << c.calendar;
    EXPECT_EQ(t.milliseconds, 250);
  }
}

}  // namespace
