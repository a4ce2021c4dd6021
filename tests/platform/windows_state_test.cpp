// Windows: style words, visible and enabled state, focus and the active
// window, and which windows take input.
#include <gtest/gtest.h>

#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::Rect;
using platform::WindowHandle;
namespace headless = platform::headless;

// Checks the state a window carries in its style words and the state kept for all windows
// together, the focus and the active window, and then how both decide where input goes. Children
// are built with a fixed size under one top-level window, so a test varies only the style and the
// handler. State is changed either through the raw style field or through the show and enable
// calls, and both routes act on the same bits. A window with a local event recorder is destroyed
// before that recorder goes out of scope, because teardown comes later.
class WindowStateTest : public testing::Test {
 protected:
  void SetUp() override { top_ = platform::MakeTopLevelWindow(640, 480); }
  void TearDown() override { headless::DestroyAllWindows(); }

  // The fixed 100 by 100 rectangle is what the client sizes below are worked out from.
  WindowHandle Child(WindowHandle parent, uint32_t style, platform::WindowHandler* handler = nullptr) {
    platform::WindowCreateParams p;
    p.style = style;
    p.rect = {0, 0, 100, 100};
    p.parent = parent;
    p.handler = handler;
    return platform::MakeWindow(p);
  }

  WindowHandle top_ = nullptr;
};

TEST_F(WindowStateTest, StyleWordsReadAndWrite) {
  WindowHandle w = Child(top_, 0x50C00000);
  EXPECT_EQ(platform::GetWindowField(w, platform::kGwlStyle), 0x50C00000);
  // ORing a bit outside the frame into the style keeps everything else.
  const int32_t old =
      platform::SetWindowField(w, platform::kGwlStyle, platform::GetWindowField(w, platform::kGwlStyle) | 0x2000);
  // Writing a field gives back its previous value, so a caller can restore it later.
  EXPECT_EQ(old, 0x50C00000);
  EXPECT_EQ(platform::GetWindowStyle(w), 0x50C02000u);
  Rect client;
  platform::GetClientRect(w, &client);
  // A caption frame takes 6 across and 24 down: 100 - 6 = 94 and 100 - 24 = 76. The added bit does
  // not alter the frame.
  EXPECT_EQ(client, (Rect{0, 0, 94, 76}));

  // The 0 here is the earlier value of the field, not a failure. A read of an unknown index gives
  // 0 too, so the return value alone cannot tell the cases apart.
  EXPECT_EQ(platform::SetWindowField(w, platform::kGwlExStyle, 0x200), 0);
  EXPECT_EQ(platform::GetWindowExStyle(w), 0x200u);
  EXPECT_EQ(platform::SetWindowField(w, platform::kGwlId, 1001), 0);
  EXPECT_EQ(platform::GetDlgCtrlID(w), 1001);
  EXPECT_EQ(platform::GetWindowField(w, 12345), 0) << "an unknown index";

  // The state bits act at once: hiding through the style, and a frame that goes.
  platform::SetWindowField(w, platform::kGwlStyle, static_cast<int32_t>(platform::kWsChild));
  EXPECT_FALSE(platform::IsWindowVisible(w));
  platform::GetClientRect(w, &client);
  // With the caption bits gone the frame is gone as well, and the client area is worked out afresh
  // from the current style: the full 100 by 100.
  EXPECT_EQ(client, (Rect{0, 0, 100, 100}));
  platform::SetWindowField(w, platform::kGwlStyle,
                          static_cast<int32_t>(platform::kWsChild | platform::kWsVisible | platform::kWsDisabled));
  EXPECT_TRUE(platform::IsWindowVisible(w));
  EXPECT_FALSE(platform::IsWindowEnabled(w));
}

TEST_F(WindowStateTest, VisibilityAndEnabledStateWithWhatTheCallsReturn) {
  WindowHandle parent = Child(top_, platform::kWsVisible);
  WindowHandle child = Child(parent, platform::kWsVisible);
  EXPECT_TRUE(platform::ShowWindow(child, false)) << "it was visible";
  EXPECT_FALSE(platform::IsWindowVisible(child));
  EXPECT_FALSE(platform::ShowWindow(child, true)) << "it was hidden";
  EXPECT_TRUE(platform::IsWindowVisible(child));
  platform::ShowWindow(parent, false);
  EXPECT_FALSE(platform::IsWindowVisible(child)) << "a hidden parent hides its children";
  // The child keeps its own visible bit while its parent is hidden. Visibility is worked out
  // through the parents, so the bit alone does not tell whether a window shows.
  EXPECT_NE(platform::GetWindowStyle(child) & platform::kWsVisible, 0u);

  // The result tells whether the window was disabled before, the opposite sense to ShowWindow,
  // which tells whether it was visible.
  EXPECT_FALSE(platform::EnableWindow(child, false)) << "it was enabled";
  EXPECT_FALSE(platform::IsWindowEnabled(child));
  EXPECT_NE(platform::GetWindowStyle(child) & platform::kWsDisabled, 0u);
  EXPECT_TRUE(platform::EnableWindow(child, true)) << "it was disabled";
  EXPECT_TRUE(platform::IsWindowEnabled(child));
}

