// The run-time exports before any run time exists: each gives its neutral
// result, shows nothing and creates nothing, until rt_InitKP makes the manager.
// (One test only: the manager, once made, lives as long as the process.)
#include <gtest/gtest.h>

#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/messages.h"

namespace {

TEST(RunTimeExports, WithoutARunTime) {
  platform::MessageBoxRecorder boxes;
  ASSERT_EQ(kpLibraryRunTime(), nullptr);
  const int32_t ids[] = {1, 1};
  const char* texts[] = {"", ""};
  const char* markers[] = {"", ""};
  const int32_t breaks[] = {0, 0};

  EXPECT_EQ(rt_Perform(nullptr, 0, 0, 0, 0, 0), -4);
  EXPECT_EQ(sc_CheckMainTask(ids, texts, markers, 2, nullptr, 0), -2);
  EXPECT_EQ(sc_CheckSubTask("sub", ids, texts, markers, 2, nullptr, nullptr, 0, nullptr, 0, 0), -2);
  rt_LoadMainTask(ids, texts, markers, breaks, 2, nullptr, 0);
  rt_LoadSubTask("sub", ids, texts, markers, breaks, 2, nullptr, nullptr, 0, nullptr, 0, "a");
  rt_LoadTadahTask(ids, texts, markers, breaks, 2, nullptr, 0);
  rt_LoadObject("Ball", "none", "none", 1, 2, "ball.bmp");
  rt_SetBreak("main", 0, 1);
  rt_DoKeyDown("a");
  rt_CleanUpRunTime();
  sc_CleanUpSyntaxCheck();
  rt_ShowConversation();
  rt_ShowPlayground();
  rt_HideConversation();
  rt_HidePlayground();
  EXPECT_EQ(kpLibraryRunTime(), nullptr);
  EXPECT_TRUE(boxes.Calls().empty());

  // rt_InitKP makes the one manager; a second call keeps it.
  EXPECT_EQ(rt_InitKP("ignored"), 1);
  kpRunTime* made = kpLibraryRunTime();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetConversationManager(), nullptr);
  EXPECT_EQ(rt_InitKP(nullptr), 1);
  EXPECT_EQ(kpLibraryRunTime(), made);
  // A made but never set-up run time has no program: a pass finds nothing to run.
  EXPECT_EQ(rt_Perform(nullptr, 0, 0, 0, 0, 0), 3);
}

}  // namespace
