// The debugger's view of a paused program: processes and call stacks, global
// and local boxes with their names, types and values, each call's AC, loop
// counts, gaggle register and c-bit, and what the setters change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/debugger_text.h"
#include "engine/run_time.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/system_run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using RunTimeFixture = kptest::SystemRunTimeFixture;
using kptest::TaskBuilder;

// Process 0 is main, stopped at a breakpoint inside the sub-task "inner":
// depth 0 is the call of inner, depth 1 the call of main.
//   main (boxes count = 7, name = "hi"; AC "hi"; loop counts 3; gaggle
//         register: the gaggle of 3 in the global box Gag)
//   inner (boxes flag = TRUE, then the parameter n = 7; AC 1; loop counts
//         2 over 4; c-bit -1)
class PausedProgram {
 public:
  // The ASSERT macros return from the function they stand in and so cannot be used in a
  // constructor; a failed load here records a failure and the run goes on. The order of the names
  // given to f_ fixes the global box indexes used below. Nothing stores into G1, so it serves as
  // the empty box of the queries.
  PausedProgram() : f_({"main", "inner"}, {"G1", "Gag"}) {
    TaskBuilder main;
    main.Box("count").Box("name");
    // Constructing leaves the gaggle in the AC, from where it goes into Gag and, by way of Gag,
    // into the register. The register has to be set before the next line, because the item store
    // takes its value from the AC and finds its gaggle in the register.
    main.Command(kpCmdConstructGaggle, "3").Command(kpCmdStoreBox, "Gag").Command(kpCmdSetGaggleRegister, "Gag");
    main.Command(kpCmdLoadNumber, "42").Command(kpCmdStoreItemGaggle, "1");
    main.Command(kpCmdLoadNumber, "7").Command(kpCmdStoreBox, "count");
    // This is main's last load. Neither storing the box nor setting the loop replaces the AC, so
    // main still holds "hi" when it calls inner, and CallersAC reads it at depth 1.
    main.Command(kpCmdLoadString, "\"hi\"").Command(kpCmdStoreBox, "name");
    // The call copies count into n, which is why inner's parameter reads 7. The loop is set before
    // the call so that main's count of 3 exists while inner is paused. The test command behind the
    // call leaves main a line to continue with once inner has returned.
    main.Command(kpCmdSetLoop, "3").Command(kpCmdExecuteSubTask, "inner (count)").Command(kTestCommandId);
    TaskBuilder inner;
    inner.Box("flag").Parameter("n", false);
    inner.Command(kpCmdLoadBoolean, "TRUE").Command(kpCmdStoreBox, "flag");
    // The later count lies on top: 4 goes in first and 2 second, so reading from the top gives 2,
    // then 4, and setting the loop register replaces the 2.
    inner.Command(kpCmdSetLoop, "4").Command(kpCmdSetLoop, "2");
    // Comparing 1 with 5 sets the c-bit to -1, since 1 is the smaller number, and leaves the 1 in
    // the AC for InnerAC.
    inner.Command(kpCmdLoadNumber, "1").Command(kpCmdCompareNumber, "5");
    // The run stops at this command with END SUB-TASK still to come, which keeps inner on the call
    // stack as depth 0.
    inner.Command(kTestCommandId, "", 1).Command(kpCmdEndSubTask);
    EXPECT_EQ(f_.LoadMain(main), 0);
    EXPECT_EQ(f_.LoadSub("inner", inner), 0);
    // Both tasks have to be loaded by now. The result kPassBreak shows that the run stopped at the
    // breakpoint instead of finishing, and every query of a depth relies on those two open calls.
    EXPECT_EQ(f_.RunTime().Perform(nullptr), kpRunTime::kPassBreak);
    EXPECT_TRUE(f_.Boxes().Calls().empty());
  }

  kpRunTime& rt() { return f_.RunTime(); }
  RunTimeFixture& fixture() { return f_; }

 private:
  // rt() and fixture() hand out references reached through this member, so a test may use them
  // only while its PausedProgram is alive.
  RunTimeFixture f_;
};

