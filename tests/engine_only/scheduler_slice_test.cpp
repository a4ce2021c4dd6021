// Time slices and scheduler passes: slice lengths, breakpoints, the order of
// processes, how a run ends, and nested passes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/diagnostics.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/windows.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ClearRuns;
using kptest::CommandRun;
using kptest::kTestCommandId;
using kptest::Runs;
using kptest::RunTimeFixture;
using kptest::TaskBuilder;

constexpr int32_t kId = kTestCommandId;

// A slice-length scenario: the main task's lines and the number of commands
// each of three passes runs. Before every pass a listening process is answered.
struct SliceCase {
  // Becomes the last part of the gtest name through the lambda at the end of the instantiation, so
  // it must be unique in the suite and free of spaces.
  const char* name;
  std::function<void(TaskBuilder&)> build;
  std::vector<size_t> runs_per_pass;
  // The count the process holds after pass 0, which can differ from the number of runs. With nine
  // plain commands and then a sleep, 10 commands run but the count is 9; a "slice-end" as fifth
  // command leaves it at 100 after 5 runs.
  int32_t count_after_first_pass;
};

class SliceLength : public testing::TestWithParam<SliceCase> {};

// Loads the scenario as the main task and performs one pass for each entry of runs_per_pass,
// comparing the commands recorded in that pass alone. The scenarios either loop by a jump or go to
// sleep, so the main process stays in the list and the pointer taken before the loop can be used
// in every pass.
TEST_P(SliceLength, CommandsPerPass) {
  const SliceCase& c = GetParam();
  RunTimeFixture f({"main"});
  TaskBuilder main;
  c.build(main);
  ASSERT_EQ(f.LoadMain(main), 0);
  kpProcess* process = f.Process(0);
  for (size_t pass = 0; pass < c.runs_per_pass.size(); ++pass) {
    // Only a listening process is woken. A sleeping one is left as it is, which is why the sleep
    // scenario expects 0 runs in its second and third passes.
    if (process->GetState() == kpProcess::kListening) process->SetState(kpProcess::kRunning);
    // The run list keeps growing across passes, so without this the second pass of the endless
    // loop would show 200 runs instead of 100.
    ClearRuns();
    EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
    EXPECT_EQ(Runs().size(), c.runs_per_pass[pass]) << "pass " << pass;
    if (pass == 0) {
      EXPECT_EQ(process->GetCommandCount(), c.count_after_first_pass);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, SliceLength,
    testing::Values(
        SliceCase{"EndlessLoop", [](TaskBuilder& t) { t.Command(kId).Command(kId, "jump 0"); }, {100, 100, 100}, 100},
        // The read is the 30th command: it is not counted, and the slice after
        // the answer runs only the rest of the 100.
        SliceCase{"ReadAsThirtiethCommand",
                  [](TaskBuilder& t) { t.Repeat(29, kId).Command(kId, "listen").Command(kId).Command(kId, "jump 30"); },
                  {30, 71, 100},
                  29},
        // An object command that changed the playground ends the slice; the next has a full 100.
        SliceCase{"SliceEndAsFifthCommand",
                  [](TaskBuilder& t) { t.Repeat(4, kId).Command(kId, "slice-end").Command(kId).Command(kId, "jump 5"); },
                  {5, 100, 100},
                  100},
        SliceCase{"SleepStopsTheProcess", [](TaskBuilder& t) { t.Repeat(9, kId).Command(kId, "sleep").Repeat(5, kId); },
                  {10, 0, 0},
                  9}),
    [](const testing::TestParamInfo<SliceCase>& info) { return info.param.name; });

TEST(Scheduler, EmptyProcessListPassIsDone) {
  // The fixture names a main task but nothing is loaded, so the process list has no entry when the
  // pass starts.
  RunTimeFixture f({"main"});
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_TRUE(f.RunTime().Processes().empty());
}

// Follows one breakpoint through two stops. The first stop comes before the command that carries
// it; the next pass must get past that command, go round the loop and stop at the same place
// again.
TEST(Scheduler, BreakpointStopsBeforeItsCommandOnceAndResumesThere) {
  RunTimeFixture f({"main", "worker"});
  TaskBuilder main;
  // The 1 in "spawn 1" is the worker's place in the fixture's task names, counted from 0. Main
  // then sleeps and is not woken again, so the runs of the later passes come from the worker
  // alone.
  main.Command(kId, "spawn 1").Command(kId, "sleep");
  TaskBuilder worker;
  worker.Repeat(3, kId).Command(kId, "", 1).Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("worker", worker), 0);
  kpRunTime& rt = f.RunTime();

  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassDone);  // main starts the worker and sleeps
  ClearRuns();
  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  std::vector<int32_t> lines;
  for (const CommandRun& run : Runs()) lines.push_back(run.line);
  EXPECT_EQ(lines, (std::vector<int32_t>{0, 1, 2}));
  // The step position points into the process list, and NoPosition() is its value when nothing is
  // stopped. The check has to abort the test here because the next line dereferences the position.
  ASSERT_NE(rt.GetStepPosition(), rt.NoPosition());
  EXPECT_EQ(rt.GetStepPosition()->get()->GetName(), "Process #1");
  EXPECT_EQ(rt.GetResumeFlag(), 1);

  // The next pass begins with the stopped process, runs line 3 and stops at it again.
  ClearRuns();
  EXPECT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  lines.clear();
  for (const CommandRun& run : Runs()) {
    EXPECT_EQ(run.process, "Process #1");
    lines.push_back(run.line);
  }
  EXPECT_EQ(lines, (std::vector<int32_t>{3, 4, 5, 0, 1, 2}));
}

