// Breakpoints and steps where marker lines stand between commands: a jump
// lands on its marker, and the next command is the first one after the
// markers; the break flag that counts is that command's, never a marker's.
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

// Counts the box n from 0 to 3 in a loop whose marker stands two marker
// lines before its first command, then loads 100 after one more marker.
TaskBuilder CountingTask() {
  TaskBuilder main;
  main.Box("n")
      .Command(kpCmdLoadNumber, "0")         // 0
      .Command(kpCmdStoreBox, "n")           // 1
      .Marker("@loop")                       // 2
      .Marker("@again")                      // 3
      .Command(kpCmdLoadBox, "n")            // 4
      .Command(kpCmdSubtractNumber, "-1")    // 5 (ADD NUMBER's id runs the fixture's test command)
      .Command(kpCmdStoreBox, "n")           // 6
      .Command(kpCmdCompareNumber, "3")      // 7
      .Command(kpCmdJumpLess, "@loop")       // 8
      .Marker("@done")                       // 9
      .Command(kpCmdLoadNumber, "100");      // 10
  return main;
}

struct Stop {
  int32_t result;  // what the pass gives
  int32_t line;    // where the main process then stands (-1: finished)
  std::string ac;  // its AC then
};

struct MarkerCase {
  const char* name;
  std::vector<int32_t> breaks;   // lines given a breakpoint before the first pass
  std::vector<int32_t> cleared;  // lines whose breakpoint is taken away again before it
  std::vector<Stop> passes;      // one per pass, in order
  friend void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }
};

class BreakpointsAmongMarkers : public testing::TestWithParam<MarkerCase> {};

TEST_P(BreakpointsAmongMarkers, StopAtTheCommandAfterTheMarkers) {
  const MarkerCase& c = GetParam();
  RunTimeFixture f({"main"});
  TaskBuilder main = CountingTask();
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  for (const int32_t line : c.breaks) rt.SetBreak("main", line, 1);
  for (const int32_t line : c.cleared) rt.SetBreak("main", line, 0);

  for (size_t pass = 0; pass < c.passes.size(); ++pass) {
    const Stop& expected = c.passes[pass];
    EXPECT_EQ(rt.Perform(nullptr), expected.result) << "pass " << pass;
    char task[64] = "";
    int32_t line = -9;
    rt.Status(task, &line);
    EXPECT_EQ(line, expected.line) << "pass " << pass;
    if (expected.line >= 0) {
      char ac[16] = "";
      rt.GetACValue(0, 0, ac, sizeof ac - 1);
      EXPECT_EQ(std::string(ac), expected.ac) << "pass " << pass;
    }
  }
  EXPECT_TRUE(f.TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stepping, BreakpointsAmongMarkers,
    testing::Values(
        MarkerCase{"NoBreakpoint", {}, {}, {{kpRunTime::kPassDone, -1, ""}}},
        // A marker's own flag never stops a pass: the command after it decides.
        MarkerCase{"OnMarkersOnly", {2, 3, 9}, {}, {{kpRunTime::kPassDone, -1, ""}}},
        // The command after the loop's markers stops every round, the jump
        // back included.
        MarkerCase{"AfterTheMarkers",
                   {4},
                   {},
                   {{kpRunTime::kPassBreak, 4, "0"},
                    {kpRunTime::kPassBreak, 4, "1"},
                    {kpRunTime::kPassBreak, 4, "2"},
                    {kpRunTime::kPassDone, -1, ""}}},
        MarkerCase{"AfterTheLastMarker", {10}, {}, {{kpRunTime::kPassBreak, 10, "3"}, {kpRunTime::kPassDone, -1, ""}}},
        MarkerCase{"OnTheJump",
                   {8},
                   {},
                   {{kpRunTime::kPassBreak, 8, "1"},
                    {kpRunTime::kPassBreak, 8, "2"},
                    {kpRunTime::kPassBreak, 8, "3"},
                    {kpRunTime::kPassDone, -1, ""}}},
        // Breakpoints taken away before the run leave none behind.
        MarkerCase{"SetAndTakenAway", {4, 8}, {4, 8}, {{kpRunTime::kPassDone, -1, ""}}},
        MarkerCase{"OneOfTwoTakenAway",
                   {4, 10},
                   {4},
                   {{kpRunTime::kPassBreak, 10, "3"}, {kpRunTime::kPassDone, -1, ""}}}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST(StepAmongMarkers, AStepOverAJumpStandsAtTheCommandAfterItsMarkers) {
  RunTimeFixture f({"main"});
  TaskBuilder main = CountingTask();
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  rt.SetBreak("main", 8, 1);
  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  ASSERT_EQ(rt.Pause(), 1);

  char task[64] = "";
  int32_t line = -9;
  rt.Status(task, &line);
  EXPECT_EQ(line, 8);
  // The jump is taken (n is 1): the next command is the first after @loop and @again.
  ASSERT_EQ(rt.Step(), 0);
  rt.Status(task, &line);
  EXPECT_EQ(line, 4);
  ASSERT_EQ(rt.Step(), 0);
  rt.Status(task, &line);
  EXPECT_EQ(line, 5);
  EXPECT_TRUE(f.TakeMessages().empty());
}

}  // namespace