TEST_F(WindowStateTest, FocusAndActiveWindowReportThePreviousOne) {
  WindowHandle a = Child(top_, platform::kWsVisible);
  WindowHandle b = Child(top_, platform::kWsVisible);
  EXPECT_EQ(platform::GetFocus(), nullptr);
  EXPECT_EQ(platform::SetFocus(a), nullptr);
  EXPECT_EQ(platform::SetFocus(b), a);
  EXPECT_EQ(platform::GetFocus(), b);
  // Null is a valid argument that clears the focus, and the previous holder is still returned.
  EXPECT_EQ(platform::SetFocus(nullptr), b);
  EXPECT_EQ(platform::GetFocus(), nullptr);

  EXPECT_EQ(platform::SetActiveWindow(a), nullptr);
  EXPECT_EQ(platform::SetActiveWindow(b), a);
  EXPECT_EQ(platform::GetActiveWindow(), b);
  // Focus and activation are separate.
  platform::SetFocus(a);
  EXPECT_EQ(platform::GetActiveWindow(), b);
}

TEST_F(WindowStateTest, InputReachesOnlyWindowsThatAreVisibleAndEnabled) {
  struct Case {
    const char* name;
    bool hide_parent;
    bool disable_parent;
    bool disable_self;
    bool delivered;
  };
  const Case cases[] = {
      {"plain", false, false, false, true},
      {"disabled", false, false, true, false},
      {"disabled parent", false, true, false, false},
      {"hidden parent", true, false, false, false},
  };
  for (const Case& c : cases) {
    kptest::WindowEvents events;
    WindowHandle parent = Child(top_, platform::kWsVisible);
    WindowHandle w = Child(parent, platform::kWsVisible, &events);
    if (c.hide_parent) platform::ShowWindow(parent, false);
    if (c.disable_parent) platform::EnableWindow(parent, false);
    if (c.disable_self) platform::EnableWindow(w, false);
    // Keys go to the focus window while a click names its target, so the focus is needed for the
    // first two checks only.
    platform::SetFocus(w);
    EXPECT_EQ(headless::KeyDown('A'), c.delivered) << c.name;
    EXPECT_EQ(headless::TypeChar('a'), c.delivered) << c.name;
    EXPECT_EQ(headless::Click(w, {5, 5}), c.delivered) << c.name;
    // One event for each of the key, the character and the click. Showing, enabling and focusing
    // add none, and refused input leaves no trace.
    EXPECT_EQ(events.events.size(), c.delivered ? 3u : 0u) << c.name;
    // Takes the child along with it, so no window outlives the recorder of this pass.
    platform::DestroyWindow(parent);
  }
  // Without a focus window keys go nowhere.
  platform::SetFocus(nullptr);
  EXPECT_FALSE(headless::KeyDown('A'));
  EXPECT_FALSE(headless::TypeChar('a'));
}

TEST_F(WindowStateTest, SubclassingChainsHandlers) {
  kptest::WindowEvents original;
  WindowHandle w = Child(top_, platform::kWsVisible, &original);
  kptest::WindowEvents replacement;
  // The previous handler is handed back so that a replacement can forward to it or put it back
  // later.
  EXPECT_EQ(platform::SetWindowHandler(w, &replacement), &original);
  EXPECT_EQ(platform::GetWindowHandler(w), &replacement);
  platform::SetFocus(w);
  headless::KeyDown(platform::kVkSpace);
  EXPECT_EQ(replacement.events.size(), 1u);
  // The window calls just its current handler. Nothing reaches the old one unless the replacement
  // passes it on, which this recorder does not do.
  EXPECT_TRUE(original.events.empty());
  EXPECT_EQ(platform::SetWindowHandler(w, &original), &replacement);
  platform::DestroyWindow(w);  // before its handlers go
}

}  // namespace
