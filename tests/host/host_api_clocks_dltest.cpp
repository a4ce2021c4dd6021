// The clocks a program reads, fixed by a host through the platform layer's C
// interface while the headless window system runs on its virtual clock: the
// time of day behind GET TICKS and the calendar time that seeds RANDOM
// NUMBER, both moving on with the virtual clock; both libraries loaded with
// dlopen.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/host_api_calls.h"

namespace {

using kptest::DlTask;

constexpr int32_t kGetTicks = 82;
constexpr int32_t kRandomNumber = 43;
constexpr int32_t kTenHalfPastMs = 10 * 3600 * 1000 + 500;  // 10:00:00.500
constexpr int64_t kCalendar = 1700000000;

class FixedClocks : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.kpplat_SelectBackend("headless"), 1); }
  void TearDown() override {
    run_time_.rt_CleanUpRunTime();
    host_.kpplat_UseRealClocks();
  }

  // Runs a fresh program whose main task is these lines; what it wrote.
  std::string Run(DlTask& main) {
    if (run_time_.Init({"main"}) != 0) return "<set-up failed>";
    run_time_.LoadMain(main);
    run_time_.Perform();
    std::string written = run_time_.cw_GetIOBuffer();
    run_time_.rt_CleanUpRunTime();
    return written;
  }
  std::string Ticks() {
    DlTask main;
    main.Command(kGetTicks).Command(kptest::dl_command::kWriteScreenNumber);
    return Run(main);
  }
  // Three random numbers of a run whose managers were made afresh (the seed is taken then).
  std::string ThreeRandomNumbers() {
    run_time_.rt_InitKP("");
    DlTask main;
    for (int i = 0; i < 3; ++i) {
      main.Command(kRandomNumber, "1, 1000000").Command(kptest::dl_command::kWriteScreenNumber);
      main.Command(kptest::dl_command::kLoadString, "\" \"").Command(kptest::dl_command::kWriteScreenString);
    }
    return Run(main);
  }

  kptest::HostApi host_;
  kptest::Library library_;
  kptest::DebuggerApi run_time_{library_};
};

TEST_F(FixedClocks, GetTicksReadsTheFixedTimeOfDayAndMovesOnWithTheVirtualClock) {
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, kTenHalfPastMs), 1);
  EXPECT_EQ(Ticks(), "2160030") << "60 * 36000 + (3 * 500) / 50";
  EXPECT_EQ(Ticks(), "2160030") << "no time has passed";
  host_.kpplat_RunFor(1500);
  EXPECT_EQ(Ticks(), "2160120");
  // The time of day wraps at midnight.
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 24 * 3600 * 1000 - 1), 1);
  host_.kpplat_RunFor(2);
  EXPECT_EQ(Ticks(), "0");
}

TEST_F(FixedClocks, TheFixedCalendarSeedsTheRandomNumbers) {
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  const std::string first = ThreeRandomNumbers();
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  EXPECT_EQ(ThreeRandomNumbers(), first) << "the same calendar time, the same numbers";
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar + 1, 0), 1);
  EXPECT_NE(ThreeRandomNumbers(), first);
  // 999 ms on, the calendar still reads the same second; a second on, the next.
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  host_.kpplat_RunFor(999);
  EXPECT_EQ(ThreeRandomNumbers(), first);
  host_.kpplat_RunFor(1);
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar + 1, 0), 1);
  const std::string next_second = ThreeRandomNumbers();
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  host_.kpplat_RunFor(1000);
  EXPECT_EQ(ThreeRandomNumbers(), next_second);
}

TEST_F(FixedClocks, OutOfRangeTimesAreRefusedAndAFreshWindowSystemBringsTheRealClocksBack) {
  for (const auto& [calendar, day_ms] :
       {std::pair<int64_t, int32_t>{kCalendar, -1}, {kCalendar, 24 * 3600 * 1000}, {INT64_MAX, 0}, {INT64_MIN, 0}}) {
    EXPECT_EQ(host_.kpplat_FixClocks(calendar, day_ms), 0) << calendar << " " << day_ms;
  }
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  const std::string fixed = ThreeRandomNumbers();
  ASSERT_EQ(host_.kpplat_FixClocks(kCalendar, 0), 1);
  ASSERT_EQ(host_.kpplat_SelectBackend("headless"), 1);
  // The real calendar is years past the fixed one, so it seeds other numbers.
  EXPECT_NE(ThreeRandomNumbers(), fixed);
  EXPECT_EQ(host_.kpplat_UseRealClocks(), 1);
}

}  // namespace
