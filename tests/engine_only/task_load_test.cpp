// Loading and syntax-checking tasks: boxes, parameters, markers, commands,
// breakpoints and the walk over marker lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/task.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using kptest::kUnassignedCommandId;
using kptest::RunTimeFixture;
using kptest::TaskBuilder;

// Checks how the arrays that describe a task become boxes, markers and runnable commands, and what
// remains when that fails. A load enters the boxes, then the parameters, and knows the markers
// before it parses a command, so a failure can come from each of these steps. Loads return 0 or
// -2, while syntax checks return -1 for a pass or the index of the first failing element. Some
// tests call the task directly and others go through the run time, which also handles key bindings
// and the factory's flag for showing errors.
constexpr int32_t kId = kTestCommandId;

// Task() is the task at index 1, "sub", so a test can load it directly and leave the main task at
// index 0 alone.
class TaskLoad : public testing::Test {
 protected:
  RunTimeFixture f_{{"main", "sub"}};
  kpCommandFactory& Factory() { return f_.RunTime().GetCommandFactory(); }
  kpTask& Task() { return *f_.RunTime().GetTask(1); }
};

TEST_F(TaskLoad, MarkersAreEnteredBeforeAnyCommandParses) {
  // A jump names a marker that stands after it.
  TaskBuilder t;
  t.Marker("@first").Command(kId, "goto @second").Marker("@second").Command(kId);
  ASSERT_EQ(Task().LoadSub(Factory(), "sub", t.Lines(), t.Parameters(), t.Boxes()), 0);
  EXPECT_EQ(Task().GetMarkerTable().Lookup("@second"), 2);
  EXPECT_EQ(Task().GetMarkerTable().Lookup("@first"), 0);

  struct WalkCase {
    int32_t from;
    int32_t result;
    int32_t line_after;
  };
  const WalkCase walks[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 3}, {3, 0, 3}, {4, -2, 4}, {-1, -2, -1}};
  for (const WalkCase& w : walks) {
    int32_t line = w.from;
    kpCommand* command = nullptr;
    EXPECT_EQ(Task().GetCommand(line, command), w.result) << w.from;
    EXPECT_EQ(line, w.line_after) << w.from;
    EXPECT_EQ(command != nullptr, w.result == 0) << w.from;
    if (command != nullptr) {
      EXPECT_EQ(command->GetLineIndex(), w.line_after);
    }
  }
}

// The walk moves the line even when it finds no command: from 1 it passes both markers and stops
// at 3. That end position is how a caller can tell a finished task from a bad line.
TEST_F(TaskLoad, TrailingMarkersLeaveTheLineAtTheItemCount) {
  TaskBuilder t;
  t.Command(kId).Marker("@a").Marker("@b");
  ASSERT_EQ(Task().LoadSub(Factory(), "sub", t.Lines(), t.Parameters(), t.Boxes()), 0);
  int32_t line = 1;
  kpCommand* command = nullptr;
  EXPECT_EQ(Task().GetCommand(line, command), -2);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(command, nullptr);
}

TEST_F(TaskLoad, BreakFlagOfAMarkerLineIsThatOfTheNextCommand) {
  TaskBuilder t;
  t.Marker("@a", 1).Command(kId, "", 0).Marker("@b", 0).Command(kId, "", 1);
  ASSERT_EQ(Task().LoadSub(Factory(), "sub", t.Lines(), t.Parameters(), t.Boxes()), 0);
  const int32_t expected[] = {0, 0, 1, 1};
  for (int32_t from = 0; from < 4; ++from) {
    int32_t line = from;
    EXPECT_EQ(Task().GetCommandBreakFlag(line), expected[from]) << from;
  }
  Task().SetBreakFlag(1, 1);
  Task().SetBreakFlag(9, 1);  // outside the lines: nothing
  int32_t line = 0;
  EXPECT_EQ(Task().GetCommandBreakFlag(line), 1);
  EXPECT_EQ(Task().GetBreakFlag(9), 0);
}

// Two boxes take 0 and 1, so the parameters follow at 2 and 3. Argument binding relies on these
// numbers to find the box of a parameter.
TEST_F(TaskLoad, SubTaskBoxesComeFirstThenParameters) {
  TaskBuilder t;
  t.Box("a").Box("b").Parameter("p", false).Parameter("q", true);
  ASSERT_EQ(Task().LoadSub(Factory(), "sub", t.Lines(), t.Parameters(), t.Boxes()), 0);
  const kpNameTable& boxes = Task().GetBoxTable();
  EXPECT_EQ(boxes.Find("a"), 0);
  EXPECT_EQ(boxes.Find("b"), 1);
  EXPECT_EQ(boxes.Find("P"), 2);
  EXPECT_EQ(boxes.Find("q"), 3);
  ASSERT_EQ(Task().GetParameterCount(), 2);
  EXPECT_EQ(Task().GetParameterBoxNumber(0), 2);
  EXPECT_EQ(Task().GetParameterBoxNumber(1), 3);
  EXPECT_EQ(Task().GetInOutFlag(0), 0);
  EXPECT_NE(Task().GetInOutFlag(1), 0);
  EXPECT_TRUE(Task().HasInOutParameters());
}

