// The string commands: DISSECT STRING's positions, lengths, the 1252 case
// mapping, joining, interning (equal texts, equal handles), and the errors
// with the order of operand and AC checks.
#include "commands/string_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "tests/support/command_probe.h"

namespace {

using kptest::NumberValue;
using kptest::ProbeCase;
using kptest::StoreLocal;
using kptest::StoreLocalText;

// Expected when the AC is not a STRING; the detail text is then STRING/ and the type found,
// UNKNOWN for an empty AC.
constexpr int32_t kWrongAC = kpRuntimeException::kWrongACType;

// Nothing is escaped: a quote or a backslash inside `text` reaches the command's parameter text as
// it is.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// AC := `ac`, then the command: the AC `result`.
ProbeCase OnText(std::string name, const std::string& ac, int32_t id, std::string operand, std::string result) {
  // Only `ac` is quoted here. The operand is given as the task line has it, with its own quotes if
  // it is a literal, and `result` includes its type, because GET-LENGTH leaves a Number where the
  // others leave a String.
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadString, Quoted(ac)}})
      .Run(id, std::move(operand))
      .GivesAC(std::move(result));
}

// Positions count from 1 and both ends are included, so 2, 4 of "Hello" is "ell". A first position
// above the second reads backward. Positions beyond the text are pulled in to its ends, but only
// if the span touches the text at all: 6, 0 becomes 5, 1 and gives "olleH".
TEST(DissectText, PositionsClampReverseAndEmpty) {
  struct Case {
    int32_t a, b;
    const char* expected;
  };
  // 6, 7 and 0, -1 lie wholly on one side of the text and give nothing; pulling in each position
  // alone would turn 6, 7 into 5, 5 and give "o". The pair of extreme values spans more than a
  // 32-bit difference can hold, so the positions have to be limited before any subtraction or loop
  // over them.
  const Case cases[] = {
      {2, 4, "ell"},  {4, 2, "lle"},       {0, 3, "Hel"},   {3, 99, "llo"},
      {99, 3, "oll"}, {6, 0, "olleH"},     {0, -1, ""},     {6, 7, ""},
      {3, 3, "l"},    {1, 5, "Hello"},     {5, 1, "olleH"}, {-2147483647 - 1, 2147483647, "Hello"},
      {5, 5, "o"},    {2147483647, 6, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kpDissectText("Hello", c.a, c.b), c.expected) << c.a << ", " << c.b;
  }
  // The first element names the type, and the braces after it are converted to that pair. An empty
  // text has no position 1, so even 1, 1 gives nothing.
  for (const auto& [a, b] : {std::pair{0, 0}, {1, 1}, {1, 5}, {5, 1}, {-1, 3}}) {
    EXPECT_EQ(kpDissectText("", a, b), "") << a << ", " << b;
  }
  // Bytes are kept as they are, in either order.
  EXPECT_EQ(kpDissectText("a\xE9\x80z", 3, 2), "\x80\xE9");
}

// Google Test lists these probes as String/StringCommand, while the TESTs below form the plain
// StringCommand suite.
class StringCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(StringCommand, Probe) { kptest::CheckProbe(GetParam()); }

