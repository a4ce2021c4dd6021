// The conversation exports before any run time exists: no read waits, the
// output is an empty text, and the others do nothing (they make no run time
// and move no window).
#include <gtest/gtest.h>

#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/rect.h"
#include "platform/windows.h"

namespace {

TEST(ConversationWithoutRunTime, EveryExportDoesNothing) {
  ASSERT_EQ(kpLibraryRunTime(), nullptr);
  platform::WindowHandle window = platform::MakeTopLevelWindow(100, 50);
  platform::Rect before;
  ASSERT_TRUE(platform::GetWindowRect(window, &before));

  EXPECT_EQ(cw_GetListen(), 0);
  const char* output = cw_GetIOBuffer();
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "");
  cw_FinishListen("a line");
  cw_FinishListen(nullptr);
  cw_PositionWindow(reinterpret_cast<kpHWND>(window));
  cw_ResizeConversation(reinterpret_cast<kpHWND>(window));

  platform::Rect after;
  ASSERT_TRUE(platform::GetWindowRect(window, &after));
  EXPECT_EQ(after, before);
  EXPECT_EQ(cw_GetListen(), 0);
  EXPECT_STREQ(cw_GetIOBuffer(), "");
  EXPECT_EQ(kpLibraryRunTime(), nullptr);
  platform::DestroyWindow(window);
}

}  // namespace