// "X" equals "x" without regard to case and takes no slot, which leaves "y" at 1 and not 2. A load
// accepts the repeat silently, whereas a syntax check reports it.
TEST_F(TaskLoad, RepeatedBoxNameMakesOneBoxInALoad) {
  TaskBuilder t;
  t.Box("x").Box("X").Box("y");
  ASSERT_EQ(f_.LoadMain(t), 0);
  const kpNameTable& boxes = f_.RunTime().GetTask(0)->GetBoxTable();
  EXPECT_EQ(boxes.GetIndices(nullptr, 0), 2);
  EXPECT_EQ(boxes.Find("y"), 1);
  EXPECT_TRUE(f_.TakeMessages().empty());
}

// Loads that fail: the result, the messages shown and whether the task still
// runs the lines before the failure.
struct FailCase {
  const char* name;
  void (*build)(TaskBuilder&);
  std::vector<std::string> messages;
};

// TaskLoad already brings in testing::Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in that base a second time.
class TaskLoadFails : public TaskLoad, public testing::WithParamInterface<FailCase> {};

// Goes through the run time's loader and not through Task(), because the key binding belongs to
// the run time.
TEST_P(TaskLoadFails, LoadGivesMinusTwo) {
  const FailCase& c = GetParam();
  TaskBuilder t;
  c.build(t);
  EXPECT_EQ(f_.LoadSub("sub", t), -2);
  EXPECT_EQ(f_.TakeMessages(), c.messages);
  // A failed sub-task binds no key.
  EXPECT_EQ(f_.RunTime().FindKeyTask("k"), -1);
}

// The parameter cases differ from their boxes or from each other only in case, so they also show
// that duplicates are found without regard to it. A repeated box is harmless in a load, but a
// repeated parameter is not. RefusedParameterText fails in the command's own parsing, which shows
// nothing here.
INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskLoadFails,
    testing::Values(
        FailCase{"ParameterNamedLikeABox", [](TaskBuilder& t) { t.Box("Score").Parameter("score", false); },
                 {"Duplicate received box(es) in sub."}},
        FailCase{"ParameterTwice", [](TaskBuilder& t) { t.Parameter("p", false).Parameter("P", true); },
                 {"Duplicate received box(es) in sub."}},
        FailCase{"MarkerTwice", [](TaskBuilder& t) { t.Marker("@a").Command(kId).Marker("@a"); },
                 {"Marker parsed that already exists."}},
        FailCase{"UnknownCommandId", [](TaskBuilder& t) { t.Command(kId).Command(kUnassignedCommandId).Command(kId); },
                 {"Command Parsed that does not exist."}},
        FailCase{"RefusedParameterText", [](TaskBuilder& t) { t.Command(kId).Command(kId, "refuse"); }, {}},
        FailCase{"MissingMarker", [](TaskBuilder& t) { t.Command(kId, "goto @nowhere"); },
                 {"Marker Used Without Being Defined"}}),
    [](const testing::TestParamInfo<FailCase>& info) { return info.param.name; });

TEST_F(TaskLoad, HalfLoadedTaskNeverRunsPastItsFailure) {
  // The failing line and the lines the load never reached are not runnable;
  // the marker line before them is passed over as always.
  TaskBuilder t;
  t.Command(kId).Marker("@m").Command(kUnassignedCommandId).Command(kId);
  EXPECT_EQ(Task().LoadSub(Factory(), "sub", t.Lines(), t.Parameters(), t.Boxes()), -2);
  EXPECT_TRUE(Task().IsRunnable(0));
  EXPECT_FALSE(Task().IsRunnable(2));
  EXPECT_FALSE(Task().IsRunnable(3));
  int32_t line = 1;
  kpCommand* command = nullptr;
  EXPECT_EQ(Task().GetCommand(line, command), -2);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Task().GetBreakFlag(0), 0);  // a failed load sets no break flags
}

