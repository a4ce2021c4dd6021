// Windows: creation with ids and parents, frame metrics, rectangles and
// coordinates, move and size notifications, z-order, hit tests, destruction
// and stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_windows.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;

// Drives the headless window layer through its public calls and checks the numbers it gives back
// for frames, coordinates, stacking and lifetime. The fixture makes one top-level window for each
// test, and the child windows built under it are what the tests move, stack, probe and destroy.
// Where notifications matter, a recorder is passed as the window's handler and its event list is
// compared afterwards. The windows live in state outside the fixture, so teardown destroys them
// all to keep one test from seeing another's.
constexpr uint32_t kChildCaption = 0x50C00000;  // child, visible, caption bar

class WindowsTest : public testing::Test {
 protected:
  // The top-level window sits at (0, 0) with no frame, so a direct child's rectangle reads the
  // same in parent coordinates and in screen coordinates. Many expected values below depend on
  // that.
  void SetUp() override { top_ = platform::MakeTopLevelWindow(800, 600, "Browser"); }
  // Runs after the test body has returned, when handlers declared in that body no longer exist. A
  // test that gives a window a local handler therefore has to destroy that window itself.
  void TearDown() override { platform::headless::DestroyAllWindows(); }

  // The defaults give a visible, frameless child with id 0 and no handler. The rectangle is in the
  // parent's client coordinates and covers the whole window, frame included.
  WindowHandle Child(WindowHandle parent, Rect rect, uint32_t style = platform::kWsVisible, int32_t id = 0,
                     platform::WindowHandler* handler = nullptr,
                     platform::WindowKind kind = platform::WindowKind::kGeneric) {
    platform::WindowCreateParams p;
    p.kind = kind;
    p.style = style;
    p.rect = rect;
    p.parent = parent;
    p.id = id;
    p.handler = handler;
    return platform::MakeWindow(p);
  }

  WindowHandle top_ = nullptr;
};

