// Through the library's exports, as a host would load it: the run-time
// functions before any run time exists. (One test only: the run time, once
// made, lives as long as the process.)
#include <gtest/gtest.h>

#include "host/npkp32.h"
#include "platform/messages.h"
#include "tests/support/dl/library.h"

namespace {

// Calls the exports while no run time exists and checks that they answer with an error code or do
// nothing, without a message box, until rt_InitKP makes one. The order matters: once made, the run
// time stays, so every check without one has to come before that call. The change of the pass
// result from -4 to 3 shows that it was made.
TEST(RunTimeExportsLoaded, WithoutARunTime) {
  kptest::Library library;
  platform::MessageBoxRecorder boxes;
  auto perform = library.As<decltype(rt_Perform)>("rt_Perform");
  auto check_main = library.As<decltype(sc_CheckMainTask)>("sc_CheckMainTask");
  auto check_sub = library.As<decltype(sc_CheckSubTask)>("sc_CheckSubTask");
  auto load_main = library.As<decltype(rt_LoadMainTask)>("rt_LoadMainTask");
  auto key_down = library.As<decltype(rt_DoKeyDown)>("rt_DoKeyDown");
  auto set_break = library.As<decltype(rt_SetBreak)>("rt_SetBreak");
  auto clean_up = library.As<decltype(rt_CleanUpRunTime)>("rt_CleanUpRunTime");
  auto init_kp = library.As<decltype(rt_InitKP)>("rt_InitKP");
  // These are only looked up and never called here, so a missing one is noted and the test goes
  // on. The pointers checked below are called, so a null one must end the test.
  for (const char* name : {"rt_LoadSubTask", "rt_LoadTadahTask", "rt_LoadObject", "sc_InitSyntaxCheck",
                           "sc_CleanUpSyntaxCheck", "rt_InitRunTime", "rt_ShowConversation", "rt_ShowPlayground",
                           "rt_HideConversation", "rt_HidePlayground"}) {
    EXPECT_NE(library.Find(name), nullptr) << name;
  }
  ASSERT_NE(perform, nullptr);
  ASSERT_NE(check_main, nullptr);
  ASSERT_NE(check_sub, nullptr);
  ASSERT_NE(load_main, nullptr);
  ASSERT_NE(key_down, nullptr);
  ASSERT_NE(set_break, nullptr);
  ASSERT_NE(clean_up, nullptr);
  ASSERT_NE(init_kp, nullptr);

  // The arrays are well formed and match the count of 1, so the -2 from the checks comes from the
  // absent run time and not from bad lists.
  const int32_t ids[] = {30};
  const char* texts[] = {"1"};
  const char* markers[] = {""};
  const int32_t breaks[] = {0};
  EXPECT_EQ(perform(nullptr, 0, 0, 0, 0, 0), -4);
  EXPECT_EQ(check_main(ids, texts, markers, 1, nullptr, 0), -2);
  EXPECT_EQ(check_sub("sub", ids, texts, markers, 1, nullptr, nullptr, 0, nullptr, 0, 0), -2);
  // These four return nothing, so what is tested is that they come back, show no box and do not
  // create a run time on the way.
  load_main(ids, texts, markers, breaks, 1, nullptr, 0);
  key_down("a");
  set_break("main", 0, 1);
  clean_up();
  EXPECT_EQ(perform(nullptr, 0, 0, 0, 0, 0), -4);  // still no run time
  EXPECT_TRUE(boxes.Calls().empty());

  // A null folder is accepted.
  EXPECT_EQ(init_kp(nullptr), 1);
  EXPECT_EQ(perform(nullptr, 0, 0, 0, 0, 0), 3);
}

}  // namespace
