// The event loop a host without one of its own asks for (RunEvents) on the
// desktop view: real timers come in it, and it returns when the host's
// condition holds or its time is up.
#include <gtest/gtest.h>

#include "host/windows/child_window.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_system.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;

TEST(ViewEvents, TimersComeInTheLoopUntilTheHostIsDone) {
  kptest::WindowEvents events;
  const platform::WindowHandle top = platform::MakeTopLevelWindow(100, 100, "events");
  platform::SetWindowHandler(top, &events);
  platform::SetTimer(top, 5, 1);
  EXPECT_TRUE(platform::CurrentWindowSystem().RunEvents(
      20000, [&] { return events.Of(WindowEventKind::kTimer).size() >= 3; }));
  EXPECT_GE(events.Of(WindowEventKind::kTimer).size(), 3u);
  // Never done: the loop gives up when its time is up.
  EXPECT_FALSE(platform::CurrentWindowSystem().RunEvents(30, [] { return false; }));
  platform::DestroyWindow(top);
}

}  // namespace
