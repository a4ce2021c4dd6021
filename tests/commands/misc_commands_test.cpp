// SLEEP MAIN, WAKE MAIN and EXIT PROGRAM across processes, STORE BOX and
// LOAD BOX, GET TICKS on a fixed clock, and the commands that take no
// parameter text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/clock.h"
#include "tests/support/command_probe.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ProbeCase;
using kptest::ProgramRunner;
using kptest::TaskBuilder;

// Builds small programs of one or more tasks, runs them and checks the screen output, the process
// states and the reported errors. The strings added by Write mark how far each task got, and their
// order in the output shows which process ran first. The sleep and wake tests need main to be
// asleep, listening or finished before the other process acts, and some break the run to look at
// that moment. The box and GET TICKS tests mostly probe one command after a short set-up.
TaskBuilder& Write(TaskBuilder& task, const std::string& text) {
  return task.Command(kpCmdLoadString, "\"" + text + "\"").Command(kpCmdWriteScreenString);
}

// The names come in the order of the process list, so a comparison also checks that order.
std::vector<std::string> ProcessNames(kpRunTime& run_time) {
  std::vector<std::string> names;
  for (const auto& process : run_time.Processes()) names.push_back(process->GetName());
  return names;
}

TEST(SleepAndWake, AProcessTaskWakesTheSleepingMainProcess) {
  ProgramRunner runner({"main", "waker"});
  TaskBuilder main;
  // Starting a process task does not hold main up: main goes on to write "a" and fall asleep
  // before the first line of waker is reached.
  main.Command(kpCmdExecuteProcessTask, "waker");
  Write(main, "a").Command(kpCmdSleepMain);
  Write(main, "c");
  TaskBuilder waker;
  // The halt comes before the write and the wake, so the first Run stops while main is still
  // asleep.
  ProgramRunner::Halt(waker);
  Write(waker, "b").Command(kpCmdWakeMain);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("waker", waker), 0);

  // Stopped at the waker's first line: main sleeps after writing "a".
  ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
  EXPECT_EQ(runner.Output(), "a");
  EXPECT_EQ(ProcessNames(runner.RunTime()), (std::vector<std::string>{"Process #0: Main Process", "Process #1"}));
  EXPECT_EQ(runner.RunTime().GetMainProcess()->GetState(), kpProcess::kSleeping);

  // Main goes on at the line after its SLEEP MAIN once the waker has woken it.
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  // The "c" comes last because main cannot go on until waker has written "b" and then woken it.
  EXPECT_EQ(runner.Output(), "abc");
  EXPECT_TRUE(runner.RunTime().Processes().empty());
  EXPECT_TRUE(runner.Boxes().empty());
}

// What counts is the process and not the task: nap is a sub-task, but it runs in the main process
// and so may put it to sleep.
TEST(SleepAndWake, ASubTaskCalledByMainPutsMainToSleep) {
  ProgramRunner runner({"main", "nap"});
  TaskBuilder main;
  main.Command(kpCmdExecuteSubTask, "nap");
  Write(main, "never");
  TaskBuilder nap;
  nap.Command(kpCmdSleepMain);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("nap", nap), 0);
  // The run reports done even though main is only asleep and nothing is left to wake it. Main
  // keeps its place as the main process, so its state can still be read.
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.RunTime().GetMainProcess()->GetState(), kpProcess::kSleeping);
  EXPECT_EQ(runner.Output(), "");
}

TEST(SleepAndWake, WakeMainLeavesAListeningMainAlone) {
  ProgramRunner runner({"main", "waker"});
  TaskBuilder main;
  main.Command(kpCmdExecuteProcessTask, "waker").Command(kpCmdReadScreenNumber).Command(kpCmdWriteScreenNumber);
  TaskBuilder waker;
  waker.Command(kpCmdWakeMain);
  Write(waker, "w;");
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("waker", waker), 0);
  runner.Run();
  // The waker has run to its end; its write waits behind main's read.
  EXPECT_EQ(runner.RunTime().Processes().size(), 1u);
  EXPECT_EQ(runner.Output(), "");
  // The wake must not touch a process that is waiting for input; otherwise main could go past its
  // read without an answer.
  EXPECT_EQ(runner.RunTime().GetMainProcess()->GetState(), kpProcess::kListening);
  // The answer ends the read, and then the waiting "w;" appears before main's own write of 42.
  runner.Answer("42");
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "w;42");
}