TEST_F(WindowsTest, TopLevelWindowHasNoFrameAndSitsAtTheOrigin) {
  ASSERT_NE(top_, nullptr);
  Rect window, client;
  ASSERT_TRUE(platform::GetWindowRect(top_, &window));
  ASSERT_TRUE(platform::GetClientRect(top_, &client));
  EXPECT_EQ(window, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(platform::GetParent(top_), nullptr);
  EXPECT_EQ(platform::GetWindowCaption(top_), "Browser");
  EXPECT_TRUE(platform::IsWindowVisible(top_));
  // A negative width is refused outright for a top-level window, unlike a child window, whose
  // negative size is taken as 0 in FrameMetricsFollowTheStyle.
  EXPECT_EQ(platform::MakeTopLevelWindow(-1, 10), nullptr);
}

TEST_F(WindowsTest, ChildrenKeepIdsParentsAndCaptions) {
  platform::WindowCreateParams p;
  p.caption = "Conversation Window";
  p.style = kChildCaption;
  p.rect = {0, 350, 493, 550};
  p.parent = top_;
  p.id = 1000;
  WindowHandle conversation = platform::MakeWindow(p);
  // The same parameter block is used again, so style and parent carry over from the first window
  // and only the caption, place and id change.
  p.caption = "Playground Window";
  p.rect = {0, 100, 493, 350};
  p.id = 1001;
  WindowHandle playground = platform::MakeWindow(p);
  ASSERT_NE(conversation, nullptr);
  ASSERT_NE(playground, nullptr);
  EXPECT_NE(conversation, playground);
  EXPECT_EQ(platform::GetParent(conversation), top_);
  EXPECT_EQ(platform::GetDlgCtrlID(playground), 1001);
  EXPECT_EQ(platform::GetDlgItem(top_, 1000), conversation);
  EXPECT_EQ(platform::GetDlgItem(top_, 1001), playground);
  // An id that no child carries gives null rather than some other child.
  EXPECT_EQ(platform::GetDlgItem(top_, 1234), nullptr);
  EXPECT_EQ(platform::GetWindowCaption(playground), "Playground Window");
  // Exact equality matters here: a style that already has the child bit is stored without any bits
  // added or dropped.
  EXPECT_EQ(platform::GetWindowStyle(playground), kChildCaption);

  // A parent makes a child even when the style does not say so.
  WindowHandle plain = Child(top_, {0, 0, 10, 10}, platform::kWsVisible);
  EXPECT_EQ(platform::GetWindowStyle(plain), platform::kWsVisible | platform::kWsChild);
}

TEST_F(WindowsTest, FrameMetricsFollowTheStyle) {
  struct Case {
    uint32_t style;
    Rect client;
  };
  // Every window measures 100 by 80. A plain border takes 1 from each side, giving 98 by 78, and a
  // dialog frame takes 3, giving 94 by 74. A caption has the same 3 at each side plus 18 for the
  // bar, so the height is 80 - 6 - 18 = 56. A vertical scroll bar takes another 16 from the width:
  // 94 - 16 = 78.
  const Case cases[] = {
      {0, {0, 0, 100, 80}},
      {platform::kWsBorder, {0, 0, 98, 78}},
      {platform::kWsDlgFrame, {0, 0, 94, 74}},
      {platform::kWsCaption, {0, 0, 94, 56}},
      {platform::kWsCaption | platform::kWsVScroll, {0, 0, 78, 56}},
      {platform::kWsVScroll, {0, 0, 84, 80}},
      {kChildCaption | 0x2000, {0, 0, 94, 56}},  // bits outside the frame change nothing
  };
  for (const Case& c : cases) {
    WindowHandle w = Child(top_, {10, 20, 110, 100}, c.style | platform::kWsVisible);
    Rect client, window;
    ASSERT_TRUE(platform::GetClientRect(w, &client));
    ASSERT_TRUE(platform::GetWindowRect(w, &window));
    EXPECT_EQ(client, c.client) << std::hex << c.style;
    // The window rectangle includes the frame, so it stays the same whatever the style takes from
    // the client area.
    EXPECT_EQ(window, (Rect{10, 20, 110, 100})) << std::hex << c.style;
  }
  // A frame larger than the window leaves an empty client area, never a negative one.
  WindowHandle tiny = Child(top_, {0, 0, 10, 10}, platform::kWsCaption);
  Rect client;
  ASSERT_TRUE(platform::GetClientRect(tiny, &client));
  // The caption frame needs 6 across and 24 down: the width is 10 - 6 = 4, while the height would
  // be -14 and stops at 0.
  EXPECT_EQ(client, (Rect{0, 0, 4, 0}));
  // A negative size counts as 0.
  WindowHandle inverted = Child(top_, {50, 50, 40, 30});
  Rect window;
  ASSERT_TRUE(platform::GetWindowRect(inverted, &window));
  // The rectangle asks for a width of -10 and a height of -20. The top left corner is kept, and
  // right and bottom fall back onto it.
  EXPECT_EQ(window, (Rect{50, 50, 50, 50}));
}

TEST_F(WindowsTest, NestedWindowsMapBetweenScreenAndClient) {
  WindowHandle outer = Child(top_, {10, 20, 210, 220}, kChildCaption);  // client origin (13, 41)
  WindowHandle inner = Child(outer, {5, 5, 55, 45}, platform::kWsVisible | platform::kWsBorder);
  Rect window;
  ASSERT_TRUE(platform::GetWindowRect(inner, &window));
  // The child's place counts from the parent's client origin, not from its window corner: 13 + 5 =
  // 18 and 41 + 5 = 46. Its own border then puts its client origin one further in, at (19, 47).
  EXPECT_EQ(window, (Rect{18, 46, 68, 86}));
  struct Case {
    WindowHandle window;
    Point client;
    Point screen;
  };
  const Case cases[] = {
      {top_, {0, 0}, {0, 0}},
      {outer, {0, 0}, {13, 41}},
      {inner, {0, 0}, {19, 47}},
      {inner, {-5, 100}, {14, 147}},
  };
  for (const Case& c : cases) {
    // The point is converted in place, so the second call starts from the first one's result and
    // has to lead back to the starting value. Points outside the client area, such as (-5, 100),
    // are converted without clipping.
    Point p = c.client;
    ASSERT_TRUE(platform::ClientToScreen(c.window, &p));
    EXPECT_EQ(p, c.screen);
    ASSERT_TRUE(platform::ScreenToClient(c.window, &p));
    EXPECT_EQ(p, c.client);
  }
}

TEST_F(WindowsTest, MoveAndSizeNotifyOnlyWhatChanged) {
  struct Case {
    const char* name;
    Rect to;  // x, y, right, bottom
    std::vector<WindowEventKind> events;
  };
  // The window starts at (10, 20, 110, 100) with a caption frame each time.
  const Case cases[] = {
      {"same place", {10, 20, 110, 100}, {}},
      {"move", {30, 40, 130, 120}, {WindowEventKind::kMove}},
      {"size", {10, 20, 150, 100}, {WindowEventKind::kSize}},
      {"both", {0, 0, 50, 50}, {WindowEventKind::kMove, WindowEventKind::kSize}},
  };
  for (const Case& c : cases) {
    kptest::WindowEvents events;
    WindowHandle w = Child(top_, {10, 20, 110, 100}, kChildCaption, 0, &events);
    // MoveWindow takes a width and a height, while the table holds right and bottom edges. The
    // "size" row, for example, passes 140 and 80.
    ASSERT_TRUE(platform::MoveWindow(w, c.to.left, c.to.top, c.to.Width(), c.to.Height(), false));
    // Comparing the whole list fixes the order as well: when both change, the move is reported
    // before the size.
    std::vector<WindowEventKind> kinds;
    for (const auto& e : events.events) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.events) << c.name;
    for (const auto& e : events.events) {
      // A move reports the new client origin and a size reports the new client extent, neither of
      // them the window rectangle. For "both", the move carries (3, 21) and the size carries (50 -
      // 6, 50 - 24) = (44, 26).
      const Point expected = e.kind == WindowEventKind::kMove ? Point{c.to.left + 3, c.to.top + 21}
                                                              : Point{c.to.Width() - 6, c.to.Height() - 24};
      EXPECT_EQ(e.point, expected) << c.name;
    }
    Rect window;
    ASSERT_TRUE(platform::GetWindowRect(w, &window));
    EXPECT_EQ(window, c.to) << c.name;
    // The recorder ends with this pass of the loop, so the window has to go first or it would keep
    // a pointer to a dead handler.
    platform::DestroyWindow(w);
  }
}

