// The goal-check commands: COMPARE TYPE's c-bit (0 or 1, never -1) for every
// type name in any letter case, GET-SIZE OBJECT-GAGGLE counting every object
// made (destroyed ones too), LOAD-ITEM OBJECT-GAGGLE counting from 0 at the
// back, and goal-check tasks that use them in a task call without a process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "playground/object.h"
#include "tests/support/playground_cases.h"
#include "tests/support/playground_program.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::Line;
using kptest::PlaygroundCase;
using kptest::PlaygroundProgram;
using kptest::SceneType;

void World(PlaygroundProgram& program) {
  program.Picture("ball.bmp", kptest::SolidRows(4, 4, 'R'));
  program.Picture("box.bmp", kptest::SolidRows(6, 6, 'B'));
}

// The third field names the click task and the last two give the place where a new object appears;
// "none" sets no task.
const std::vector<SceneType> kTypes = {{"ball", "ball.bmp", "none", "none", 0, 0},
                                         {"block", "box.bmp", "none", "none", 0, 0}};

// Type names are quoted here but are plain words in COMPARE TYPE, which refuses quotes. The new
// object is left in the AC.
const Line kNewBall{kpCmdConstructObject, "\"ball\""};
const Line kNewBlock{kpCmdConstructObject, "\"block\""};
Line ObjectAt(int32_t position) { return Line(kpCmdLoadItemObjectGaggle, std::to_string(position)); }

// The AC := a value of that type (an unknown handle or index: only the type counts).
kptest::ProbeSetUp ACOfType(int32_t type) {
  // Writes the AC directly, because no set-up line in these cases loads a picture, a sound, a
  // gaggle, an object type or the empty value. It is a callback since the main record belongs to a
  // program that does not exist yet.
  return [type](PlaygroundProgram& program) { program.MainRecord()->AC().Set(type, 0, 0, 1); };
}

// The AC stays as it was.
PlaygroundCase TypeCase(std::string name, int32_t ac_type, const std::string& type_name, int32_t c_bit) {
  // COMPARE TYPE changes the c-bit and not the AC, so the expected text describes the value that
  // was prepared. The general form shows the type number; the empty value and a sound have a text
  // of their own, and index 0 has no sound name to show here.
  std::string ac = "Type " + std::to_string(ac_type) + " index 0 number 0";
  if (ac_type == kpTypeEmpty) ac = "Empty";
  if (ac_type == kpTypeSound) ac = "Sound \"<unknown>\"";
  return PlaygroundCase::Named(std::move(name))
      .Prepare(ACOfType(ac_type))
      .Run(kpCmdCompareType, type_name)
      .Gives(ac, c_bit);
}

class GoalCommand : public testing::TestWithParam<PlaygroundCase> {};

TEST_P(GoalCommand, Probe) { kptest::CheckPlaygroundCase(GetParam(), kTypes, World); }

// A c-bit of 0 means that the types match and 1 that they do not. The empty value matches none of
// the seven names tried and raises no error, so the command can be used on an AC that holds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    CompareType, GoalCommand,
    testing::Values(
        PlaygroundCase::Named("AnObjectIsAnObject").Setup({kNewBall}).Run(kpCmdCompareType, "object").Gives("Object 0", 0),
        PlaygroundCase::Named("InCapitals").Setup({kNewBall}).Run(kpCmdCompareType, "OBJECT").Gives("Object 0", 0),
        PlaygroundCase::Named("InMixedCase").Setup({kNewBall}).Run(kpCmdCompareType, "oBjEcT").Gives("Object 0", 0),
        PlaygroundCase::Named("AnObjectIsNoNumber").Setup({kNewBall}).Run(kpCmdCompareType, "number").Gives("Object 0", 1),
        PlaygroundCase::Named("ANumberIsNoObject")
            .Setup({{kpCmdLoadNumber, "4"}})
            .Run(kpCmdCompareType, "object")
            .Gives("Number 4", 1),
        PlaygroundCase::Named("ANumber").Setup({{kpCmdLoadNumber, "4"}}).Run(kpCmdCompareType, "Number").Gives("Number 4", 0),
        PlaygroundCase::Named("AString")
            .Setup({{kpCmdLoadString, "\"x\""}})
            .Run(kpCmdCompareType, "string")
            .Gives("String \"x\"", 0),
        PlaygroundCase::Named("ABoolean")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Run(kpCmdCompareType, "BOOLEAN")
            .Gives("Boolean 1", 0),
        TypeCase("APicture", kpTypePicture, "picture", 0),
        TypeCase("ASound", kpTypeSound, "Sound", 0),
        TypeCase("AGaggle", kpTypeGaggle, "gaggle", 0),
        TypeCase("AGaggleIsNoString", kpTypeGaggle, "string", 1),
        TypeCase("AnObjectTypeIsNoObject", kpTypeObjectType, "object", 1),
        TypeCase("EmptyIsNoString", kpTypeEmpty, "string", 1),
        TypeCase("EmptyIsNoPicture", kpTypeEmpty, "picture", 1),
        TypeCase("EmptyIsNoSound", kpTypeEmpty, "sound", 1),
        TypeCase("EmptyIsNoNumber", kpTypeEmpty, "number", 1),
        TypeCase("EmptyIsNoBoolean", kpTypeEmpty, "boolean", 1),
        TypeCase("EmptyIsNoObject", kpTypeEmpty, "object", 1),
        TypeCase("EmptyIsNoGaggle", kpTypeEmpty, "gaggle", 1)),
    kptest::PlaygroundCaseName);

