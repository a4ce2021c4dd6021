// Painting on the headless system: update areas, UpdateWindow and
// RedrawWindow, paints before timers, and the client surfaces.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/window_model/window_surface.h"
#include "platform/headless/headless_windows.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::Rect;
using platform::WindowHandle;
namespace headless = platform::headless;

// Each test starts with an 800 x 600 top window and one child, both with recording handlers and no
// update area. A paint or update rectangle seen later therefore comes from the test's own calls.
class PaintTest : public testing::Test {
 protected:
  void SetUp() override {
    top_ = platform::MakeTopLevelWindow(800, 600);
    platform::SetWindowHandler(top_, &host_);
    // The rectangle gives edges, not sizes: 493 wide and 350 - 100 = 250 high. The caption frame
    // takes 6 by 24, which leaves the 487 x 226 client area.
    child_ = Child(top_, {0, 100, 493, 350}, 0x50C00000, &child_events_);  // client 487 x 226
    // Both windows are validated because the first test expects no update area at all before its
    // own InvalidateRect calls.
    platform::ValidateRect(top_, nullptr);
    platform::ValidateRect(child_, nullptr);
  }
  // The windows go first, while the handlers they point to are still alive; the fixture's members
  // are destroyed only after TearDown.
  void TearDown() override { headless::DestroyAllWindows(); }

  WindowHandle Child(WindowHandle parent, Rect rect, uint32_t style, platform::WindowHandler* handler) {
    platform::WindowCreateParams p;
    p.style = style;
    p.rect = rect;
    p.parent = parent;
    p.handler = handler;
    return platform::MakeWindow(p);
  }

  // The windows are given the addresses of these two recorders, so they have to live as long as
  // the windows do.
  kptest::WindowEvents host_;
  kptest::WindowEvents child_events_;
  WindowHandle top_ = nullptr;
  WindowHandle child_ = nullptr;
};

TEST_F(PaintTest, UpdateAreasGatherAndAPaintValidatesThem) {
  Rect update;
  EXPECT_FALSE(platform::GetUpdateRect(top_, &update));
  // The rectangle outside lies wholly beyond the 800 x 600 client area, and edge crosses its
  // bottom right corner.
  const Rect a{10, 10, 20, 20}, b{50, 5, 60, 15}, outside{900, 900, 950, 950}, edge{790, 590, 850, 650};
  platform::InvalidateRect(top_, &a, false);
  platform::InvalidateRect(top_, &b, true);
  platform::InvalidateRect(top_, &outside, false);
  ASSERT_TRUE(platform::GetUpdateRect(top_, &update));
  // The update area is one bounding box, not a list: the smallest left and top of a and b are 10
  // and 5, the largest right and bottom 60 and 20. The outside rectangle adds nothing.
  EXPECT_EQ(update, (Rect{10, 5, 60, 20}));
  platform::InvalidateRect(top_, &edge, false);
  platform::GetUpdateRect(top_, &update);
  EXPECT_EQ(update, (Rect{10, 5, 800, 600})) << "clipped to the client area";

  platform::PaintInfo seen;
  // The handler keeps what BeginPaint returns, so the checks below see the area as the painter saw
  // it, before it was validated.
  host_.OnEach(WindowEventKind::kPaint, [&](const kptest::WindowEvent& e) {
    seen = platform::BeginPaint(e.window);
    platform::EndPaint(e.window, seen);
  });
  ASSERT_TRUE(platform::UpdateWindow(top_));
  EXPECT_EQ(host_.Of(WindowEventKind::kPaint).size(), 1u);
  EXPECT_EQ(seen.paint, (Rect{10, 5, 800, 600}));
  // Only b asked for erasing. One such request is enough, and the later one without it does not
  // take it back.
  EXPECT_TRUE(seen.erase);
  EXPECT_EQ(headless::PaintCount(top_), 1);
  EXPECT_EQ(headless::LastPaintRect(top_), (Rect{10, 5, 800, 600}));
  platform::UpdateWindow(top_);
  EXPECT_EQ(headless::PaintCount(top_), 1) << "nothing left to paint";
}

