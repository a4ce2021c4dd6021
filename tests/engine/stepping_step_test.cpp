// Pausing and single-stepping a program: which process is chosen, what one
// step runs and what it answers, the other processes' turn once the stepped
// one has used its 100 commands, sub-task calls on a task's last line, and
// what a message box's modal loop may do during a step.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "platform/messages.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/system_run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ClearRuns;
using kptest::CommandRun;
using kptest::kTestCommandId;
using kptest::NestedResults;
using kptest::Runs;
using RunTimeFixture = kptest::SystemRunTimeFixture;
using kptest::TaskBuilder;

constexpr int32_t kId = kTestCommandId;

constexpr const char* kCantStep =
    "[RTDebugging] Error in kpProcess::ExecuteOneCommand - can't step through a process that is dead, sleeping, or "
    "listening.";
constexpr const char* kNoRecord =
    "[RTDebugging.] Error in kpProcess::ExecuteOneCommand - no activation record for current process.";
constexpr const char* kNoSense =
    "[RTDebugging] Stepping over the next command does not make sense.  If you would like to return to this process "
    "when execution return to it, put a break point at the next line.";
constexpr const char* kReturnedError =
    "[RT Debugging] Error in kpProcess::ExecuteTimeSlice: activation record execute returned error.";
constexpr const char* kListening = "[RT Debugging] Error in kpProcess::ExecuteTimeSlice: can't be listening while stepping";
constexpr const char* kNotPaused = "[RT Debugging] You tried to step through the program when it wasn't paused.";

// The list position of the step position; -1 for none.
int32_t StepIndex(kpRunTime& rt) {
  if (rt.GetStepPosition() == rt.NoPosition()) return -1;
  return static_cast<int32_t>(std::distance(rt.Processes().begin(), rt.GetStepPosition()));
}

std::vector<std::string> Messages(RunTimeFixture& f) {
  std::vector<std::string> lines;
  for (const auto& call : f.Boxes().Calls()) lines.push_back("[" + call.caption + "] " + call.text);
  f.Boxes().Clear();
  return lines;
}

std::vector<std::string> ProcessesThatRan() {
  std::vector<std::string> names;
  for (const CommandRun& run : Runs()) names.push_back(run.process);
  return names;
}

// ---- Choosing the process -----------------------------------------------------------

// Three processes in list order (main, then the two others newest first) with
// the given states; what Pause and, on a fresh run time, Status choose.
struct ChoiceCase {
  const char* name;
  std::vector<int32_t> states;
  int32_t pause_result;
  int32_t pause_position;
  int32_t status_position;
  friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }
};

class StepChoice : public testing::TestWithParam<ChoiceCase> {
 protected:
  void Build(RunTimeFixture& f) {
    TaskBuilder main;
    main.Command(kId).Command(kId, "jump 0");
    TaskBuilder other;
    other.Command(kId).Command(kId).Command(kId, "jump 1");
    ASSERT_EQ(f.LoadMain(main), 0);
    ASSERT_EQ(f.LoadSub("other", other), 0);
    ASSERT_NE(f.RunTime().StartTaskProcess(1, 0, 0), nullptr);
    ASSERT_NE(f.RunTime().StartTaskProcess(1, 0, 0), nullptr);
    for (size_t i = 0; i < GetParam().states.size(); ++i) f.Process(i)->SetState(GetParam().states[i]);
  }
};