TEST(SleepAndWake, WrongProcessErrors) {
  using kptest::Line;
  struct Case {
    const char* name;
    std::vector<Line> main;
    std::vector<Line> other;  // the process task "other"
    const char* output;
    const char* detail;  // the reported error
  };
  // Lines used in more than one place in the table. WRITE SCREEN STRING takes its text from the
  // AC, so write_woke has to come just before write.
  const Line start_other(kpCmdExecuteProcessTask, "other");
  const Line write_woke(kpCmdLoadString, "\"woke;\"");
  const Line write(kpCmdWriteScreenString);
  // In the second case main sleeps, so it still exists when the other process makes its mistake.
  // The third case has main end straight away, and "woke;" in the output proves that the WAKE MAIN
  // before it raised nothing.
  const Case cases[] = {
      {"WakeMainFromMain", {{kpCmdWakeMain}}, {}, "", "WAKE MAIN called from main process."},
      {"SleepMainFromAnotherProcess",
       {start_other, {kpCmdSleepMain}},
       {{kpCmdSleepMain}},
       "",
       "SLEEP MAIN called from secondary process."},
      // Main has finished, and is gone, before the process task first runs:
      // WAKE MAIN then does nothing, SLEEP MAIN is an error.
      {"OnceMainIsGone",
       {start_other},
       {{kpCmdWakeMain}, write_woke, write, {kpCmdSleepMain}},
       "woke;",
       "SLEEP MAIN called from secondary process."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRunner runner({"main", "other"});
    TaskBuilder main;
    for (const Line& line : c.main) main.Command(line.id, line.text);
    TaskBuilder other;
    for (const Line& line : c.other) other.Command(line.id, line.text);
    ASSERT_EQ(runner.LoadMain(main), 0);
    // The task is loaded in each case, even in the first, where it has no lines and is never
    // started.
    ASSERT_EQ(runner.LoadSub("other", other), 0);
    EXPECT_EQ(runner.Run(), kpRunTime::kPassError);
    EXPECT_EQ(runner.Output(), c.output);
    EXPECT_EQ(runner.ReportedError().value_or("<none>"), c.detail);
  }
}

TEST(SleepAndWake, TheirErrorsCarryNoCommandName) {
  // Neither command catches a run-time error to stamp its name into it.
  ProgramRunner runner({"main"});
  TaskBuilder main;
  ProgramRunner::Halt(main).Command(kpCmdWakeMain);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
  const ProgramRunner::Step step = runner.ExecuteLine(1);
  ASSERT_TRUE(step.error.has_value());
  EXPECT_EQ(step.error->GetCode(), kpRuntimeException::kWakeMainFromMain);
  EXPECT_EQ(step.error->GetCommandName(), "");
}

// The program has two processes: main asleep in one, and p waiting for its sub-task q in the
// other. EXIT PROGRAM in q must stop q itself, its caller and the sleeping main, so none of the
// three writes may show.
TEST(ExitProgram, InASubTaskOfAProcessTaskEndsTheWholeProgram) {
  ProgramRunner runner({"main", "p", "q"});
  TaskBuilder main;
  main.Command(kpCmdExecuteProcessTask, "p").Command(kpCmdSleepMain);
  Write(main, "main;");
  TaskBuilder p;
  p.Command(kpCmdExecuteSubTask, "q");
  Write(p, "p;");
  TaskBuilder q;
  q.Command(kpCmdExitProgram);
  Write(q, "q;");
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("p", p), 0);
  ASSERT_EQ(runner.LoadSub("q", q), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassEnded);
  EXPECT_EQ(runner.Pass(), kpRunTime::kPassEnded);  // it stays ended
  EXPECT_EQ(runner.Output(), "");
  EXPECT_TRUE(runner.Boxes().empty());
}

TEST(NoParameterCommands, RefuseAnyParameterTextWithoutAMessage) {
  for (int32_t id : {kpCmdSleepMain, kpCmdWakeMain, kpCmdExitProgram, kpCmdGetTicks}) {
    for (const char* text : {"", " ", "x"}) {
      SCOPED_TRACE(testing::Message() << id << " '" << text << "'");
      ProgramRunner runner({"main"});
      TaskBuilder main;
      main.Command(id, text);
      // Only the empty text loads. A single blank already counts as a parameter and is refused.
      EXPECT_EQ(runner.LoadMain(main), text[0] == '\0' ? 0 : -2);
      EXPECT_TRUE(runner.Boxes().empty());
    }
  }
}

class BoxCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(BoxCommand, Probe) { kptest::CheckProbe(GetParam()); }

