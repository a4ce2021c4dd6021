// Through the library's exports, as an authoring environment would debug a
// program: a breakpoint stops a pass, the status names where, single steps
// run one command at a time (the other processes still getting their turns),
// the pass resumes; and the goal check of a puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/npkp32.h"
#include "platform/messages.h"
#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/library.h"

namespace {

using kptest::DebuggerApi;
using kptest::DlTask;
namespace cmd = kptest::dl_command;

class Debugging : public testing::Test {
 protected:
  void TearDown() override { api_.rt_CleanUpRunTime(); }

  std::vector<std::string> Messages() {
    std::vector<std::string> lines;
    for (const auto& call : boxes_.Calls()) lines.push_back("[" + call.caption + "] " + call.text);
    boxes_.Clear();
    return lines;
  }
  std::string AC(int32_t process = 0, int32_t depth = 0) {
    return DebuggerApi::Text(16, [&](char* b, int32_t n) { api_.rt_GetACValue(process, depth, b, n); });
  }

  kptest::Library library_;
  DebuggerApi api_{library_};
  platform::MessageBoxRecorder boxes_;
};

TEST_F(Debugging, BreakpointStatusStepAndResume) {
  ASSERT_EQ(api_.Init({"main"}), 0);
  DlTask main;
  main.Command(cmd::kLoadNumber, "1").Command(cmd::kAddNumber, "1").Command(cmd::kAddNumber, "1");
  main.Command(cmd::kAddNumber, "10").Command(cmd::kWriteScreenNumber);
  api_.LoadMain(main);
  api_.rt_SetBreak("main", 3, 1);

  // The pass stops before line 3 runs.
  EXPECT_EQ(api_.Perform(), 1);
  EXPECT_EQ(AC(), "3");
  EXPECT_EQ(api_.Status(), "main:3");
  // Pausing keeps the process the breakpoint stopped; one step runs line 3.
  EXPECT_EQ(api_.rt_Pause(), 1);
  EXPECT_EQ(api_.rt_Step(), 0);
  EXPECT_EQ(AC(), "13");
  EXPECT_EQ(api_.Status(), "main:4");
  EXPECT_EQ(std::string(api_.cw_GetIOBuffer()), "");
  // The pass resumes where the step left the process.
  EXPECT_EQ(api_.Perform(), 3);
  EXPECT_EQ(std::string(api_.cw_GetIOBuffer()), "13");
  EXPECT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 0);
  EXPECT_TRUE(Messages().empty());

  // Every process has finished: nothing to report or step.
  EXPECT_EQ(api_.Status(), ":-1");
  EXPECT_EQ(api_.rt_GetCurrentProcessID(), -1);
  EXPECT_EQ(api_.rt_Pause(), 0);
  EXPECT_EQ(api_.rt_Step(), -4);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"[RT Debugging] You tried to step through the program when it wasn't paused."}));
}

TEST_F(Debugging, AStepOverAReadRunsNothing) {
  ASSERT_EQ(api_.Init({"main"}), 0);
  DlTask main;
  main.Command(cmd::kReadScreenString).Command(cmd::kWriteScreenString);
  api_.LoadMain(main);
  ASSERT_EQ(api_.rt_Pause(), 1);
  EXPECT_EQ(api_.rt_Step(), 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "[RTDebugging] Stepping over the next command does not make sense.  If you would like to "
                            "return to this process when execution return to it, put a break point at the next line."}));
  EXPECT_EQ(api_.cw_GetListen(), 0);
  EXPECT_EQ(api_.Status(), "main:0");
  // The pass runs it: the program then waits for a line.
  EXPECT_EQ(api_.Perform(), 3);
  EXPECT_EQ(api_.cw_GetListen(), 1);
}

