// What the desktop view shows on the screen after the model changes: a
// surface written, a window restacked over another, a window moved away
// from where it was. Only what changed is redrawn, so a change the view
// redraws in the wrong place leaves the old picture on the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "host/windows/child_window.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/windows.h"
#include "tests/gui/gtk_model_environment.h"

namespace {

using kptest::gui::EnvironmentDisplay;
using kptest::gui::ScreenPoint;

constexpr uint32_t kRed = 0xCC0000;
constexpr uint32_t kBlue = 0x0000CC;
constexpr uint32_t kWhite = 0xFFFFFF;

class ViewDrawing : public testing::Test {
 protected:
  void SetUp() override {
    top_ = platform::MakeTopLevelWindow(300, 200, "drawing");
    // The window shows once GTK has had its turn.
    kptest::gui::WaitUntil(
        [&] {
          Pump();
          window_ = EnvironmentDisplay().WaitForWindow("drawing", 0);
          return window_ != 0;
        },
        20000);
    ASSERT_NE(window_, 0u);
    origin_ = EnvironmentDisplay().Origin(window_);
  }
  void TearDown() override { platform::DestroyWindow(top_); }

  // A window without a frame, filled with one colour.
  platform::WindowHandle Filled(platform::Rect rect, uint32_t color) {
    const platform::WindowHandle w =
        CreateChildWindow(platform::WindowKind::kGeneric, "", platform::kWsVisible, rect, top_, 1);
    const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(w);
    platform::FillRect(*dc, {0, 0, rect.Width(), rect.Height()}, color);
    return w;
  }

  static void Pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  // Lets GTK draw until the pixel at (x, y) of the window shows the colour.
  bool Shows(int x, int y, uint32_t color) {
    return kptest::gui::WaitUntil(
        [&] {
          Pump();
          return EnvironmentDisplay().Capture({origin_.x + x, origin_.y + y}, 1, 1)[0] == color;
        },
        20000);
  }

  platform::WindowHandle top_ = nullptr;
  Window window_ = 0;
  ScreenPoint origin_;
};

TEST_F(ViewDrawing, WritesRestacksAndMovesShowWhereTheModelHasThem) {
  const platform::WindowHandle red = Filled({10, 10, 110, 110}, kRed);
  const platform::WindowHandle blue = Filled({60, 60, 160, 160}, kBlue);  // on top of red
  EXPECT_TRUE(Shows(20, 20, kRed));
  EXPECT_TRUE(Shows(80, 80, kBlue)) << "the later window is on top";
  platform::BringWindowToTop(red);
  EXPECT_TRUE(Shows(80, 80, kRed)) << "raised, red covers the overlap";
  platform::MoveWindow(red, 150, 20, 100, 100, false);
  EXPECT_TRUE(Shows(20, 20, kWhite)) << "the old place shows what lies beneath";
  EXPECT_TRUE(Shows(80, 80, kBlue));
  EXPECT_TRUE(Shows(200, 50, kRed));
  // A write on a window shows at once, in its place only.
  const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(blue);
  platform::FillRect(*dc, {0, 0, 10, 10}, kRed);
  EXPECT_TRUE(Shows(65, 65, kRed));
  EXPECT_TRUE(Shows(75, 75, kBlue));
}

}  // namespace
