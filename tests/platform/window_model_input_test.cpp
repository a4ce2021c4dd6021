// The window model's input entry point, as a view feeds it: mouse buttons at
// a point of a top-level window (the model's hit test picks the window), keys
// down and up, typed characters, and time advanced on a real clock.
#include <gtest/gtest.h>

#include <vector>

#include "host/windows/child_window.h"
#include "platform/headless/headless_windows.h"
#include "platform/timers.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "tests/support/fresh_window_model.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::MouseButton;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::WindowKind;

class ModelInput : public testing::Test {
 protected:
  void SetUp() override {
    kptest::InstallFreshWindowModel();
    model_ = platform::CurrentWindowModel();
    ASSERT_NE(model_, nullptr);
    top_ = platform::MakeTopLevelWindow(400, 300);
    platform::SetWindowHandler(top_, &top_events_);
  }

  WindowHandle Make(WindowKind kind, Rect rect, WindowHandle parent, int32_t id, uint32_t style = 0x50000000,
                    platform::WindowHandler* handler = nullptr) {
    return CreateChildWindow(kind, "", style, rect, parent, id, handler);
  }

  bool Click(Point point, MouseButton button = MouseButton::kLeft, uint32_t modifiers = 0) {
    const bool down = model_->MouseDown(top_, point, button, modifiers);
    const bool up = model_->MouseUp(top_, point, button, modifiers);
    return down && up;
  }

  platform::WindowModel* model_ = nullptr;
  WindowHandle top_ = nullptr;
  kptest::WindowEvents top_events_;
};

TEST_F(ModelInput, AClickReachesTheTopmostWindowUnderThePoint) {
  kptest::WindowEvents lower_events;
  kptest::WindowEvents upper_events;
  // Two framed windows that overlap; the one made later is on top.
  const WindowHandle lower = Make(WindowKind::kGeneric, {0, 0, 200, 200}, top_, 1, 0x50C00000, &lower_events);
  const WindowHandle upper = Make(WindowKind::kGeneric, {100, 100, 300, 300}, top_, 2, 0x50C00000, &upper_events);
  struct Case {
    Point point;
    WindowHandle reached;
    Point local;
  };
  const Case cases[] = {
      {{50, 50}, lower, {47, 29}},      // lower's client area (frame 3, caption 18)
      {{150, 150}, upper, {47, 29}},    // where both are: the upper one
      {{350, 20}, top_, {350, 20}},     // neither: the top-level window itself
  };
  for (const Case& c : cases) {
    lower_events.Clear();
    upper_events.Clear();
    top_events_.Clear();
    ASSERT_TRUE(Click(c.point)) << c.point.x;
    kptest::WindowEvents& got = c.reached == lower ? lower_events : c.reached == upper ? upper_events : top_events_;
    ASSERT_EQ(got.Of(WindowEventKind::kLButtonDown).size(), 1u) << c.point.x;
    EXPECT_EQ(got.Of(WindowEventKind::kLButtonDown)[0].point, c.local);
    EXPECT_EQ(lower_events.events.size() + upper_events.events.size() + top_events_.events.size(), 1u);
  }
  // Restacked, the lower window takes the shared place.
  platform::BringWindowToTop(lower);
  lower_events.Clear();
  upper_events.Clear();
  Click({150, 150}, MouseButton::kRight, platform::kModControl);
  ASSERT_EQ(lower_events.Of(WindowEventKind::kRButtonDown).size(), 1u);
  EXPECT_EQ(lower_events.events[0].code, platform::kMkRButton | platform::kMkControl);
  EXPECT_TRUE(upper_events.events.empty());
  // A press on a window's caption bar or frame reaches nothing; outside the client area neither.
  EXPECT_FALSE(model_->MouseDown(top_, {50, 10}, MouseButton::kLeft, 0));
  EXPECT_FALSE(model_->MouseDown(top_, {400, 10}, MouseButton::kLeft, 0));
  EXPECT_FALSE(model_->MouseDown(lower, {5, 5}, MouseButton::kLeft, 0)) << "not a top-level window";
}

