// The task calls as whole programs run them: EXECUTE SUB-TASK with by-value
// and in/out parameters, END SUB-TASK, EXECUTE PROCESS-TASK, the argument
// count checks, and the calls made in a task call that has no process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ProgramRunner;
using kptest::TaskBuilder;

constexpr const char* kExecuteError =
    "[RT Debugging] Error in kpProcess::ExecuteTimeSlice: activation record execute returned error.";

// Appends lines that write the number in box `box`, then `separator` (when not empty).
TaskBuilder& WriteBox(TaskBuilder& task, const std::string& box, const std::string& separator = {}) {
  task.Command(kpCmdLoadBox, box).Command(kpCmdWriteScreenNumber);
  if (!separator.empty()) task.Command(kpCmdLoadString, "\"" + separator + "\"").Command(kpCmdWriteScreenString);
  return task;
}

// The main task of the parameter tests: A := 5, B := 10, AC := 7, then the
// call; afterwards it writes the AC, A and B, separated by commas.
TaskBuilder CallerOf(const std::string& call) {
  TaskBuilder main;
  main.Box("A").Box("B");
  main.Command(kpCmdLoadNumber, "5").Command(kpCmdStoreBox, "A");
  main.Command(kpCmdLoadNumber, "10").Command(kpCmdStoreBox, "B");
  main.Command(kpCmdLoadNumber, "7").Command(kpCmdExecuteSubTask, call);
  main.Command(kpCmdWriteScreenNumber).Command(kpCmdLoadString, "\",\"").Command(kpCmdWriteScreenString);
  WriteBox(main, "A", ",");
  WriteBox(main, "B");
  return main;
}

// addto (x by value, y in/out): writes the AC it starts with, then y := y + x,
// x := 0 and AC := 99; ends with END SUB-TASK when `end` is set.
TaskBuilder AddTo(bool end) {
  TaskBuilder sub;
  sub.Parameter("x", false).Parameter("y", true);
  sub.Command(kpCmdWriteScreenNumber).Command(kpCmdLoadString, "\":\"").Command(kpCmdWriteScreenString);
  sub.Command(kpCmdLoadBox, "y").Command(kpCmdAddNumber, "x").Command(kpCmdStoreBox, "y");
  sub.Command(kpCmdLoadNumber, "0").Command(kpCmdStoreBox, "x");
  sub.Command(kpCmdLoadNumber, "99");
  if (end) sub.Command(kpCmdEndSubTask, "ignored text");
  return sub;
}

TEST(SubTaskCall, ByValueAndInOutParametersWithEndSubTask) {
  struct Case {
    const char* name;
    bool end;
    const char* output;
  };
  // The sub-task starts with a copy of the caller's AC. END SUB-TASK copies the
  // in/out box and the AC back; running off the end copies nothing back.
  const Case cases[] = {
      {"EndSubTask", true, "7:99,5,15"},
      {"RunsPastItsEnd", false, "7:7,5,10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRunner runner({"main", "addto"});
    TaskBuilder main = CallerOf("addto (A, B)");
    TaskBuilder sub = AddTo(c.end);
    ASSERT_EQ(runner.LoadMain(main), 0);
    ASSERT_EQ(runner.LoadSub("addto", sub), 0);
    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
    EXPECT_EQ(runner.Output(), c.output);
    EXPECT_TRUE(runner.Boxes().empty());
  }
}

TEST(SubTaskCall, InOutParameterBoundToAGlobalBoxAndLiteralArguments) {
  // A literal for a by-value parameter and a global box for the in/out one.
  ProgramRunner runner({"main", "addto"}, {"Total"});
  TaskBuilder main;
  main.Command(kpCmdLoadNumber, "30").Command(kpCmdStoreBox, "Total");
  main.Command(kpCmdExecuteSubTask, "addto (12, Total)");
  WriteBox(main, "Total");
  TaskBuilder sub = AddTo(true);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("addto", sub), 0);
  runner.Run();
  EXPECT_EQ(runner.Output(), "30:42");
}

TEST(SubTaskCall, RecursiveCallsHaveTheirOwnBoxes) {
  // count (n in/out): while n > 0 it stores n - 1 in its own box m, calls
  // itself with m and writes m afterwards; so the calls unwind 0, 1, 2.
  ProgramRunner runner({"main", "count"});
  TaskBuilder main;
  main.Box("N");
  main.Command(kpCmdLoadNumber, "3").Command(kpCmdStoreBox, "N").Command(kpCmdExecuteSubTask, "count (N)");
  TaskBuilder sub;
  sub.Parameter("n", true).Box("m");
  sub.Command(kpCmdLoadBox, "n").Command(kpCmdCompareNumber, "0").Command(kpCmdJumpLessOrEqual, "@done");
  sub.Command(kpCmdSubtractNumber, "1").Command(kpCmdStoreBox, "m").Command(kpCmdExecuteSubTask, "count (m)");
  WriteBox(sub, "m", " ");
  sub.Marker("@done").Command(kpCmdEndSubTask);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("count", sub), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "0 1 2 ");
}