// The breakpoint flag sits on the marker, which is not a command. The pass therefore ends as done
// rather than as a break, and the three runs are the two plain commands and the "end".
TEST(Scheduler, BreakpointOnAMarkerLineIsNeverReached) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId).Marker("@top", 1).Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(Runs().size(), 3u);
}

TEST(Scheduler, OrderIsMainThenNewestFirst) {
  RunTimeFixture f({"main", "worker", "keyed"});
  TaskBuilder main;
  main.Command(kId, "spawn 1").Command(kId, "key left arrow").Command(kId).Command(kId, "jump 2");
  TaskBuilder worker;
  worker.Command(kId).Command(kId, "jump 0");
  TaskBuilder keyed;
  keyed.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("worker", worker), 0);
  // The third argument ties this task to a key name. It matches the one in main's "key left arrow"
  // command, and it shows up in the process name checked below.
  ASSERT_EQ(f.LoadSub("keyed", keyed, "left arrow"), 0);

  // Processes made during a pass first run in the next one.
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  for (const CommandRun& run : Runs()) EXPECT_EQ(run.process, "Process #0: Main Process");
  EXPECT_EQ(f.ProcessNames(),
            (std::vector<std::string>{"Process #0: Main Process", "Process #2: Key task \"left arrow\"", "Process #1"}));

  ClearRuns();
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  std::vector<std::string> order;
  for (const CommandRun& run : Runs()) {
    // Joins neighbouring runs of one process into a single entry, so the 100 or so commands of a
    // slice count as one. A process that ran in two separate stretches would appear twice and fail
    // the comparison.
    if (order.empty() || order.back() != run.process) order.push_back(run.process);
  }
  EXPECT_EQ(order, f.ProcessNames());
}

// How a run ends: the pass result, the message shown, and what the next pass does.
struct EndCase {
  const char* name;
  const char* last_command;
  int32_t result;
  std::vector<std::string> messages;
  int32_t next_result;
  size_t processes_left;
};

class RunEnd : public testing::TestWithParam<EndCase> {};

// Puts the ending command second and an endless loop after it. If that command failed to end
// anything, main would use up its slice in the loop, the pass would report done and one process
// would be left, which matches none of the four cases.
TEST_P(RunEnd, PassResultAndAfter) {
  const EndCase& c = GetParam();
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId).Command(kId, c.last_command).Command(kId).Command(kId, "jump 2");
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.RunTime().Perform(nullptr), c.result);
  EXPECT_EQ(f.TakeMessages(), c.messages);
  EXPECT_EQ(f.RunTime().Processes().size(), c.processes_left);
  ClearRuns();
  EXPECT_EQ(f.RunTime().Perform(nullptr), c.next_result);
  // The empty run list is demanded only where the program has ended. For the other results the
  // return value alone is compared.
  if (c.next_result == kpRunTime::kPassEnded) {
    EXPECT_TRUE(Runs().empty());
  }
}

// The text expected when a command fails without raising a runtime error. It is what tells "fail"
// from "stop", as both end the program with the same pass result.
const char kReturnedError[] = "Error in kpProcess::ExecuteTimeSlice: activation record execute returned error.";

