// The playground exports before any run time exists: each does what its row
// of the export table says, and nothing crashes.
#include <gtest/gtest.h>

#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/windows.h"

namespace {

kpHWND Handle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

TEST(PlaygroundWithoutRunTime, EachExportDoesWhatItsRowSays) {
  ASSERT_EQ(kpLibraryRunTime(), nullptr);
  const platform::WindowHandle window = platform::MakeTopLevelWindow(30, 20, "Playground");
  platform::Bitmap* surface = platform::WindowSurface(window);
  surface->Fill(0x00FF00);

  kpRect shown{1, 2, 3, 4};
  pw_DrawThePlayground(Handle(window), &shown);
  EXPECT_EQ(shown.left, 1);
  EXPECT_EQ(shown.bottom, 4);
  EXPECT_EQ(surface->Pixel(5, 5), 0x00FF00u);
  pw_SetPGWindowHandle(Handle(window));
  pw_DoClick(5, 5, 0);
  rt_CleanUpPlayground();
  EXPECT_EQ(rt_RestorePalettes(), nullptr);
  EXPECT_EQ(kpLibraryRunTime(), nullptr);

  // The refresh paints the whole window white.
  pw_RefreshThePlayground(Handle(window));
  for (const platform::Color pixel : surface->Pixels()) ASSERT_EQ(pixel, platform::kWhite);
  // A stale window is passed over.
  platform::DestroyWindow(window);
  pw_RefreshThePlayground(Handle(window));
  pw_DrawThePlayground(Handle(window), nullptr);
}

}  // namespace
