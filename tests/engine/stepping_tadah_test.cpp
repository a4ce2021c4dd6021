// The goal check: the tadah task runs to its end on a call of its own, and the
// goal is met only when it leaves Boolean TRUE in its AC. The program's
// processes, their states and the step position are left as they were.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/system_run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using RunTimeFixture = kptest::SystemRunTimeFixture;
using kptest::TaskBuilder;

constexpr int32_t kId = kTestCommandId;

struct Cmd {
  Cmd(int32_t command, std::string parameters = {}) : id(command), text(std::move(parameters)) {}
  int32_t id;
  std::string text;  // for a marker line (id -1) its name
};

struct GoalCase {
  const char* name;
  std::vector<Cmd> tadah;
  int32_t met;
  friend void PrintTo(const GoalCase& c, std::ostream* out) { *out << c.name; }
};

const Cmd kTrue{kpCmdLoadBoolean, "TRUE"};

class GoalCheck : public testing::TestWithParam<GoalCase> {};

TEST_P(GoalCheck, MetOnlyWithTrueAtTheEndAndNothingElseChanges) {
  const GoalCase& c = GetParam();
  RunTimeFixture f({"main", "tadah", "other"});
  TaskBuilder main;
  main.Command(kId).Command(kId, "jump 0");
  TaskBuilder other;
  other.Command(kId);
  TaskBuilder tadah;
  for (const Cmd& line : c.tadah) {
    if (line.id == kpCmdMarkerLine) {
      tadah.Marker(line.text);
    } else {
      tadah.Command(line.id, line.text);
    }
  }
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_EQ(rt.LoadTadahTask("tadah", tadah.Lines(), tadah.Boxes()), 0);
  kpProcess* sleeper = rt.StartTaskProcess(2, 0, 0);
  sleeper->SetState(kpProcess::kSleeping);
  kpProcess* main_process = f.Process(0);
  main_process->GetTopRecord()->SetCurrentLine(1);
  rt.SetStepPosition(std::next(rt.Processes().begin()));
  f.Boxes().Clear();
  kptest::ClearRuns();

  EXPECT_EQ(rt.PerformTadah(), c.met);
  EXPECT_TRUE(f.Boxes().Calls().empty()) << f.Boxes().Calls().front().text;
  EXPECT_EQ(f.ProcessNames(), (std::vector<std::string>{"Process #0: Main Process", "Process #1"}));
  EXPECT_EQ(main_process->GetState(), kpProcess::kRunning);
  EXPECT_EQ(main_process->GetStack().Depth(), 1);
  EXPECT_EQ(main_process->GetCurrentLine(), 1);
  EXPECT_EQ(sleeper->GetState(), kpProcess::kSleeping);
  EXPECT_EQ(rt.GetStepPosition()->get(), sleeper);
  EXPECT_EQ(rt.GetConversationManager()->GetListen(), 0);
  // The program goes on as before.
  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassDone);
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, GoalCheck,
    testing::Values(
        GoalCase{"TrueAtTheEnd", {kTrue}, 1},
        GoalCase{"FalseAtTheEnd", {{kpCmdLoadBoolean, "FALSE"}}, 0},
        GoalCase{"NumberAtTheEnd", {kTrue, {kpCmdLoadNumber, "1"}}, 0},
        GoalCase{"EmptyAC", {{-1, "@only"}}, 0},
        GoalCase{"CommandEndsTheCall", {kTrue, {kId, "end"}, {kpCmdLoadBoolean, "FALSE"}}, 1},
        GoalCase{"ComparesAndJumps",
                 {{kpCmdLoadNumber, "3"},
                  {kpCmdCompareNumber, "3"},
                  {kpCmdJumpEqual, "@yes"},
                  {kpCmdLoadBoolean, "FALSE"},
                  {kId, "end"},
                  {-1, "@yes"},
                  kTrue},
                 1},
        GoalCase{"Stops", {kTrue, {kId, "stop"}}, 0},
        GoalCase{"CommandFails", {kTrue, {kId, "fail"}}, 0},
        // Not reported: no box is shown.
        GoalCase{"RuntimeError", {kTrue, {kId, "error 2"}}, 0},
        // Never ends: counted as not met once the commands run out.
        GoalCase{"EndlessLoop", {{-1, "@top"}, kTrue, {kpCmdJumpAlways, "@top"}}, 0},
        // Commands that need a process refuse the call that has none.
        GoalCase{"SleepMain", {kTrue, {kpCmdSleepMain}}, 0},
        GoalCase{"WakeMain", {kTrue, {kpCmdWakeMain}}, 0},
        GoalCase{"ExitProgram", {kTrue, {kpCmdExitProgram}}, 0},
        GoalCase{"ExecuteSubTask", {kTrue, {kpCmdExecuteSubTask, "other"}}, 0},
        GoalCase{"ExecuteProcessTask", {kTrue, {kpCmdExecuteProcessTask, "other"}}, 0},
        GoalCase{"ReadScreenString", {kTrue, {kpCmdReadScreenString}}, 0},
        GoalCase{"ReadScreenNumber", {kTrue, {kpCmdReadScreenNumber}}, 0}),
    [](const testing::TestParamInfo<GoalCase>& info) { return info.param.name; });

TEST(Stepping, NoGoalCheckTaskIsNotMet) {
  RunTimeFixture f({"main", "tadah"});
  TaskBuilder main;
  main.Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.RunTime().PerformTadah(), 0);
  // A task named tadah loaded as a sub-task is no goal check.
  TaskBuilder tadah;
  tadah.Command(kpCmdLoadBoolean, "TRUE");
  ASSERT_EQ(f.LoadSub("tadah", tadah), 0);
  EXPECT_EQ(f.RunTime().PerformTadah(), 0);
}

}  // namespace
