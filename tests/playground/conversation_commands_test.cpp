// The conversation commands: PLACE and RESIZE CONVERSATION store the wanted
// place and size at once (the window follows at the host's next tick), the
// readers give the stored values back at once, GET-TOP CONVERSATION giving
// the stored bottom edge; out-of-range values show the manager's message,
// store nothing and let the program go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "tests/support/playground_cases.h"
#include "tests/support/playground_program.h"

namespace {

using kptest::Line;
using kptest::PlaygroundCase;
using kptest::StoreText;
using kptest::StoreValue;

// Runs short programs of conversation commands and checks what they store, show and leave waiting.
// The table of cases sets up earlier lines, runs one command and compares the resulting value or
// the error raised. The separate tests build a program by hand, through Init, LoadMain and Run in
// that order, to look at messages and at the manager's pending flags. Values are stored when the
// line runs, while the move or resize stays pending for the host, so a reader can follow a PLACE
// or RESIZE directly.
const Line kPlace{kpCmdPlaceConversation, "10, 20"};
// Gives a width of 300 and a height of 120. The values in both lines differ from one another, so a
// reader that picks the wrong one is noticed.
const Line kResize{kpCmdResizeConversation, "300, 120"};

class ConversationCommand : public testing::TestWithParam<PlaygroundCase> {};

TEST_P(ConversationCommand, Probe) { kptest::CheckPlaygroundCase(GetParam(), {}, {}); }

// Operands may run from -32767 to 32767, so -32768 is refused although it fits in 16 bits. A line
// is taken whole or not at all: "40000, 0" leaves the earlier left of 10, and "1, -32768" leaves
// the earlier height of 120. After "10, 20" the top reader gives 20 even with a height of 120
// stored, because nothing is subtracted. A storing command leaves no value behind, hence "Empty",
// and a bad box is reported under its own name.
INSTANTIATE_TEST_SUITE_P(
    Readers, ConversationCommand,
    testing::Values(
        PlaygroundCase::Named("LeftBeforeAnything").Run(kpCmdGetLeftConversation).Gives("Number 0"),
        PlaygroundCase::Named("LeftAfterAPlace").Setup({kPlace}).Run(kpCmdGetLeftConversation).Gives("Number 10"),
        PlaygroundCase::Named("TopGivesTheStoredBottom")
            .Setup({kPlace, kResize})
            .Run(kpCmdGetTopConversation)
            .Gives("Number 20"),
        PlaygroundCase::Named("WidthAfterAResize").Setup({kResize}).Run(kpCmdGetWidthConversation).Gives("Number 300"),
        PlaygroundCase::Named("HeightAfterAResize")
            .Setup({kResize, kPlace})
            .Run(kpCmdGetHeightConversation)
            .Gives("Number 120"),
        PlaygroundCase::Named("BlanksSeparateTheOperandsToo")
            .Setup({{kpCmdPlaceConversation, "7 8"}})
            .Run(kpCmdGetTopConversation, "ignored text")
            .Gives("Number 8"),
        PlaygroundCase::Named("ReadersReplaceAString")
            .Setup({kResize, {kpCmdLoadString, "\"x\""}})
            .Run(kpCmdGetWidthConversation)
            .Gives("Number 300"),
        PlaygroundCase::Named("TheWidestPlace")
            .Setup({{kpCmdPlaceConversation, "-32767, 32767"}})
            .Run(kpCmdGetLeftConversation)
            .Gives("Number -32767"),
        PlaygroundCase::Named("ARefusedPlaceStoresNothing")
            .Setup({kPlace, {kpCmdPlaceConversation, "40000, 0"}})
            .Run(kpCmdGetLeftConversation)
            .Gives("Number 10"),
        PlaygroundCase::Named("ARefusedSizeStoresNothing")
            .Setup({kResize, {kpCmdResizeConversation, "1, -32768"}})
            .Run(kpCmdGetHeightConversation)
            .Gives("Number 120"),
        PlaygroundCase::Named("OperandsFromBoxes")
            .Boxes({"w"})
            .Prepare(StoreValue("w", kpData(kpTypeNumber, 0, 64, 1)))
            .Run(kpCmdResizeConversation, "w, w")
            .Gives("Empty"),
        PlaygroundCase::Named("AnEmptyBox")
            .Boxes({"x"})
            .Run(kpCmdPlaceConversation, "1, x")
            .Raises(kpRuntimeException::kBoxIsEmpty, "PLACE CONVERSATION", "x"),
        PlaygroundCase::Named("ABoxHoldingAString")
            .Boxes({"w"})
            .Prepare(StoreText("w", "5"))
            .Run(kpCmdResizeConversation, "w, 1")
            .Raises(kpRuntimeException::kWrongBoxType, "RESIZE CONVERSATION", "w", "NUMBER/STRING")),
    kptest::PlaygroundCaseName);

TEST(ConversationCommands, OutOfRangeValuesShowTheMessageAndTheNextLineRuns) {
  struct Case {
    Line line;
    std::string message;
  };
  // The bad value stands first, second and in both places. The last row still expects a single
  // message, so a line is reported once and not once for each operand.
  const std::vector<Case> cases = {
      {{kpCmdPlaceConversation, "40000, 0"}, "[RT Debugging] Parameter out of range in PLACE CONVERSATION."},
      {{kpCmdPlaceConversation, "0, -32768"}, "[RT Debugging] Parameter out of range in PLACE CONVERSATION."},
      {{kpCmdResizeConversation, "32768, 32768"}, "[RT Debugging] Parameter out of range in RESIZE CONVERSATION."},
  };
  for (const Case& c : cases) {
    // A new program for each row keeps messages and pending flags from carrying over.
    kptest::PlaygroundProgram program;
    ASSERT_EQ(program.Init({}), 0);
    ASSERT_EQ(program.LoadMain({c.line, {kpCmdLoadNumber, "5"}}), 0);
    // The message does not depend on the show-errors flag.
    program.RunTime().GetCommandFactory().SetShowErrors(0);
    EXPECT_EQ(program.Run(), kpRunTime::kPassDone) << c.line.text;
    EXPECT_EQ(program.TakeMessages(), std::vector<std::string>{c.message}) << c.line.text;
    // An out-of-range value is not a runtime error that halts the program: the number line after
    // it also runs, and the main process is gone once the end is reached.
    EXPECT_EQ(program.MainProcess(), nullptr) << "the program ran on to its end";
    EXPECT_FALSE(program.RunTime().GetConversationManager()->IsPlacePending());
    EXPECT_FALSE(program.RunTime().GetConversationManager()->IsSizePending());
  }
}

TEST(ConversationCommands, AcceptedValuesWaitForTheHostsTick) {
  kptest::PlaygroundProgram program;
  ASSERT_EQ(program.Init({}), 0);
  ASSERT_EQ(program.LoadMain({kPlace, kResize}), 0);
  EXPECT_EQ(program.Run(), kpRunTime::kPassDone);
  // The pass ends without a host tick, so both requests are still waiting. They are kept
  // separately, and the later resize does not displace the place.
  EXPECT_TRUE(program.RunTime().GetConversationManager()->IsPlacePending());
  EXPECT_TRUE(program.RunTime().GetConversationManager()->IsSizePending());
  EXPECT_TRUE(program.TakeMessages().empty());
}

TEST(ConversationCommandLines, AFirstOperandNamingNoBoxRefusesTheLine) {
  kptest::PlaygroundProgram program;
  ASSERT_EQ(program.Init({}), 0);
  // The line is refused while loading, before anything runs, unlike an empty box, which is found
  // only when the command executes. Both names are undefined, yet one message appears.
  EXPECT_EQ(program.LoadMain({{kpCmdPlaceConversation, "nobox, alsonobox"}}), -2);
  EXPECT_EQ(program.TakeMessages(), std::vector<std::string>{"[Parsing] Box Used Without Being Defined."});
}

}  // namespace
