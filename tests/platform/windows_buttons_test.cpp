// Buttons: push and bitmap buttons notify their parent when clicked; bitmap
// buttons show the picture of their state on their surface.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics_bitmap.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::Rect;
using platform::WindowHandle;
namespace headless = platform::headless;

// Because the disabled bit is set, a button made with this style ignores clicks until a test calls
// EnableWindow.
constexpr uint32_t kBitmapButtonStyle = 0x5800000B;  // child, visible, disabled, owner-drawn

// A square of one colour, so reading a single pixel of a button's surface is enough to tell which
// picture is shown.
std::shared_ptr<const platform::Bitmap> Picture(platform::Color color, int32_t side = 20) {
  auto bitmap = std::make_shared<platform::Bitmap>(side, side, 32);
  bitmap->Fill(color);
  return bitmap;
}

// The host window sends its events to host_, a member of the fixture. TearDown destroys the
// windows while that member still exists, since members go only after TearDown has run.
class ButtonsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::WindowCreateParams p;
    p.style = platform::kWsVisible;
    p.rect = {0, 0, 800, 600};
    p.handler = &host_;
    host_window_ = platform::MakeWindow(p);
  }
  void TearDown() override { headless::DestroyAllWindows(); }

  // The default rectangle is the same for every button, so buttons made without one lie exactly on
  // top of each other. The click at a point of the parent relies on this.
  WindowHandle Button(platform::WindowKind kind, int32_t id, uint32_t style, Rect rect = {720, 0, 740, 20}) {
    platform::WindowCreateParams p;
    p.kind = kind;
    p.style = style;
    p.rect = rect;
    p.parent = host_window_;
    p.id = id;
    return platform::MakeWindow(p);
  }

  kptest::WindowEvents host_;
  WindowHandle host_window_ = nullptr;
};

// A button must be both enabled and visible to notify. The table takes away one condition at a
// time: the third case leaves the bitmap button disabled, and the last lacks the visible bit
// (0x40000000 against 0x50000000).
TEST_F(ButtonsTest, AClickOnAnEnabledButtonNotifiesItsParent) {
  struct Case {
    const char* name;
    platform::WindowKind kind;
    uint32_t style;
    bool enable;
    bool notifies;
  };
  const Case cases[] = {
      {"push button", platform::WindowKind::kPushButton, 0x50000000, true, true},
      {"bitmap button enabled", platform::WindowKind::kBitmapButton, kBitmapButtonStyle, true, true},
      {"bitmap button still disabled", platform::WindowKind::kBitmapButton, kBitmapButtonStyle, false, false},
      {"hidden push button", platform::WindowKind::kPushButton, 0x40000000, true, false},
  };
  int32_t id = 1005;
  for (const Case& c : cases) {
    host_.Clear();
    WindowHandle b = Button(c.kind, id, c.style);
    if (c.enable) platform::EnableWindow(b, true);
    headless::Click(b, {3, 3});
    // A copy taken before ClickButton below, so the command from that second click is not counted
    // here; the next round clears it from host_.
    const auto commands = host_.Of(WindowEventKind::kCommand);
    ASSERT_EQ(commands.size(), c.notifies ? 1u : 0u) << c.name;
    if (c.notifies) {
      EXPECT_EQ(commands[0].window, host_window_);
      EXPECT_EQ(commands[0].code, static_cast<uint32_t>(id));
      EXPECT_EQ(commands[0].detail, platform::kBnClicked);
      EXPECT_EQ(commands[0].control, b);
    }
    // Clicking from code follows the same rule as the mouse: a disabled or hidden button refuses
    // and returns false.
    EXPECT_EQ(platform::ClickButton(b), c.notifies) << c.name;
    ++id;
  }
  // A right click is no button click.
  host_.Clear();
  WindowHandle b = Button(platform::WindowKind::kPushButton, 1010, 0x50000000);
  headless::Click(b, {3, 3}, headless::MouseButton::kRight);
  EXPECT_TRUE(host_.Of(WindowEventKind::kCommand).empty());
  // Clicking at a point of the parent reaches the topmost button there, the last one made.
  EXPECT_TRUE(headless::ClickAt(host_window_, {725, 5}));
  // The point {725, 5} lies inside all five buttons made so far, ids 1005 to 1008 and 1010.
  // Exactly one command, from 1010, shows that the click is not passed on to those beneath.
  const auto commands = host_.Of(WindowEventKind::kCommand);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].code, 1010u);
}

