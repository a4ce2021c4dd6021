// A host's windows through the platform layer's C interface, loaded with
// dlopen: child windows placed in their parent's client area, with and
// without a frame, moved, sized, shown, hidden and destroyed, and read back;
// and every call refusing stale, forged and null handles as documented.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/dl/host_api_calls.h"

// Found by argument-dependent lookup, so at the rectangle's own (global) scope.
static bool operator==(const kpplat_Rect& a, const kpplat_Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest calls this to print a rectangle in a failure message; without it the message would
// show raw bytes.
static void PrintTo(const kpplat_Rect& r, std::ostream* out) {
  *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

class HostWindows : public testing::Test {
 protected:
  // The backend is named by a macro, so the expectations below are not written for one fixed
  // backend.
  void SetUp() override { ASSERT_EQ(api_.kpplat_SelectBackend(KP_TEST_BACKEND), 1); }

  // The helpers start from values that no test here expects, so a call that reports success
  // without writing its result still fails the comparison in the test.
  kpplat_Rect RectOf(void* window) const {
    kpplat_Rect rect{-1, -1, -1, -1};
    EXPECT_EQ(api_.kpplat_GetWindowRect(window, &rect), 1);
    return rect;
  }
  std::pair<int32_t, int32_t> ClientSizeOf(void* window) const {
    int32_t width = -1, height = -1;
    EXPECT_EQ(api_.kpplat_GetClientSize(window, &width, &height), 1);
    return {width, height};
  }
  uint32_t StyleOf(void* window) const {
    uint32_t style = 0xDEAD;
    EXPECT_EQ(api_.kpplat_GetWindowStyle(window, &style), 1);
    return style;
  }

  kptest::HostApi api_;
};

TEST_F(HostWindows, ChildrenArePlacedInTheirParentsClientAreaWithOrWithoutAFrame) {
  void* host = api_.kpplat_CreateWindow(400, 300);
  ASSERT_NE(host, nullptr);
  // The host window itself is somewhere on the screen: its children's places do not move with that.
  ASSERT_EQ(api_.kpplat_MoveWindow(host, 50, 40, 400, 300), 1);
  EXPECT_EQ(RectOf(host), (kpplat_Rect{50, 40, 450, 340}));

  void* playground = api_.kpplat_CreateChildWindow(host, 10, 20, 200, 100, 1);
  void* conversation = api_.kpplat_CreateChildWindow(host, 0, 150, 300, 80, 0);
  ASSERT_NE(playground, nullptr);
  ASSERT_NE(conversation, nullptr);

  EXPECT_EQ(RectOf(playground), (kpplat_Rect{10, 20, 210, 120}));
  // The frame is taken out of the requested size instead of being added to it: 200 - 2 is 198 and
  // 100 - 2 is 98, while the outer rectangle stays 200 by 100.
  EXPECT_EQ(ClientSizeOf(playground), std::make_pair(198, 98)) << "a one-pixel border on every side";
  EXPECT_EQ(StyleOf(playground), KPPLAT_WS_CHILD | KPPLAT_WS_VISIBLE | KPPLAT_WS_BORDER);
  EXPECT_EQ(RectOf(conversation), (kpplat_Rect{0, 150, 300, 230}));
  EXPECT_EQ(ClientSizeOf(conversation), std::make_pair(300, 80));
  EXPECT_EQ(StyleOf(conversation), KPPLAT_WS_CHILD | KPPLAT_WS_VISIBLE);

  EXPECT_EQ(api_.kpplat_GetParent(playground), host);
  EXPECT_EQ(api_.kpplat_GetParent(host), nullptr);
  EXPECT_EQ(api_.Children(host), (std::vector<void*>{conversation, playground})) << "the newest on top";
  // A null parent asks for the top-level windows. The exact comparison also needs every top-level
  // window of earlier tests to be gone.
  EXPECT_EQ(api_.Children(nullptr), (std::vector<void*>{host}));
  EXPECT_EQ(api_.Caption(playground), "");

  // A child of the framed child is placed in its client area, inside the border.
  void* inner = api_.kpplat_CreateChildWindow(playground, 5, 5, 20, 10, 0);
  // The position is read back relative to the parent's client area, so the border and the parent's
  // own place do not appear in it.
  EXPECT_EQ(RectOf(inner), (kpplat_Rect{5, 5, 25, 15}));
  EXPECT_EQ(api_.kpplat_GetParent(inner), playground);

  // Where each client area begins in the host window's client area.
  int32_t x = -1, y = -1;
  ASSERT_EQ(api_.kpplat_GetClientOrigin(playground, &x, &y), 1);
  // The playground is at (10, 20) and its border adds one pixel each way, giving (11, 21). The
  // frameless inner window at (5, 5) adds only its position, giving (16, 26). The host's place on
  // the screen, (50, 40), has no part in either.
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(11, 21)) << "inside the border";
  ASSERT_EQ(api_.kpplat_GetClientOrigin(inner, &x, &y), 1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(16, 26));
  ASSERT_EQ(api_.kpplat_GetClientOrigin(host, &x, &y), 1);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
}

TEST_F(HostWindows, AChildIsMovedSizedHiddenShownAndDestroyedWithItsChildren) {
  void* host = api_.kpplat_CreateWindow(400, 300);
  void* playground = api_.kpplat_CreateChildWindow(host, 10, 20, 200, 100, 1);
  void* inner = api_.kpplat_CreateChildWindow(playground, 0, 0, 10, 10, 0);

  ASSERT_EQ(api_.kpplat_MoveWindow(playground, 30, 40, 120, 60), 1);
  EXPECT_EQ(RectOf(playground), (kpplat_Rect{30, 40, 150, 100}));
  EXPECT_EQ(ClientSizeOf(playground), std::make_pair(118, 58));
  // Only the size is clamped; the negative position is kept. The width -3 becomes 0, so left and
  // right are both -5. The client width then stays at 0 instead of going to -2 for the border,
  // while the height is 7 - 2 = 5.
  ASSERT_EQ(api_.kpplat_MoveWindow(playground, -5, 0, -3, 7), 1) << "a negative size counts as 0";
  EXPECT_EQ(RectOf(playground), (kpplat_Rect{-5, 0, -5, 7}));
  EXPECT_EQ(ClientSizeOf(playground), std::make_pair(0, 5));

  ASSERT_EQ(api_.kpplat_ShowWindow(playground, 0), 1);
  EXPECT_EQ(StyleOf(playground) & KPPLAT_WS_VISIBLE, 0u);
  ASSERT_EQ(api_.kpplat_ShowWindow(playground, 1), 1);
  EXPECT_EQ(StyleOf(playground) & KPPLAT_WS_VISIBLE, KPPLAT_WS_VISIBLE);

  // Only the playground is destroyed by name. The inner window's handle must go stale with it,
  // while the host above them stays valid.
  ASSERT_EQ(api_.kpplat_DestroyWindow(playground), 1);
  EXPECT_EQ(api_.kpplat_IsWindow(playground), 0);
  EXPECT_EQ(api_.kpplat_IsWindow(inner), 0) << "children go with their parent";
  EXPECT_EQ(api_.kpplat_IsWindow(host), 1);
  EXPECT_TRUE(api_.Children(host).empty());
}

TEST_F(HostWindows, ChildListsTakeAtMostWhatTheyAreGiven) {
  void* host = api_.kpplat_CreateWindow(100, 100);
  void* a = api_.kpplat_CreateChildWindow(host, 0, 0, 10, 10, 0);
  void* b = api_.kpplat_CreateChildWindow(host, 0, 0, 10, 10, 0);
  void* c = api_.kpplat_CreateChildWindow(host, 0, 0, 10, 10, 0);
  // The last two slots are guards: with a maximum of 2, the null and the host handle in them must
  // survive the call.
  void* room[4] = {nullptr, nullptr, nullptr, host};
  EXPECT_EQ(api_.kpplat_GetChildWindows(host, room, 2), 3) << "the count of them all";
  EXPECT_EQ(room[0], c);
  EXPECT_EQ(room[1], b);
  EXPECT_EQ(room[2], nullptr) << "nothing past max";
  EXPECT_EQ(room[3], host);
  // A maximum of zero or less, or a null array, still gives the full count, so a caller can ask
  // for the count first and make room afterwards.
  EXPECT_EQ(api_.kpplat_GetChildWindows(host, room, 0), 3);
  EXPECT_EQ(api_.kpplat_GetChildWindows(host, room, -4), 3);
  EXPECT_EQ(api_.kpplat_GetChildWindows(host, nullptr, 5), 3);
  (void)a;
}

TEST_F(HostWindows, PlacesBeyondTheScreensReachAreRefused) {
  constexpr int32_t kReach = KPPLAT_SCREEN_REACH;
  EXPECT_EQ(api_.kpplat_CreateWindow(kReach + 1, 10), nullptr);
  void* host = api_.kpplat_CreateWindow(100, 100);  // its client area at the screen's origin
  // The far edge would be INT32_MAX + 5, more than 32 bits can hold, so the check must not rely on
  // a plain 32-bit sum. The next case passes the limit by exactly one.
  EXPECT_EQ(api_.kpplat_CreateChildWindow(host, INT32_MAX - 5, 0, 10, 10, 0), nullptr);
  EXPECT_EQ(api_.kpplat_CreateChildWindow(host, 0, INT32_MAX, 0, 1, 0), nullptr);
  // Creation refuses a negative size, unlike a move, which counts it as 0.
  EXPECT_EQ(api_.kpplat_CreateChildWindow(host, 0, 0, -1, 10, 0), nullptr);
  // The limit is inclusive and applies to the far edge: kReach - 10 + 10 is exactly kReach and is
  // accepted, while one pixel further right is refused.
  EXPECT_NE(api_.kpplat_CreateChildWindow(host, kReach - 10, 0, 10, 10, 0), nullptr) << "right at the reach";
  EXPECT_EQ(api_.kpplat_CreateChildWindow(host, kReach - 9, 0, 10, 10, 0), nullptr);

  // Inside a window near the reach, the sum of the places counts.
  void* outer = api_.kpplat_CreateChildWindow(host, kReach - 100, -kReach, 50, 50, 0);
  ASSERT_NE(outer, nullptr);
  void* inner = api_.kpplat_CreateChildWindow(outer, 60, 0, 10, 10, 0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(api_.kpplat_CreateChildWindow(outer, 95, 0, 10, 10, 0), nullptr);
  EXPECT_EQ(api_.kpplat_CreateChildWindow(outer, 0, -1, 10, 10, 0), nullptr);
  EXPECT_EQ(RectOf(inner), (kpplat_Rect{60, 0, 70, 10}));
  int32_t left = 0, top = 0;
  ASSERT_EQ(api_.kpplat_GetClientOrigin(inner, &left, &top), 1);
  EXPECT_EQ(left, kReach - 40);
  EXPECT_EQ(top, -kReach);

  // A move is refused when it would carry a window inside beyond the reach.
  EXPECT_EQ(api_.kpplat_MoveWindow(outer, kReach - 60, -kReach, 50, 50), 0);
  EXPECT_EQ(RectOf(outer), (kpplat_Rect{kReach - 100, -kReach, kReach - 50, -kReach + 50})) << "nothing changed";
  EXPECT_EQ(api_.kpplat_MoveWindow(outer, kReach - 80, -kReach, 50, 50), 1);
  // The outer window's top is already at -kReach, so raising the host by a single pixel would
  // carry it out of range.
  EXPECT_EQ(api_.kpplat_MoveWindow(host, 0, -1, 100, 100), 0) << "the top-level window carries them too";
  void* child = api_.kpplat_CreateChildWindow(host, 0, 0, 10, 10, 0);
  EXPECT_EQ(api_.kpplat_MoveWindow(child, 1, INT32_MAX - 1, 10, 10), 0);
  EXPECT_EQ(RectOf(child), (kpplat_Rect{0, 0, 10, 10})) << "a refused move changes nothing";
  EXPECT_EQ(api_.kpplat_MoveWindow(child, kReach - 10, -20, 10, 10), 1) << "edges within reach";
}

// Every window call given a handle that names no window: one destroyed, one
// never made, and null.
TEST_F(HostWindows, StaleForgedAndNullHandlesAreRefusedWithTheDocumentedResult) {
  void* destroyed = api_.kpplat_CreateWindow(10, 10);
  ASSERT_EQ(api_.kpplat_DestroyWindow(destroyed), 1);
  for (void* bad : {destroyed, reinterpret_cast<void*>(0x1234), static_cast<void*>(nullptr)}) {
    SCOPED_TRACE(bad == nullptr ? "null" : bad == destroyed ? "destroyed" : "forged");
    EXPECT_EQ(api_.kpplat_CreateChildWindow(bad, 0, 0, 10, 10, 1), nullptr);
    EXPECT_EQ(api_.kpplat_DestroyWindow(bad), 0);
    EXPECT_EQ(api_.kpplat_IsWindow(bad), 0);
    EXPECT_EQ(api_.kpplat_MoveWindow(bad, 0, 0, 10, 10), 0);
    EXPECT_EQ(api_.kpplat_ShowWindow(bad, 1), 0);
    // The out-values are preset to 7, so that a refused call which still wrote something would be
    // noticed.
    kpplat_Rect rect{7, 7, 7, 7};
    EXPECT_EQ(api_.kpplat_GetWindowRect(bad, &rect), 0);
    EXPECT_EQ(rect, (kpplat_Rect{7, 7, 7, 7})) << "nothing written";
    int32_t width = 7, height = 7;
    EXPECT_EQ(api_.kpplat_GetClientSize(bad, &width, &height), 0);
    EXPECT_EQ(width, 7);
    uint32_t style = 7;
    EXPECT_EQ(api_.kpplat_GetWindowStyle(bad, &style), 0);
    EXPECT_EQ(style, 7u);
    char text[4] = "abc";
    EXPECT_EQ(api_.kpplat_GetWindowCaption(bad, text, 4), -1);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(api_.kpplat_GetParent(bad), nullptr);
    EXPECT_EQ(api_.kpplat_GetClientOrigin(bad, &width, &height), 0);
    EXPECT_EQ(width, 7);
    uint32_t color = 7;
    EXPECT_EQ(api_.kpplat_GetPixel(bad, 0, 0, &color), 0);
    EXPECT_EQ(color, 7u);
    // Null is left out here because it is a valid argument to this call, meaning the top-level
    // windows.
    if (bad != nullptr) {
      void* child = nullptr;
      EXPECT_EQ(api_.kpplat_GetChildWindows(bad, &child, 1), -1);
      EXPECT_EQ(child, nullptr);
    }
  }

  // Null out-pointers with a live window.
  void* window = api_.kpplat_CreateWindow(10, 10);
  EXPECT_EQ(api_.kpplat_GetWindowRect(window, nullptr), 0);
  EXPECT_EQ(api_.kpplat_GetWindowStyle(window, nullptr), 0);
  // The client size accepts null for both of its results and still succeeds, whereas the
  // rectangle, style and pixel calls refuse a null result pointer.
  EXPECT_EQ(api_.kpplat_GetClientSize(window, nullptr, nullptr), 1);
  EXPECT_EQ(api_.kpplat_GetPixel(window, 0, 0, nullptr), 0);
  // The 0 is the length of an empty caption and not a refusal, which this call reports as -1.
  EXPECT_EQ(api_.kpplat_GetWindowCaption(window, nullptr, 5), 0);
}

}  // namespace
