// COMPARE STRING, COMPARE NUMBER and COMPARE BOOLEAN: the c-bit each leaves,
// the AC left alone, and their errors (the AC is checked before the operand).
#include "commands/compare_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "tests/support/command_probe.h"

namespace {

using kptest::BooleanValue;
using kptest::NumberValue;
using kptest::ProbeCase;
using kptest::StoreLocal;
using kptest::StoreLocalText;

constexpr int32_t kWrongAC = kpRuntimeException::kWrongACType;
constexpr int32_t kWrongBox = kpRuntimeException::kWrongBoxType;

// AC := `ac` (a String literal), then COMPARE STRING `operand`: c-bit `c`.
ProbeCase Strings(std::string name, std::string ac, std::string operand, int32_t c) {
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadString, "\"" + ac + "\""}})
      .Run(kpCmdCompareString, "\"" + operand + "\"")
      .GivesAC("String \"" + ac + "\"", c);
}

ProbeCase Numbers(std::string name, const std::string& ac, std::string operand, int32_t c) {
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadNumber, ac}})
      .Run(kpCmdCompareNumber, std::move(operand))
      .GivesAC("Number " + ac, c);
}

ProbeCase Booleans(std::string name, const std::string& ac, std::string operand, int32_t c) {
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadBoolean, ac}})
      .Run(kpCmdCompareBoolean, std::move(operand))
      .GivesAC(ac == "TRUE" ? "Boolean 1" : "Boolean 0", c);
}

class CompareCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(CompareCommand, Probe) { kptest::CheckProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Compare, CompareCommand,
    testing::Values(
        Strings("StringAfter", "abd", "abc", 1), Strings("StringBefore", "abc", "abd", -1),
        Strings("UpperCaseSortsFirst", "ABC", "abc", -1), Strings("StringEqual", "Hello", "Hello", 0),
        Strings("EmptySortsFirst", "", "a", -1), Strings("PrefixSortsFirst", "ab", "abc", -1),
        Strings("LongerSortsAfter", "abc", "ab", 1), Strings("BothEmpty", "", "", 0),
        // Bytes compare as unsigned: an accented letter sorts after every ASCII one.
        Strings("HighBytesSortAfter", "\xE9", "z", 1),
        ProbeCase::Named("StringWithABoxOperand")
            .Setup({{kpCmdLoadString, "\"pear\""}})
            .Boxes({"fruit"})
            .Prepare(StoreLocalText("fruit", "apple"))
            .Run(kpCmdCompareString, "fruit")
            .GivesAC("String \"pear\"", 1),
        Numbers("NumberBelow", "-5", "3", -1), Numbers("NumberEqual", "7", "7", 0),
        Numbers("NumberAbove", "4", "-4", 1),
        // A plain signed comparison: no overflow at the ends of the range.
        Numbers("ExtremesDoNotOverflow", "2147483647", "-2147483648", 1),
        Numbers("ExtremesTheOtherWay", "-2147483648", "2147483647", -1),
        ProbeCase::Named("NumberWithABoxOperand")
            .Setup({{kpCmdLoadNumber, "10"}})
            .Boxes({"limit"})
            .Prepare(StoreLocal("limit", NumberValue(12)))
            .Run(kpCmdCompareNumber, "limit")
            .GivesAC("Number 10", -1),
        Booleans("BooleanDifferentIsOne", "FALSE", "TRUE", 1), Booleans("BooleanDifferentOtherWay", "TRUE", "FALSE", 1),
        Booleans("BooleanSameTrue", "TRUE", "TRUE", 0), Booleans("BooleanSameFalse", "FALSE", "FALSE", 0),
        ProbeCase::Named("BooleanTwoDiffersFromTrue")
            .Prepare([](kptest::ProgramRunner&, kpActivationRecord& record) { record.AC().Copy(BooleanValue(2)); })
            .Run(kpCmdCompareBoolean, "TRUE")
            .GivesAC("Boolean 2", 1),
        // Errors: the c-bit stays (CheckProbe), here after an earlier compare set it to 1.
        ProbeCase::Named("StringOnANumber")
            .Setup({{kpCmdLoadNumber, "2"}, {kpCmdCompareNumber, "1"}})
            .Run(kpCmdCompareString, "\"a\"")
            .Raises(kWrongAC, "COMPARE STRING", "<unnamed>", "STRING/NUMBER"),
        ProbeCase::Named("StringWithABoxHoldingANumber")
            .Setup({{kpCmdLoadString, "\"a\""}})
            .Boxes({"b"})
            .Prepare(StoreLocal("b", NumberValue(1)))
            .Run(kpCmdCompareString, "b")
            .Raises(kWrongBox, "COMPARE STRING", "b", "STRING/NUMBER"),
        // The AC is checked first: an empty box does not get a say.
        ProbeCase::Named("WrongACWinsOverAnEmptyBox")
            .Setup({{kpCmdLoadString, "\"a\""}})
            .Boxes({"b"})
            .Run(kpCmdCompareNumber, "b")
            .Raises(kWrongAC, "COMPARE NUMBER", "<unnamed>", "NUMBER/STRING"),
        ProbeCase::Named("NumberOnAnEmptyAC")
            .Run(kpCmdCompareNumber, "1")
            .Raises(kWrongAC, "COMPARE NUMBER", "<unnamed>", "NUMBER/UNKNOWN"),
        ProbeCase::Named("BooleanOnANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdCompareBoolean, "TRUE")
            .Raises(kWrongAC, "COMPARE BOOLEAN", "<unnamed>", "BOOLEAN/NUMBER"),
        ProbeCase::Named("BooleanWithAnEmptyBox")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Boxes({"b"})
            .Run(kpCmdCompareBoolean, "b")
            .Raises(kpRuntimeException::kBoxIsEmpty, "COMPARE BOOLEAN", "b")),
    kptest::ProbeCaseName);

// The ordering rule itself, on texts the line parser cannot carry (a double
// quote, bytes above 127 on both sides).
TEST(CompareTexts, OrdersBytesAsUnsigned) {
  struct Case {
    std::string a, b;
    int32_t expected;
  };
  const Case cases[] = {
      {"", "", 0},    {"a\"b", "a\"b", 0}, {"\x80", "\x7F", 1}, {"\xFF", "\xFE", 1},
      {"A", "a", -1}, {"abc", "abd", -1},  {"b", "abc", 1},     {std::string("a\0b", 3), "a", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kpCompareTexts(c.a, c.b), c.expected) << testing::PrintToString(c.a) << " vs " << c.b;
    EXPECT_EQ(kpCompareTexts(c.b, c.a), -c.expected) << testing::PrintToString(c.b) << " vs " << c.a;
  }
}

}  // namespace