// Global box indexes, and local ones of each call.
constexpr int32_t kG1 = 0;
// Global indexes follow the order of the names given to f_, and they are counted separately from
// the local ones. An index therefore means nothing without the flag that tells local (1) from
// global (0).
constexpr int32_t kGag = 1;
// Local indexes follow the order of declaration in the TaskBuilder, with inner's parameter taking
// the next index after its box. Declaring another box before these shifts the numbers.
constexpr int32_t kFlag = 0;  // inner
constexpr int32_t kN = 1;     // inner's parameter
constexpr int32_t kCount = 0; // main
constexpr int32_t kName = 1;  // main

// ---- Queries ----------------------------------------------------------------------

// One query: the call gets the run time and a buffer (filled with '#' first);
// its result and the buffer's bytes up to the first zero (or all of them).
struct Query {
  // The name becomes the last part of the test's name, so it must be made of letters and digits
  // and must not repeat within the suite.
  const char* name;
  int32_t length;  // of the buffer handed in
  std::function<int32_t(kpRunTime&, char*, int32_t)> call;
  // For texts this is the full length, even if the buffer held less: the name count cut to 2 bytes
  // gives "co" and the result 5.
  int32_t result;
  // Eight '#' for a buffer of 8 mean that the call wrote nothing into it.
  std::string text;
  // Without this, googletest would print a failing parameter as raw bytes; it finds the function
  // through the argument's type.
  friend void PrintTo(const Query& c, std::ostream* out) { *out << c.name; }
};

class DebuggerQuery : public testing::TestWithParam<Query> {};

// A program is built for each case, so no query depends on what another one did.
TEST_P(DebuggerQuery, ResultAndText) {
  const Query& q = GetParam();
  PausedProgram program;
  // The extra byte is a guard: the call is told q.length, so the last '#' must survive.
  std::vector<char> buffer(static_cast<size_t>(q.length) + 1, '#');
  EXPECT_EQ(q.call(program.rt(), buffer.data(), q.length), q.result);
  // The search stops before the guard byte. A cut text has no closing zero, and then the whole
  // length counts as text; for a length of 0 the result is the empty string.
  const size_t end = static_cast<size_t>(std::find(buffer.begin(), buffer.end() - 1, '\0') - buffer.begin());
  EXPECT_EQ(std::string(buffer.data(), end), q.text);
  // Never a byte past the length.
  EXPECT_EQ(buffer.back(), '#');
}

// Names of processes (process -1) or of a process's tasks, copied into two
// buffers of `name_length` bytes (filled with '#' first); the text shown is
// both buffers and the longest length, separated by '|'.
int32_t Names(kpRunTime& rt, int32_t process, int32_t name_length, int32_t maximum, char* out, int32_t out_length) {
  // The '#' filling tells an untouched buffer from an empty name. Some cases pass a maximum of 5
  // although there are two buffers; that holds because the program has one process with two calls,
  // and a third call would need a third buffer here.
  std::vector<char> first(static_cast<size_t>(name_length), '#');
  std::vector<char> second(static_cast<size_t>(name_length), '#');
  char* names[] = {first.data(), second.data()};
  // Starting at -1 shows whether the call set the longest length at all.
  int32_t longest = -1;
  const int32_t result = process < 0 ? rt.GetAllProcesses(names, maximum, name_length, &longest)
                                     : rt.GetProcessTasks(process, names, maximum, name_length, &longest);
  // A name as long as its buffer or longer is copied without a closing zero: in 4 bytes "inner"
  // becomes "inne". The length of the buffer therefore has to bound the search for the end.
  const auto text = [](const std::vector<char>& b) { return std::string(b.data(), strnlen(b.data(), b.size())); };
  // The result of this copy is dropped on purpose, since the case expects the number of names.
  kpCopyText(text(first) + "|" + text(second) + "|" + std::to_string(longest), out, out_length);
  return result;
}