TEST_F(TaskLoad, UnusableArraysAreRefusedUnread) {
  TaskBuilder good;
  good.Command(kId).Box("b").Parameter("p", false);
  // A good load comes first, so that the task has contents when the unusable arrays arrive.
  ASSERT_EQ(Task().LoadSub(Factory(), "sub", good.Lines(), good.Parameters(), good.Boxes()), 0);

  // Each variant starts from the good arrays and changes one member, so a refusal can have only
  // that one cause.
  kpTaskLines null_ids = good.Lines();
  null_ids.command_ids = nullptr;
  kpTaskLines negative = good.Lines();
  negative.count = -1;
  kpTaskLines null_breaks = good.Lines();
  null_breaks.break_flags = nullptr;
  const kpNameList null_boxes{nullptr, 2};
  const kpParameterList null_flags{good.Parameters().names, nullptr, 1};
  EXPECT_EQ(Task().LoadSub(Factory(), "other", null_ids, good.Parameters(), good.Boxes()), -2);
  EXPECT_EQ(Task().LoadSub(Factory(), "other", negative, good.Parameters(), good.Boxes()), -2);
  EXPECT_EQ(Task().LoadSub(Factory(), "other", null_breaks, good.Parameters(), good.Boxes()), -2);
  EXPECT_EQ(Task().LoadSub(Factory(), "other", good.Lines(), good.Parameters(), null_boxes), -2);
  EXPECT_EQ(Task().LoadSub(Factory(), "other", good.Lines(), null_flags, good.Boxes()), -2);
  EXPECT_EQ(Task().CheckSub(Factory(), "other", null_ids, good.Parameters(), good.Boxes()), -2);
  // The syntax check reads no break flags.
  EXPECT_EQ(Task().CheckSub(Factory(), "sub", null_breaks, good.Parameters(), good.Boxes()), -1);
  // Nothing of the refused loads touched the task before the check.
  EXPECT_TRUE(f_.TakeMessages().empty());
  // Null arrays are allowed when the count is 0, as there is nothing to read. Such a load succeeds
  // and leaves a task without lines.
  const kpTaskLines empty{nullptr, nullptr, nullptr, nullptr, 0};
  EXPECT_EQ(Task().LoadSub(Factory(), "sub", empty, kpParameterList{}, kpNameList{}), 0);
  EXPECT_EQ(Task().GetItemCount(), 0);
}

TEST_F(TaskLoad, NullTextsReadAsEmpty) {
  const int32_t ids[] = {kId, -1};
  const char* texts[] = {nullptr, nullptr};
  const char* markers[] = {nullptr, "@end"};
  const int32_t breaks[] = {0, 0};
  const char* boxes[] = {nullptr};
  EXPECT_EQ(Task().LoadSub(Factory(), "sub", kpTaskLines{ids, texts, markers, breaks, 2}, kpParameterList{},
                           kpNameList{boxes, 1}),
            0);
  EXPECT_TRUE(Task().IsRunnable(0));
  EXPECT_EQ(Task().GetMarkerTable().Lookup("@end"), 1);
}

// Syntax checks: the index of the first failing element, with its message.
struct CheckCase {
  const char* name;
  bool sub;
  void (*build)(TaskBuilder&);
  int32_t result;
  std::vector<std::string> messages;
};

class TaskCheck : public TaskLoad, public testing::WithParamInterface<CheckCase> {};

