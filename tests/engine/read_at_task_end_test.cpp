// A conversation read on the last line of a task call: the call has ended
// when the command returns, but its process waits for the typed line, and the
// answer must find the task call it was asked for. The call is taken off the
// stack once the process runs again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ProgramRunner;
using kptest::TaskBuilder;

TEST(ReadAtTaskEnd, MainWaitsForItsLineAndThenFinishes) {
  struct Case {
    const char* name;
    int32_t read_id;
    bool trailing_marker;
  };
  const Case cases[] = {
      {"string read last", kpCmdReadScreenString, false},
      {"number read last", kpCmdReadScreenNumber, false},
      {"string read before a trailing marker", kpCmdReadScreenString, true},
  };
  for (const Case& c : cases) {
    ProgramRunner runner;
    TaskBuilder main;
    main.Command(kpCmdLoadString, "\"asked\"").Command(kpCmdWriteScreenString).Command(c.read_id);
    if (c.trailing_marker) main.Marker("@end");
    ASSERT_EQ(runner.LoadMain(main), 0) << c.name;

    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone) << c.name;
    EXPECT_EQ(runner.Output(), "asked") << c.name;
    ASSERT_EQ(runner.RunTime().Processes().size(), 1u) << c.name;
    const kpProcess& main_process = *runner.RunTime().Processes().front();
    EXPECT_EQ(main_process.GetState(), kpProcess::kListening) << c.name;
    EXPECT_EQ(runner.RunTime().GetConversationManager()->GetListen(), 1) << c.name;
    // The task call the read belongs to is still there for the answer.
    EXPECT_EQ(main_process.GetStack().Depth(), 1) << c.name;

    runner.Answer("42");
    EXPECT_EQ(runner.RunTime().GetConversationManager()->GetListen(), 0) << c.name;
    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone) << c.name;
    EXPECT_TRUE(runner.RunTime().Processes().empty()) << c.name;
    EXPECT_TRUE(runner.TakeMessages().empty()) << c.name;
  }
}

// A sub-task that ends with a read: the caller goes on after the answer, with
// its own AC (a call that runs off its end hands nothing back).
TEST(ReadAtTaskEnd, SubTaskEndingInAReadReturnsToItsCallerAfterTheAnswer) {
  ProgramRunner runner({"main", "ask"});
  TaskBuilder ask;
  ask.Command(kpCmdReadScreenNumber);
  ASSERT_EQ(runner.LoadSub("ask", ask), 0);
  TaskBuilder main;
  main.Command(kpCmdLoadNumber, "7")
      .Command(kpCmdExecuteSubTask, "ask")
      .Command(kpCmdWriteScreenNumber)
      .Command(kpCmdExecuteSubTask, "ask")
      .Command(kpCmdWriteScreenNumber);
  ASSERT_EQ(runner.LoadMain(main), 0);

  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "");
  runner.Answer("5");
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "7");
  runner.Answer("6");
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "77");
  EXPECT_TRUE(runner.RunTime().Processes().empty());
  EXPECT_TRUE(runner.TakeMessages().empty());
}

}  // namespace