TEST(SubTaskCall, EndlessRecursionEndsWithTheLowMemoryError) {
  ProgramRunner runner({"main", "again"});
  TaskBuilder main;
  main.Command(kpCmdExecuteSubTask, "again");
  TaskBuilder again;
  again.Box("b").Command(kpCmdExecuteSubTask, "again");
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("again", again), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassError);
  EXPECT_EQ(runner.ReportedError().value_or("<none>"), "You're low on memory.  Try closing other applications.");
}

TEST(TaskCall, ArgumentCountMustMatchTheParameters) {
  struct Case {
    const char* name;
    int32_t id;
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"SubTaskTooMany", kpCmdExecuteSubTask, "two (1, 2, 3)",
       "[RT Debugging] Too many parameters passed to sub-task!"},
      {"SubTaskTooFew", kpCmdExecuteSubTask, "two (1)", "[RT Debugging] Too few parameters passed to sub-task!"},
      {"SubTaskNone", kpCmdExecuteSubTask, "two", "[RT Debugging] Too few parameters passed to sub-task!"},
      {"ProcessTooMany", kpCmdExecuteProcessTask, "two (1, 2, 3)",
       "[RT Debugging] Too many parameters passes to process-task!"},
      {"ProcessTooFew", kpCmdExecuteProcessTask, "two (\"x\")",
       "[RT Debugging] Too few parameters passed to process-task!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRunner runner({"main", "two"});
    TaskBuilder main;
    main.Command(c.id, c.call).Command(kpCmdLoadString, "\"after\"").Command(kpCmdWriteScreenString);
    TaskBuilder two;
    two.Parameter("a", false)
        .Parameter("b", false)
        .Command(kpCmdLoadString, "\"two ran\"")
        .Command(kpCmdWriteScreenString);
    ASSERT_EQ(runner.LoadMain(main), 0);
    ASSERT_EQ(runner.LoadSub("two", two), 0);
    // The program ends at the call: nothing is called or started.
    EXPECT_EQ(runner.Run(), kpRunTime::kPassEnded);
    EXPECT_EQ(runner.Output(), "");
    EXPECT_EQ(runner.RunTime().Processes().size(), 1u);
    EXPECT_EQ(runner.TakeMessages(), (std::vector<std::string>{c.message, kExecuteError}));
  }
}

// A main task that stops at a breakpoint on its first line, so that a test
// can run the commands after it on the main task call by hand.
struct StoppedMain {
  explicit StoppedMain(std::vector<std::string> tasks) : runner(std::move(tasks)) {}

  // A main task whose line 0 is the breakpoint.
  static TaskBuilder Main() {
    TaskBuilder main;
    ProgramRunner::Halt(main);
    return main;
  }
  // Loads main and the tasks given, and runs to the breakpoint.
  void Start(TaskBuilder& main, std::vector<std::pair<std::string, TaskBuilder*>> subs) {
    ASSERT_EQ(runner.LoadMain(main), 0);
    for (auto& [name, sub] : subs) ASSERT_EQ(runner.LoadSub(name, *sub), 0);
    ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
    ASSERT_NE(runner.MainRecord(), nullptr);
  }

  ProgramRunner runner;
};

TEST(TaskCall, InOutParameterErrors) {
  struct Case {
    const char* name;
    int32_t id;
    const char* call;
    int32_t code;
    const char* error_name;
    const char* detail;
  };
  // Neither call catches: the errors keep an empty command name.
  const Case cases[] = {
      {"SubTaskGivenALiteral", kpCmdExecuteSubTask, "io (5)", kpRuntimeException::kInOutNotABox, "<unnamed>",
       "Only boxes can be used as in/out parameters. You tried to use a NUMBER"},
      {"ProcessTaskWithInOut", kpCmdExecuteProcessTask, "io (A)", kpRuntimeException::kProcessTaskWithInOut, "io",
       "You cannot call the task io with the command EXECUTE PROCESS-TASK\r\n"
       "because that task has one or more In/Out parameters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoppedMain program({"main", "io"});
    TaskBuilder main = StoppedMain::Main();
    main.Box("A").Command(c.id, c.call);
    TaskBuilder io;
    io.Parameter("p", true).Command(kpCmdEndSubTask);
    program.Start(main, {{"io", &io}});
    kpActivationRecord* record = program.runner.MainRecord();
    const ProgramRunner::Step step = program.runner.ExecuteLine(1);
    ASSERT_TRUE(step.error.has_value());
    EXPECT_EQ(step.error->GetCode(), c.code);
    EXPECT_EQ(step.error->GetCommandName(), "");
    EXPECT_EQ(step.error->GetName(), c.error_name);
    EXPECT_EQ(step.error->DetailedText(), c.detail);
    // Nothing was called or started.
    EXPECT_EQ(record->GetProcess()->GetStack().Depth(), 1);
    EXPECT_EQ(program.runner.RunTime().Processes().size(), 1u);
  }
}

TEST(TaskCall, ACallWhoseArgumentsDidNotParseIsRefused) {
  // The command a refused line leaves behind holds the count but no cells.
  StoppedMain program({"main", "two"});
  TaskBuilder main = StoppedMain::Main();
  TaskBuilder two;
  two.Parameter("a", false).Parameter("b", false).Command(kpCmdEndSubTask);
  program.Start(main, {{"two", &two}});
  kpActivationRecord* record = program.runner.MainRecord();
  for (int32_t id : {kpCmdExecuteSubTask, kpCmdExecuteProcessTask}) {
    SCOPED_TRACE(id);
    std::unique_ptr<kpCommand> command;
    ASSERT_EQ(
        program.runner.RunTime().GetCommandFactory().CreateCommand(record->GetTask(), id, "two (1, nobox)", command, 0),
        -2);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Execute(record), -2);
    EXPECT_EQ(record->GetProcess()->GetStack().Depth(), 1);
    EXPECT_EQ(program.runner.RunTime().Processes().size(), 1u);
  }
}