// Case mapping needs more than a fixed distance: 0xE9 goes down by 0x20 to 0xC9, but 0x9A goes
// down by 0x10 to 0x8A, and 0xFF goes to 0x9F. 0xD7 and 0xF7 are also 0x20 apart but are signs and
// not letters, so they must stay. Lengths are in bytes, one for each 1252 character, which makes
// the accented text 3 long. In the error cases with both an empty box and a NUMBER in the AC, the
// box error is the one expected.
INSTANTIATE_TEST_SUITE_P(
    String, StringCommand,
    testing::Values(
        ProbeCase::Named("LoadOverANumber")
            .Setup({{kpCmdLoadNumber, "3"}})
            .Run(kpCmdLoadString, "\"a b, c\"")
            .GivesAC("String \"a b, c\""),
        ProbeCase::Named("LoadTheEmptyText").Run(kpCmdLoadString, "\"\"").GivesAC("String \"\""),
        ProbeCase::Named("LoadFromABox")
            .Boxes({"s"})
            .Prepare(StoreLocalText("s", "boxed"))
            .Run(kpCmdLoadString, "s")
            .GivesAC("String \"boxed\""),
        OnText("LengthOfHello", "Hello", kpCmdGetLengthString, "", "Number 5"),
        OnText("LengthOfTheEmptyText", "", kpCmdGetLengthString, "", "Number 0"),
        OnText("LengthCountsBytes", "\xE9t\xE9", kpCmdGetLengthString, "", "Number 3"),
        OnText("Upper", "abc Def!", kpCmdUppercaseString, "", "String \"ABC DEF!\""),
        OnText("Lower", "ABC dEf!", kpCmdLowercaseString, "", "String \"abc def!\""),
        // The 1252 mapping: accented letters too, and y-diaeresis to 0x9F.
        OnText("UpperOf1252Letters", "\xE0\xE9\xFF\x9A", kpCmdUppercaseString, "", "String \"\xC0\xC9\x9F\x8A\""),
        OnText("LowerOf1252Letters", "\xC0\xC9\x9F\x8A", kpCmdLowercaseString, "", "String \"\xE0\xE9\xFF\x9A\""),
        OnText("UpperLeavesOtherBytes", "1\xD7\xF7", kpCmdUppercaseString, "", "String \"1\xD7\xF7\""),
        OnText("DissectForward", "Hello", kpCmdDissectString, "2, 4", "String \"ell\""),
        OnText("DissectBackward", "Hello", kpCmdDissectString, "4 2", "String \"lle\""),
        OnText("DissectOutside", "Hello", kpCmdDissectString, "6, 7", "String \"\""),
        ProbeCase::Named("DissectWithBoxPositions")
            .Setup({{kpCmdLoadString, "\"Hello\""}})
            .Boxes({"from", "to"})
            .Prepare([](kptest::ProgramRunner& runner, kpActivationRecord& record) {
              // The start is above the end, so this also covers backward reading with box
              // operands: positions 5, 4 and 3 are "o", "l" and "l".
              StoreLocal("from", NumberValue(5))(runner, record);
              StoreLocal("to", NumberValue(3))(runner, record);
            })
            .Run(kpCmdDissectString, "from, to")
            .GivesAC("String \"oll\""),
        OnText("Prepend", "Kim", kpCmdPrependString, "\"Hello, my name is \"", "String \"Hello, my name is Kim\""),
        OnText("Append", "Kim", kpCmdAppendString, "\" is funny - looking.\"", "String \"Kim is funny - looking.\""),
        ProbeCase::Named("AppendFromABox")
            .Setup({{kpCmdLoadString, "\"ab\""}})
            .Boxes({"s"})
            .Prepare(StoreLocalText("s", "cd"))
            .Run(kpCmdAppendString, "s")
            .GivesAC("String \"abcd\""),
        OnText("AppendTheEmptyText", "ab", kpCmdAppendString, "\"\"", "String \"ab\""),
        // Errors: 1 for a wrong AC, 3 and 5 from a box operand, read before the AC.
        ProbeCase::Named("WriteANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdWriteScreenString)
            .Raises(kWrongAC, "WRITE-SCREEN STRING", "<unnamed>", "STRING/NUMBER"),
        ProbeCase::Named("LengthOfAnEmptyAC")
            .Run(kpCmdGetLengthString)
            .Raises(kWrongAC, "GET-LENGTH STRING", "<unnamed>", "STRING/UNKNOWN"),
        ProbeCase::Named("UpperOfABoolean")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Run(kpCmdUppercaseString)
            .Raises(kWrongAC, "UPPERCASE STRING", "<unnamed>", "STRING/BOOLEAN"),
        ProbeCase::Named("LowerOfANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdLowercaseString)
            .Raises(kWrongAC, "LOWERCASE STRING", "<unnamed>", "STRING/NUMBER"),
        ProbeCase::Named("DissectANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdDissectString, "1, 2")
            .Raises(kWrongAC, "DISSECT STRING", "<unnamed>", "STRING/NUMBER"),
        ProbeCase::Named("DissectWithAnEmptyBoxOverANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Boxes({"to"})
            .Run(kpCmdDissectString, "1, to")
            .Raises(kpRuntimeException::kBoxIsEmpty, "DISSECT STRING", "to"),
        ProbeCase::Named("AppendAnEmptyBoxToANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Boxes({"s"})
            .Run(kpCmdAppendString, "s")
            .Raises(kpRuntimeException::kBoxIsEmpty, "APPEND STRING", "s"),
        ProbeCase::Named("PrependToANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdPrependString, "\"x\"")
            .Raises(kWrongAC, "PREPEND STRING", "<unnamed>", "STRING/NUMBER"),
        ProbeCase::Named("LoadFromABoxHoldingANumber")
            .Boxes({"s"})
            .Prepare(StoreLocal("s", NumberValue(1)))
            .Run(kpCmdLoadString, "s")
            .Raises(kpRuntimeException::kWrongBoxType, "LOAD STRING", "s", "STRING/NUMBER")),
    kptest::ProbeCaseName);

// The handle the probed command leaves in the AC, and the handle that the
// text had in the string table before it ran.
struct Handles {
  // -1 stands for no handle. Both fields start with it, so a lookup that never ran cannot pass for
  // a found text.
  int32_t ac = -1;
  int32_t text = -1;
};
// The lookup is done in the preparation step, between the setup and the probed command. Done
// afterwards, it could find the entry that the command itself had made, and the comparison would
// prove nothing about sharing.
Handles HandlesAfter(const std::vector<kptest::Line>& setup, const kptest::Line& probed, const std::string& text) {
  Handles handles;
  const kptest::ProbeOutcome outcome =
      kptest::Probe(setup, probed, [&](kptest::ProgramRunner& runner, kpActivationRecord&) {
        // The lambda writes into the local `handles` by reference, so it must not be kept beyond
        // this function.
        handles.text = runner.RunTime().StringTable()->Find(text);
      });
  EXPECT_FALSE(outcome.error.has_value());
  handles.ac = outcome.ac_index;
  return handles;
}

// Results are interned: a built text that already exists gets its handle.
TEST(StringCommand, ResultsShareTheHandlesOfEqualTexts) {
  struct Case {
    const char* name;
    // The setup loads the expected text first and the source text second. The second load replaces
    // the AC, while the first text has to remain in the table for its handle to be found.
    std::vector<kptest::Line> setup;
    kptest::Line probed;
    const char* text;
  };
  // For DISSECT, "ell" is loaded, then "Hello"; positions 2 to 4 build "ell" anew, and the AC has
  // to end with the handle of the first load. The case of "ABC" put in uppercase checks that a
  // result equal to its source gets no second entry.
  const Case cases[] = {
      {"UpperOfAbcIsTheLiteralABC",
       {{kpCmdLoadString, "\"ABC\""}, {kpCmdLoadString, "\"abc\""}},
       {kpCmdUppercaseString},
       "ABC"},
      {"UpperOfUpperKeepsTheHandle", {{kpCmdLoadString, "\"ABC\""}}, {kpCmdUppercaseString}, "ABC"},
      {"LowerGivesTheLiteral",
       {{kpCmdLoadString, "\"hi\""}, {kpCmdLoadString, "\"HI\""}},
       {kpCmdLowercaseString},
       "hi"},
      {"DissectGivesTheLiteral",
       {{kpCmdLoadString, "\"ell\""}, {kpCmdLoadString, "\"Hello\""}},
       {kpCmdDissectString, "2, 4"},
       "ell"},
      {"AppendGivesTheLiteral",
       {{kpCmdLoadString, "\"abcd\""}, {kpCmdLoadString, "\"ab\""}},
       {kpCmdAppendString, "\"cd\""},
       "abcd"},
  };
  for (const Case& c : cases) {
    const Handles handles = HandlesAfter(c.setup, c.probed, c.text);
    // Without this check, -1 on both sides would make the next comparison pass.
    EXPECT_NE(handles.text, -1) << c.name;
    EXPECT_EQ(handles.ac, handles.text) << c.name;
  }
}

// A text built by PREPEND or APPEND may not grow past the cap: kLowMemory, AC kept.
TEST(StringCommand, JoiningPastTheCapIsLowMemory) {
  // Both joins are tried, since each builds its own text and needs the limit.
  for (const int32_t id : {kpCmdAppendString, kpCmdPrependString}) {
    const kptest::ProbeOutcome outcome =
        kptest::Probe({}, {id, "\"xy\""}, [](kptest::ProgramRunner& runner, kpActivationRecord& record) {
          // One byte below the cap, so the two bytes of "xy" lead to a length of kpMaxStringLength
          // + 1, the smallest one that is refused.
          const std::string big(kpMaxStringLength - 1, 'a');
          record.AC().Set(kpTypeString, kpStringTable::Intern(*runner.RunTime().StringTable(), big), 0, 1);
        });
    // The error is dereferenced on the next line, so the test has to stop if there is none.
    ASSERT_TRUE(outcome.error.has_value()) << id;
    EXPECT_EQ(outcome.error->GetCode(), kpRuntimeException::kLowMemory);
    // The texts that describe the AC before and after are equal, so the length has to be checked
    // before the AC is changed.
    EXPECT_EQ(outcome.ac, outcome.ac_before);
  }
  // Up to the cap itself is fine.
  const kptest::ProbeOutcome outcome =
      kptest::Probe({}, {kpCmdAppendString, "\"x\""}, [](kptest::ProgramRunner& runner, kpActivationRecord& record) {
        // The same start with a single byte added gives exactly kpMaxStringLength, so the limit is
        // inclusive.
        const std::string big(kpMaxStringLength - 1, 'a');
        record.AC().Set(kpTypeString, kpStringTable::Intern(*runner.RunTime().StringTable(), big), 0, 1);
      });
  EXPECT_FALSE(outcome.error.has_value());
}

// Texts of the commands without operands are ignored; DISSECT STRING needs
// two positions.
TEST(StringCommand, ParameterTexts) {
  struct Case {
    int32_t id;
    const char* text;
    // The load result: 0 when the line is accepted, -2 when the task is refused.
    int32_t load;
  };
  // A missing operand and an undefined name are refused alike. An empty parameter text is no
  // operand at all, unlike the two quotes that stand for the empty string, and nobox has no
  // quotes, so it is read as a box name.
  const Case cases[] = {
      {kpCmdWriteScreenString, "ignored words", 0},
      {kpCmdReadScreenString, "x", 0},
      {kpCmdGetLengthString, "x", 0},
      {kpCmdUppercaseString, "\"a\"", 0},
      {kpCmdDissectString, "1", -2},
      {kpCmdDissectString, "", -2},
      {kpCmdLoadString, "", -2},
      {kpCmdAppendString, "nobox", -2},
  };
  for (const Case& c : cases) {
    // The setup leaves a STRING in the AC, the type that the commands working on the AC require.
    const kptest::ProbeOutcome outcome = kptest::Probe({{kpCmdLoadString, "\"s\""}}, {c.id, c.text});
    EXPECT_EQ(outcome.load, c.load) << c.id << " '" << c.text << "'";
    // Messages are compared only for refused lines; for accepted ones the load result is the whole
    // check.
    if (c.load != 0) {
      EXPECT_EQ(outcome.messages, std::vector<std::string>{"[Parsing] Box Used Without Being Defined."}) << c.id;
    }
  }
}

}  // namespace