TEST_F(PaintTest, APaintHandlerThatDoesNotBeginPaintingIsValidatedAnyway) {
  platform::InvalidateRect(child_, nullptr, false);
  // No callback is set for paints here, so the recorder notes the event and never calls
  // BeginPaint. UpdateWindow has to clear the area itself, or the same paint would stay pending.
  platform::UpdateWindow(child_);
  Rect update;
  EXPECT_FALSE(platform::GetUpdateRect(child_, &update));
  EXPECT_EQ(child_events_.Of(WindowEventKind::kPaint).size(), 1u);
}

TEST_F(PaintTest, RedrawWindowPaintsAtOnceWithOrWithoutChildren) {
  struct Case {
    uint32_t flags;
    int host_paints;
    int child_paints;
  };
  const Case cases[] = {
      {platform::kRdwInvalidate | platform::kRdwErase | platform::kRdwUpdateNow, 1, 0},
      {platform::kRdwInvalidate | platform::kRdwUpdateNow | platform::kRdwAllChildren, 1, 1},
      {platform::kRdwInvalidate, 0, 0},  // pending, not painted
      {platform::kRdwUpdateNow, 0, 0},   // nothing invalid
  };
  for (const Case& c : cases) {
    // The third row leaves the top window invalid on purpose. Without this reset the fourth row,
    // which expects nothing to paint, would find that leftover area.
    platform::ValidateRect(top_, nullptr);
    platform::ValidateRect(child_, nullptr);
    // Paint counts run on through all rows, so each row compares the difference.
    const int host_before = headless::PaintCount(top_);
    const int child_before = headless::PaintCount(child_);
    ASSERT_TRUE(platform::RedrawWindow(top_, nullptr, c.flags));
    EXPECT_EQ(headless::PaintCount(top_) - host_before, c.host_paints) << std::hex << c.flags;
    EXPECT_EQ(headless::PaintCount(child_) - child_before, c.child_paints) << std::hex << c.flags;
  }
  // A rectangle reaches a child over the part of it that the child covers.
  platform::ValidateRect(top_, nullptr);
  platform::ValidateRect(child_, nullptr);
  const Rect r{0, 0, 13, 131};  // the child's client area starts at (3, 121)
  // Without kRdwUpdateNow the areas stay pending, which lets the test read the child's share.
  platform::RedrawWindow(top_, &r, platform::kRdwInvalidate | platform::kRdwAllChildren);
  Rect update;
  ASSERT_TRUE(platform::GetUpdateRect(child_, &update));
  // The result is in the child's own client coordinates: 13 - 3 = 10 across and 131 - 121 = 10
  // down.
  EXPECT_EQ(update, (Rect{0, 0, 10, 10}));
  platform::RedrawWindow(top_, nullptr, platform::kRdwValidate | platform::kRdwAllChildren);
  EXPECT_FALSE(platform::GetUpdateRect(child_, &update));
}

TEST_F(PaintTest, PendingPaintsComeBeforeTheNextTimerMessage) {
  std::vector<WindowEventKind> order;
  // Both windows append to one list, so it shows the order between them and not just the counts.
  auto note = [&](const kptest::WindowEvent& e) { order.push_back(e.kind); };
  child_events_.OnEach(WindowEventKind::kPaint, note);
  host_.OnEach(WindowEventKind::kTimer, note);
  // The 1 ms request is raised to the 10 ms minimum, so the run of 10 ms below holds exactly one
  // tick.
  platform::SetTimer(top_, 1002, 1);
  platform::InvalidateRect(child_, nullptr, true);
  headless::RunFor(10);
  EXPECT_EQ(order, (std::vector<WindowEventKind>{WindowEventKind::kPaint, WindowEventKind::kTimer}));
  // A hidden window is not painted until it shows.
  platform::ShowWindow(child_, false);
  platform::InvalidateRect(child_, nullptr, true);
  headless::DispatchPendingPaints();
  // This is still the paint from the timer part above; the hidden child added none.
  EXPECT_EQ(child_events_.Of(WindowEventKind::kPaint).size(), 1u);
  platform::ShowWindow(child_, true);
  headless::DispatchPendingPaints();
  EXPECT_EQ(child_events_.Of(WindowEventKind::kPaint).size(), 2u);
}