TEST(ProcessTaskCall, StartsAProcessWithACopyOfTheACAndGoesOn) {
  // shout (a by value): writes its AC, then its parameter.
  ProgramRunner runner({"main", "shout"});
  TaskBuilder main;
  main.Box("Word");
  main.Command(kpCmdLoadString, "\"hi\"").Command(kpCmdStoreBox, "Word");
  main.Command(kpCmdLoadNumber, "42").Command(kpCmdExecuteProcessTask, "shout (Word)");
  main.Command(kpCmdLoadString, "\"main;\"").Command(kpCmdWriteScreenString);
  TaskBuilder shout;
  shout.Parameter("a", false);
  shout.Command(kpCmdWriteScreenNumber).Command(kpCmdLoadBox, "a").Command(kpCmdWriteScreenString);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("shout", shout), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  // The caller finished its slice before the new process first ran.
  EXPECT_EQ(runner.Output(), "main;42hi");
  EXPECT_TRUE(runner.RunTime().Processes().empty());
}

TEST(TaskCall, EndSubTaskInTheMainTaskDoesNotLoad) {
  ProgramRunner runner({"main"});
  TaskBuilder main;
  main.Command(kpCmdEndSubTask);
  EXPECT_EQ(runner.LoadMain(main), -2);
  EXPECT_EQ(runner.TakeMessages(), std::vector<std::string>{"[Parsing] END SUB-TASK called from main task."});
}

TEST(TaskCall, UnknownTaskDoesNotLoad) {
  ProgramRunner runner({"main"});
  TaskBuilder main;
  main.Command(kpCmdExecuteSubTask, "nosuch (1)");
  EXPECT_EQ(runner.LoadMain(main), -2);
  EXPECT_EQ(runner.TakeMessages(), std::vector<std::string>{"[Parsing] Invalid Sub-Task Executed"});
}

TEST(TaskCall, CommandsThatNeedAProcessRefuseARecordWithoutOne) {
  struct Case {
    int32_t id;
    const char* text;
  };
  const Case cases[] = {
      {kpCmdExecuteSubTask, "callee"}, {kpCmdExecuteProcessTask, "callee"}, {kpCmdSleepMain, ""}, {kpCmdWakeMain, ""},
      {kpCmdExitProgram, ""}, {kpCmdReadScreenString, ""}, {kpCmdReadScreenNumber, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ProgramRunner runner({"main", "check", "callee"});
    TaskBuilder main;
    main.Command(kpCmdLoadNumber, "1");
    TaskBuilder check;
    check.Command(c.id, c.text);
    TaskBuilder callee;
    callee.Command(kpCmdLoadNumber, "2");
    ASSERT_EQ(runner.LoadMain(main), 0);
    ASSERT_EQ(runner.LoadSub("check", check), 0);
    ASSERT_EQ(runner.LoadSub("callee", callee), 0);
    // A goal-check call: a record of its own, on no process.
    kpActivationRecord record;
    record.InitActivationRecord(&runner.RunTime(), runner.RunTime().GetTask(runner.RunTime().FindTask("check")), nullptr,
                                nullptr);
    EXPECT_EQ(record.ExecuteCommand(), kpActivationRecord::kFailed);
    EXPECT_EQ(record.GetLine(), -2);
    ASSERT_EQ(runner.RunTime().Processes().size(), 1u);
    EXPECT_EQ(runner.RunTime().Processes().front()->GetState(), kpProcess::kRunning);
  }
}

}  // namespace