// Missing things are answered in different ways. A missing box name gives -1 and leaves the buffer
// alone, while a missing value gives 0 and still writes "<unknown>". The type is -1 for a missing
// box but 0 for an empty one. Global boxes ignore process and depth, so 7 and 7 still find Gag.
// The c-bit of a missing call reads 0.
INSTANTIATE_TEST_SUITE_P(
    Debugger, DebuggerQuery,
    testing::Values(
        // Names of processes and tasks: strncpy-like with the buffer length,
        // innermost call first; the longest name seen.
        Query{"AllProcessesCutToFour", 32, [](kpRunTime& rt, char* b, int32_t n) { return Names(rt, -1, 4, 5, b, n); },
              1, "Proc|####|24"},
        Query{"AllProcessesWithoutBuffers", 8,
              [](kpRunTime& rt, char*, int32_t) {
                // One process and no name copied give 1 * 100 + 0 = 100, so the longest length is
                // set to 0 when there are no buffers; left at -1 it would give 99.
                int32_t longest = -1;
                return rt.GetAllProcesses(nullptr, 5, 8, &longest) * 100 + longest;
              },
              100, "########"},
        Query{"ProcessTasksInnermostFirst", 32, [](kpRunTime& rt, char* b, int32_t n) { return Names(rt, 0, 8, 5, b, n); },
              2, "inner|main|5"},
        Query{"ProcessTasksCut", 32, [](kpRunTime& rt, char* b, int32_t n) { return Names(rt, 0, 4, 1, b, n); }, 2,
              "inne|####|5"},
        Query{"ProcessTasksOfNoProcess", 8,
              [](kpRunTime& rt, char*, int32_t) { return rt.GetProcessTasks(1, nullptr, 0, 8, nullptr); }, -1,
              "########"},
        Query{"ProcessTasksOfANegativeProcess", 8,
              [](kpRunTime& rt, char*, int32_t) { return rt.GetProcessTasks(-1, nullptr, 0, 8, nullptr); }, -1,
              "########"},
        Query{"CurrentProcess", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetCurrentProcessID(); }, 0,
              "########"},
        // Box names: the local boxes need the call, the global ones do not.
        Query{"LocalBoxName", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 0, kFlag, 1, b, n); },
              4, "flag"},
        Query{"ParameterBoxName", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 0, kN, 1, b, n); },
              1, "n"},
        Query{"CallersBoxName", 8,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 1, kName, 1, b, n); }, 4, "name"},
        Query{"BoxNameCut", 2, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 1, kCount, 1, b, n); },
              5, "co"},
        Query{"GlobalBoxNameWithoutACall", 8,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(7, 7, kGag, 0, b, n); }, 3, "Gag"},
        Query{"UnusedGlobalIndex", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 0, 2, 0, b, n); },
              -1, "########"},
        Query{"LocalBoxOfNoCall", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxName(0, 2, 0, 1, b, n); },
              -1, "########"},
        // Types and display texts.
        Query{"NumberBoxType", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetBoxType(0, 1, kCount, 1); }, 5,
              "########"},
        Query{"ParameterCopiedIn", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 0, kN, 1, b, n); },
              1, "7"},
        Query{"EmptyGlobalBoxType", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetBoxType(-1, 0, kG1, 0); }, 0,
              "########"},
        Query{"MissingBoxType", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetBoxType(0, 0, 5, 1); }, -1,
              "########"},
        Query{"StringBoxValue", 8,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 1, kName, 1, b, n); }, 4, "\"hi\""},
        Query{"BoxValueCut", 2, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 1, kName, 1, b, n); },
              4, "\"h"},
        Query{"GaggleBoxValue", 32,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 0, kGag, 0, b, n); }, 22,
              "A gaggle of 3 elements"},
        Query{"MissingBoxValueIsUnknown", 16,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 0, 9, 1, b, n); }, 0, "<unknown>"},
        Query{"ALengthOfZeroCopiesNothing", 0,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, 1, kName, 1, b, n); }, 4, ""},
        Query{"GlobalBoxes", 8,
              [](kpRunTime& rt, char*, int32_t) {
                // The count covers both global boxes although there is room for one index: 2 * 100
                // + 0 * 10 - 1 = 199. The -1 is the second entry, which has to stay untouched.
                int32_t indexes[3] = {-1, -1, -1};
                const int32_t count = rt.GetGlobalBoxes(indexes, 1);
                return count * 100 + indexes[0] * 10 + indexes[1];
              },
              199, "########"},
        Query{"TaskBoxes", 8,
              [](kpRunTime& rt, char*, int32_t) {
                // Two boxes with the indexes 0 and 1 give 2 * 100 + 0 * 10 + 1 = 201, so the
                // parameter is listed along with the declared box.
                int32_t indexes[3] = {-1, -1, -1};
                return rt.GetTaskBoxes(0, 0, indexes, 3) * 100 + indexes[0] * 10 + indexes[1];
              },
              201, "########"},
        Query{"TaskBoxesOfNoCall", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetTaskBoxes(0, 2, nullptr, 0); },
              -1, "########"},
        // The AC of each call.
        Query{"InnerAC", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 0, b, n); }, 1, "1"},
        Query{"CallersAC", 8, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 1, b, n); }, 4,
              "\"hi\""},
        Query{"ACTypeOfNoCall", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetACType(0, 5); }, -1, "########"},
        Query{"ACValueOfNoCall", 16, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 5, b, n); }, 0,
              "<unknown>"},
        // Loop counts from the top, each call its own.
        Query{"NestedLoopCounts", 8,
              [](kpRunTime& rt, char*, int32_t) {
                // Two counts, 2 on top of 4, give 2 * 100 + 2 * 10 + 4 = 224.
                int32_t counts[3] = {-1, -1, -1};
                return rt.GetLoopCounts(0, 0, counts, 3) * 100 + counts[0] * 10 + counts[1];
              },
              224, "########"},
        Query{"LoopCountsOfTheCaller", 8,
              [](kpRunTime& rt, char*, int32_t) {
                // One count of 3 and an untouched second entry give 1 * 100 + 3 * 10 - 1 + 1 =
                // 130. Counts of inner mixed in would change the sum.
                int32_t counts[2] = {-1, -1};
                return rt.GetLoopCounts(0, 1, counts, 1) * 100 + counts[0] * 10 + counts[1] + 1;
              },
              130, "########"},
        Query{"LoopCountsOfNoCall", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetLoopCounts(0, 2, nullptr, 0); },
              -1, "########"},
        // The gaggle register: described when set, 0 and "<unknown>" when empty.
        Query{"GaggleRegister", 32, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetGaggleRegister(0, 1, b, n); },
              22, "A gaggle of 3 elements"},
        Query{"EmptyGaggleRegister", 16,
              [](kpRunTime& rt, char* b, int32_t n) { return rt.GetGaggleRegister(0, 0, b, n); }, 0, "<unknown>"},
        // The c-bit.
        Query{"CBit", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetCBit(0, 0); }, -1, "########"},
        Query{"CBitOfNoCall", 8, [](kpRunTime& rt, char*, int32_t) { return rt.GetCBit(0, 5); }, 0, "########"}),
    [](const testing::TestParamInfo<Query>& info) { return info.param.name; });