TEST_P(StepChoice, PauseAndStatusChooseTheStepProcess) {
  const ChoiceCase& c = GetParam();
  {
    RunTimeFixture f({"main", "other"});
    Build(f);
    EXPECT_EQ(f.RunTime().Pause(), c.pause_result);
    EXPECT_EQ(StepIndex(f.RunTime()), c.pause_position);
  }
  {
    RunTimeFixture f({"main", "other"});
    Build(f);
    // The last process has moved on to line 1 (where the status finds it).
    f.Process(2)->GetTopRecord()->SetCurrentLine(1);
    char name[64] = "junk";
    int32_t line = -7;
    f.RunTime().Status(name, &line);
    EXPECT_EQ(StepIndex(f.RunTime()), c.status_position);
    EXPECT_EQ(std::string(name), c.status_position == 0 ? "main" : "other");
    EXPECT_EQ(line, c.status_position == 2 ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, StepChoice,
    testing::Values(ChoiceCase{"AllRunning", {5, 5, 5}, 1, 0, 0},
                    // A sleeping process is skipped by a pause but reported by the status.
                    ChoiceCase{"MainSleeping", {2, 5, 5}, 1, 1, 0},
                    ChoiceCase{"OnlyTheLastRuns", {4, 1, 6}, 1, 2, 2},
                    // None to step: the first process is chosen.
                    ChoiceCase{"AllSleepingOrListening", {2, 4, 2}, 0, 0, 0},
                    ChoiceCase{"NoneRunsOrSleeps", {4, 1, 0}, 0, 0, 0}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(Stepping, PauseKeepsTheProcessABreakpointStoppedAndStatusNamesIt) {
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  main.Command(kId).Command(kId, "jump 0");
  TaskBuilder other;
  other.Command(kId).Command(kId).Command(kId, "", 1).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_NE(rt.StartTaskProcess(1, 0, 0), nullptr);
  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  ASSERT_EQ(StepIndex(rt), 1);

  EXPECT_EQ(rt.Pause(), 1);
  EXPECT_EQ(StepIndex(rt), 1);  // a fresh choice would be main
  char name[64];
  int32_t line = -1;
  rt.Status(name, &line);
  EXPECT_EQ(std::string(name), "other");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(rt.GetCurrentProcessID(), 1);
}

TEST(Stepping, StatusAndCurrentProcessWithNoProcessLeft) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassDone);
  ASSERT_TRUE(rt.Processes().empty());

  char name[8] = "junk";
  int32_t line = 5;
  rt.Status(name, &line);
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(line, -1);
  EXPECT_EQ(rt.GetCurrentProcessID(), -1);
  EXPECT_EQ(rt.Pause(), 0);
  EXPECT_EQ(rt.Step(), kpRunTime::kPassEnded);
  EXPECT_EQ(Messages(f), (std::vector<std::string>{kNotPaused}));
}

// ---- What one step does ----------------------------------------------------------------

// The main process alone (or with a second process running "other"), the step
// position on main; one step.
// One line of a task: a command id and its parameter text.
struct Cmd {
  Cmd(int32_t command, std::string parameters = {}) : id(command), text(std::move(parameters)) {}
  int32_t id;
  std::string text;
};

struct StepCase {
  const char* name;
  std::vector<Cmd> main;  // built with the real commands and the test command
  int32_t state;                   // main's state before the step (0: as loaded)
  bool pop_record;                 // main's record is gone before the step
  bool second_process;
  int32_t result;
  std::vector<std::string> messages;
  size_t commands_run;   // test commands run by the step
  bool main_removed;
  int32_t main_state_after;  // when it is kept
  friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

class StepResult : public testing::TestWithParam<StepCase> {};

TEST_P(StepResult, OneStep) {
  const StepCase& c = GetParam();
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  for (const Cmd& line : c.main) main.Command(line.id, line.text);
  TaskBuilder other;
  other.Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  kpProcess* second = c.second_process ? rt.StartTaskProcess(1, 0, 0) : nullptr;
  kpProcess* stepped = f.Process(0);
  if (c.state != 0) stepped->SetState(c.state);
  if (c.pop_record) {
    ASSERT_EQ(stepped->GetStack().Pop(stepped->GetTopRecord()), 1);
  }
  rt.SetStepPosition(rt.Processes().begin());
  const int32_t line_before = c.pop_record ? -1 : stepped->GetCurrentLine();
  f.Boxes().Clear();
  ClearRuns();

  EXPECT_EQ(rt.Step(), c.result);
  EXPECT_EQ(Messages(f), c.messages);
  EXPECT_EQ(Runs().size(), c.commands_run);
  if (c.main_removed) {
    EXPECT_EQ(rt.FindProcess(stepped), rt.NoPosition());
    // The step moves on to the next process, or to none when none is left.
    if (second != nullptr) {
      ASSERT_NE(rt.GetStepPosition(), rt.NoPosition());
      EXPECT_EQ(rt.GetStepPosition()->get(), second);
    } else {
      EXPECT_EQ(rt.GetStepPosition(), rt.NoPosition());
    }
  } else {
    ASSERT_NE(rt.FindProcess(stepped), rt.NoPosition());
    EXPECT_EQ(stepped->GetState(), c.main_state_after);
    EXPECT_EQ(StepIndex(rt), 0);
    // A refused step runs nothing.
    if (c.result == 1 || (c.result == 2 && c.commands_run == 0)) {
      EXPECT_EQ(stepped->GetCurrentLine(), line_before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, StepResult,
    testing::Values(
        StepCase{"RunsOneCommand", {{kId}, {kId}}, 0, false, true, 0, {}, 1, false, kpProcess::kRunning},
        // Sleeping and listening processes are refused and stay as they are.
        StepCase{"Sleeping", {{kId}, {kId}}, kpProcess::kSleeping, false, true, 2, {kCantStep}, 0, false,
                 kpProcess::kSleeping},
        StepCase{"Listening", {{kId}, {kId}}, kpProcess::kListening, false, true, 2, {kCantStep}, 0, false,
                 kpProcess::kListening},
        // A dead one is refused too, then removed.
        StepCase{"Dead", {{kId}, {kId}}, kpProcess::kDead, false, true, 6, {kCantStep}, 0, true, 0},
        StepCase{"NoRecord", {{kId}, {kId}}, 0, true, true, 6, {kNoRecord}, 0, true, 0},
        // Commands that wait are not stepped over; nothing runs.
        StepCase{"ReadScreenString", {{kpCmdReadScreenString}, {kId}}, 0, false, true, 1, {kNoSense}, 0, false,
                 kpProcess::kRunning},
        StepCase{"ReadScreenNumber", {{kpCmdReadScreenNumber}, {kId}}, 0, false, true, 1, {kNoSense}, 0, false,
                 kpProcess::kRunning},
        StepCase{"SleepMain", {{kpCmdSleepMain}, {kId}}, 0, false, true, 1, {kNoSense}, 0, false,
                 kpProcess::kRunning},
        StepCase{"ExitProgram", {{kpCmdExitProgram}, {kId}}, 0, false, true, -4, {}, 0, false, kpProcess::kEnded},
        StepCase{"Stop", {{kId, "stop"}, {kId}}, 0, false, true, -4, {}, 1, false, kpProcess::kEnded},
        // A failed command kills only the stepped process; the program goes on.
        StepCase{"FailedCommand", {{kId, "fail"}, {kId}}, 0, false, true, 6, {kReturnedError}, 1, true, 0},
        StepCase{"RuntimeError",
                 {{kId, "error 2"}, {kId}},
                 0,
                 false,
                 true,
                 2,
                 {"[Runtime Error] ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0."},
                 1,
                 false,
                 kpProcess::kRunning},
        StepCase{"ListeningAfterTheCommand", {{kId, "listen"}, {kId}}, 0, false, true, 2, {kListening}, 1, false,
                 kpProcess::kListening},
        StepCase{"LastCommandBeforeAnotherProcess", {{kId}}, 0, false, true, 6, {}, 1, true, 0},
        StepCase{"LastCommandOfTheLastProcess", {{kId}}, 0, false, false, 6, {}, 1, true, 0}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(Stepping, WithoutAStepPosition) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId).Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.RunTime().Step(), kpRunTime::kPassEnded);
  EXPECT_EQ(Messages(f), (std::vector<std::string>{kNotPaused}));
  EXPECT_TRUE(Runs().empty());
}

TEST(Stepping, AnEndedProgramIsNotSteppedAgain) {
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  main.Command(kId).Command(kId);
  TaskBuilder other;
  other.Command(kId, "stop");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_NE(rt.StartTaskProcess(1, 0, 0), nullptr);
  rt.SetStepPosition(std::next(rt.Processes().begin()));
  ASSERT_EQ(rt.Step(), kpRunTime::kPassEnded);
  rt.SetStepPosition(rt.Processes().begin());
  ClearRuns();
  EXPECT_EQ(rt.Step(), kpRunTime::kPassEnded);
  EXPECT_TRUE(Runs().empty());
  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassEnded);
}

TEST(Stepping, ASliceEndingCommandGivesTheOthersTheirTurnAtTheNextStep) {
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  main.Command(kId, "slice-end").Command(kId).Command(kId);
  TaskBuilder other;
  other.Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_NE(rt.StartTaskProcess(1, 0, 0), nullptr);
  rt.SetStepPosition(rt.Processes().begin());

  ASSERT_EQ(rt.Step(), 0);
  EXPECT_EQ(f.Process(0)->GetCommandCount(), kpProcess::kSliceLength);
  ClearRuns();
  ASSERT_EQ(rt.Step(), 0);
  // The other process ran (and finished, and was removed) before main's line 1.
  EXPECT_EQ(ProcessesThatRan(), (std::vector<std::string>{"Process #1", "Process #1", "Process #0: Main Process"}));
  EXPECT_EQ(rt.Processes().size(), 1u);
  EXPECT_EQ(f.Process(0)->GetCommandCount(), 1);
}

// ---- The other processes' turn ----------------------------------------------------------

// Main (stepped, its count at 100) and "other" with these lines; one step.
struct TurnCase {
  const char* name;
  TaskBuilder other;
  int32_t other_state;  // before the step
  int32_t result;
  size_t other_commands;  // commands "other" ran in its turn
  bool main_ran;
  int32_t step_position;  // afterwards
  size_t processes_after;
  friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

TaskBuilder Lines(std::vector<std::pair<std::string, int32_t>> lines) {
  TaskBuilder task;
  for (const auto& [text, break_flag] : lines) task.Command(kId, text, break_flag);
  return task;
}

class OtherProcessesTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(OtherProcessesTurn, RunsBeforeTheStep) {
  TurnCase c = GetParam();
  RunTimeFixture f({"main", "other", "late"});
  TaskBuilder main;
  main.Command(kId).Command(kId).Command(kId);
  TaskBuilder late;
  late.Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", c.other), 0);
  ASSERT_EQ(f.LoadSub("late", late), 0);
  kpRunTime& rt = f.RunTime();
  kpProcess* other = rt.StartTaskProcess(1, 0, 0);
  other->SetState(c.other_state);
  kpProcess* stepped = f.Process(0);
  stepped->SetCommandCount(kpProcess::kSliceLength);
  rt.SetStepPosition(rt.Processes().begin());
  f.Boxes().Clear();
  ClearRuns();

  EXPECT_EQ(rt.Step(), c.result);
  size_t other_runs = 0;
  bool main_ran = false;
  for (const CommandRun& run : Runs()) {
    if (run.process == "Process #1") ++other_runs;
    if (run.process == stepped->GetName()) main_ran = true;
    EXPECT_NE(run.task, "late") << "a process made during the turn runs in the next one";
  }
  EXPECT_EQ(other_runs, c.other_commands);
  EXPECT_EQ(main_ran, c.main_ran);
  EXPECT_EQ(stepped->GetCommandCount(), c.main_ran ? 1 : kpProcess::kSliceLength);
  EXPECT_EQ(StepIndex(rt), c.step_position);
  EXPECT_EQ(rt.Processes().size(), c.processes_after);
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, OtherProcessesTurn,
    testing::Values(
        TurnCase{"FullSlice", Lines({{"", 0}, {"jump 0", 0}}), kpProcess::kRunning, 0, 100, true, 0, 2},
        TurnCase{"Listening", Lines({{"", 0}}), kpProcess::kListening, 0, 0, true, 0, 2},
        TurnCase{"Sleeping", Lines({{"", 0}}), kpProcess::kSleeping, 0, 0, true, 0, 2},
        // A process that finishes in its turn is removed.
        TurnCase{"Finishes", Lines({{"", 0}, {"", 0}}), kpProcess::kRunning, 0, 2, true, 0, 1},
        // One that stops at a breakpoint takes the step position; main does not run.
        TurnCase{"Breakpoint", Lines({{"", 0}, {"", 1}}), kpProcess::kRunning, 1, 1, false, 1, 2},
        TurnCase{"EndsTheProgram", Lines({{"stop", 0}}), kpProcess::kRunning, -4, 1, false, 0, 2},
        TurnCase{"RuntimeError", Lines({{"error 2", 0}}), kpProcess::kRunning, 2, 1, false, 0, 2},
        // A process it starts waits for the next turn.
        TurnCase{"StartsAProcess", Lines({{"spawn 2", 0}, {"", 0}, {"jump 1", 0}}), kpProcess::kRunning, 0, 100,
                 true, 0, 3}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(Stepping, TheTurnWrapsFromTheEndOfTheList) {
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  main.Command(kId).Command(kId, "jump 0");
  TaskBuilder other;
  other.Command(kId).Command(kId).Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  // The list: main, the second process made, the first one made.
  const std::string first = rt.StartTaskProcess(1, 0, 0)->GetName();
  ASSERT_NE(rt.StartTaskProcess(1, 0, 0), nullptr);
  // Step the middle process: the turn runs first, then wraps round to main.
  rt.SetStepPosition(std::next(rt.Processes().begin()));
  rt.GetStepPosition()->get()->SetCommandCount(kpProcess::kSliceLength);
  ClearRuns();
  ASSERT_EQ(rt.Step(), 0);
  std::vector<std::string> order;
  for (const CommandRun& run : Runs()) {
    if (order.empty() || order.back() != run.process) order.push_back(run.process);
  }
  EXPECT_EQ(order, (std::vector<std::string>{first, "Process #0: Main Process", "Process #2"}));
}

// ---- Calls on a task's last line ----------------------------------------------------------

struct CallCase {
  const char* name;
  bool end_sub_task;  // the sub-task ends with END SUB-TASK (else it runs off its end)
  bool call_is_last;  // the call is main's last line
  std::vector<int32_t> results;
  friend void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }
};

class LastLineCall : public testing::TestWithParam<CallCase> {};

TEST_P(LastLineCall, TheCallerFinishesWhenControlReturns) {
  const CallCase& c = GetParam();
  RunTimeFixture f({"main", "sub", "other"});
  TaskBuilder main;
  main.Command(kpCmdLoadNumber, "1").Command(kpCmdExecuteSubTask, "sub");
  if (!c.call_is_last) main.Command(kpCmdLoadNumber, "3");
  TaskBuilder sub;
  sub.Command(kpCmdLoadNumber, "2");
  if (c.end_sub_task) sub.Command(kpCmdEndSubTask);
  TaskBuilder other;
  other.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("sub", sub), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  kpProcess* next = rt.StartTaskProcess(2, 0, 0);
  rt.SetStepPosition(rt.Processes().begin());
  f.Boxes().Clear();

  std::vector<int32_t> results;
  for (size_t i = 0; i < c.results.size(); ++i) {
    results.push_back(rt.Step());
    if (i == 1) {
      // Inside the call: the status names the sub-task.
      char name[16];
      int32_t line = -1;
      rt.Status(name, &line);
      EXPECT_EQ(std::string(name), "sub");
      EXPECT_EQ(line, 0);
    }
  }
  EXPECT_EQ(results, c.results);
  EXPECT_TRUE(f.Boxes().Calls().empty()) << f.Boxes().Calls().front().text;
  ASSERT_NE(rt.GetStepPosition(), rt.NoPosition());
  EXPECT_EQ(rt.GetStepPosition()->get(), next);
}

INSTANTIATE_TEST_SUITE_P(Stepping, LastLineCall,
                         testing::Values(CallCase{"RunsOffItsEnd", false, true, {0, 0, 6}},
                                         CallCase{"EndSubTask", true, true, {0, 0, 0, 6}},
                                         CallCase{"CallBeforeTheLastLine", true, false, {0, 0, 0, 0, 6}}),
                         [](const testing::TestParamInfo<CallCase>& info) { return info.param.name; });

TEST(Stepping, ACallerThatASliceLeftAtItsEndFinishesAtTheNextStep) {
  RunTimeFixture f({"main", "sub"});
  TaskBuilder main;
  main.Command(kId, "call 1");
  TaskBuilder sub;
  sub.Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("sub", sub), 0);
  kpRunTime& rt = f.RunTime();
  kpProcess* process = f.Process(0);
  // The call and the sub-task's only command are the slice's last two.
  process->SetCommandCount(kpProcess::kSliceLength - 2);
  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassDone);
  ASSERT_EQ(process->GetStack().Depth(), 1);
  ASSERT_EQ(process->GetCurrentLine(), 1);  // past main's last line

  rt.SetStepPosition(rt.Processes().begin());
  f.Boxes().Clear();
  EXPECT_EQ(rt.Step(), 6);
  EXPECT_TRUE(f.Boxes().Calls().empty()) << f.Boxes().Calls().front().text;
  EXPECT_TRUE(rt.Processes().empty());
}

// ---- Re-entry ---------------------------------------------------------------------------

TEST(Stepping, APassInsideAStepRunsNothing) {
  RunTimeFixture f({"main", "other"});
  TaskBuilder main;
  main.Command(kId, "nested").Command(kId);
  TaskBuilder other;
  other.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("other", other), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_NE(rt.StartTaskProcess(1, 0, 0), nullptr);
  rt.SetStepPosition(rt.Processes().begin());
  EXPECT_EQ(rt.Step(), 0);
  EXPECT_EQ(NestedResults(), (std::vector<int32_t>{kpRunTime::kPassDone}));
  EXPECT_EQ(Runs().size(), 1u);
}

TEST(Stepping, ACleanUpInsideAStepWaitsUntilItReturns) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "clean-up").Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  rt.SetStepPosition(rt.Processes().begin());
  EXPECT_EQ(rt.Step(), kpRunTime::kPassEnded);
  EXPECT_EQ(NestedResults(), (std::vector<int32_t>{-2}));  // no set-up while the step runs
  EXPECT_TRUE(rt.Processes().empty());
  EXPECT_FALSE(rt.IsInitialised());
}

TEST(Stepping, AStepInsideAPassIsRefused) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "error 2").Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  // The error box of the pass runs a modal loop, in which the host steps.
  std::vector<int32_t> inner;
  const platform::MessageBoxHandler previous =
      platform::SetMessageBoxHandler([&](platform::WindowHandle, std::string_view, std::string_view, uint32_t) {
        rt.SetStepPosition(rt.Processes().begin());
        inner.push_back(rt.Step());
        return platform::kIdOk;
      });
  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassError);
  platform::SetMessageBoxHandler(previous);
  EXPECT_EQ(inner, (std::vector<int32_t>{kpRunTime::kPassEnded}));
  EXPECT_EQ(Runs().size(), 1u);
}

}  // namespace
