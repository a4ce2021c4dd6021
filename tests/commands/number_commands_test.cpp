// The number commands: 32-bit arithmetic with its range and division errors,
// LOAD NUMBER, RANDOM NUMBER's draw from the 15-bit source, and the screen
// commands' refusal of any parameter text.
#include "commands/number_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "platform/random.h"
#include "tests/support/command_probe.h"

namespace {

using kptest::NumberValue;
using kptest::ProbeCase;
using kptest::StoreLocal;
using kptest::StoreLocalText;

// Expected when the AC holds another type than NUMBER or holds nothing. The detail text of those
// cases is NUMBER/ and the type found, UNKNOWN for an AC that was never loaded.
constexpr int32_t kWrongAC = kpRuntimeException::kWrongACType;
// Covers each result outside -2147483648..2147483647, the quotient of the lowest number by -1
// included. A zero divisor has its own code, kDivision, for both divide and remainder.
constexpr int32_t kOutOfRange = kpRuntimeException::kNumberOutOfRange;
constexpr int32_t kDivision = kpRuntimeException::kIllegalDivision;

// AC := `ac`, then the command with `operand`: the AC `result`.
ProbeCase Arithmetic(std::string name, const std::string& ac, int32_t id, std::string operand, std::string result) {
  // The AC is filled by LOAD NUMBER itself, so `ac` is command text and not a number, and these
  // cases also rely on that command reading both ends of the range. The expected text starts with
  // the type, so a right value of a wrong type would not match.
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadNumber, ac}})
      .Run(id, std::move(operand))
      .GivesAC("Number " + result);
}

// The same, raising `code` stamped with `command`.
ProbeCase ArithmeticError(std::string name, const std::string& ac, int32_t id, std::string operand, int32_t code,
                          std::string command) {
  // Just the code and the command are passed to Raises. Cases that also expect a box name or a
  // pair of types, such as NUMBER/STRING, build their ProbeCase directly.
  return ProbeCase::Named(std::move(name))
      .Setup({{kpCmdLoadNumber, ac}})
      .Run(id, std::move(operand))
      .Raises(code, std::move(command));
}

// The instantiation prefix makes this suite Number/NumberCommand, apart from the plain
// NumberCommand suite of the TESTs below. A filter of NumberCommand.* therefore runs only the
// plain ones; *NumberCommand.* runs both.
class NumberCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(NumberCommand, Probe) { kptest::CheckProbe(GetParam()); }

