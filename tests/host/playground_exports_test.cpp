// The playground exports as a host calls them, on headless windows: the
// partial draw with its rectangle and the window's pixels, the full draw,
// clicks starting and ending click processes, the window handle, a
// stretched background, the clean-up, and the two debugging stubs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/process.h"
#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

// Rectangles of the C interface compare field by field.
static bool operator==(const kpRect& a, const kpRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

using kptest::PictureColor;
using platform::Color;

kpHWND Handle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

Color Pixel(platform::WindowHandle window, int32_t x, int32_t y) {
  const platform::Bitmap* surface = platform::WindowSurface(window);
  return surface != nullptr ? surface->Pixel(x, y) : platform::kBlack;
}

// The library's run time set up on a 40 by 30 window with two object types:
// "back" (10 by 10 red) and "front" (a 10 by 10 blue frame, transparent
// inside, click task "frontclick").
class PlaygroundExports : public testing::Test {
 protected:
  PlaygroundExports() {
    window_ = platform::MakeTopLevelWindow(40, 30, "Playground");
    folder_.Write("BACK.BMP", kptest::PictureFile(kptest::SolidRows(10, 10, 'R')));
    std::vector<std::string> frame;
    for (int y = 0; y < 10; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) row += (x < 2 || x > 7 || y < 2 || y > 7) ? 'B' : '.';
      frame.push_back(row);
    }
    folder_.Write("FRAME.BMP", kptest::PictureFile(frame));
    folder_.Write("HALVES.BMP", kptest::PictureFile({"RRBB", "RRBB"}));
    const char* folders[] = {folder_.path().c_str()};
    const kpObjectTypeRecord types[] = {{"back", "none", "none", "back.bmp", 0, 0},
                                        {"front", "frontclick", "none", "frame.bmp", 5, 5}};
    const char* tasks[] = {"main", "frontclick"};
    EXPECT_EQ(rt_InitRunTime(folder_.path().c_str(), nullptr, 0, folders, 1, Handle(window_), types, 2, tasks, 2,
                             nullptr, 0),
              0);
    rt_LoadSubTask("frontclick", nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr, 0, "none");
  }
  ~PlaygroundExports() override {
    rt_CleanUpRunTime();
    rt_CleanUpPlayground();
    platform::DestroyWindow(window_);
  }

  kpScene& Scene() { return *kpScene::Of(kpLibraryRunTime()); }
  kpObject* Show(int32_t type) {
    kpObject* object = Scene().NewObject(type);
    Scene().ShowObject(object);
    return object;
  }
  kpRect Draw() {
    kpRect shown{-9, -9, -9, -9};
    pw_DrawThePlayground(Handle(window_), &shown);
    return shown;
  }

  platform::MessageBoxRecorder boxes_;
  kptest::TempFolder folder_;
  platform::WindowHandle window_ = nullptr;
};

TEST_F(PlaygroundExports, TwoObjectsAMoveAndAPartialDraw) {
  kpObject* back = Show(0);
  Show(1);
  EXPECT_EQ(Draw(), (kpRect{0, 0, 15, 15}));
  EXPECT_EQ(Pixel(window_, 2, 2), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 6, 6), PictureColor('B'));
  EXPECT_EQ(Pixel(window_, 8, 8), PictureColor('R'));  // through the frame's inside
  EXPECT_EQ(Pixel(window_, 12, 12), platform::kWhite);

  ASSERT_EQ(Scene().MoveObject(back, 0, 20), 1);
  EXPECT_EQ(Draw(), (kpRect{-1, -1, 11, 31}));
  EXPECT_EQ(Pixel(window_, 2, 2), platform::kWhite);
  EXPECT_EQ(Pixel(window_, 2, 22), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 8, 8), platform::kWhite);
  EXPECT_EQ(Pixel(window_, 6, 6), PictureColor('B'));
  EXPECT_EQ(Draw(), (kpRect{0, 0, 0, 0}));

  // The full draw repaints everything the window lost.
  platform::WindowSurface(window_)->Fill(PictureColor('G'));
  pw_RefreshThePlayground(Handle(window_));
  EXPECT_EQ(Pixel(window_, 2, 22), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 39, 29), platform::kWhite);
  EXPECT_EQ(Pixel(window_, 14, 14), PictureColor('B'));
}

