// Message boxes answered by a host box by box through a C function, with the
// platform layer's C interface and the run time both loaded with dlopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/host_api_calls.h"

namespace {

struct Seen {
  std::vector<std::string> boxes;
  int32_t answer = KPPLAT_ANSWER_CANCEL;
};

int32_t Answer(void* context, const char* caption, const char* text, uint32_t style) {
  auto* seen = static_cast<Seen*>(context);
  seen->boxes.push_back("[" + std::string(caption) + "] " + text + " /" + std::to_string(style));
  return seen->answer;
}

class AnsweredBoxes : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.kpplat_SelectBackend("headless"), 1);
    ASSERT_EQ(host_.kpplat_InstallMessageBoxRecorder(KPPLAT_ANSWER_OK, 0), 1);
  }
  void TearDown() override { host_.kpplat_RemoveMessageBoxRecorder(); }

  kptest::HostApi host_;
  kptest::Library library_;
  kptest::DebuggerApi run_time_{library_};
};

TEST_F(AnsweredBoxes, TheHostsFunctionSeesEachBoxAndAnswersCancel) {
  Seen seen;
  ASSERT_EQ(host_.kpplat_SetMessageBoxAnswer(Answer, &seen), 1);
  // Stepping while nothing is paused: the run time says so in a box.
  EXPECT_EQ(run_time_.rt_Step(), -4);
  ASSERT_EQ(run_time_.Init({"main"}), 0);
  EXPECT_EQ(run_time_.rt_Step(), -4);
  const std::string step_box = "[RT Debugging] You tried to step through the program when it wasn't paused. /0";
  EXPECT_EQ(seen.boxes, (std::vector<std::string>{step_box}));
  // The box is recorded as well.
  ASSERT_EQ(host_.kpplat_MessageBoxCount(), 1);
  EXPECT_EQ(host_.Box(0), "[RT Debugging] You tried to step through the program when it wasn't paused.");

  // Back to the recorder's fixed answer: the function is not asked any more.
  ASSERT_EQ(host_.kpplat_SetMessageBoxAnswer(nullptr, nullptr), 1);
  EXPECT_EQ(run_time_.rt_Step(), -4);
  EXPECT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(host_.kpplat_MessageBoxCount(), 2);
  run_time_.rt_CleanUpRunTime();
}

TEST_F(AnsweredBoxes, WithoutARecorderNoFunctionIsTaken) {
  Seen seen;
  ASSERT_EQ(host_.kpplat_RemoveMessageBoxRecorder(), 1);
  EXPECT_EQ(host_.kpplat_SetMessageBoxAnswer(Answer, &seen), 0);
  // A new recorder starts with its fixed answer, whatever was asked before.
  ASSERT_EQ(host_.kpplat_InstallMessageBoxRecorder(KPPLAT_ANSWER_OK, 0), 1);
  ASSERT_EQ(host_.kpplat_SetMessageBoxAnswer(Answer, &seen), 1);
  ASSERT_EQ(host_.kpplat_InstallMessageBoxRecorder(KPPLAT_ANSWER_OK, 0), 1);
  ASSERT_EQ(run_time_.Init({"main"}), 0);
  EXPECT_EQ(run_time_.rt_Step(), -4);
  EXPECT_TRUE(seen.boxes.empty());
  EXPECT_EQ(host_.kpplat_MessageBoxCount(), 1);
  run_time_.rt_CleanUpRunTime();
}

}  // namespace
