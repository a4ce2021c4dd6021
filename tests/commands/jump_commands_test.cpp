// The jumps: which c-bits each of the six compare jumps takes, JUMP ALWAYS,
// JUMP TRUE and JUMP FALSE on the AC, and the markers a jump line may name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "tests/support/command_probe.h"

namespace {

using kptest::BooleanValue;
using kptest::ProbeCase;

// Every probe task starts with the marker @T at line 0: a jump taken gives 0.
constexpr int32_t kMarkerLine = 0;

// One row of the truth table that CBitCases crosses with the three c-bits.
struct CBitJump {
  const char* name;
  int32_t id;
  std::set<int32_t> taken_for;  // the c-bits it jumps on
};

// COMPARE NUMBER with 3 in the AC and these operands leaves c-bit -1, 0, 1.
const std::pair<int32_t, const char*> kCompares[] = {{-1, "5"}, {0, "3"}, {1, "1"}};

std::vector<ProbeCase> CBitCases() {
  const CBitJump jumps[] = {
      {"Equal", kpCmdJumpEqual, {0}},
      {"NotEqual", kpCmdJumpNotEqual, {-1, 1}},
      {"Less", kpCmdJumpLess, {-1}},
      {"Greater", kpCmdJumpGreater, {1}},
      {"LessOrEqual", kpCmdJumpLessOrEqual, {-1, 0}},
      {"GreaterOrEqual", kpCmdJumpGreaterOrEqual, {0, 1}},
  };
  std::vector<ProbeCase> cases;
  for (const CBitJump& jump : jumps) {
    for (const auto& [c_bit, operand] : kCompares) {
      // GoogleTest allows no minus sign in a parameterized test's name, so -1 is spelled out, as
      // in LessOnCBitMinus1.
      const std::string suffix = c_bit < 0 ? "Minus1" : std::to_string(c_bit);
      ProbeCase c = ProbeCase::Named(std::string(jump.name) + "OnCBit" + suffix);
      c.Setup({{-1, "@T"}, {kpCmdLoadNumber, "3"}, {kpCmdCompareNumber, operand}})
          .Run(jump.id, "@T")
          .GivesAC("Number 3", c_bit);
      // Only a taken jump names a next line; otherwise the case keeps its default, which is to go
      // on.
      if (jump.taken_for.count(c_bit) != 0) c.Next(kMarkerLine);
      cases.push_back(c);
    }
  }
  // The c-bit of a new task call is 0.
  cases.push_back(ProbeCase::Named("EqualBeforeAnyCompare")
                      .Setup({{-1, "@T"}})
                      .Run(kpCmdJumpEqual, "@T")
                      .GivesAC("Empty")
                      .Next(kMarkerLine));
  // Comparing 1 with 2 leaves c-bit -1, which JUMP ALWAYS must neither heed nor change.
  cases.push_back(ProbeCase::Named("AlwaysOverAnyAC")
                      .Setup({{-1, "@T"}, {kpCmdLoadNumber, "1"}, {kpCmdCompareNumber, "2"}})
                      .Run(kpCmdJumpAlways, "@T")
                      .GivesAC("Number 1", -1)
                      .Next(kMarkerLine));
  return cases;
}

class CBitJumpCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(CBitJumpCommand, Probe) { kptest::CheckProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Jump, CBitJumpCommand, testing::ValuesIn(CBitCases()), kptest::ProbeCaseName);

// These rows turn on the Boolean in the AC and not on the c-bit, so they have a suite of their
// own.
class ACJumpCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(ACJumpCommand, Probe) { kptest::CheckProbe(GetParam()); }

// JUMP TRUE is taken on 2 as well as on 1, so it does not test for equality with 1. An AC that
// holds no Boolean raises an error instead of counting as false, and an empty AC is reported as
// UNKNOWN. The AC has no box name, hence "<unnamed>".
INSTANTIATE_TEST_SUITE_P(
    Jump, ACJumpCommand,
    testing::Values(ProbeCase::Named("TrueOnTrue")
                        .Setup({{-1, "@T"}, {kpCmdLoadBoolean, "TRUE"}})
                        .Run(kpCmdJumpTrue, "@T")
                        .GivesAC("Boolean 1")
                        .Next(kMarkerLine),
                    ProbeCase::Named("TrueOnFalse")
                        .Setup({{-1, "@T"}, {kpCmdLoadBoolean, "FALSE"}})
                        .Run(kpCmdJumpTrue, "@T")
                        .GivesAC("Boolean 0"),
                    ProbeCase::Named("TrueOnTwo")
                        .Setup({{-1, "@T"}})
                        .Prepare([](kptest::ProgramRunner&, kpActivationRecord& record) {
                          // The value is put straight into the record, since LOAD BOOLEAN with
                          // TRUE or FALSE gives only 1 or 0.
                          record.AC().Copy(BooleanValue(2));
                        })
                        .Run(kpCmdJumpTrue, "@T")
                        .GivesAC("Boolean 2")
                        .Next(kMarkerLine),
                    ProbeCase::Named("FalseOnFalse")
                        .Setup({{-1, "@T"}, {kpCmdLoadBoolean, "FALSE"}})
                        .Run(kpCmdJumpFalse, "@T")
                        .GivesAC("Boolean 0")
                        .Next(kMarkerLine),
                    ProbeCase::Named("FalseOnTrue")
                        .Setup({{-1, "@T"}, {kpCmdLoadBoolean, "TRUE"}})
                        .Run(kpCmdJumpFalse, "@T")
                        .GivesAC("Boolean 1"),
                    ProbeCase::Named("TrueOnANumber")
                        .Setup({{-1, "@T"}, {kpCmdLoadNumber, "1"}})
                        .Run(kpCmdJumpTrue, "@T")
                        .Raises(kpRuntimeException::kWrongACType, "JUMP TRUE", "<unnamed>", "BOOLEAN/NUMBER"),
                    ProbeCase::Named("FalseOnAnEmptyAC")
                        .Setup({{-1, "@T"}})
                        .Run(kpCmdJumpFalse, "@T")
                        .Raises(kpRuntimeException::kWrongACType, "JUMP FALSE", "<unnamed>", "BOOLEAN/UNKNOWN")),
    kptest::ProbeCaseName);

// A jump line's whole text must be a marker of its task, exactly as the
// marker line spells it.
TEST(JumpCommand, MarkerTexts) {
  // The load result is 0 when the line is accepted and -2 when it is refused.
  struct Case {
    const char* text;
    int32_t load;
  };
  // Blanks are not trimmed, letter case counts and the @ is part of the name, so each near miss is
  // refused just like an empty text.
  const Case cases[] = {{"@Top", 0}, {"@Top ", -2}, {" @Top", -2}, {"Top", -2}, {"@top", -2}, {"", -2}};
  // One jump of each kind is tried: unconditional, on the c-bit, on the AC and on the loop count.
  for (const int32_t id : {kpCmdJumpAlways, kpCmdJumpLess, kpCmdJumpTrue, kpCmdJumpLoop}) {
    for (const Case& c : cases) {
      const kptest::ProbeOutcome outcome = kptest::Probe({{-1, "@Top"}}, {id, c.text});
      EXPECT_EQ(outcome.load, c.load) << id << " '" << c.text << "'";
      // Whatever is wrong with the text, the message is the same one, and an accepted text leaves
      // none.
      const std::vector<std::string> expected =
          c.load == 0 ? std::vector<std::string>{}
                      : std::vector<std::string>{"[Parsing] Marker Used Without Being Defined"};
      EXPECT_EQ(outcome.messages, expected) << id << " '" << c.text << "'";
    }
  }
}

}  // namespace