// The edge cases differ from their failing neighbours by one step: 2147483646 + 1 still fits,
// 2147483647 + 1 does not, and 32768 * 65536 is 2147483648, one too many. Division drops the
// fraction, so -7 / 2 is -3, and the remainder follows from it: 7 / -2 is -3, and 7 - (-3 * -2) is
// 1. The lowest number by -1 is an error for DIVIDE but 0 for REMAINDER, whose result fits
// although the quotient does not. Google Test needs each case name to be unique in the suite.
INSTANTIATE_TEST_SUITE_P(
    Number, NumberCommand,
    testing::Values(ProbeCase::Named("LoadOverAString")
                        .Setup({{kpCmdLoadString, "\"x\""}})
                        .Run(kpCmdLoadNumber, "-12")
                        .GivesAC("Number -12"),
                    // Number literals are read as atol reads them.
                    ProbeCase::Named("LoadReadsLeadingDigits").Run(kpCmdLoadNumber, "12abc").GivesAC("Number 12"),
                    ProbeCase::Named("LoadMinusWithoutDigits").Run(kpCmdLoadNumber, "-x").GivesAC("Number 0"),
                    ProbeCase::Named("LoadFromABox")
                        .Boxes({"n"})
                        .Prepare(StoreLocal("n", NumberValue(42)))
                        .Run(kpCmdLoadNumber, "n")
                        .GivesAC("Number 42"),
                    ProbeCase::Named("LoadFromABoxHoldingAString")
                        .Boxes({"n"})
                        .Prepare(StoreLocalText("n", "42"))
                        .Run(kpCmdLoadNumber, "n")
                        .Raises(kpRuntimeException::kWrongBoxType, "LOAD NUMBER", "n", "NUMBER/STRING"),
                    Arithmetic("Add", "40", kpCmdAddNumber, "2", "42"),
                    Arithmetic("AddUpToTheTop", "2147483646", kpCmdAddNumber, "1", "2147483647"),
                    Arithmetic("SubtractIsACMinusOperand", "3", kpCmdSubtractNumber, "10", "-7"),
                    Arithmetic("SubtractDownToTheBottom", "-2147483647", kpCmdSubtractNumber, "1", "-2147483648"),
                    Arithmetic("Multiply", "-6", kpCmdMultiplyNumber, "7", "-42"),
                    Arithmetic("MultiplyMinusOneAtTheEdge", "-2147483647", kpCmdMultiplyNumber, "-1", "2147483647"),
                    Arithmetic("DivideTruncatesTowardZero", "-7", kpCmdDivideNumber, "2", "-3"),
                    Arithmetic("DivideByMinusOne", "2147483647", kpCmdDivideNumber, "-1", "-2147483647"),
                    Arithmetic("RemainderHasTheDividendsSign", "-7", kpCmdRemainderNumber, "3", "-1"),
                    Arithmetic("RemainderByANegative", "7", kpCmdRemainderNumber, "-2", "1"),
                    Arithmetic("RemainderOfTheBottomByMinusOne", "-2147483648", kpCmdRemainderNumber, "-1", "0"),
                    ArithmeticError("AddPastTheTop", "2147483647", kpCmdAddNumber, "1", kOutOfRange, "ADD NUMBER"),
                    ArithmeticError("SubtractPastTheBottom", "-2147483648", kpCmdSubtractNumber, "1", kOutOfRange,
                                    "SUBTRACT NUMBER"),
                    ArithmeticError("MultiplyPastTheTop", "32768", kpCmdMultiplyNumber, "65536", kOutOfRange,
                                    "MULTIPLY NUMBER"),
                    ArithmeticError("MultiplyTheBottomByMinusOne", "-2147483648", kpCmdMultiplyNumber, "-1",
                                    kOutOfRange, "MULTIPLY NUMBER"),
                    // The one quotient the Number type cannot hold is an error like the others.
                    ArithmeticError("DivideTheBottomByMinusOne", "-2147483648", kpCmdDivideNumber, "-1", kOutOfRange,
                                    "DIVIDE NUMBER"),
                    ArithmeticError("DivideByZero", "5", kpCmdDivideNumber, "0", kDivision, "DIVIDE NUMBER"),
                    ArithmeticError("RemainderByZero", "5", kpCmdRemainderNumber, "0", kDivision, "REMAINDER NUMBER"),
                    // A zero divisor is refused before the AC is looked at.
                    ProbeCase::Named("DivideByZeroOverAString")
                        .Setup({{kpCmdLoadString, "\"x\""}})
                        .Run(kpCmdDivideNumber, "0")
                        .Raises(kDivision, "DIVIDE NUMBER"),
                    ProbeCase::Named("DivideByABoxHoldingZero")
                        .Setup({{kpCmdLoadNumber, "9"}})
                        .Boxes({"d"})
                        .Prepare(StoreLocal("d", NumberValue(0)))
                        .Run(kpCmdDivideNumber, "d")
                        .Raises(kDivision, "DIVIDE NUMBER"),
                    ProbeCase::Named("AddOnAString")
                        .Setup({{kpCmdLoadString, "\"x\""}})
                        .Run(kpCmdAddNumber, "1")
                        .Raises(kWrongAC, "ADD NUMBER", "<unnamed>", "NUMBER/STRING"),
                    ProbeCase::Named("RemainderOnAnEmptyAC")
                        .Run(kpCmdRemainderNumber, "2")
                        .Raises(kWrongAC, "REMAINDER NUMBER", "<unnamed>", "NUMBER/UNKNOWN"),
                    // The operand is read first: its box error wins over the wrong AC.
                    ProbeCase::Named("SubtractAnEmptyBoxFromAString")
                        .Setup({{kpCmdLoadString, "\"x\""}})
                        .Boxes({"n"})
                        .Run(kpCmdSubtractNumber, "n")
                        .Raises(kpRuntimeException::kBoxIsEmpty, "SUBTRACT NUMBER", "n"),
                    ProbeCase::Named("WriteABoolean")
                        .Setup({{kpCmdLoadBoolean, "TRUE"}})
                        .Run(kpCmdWriteScreenNumber)
                        .Raises(kWrongAC, "WRITE-SCREEN NUMBER", "<unnamed>", "NUMBER/BOOLEAN")),
    kptest::ProbeCaseName);