// ---- Setters ---------------------------------------------------------------------------

// A setter, its result, and the display text of what it set afterwards.
struct Change {
  // As with Query, this ends the test's name and must be unique among the changes.
  const char* name;
  std::function<int32_t(kpRunTime&)> set;
  int32_t result;
  // Reads the state back after the setter. For a refused change it shows the old value, which
  // proves that a result of 0 left things as they were.
  std::function<int32_t(kpRunTime&, char*, int32_t)> show;
  std::string shown;
  friend void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }
};

class DebuggerChange : public testing::TestWithParam<Change> {};

TEST_P(DebuggerChange, ResultAndWhatItLeft) {
  const Change& c = GetParam();
  PausedProgram program;
  EXPECT_EQ(c.set(program.rt()), c.result);
  // The buffer starts unfilled and is read as a C string, so show has to write a text with its
  // closing zero. The longest one expected, "A gaggle of 3 elements", takes 22 characters and the
  // zero.
  char buffer[32];
  c.show(program.rt(), buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), c.shown);
  EXPECT_TRUE(program.fixture().Boxes().Calls().empty());
}

// The lambda runs long after this function has returned, when the test reads its parameter, so it
// captures the three numbers by value.
auto BoxShown(int32_t depth, int32_t box, int32_t local) {
  return [=](kpRunTime& rt, char* b, int32_t n) { return rt.GetBoxValue(0, depth, box, local, b, n); };
}
// Shows the type code as text, for a case that must prove the type itself stayed the same.
auto BoxTypeShown(int32_t depth, int32_t box, int32_t local) {
  return [=](kpRunTime& rt, char* b, int32_t n) {
    return kpCopyText(std::to_string(rt.GetBoxType(0, depth, box, local)), b, n);
  };
}

