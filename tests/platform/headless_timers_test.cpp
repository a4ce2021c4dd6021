// Timers on the virtual clock: the minimum period, the order of ticks, and
// ticks delivered while a handler for an earlier one is still running.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_windows.h"
#include "platform/window_model/modal_boxes.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::WindowHandle;
namespace headless = platform::headless;

// Every test gets a newly installed system with its clock at 0, so expected tick times can be
// written as absolute numbers.
class TimersTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Install();  // a fresh system: the clock starts at 0
    ASSERT_EQ(platform::TimerClockMs(), 0u);
    window_ = platform::MakeTopLevelWindow(100, 100);
    platform::SetWindowHandler(window_, &events_);
  }
  void TearDown() override {
    headless::DestroyAllWindows();
    // The minimum period is not part of the window, so a test that changed it would affect the
    // next one; 0 brings back the default.
    platform::SetMinimumTimerPeriod(0);
  }

  // Filters by timer id alone, not by window. Windows that share this recorder need different ids
  // to be told apart.
  std::vector<uint64_t> TickTimes(uint32_t id) const {
    std::vector<uint64_t> times;
    for (const auto& e : events_.Of(WindowEventKind::kTimer)) {
      if (e.code == id) times.push_back(e.time);
    }
    return times;
  }

  kptest::WindowEvents events_;
  WindowHandle window_ = nullptr;
};

TEST_F(TimersTest, PeriodsBelowTheMinimumBecomeTheMinimum) {
  struct Case {
    uint32_t request;
    uint32_t minimum;  // 0: the default
    uint32_t run_ms;
    uint32_t period;
    size_t ticks;
  };
  const Case cases[] = {
      {1, 0, 100, 10, 10},  // the plug-in's 1 ms timer ticks every 10 ms
      {25, 0, 100, 25, 4}, {10, 0, 9, 10, 0}, {1, 1, 5, 1, 5}, {1, 15, 45, 15, 3},
  };
  for (const Case& c : cases) {
    // TickTimes reads everything recorded so far, so ticks of the previous row have to go first.
    events_.Clear();
    platform::SetMinimumTimerPeriod(c.minimum);
    EXPECT_EQ(platform::MinimumTimerPeriod(), c.minimum == 0 ? platform::kDefaultMinimumTimerPeriod : c.minimum);
    // The clock is not reset between rows, so each row measures from its own start.
    const uint64_t start = platform::TimerClockMs();
    ASSERT_EQ(platform::SetTimer(window_, 1002, c.request), 1002u);
    EXPECT_EQ(headless::TimerPeriod(window_, 1002), c.period);
    EXPECT_EQ(headless::RunFor(c.run_ms), c.ticks);
    const std::vector<uint64_t> times = TickTimes(1002);
    ASSERT_EQ(times.size(), c.ticks);
    // The first tick comes one full period after SetTimer. For a period of 25 run for 100 ms the
    // ticks fall at 25, 50, 75 and 100, so one due at the very end of the run counts.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], start + (i + 1) * c.period);
    // The clock reaches the end of the run even if no tick falls there, as in the row that runs 9
    // ms with a period of 10.
    EXPECT_EQ(platform::TimerClockMs(), start + c.run_ms);
    EXPECT_TRUE(platform::KillTimer(window_, 1002));
  }
}

TEST_F(TimersTest, TicksComeInOrderOfDueTime) {
  platform::SetTimer(window_, 1, 10);
  platform::SetTimer(window_, 2, 25);
  platform::SetTimer(window_, 3, 20);
  std::vector<uint32_t> order;
  std::vector<uint64_t> times;
  // Each Tick moves the clock to the next due time and delivers one message, so the two timers due
  // at 20 take two calls. Six calls end before timer 3's tick at 40.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(headless::Tick());
    order.push_back(events_.events.back().code);
    times.push_back(events_.events.back().time);
  }
  // 10: 1; 20: 1 then 3 (set earlier first); 25: 2; 30: 1; 40: 1 then 3.
  EXPECT_EQ(order, (std::vector<uint32_t>{1, 1, 3, 2, 1, 1}));
  EXPECT_EQ(times, (std::vector<uint64_t>{10, 20, 20, 25, 30, 40}));
}