// The ball is made first and lies at the back, so it is item 0 and the block is item 1. Once item
// 0 is brought to the front, the ball is item 1. Items 2 and -1 load an Object value that names
// nothing instead of raising an error, while an empty box as the operand does raise one. A
// destroyed ball still counts, so one killed and one live object give 2.
INSTANTIATE_TEST_SUITE_P(
    ObjectGaggle, GoalCommand,
    testing::Values(
        PlaygroundCase::Named("SizeWithoutObjects").Run(kpCmdGetSizeObjectGaggle).Gives("Number 0"),
        PlaygroundCase::Named("SizeCountsDestroyedObjects")
            .Setup({kNewBall, {kpCmdDestroyObject}, kNewBlock})
            .Run(kpCmdGetSizeObjectGaggle)
            .Gives("Number 2"),
        PlaygroundCase::Named("ItemZeroIsTheBackObject")
            .Setup({kNewBall, kNewBlock, ObjectAt(0)})
            .Run(kpCmdCompareObject, "\"ball\"")
            .Gives("Object 0", 0),
        PlaygroundCase::Named("ItemOneIsInFrontOfIt")
            .Setup({kNewBall, kNewBlock, ObjectAt(1)})
            .Run(kpCmdCompareObject, "\"block\"")
            .Gives("Object 1", 0),
        PlaygroundCase::Named("ItemsFollowTheStackingOrder")
            .Setup({kNewBall, kNewBlock, ObjectAt(0), {kpCmdBringFrontObject}, ObjectAt(1)})
            .Run(kpCmdCompareObject, "\"ball\"")
            .Gives("Object 1", 0),
        PlaygroundCase::Named("ItemPastTheEndNamesNoObject")
            .Setup({kNewBall, kNewBlock})
            .Run(kpCmdLoadItemObjectGaggle, "2")
            .Gives("Object none"),
        PlaygroundCase::Named("ItemBelowZeroNamesNoObject")
            .Setup({kNewBall})
            .Run(kpCmdLoadItemObjectGaggle, "-1")
            .Gives("Object none"),
        PlaygroundCase::Named("ItemFromABox")
            .Boxes({"n"})
            .Setup({kNewBall, kNewBlock})
            .Prepare(kptest::StoreValue("n", kpData(kpTypeNumber, 0, 1, 1)))
            .Run(kpCmdLoadItemObjectGaggle, "n")
            .Gives("Object 1"),
        PlaygroundCase::Named("ItemFromAnEmptyBox")
            .Boxes({"n"})
            .Setup({kNewBall})
            .Run(kpCmdLoadItemObjectGaggle, "n")
            .Raises(kpRuntimeException::kBoxIsEmpty, "LOAD-ITEM OBJECT-GAGGLE", "n")),
    kptest::PlaygroundCaseName);