TEST_F(WindowsTest, MovingWithRepaintInvalidatesTheWindowAndWhereItWas) {
  WindowHandle w = Child(top_, {10, 20, 110, 100});
  // Creating the child may leave the parent with an area to repaint. Clearing it first makes sure
  // that what is read below comes from the move.
  platform::ValidateRect(top_, nullptr);
  ASSERT_TRUE(platform::MoveWindow(w, 300, 300, 50, 50, true));
  Rect update;
  EXPECT_TRUE(platform::GetUpdateRect(w, &update));
  EXPECT_EQ(update, (Rect{0, 0, 50, 50}));
  EXPECT_TRUE(platform::GetUpdateRect(top_, &update));
  // The parent has to repaint only the place the window left. The new place is not part of its
  // area, since the child covers it and carries its own update rectangle, given in its own client
  // coordinates.
  EXPECT_EQ(update, (Rect{10, 20, 110, 100}));

  WindowHandle quiet = Child(top_, {0, 0, 10, 10});
  platform::ValidateRect(top_, nullptr);
  ASSERT_TRUE(platform::MoveWindow(quiet, 5, 5, 10, 10, false));
  // With repaint off, the move adds nothing to either window, not even the uncovered strip in the
  // parent.
  EXPECT_FALSE(platform::GetUpdateRect(quiet, &update));
  EXPECT_FALSE(platform::GetUpdateRect(top_, &update));
}

