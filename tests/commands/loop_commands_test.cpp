// SET LOOP, GET LOOP and JUMP LOOP on one task call's stack of loop counts.
#include <gtest/gtest.h>

#include <optional>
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

// Drives the loop commands and watches the loop register, which shows the top count, or 0 when no
// loop is set. SET LOOP pushes a count of at least 1, GET LOOP brings the top into the AC, and
// JUMP LOOP lowers the top and jumps while something is left of it. The table and the
// parameterized rows each probe one command after some set-up. The countdown test instead halts a
// program and runs its jump line over and over on the same record, so that the stack carries over
// from step to step.
TEST(LoopCommand, SetLoop) {
  struct Case {
    const char* text;
    int32_t register_after;
    std::optional<std::string> error_name;  // kLoopCountTooSmall naming the count
  };
  // Counts from 1 to 2147483647 are accepted and show at once in the register. For 0 and below the
  // register must still read 5, so nothing may be pushed before the count is checked.
  const Case cases[] = {
      {"1", 1, std::nullopt}, {"3", 3, std::nullopt}, {"2147483647", 2147483647, std::nullopt},
      {"0", 5, "0"},          {"-4", 5, "-4"},        {"-2147483648", 5, "-2147483648"},
  };
  // Each on top of an enclosing loop of 5, which a refused count leaves on top.
  for (const Case& c : cases) {
    const kptest::ProbeOutcome outcome = kptest::Probe({{kpCmdSetLoop, "5"}}, {kpCmdSetLoop, c.text});
    ASSERT_EQ(outcome.load, 0) << c.text;
    EXPECT_EQ(outcome.loop_register, c.register_after) << c.text;
    if (c.error_name) {
      // This has to be an ASSERT, because the lines below dereference the error.
      ASSERT_TRUE(outcome.error.has_value()) << c.text;
      EXPECT_EQ(outcome.error->GetCode(), kpRuntimeException::kLoopCountTooSmall);
      // The name is the count itself, such as "-4". This holds for a count taken from a box too,
      // as SetLoopFromABoxHoldingZero shows.
      EXPECT_EQ(outcome.error->GetName(), *c.error_name);
      EXPECT_EQ(outcome.error->GetCommandName(), "SET LOOP");
    } else {
      EXPECT_FALSE(outcome.error.has_value()) << c.text;
      EXPECT_EQ(outcome.next, 2);
    }
  }
}

class LoopCommand : public testing::TestWithParam<ProbeCase> {};

TEST_P(LoopCommand, Probe) { kptest::CheckProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Loop, LoopCommand,
                         testing::Values(ProbeCase::Named("GetLoopWithNoLoopIsZero")
                                             .Setup({{kpCmdLoadString, "\"x\""}})
                                             .Run(kpCmdGetLoop)
                                             .GivesAC("Number 0"),
                                         ProbeCase::Named("GetLoopReadsTheTop")
                                             .Setup({{kpCmdSetLoop, "2"}, {kpCmdSetLoop, "5"}})
                                             .Run(kpCmdGetLoop)
                                             .GivesAC("Number 5"),
                                         // JUMP LOOP with no loop set goes on and changes nothing.
                                         ProbeCase::Named("JumpLoopWithNoLoop")
                                             .Setup({{-1, "@T"}, {kpCmdLoadNumber, "4"}})
                                             .Run(kpCmdJumpLoop, "@T")
                                             .GivesAC("Number 4"),
                                         ProbeCase::Named("JumpLoopWithCountsLeftJumps")
                                             .Setup({{kpCmdSetLoop, "2"}, {-1, "@T"}})
                                             .Run(kpCmdJumpLoop, "@T")
                                             .GivesAC("Empty")
                                             .Next(1),
                                         ProbeCase::Named("JumpLoopOnTheLastCountFallsThrough")
                                             .Setup({{kpCmdSetLoop, "1"}, {-1, "@T"}})
                                             .Run(kpCmdJumpLoop, "@T")
                                             .GivesAC("Empty"),
                                         ProbeCase::Named("SetLoopFromAnEmptyBox")
                                             .Boxes({"n"})
                                             .Run(kpCmdSetLoop, "n")
                                             .Raises(kpRuntimeException::kBoxIsEmpty, "SET LOOP", "n"),
                                         ProbeCase::Named("SetLoopFromABoxHoldingZero")
                                             .Boxes({"n"})
                                             .Prepare(StoreLocal("n", NumberValue(0)))
                                             .Run(kpCmdSetLoop, "n")
                                             .Raises(kpRuntimeException::kLoopCountTooSmall, "SET LOOP", "0")),
                         kptest::ProbeCaseName);

// The loop register after each step: JUMP LOOP counts the top down and pops
// it at 0, so the enclosing count shows again.
TEST(LoopCommand, JumpLoopCountsDownAndPops) {
  kptest::ProgramRunner runner;
  kptest::TaskBuilder main;
  main.Command(kpCmdSetLoop, "4").Command(kpCmdSetLoop, "2").Marker("@T").Command(kpCmdJumpLoop, "@T", 1);
  ASSERT_EQ(runner.LoadMain(main), 0);
  ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
  kpActivationRecord& record = *runner.MainRecord();
  struct Step {
    int32_t next;
    int32_t loop_register;
  };
  const Step steps[] = {{2, 1}, {4, 4}, {2, 3}, {2, 2}, {2, 1}, {4, 0}, {4, 0}};
  for (const Step& expected : steps) {
    // The next line is only reported, not followed, so the same jump can be run again whichever
    // way it went.
    const auto step = runner.ExecuteLine(3);
    ASSERT_FALSE(step.error.has_value());
    EXPECT_EQ(step.next, expected.next);
    EXPECT_EQ(record.GetLoopRegister(), expected.loop_register);
  }
}

// The text "1" is refused as well, although SET LOOP would take it as a count. No message goes
// with the refusal.
TEST(LoopCommand, GetLoopRefusesAnyText) {
  for (const char* text : {"x", " ", "1"}) {
    const kptest::ProbeOutcome outcome = kptest::Probe({}, {kpCmdGetLoop, text});
    EXPECT_EQ(outcome.load, -2) << "'" << text << "'";
    EXPECT_TRUE(outcome.messages.empty()) << "'" << text << "'";
  }
}

}  // namespace
