// Through the library's exports, as a host would load it: set-up, loading the
// main task, passes and clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/npkp32.h"
#include "platform/messages.h"
#include "tests/support/dl/library.h"

namespace {

// Loads the library, looks its exports up by name and takes the run time through set-up, load and
// passes by way of plain function pointers. library_ is declared before the pointers because their
// initialisers use it, and it must stay loaded as long as they are called. Each test calls Init
// before loading a main task, and the recorder catches the message boxes that report a failed
// load.
class RunTimeLoaded : public testing::Test {
 protected:
  RunTimeLoaded()
      : init_(library_.As<decltype(rt_InitRunTime)>("rt_InitRunTime")),
        load_main_(library_.As<decltype(rt_LoadMainTask)>("rt_LoadMainTask")),
        perform_(library_.As<decltype(rt_Perform)>("rt_Perform")),
        clean_up_(library_.As<decltype(rt_CleanUpRunTime)>("rt_CleanUpRunTime")) {}

  void SetUp() override {
    ASSERT_NE(init_, nullptr);
    ASSERT_NE(load_main_, nullptr);
    ASSERT_NE(perform_, nullptr);
    ASSERT_NE(clean_up_, nullptr);
  }
  int32_t Init(std::vector<const char*> tasks) {
    return init_("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(), static_cast<int32_t>(tasks.size()),
                 nullptr, 0);
  }
  int32_t Perform() { return perform_(nullptr, 0, 0, 0, 0, 0); }

  kptest::Library library_;
  platform::MessageBoxRecorder boxes_;
  // decltype takes the signature from the header without calling the function, so the pointers
  // follow any change to the declarations.
  decltype(rt_InitRunTime)* init_;
  decltype(rt_LoadMainTask)* load_main_;
  decltype(rt_Perform)* perform_;
  decltype(rt_CleanUpRunTime)* clean_up_;
};

TEST_F(RunTimeLoaded, MissingMainTaskIsReported) {
  // Set-up accepts a task list without "main"; the gap is reported only when the main task is
  // loaded.
  ASSERT_EQ(Init({"sub", "other"}), 0);
  const int32_t ids[] = {-1};
  const char* texts[] = {""};
  const char* markers[] = {"@a"};
  const int32_t breaks[] = {0};
  load_main_(ids, texts, markers, breaks, 1, nullptr, 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Can't find main task.");
  EXPECT_EQ(boxes_.Calls()[0].caption, "RT Debugging");
  EXPECT_EQ(Perform(), 3);
}

TEST_F(RunTimeLoaded, MainTaskOfMarkersOnlyFinishesQuietly) {
  // The second round shows that clean-up leaves the run time fit for another set-up.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Init({"main"}), 0);
    // An id of -1 stands for a line with a marker and no command, so there is nothing to execute.
    const int32_t ids[] = {-1, -1};
    const char* texts[] = {"", ""};
    const char* markers[] = {"@start", "@end"};
    const int32_t breaks[] = {0, 0};
    load_main_(ids, texts, markers, breaks, 2, nullptr, 0);
    EXPECT_EQ(Perform(), 3) << round;  // the main process finishes and is removed
    EXPECT_EQ(Perform(), 3) << round;
    clean_up_();
  }
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(RunTimeLoaded, UnknownCommandFailsTheLoadWithItsMessage) {
  ASSERT_EQ(Init({"main"}), 0);
  // One unknown id fails the whole load. The load returns nothing, so the message box and the
  // later pass are the only signs of it.
  const int32_t ids[] = {84};
  const char* texts[] = {""};
  const char* markers[] = {""};
  const int32_t breaks[] = {0};
  load_main_(ids, texts, markers, breaks, 1, nullptr, 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Command Parsed that does not exist.");
  EXPECT_EQ(boxes_.Calls()[0].caption, "Parsing");
  EXPECT_EQ(Perform(), 3);  // no main process was made
}

}  // namespace