TEST_F(PaintTest, TheSurfaceFollowsTheClientSizeAndKeepsTheOverlap) {
  platform::Bitmap* surface = platform::WindowSurface(child_);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetSize(), (platform::Size{487, 226}));
  EXPECT_EQ(surface->BitsPerPixel(), 32);
  EXPECT_EQ(surface->Pixel(0, 0), platform::kWhite);
  // A colour other than white tells pixels that were carried over from those a resize adds.
  surface->Fill(0x123456);

  struct Step {
    int32_t width, height;  // the new window size (the caption frame takes 6 by 24)
    platform::Size client;
  };
  // Each client size is the window size less the frame: 306 - 6 = 300 and 124 - 24 = 100. The
  // sizes shrink, grow and shrink again, so that both directions are covered.
  const Step steps[] = {{306, 124, {300, 100}}, {506, 224, {500, 200}}, {106, 74, {100, 50}}};
  for (const Step& s : steps) {
    ASSERT_TRUE(platform::MoveWindow(child_, 0, 100, s.width, s.height, true));
    ASSERT_EQ(platform::WindowSurface(child_), surface) << "the same bitmap, resized";
    ASSERT_EQ(surface->GetSize(), s.client);
  }
  // 300 x 100 kept the colour; growing to 500 x 200 added white; shrinking kept the corner.
  EXPECT_EQ(surface->Pixel(0, 0), 0x123456u);
  EXPECT_EQ(surface->Pixel(99, 49), 0x123456u);

  // Growing back from 100 x 50 recovers only that corner. (99, 49) is its last pixel, while (100,
  // 49) and (99, 50) are the first new ones to the right and below.
  ASSERT_TRUE(platform::MoveWindow(child_, 0, 100, 306, 124, false));
  EXPECT_EQ(surface->Pixel(99, 49), 0x123456u);
  EXPECT_EQ(surface->Pixel(100, 49), platform::kWhite);
  EXPECT_EQ(surface->Pixel(99, 50), platform::kWhite);
  EXPECT_EQ(surface->Pixel(299, 99), platform::kWhite);

  // A scroll bar that shows takes its width from the surface too.
  ASSERT_TRUE(platform::ShowScrollBar(child_, true));
  EXPECT_EQ(platform::WindowSurface(child_)->GetSize(), (platform::Size{300 - platform::kScrollBarWidth, 100}));
  auto sizes = child_events_.Of(WindowEventKind::kSize);
  ASSERT_FALSE(sizes.empty());
  // The size event carries the reduced client size too: 300 less a 16 pixel scroll bar is 284.
  EXPECT_EQ(sizes.back().point, (platform::Point{284, 100}));
}

// A window may be far larger than the pixels kept for it: the surface stops at
// the cap while the client area keeps its size.
TEST_F(PaintTest, TheSurfaceKeepsAtMostTheCapAcrossAndDown) {
  const int32_t side = platform::kMaxSurfaceSide;
  // Only the width passes the cap here. The height of 106 - 24 = 82 has to come through unchanged,
  // so each side is limited by itself.
  ASSERT_TRUE(platform::MoveWindow(child_, 0, 100, 32767, 106, false));
  Rect client{};
  ASSERT_TRUE(platform::GetClientRect(child_, &client));
  EXPECT_EQ(client.Width(), 32767 - 6);
  EXPECT_EQ(platform::WindowSurface(child_)->GetSize(), (platform::Size{side, 82}));
  // Now the height passes the cap, and the width is 206 - 6 = 200.
  ASSERT_TRUE(platform::MoveWindow(child_, 0, 100, 206, 32767, false));
  EXPECT_EQ(platform::WindowSurface(child_)->GetSize(), (platform::Size{200, side}));
}

}  // namespace