TEST_F(ModelInput, HiddenWindowsLetClicksThroughDisabledOnesSwallowThemStaticsPassThem) {
  kptest::WindowEvents under_events;
  kptest::WindowEvents over_events;
  const WindowHandle under = Make(WindowKind::kGeneric, {0, 0, 100, 100}, top_, 1, 0x50000000, &under_events);
  const WindowHandle over = Make(WindowKind::kGeneric, {0, 0, 100, 100}, top_, 2, 0x50000000, &over_events);
  const WindowHandle text = Make(WindowKind::kStatic, {0, 0, 100, 100}, top_, 3);  // on top of both
  Click({10, 10});
  EXPECT_EQ(over_events.Of(WindowEventKind::kLButtonDown).size(), 1u) << "the static lets the click through";
  platform::ShowWindow(over, false);
  Click({10, 10});
  EXPECT_EQ(under_events.Of(WindowEventKind::kLButtonDown).size(), 1u) << "the hidden window is not there";
  platform::ShowWindow(over, true);
  platform::EnableWindow(over, false);
  EXPECT_FALSE(Click({10, 10}));
  EXPECT_EQ(under_events.Of(WindowEventKind::kLButtonDown).size(), 1u) << "the disabled window takes the click";
  EXPECT_EQ(over_events.Of(WindowEventKind::kLButtonDown).size(), 1u);
  EXPECT_EQ(platform::ChildWindowFromPoint(top_, {10, 10}), text) << "the window layer's own call names what is on top";
  EXPECT_NE(under, over);
}

TEST_F(ModelInput, AButtonClicksOnlyWhenTheReleaseIsOnIt) {
  const WindowHandle button = Make(WindowKind::kPushButton, {10, 10, 60, 35}, top_, 7);
  // Down on it, up on it: one command.
  ASSERT_TRUE(model_->MouseDown(top_, {20, 20}, MouseButton::kLeft, 0));
  EXPECT_TRUE(model_->WindowRecord(button)->pressed);
  EXPECT_LT(platform::GetKeyState(1), 0) << "the left button is down until it is let go";
  EXPECT_TRUE(top_events_.Of(WindowEventKind::kCommand).empty()) << "the press alone does nothing";
  ASSERT_TRUE(model_->MouseUp(top_, {50, 30}, MouseButton::kLeft, 0));
  EXPECT_EQ(platform::GetKeyState(1), 0);
  ASSERT_EQ(top_events_.Of(WindowEventKind::kCommand).size(), 1u);
  EXPECT_EQ(top_events_.Of(WindowEventKind::kCommand)[0].code, 7u);
  // Down on it, up elsewhere: the button comes up without a command.
  model_->MouseDown(top_, {20, 20}, MouseButton::kLeft, 0);
  EXPECT_FALSE(model_->MouseUp(top_, {200, 200}, MouseButton::kLeft, 0));
  EXPECT_FALSE(model_->WindowRecord(button)->pressed);
  EXPECT_EQ(top_events_.Of(WindowEventKind::kCommand).size(), 1u);
  // Down elsewhere, up on it: nothing either.
  model_->MouseDown(top_, {200, 200}, MouseButton::kLeft, 0);
  model_->MouseUp(top_, {20, 20}, MouseButton::kLeft, 0);
  EXPECT_EQ(top_events_.Of(WindowEventKind::kCommand).size(), 1u);
  // A right click never clicks a button.
  Click({20, 20}, MouseButton::kRight);
  EXPECT_EQ(top_events_.Of(WindowEventKind::kCommand).size(), 1u);
}

