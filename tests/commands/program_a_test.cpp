// Whole small programs of booleans, compares, numbers, strings, jumps and
// loops, loaded from their task lines and run pass by pass on the headless
// run time: their conversation output, the message boxes they cause, and the
// run-time errors they end with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::ProgramRunner;
using kptest::TaskBuilder;

// Lines that write a fixed text to the conversation (the AC becomes that text).
TaskBuilder& Say(TaskBuilder& task, const std::string& text) {
  return task.Command(kpCmdLoadString, "\"" + text + "\"").Command(kpCmdWriteScreenString);
}

// Runs the main task to its end: the last pass's result.
int32_t RunMain(ProgramRunner& runner, TaskBuilder& main) {
  EXPECT_EQ(runner.LoadMain(main), 0) << testing::PrintToString(runner.TakeMessages());
  return runner.Run();
}

TEST(ProgramA, LoopSumsOneToTen) {
  ProgramRunner runner;
  TaskBuilder main;
  main.Box("sum")
      .Command(kpCmdLoadNumber, "0")
      .Command(kpCmdStoreBox, "sum")
      .Command(kpCmdSetLoop, "10")
      .Marker("@Top")
      .Command(kpCmdGetLoop)
      .Command(kpCmdAddNumber, "sum")
      .Command(kpCmdStoreBox, "sum")
      .Command(kpCmdJumpLoop, "@Top")
      .Command(kpCmdLoadBox, "sum")
      .Command(kpCmdWriteScreenNumber);
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "55");
  EXPECT_TRUE(runner.Boxes().empty());
  EXPECT_TRUE(runner.RunTime().Processes().empty());
}

// GET LOOP in a counted loop gives n, n - 1, ..., 1; an inner loop works on
// its own count, and the outer count shows again after it.
TEST(ProgramA, NestedLoops) {
  ProgramRunner runner;
  TaskBuilder main;
  main.Box("n").Command(kpCmdLoadNumber, "0").Command(kpCmdStoreBox, "n").Command(kpCmdSetLoop, "2").Marker("@Outer");
  main.Command(kpCmdSetLoop, "3").Marker("@Inner").Command(kpCmdGetLoop).Command(kpCmdWriteScreenNumber);
  main.Command(kpCmdLoadBox, "n")
      .Command(kpCmdAddNumber, "1")
      .Command(kpCmdStoreBox, "n")
      .Command(kpCmdJumpLoop, "@Inner");
  Say(main, "|").Command(kpCmdGetLoop).Command(kpCmdWriteScreenNumber);
  Say(main, ",").Command(kpCmdJumpLoop, "@Outer");
  Say(main, " ").Command(kpCmdGetLoop).Command(kpCmdWriteScreenNumber);
  Say(main, " ").Command(kpCmdLoadBox, "n").Command(kpCmdWriteScreenNumber);
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "321|2,321|1, 0 6");
  EXPECT_TRUE(runner.Boxes().empty());
}

// A sub-task starts with no loop of its own and leaves its caller's alone.
TEST(ProgramA, SubTaskHasItsOwnLoops) {
  ProgramRunner runner({"main", "inner"});
  TaskBuilder inner;
  inner.Command(kpCmdGetLoop).Command(kpCmdWriteScreenNumber).Command(kpCmdSetLoop, "7");
  ASSERT_EQ(runner.LoadSub("inner", inner), 0);
  TaskBuilder main;
  main.Command(kpCmdSetLoop, "2").Marker("@Top").Command(kpCmdExecuteSubTask, "inner");
  main.Command(kpCmdGetLoop).Command(kpCmdWriteScreenNumber).Command(kpCmdJumpLoop, "@Top");
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "0201");
}

// A run-time error ends the run: the pass gives 2 and the report shows the
// error's detailed text; nothing after the failing line runs. A line of id -1
// is a marker.
struct FailingProgram {
  const char* name;
  std::vector<std::pair<int32_t, std::string>> lines;
  std::string report;
};

