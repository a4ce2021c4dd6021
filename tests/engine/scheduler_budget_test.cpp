// The work budget of a scheduler pass: a pass ends once it has done its work,
// and the next goes on where it ended, so that the commands of every process
// run in the same order whatever the budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "engine/work_meter.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ProgramRunner;
using kptest::TaskBuilder;

// Each of three processes writes its letter, growing the text each time, for
// a few slices; main starts them and writes its own.
std::string PlayInterleaved(uint64_t budget, int32_t* passes) {
  ProgramRunner runner({"main", "a", "b", "c"});
  runner.RunTime().SetPassWorkBudget(budget);
  TaskBuilder main;
  main.Command(kpCmdExecuteProcessTask, "a").Command(kpCmdExecuteProcessTask, "b").Command(kpCmdExecuteProcessTask, "c");
  main.Command(kpCmdSetLoop, "120").Marker("@m").Command(kpCmdLoadString, "\"M\"").Command(kpCmdWriteScreenString);
  main.Command(kpCmdJumpLoop, "@m");
  EXPECT_EQ(runner.LoadMain(main), 0);
  for (const char* letter : {"a", "b", "c"}) {
    TaskBuilder task;
    task.Command(kpCmdLoadString, std::string("\"") + letter + "\"").Command(kpCmdSetLoop, "90").Marker("@l");
    task.Command(kpCmdWriteScreenString).Command(kpCmdAppendString, std::string("\"") + letter + "\"").Command(kpCmdJumpLoop, "@l");
    EXPECT_EQ(runner.LoadSub(letter, task), 0);
  }
  for (*passes = 0; *passes < 100000 && !runner.RunTime().Processes().empty(); ++*passes) {
    if (runner.Pass() != kpRunTime::kPassDone) break;
  }
  return runner.Output();
}

TEST(SchedulerBudget, CommandsRunInTheSameOrderWhateverTheBudget) {
  int32_t whole_passes = 0;
  const std::string whole = PlayInterleaved(kpRunTime::kPassWorkBudget, &whole_passes);
  ASSERT_GT(whole.size(), 1000u);
  // Budgets that end passes inside slices at every command, and at odd places.
  for (uint64_t budget : {uint64_t{0}, uint64_t{7}, uint64_t{1000}}) {
    SCOPED_TRACE(budget);
    int32_t passes = 0;
    EXPECT_EQ(PlayInterleaved(budget, &passes), whole);
    EXPECT_GT(passes, whole_passes);
  }
}

// Main makes a text of 8 MiB by doubling; then 40 processes append a letter
// to it again and again, each append copying and interning the whole text.
TEST(SchedulerBudget, APassOfDearCommandsEndsAfterItsBudget) {
  ProgramRunner runner({"main", "append"}, {"big"});
  TaskBuilder main;
  main.Command(kpCmdLoadString, "\"" + std::string(256, 'k') + "\"").Command(kpCmdStoreBox, "big");
  main.Command(kpCmdSetLoop, "15").Marker("@double");
  main.Command(kpCmdLoadBox, "big").Command(kpCmdAppendString, "big").Command(kpCmdStoreBox, "big").Command(kpCmdJumpLoop, "@double");
  main.Command(kpCmdSetLoop, "40").Marker("@start").Command(kpCmdExecuteProcessTask, "append").Command(kpCmdJumpLoop, "@start");
  main.Marker("@wait").Command(kpCmdJumpAlways, "@wait");
  ASSERT_EQ(runner.LoadMain(main), 0);
  TaskBuilder append;
  append.Marker("@again").Command(kpCmdLoadBox, "big").Command(kpCmdAppendString, "\"x\"").Command(kpCmdJumpAlways, "@again");
  ASSERT_EQ(runner.LoadSub("append", append), 0);

  // The dearest command copies and interns a text of 8 MiB: a pass stops
  // after the command that reaches its budget.
  constexpr uint64_t kDearest = (uint64_t{8} << 20) * 2 + 1024;
  for (int32_t pass = 0; pass < 12; ++pass) {
    ASSERT_EQ(runner.Pass(), kpRunTime::kPassDone) << runner.ReportedError().value_or("");
    EXPECT_LT(runner.RunTime().GetLastPassWork(), kpRunTime::kPassWorkBudget + kDearest) << pass;
  }
  // Without the budget the first pass that reaches the appenders would run
  // 33 appends of each of them.
  EXPECT_GT(runner.RunTime().Processes().size(), 1u);
}

}  // namespace
