// Breakpoints around single steps: a step runs the command a pass stopped
// at, so when the pass resumes, the breakpoints of the lines after it still
// stop it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "tests/support/system_run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using RunTimeFixture = kptest::SystemRunTimeFixture;
using kptest::TaskBuilder;

struct ResumeCase {
  const char* name;
  std::vector<int32_t> breaks;  // lines with a breakpoint
  int32_t steps;                // steps after the first stop
  int32_t resumed;              // what the pass after the steps gives
  int32_t line;                 // where the main process then stands (-1: finished)
  std::string ac;               // its AC then
  friend void PrintTo(const ResumeCase& c, std::ostream* out) { *out << c.name; }
};

class StepThenResume : public testing::TestWithParam<ResumeCase> {};

TEST_P(StepThenResume, TheNextBreakpointStillStopsThePass) {
  const ResumeCase& c = GetParam();
  RunTimeFixture f({"main"});
  // Line k is LOAD NUMBER k + 1: after line k the AC is k + 1.
  TaskBuilder main;
  for (int32_t line = 0; line <= 5; ++line) main.Command(kpCmdLoadNumber, std::to_string(line + 1));
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  for (const int32_t line : c.breaks) rt.SetBreak("main", line, 1);

  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  ASSERT_EQ(rt.Pause(), 1);
  for (int32_t step = 0; step < c.steps; ++step) ASSERT_EQ(rt.Step(), 0) << "step " << step;

  EXPECT_EQ(rt.Perform(nullptr), c.resumed);
  char task[64] = "";
  int32_t line = -9;
  rt.Status(task, &line);
  EXPECT_EQ(line, c.line);
  if (c.line >= 0) {
    char ac[16] = "";
    rt.GetACValue(0, 0, ac, sizeof ac - 1);
    EXPECT_EQ(std::string(ac), c.ac);
  }
  EXPECT_TRUE(f.TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, StepThenResume,
    testing::Values(
        // Without a step the pass runs the line it stopped at, then stops at the next.
        ResumeCase{"NoStep", {2, 3}, 0, kpRunTime::kPassBreak, 3, "3"},
        // The step ran line 2; line 3's breakpoint stops the resumed pass before it runs.
        ResumeCase{"OneStepOntoABreakpoint", {2, 3}, 1, kpRunTime::kPassBreak, 3, "3"},
        ResumeCase{"TwoStepsOntoABreakpoint", {2, 4}, 2, kpRunTime::kPassBreak, 4, "4"},
        // A step past a breakpoint's line leaves the breakpoints further on.
        ResumeCase{"StepsThenALaterBreakpoint", {2, 5}, 1, kpRunTime::kPassBreak, 5, "5"},
        // No breakpoint after the stepped line: the program runs to its end.
        ResumeCase{"NoFurtherBreakpoint", {2}, 1, kpRunTime::kPassDone, -1, ""}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

}  // namespace