void PrintTo(const FailingProgram& c, std::ostream* os) { *os << c.name; }

class ProgramAErrors : public testing::TestWithParam<FailingProgram> {};

TEST_P(ProgramAErrors, EndWithTheReport) {
  const FailingProgram& c = GetParam();
  ProgramRunner runner;
  TaskBuilder main;
  Say(main, "before");
  for (const auto& [id, text] : c.lines) {
    if (id == -1) {
      main.Marker(text);
    } else {
      main.Command(id, text);
    }
  }
  Say(main, "after");
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassError);
  EXPECT_EQ(runner.Output(), "before");
  EXPECT_EQ(runner.TakeMessages(), std::vector<std::string>{"[Runtime Error] " + c.report});
}

const char kRangeText[] =
    "The value in the AC is not in the range of the NUMBER data type.  A NUMBER must be between -2147483648 and "
    "2147483647";
const char kDivisionText[] = "ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0.";

INSTANTIATE_TEST_SUITE_P(
    ProgramA, ProgramAErrors,
    testing::Values(
        FailingProgram{"SetLoopZero",
                       {{kpCmdSetLoop, "0"}},
                       "NUMBER OUT OF RANGE!\r\nYou tried to set the loop register to 0, which is less than one."},
        FailingProgram{"SetLoopNegative",
                       {{kpCmdSetLoop, "-4"}},
                       "NUMBER OUT OF RANGE!\r\nYou tried to set the loop register to -4, which is less than one."},
        FailingProgram{"AddOverflows", {{kpCmdLoadNumber, "2147483647"}, {kpCmdAddNumber, "1"}}, kRangeText},
        FailingProgram{"SubtractOverflows", {{kpCmdLoadNumber, "-2147483648"}, {kpCmdSubtractNumber, "1"}}, kRangeText},
        FailingProgram{"MultiplyOverflows", {{kpCmdLoadNumber, "32768"}, {kpCmdMultiplyNumber, "65536"}}, kRangeText},
        FailingProgram{"DivideOverflows", {{kpCmdLoadNumber, "-2147483648"}, {kpCmdDivideNumber, "-1"}}, kRangeText},
        FailingProgram{"DivideByZero", {{kpCmdLoadNumber, "7"}, {kpCmdDivideNumber, "0"}}, kDivisionText},
        FailingProgram{"RemainderByZero", {{kpCmdLoadNumber, "7"}, {kpCmdRemainderNumber, "0"}}, kDivisionText},
        FailingProgram{"AddToAString",
                       {{kpCmdAddNumber, "1"}},
                       "WRONG AC TYPE!\r\nYou tried to use the command ADD NUMBER, which requires that the AC contain "
                       "a valid NUMBER.  Unfortunately, the AC is currently of type STRING."},
        FailingProgram{"JumpTrueOnAString",
                       {{-1, "@T"}, {kpCmdJumpTrue, "@T"}},
                       "WRONG AC TYPE!\r\nYou tried to use the command JUMP TRUE, which requires that the AC contain "
                       "a valid BOOLEAN.  Unfortunately, the AC is currently of type STRING."}),
    [](const testing::TestParamInfo<FailingProgram>& info) { return info.param.name; });

TEST(ProgramA, DissectHello) {
  ProgramRunner runner;
  TaskBuilder main;
  for (const char* positions : {"2, 4", "4, 2", "0, 3", "6, 0", "6, 7", "3, 99", "99 3", "3,3"}) {
    main.Command(kpCmdLoadString, "\"Hello\"").Command(kpCmdDissectString, positions).Command(kpCmdWriteScreenString);
    Say(main, "|");
  }
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "ell|lle|Hel|olleH||llo|oll|l|");
}