TEST_F(ModelInput, KeysStayDownUntilTheyGoUpAndModifiersHoldForTheirEvent) {
  kptest::WindowEvents events;
  const WindowHandle window = Make(WindowKind::kGeneric, {0, 0, 100, 100}, top_, 1, 0x50000000, &events);
  platform::SetFocus(window);
  // Shift goes down as a key of its own, then A: A's message sees shift down.
  ASSERT_TRUE(model_->KeyDown(platform::kVkShift, 0));
  ASSERT_TRUE(model_->KeyDown('A', platform::kModShift));
  EXPECT_LT(platform::GetKeyState(platform::kVkShift), 0);
  EXPECT_LT(platform::GetKeyState('A'), 0);
  model_->KeyUp('A', platform::kModShift);
  model_->KeyUp(platform::kVkShift, 0);
  EXPECT_EQ(platform::GetKeyState('A'), 0);
  EXPECT_EQ(platform::GetKeyState(platform::kVkShift), 0);
  const auto keys = events.Of(WindowEventKind::kKeyDown);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].code, static_cast<uint32_t>('A'));
  EXPECT_TRUE(keys[1].shift);
  // Control given with an event only: down for that event, up after it.
  model_->KeyDown(platform::kVkLeft, platform::kModControl);
  EXPECT_TRUE(events.events.back().control_key);
  EXPECT_EQ(platform::GetKeyState(platform::kVkControl), 0);
  model_->KeyUp(platform::kVkLeft, 0);
}

TEST_F(ModelInput, WhatAKeyTypesGoesToTheWindowThatGotTheKey) {
  kptest::WindowEvents first_events;
  kptest::WindowEvents second_events;
  const WindowHandle first = Make(WindowKind::kGeneric, {0, 0, 100, 100}, top_, 1, 0x50000000, &first_events);
  const WindowHandle second = Make(WindowKind::kGeneric, {100, 0, 200, 100}, top_, 2, 0x50000000, &second_events);
  platform::SetFocus(first);
  // The key's own message moves the focus; its character still goes to the first window.
  first_events.OnEach(WindowEventKind::kKeyDown, [&](const kptest::WindowEvent&) { platform::SetFocus(second); });
  model_->KeyDown('Q', 0);
  model_->TypeCharacter('q', 0);
  model_->KeyUp('Q', 0);
  ASSERT_EQ(first_events.Of(WindowEventKind::kChar).size(), 1u);
  EXPECT_TRUE(second_events.Of(WindowEventKind::kChar).empty());
  // With no key down, a character goes to the focus window.
  model_->TypeCharacter('r', 0);
  ASSERT_EQ(second_events.Of(WindowEventKind::kChar).size(), 1u);
  EXPECT_EQ(second_events.Of(WindowEventKind::kChar)[0].code, static_cast<uint32_t>('r'));
}

TEST_F(ModelInput, RealTimeFiresEachDueTimerOnceAndThenOnePeriodLater) {
  platform::SetTimer(top_, 1, 10);
  platform::SetTimer(top_, 2, 25);
  // A late wake-up: the clock jumps from 0 to 95; each timer fires once, as
  // timer messages of a busy queue do.
  EXPECT_EQ(model_->AdvanceTime(95), 2u);
  EXPECT_EQ(platform::TimerClockMs(), 95u);
  EXPECT_EQ(model_->NextTimerDue(), 105u);
  EXPECT_EQ(model_->AdvanceTime(104), 0u);
  EXPECT_EQ(model_->AdvanceTime(105), 1u) << "the 10 ms timer";
  EXPECT_EQ(model_->AdvanceTime(100), 0u) << "the clock never goes back";
  EXPECT_EQ(platform::TimerClockMs(), 105u);
  EXPECT_EQ(model_->AdvanceTime(120), 2u);
  const auto ticks = top_events_.Of(WindowEventKind::kTimer);
  std::vector<uint32_t> ids;
  for (const auto& t : ticks) ids.push_back(t.code);
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 1, 1, 2}));
}

}  // namespace
