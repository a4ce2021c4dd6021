// The gaggle commands: making, filling, reading, counting and destroying
// gaggles through the gaggle register, with the gaggle errors each raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "tests/support/command_probe.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::Line;
using kptest::ProbeCase;
using kptest::ProgramRunner;
using kptest::TaskBuilder;

// Sets tasks up, runs gaggle commands in them and checks the AC, the error raised or the program's
// output. Most cases are rows of one parameterized test: Setup lines bring the task to a state,
// Run names the command under test, and GivesAC or Raises says what must follow. Items can be used
// only through the register, and the register is set from a box, so ThreeItems supplies construct,
// store and set in that order. The GaggleProgram tests load whole tasks for what a single command
// cannot show, such as shared gaggles, a sub-task's own register and texts refused at load.
constexpr int32_t kNoItem = kpRuntimeException::kGaggleItemMissing;
constexpr int32_t kEmptyRegister = kpRuntimeException::kGaggleRegisterEmpty;
constexpr int32_t kKilled = kpRuntimeException::kGaggleKilled;

// The set-up lines of most rows: a gaggle of three items in box G and in the
// register, then `more`.
std::vector<Line> ThreeItems(std::vector<Line> more = {}) {
  // CONSTRUCT GAGGLE leaves the new gaggle in the AC, but SET GAGGLE-REGISTER takes a box, so the
  // store has to stand between them. A row that uses these lines must have box G declared.
  std::vector<Line> lines = {{kpCmdConstructGaggle, "3"}, {kpCmdStoreBox, "G"}, {kpCmdSetGaggleRegister, "G"}};
  // The added lines run with the register already set, so they can use an item command or DESTROY
  // GAGGLE at once.
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Both boxes are declared for each row, used or not, because a line naming an undeclared box does
// not load. They start out empty, which SetRegisterFromAnEmptyBox relies on.
ProbeCase Row(std::string name) { return ProbeCase::Named(std::move(name)).Boxes({"G", "n"}); }

// The fixture holds no state and only ties the suite to its parameter type, so a row must carry
// its whole set-up.
class GaggleCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(GaggleCommand, Probe) { kptest::CheckProbe(GetParam()); }

// Items are numbered from 1: with three items, number 3 is accepted, while 0, 4 and -5 raise
// kNoItem with the number as the error's name. Rows that read an item back first load another
// value, so a command that left the AC alone would fail them. A count of 0 or below raises
// nothing, and a register set from its result counts as empty. After a destroy the register is
// still set but raises kKilled. In a type error the wanted type comes first, then the one found.
INSTANTIATE_TEST_SUITE_P(
    Gaggle, GaggleCommand,
    testing::Values(
        Row("SizeOfThree").Setup(ThreeItems()).Run(kpCmdGetSizeGaggle).GivesAC("Number 3"),
        Row("AFreshItemIsEmpty")
            .Setup(ThreeItems({{kpCmdLoadNumber, "5"}}))
            .Run(kpCmdLoadItemGaggle, "1")
            .GivesAC("Empty"),
        Row("StoreItemLeavesTheAC")
            .Setup(ThreeItems({{kpCmdLoadNumber, "9"}}))
            .Run(kpCmdStoreItemGaggle, "3")
            .GivesAC("Number 9"),
        Row("AStoredItemComesBack")
            .Setup(ThreeItems({{kpCmdLoadString, "\"abc\""}, {kpCmdStoreItemGaggle, "2"}, {kpCmdLoadNumber, "1"}}))
            .Run(kpCmdLoadItemGaggle, "2")
            .GivesAC("String \"abc\""),
        Row("TheItemNumberFromABox")
            .Setup(ThreeItems(
                {{kpCmdLoadNumber, "3"}, {kpCmdStoreBox, "n"}, {kpCmdStoreItemGaggle, "n"}, {kpCmdLoadNumber, "0"}}))
            .Run(kpCmdLoadItemGaggle, "n")
            .GivesAC("Number 3"),
        Row("ItemPastTheEnd")
            .Setup(ThreeItems())
            .Run(kpCmdLoadItemGaggle, "4")
            .Raises(kNoItem, "LOAD-ITEM GAGGLE", "4"),
        Row("ItemZero").Setup(ThreeItems()).Run(kpCmdLoadItemGaggle, "0").Raises(kNoItem, "LOAD-ITEM GAGGLE", "0"),
        Row("StoreItemPastTheEnd")
            .Setup(ThreeItems({{kpCmdLoadNumber, "1"}}))
            .Run(kpCmdStoreItemGaggle, "4")
            .Raises(kNoItem, "STORE-ITEM GAGGLE", "4"),
        Row("StoreANegativeItem")
            .Setup(ThreeItems({{kpCmdLoadNumber, "1"}}))
            .Run(kpCmdStoreItemGaggle, "-5")
            .Raises(kNoItem, "STORE-ITEM GAGGLE", "-5"),
        Row("TheLowestItemNumber")
            .Setup(ThreeItems())
            .Run(kpCmdLoadItemGaggle, "-2147483648")
            .Raises(kNoItem, "LOAD-ITEM GAGGLE", "-2147483648"),
        // Every task call starts with an empty register.
        Row("SizeWithoutARegister").Run(kpCmdGetSizeGaggle).Raises(kEmptyRegister, "GET-SIZE GAGGLE"),
        Row("LoadItemWithoutARegister").Run(kpCmdLoadItemGaggle, "1").Raises(kEmptyRegister, "LOAD-ITEM GAGGLE"),
        Row("StoreItemWithoutARegister").Run(kpCmdStoreItemGaggle, "1").Raises(kEmptyRegister, "STORE-ITEM GAGGLE"),
        Row("DestroyWithoutARegister").Run(kpCmdDestroyGaggle).Raises(kEmptyRegister, "DESTROY GAGGLE"),
        // The register checks come before the item number's.
        Row("LowestItemWithoutARegister")
            .Run(kpCmdLoadItemGaggle, "-2147483648")
            .Raises(kEmptyRegister, "LOAD-ITEM GAGGLE"),
        Row("ConstructZeroGivesNoGaggle").Run(kpCmdConstructGaggle, "0").GivesAC("Type 13 index 0 number 0"),
        Row("ConstructNegativeGivesNoGaggle").Run(kpCmdConstructGaggle, "-3").GivesAC("Type 13 index 0 number 0"),
        Row("ARegisterSetToNoGaggle")
            .Setup({{kpCmdConstructGaggle, "0"}, {kpCmdStoreBox, "G"}, {kpCmdSetGaggleRegister, "G"}})
            .Run(kpCmdGetSizeGaggle)
            .Raises(kEmptyRegister, "GET-SIZE GAGGLE"),
        Row("SizeAfterDestroy")
            .Setup(ThreeItems({{kpCmdDestroyGaggle}}))
            .Run(kpCmdGetSizeGaggle)
            .Raises(kKilled, "GET-SIZE GAGGLE"),
        Row("DestroyTwice")
            .Setup(ThreeItems({{kpCmdDestroyGaggle}}))
            .Run(kpCmdDestroyGaggle)
            .Raises(kKilled, "DESTROY GAGGLE"),
        Row("TooLarge")
            .Run(kpCmdConstructGaggle, "16777217")
            .Raises(kpRuntimeException::kGaggleTooLarge, "CONSTRUCT GAGGLE"),
        Row("CountFromABoxHoldingAString")
            .Setup({{kpCmdLoadString, "\"3\""}, {kpCmdStoreBox, "n"}})
            .Run(kpCmdConstructGaggle, "n")
            .Raises(kpRuntimeException::kWrongBoxType, "CONSTRUCT GAGGLE", "n", "NUMBER/STRING"),
        Row("SetRegisterFromABoxHoldingANumber")
            .Setup({{kpCmdLoadNumber, "1"}, {kpCmdStoreBox, "G"}})
            .Run(kpCmdSetGaggleRegister, "G")
            .Raises(kpRuntimeException::kWrongBoxType, "SET GAGGLE-REGISTER", "G", "GAGGLE/NUMBER"),
        Row("SetRegisterFromAnEmptyBox")
            .Run(kpCmdSetGaggleRegister, "G")
            .Raises(kpRuntimeException::kBoxIsEmpty, "SET GAGGLE-REGISTER", "G")),
    kptest::ProbeCaseName);

TEST(GaggleProgram, RoundTripThroughItemsAndBoxes) {
  // Two boxes copied from one Gaggle value name the same gaggle, and a gaggle
  // kept as an item of another names the same gaggle when it is loaded back.
  ProgramRunner runner({"main"});
  TaskBuilder main;
  main.Box("A").Box("B").Box("Outer").Box("Inner");
  // STORE BOX leaves the AC as it was, so the second store puts the same gaggle in B without
  // constructing another.
  main.Command(kpCmdConstructGaggle, "2").Command(kpCmdStoreBox, "A").Command(kpCmdStoreBox, "B");
  main.Command(kpCmdSetGaggleRegister, "A").Command(kpCmdLoadNumber, "7").Command(kpCmdStoreItemGaggle, "2");
  // The 0 replaces the 7 still in the AC, so a 7 on the screen can only have come from item 2,
  // written through A and read through B.
  main.Command(kpCmdSetGaggleRegister, "B").Command(kpCmdLoadNumber, "0").Command(kpCmdLoadItemGaggle, "2");
  main.Command(kpCmdWriteScreenNumber);
  main.Command(kpCmdConstructGaggle, "1").Command(kpCmdStoreBox, "Outer").Command(kpCmdSetGaggleRegister, "Outer");
  // CONSTRUCT GAGGLE changes the AC and not the register, so the new gaggle of five becomes item 1
  // of the one in Outer.
  main.Command(kpCmdConstructGaggle, "5").Command(kpCmdStoreItemGaggle, "1");
  // A gaggle read from an item can reach the register only by way of a box, hence Inner.
  main.Command(kpCmdLoadNumber, "0").Command(kpCmdLoadItemGaggle, "1").Command(kpCmdStoreBox, "Inner");
  main.Command(kpCmdSetGaggleRegister, "Inner").Command(kpCmdGetSizeGaggle).Command(kpCmdWriteScreenNumber);
  // Item 4 of a gaggle of 3 ends the program with kGaggleItemMissing.
  main.Command(kpCmdConstructGaggle, "3").Command(kpCmdStoreBox, "A").Command(kpCmdSetGaggleRegister, "A");
  // The load raises, so the write behind it never runs and adds nothing to the output.
  main.Command(kpCmdLoadItemGaggle, "4").Command(kpCmdWriteScreenNumber);
  ASSERT_EQ(runner.LoadMain(main), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassError);
  // The 7 is the item shared by A and B, and the 5 is the size of the gaggle kept in Outer.
  // Nothing separates the two writes.
  EXPECT_EQ(runner.Output(), "75");
  EXPECT_EQ(runner.ReportedError().value_or("<none>"),
            "GAGGLE ITEM DOESN'T EXIST!\r\nYou tried to reference item #4 of a gaggle.  Sorry, but that item does not "
            "exist in that gaggle.");
}

TEST(GaggleProgram, ASubTaskStartsWithAnEmptyRegister) {
  ProgramRunner runner({"main", "peek"});
  TaskBuilder main;
  main.Box("G");
  main.Command(kpCmdConstructGaggle, "1").Command(kpCmdStoreBox, "G").Command(kpCmdSetGaggleRegister, "G");
  // The caller's register is set at this point, so the error below shows that peek neither
  // inherits nor shares it.
  main.Command(kpCmdExecuteSubTask, "peek");
  TaskBuilder peek;
  peek.Command(kpCmdGetSizeGaggle);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.LoadSub("peek", peek), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassError);
  EXPECT_EQ(runner.ReportedError().value_or("<none>"),
            "GAGGLE REGISTER IS EMPTY!\r\nYou cannot use the gaggle register unless it has been set.  Use SET "
            "GAGGLE-REGISTER to set the gaggle register.");
}

TEST(GaggleProgram, ParameterTextsThatDoNotLoad) {
  struct Case {
    int32_t id;
    const char* text;
    // An empty list means that the line is refused in silence.
    std::vector<std::string> messages;
  };
  const std::vector<std::string> no_box = {"[Parsing] Box Used Without Being Defined."};
  const Case cases[] = {
      {kpCmdDestroyGaggle, " ", {}},
      {kpCmdGetSizeGaggle, "G", {}},
      {kpCmdSetGaggleRegister, "nosuch", no_box},
      {kpCmdSetGaggleRegister, "5", no_box},  // a literal is no box
      {kpCmdConstructGaggle, "", no_box},
      {kpCmdLoadItemGaggle, "nosuch", no_box},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "'");
    ProgramRunner runner({"main"});
    TaskBuilder main;
    // G is declared so that GET-SIZE GAGGLE refuses the text "G" for being a parameter at all, and
    // not for naming an unknown box.
    main.Box("G").Command(c.id, c.text);
    EXPECT_EQ(runner.LoadMain(main), -2);
    EXPECT_EQ(runner.TakeMessages(), c.messages);
  }
}

}  // namespace