TEST_F(PlaygroundExports, ClicksStartAndEndTheClickProcess) {
  kpObject* back = Show(0);
  kpObject* front = Show(1);
  kpRunTime& run_time = *kpLibraryRunTime();
  pw_DoClick(8, 8, 0);  // the frame's inside: the back object has no click task
  EXPECT_TRUE(run_time.Processes().empty());
  pw_DoClick(6, 6, 0);
  ASSERT_EQ(run_time.Processes().size(), 1u);
  kpProcess* process = run_time.Processes().front().get();
  EXPECT_EQ(process->GetName(), "Process #0: Click Process");
  EXPECT_EQ(front->GetClickProcess(), process);
  EXPECT_EQ(back->GetClickProcess(), nullptr);
  pw_DoClick(6, 6, 0);
  EXPECT_EQ(process->GetState(), kpProcess::kDead);
  EXPECT_EQ(run_time.Processes().size(), 1u);
  // The next pass removes it and the object forgets it.
  rt_Perform(Handle(window_), 0, 0, 0, 0, 0);
  EXPECT_TRUE(run_time.Processes().empty());
  EXPECT_EQ(front->GetClickProcess(), nullptr);
}

TEST_F(PlaygroundExports, ABackgroundStretchedByAWholeFactor) {
  Scene().SetBackground(Scene().FindPicture("halves.bmp"));
  EXPECT_EQ(Draw(), (kpRect{0, 0, 40, 30}));
  // 4 by 2 onto 40 by 30: columns by 10, rows by 15.
  EXPECT_EQ(Pixel(window_, 0, 0), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 19, 29), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 20, 0), PictureColor('B'));
  EXPECT_EQ(Pixel(window_, 39, 29), PictureColor('B'));
}

TEST_F(PlaygroundExports, TheWindowHandleAndTheCleanUp) {
  const platform::WindowHandle other = platform::MakeTopLevelWindow(20, 20, "Other");
  pw_SetPGWindowHandle(Handle(other));
  EXPECT_EQ(Scene().GetWindow(), other);
  pw_SetPGWindowHandle(Handle(window_));
  EXPECT_EQ(Scene().GetWindow(), window_);
  platform::DestroyWindow(other);
  EXPECT_EQ(rt_RestorePalettes(), nullptr);

  Show(0);
  EXPECT_EQ(Draw(), (kpRect{0, 0, 10, 10}));
  rt_CleanUpPlayground();
  // Nothing draws and nothing takes clicks until the next set-up.
  EXPECT_EQ(Draw(), (kpRect{-9, -9, -9, -9}));
  platform::WindowSurface(window_)->SetPixel(30, 20, PictureColor('G'));
  pw_RefreshThePlayground(Handle(window_));
  EXPECT_EQ(Pixel(window_, 2, 2), PictureColor('R'));
  EXPECT_EQ(Pixel(window_, 30, 20), PictureColor('G'));
  pw_DoClick(2, 2, 0);
  EXPECT_TRUE(kpLibraryRunTime()->Processes().empty());
}

TEST_F(PlaygroundExports, InvalidateRectMarksTheWholeClientArea) {
  ASSERT_TRUE(platform::ValidateRect(window_, nullptr));
  EXPECT_NE(kp_InvalidateRect(Handle(window_), 1), 0);
  platform::Rect update;
  ASSERT_TRUE(platform::GetUpdateRect(window_, &update));
  EXPECT_EQ(update, (platform::Rect{0, 0, 40, 30}));
  EXPECT_EQ(kp_InvalidateRect(nullptr, 0), 0);
}

TEST(PlaygroundStubs, DrawCircleAndSendPlayClick) {
  platform::MessageBoxRecorder boxes;
  const platform::WindowHandle host = platform::MakeTopLevelWindow(200, 200, "Host");
  platform::WindowCreateParams params;
  params.style = platform::kWsVisible;
  params.rect = {10, 10, 190, 190};
  params.parent = host;
  const platform::WindowHandle window = platform::MakeWindow(params);
  ASSERT_NE(window, nullptr);
  platform::WindowSurface(window)->Fill(PictureColor('G'));

  rt_DrawCircle(Handle(window));
  EXPECT_EQ(Pixel(window, 50, 0), platform::kBlack);  // the outline's top
  EXPECT_EQ(Pixel(window, 50, 50), platform::kWhite);  // its inside
  EXPECT_EQ(Pixel(window, 0, 0), PictureColor('G'));  // outside the ellipse
  EXPECT_TRUE(boxes.Calls().empty());

  // Screen (40, 60) is (30, 50) of the child's client area.
  rt_SendPlayClick(40, 60, Handle(window));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "In rt_SendPlayClick()");
  EXPECT_EQ(boxes.Calls()[0].caption, "RT Debugging");
  EXPECT_EQ(Pixel(window, 80, 50), platform::kBlack);
  EXPECT_EQ(Pixel(window, 80, 100), platform::kWhite);
  EXPECT_EQ(Pixel(window, 175, 175), PictureColor('G'));

  // A stale window draws nothing and crashes nothing.
  platform::DestroyWindow(host);
  rt_DrawCircle(Handle(window));
  rt_SendPlayClick(0, 0, Handle(window));
}

}  // namespace