TEST_F(TimersTest, SettingAgainReplacesAndKillingStops) {
  platform::SetTimer(window_, 7, 10);
  headless::RunFor(15);
  // The clock stands at 15, so the tick that was due at 20 is dropped and the next comes at 15 +
  // 30 = 45. The run ends at 55, before the one at 75.
  platform::SetTimer(window_, 7, 30);  // the next tick is 30 ms from now
  headless::RunFor(40);
  EXPECT_EQ(TickTimes(7), (std::vector<uint64_t>{10, 45}));
  EXPECT_TRUE(platform::KillTimer(window_, 7));
  EXPECT_FALSE(platform::KillTimer(window_, 7));
  EXPECT_EQ(headless::RunFor(100), 0u);
  EXPECT_FALSE(headless::Tick()) << "no timer left";
  EXPECT_EQ(platform::SetTimer(window_, 0, 10), 0u) << "id 0 is refused";
}

TEST_F(TimersTest, ATickArrivesWhileTheHandlerOfAnEarlierOneIsStillRunning) {
  // The first tick shows a message box; while it is open the clock runs 30 ms,
  // as a modal loop would, and the timer comes due inside the handler.
  platform::ModalBoxRecorder boxes(30);
  int depth = 0;
  std::vector<int> depth_at_tick;
  events_.OnEach(WindowEventKind::kTimer, [&](const kptest::WindowEvent&) {
    depth_at_tick.push_back(depth);
    // Only the first tick opens a box. If the ticks delivered inside it did the same, boxes would
    // nest without end.
    if (depth_at_tick.size() == 1) {
      ++depth;
      platform::ShowMessageBox(nullptr, "Error", "RT Debugging", platform::kMbOk);
      --depth;
    }
  });
  platform::SetTimer(window_, 1002, 1);
  // RunFor counts only the ticks it delivers itself; the three from inside the box appear in the
  // recorder but not in this 7.
  EXPECT_EQ(headless::RunFor(100), 7u) << "the outer run delivers 10, 50 .. 100; the box 20, 30, 40";
  EXPECT_EQ(TickTimes(1002), (std::vector<uint64_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(depth_at_tick, (std::vector<int>{0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, "RT Debugging");
  EXPECT_EQ(boxes.OpenBoxes(), 0);
}

TEST_F(TimersTest, RunUntilStopsWhenDoneOrWhenTimeRunsOut) {
  platform::SetTimer(window_, 1, 10);
  EXPECT_TRUE(headless::RunUntil([&] { return events_.events.size() >= 3; }, 1000));
  // The clock stops at the third tick instead of running on to the limit of 1000.
  EXPECT_EQ(platform::TimerClockMs(), 30u);
  // The limit counts from the current time: 30 + 25 = 55, which adds the ticks at 40 and 50.
  EXPECT_FALSE(headless::RunUntil([] { return false; }, 25));
  EXPECT_EQ(platform::TimerClockMs(), 55u);
  EXPECT_EQ(events_.events.size(), 5u);
  platform::KillTimer(window_, 1);
  EXPECT_FALSE(headless::RunUntil([] { return false; }, 1000)) << "no timer: nothing can change";
}

TEST_F(TimersTest, ADestroyedWindowsTimersNeverFire) {
  platform::WindowCreateParams p;
  p.parent = window_;
  p.handler = &events_;
  WindowHandle child = platform::MakeWindow(p);
  platform::SetTimer(child, 1, 10);
  platform::SetTimer(window_, 2, 10);
  // The child goes away from inside the parent's first tick.
  events_.OnEach(WindowEventKind::kTimer, [&](const kptest::WindowEvent& e) {
    // Timer 1 was set first, so the child still gets its tick at 10 before the parent's tick at
    // the same time destroys it.
    if (e.code == 2) platform::DestroyWindow(child);
  });
  headless::RunFor(50);
  EXPECT_EQ(TickTimes(1), (std::vector<uint64_t>{10}));
  EXPECT_EQ(TickTimes(2).size(), 5u);
}

}  // namespace