// Rows that load a stored value first put something else in the AC, since STORE BOX leaves the
// value there and a load that did nothing would pass. A box emptied by a store raises the same
// error as one that was never filled.
INSTANTIATE_TEST_SUITE_P(
    Box, BoxCommand,
    testing::Values(
        ProbeCase::Named("StoreLeavesTheAC")
            .Boxes({"b"})
            .Setup({{kpCmdLoadNumber, "3"}})
            .Run(kpCmdStoreBox, "b")
            .GivesAC("Number 3"),
        ProbeCase::Named("LoadGivesWhatWasStored")
            .Boxes({"b"})
            .Setup({{kpCmdLoadString, "\"abc\""}, {kpCmdStoreBox, "b"}, {kpCmdLoadNumber, "1"}})
            .Run(kpCmdLoadBox, "b")
            .GivesAC("String \"abc\""),
        ProbeCase::Named("LoadTheLatestStore")
            .Boxes({"b"})
            .Setup({{kpCmdLoadBoolean, "TRUE"}, {kpCmdStoreBox, "b"}, {kpCmdLoadNumber, "-4"}, {kpCmdStoreBox, "b"}})
            .Run(kpCmdLoadBox, "b")
            .GivesAC("Number -4"),
        // Storing an empty AC empties the box.
        ProbeCase::Named("LoadAfterStoringAnEmptyAC")
            .Boxes({"b"})
            .Setup({{kpCmdStoreBox, "b"}, {kpCmdLoadNumber, "1"}})
            .Run(kpCmdLoadBox, "b")
            .Raises(kpRuntimeException::kBoxIsEmpty, "LOAD BOX", "b"),
        ProbeCase::Named("LoadANeverStoredBox")
            .Boxes({"b"})
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdLoadBox, "b")
            .Raises(kpRuntimeException::kBoxIsEmpty, "LOAD BOX", "b")),
    kptest::ProbeCaseName);

// The task has a box b but no c, so the name is refused when the task loads and not when the line
// runs.
TEST(BoxCommand, ANameThatIsNoBoxDoesNotLoad) {
  for (int32_t id : {kpCmdStoreBox, kpCmdLoadBox}) {
    SCOPED_TRACE(id);
    ProgramRunner runner({"main"});
    TaskBuilder main;
    main.Box("b").Command(id, "c");
    EXPECT_EQ(runner.LoadMain(main), -2);
    EXPECT_EQ(runner.TakeMessages(), std::vector<std::string>{"[Parsing] Box Used Without Being Defined."});
  }
}

TEST(BoxCommand, StoreBoxIntoAGlobalBoxReachesOtherTasks) {
  // Shared is handed to the runner as a global box, and neither task declares it, yet both can
  // name it.
  ProgramRunner runner({"main", "show"}, {"Shared"});
  TaskBuilder main;
  // The store comes before the call, so the box is already filled when show reads it.
  main.Command(kpCmdLoadNumber, "8").Command(kpCmdStoreBox, "Shared").Command(kpCmdExecuteSubTask, "show");
  TaskBuilder show;
  show.Command(kpCmdLoadBox, "Shared").Command(kpCmdWriteScreenNumber);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("show", show), 0);
  runner.Run();
  EXPECT_EQ(runner.Output(), "8");
}

TEST(GetTicks, CountsSixtiethsOfASecondSinceMidnight) {
  struct Case {
    int32_t hours, minutes, seconds, milliseconds;
    const char* ac;
  };
  // At 10:00:00.500 the whole seconds give 36000 * 60 = 2160000 and the rest 1500 / 50 = 30,
  // together 2160030. The last millisecond of the day gives 86399 * 60 = 5183940 plus 2997 / 50 =
  // 59, so 5183999. For 16 ms 48 / 50 truncates to 0, and for 17 ms 51 / 50 gives 1.
  const Case cases[] = {
      {10, 0, 0, 500, "Number 2160030"}, {23, 59, 59, 999, "Number 5183999"},  // no wrap-around anywhere in the day
      {0, 0, 0, 0, "Number 0"},          {0, 0, 0, 16, "Number 0"},            // (3 * ms) / 50, truncated
      {0, 0, 0, 17, "Number 1"},         {0, 0, 1, 0, "Number 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ac);
    // The clock is not passed to the probe and works by being alive, so it must be made first and
    // stay in scope until the probe has run.
    platform::FixedTimeOfDay clock(c.hours, c.minutes, c.seconds, c.milliseconds);
    // The string loaded first shows that the ticks replace an AC value of another type.
    const kptest::ProbeOutcome outcome = kptest::Probe({{kpCmdLoadString, "\"x\""}}, {kpCmdGetTicks});
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.ac, c.ac);
  }
}

}  // namespace