// The pictures are given in the order up, down, focus, disabled. No paint is requested between a
// state change and reading the pixel, so the surface must be redrawn as part of the change itself.
TEST_F(ButtonsTest, BitmapButtonShowsThePictureOfItsState) {
  WindowHandle play = Button(platform::WindowKind::kBitmapButton, 1005, kBitmapButtonStyle, {720, 0, 740, 20});
  const platform::Color kUp = 0xC0C0C0, kDown = 0x808080, kDisabled = 0x404040;
  ASSERT_TRUE(platform::SetButtonBitmaps(play, {Picture(kUp), Picture(kDown), nullptr, Picture(kDisabled)}));
  // Reads the surface anew on each call, so the same expression can be checked after every change
  // of state.
  auto shown = [&] { return platform::WindowSurface(play)->Pixel(10, 10); };

  EXPECT_EQ(platform::GetButtonImage(play), platform::ButtonImage::kDisabled);
  EXPECT_EQ(shown(), kDisabled);
  platform::EnableWindow(play, true);
  EXPECT_EQ(platform::GetButtonImage(play), platform::ButtonImage::kUp);
  EXPECT_EQ(shown(), kUp);
  ASSERT_TRUE(headless::PressButton(play));
  EXPECT_EQ(platform::GetButtonImage(play), platform::ButtonImage::kDown);
  EXPECT_EQ(shown(), kDown);
  ASSERT_TRUE(headless::ReleaseButton(play));
  EXPECT_EQ(shown(), kUp);
  EXPECT_EQ(host_.Of(WindowEventKind::kCommand).size(), 1u) << "a release clicks";
  // Without a focus picture the focused button shows its up picture.
  platform::SetFocus(play);
  EXPECT_EQ(platform::GetButtonImage(play), platform::ButtonImage::kUp);
  // The button already has the focus, so supplying a focus picture must change what is shown at
  // once, without another focus change.
  platform::SetButtonBitmaps(play, {Picture(kUp), Picture(kDown), Picture(0x0000FF), Picture(kDisabled)});
  EXPECT_EQ(platform::GetButtonImage(play), platform::ButtonImage::kFocus);
  EXPECT_EQ(shown(), 0x0000FFu);
  platform::SetFocus(nullptr);
  EXPECT_EQ(shown(), kUp);
}

// Only the size follows the picture; the top left corner stays. A 24 pixel picture turns {740, 0,
// 760, 20} into {740, 0, 764, 24}. Without an up picture there is no size to take, and the call
// returns false.
TEST_F(ButtonsTest, SizeToContentTakesTheUpPicturesSize) {
  WindowHandle b = Button(platform::WindowKind::kBitmapButton, 1006, kBitmapButtonStyle, {740, 0, 760, 20});
  EXPECT_FALSE(platform::SizeButtonToContent(b)) << "no picture yet";
  platform::SetButtonBitmaps(b, {Picture(0xFF0000, 24), nullptr, nullptr, nullptr});
  ASSERT_TRUE(platform::SizeButtonToContent(b));
  Rect r;
  platform::GetWindowRect(b, &r);
  EXPECT_EQ(r, (Rect{740, 0, 764, 24}));
  // Disabled without a disabled picture: the up picture.
  EXPECT_EQ(platform::GetButtonImage(b), platform::ButtonImage::kUp);
  // Pixel (23, 23) lies outside the former 20 x 20 area, so it has the picture's colour only if
  // the surface grew with the window and was drawn again.
  EXPECT_EQ(platform::WindowSurface(b)->Pixel(23, 23), 0xFF0000u);

  // Button calls refuse other kinds.
  platform::WindowCreateParams p;
  p.parent = host_window_;
  // Refusal is reported through the return value: false from the two actions and kNone from the
  // query.
  WindowHandle generic = platform::MakeWindow(p);
  EXPECT_FALSE(platform::SetButtonBitmaps(generic, {Picture(0), nullptr, nullptr, nullptr}));
  EXPECT_FALSE(platform::ClickButton(generic));
  EXPECT_EQ(platform::GetButtonImage(generic), platform::ButtonImage::kNone);
}

}  // namespace