// After "stop", "fail" and an error, main stays in the list and the next pass gives the same
// result again. After "end" the list is empty, and a pass over an empty list is simply done.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, RunEnd,
    testing::Values(EndCase{"Stop", "stop", kpRunTime::kPassEnded, {}, kpRunTime::kPassEnded, 1},
                    EndCase{"Fail", "fail", kpRunTime::kPassEnded, {kReturnedError}, kpRunTime::kPassEnded, 1},
                    // A call that ends is popped; the process dies and the pass removes it.
                    EndCase{"End", "end", kpRunTime::kPassDone, {}, kpRunTime::kPassDone, 0},
                    EndCase{"Error", "error 2", kpRunTime::kPassError,
                            {"ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0."}, kpRunTime::kPassError, 1}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Diagnostics that keep what reaches them and show nothing.
class RecordingDiagnostics : public kpDiagnostics {
 public:
  struct Report {
    int32_t code;
    platform::WindowHandle window;
  };
  void ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle window) override {
    // Takes the code out of the exception at once, so the report does not depend on the exception
    // object after the call.
    reports.push_back({error.GetCode(), window});
  }
  int32_t ShowMessage(platform::WindowHandle, std::string_view text, std::string_view caption, uint32_t) override {
    // Caption and text are joined into one string, so a single comparison such as "[RT Debugging]
    // Can't find sub-task." checks both. The views are copied because they need not outlive the
    // call.
    messages.push_back("[" + std::string(caption) + "] " + std::string(text));
    // Answers as if the user had pressed OK, so the caller goes on without a box.
    return platform::kIdOk;
  }

  std::vector<Report> reports;
  std::vector<std::string> messages;
};

// The run time reports its program's errors and shows its messages through
// the diagnostics of its parts, and shows no box of its own.
TEST(Scheduler, ErrorsAndMessagesGoToTheRunTimesDiagnostics) {
  // Shared ownership lets the test keep reading the recorder after the parts have been moved into
  // the fixture.
  auto diagnostics = std::make_shared<RecordingDiagnostics>();
  kpRunTimeParts parts;
  parts.diagnostics = diagnostics;
  RunTimeFixture f({"main"}, {}, std::move(parts));
  TaskBuilder main;
  main.Command(kId).Command(kId, "error 2");
  ASSERT_EQ(f.LoadMain(main), 0);
  // A stepping message (nothing is paused) and a loader's message (a
  // sub-task the program does not name).
  f.RunTime().Step();
  TaskBuilder other;
  other.Command(kId);
  EXPECT_NE(f.LoadSub("nowhere", other), 0);
  // The stepping message comes first and the loader's second, so index 1 below is the loader's.
  // The size check must come before that index is used.
  ASSERT_EQ(diagnostics->messages.size(), 2u);
  EXPECT_EQ(diagnostics->messages[1], "[RT Debugging] Can't find sub-task.");

  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassError);
  ASSERT_EQ(diagnostics->reports.size(), 1u);
  EXPECT_EQ(diagnostics->reports[0].code, kpRuntimeException::kIllegalDivision);
  EXPECT_EQ(diagnostics->reports[0].window, f.RunTime().GetWindow());
  // The fixture collects messages by its own route. An empty list there shows that the error and
  // both messages went to the recorder alone.
  EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{});
  // Compares addresses, so the command factory must use the very object that was passed in, not a
  // copy or a default.
  EXPECT_EQ(&f.RunTime().GetCommandFactory().Diagnostics(), diagnostics.get());
}

// The worker loops for ever and is still in the list when main stops the program. It would run in
// any later pass that went through the processes, so an empty run list after the second ended pass
// shows that no process gets a turn.
TEST(Scheduler, AnEndedProgramRunsNoOtherProcess) {
  RunTimeFixture f({"main", "worker"});
  TaskBuilder main;
  main.Command(kId, "spawn 1").Command(kId, "sleep").Command(kId, "stop");
  TaskBuilder worker;
  worker.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("worker", worker), 0);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  f.Process(0)->SetState(kpProcess::kRunning);  // wakes main, which stops the program
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassEnded);
  ClearRuns();
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassEnded);
  EXPECT_TRUE(Runs().empty());
}

// Neither task has an "end". Reaching the end of the lines, or meeting nothing but markers after
// the last command, must finish the call quietly: the process is removed and no message is shown.
// Each round builds its own fixture, so the two variants share no state.
TEST(Scheduler, TaskRunningOffItsEndOrIntoTrailingMarkersFinishes) {
  for (const bool trailing_markers : {false, true}) {
    RunTimeFixture f({"main"});
    TaskBuilder main;
    main.Command(kId).Command(kId);
    if (trailing_markers) main.Marker("@a").Marker("@b");
    ASSERT_EQ(f.LoadMain(main), 0);
    EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone) << trailing_markers;
    EXPECT_TRUE(f.RunTime().Processes().empty()) << trailing_markers;
    EXPECT_TRUE(f.TakeMessages().empty()) << trailing_markers;
  }
}