// A number may have blanks before it and other text behind it: " -12abc" gives -12. A string needs
// both quotes, and what follows the closing one is dropped. Booleans must be in capitals. A type
// change converts the stored value: count = 7 turns into TRUE as a Boolean (8) but into an empty
// string as a String (1). The c-bit is clamped instead of refused, 7 to 1 and -9 to -1.
INSTANTIATE_TEST_SUITE_P(
    Debugger, DebuggerChange,
    testing::Values(
        // Values from text, read by the value's type.
        Change{"NumberFromText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 1, kCount, 1, " -12abc"); }, 1,
               BoxShown(1, kCount, 1), "-12"},
        Change{"StringFromText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 1, kName, 1, "\"bye\" now"); }, 1,
               BoxShown(1, kName, 1), "\"bye\""},
        Change{"StringWithoutQuotes", [](kpRunTime& rt) { return rt.SetBoxValue(0, 1, kName, 1, "bye"); }, 0,
               BoxShown(1, kName, 1), "\"hi\""},
        Change{"StringWithoutClosingQuote", [](kpRunTime& rt) { return rt.SetBoxValue(0, 1, kName, 1, "\"bye"); }, 0,
               BoxShown(1, kName, 1), "\"hi\""},
        Change{"BooleanFromText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 0, kFlag, 1, "FALSE"); }, 1,
               BoxShown(0, kFlag, 1), "FALSE"},
        Change{"BooleanInLowerCase", [](kpRunTime& rt) { return rt.SetBoxValue(0, 0, kFlag, 1, "false"); }, 0,
               BoxShown(0, kFlag, 1), "TRUE"},
        Change{"EmptyBoxTakesNoText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 0, kG1, 0, "5"); }, 0,
               BoxShown(0, kG1, 0), "<unknown>"},
        Change{"GaggleTakesNoText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 0, kGag, 0, "x"); }, 0,
               BoxShown(0, kGag, 0), "A gaggle of 3 elements"},
        Change{"NullText", [](kpRunTime& rt) { return rt.SetBoxValue(0, 1, kCount, 1, nullptr); }, 0,
               BoxShown(1, kCount, 1), "7"},
        Change{"MissingBox", [](kpRunTime& rt) { return rt.SetBoxValue(0, 3, kCount, 1, "5"); }, 0,
               BoxShown(1, kCount, 1), "7"},
        // Types: String, Number and Boolean only.
        Change{"TypeToString", [](kpRunTime& rt) { return rt.SetBoxType(0, 1, kCount, 1, 1); }, 1,
               BoxShown(1, kCount, 1), "\"\""},
        Change{"TypeToBooleanKeepsTheNumber", [](kpRunTime& rt) { return rt.SetBoxType(0, 1, kCount, 1, 8); }, 1,
               BoxShown(1, kCount, 1), "TRUE"},
        Change{"IgnoredTypeCode", [](kpRunTime& rt) { return rt.SetBoxType(0, 1, kCount, 1, 2); }, 0,
               BoxTypeShown(1, kCount, 1), "5"},
        Change{"TypeOfAnEmptyGlobalBox", [](kpRunTime& rt) { return rt.SetBoxType(9, 9, kG1, 0, 5); }, 1,
               BoxShown(0, kG1, 0), "0"},
        // The AC.
        Change{"ACFromText", [](kpRunTime& rt) { return rt.SetACValue(0, 0, "99"); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 0, b, n); }, "99"},
        Change{"ACFromUnreadableText", [](kpRunTime& rt) { return rt.SetACValue(0, 1, "hi"); }, 0,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 1, b, n); }, "\"hi\""},
        Change{"ACType", [](kpRunTime& rt) { return rt.SetACType(0, 0, 8); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 0, b, n); }, "TRUE"},
        Change{"ACFromABox", [](kpRunTime& rt) { return rt.SetACFromBox(0, 0, kGag, 0); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 0, b, n); }, "A gaggle of 3 elements"},
        Change{"ACFromAMissingBox", [](kpRunTime& rt) { return rt.SetACFromBox(0, 0, 5, 1); }, 0,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetACValue(0, 0, b, n); }, "1"},
        // Registers and the c-bit.
        Change{"LoopRegister", [](kpRunTime& rt) { return rt.SetLoopRegister(0, 0, 5); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) {
                 // Two counts are read to show that the setter replaces the top one and leaves the
                 // outer loop's 4 alone.
                 int32_t counts[2];
                 rt.GetLoopCounts(0, 0, counts, 2);
                 return kpCopyText(std::to_string(counts[0]) + "," + std::to_string(counts[1]), b, n);
               },
               "5,4"},
        Change{"LoopRegisterBelowOne", [](kpRunTime& rt) { return rt.SetLoopRegister(0, 0, 0); }, 0,
               [](kpRunTime& rt, char* b, int32_t n) {
                 // A count of 0 is refused, so the top stays 2; the loop is not ended by it.
                 int32_t counts[1];
                 rt.GetLoopCounts(0, 0, counts, 1);
                 return kpCopyText(std::to_string(counts[0]), b, n);
               },
               "2"},
        Change{"GaggleRegisterFromABox", [](kpRunTime& rt) { return rt.SetGaggleRegisterByBox(0, 0, kGag, 0); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return rt.GetGaggleRegister(0, 0, b, n); },
               "A gaggle of 3 elements"},
        Change{"GaggleRegisterFromANonGaggle", [](kpRunTime& rt) { return rt.SetGaggleRegisterByBox(0, 0, kFlag, 1); },
               0, [](kpRunTime& rt, char* b, int32_t n) { return rt.GetGaggleRegister(0, 0, b, n); }, "<unknown>"},
        Change{"CBitClampedUp", [](kpRunTime& rt) { return rt.SetCBit(0, 0, 7); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return kpCopyText(std::to_string(rt.GetCBit(0, 0)), b, n); },
               "1"},
        Change{"CBitClampedDown", [](kpRunTime& rt) { return rt.SetCBit(0, 1, -9); }, 1,
               [](kpRunTime& rt, char* b, int32_t n) { return kpCopyText(std::to_string(rt.GetCBit(0, 1)), b, n); },
               "-1"},
        Change{"CBitOfNoCall", [](kpRunTime& rt) { return rt.SetCBit(0, 2, 1); }, 0,
               [](kpRunTime& rt, char* b, int32_t n) { return kpCopyText(std::to_string(rt.GetCBit(0, 0)), b, n); },
               "-1"}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

// Checks that a debugger change lands in the state the program itself runs on, and not in a copy
// kept for display.
TEST(Debugger, TheProgramGoesOnWithWhatTheDebuggerSet) {
  PausedProgram program;
  kpRunTime& rt = program.rt();
  // inner's AC becomes 5; its END SUB-TASK hands it back to main.
  ASSERT_EQ(rt.SetACValue(0, 0, "5"), 1);
  // The program is at a breakpoint already; Pause still reports 1, and the two steps then run one
  // line each.
  ASSERT_EQ(rt.Pause(), 1);
  EXPECT_EQ(rt.Step(), 0);  // the breakpoint's line
  EXPECT_EQ(rt.Step(), 0);  // END SUB-TASK
  char buffer[8];
  // With inner gone, depth 0 means main. Its AC was "hi" before the call, so "5" can only have
  // come from the changed AC of inner.
  EXPECT_EQ(rt.GetACValue(0, 0, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer), "5");
  // Null buffers and a maximum of 0 turn the call into a plain count: main is the one task left.
  EXPECT_EQ(rt.GetProcessTasks(0, nullptr, 0, 0, nullptr), 1);
}

}  // namespace