TEST_F(WindowsTest, SetWindowPosMovesSizesAndRestacks) {
  WindowHandle a = Child(top_, {0, 0, 10, 10});
  WindowHandle b = Child(top_, {0, 0, 10, 10});
  WindowHandle c = Child(top_, {0, 0, 10, 10});
  using Order = std::vector<WindowHandle>;
  EXPECT_EQ(platform::GetChildWindows(top_), (Order{c, b, a})) << "a new window goes on top";

  // With both flags set, the four zeros passed as place and size are ignored, so the calls below
  // change the stacking order alone.
  constexpr uint32_t kKeep = platform::kSwpNoMove | platform::kSwpNoSize;
  struct Case {
    WindowHandle window;
    WindowHandle after;
    bool ok;
    Order order;
  };
  // The rows run in turn on the same three windows, so each expected order starts from the one
  // before it, and the first from {c, b, a}. Adding or moving a row changes what the later ones
  // must expect. Orders are listed from top to bottom.
  const Case cases[] = {
      {a, c, true, {c, a, b}},  // directly behind c
      {c, platform::kHwndBottom, true, {a, b, c}},
      {c, platform::kHwndTop, true, {c, a, b}},
      {b, b, true, {c, a, b}},      // behind itself: no change
      {a, top_, false, {c, a, b}},  // not a sibling: refused
      {a, reinterpret_cast<WindowHandle>(424242), false, {c, a, b}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(platform::SetWindowPos(k.window, k.after, 0, 0, 0, 0, kKeep), k.ok);
    EXPECT_EQ(platform::GetChildWindows(top_), k.order);
  }
  ASSERT_TRUE(platform::BringWindowToTop(b));
  EXPECT_EQ(platform::GetChildWindows(top_), (Order{b, c, a}));

  // kSwpNoZOrder moves without restacking; kSwpNoMove sizes in place.
  ASSERT_TRUE(platform::SetWindowPos(a, platform::kHwndTop, 7, 8, 0, 0, platform::kSwpNoZOrder | platform::kSwpNoSize));
  // The place (99, 99) is ignored and the size is taken: from (7, 8), 30 by 40 gives right 37 and
  // bottom 48.
  ASSERT_TRUE(platform::SetWindowPos(a, nullptr, 99, 99, 30, 40, platform::kSwpNoZOrder | platform::kSwpNoMove));
  Rect r;
  platform::GetWindowRect(a, &r);
  EXPECT_EQ(r, (Rect{7, 8, 37, 48}));
  EXPECT_EQ(platform::GetChildWindows(top_), (Order{b, c, a}));
}

TEST_F(WindowsTest, HitTestFindsTheTopmostVisibleChild) {
  WindowHandle below = Child(top_, {0, 0, 100, 100});
  WindowHandle above = Child(top_, {50, 50, 150, 150}, platform::kWsVisible | platform::kWsBorder);
  // The border puts above's client origin at (51, 51), so this window covers (61, 61) up to but
  // not including (71, 71) in the top window. That is why (60, 60) still hits above.
  WindowHandle inside = Child(above, {10, 10, 20, 20});
  Child(top_, {0, 0, 40, 40}, 0);  // hidden, on top
  struct Case {
    Point point;
    WindowHandle hit;
  };
  const Case cases[] = {
      {{10, 10}, below},                         // the hidden window on top is passed over
      {{60, 60}, above},                         // overlap: the upper sibling
      {{50, 50}, above},                         // on its border: the window, not a child
      {{62, 62}, inside},                        // (62, 62) is (11, 11) in above's client area
      {{400, 400}, top_}, {{800, 10}, nullptr},  // outside the client area
  };
  // The search goes down through nested children to the innermost one. A point in the client area
  // that no child covers gives the window asked about, and x = 800 is already outside, since the
  // right edge is exclusive.
  for (const Case& c : cases) EXPECT_EQ(platform::ChildWindowFromPoint(top_, c.point), c.hit);
}

TEST_F(WindowsTest, DestroyTellsTheWindowThenItsChildrenAndForgetsThem) {
  // One recorder serves all three windows, so its list shows the order of the messages across the
  // whole tree.
  kptest::WindowEvents events;
  WindowHandle parent = Child(top_, {0, 0, 100, 100}, platform::kWsVisible, 1, &events);
  WindowHandle child = Child(parent, {0, 0, 10, 10}, platform::kWsVisible, 2, &events);
  WindowHandle grandchild = Child(child, {0, 0, 5, 5}, platform::kWsVisible, 3, &events);
  // Focus, activation and the timer are put on descendants, not on the window to be destroyed, so
  // the checks show that cleanup reaches down the tree.
  platform::SetFocus(grandchild);
  platform::SetActiveWindow(child);
  ASSERT_EQ(platform::SetTimer(child, 7, 10), 7u);

  ASSERT_TRUE(platform::DestroyWindow(parent));
  // Just the three destroy messages are there, so setting focus, activation and a timer sent
  // nothing to the handler.
  ASSERT_EQ(events.events.size(), 3u);
  EXPECT_EQ(events.events[0].window, parent);
  EXPECT_EQ(events.events[1].window, child);
  EXPECT_EQ(events.events[2].window, grandchild);
  for (WindowHandle w : {parent, child, grandchild}) EXPECT_FALSE(platform::IsWindow(w));
  EXPECT_EQ(platform::GetFocus(), nullptr);
  EXPECT_EQ(platform::GetActiveWindow(), nullptr);
  EXPECT_TRUE(platform::GetChildWindows(top_).empty());
  EXPECT_EQ(platform::headless::TimerPeriod(child, 7), 0u);
  EXPECT_EQ(platform::headless::RunFor(100), 0u);

  // Ids are never reused.
  WindowHandle again = Child(top_, {0, 0, 100, 100});
  EXPECT_NE(again, parent);
  EXPECT_NE(again, child);
  EXPECT_NE(again, grandchild);
  // The old handle stays dead even after a new window takes the same parent and rectangle.
  EXPECT_FALSE(platform::IsWindow(parent));
}

TEST_F(WindowsTest, AHandlerMayDestroyItsOwnWindowFromAMessage) {
  kptest::WindowEvents events;
  WindowHandle dialog = Child(top_, {50, 50, 300, 200}, kChildCaption, 1111, &events);
  WindowHandle ok =
      Child(dialog, {100, 95, 150, 120}, platform::kWsVisible, 1010, nullptr, platform::WindowKind::kPushButton);
  // The button's click reaches its parent as a command, and the parent destroys both while that
  // click is still being handled. The click code therefore must not touch either window after the
  // handler returns, and it still reports success.
  events.OnEach(WindowEventKind::kCommand, [&](const kptest::WindowEvent&) { platform::DestroyWindow(dialog); });
  EXPECT_TRUE(platform::headless::Click(ok, {5, 5}));
  EXPECT_FALSE(platform::IsWindow(dialog));
  EXPECT_FALSE(platform::IsWindow(ok));
  ASSERT_EQ(events.Of(WindowEventKind::kCommand).size(), 1u);
  EXPECT_EQ(events.Of(WindowEventKind::kDestroy).size(), 1u);
}

TEST_F(WindowsTest, StaleAndForgedHandlesAreRefused) {
  kptest::WindowEvents events;
  WindowHandle gone = Child(top_, {0, 0, 10, 10}, platform::kWsVisible, 5, &events);
  ASSERT_TRUE(platform::DestroyWindow(gone));
  // A value near a real handle that no window was given. It has to be looked up and refused, never
  // followed as a pointer.
  const WindowHandle forged = reinterpret_cast<WindowHandle>(reinterpret_cast<uintptr_t>(top_) + 1000);
  for (WindowHandle bad : {gone, forged}) {
    // Recognizable starting values, so the checks after the failed calls can show that a refused
    // call leaves its output argument as it was.
    Rect r{1, 2, 3, 4};
    Point p{5, 6};
    EXPECT_FALSE(platform::IsWindow(bad));
    EXPECT_FALSE(platform::DestroyWindow(bad));
    EXPECT_FALSE(platform::GetWindowRect(bad, &r));
    EXPECT_FALSE(platform::GetClientRect(bad, &r));
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
    EXPECT_FALSE(platform::ClientToScreen(bad, &p));
    EXPECT_EQ(p, (Point{5, 6}));
    EXPECT_FALSE(platform::MoveWindow(bad, 0, 0, 5, 5, true));
    EXPECT_FALSE(platform::SetWindowPos(bad, nullptr, 0, 0, 5, 5, 0));
    EXPECT_EQ(platform::GetParent(bad), nullptr);
    EXPECT_EQ(platform::GetDlgCtrlID(bad), 0);
    EXPECT_EQ(platform::GetWindowField(bad, platform::kGwlStyle), 0);
    EXPECT_EQ(platform::SetWindowField(bad, platform::kGwlStyle, 0x2000), 0);
    EXPECT_FALSE(platform::SetWindowCaption(bad, "x"));
    EXPECT_EQ(platform::GetWindowCaption(bad), "");
    EXPECT_FALSE(platform::ShowWindow(bad, true));
    EXPECT_FALSE(platform::IsWindowVisible(bad));
    EXPECT_FALSE(platform::IsWindowEnabled(bad));
    EXPECT_EQ(platform::SetFocus(bad), nullptr);
    EXPECT_EQ(platform::SetActiveWindow(bad), nullptr);
    EXPECT_FALSE(platform::InvalidateRect(bad, nullptr, true));
    EXPECT_FALSE(platform::UpdateWindow(bad));
    EXPECT_FALSE(platform::RedrawWindow(bad, nullptr, 0x105));
    EXPECT_EQ(platform::WindowSurface(bad), nullptr);
    EXPECT_EQ(platform::SetTimer(bad, 1002, 1), 0u);
    EXPECT_FALSE(platform::KillTimer(bad, 1002));
    EXPECT_FALSE(platform::EditReplaceSel(bad, "x"));
    EXPECT_FALSE(platform::ClickButton(bad));
    EXPECT_FALSE(platform::headless::Click(bad, {1, 1}));
    EXPECT_TRUE(platform::GetChildWindows(bad).empty());
    EXPECT_EQ(platform::SetWindowHandler(bad, &events), nullptr);
    platform::WindowCreateParams p2;
    p2.parent = bad;
    // Refusing is essential here: falling back to no parent would quietly create a top-level
    // window.
    EXPECT_EQ(platform::MakeWindow(p2), nullptr) << "a child of a stale parent";
  }
  // The focus and the active window are untouched by the refused calls.
  EXPECT_EQ(platform::GetFocus(), nullptr);
  // Only the one destroy message ever reached the handler.
  EXPECT_EQ(events.events.size(), 1u);
}

}  // namespace