// The "nested" command performs a pass while the outer one is still running. The inner pass
// reports done but must not run a command: three runs in all means each of the three lines ran
// exactly once.
TEST(Scheduler, NestedPassRunsNothing) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "nested").Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(kptest::NestedResults(), std::vector<int32_t>{kpRunTime::kPassDone});
  EXPECT_EQ(Runs().size(), 3u);
}

TEST(Scheduler, CleanUpAskedForDuringAPassWaitsForItsEnd) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "clean-up").Command(kId).Command(kId, "jump 1");
  ASSERT_EQ(f.LoadMain(main), 0);
  // The running process finishes its slice; then the run time is cleaned up.
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassEnded);
  // The clean-up command is followed by 99 more from the loop, so the slice reaches its full 100
  // although the clean-up was asked for in its first command. Cleaning up at once would take the
  // task away from under the running process.
  EXPECT_EQ(Runs().size(), 100u);
  EXPECT_EQ(kptest::NestedResults(), std::vector<int32_t>{-2});  // no set-up inside a pass
  EXPECT_FALSE(f.RunTime().HoldsProgram());
  // With the program gone a pass counts as done, as with an empty process list, and no longer as
  // ended.
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
}

TEST(Scheduler, FirstPassSetsTheWindowStyleBitOnce) {
  RunTimeFixture f({"main"});
  platform::WindowHandle window = platform::MakeTopLevelWindow(20, 20);
  ASSERT_NE(window, nullptr);
  const int32_t before = platform::GetWindowField(window, platform::kGwlStyle);
  // The bit has to be clear at the start, or the change made by the first pass could not be seen.
  ASSERT_EQ(before & 0x2000, 0);
  f.RunTime().Perform(window);
  EXPECT_EQ(platform::GetWindowField(window, platform::kGwlStyle), before | 0x2000);
  // Puts the old style back by hand, so that a second pass that set the bit again would be
  // noticed.
  platform::SetWindowField(window, platform::kGwlStyle, before);
  f.RunTime().Perform(window);
  EXPECT_EQ(platform::GetWindowField(window, platform::kGwlStyle), before);
  platform::DestroyWindow(window);
}

// Main calls the helper, which sleeps, so the first pass stops with two records on the stack. The
// second pass ends the helper's call and then main's own, and with that the run time must forget
// both the main record and the main process.
TEST(Scheduler, MainRecordIsForgottenWhenMainsFirstCallEnds) {
  RunTimeFixture f({"main", "helper"});
  TaskBuilder main;
  main.Command(kId, "call 1").Command(kId, "end");
  TaskBuilder helper;
  helper.Command(kId, "sleep").Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("helper", helper), 0);
  kpProcess* main_process = f.Process(0);
  kpActivationRecord* first = main_process->GetStack().Bottom();
  EXPECT_EQ(f.RunTime().GetMainActivationRecord(), first);

  // Inside the sub-task the main record is still the first call.
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(main_process->GetStack().Depth(), 2);
  EXPECT_EQ(f.RunTime().GetMainActivationRecord(), first);
  EXPECT_EQ(f.RunTime().GetMainProcess(), main_process);

  main_process->SetState(kpProcess::kRunning);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  // The pass has dropped main, so the pointers taken earlier are not used any more and the checks
  // ask the run time alone.
  EXPECT_EQ(f.RunTime().GetMainActivationRecord(), nullptr);
  EXPECT_EQ(f.RunTime().GetMainProcess(), nullptr);
}

// The sub-task calls itself and has no "end", so each command adds a record until the stack
// refuses one.
TEST(Scheduler, CallsNestAtMostTenThousandDeep) {
  RunTimeFixture f({"main", "deep"});
  TaskBuilder main;
  main.Command(kId, "call 1");
  TaskBuilder deep;
  deep.Command(kId, "call 1");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("deep", deep), 0);
  int32_t result = kpRunTime::kPassDone;
  // At most 100 commands a pass for 200 passes allow 20000 calls. A depth limit above that would
  // let the loop finish with the result still at done, so the bound must grow with the limit. The
  // loop stops at the first other result, which keeps the error from being reported twice.
  for (int pass = 0; pass < 200 && result == kpRunTime::kPassDone; ++pass) result = f.RunTime().Perform(nullptr);
  EXPECT_EQ(result, kpRunTime::kPassError);
  // The refused call leaves no record behind: the depth is exactly the maximum, and the process is
  // still in the list to be asked.
  EXPECT_EQ(f.Process(0)->GetStack().Depth(), kpActivationStack::kMaxDepth);
  const std::vector<std::string> messages = f.TakeMessages();
  ASSERT_EQ(messages.size(), 1u) << messages[0] << " / " << messages.back();
  EXPECT_EQ(messages[0], "You're low on memory.  Try closing other applications.");
}

}  // namespace