TEST(GoalCommandLines, UnknownTypeNamesAndTextAfterGetSizeFailTheLoadSilently) {
  // The names are single plain words: a quoted name, an empty one and objecttype are refused.
  // GET-SIZE takes no operand and refuses even a single space, so its text must be empty.
  const std::vector<Line> refused = {
      {kpCmdCompareType, "box"},     {kpCmdCompareType, "objecttype"}, {kpCmdCompareType, ""},
      {kpCmdCompareType, "\"object\""}, {kpCmdGetSizeObjectGaggle, "x"},  {kpCmdGetSizeObjectGaggle, " "},
  };
  for (const Line& line : refused) {
    PlaygroundProgram program;
    ASSERT_EQ(program.Init({}), 0);
    // -2 means that the load refused the line. No message comes with it, unlike the refusal of an
    // unknown object type or an undefined box.
    EXPECT_EQ(program.LoadMain({line}), -2) << line.text;
    EXPECT_TRUE(program.TakeMessages().empty()) << line.text;
  }
}

// ---- Goal-check tasks ---------------------------------------------------------------------

// Solved when the playground holds two objects and the front one is an object.
const std::vector<Line> kTwoObjectsSolve = {
    {kpCmdGetSizeObjectGaggle},         {kpCmdCompareNumber, "2"}, {kpCmdJumpNotEqual, "@no"},
    ObjectAt(1),                        {kpCmdCompareType, "object"}, {kpCmdJumpNotEqual, "@no"},
    {kpCmdLoadBoolean, "TRUE"},         {kpCmdJumpAlways, "@end"},  {-1, "@no"},
    {kpCmdLoadBoolean, "FALSE"},        {-1, "@end"},
};

TEST(GoalCheckTasks, CountAndTypeDecideTheGoal) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes, {"main", "tadah"}), 0);
  ASSERT_EQ(program.LoadTadah("tadah", kTwoObjectsSolve), 0);
  kptest::TaskBuilder main;
  main.Command(kpCmdCompareType, "number", 1);
  main.Command(kpCmdConstructObject, "\"ball\"", 1);
  main.Command(kpCmdConstructObject, "\"block\"", 1);
  main.Command(kpCmdCompareType, "number", 1);
  ASSERT_EQ(program.LoadMain(main), 0);

  std::vector<int32_t> goals;
  // The limit of four keeps the last line from running, so the main process still exists for the
  // checks below. A run that ends in another way stops the loop early and shows up as a shorter
  // list.
  for (int32_t step = 0; step < 4 && program.Run() == kpRunTime::kPassBreak; ++step) {
    goals.push_back(program.GoalCheck());
  }
  EXPECT_EQ(goals, (std::vector<int32_t>{0, 0, 0, 1}));
  // The goal check left the program alone: the main process is the only one, at its breakpoint.
  EXPECT_EQ(program.RunTime().Processes().size(), 1u);
  EXPECT_EQ(program.MainProcess()->GetCurrentLine(), 3);
  EXPECT_TRUE(program.TakeMessages().empty());
}

// SHOW OBJECT on a hidden object ends the slice of the process that runs it. A goal check has no
// process, so here the command may change the object but must leave the state of the main process
// alone.
TEST(GoalCheckTasks, ObjectCommandsInTheGoalCheckSetNoProcessState) {
  PlaygroundProgram program;
  World(program);
  ASSERT_EQ(program.Init(kTypes, {"main", "tadah"}), 0);
  // Loads the back object, shows it and ends with TRUE in the AC, which is what makes the goal
  // check give 1.
  ASSERT_EQ(program.LoadTadah("tadah", {ObjectAt(0), {kpCmdShowObject}, {kpCmdLoadBoolean, "TRUE"}}), 0);
  kptest::TaskBuilder main;
  main.Command(kpCmdConstructObject, "\"ball\"");
  main.Command(kpCmdCompareType, "object", 1);
  ASSERT_EQ(program.LoadMain(main), 0);
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);
  const int32_t state = program.MainProcess()->GetState();
  // The ball must be hidden at this point, or its being visible later would not show that the goal
  // check did it.
  ASSERT_FALSE(program.ObjectAt(0)->IsVisible());

  EXPECT_EQ(program.GoalCheck(), 1);
  EXPECT_TRUE(program.ObjectAt(0)->IsVisible());
  EXPECT_EQ(program.MainProcess()->GetState(), state);
}

}  // namespace
