// LOAD, AND, OR and NOT BOOLEAN: their results, which operands they take, and
// the run-time errors they raise with their own names stamped in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "tests/support/command_probe.h"

namespace {

using kptest::BooleanValue;
using kptest::NumberValue;
using kptest::ProbeCase;
using kptest::StoreLocal;

// Short names for the error codes, which keep the rows of the table below readable.
constexpr int32_t kWrongAC = kpRuntimeException::kWrongACType;
constexpr int32_t kWrongBox = kpRuntimeException::kWrongBoxType;
constexpr int32_t kEmptyBox = kpRuntimeException::kBoxIsEmpty;

// Sets the AC to a Boolean whose word is neither 0 nor 1.
kptest::ProbePrepare BooleanTwoInAC() {
  // LOAD BOOLEAN with TRUE or FALSE leaves only 1 or 0, so a word of 2 has to be copied straight
  // into the AC.
  return [](kptest::ProgramRunner&, kpActivationRecord& record) { record.AC().Copy(BooleanValue(2)); };
}

// The fixture holds no state: each case carries its own setup, boxes and expected outcome.
class BooleanCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(BooleanCommand, Probe) { kptest::CheckProbe(GetParam()); }

// Each row names the lines that run first, the boxes, any direct preparation, the command under
// test and its outcome. Raises lists the code, the command's name, the box or <unnamed> for the
// AC, and for type errors the wanted type before the found one: OR BOOLEAN with a box holding 3
// gives BOOLEAN/NUMBER. The rows with a word of 2 tell logic from bit arithmetic: 2 AND 1 on bits
// would be 0 and 2 OR 0 would be 2, yet both must give 1. A row's name becomes part of its test's
// name, so it must be unique within the table.
INSTANTIATE_TEST_SUITE_P(
    Boolean, BooleanCommand,
    testing::Values(
        // LOAD BOOLEAN does not look at the AC.
        ProbeCase::Named("LoadTrueOverAString")
            .Setup({{kpCmdLoadString, "\"x\""}})
            .Run(kpCmdLoadBoolean, "TRUE")
            .GivesAC("Boolean 1"),
        ProbeCase::Named("LoadFalseOverANumber")
            .Setup({{kpCmdLoadNumber, "7"}})
            .Run(kpCmdLoadBoolean, "FALSE")
            .GivesAC("Boolean 0"),
        ProbeCase::Named("LoadReadsOnlyTheFirstWord").Run(kpCmdLoadBoolean, "TRUE FALSE").GivesAC("Boolean 1"),
        ProbeCase::Named("LoadFromABox")
            .Boxes({"flag"})
            .Prepare(StoreLocal("flag", BooleanValue(1)))
            .Run(kpCmdLoadBoolean, "flag")
            .GivesAC("Boolean 1"),
        ProbeCase::Named("AndTrueTrue")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Run(kpCmdAndBoolean, "TRUE")
            .GivesAC("Boolean 1"),
        ProbeCase::Named("AndTrueFalse")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Run(kpCmdAndBoolean, "FALSE")
            .GivesAC("Boolean 0"),
        ProbeCase::Named("AndFalseTrue")
            .Setup({{kpCmdLoadBoolean, "FALSE"}})
            .Run(kpCmdAndBoolean, "TRUE")
            .GivesAC("Boolean 0"),
        ProbeCase::Named("OrFalseFalse")
            .Setup({{kpCmdLoadBoolean, "FALSE"}})
            .Run(kpCmdOrBoolean, "FALSE")
            .GivesAC("Boolean 0"),
        ProbeCase::Named("OrFalseTrue")
            .Setup({{kpCmdLoadBoolean, "FALSE"}})
            .Run(kpCmdOrBoolean, "TRUE")
            .GivesAC("Boolean 1"),
        ProbeCase::Named("OrWithABoxHoldingTrue")
            .Setup({{kpCmdLoadBoolean, "FALSE"}})
            .Boxes({"flag"})
            .Prepare(StoreLocal("flag", BooleanValue(1)))
            .Run(kpCmdOrBoolean, "flag")
            .GivesAC("Boolean 1"),
        ProbeCase::Named("NotTrue").Setup({{kpCmdLoadBoolean, "TRUE"}}).Run(kpCmdNotBoolean).GivesAC("Boolean 0"),
        ProbeCase::Named("NotFalse").Setup({{kpCmdLoadBoolean, "FALSE"}}).Run(kpCmdNotBoolean).GivesAC("Boolean 1"),
        ProbeCase::Named("NotIgnoresItsText")
            .Setup({{kpCmdLoadBoolean, "FALSE"}})
            .Run(kpCmdNotBoolean, "anything at all")
            .GivesAC("Boolean 1"),
        // A Boolean word other than 0 and 1 counts as true; results are 0 or 1.
        ProbeCase::Named("NotOfTwo").Prepare(BooleanTwoInAC()).Run(kpCmdNotBoolean).GivesAC("Boolean 0"),
        ProbeCase::Named("AndOfTwo").Prepare(BooleanTwoInAC()).Run(kpCmdAndBoolean, "TRUE").GivesAC("Boolean 1"),
        ProbeCase::Named("OrOfTwo").Prepare(BooleanTwoInAC()).Run(kpCmdOrBoolean, "FALSE").GivesAC("Boolean 1"),
        // Errors.
        ProbeCase::Named("AndOnAnEmptyAC")
            .Run(kpCmdAndBoolean, "FALSE")
            .Raises(kWrongAC, "AND BOOLEAN", "<unnamed>", "BOOLEAN/UNKNOWN"),
        ProbeCase::Named("OrOnANumber")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Run(kpCmdOrBoolean, "TRUE")
            .Raises(kWrongAC, "OR BOOLEAN", "<unnamed>", "BOOLEAN/NUMBER"),
        ProbeCase::Named("NotOnAString")
            .Setup({{kpCmdLoadString, "\"x\""}})
            .Run(kpCmdNotBoolean)
            .Raises(kWrongAC, "NOT BOOLEAN", "<unnamed>", "BOOLEAN/STRING"),
        // The operand is read before the AC is checked: the box error wins.
        ProbeCase::Named("AndWithAnEmptyBoxOverAWrongAC")
            .Setup({{kpCmdLoadNumber, "1"}})
            .Boxes({"Flag"})
            .Run(kpCmdAndBoolean, "Flag")
            .Raises(kEmptyBox, "AND BOOLEAN", "Flag"),
        ProbeCase::Named("OrWithABoxHoldingANumber")
            .Setup({{kpCmdLoadBoolean, "TRUE"}})
            .Boxes({"flag"})
            .Prepare(StoreLocal("flag", NumberValue(3)))
            .Run(kpCmdOrBoolean, "flag")
            .Raises(kWrongBox, "OR BOOLEAN", "flag", "BOOLEAN/NUMBER"),
        ProbeCase::Named("LoadFromAnEmptyBox")
            .Boxes({"flag"})
            .Run(kpCmdLoadBoolean, "flag")
            .Raises(kEmptyBox, "LOAD BOOLEAN", "flag")),
    kptest::ProbeCaseName);

// Operand texts the parser refuses when the task loads: the task does not
// load, after the parser's message.
struct RefusedText {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // characters that GoogleTest accepts there, which rules out spaces.
  const char* name;
  // Id of the command whose operand is refused.
  int32_t id;
  // The operand exactly as the parser gets it, without added quotes; an empty text stands for a
  // missing operand.
  const char* text;
};

// Kept apart from BooleanCommand because these programs never get as far as running: what counts
// is the load result and the messages, not the AC or a run-time error.
class BooleanOperandRefused : public testing::TestWithParam<RefusedText> {};

TEST_P(BooleanOperandRefused, LoadFailsWithTheBoxMessage) {
  const RefusedText& c = GetParam();
  // The probed line gets no box to go with it, so a text taken for a box name finds nothing to
  // match.
  const kptest::ProbeOutcome outcome = kptest::Probe({}, {c.id, c.text});
  EXPECT_EQ(outcome.load, -2);
  // Compares the whole list, so a second message or a missing one fails the test as surely as a
  // wrong text does.
  EXPECT_EQ(outcome.messages, std::vector<std::string>{"[Parsing] Box Used Without Being Defined."});
}

// The words TRUE and FALSE are case-sensitive, so true is looked up as a box and fails like nobox.
// An empty operand ends in the same message rather than one of its own. LOAD, AND and OR appear
// once each; NOT is absent because it ignores its text and so has no operand to refuse.
INSTANTIATE_TEST_SUITE_P(Boolean, BooleanOperandRefused,
                         testing::Values(RefusedText{"LowerCaseTrueIsABoxName", kpCmdLoadBoolean, "true"},
                                         RefusedText{"MissingOperand", kpCmdAndBoolean, ""},
                                         RefusedText{"UnknownBox", kpCmdOrBoolean, "nobox"}),
                         [](const testing::TestParamInfo<RefusedText>& info) { return info.param.name; });

}  // namespace