TEST(NumberCommand, WriteOfAWrongACQueuesNothing) {
  const kptest::ProbeOutcome outcome = kptest::Probe({{kpCmdLoadBoolean, "TRUE"}}, {kpCmdWriteScreenNumber});
  // Without an error the empty output would say nothing about the type check, so the test stops
  // here. With both, the check has to come before any text is queued.
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.output, "");
}

// WRITE-SCREEN and READ-SCREEN NUMBER take no text at all; the line is
// refused without a message.
TEST(NumberCommand, ScreenCommandsRefuseAnyText) {
  for (const int32_t id : {kpCmdWriteScreenNumber, kpCmdReadScreenNumber}) {
    // The single space matters: blank text counts as text and is not trimmed to nothing first.
    for (const char* text : {"x", " ", "5"}) {
      const kptest::ProbeOutcome outcome = kptest::Probe({}, {id, text});
      EXPECT_EQ(outcome.load, -2) << id << " '" << text << "'";
      // An empty list sets this refusal apart from that of a missing operand, which has the same
      // load result but leaves a parser message.
      EXPECT_TRUE(outcome.messages.empty()) << id << " '" << text << "'";
    }
  }
}

// The exact-result rules, at the edges of the range.
TEST(NumberRules, ExactResultsOrNothing) {
  using Operation = std::optional<int32_t> (*)(int32_t, int32_t);
  // An empty `expected` means that there is no exact 32-bit result. Overflow and a zero divisor
  // look the same at this level; the commands are what report them under two different codes.
  struct Case {
    const char* name;
    // The five functions share this signature, so one table can hold them all. A function with
    // other parameter types would not convert to this pointer.
    Operation operation;
    int32_t a, b;
    std::optional<int32_t> expected;
  };
  // Written as a subtraction because the literal 2147483648 does not fit a 32-bit int, and the
  // minus sign is applied only after the literal has its type.
  constexpr int32_t kMin = -2147483647 - 1;
  constexpr int32_t kMax = 2147483647;
  // The pairs sit on both sides of a limit. 46340 squared is 2147395600 and fits, while 46341
  // squared is 2147488281 and does not. -65536 * 32768 is exactly kMin, but the same product with
  // a plus sign is one above kMax. 0 - kMin is also one above kMax, and -1 - kMin just reaches it.
  // kMin is -1 * kMax - 1, hence the remainder -1.
  const Case cases[] = {
      {"add", &kpAddNumbers, kMax, 0, kMax},
      {"add", &kpAddNumbers, kMax, 1, std::nullopt},
      {"add", &kpAddNumbers, kMin, -1, std::nullopt},
      {"add", &kpAddNumbers, kMin, kMax, -1},
      {"subtract", &kpSubtractNumbers, 0, kMin, std::nullopt},
      {"subtract", &kpSubtractNumbers, -1, kMin, kMax},
      {"subtract", &kpSubtractNumbers, kMax, -1, std::nullopt},
      {"multiply", &kpMultiplyNumbers, 46341, 46341, std::nullopt},
      {"multiply", &kpMultiplyNumbers, 46340, 46340, 2147395600},
      {"multiply", &kpMultiplyNumbers, kMin, 1, kMin},
      {"multiply", &kpMultiplyNumbers, -65536, 32768, kMin},
      {"multiply", &kpMultiplyNumbers, 65536, 32768, std::nullopt},
      {"divide", &kpDivideNumbers, kMin, -1, std::nullopt},
      {"divide", &kpDivideNumbers, kMin, 1, kMin},
      {"divide", &kpDivideNumbers, 7, -2, -3},
      {"divide", &kpDivideNumbers, 1, 0, std::nullopt},
      {"remainder", &kpRemainderNumbers, kMin, -1, 0},
      {"remainder", &kpRemainderNumbers, kMin, kMax, -1},
      {"remainder", &kpRemainderNumbers, -7, -2, -1},
      {"remainder", &kpRemainderNumbers, 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // The optionals are compared whole, so a wrapped value returned where nothing is expected
    // fails too.
    EXPECT_EQ(c.operation(c.a, c.b), c.expected) << c.name << " " << c.a << ", " << c.b;
  }
}

TEST(NumberRules, RandomInRange) {
  struct Case {
    // The draw `r` is an argument, so the mapping to a range is tested without touching the
    // generator's state.
    int32_t low, high, r, expected;
  };
  // The expected values follow low + r % (high - low + 1), with the bounds put in order first: 41
  // % 10 is 1, which gives 2 in 1..10, and 4 % 3 is 1, which gives -2 in -3..-1. The full range
  // has 4294967296 values, a count that fits no 32-bit integer, so the size has to be worked out
  // in a wider type. 32767 % 8 is 7, which reaches the top of the last but one range without
  // passing it.
  const Case cases[] = {
      {1, 10, 41, 2},
      {10, 1, 41, 2},  // the bounds in either order
      {5, 5, 32767, 5},
      {0, 100000, 32767, 32767},  // a range wider than the source: only its lowest values
      {-2147483647 - 1, 2147483647, 32767, -2147450881},
      {-2147483647 - 1, 2147483647, 0, -2147483647 - 1},
      {2147483640, 2147483647, 32767, 2147483647},
      {-3, -1, 4, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kpRandomInRange(c.low, c.high, c.r), c.expected) << c.low << ".." << c.high << " r " << c.r;
  }
}

// The command draws from the platform's 15-bit source: seeded with 1 it gives
// 41, 18467, 6334, 26500, ... as the common C library's rand does.
TEST(NumberCommand, RandomDrawsFromTheSeededSource) {
  struct Case {
    const char* text;
    std::vector<std::string> draws;
  };
  // The first three draws 41, 18467 and 6334 leave 1, 7 and 4 modulo 10, hence 2, 8 and 5. Over
  // the full range they are simply added to the lowest number: -2147483648 + 41 is -2147483607.
  // The second text shows that a space separates the operands as well as a comma does.
  const Case cases[] = {
      {"1, 10", {"Number 2", "Number 8", "Number 5"}},
      {"10 1", {"Number 2", "Number 8", "Number 5"}},
      {"-2147483648, 2147483647", {"Number -2147483607", "Number -2147465181", "Number -2147477314"}},
      {"5, 5", {"Number 5", "Number 5", "Number 5"}},
  };
  for (const Case& c : cases) {
    kptest::ProgramRunner runner;
    kptest::TaskBuilder main;
    // This line takes index 0, ahead of the draws. The pass is expected to end with kPassBreak,
    // which leaves the main record in place for the single steps below.
    main.Command(kpCmdLoadNumber, "0", 1);
    for (size_t i = 0; i < c.draws.size(); ++i) main.Command(kpCmdRandomNumber, c.text);
    ASSERT_EQ(runner.LoadMain(main), 0) << c.text;
    ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
    // Seeded after the run and again for each case, so that each one starts at 41. If the second
    // case went on from the first, its first draw would be 26500 and give 1 instead of 2.
    platform::SeedRandom(1);
    for (size_t i = 0; i < c.draws.size(); ++i) {
      // Draw i is line i + 1, after the load line. Stepping line by line lets each result be read
      // before the next draw replaces it in the AC.
      const auto step = runner.ExecuteLine(static_cast<int32_t>(i) + 1);
      ASSERT_FALSE(step.error.has_value());
      EXPECT_EQ(kptest::ProgramRunner::Describe(runner.MainRecord()->AC()), c.draws[i]) << c.text << " draw " << i;
    }
  }
}

TEST(NumberCommand, RandomNeedsTwoOperands) {
  // The number itself is valid; it is the absent second operand that the parser reports, with its
  // message for an undefined box.
  const kptest::ProbeOutcome outcome = kptest::Probe({}, {kpCmdRandomNumber, "1"});
  EXPECT_EQ(outcome.load, -2);
  EXPECT_EQ(outcome.messages, std::vector<std::string>{"[Parsing] Box Used Without Being Defined."});
}

TEST(NumberCommand, RandomBoundsFromBoxes) {
  // Both bounds are 7, so the result is 7 whatever the source draws, and no seeding is needed. The
  // last argument declares the boxes that the callback fills.
  const kptest::ProbeOutcome outcome = kptest::Probe({}, {kpCmdRandomNumber, "lo, hi"},
                                                     [](kptest::ProgramRunner& runner, kpActivationRecord& record) {
                                                       // StoreLocal returns a function that does the
                                                       // storing, so it has to be called with the runner
                                                       // and the record. Probe takes one callback, hence
                                                       // the lambda around the two calls.
                                                       StoreLocal("lo", NumberValue(7))(runner, record);
                                                       StoreLocal("hi", NumberValue(7))(runner, record);
                                                     },
                                                     {"lo", "hi"});
  ASSERT_FALSE(outcome.error.has_value());
  EXPECT_EQ(outcome.ac, "Number 7");
}

}  // namespace