TEST_P(TaskCheck, FirstFailingIndex) {
  const CheckCase& c = GetParam();
  TaskBuilder t;
  c.build(t);
  kpRunTime& rt = f_.RunTime();
  // The last argument sets the factory's show-errors flag, which the sub cases need for their
  // messages. The main check has no such argument and uses the flag as it stands.
  const int32_t result = c.sub ? rt.CheckSubTask("sub", t.Lines(), t.Parameters(), t.Boxes(), 1)
                               : rt.CheckMainTask("main", t.Lines(), t.Boxes());
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(f_.TakeMessages(), c.messages);
  // A check keeps no line, whatever its result.
  EXPECT_EQ(rt.GetTask(c.sub ? 1 : 0)->GetItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskCheck,
    testing::Values(
        CheckCase{"MainPasses", false, [](TaskBuilder& t) { t.Box("x").Marker("@a").Command(kId); }, -1, {}},
        CheckCase{"MainDuplicateBox", false, [](TaskBuilder& t) { t.Box("x").Box("y").Box("X"); }, 2,
                  {"Duplicate box(es) in main."}},
        CheckCase{"MainDuplicateMarkerAtLine7", false,
                  [](TaskBuilder& t) { t.Marker("@a").Repeat(6, kId).Marker("@a").Command(kId); }, 7,
                  {"Marker parsed that already exists."}},
        CheckCase{"MainUnknownCommand", false, [](TaskBuilder& t) { t.Repeat(3, kId).Command(kUnassignedCommandId); }, 3,
                  {"Command Parsed that does not exist."}},
        CheckCase{"SubDuplicateBox", true, [](TaskBuilder& t) { t.Box("a").Box("A"); }, 1,
                  {"Duplicate box(es) in sub."}},
        CheckCase{"SubParameterNamedLikeABox", true,
                  [](TaskBuilder& t) { t.Box("a").Parameter("p", false).Parameter("A", false); }, 1,
                  {"Duplicate received box(es) in sub."}},
        CheckCase{"SubRefusedLine", true, [](TaskBuilder& t) { t.Command(kId).Command(kId, "refuse"); }, 1, {}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Boxes or markers kept from the first round would make the second one report duplicates of "x"
// and "@a".
TEST_F(TaskLoad, CheckingTwiceStartsFromAnEmptyTask) {
  TaskBuilder t;
  t.Box("x").Marker("@a").Command(kId).Marker("@b");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(f_.RunTime().CheckMainTask("main", t.Lines(), t.Boxes()), -1) << round;
  }
  EXPECT_TRUE(f_.TakeMessages().empty());
  // A load after the checks starts afresh too.
  EXPECT_EQ(f_.LoadMain(t), 0);
  EXPECT_EQ(f_.RunTime().GetTask(0)->GetItemCount(), 3);
}

// Loading a main or a sub-task turns messages on, a main check respects the current setting, and a
// sub check sets it from its argument. The message count shows that the flag already applies to
// the parse itself and not just afterwards.
TEST_F(TaskLoad, ShowErrorsFlagFollowsTheLoaders) {
  struct FlagCase {
    const char* name;
    int32_t before;
    int32_t (*act)(RunTimeFixture&);
    int32_t after;
    size_t messages;
  };
  // Static, so that the lambdas can use it without a capture and still convert to function
  // pointers. It is assigned afresh because a repeated run in the same process would otherwise add
  // a second line to it.
  static TaskBuilder broken;
  broken = TaskBuilder();
  broken.Command(kUnassignedCommandId);
  const FlagCase cases[] = {
      {"main load turns it on", 0, [](RunTimeFixture& f) { return f.LoadMain(broken); }, 1, 1},
      {"sub load turns it on", 0, [](RunTimeFixture& f) { return f.LoadSub("sub", broken); }, 1, 1},
      {"main check leaves it off", 0,
       [](RunTimeFixture& f) { return f.RunTime().CheckMainTask("main", broken.Lines(), broken.Boxes()); }, 0, 0},
      {"main check leaves it on", 1,
       [](RunTimeFixture& f) { return f.RunTime().CheckMainTask("main", broken.Lines(), broken.Boxes()); }, 1, 1},
      {"sub check sets it", 1,
       [](RunTimeFixture& f) {
         return f.RunTime().CheckSubTask("sub", broken.Lines(), broken.Parameters(), broken.Boxes(), 0);
       },
       0, 0},
  };
  for (const FlagCase& c : cases) {
    Factory().SetShowErrors(c.before);
    // Drops messages left by the previous case, so the count below belongs to this one alone.
    f_.TakeMessages();
    EXPECT_NE(c.act(f_), -1) << c.name;
    EXPECT_EQ(Factory().GetShowErrors(), c.after) << c.name;
    EXPECT_EQ(f_.TakeMessages().size(), c.messages) << c.name;
  }
}

// Uses its own fixture because the goal check needs a task slot named "tadah".
TEST_F(TaskLoad, GoalCheckTaskParsesSilentlyAndTurnsMessagesOnAfter) {
  RunTimeFixture f({"main", "tadah"});
  kpCommandFactory& factory = f.RunTime().GetCommandFactory();
  TaskBuilder broken;
  broken.Command(kId).Command(kUnassignedCommandId);
  // Messages are on before the load, so the empty list below shows that the loader itself silences
  // the parse.
  factory.SetShowErrors(1);
  EXPECT_EQ(f.RunTime().LoadTadahTask("tadah", broken.Lines(), broken.Boxes()), -2);
  // A goal check that failed to load must not be available to run.
  EXPECT_EQ(f.RunTime().GetTadahTask(), nullptr);
  EXPECT_TRUE(f.TakeMessages().empty());
  EXPECT_EQ(factory.GetShowErrors(), 1);

  TaskBuilder good;
  good.Command(kId).Command(kId, "end");
  EXPECT_EQ(f.RunTime().LoadTadahTask("tadah", good.Lines(), good.Boxes()), 0);
  EXPECT_EQ(f.RunTime().GetTadahTask(), f.RunTime().GetTask(1));

  // Without command ids or parameter texts there is no goal check.
  kpTaskLines none = good.Lines();
  // This follows a successful load, so the null result shows that the earlier goal check is
  // dropped, although the call itself returns 0.
  none.command_ids = nullptr;
  EXPECT_EQ(f.RunTime().LoadTadahTask("tadah", none, good.Boxes()), 0);
  EXPECT_EQ(f.RunTime().GetTadahTask(), nullptr);
}

}  // namespace