// Each of the six c-bit jumps after one compare: "y" when it jumped, "n" when
// it went on, in the order =, <>, <, >, <=, >=.
TEST(ProgramA, CBitJumps) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, std::string>> compare;
    const char* taken;
  };
  const Case cases[] = {
      {"NumberBelow", {{kpCmdLoadNumber, "3"}, {kpCmdCompareNumber, "5"}}, "nyynyn"},
      {"NumberEqual", {{kpCmdLoadNumber, "5"}, {kpCmdCompareNumber, "5"}}, "ynnnyy"},
      {"NumberAbove", {{kpCmdLoadNumber, "6"}, {kpCmdCompareNumber, "5"}}, "nynyny"},
      {"StringAfter", {{kpCmdLoadString, "\"abd\""}, {kpCmdCompareString, "\"abc\""}}, "nynyny"},
      {"StringUpperBeforeLower", {{kpCmdLoadString, "\"ABC\""}, {kpCmdCompareString, "\"abc\""}}, "nyynyn"},
      {"BooleanDifferent", {{kpCmdLoadBoolean, "FALSE"}, {kpCmdCompareBoolean, "TRUE"}}, "nynyny"},
      {"BooleanSame", {{kpCmdLoadBoolean, "TRUE"}, {kpCmdCompareBoolean, "TRUE"}}, "ynnnyy"},
      {"NoCompareYet", {}, "ynnnyy"},
  };
  const int32_t jumps[] = {kpCmdJumpEqual,   kpCmdJumpNotEqual,    kpCmdJumpLess,
                           kpCmdJumpGreater, kpCmdJumpLessOrEqual, kpCmdJumpGreaterOrEqual};
  for (const Case& c : cases) {
    ProgramRunner runner;
    TaskBuilder main;
    for (const auto& [id, text] : c.compare) main.Command(id, text);
    // Writing does not touch the c-bit, so every jump sees the same one.
    for (int i = 0; i < 6; ++i) {
      const std::string taken = "@Taken" + std::to_string(i);
      const std::string next = "@Next" + std::to_string(i);
      main.Command(jumps[i], taken);
      Say(main, "n").Command(kpCmdJumpAlways, next).Marker(taken);
      Say(main, "y").Marker(next);
    }
    EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone) << c.name;
    EXPECT_EQ(runner.Output(), c.taken) << c.name;
  }
}

// Booleans decide jumps: NOT twice gives back what it started from, and AND
// and OR combine.
TEST(ProgramA, BooleansDecideJumps) {
  struct Case {
    std::vector<std::pair<int32_t, std::string>> lines;
    const char* output;
  };
  const Case cases[] = {
      {{{kpCmdLoadBoolean, "TRUE"}, {kpCmdNotBoolean, ""}, {kpCmdNotBoolean, ""}}, "T"},
      {{{kpCmdLoadBoolean, "FALSE"}, {kpCmdNotBoolean, ""}, {kpCmdNotBoolean, ""}}, "F"},
      {{{kpCmdLoadBoolean, "TRUE"}, {kpCmdAndBoolean, "FALSE"}}, "F"},
      {{{kpCmdLoadBoolean, "FALSE"}, {kpCmdOrBoolean, "TRUE"}}, "T"},
  };
  for (const Case& c : cases) {
    ProgramRunner runner;
    TaskBuilder main;
    for (const auto& [id, text] : c.lines) main.Command(id, text);
    main.Command(kpCmdJumpFalse, "@False");
    Say(main, "T").Command(kpCmdJumpAlways, "@End").Marker("@False");
    Say(main, "F").Marker("@End");
    EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
    EXPECT_EQ(runner.Output(), c.output);
  }
}

// UPPERCASE STRING of "abc" and the literal "ABC" are one string-table entry.
TEST(ProgramA, UppercaseMatchesTheLiteral) {
  ProgramRunner runner;
  TaskBuilder main;
  main.Box("u").Command(kpCmdLoadString, "\"ABC\"").Command(kpCmdStoreBox, "u");
  main.Command(kpCmdLoadString, "\"abc\"").Command(kpCmdUppercaseString).Command(kpCmdCompareString, "u");
  main.Command(kpCmdJumpEqual, "@Same");
  Say(main, "differ").Command(kpCmdJumpAlways, "@End").Marker("@Same");
  Say(main, "same").Marker("@End");
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "same");
}