TEST_F(Debugging, AProcessThatFinishesIsRemovedAndTheStepMovesOn) {
  ASSERT_EQ(api_.Init({"main", "other"}), 0);
  DlTask main;
  main.Command(cmd::kExecuteProcessTask, "other").Command(cmd::kLoadNumber, "5", 1);
  DlTask other;
  other.Command(cmd::kLoadNumber, "0").Marker("@top").Command(cmd::kAddNumber, "1");
  other.Command(cmd::kJumpAlways, "@top");
  api_.LoadMain(main);
  api_.LoadSub("other", other);

  ASSERT_EQ(api_.Perform(), 1);
  ASSERT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 2);
  ASSERT_EQ(api_.rt_Pause(), 1);
  EXPECT_EQ(api_.rt_GetCurrentProcessID(), 0);
  EXPECT_EQ(api_.rt_Step(), 6);
  EXPECT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 1);
  EXPECT_EQ(api_.rt_GetCurrentProcessID(), 0);
  EXPECT_EQ(api_.Status(), "other:0");
  EXPECT_EQ(api_.rt_Step(), 0);
  EXPECT_EQ(api_.rt_Step(), 0);
  EXPECT_EQ(AC(), "1");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Debugging, TheOtherProcessesRunWhenTheSteppedOneHasHadItsSlice) {
  ASSERT_EQ(api_.Init({"main", "other"}), 0);
  DlTask main;
  main.Command(cmd::kExecuteProcessTask, "other").Command(cmd::kLoadNumber, "0");
  main.Marker("@top").Command(cmd::kAddNumber, "1").Command(cmd::kJumpAlways, "@top");
  DlTask other;
  other.Command(cmd::kLoadString, "\"other ran\"").Command(cmd::kWriteScreenString);
  api_.LoadMain(main);
  api_.LoadSub("other", other);

  // Main uses its 100 commands; the process it started has not run yet.
  ASSERT_EQ(api_.Perform(), 3);
  ASSERT_EQ(std::string(api_.cw_GetIOBuffer()), "");
  ASSERT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 2);
  ASSERT_EQ(AC(), "49");
  ASSERT_EQ(api_.Status(), "main:3");

  ASSERT_EQ(api_.rt_Pause(), 1);
  ASSERT_EQ(api_.rt_GetCurrentProcessID(), 0);
  EXPECT_EQ(api_.rt_Step(), 0);
  // The other process had its slice (and finished) before main's command.
  EXPECT_EQ(std::string(api_.cw_GetIOBuffer()), "other ran");
  EXPECT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 1);
  EXPECT_EQ(api_.rt_GetCurrentProcessID(), 0);
  EXPECT_EQ(AC(), "50");
  EXPECT_EQ(api_.Status(), "main:4");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Debugging, GoalCheck) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, std::string>> lines;  // id -1: a marker
    int32_t met;
  };
  const Case cases[] = {
      {"EndsWithTrue", {{cmd::kLoadNumber, "4"}, {cmd::kLoadBoolean, "TRUE"}}, 1},
      {"EndsWithFalse", {{cmd::kLoadBoolean, "FALSE"}}, 0},
      {"EndsWithANumber", {{cmd::kLoadBoolean, "TRUE"}, {cmd::kLoadNumber, "1"}}, 0},
      // A run-time error counts as not met and is not reported.
      {"RuntimeError", {{cmd::kLoadBoolean, "TRUE"}, {cmd::kLoadNumber, "1"}, {cmd::kDivideNumber, "0"}}, 0},
      // A task that never ends is not met once its commands run out.
      {"EndlessLoop", {{-1, "@top"}, {cmd::kLoadBoolean, "TRUE"}, {cmd::kJumpAlways, "@top"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(api_.Init({"main", "tadah"}), 0);
    DlTask main;
    main.Command(cmd::kLoadNumber, "7", 1);
    DlTask tadah;
    for (const auto& [id, text] : c.lines) {
      if (id == -1) {
        tadah.Marker(text);
      } else {
        tadah.Command(id, text);
      }
    }
    api_.LoadMain(main);
    api_.LoadTadah(tadah);
    ASSERT_EQ(api_.Perform(), 1);

    EXPECT_EQ(api_.rt_PerformTadah(), c.met);
    EXPECT_TRUE(Messages().empty());
    // The program is where it was.
    EXPECT_EQ(api_.Status(), "main:0");
    EXPECT_EQ(api_.rt_GetAllProcesses(nullptr, 0, 0, nullptr), 1);
    api_.rt_CleanUpRunTime();
  }
  // Without a goal-check task the goal is not met.
  ASSERT_EQ(api_.Init({"main"}), 0);
  EXPECT_EQ(api_.rt_PerformTadah(), 0);
}

}  // namespace