// A "\" in a written text is a line break in the conversation.
TEST(ProgramA, BackslashWritesALineBreak) {
  ProgramRunner runner;
  TaskBuilder main;
  main.Command(kpCmdLoadString, "\"Hi\\there\\\"").Command(kpCmdWriteScreenString);
  main.Command(kpCmdLoadNumber, "-12").Command(kpCmdWriteScreenNumber);
  EXPECT_EQ(RunMain(runner, main), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "Hi\r\nthere\r\n-12");
}

// Reads wait for a typed line; the process runs on with the answer in the AC.
TEST(ProgramA, ReadsAnswered) {
  struct Case {
    int32_t read_id;
    std::vector<std::pair<int32_t, std::string>> then;
    const char* answer;
    const char* output;
  };
  const Case cases[] = {
      {kpCmdReadScreenNumber, {{kpCmdAddNumber, "1"}, {kpCmdWriteScreenNumber, ""}}, "12abc", "13"},
      {kpCmdReadScreenNumber, {{kpCmdAddNumber, "1"}, {kpCmdWriteScreenNumber, ""}}, "abc", "1"},
      {kpCmdReadScreenNumber, {{kpCmdWriteScreenNumber, ""}}, "  -40 x", "-40"},
      {kpCmdReadScreenString, {{kpCmdPrependString, "\"Hi \""}, {kpCmdWriteScreenString, ""}}, "Kim", "Hi Kim"},
      {kpCmdReadScreenString, {{kpCmdGetLengthString, ""}, {kpCmdWriteScreenNumber, ""}}, "", "0"},
  };
  for (const Case& c : cases) {
    ProgramRunner runner;
    TaskBuilder main;
    main.Command(kpCmdLoadBoolean, "TRUE").Command(c.read_id);
    for (const auto& [id, text] : c.then) main.Command(id, text);
    ASSERT_EQ(runner.LoadMain(main), 0);
    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
    ASSERT_FALSE(runner.RunTime().Processes().empty()) << "the process waits for its line";
    EXPECT_EQ(runner.Output(), "");
    runner.Answer(c.answer);
    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
    EXPECT_EQ(runner.Output(), c.output) << c.answer;
    EXPECT_TRUE(runner.RunTime().Processes().empty());
  }
}

// Output of another process waits behind a pending read and follows its answer.
TEST(ProgramA, WriteWaitsBehindAnotherProcesssRead) {
  ProgramRunner runner({"main", "writer"});
  TaskBuilder writer;
  Say(writer, "written");
  ASSERT_EQ(runner.LoadSub("writer", writer), 0);
  TaskBuilder main;
  main.Command(kpCmdExecuteProcessTask, "writer").Command(kpCmdReadScreenString).Command(kpCmdWriteScreenString);
  ASSERT_EQ(runner.LoadMain(main), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "");
  runner.Answer("typed");
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  EXPECT_EQ(runner.Output(), "writtentyped");
}

// Lines that do not load: the task is refused, with the parser's message
// where the parser has one.
TEST(ProgramA, LinesThatDoNotLoad) {
  struct Case {
    int32_t id;
    const char* text;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {kpCmdJumpAlways, "@Nowhere", {"[Parsing] Marker Used Without Being Defined"}},
      {kpCmdGetLoop, "x", {}},
      {kpCmdWriteScreenNumber, "x", {}},
      {kpCmdAddNumber, "total", {"[Parsing] Box Used Without Being Defined."}},
  };
  for (const Case& c : cases) {
    ProgramRunner runner;
    TaskBuilder main;
    main.Marker("@Top").Command(kpCmdLoadNumber, "1").Command(c.id, c.text);
    EXPECT_EQ(runner.LoadMain(main), -2) << c.id;
    EXPECT_EQ(runner.TakeMessages(), c.messages) << c.id;
  }
}

}  // namespace
