// The playground commands: PLACE and RESIZE PLAYGROUND with their range checks
// and their message (shown whatever the show-errors flag says), the four
// readers giving the pending place and size before a draw and the window's
// afterwards, and INSTALL BACKGROUND by literal and by box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/graphics_bitmap.h"
#include "platform/windows.h"
#include "tests/support/playground_cases.h"
#include "tests/support/playground_program.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::Line;
using kptest::PlaygroundCase;
using kptest::PlaygroundProgram;
using kptest::StoreText;
using kptest::StoreValue;

const std::string kPlaceMessage = "[RT Debugging] Parameter out of range in PLACE PLAYGROUND.";
const std::string kResizeMessage = "[RT Debugging] Parameter out of range in RESIZE PLAYGROUND.";

// Both helpers keep the operands as program text, so the parsing of numbers, signs and separators
// is tested along with the command.
Line Place(const std::string& text) { return Line(kpCmdPlacePlayground, text); }
Line Resize(const std::string& text) { return Line(kpCmdResizePlayground, text); }

// Holds four values when the program reaches its last stop, and fewer when it ends early.
struct Readback {
  std::vector<std::string> values;  // left, top, width, height as the AC held them
  std::vector<std::string> messages;
};

// Runs the lines, draws the playground when asked, then reads the place and
// size back with GET-LEFT, GET-TOP, GET-WIDTH and GET-HEIGHT PLAYGROUND.
// The playground window starts at (20, 30) of a 400 by 300 host, 200 by 150.
Readback RunAndRead(const std::vector<Line>& lines, bool draw, bool messages_off = false) {
  Readback readback;
  PlaygroundProgram program;
  EXPECT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  kptest::AddLines(main, lines);
  // The 1 marks a line as a stop: Run returns before that line is carried out. The first Run
  // therefore ends with the given lines done and no reader started, and each further Run carries
  // out one reader.
  main.Command(kpCmdGetLeftPlayground, "", 1);
  main.Command(kpCmdGetTopPlayground, "", 1);
  main.Command(kpCmdGetWidthPlayground, "", 1);
  main.Command(kpCmdGetHeightPlayground, "", 1);
  // Exists only to be the fifth stop, so that the run halts after GET-HEIGHT with its result still
  // in the AC.
  main.Command(kpCmdCompareType, "number", 1);
  EXPECT_EQ(program.LoadMain(main), 0);
  if (messages_off) program.RunTime().GetCommandFactory().SetShowErrors(0);
  EXPECT_EQ(program.Run(), kpRunTime::kPassBreak);
  // The draw falls between the given lines and the first reader, so the readers see either what is
  // pending or what the draw has made of it.
  if (draw) program.Draw();
  for (int32_t reader = 0; reader < 4; ++reader) {
    EXPECT_EQ(program.Run(), kpRunTime::kPassBreak);
    // If the main program has ended there is no record to read the AC from. The list then stays
    // short and the caller's comparison fails, instead of a null pointer being followed.
    if (program.MainRecord() == nullptr) break;
    readback.values.push_back(program.Describe(program.MainRecord()->AC()));
  }
  readback.messages = program.TakeMessages();
  return readback;
}

// Builds the texts in the order in which RunAndRead collects them; 20 becomes "Number 20", as
// Describe writes it.
std::vector<std::string> Numbers(int32_t left, int32_t top, int32_t width, int32_t height) {
  std::vector<std::string> values;
  for (const int32_t n : {left, top, width, height}) values.push_back("Number " + std::to_string(n));
  return values;
}

TEST(PlaygroundCommands, PlaceAndSizeReadBackBeforeTheDraw) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    std::vector<std::string> values;
    std::vector<std::string> messages;
  };
  // A place may run from -32767 to 32767 each way, so -32768 is already refused. A size has the
  // same upper limit, but its lower end is raised to 50 and not refused. A command is taken or
  // refused as a whole: "10, 40000" does not keep the 10, and "10, 32768" does not make the width
  // 50. Place and size are pending independently, so setting one leaves the other as the window
  // has it.
  const std::vector<Case> cases = {
      {"the window as it is", {}, Numbers(20, 30, 200, 150), {}},
      {"a pending place", {Place("10, 20")}, Numbers(10, 20, 200, 150), {}},
      {"the widest place", {Place("-32767, 32767")}, Numbers(-32767, 32767, 200, 150), {}},
      {"the last of two places", {Place("1, 2"), Place("3 4")}, Numbers(3, 4, 200, 150), {}},
      {"x too small", {Place("-32768, 0")}, Numbers(20, 30, 200, 150), {kPlaceMessage}},
      {"y too large: one message", {Place("10, 40000")}, Numbers(20, 30, 200, 150), {kPlaceMessage}},
      {"a refused place keeps the pending one", {Place("1, 2"), Place("32768, 0")}, Numbers(1, 2, 200, 150),
       {kPlaceMessage}},
      {"a pending size", {Resize("100, 80")}, Numbers(20, 30, 100, 80), {}},
      {"small sides become 50", {Resize("10, 20")}, Numbers(20, 30, 50, 50), {}},
      {"a negative side becomes 50", {Resize("-5, 300")}, Numbers(20, 30, 50, 300), {}},
      {"the largest size", {Resize("32767, 32767")}, Numbers(20, 30, 32767, 32767), {}},
      {"both sides too large: one message", {Resize("40000, 40000")}, Numbers(20, 30, 200, 150), {kResizeMessage}},
      {"the height too large", {Resize("10, 32768")}, Numbers(20, 30, 200, 150), {kResizeMessage}},
  };
  for (const Case& c : cases) {
    const Readback readback = RunAndRead(c.lines, false);
    EXPECT_EQ(readback.values, c.values) << c.what;
    EXPECT_EQ(readback.messages, c.messages) << c.what;
  }
}

TEST(PlaygroundCommands, AfterTheDrawTheReadersReportTheWindow) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    std::vector<std::string> values;
  };
  // In the last case the size is applied before the place, although PLACE comes first in the
  // program: with the new height the top is 300 - 0 - 80 = 220, where the old height would give
  // 150. Without a pending place the top-left corner is kept, and it is the bottom edge that
  // moves.
  const std::vector<Case> cases = {
      // The place's y counts up from the host's bottom edge to the window's
      // bottom edge; GET-TOP then gives the window's top: 300 - 20 - 150.
      {"placed", {Place("10, 20")}, Numbers(10, 130, 200, 150)},
      {"sized: the top-left corner stays", {Resize("100, 80")}, Numbers(20, 30, 100, 80)},
      {"sized, then placed at the host's bottom-left corner", {Place("0, 0"), Resize("100, 80")},
       Numbers(0, 220, 100, 80)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunAndRead(c.lines, true).values, c.values) << c.what;
  }
}

TEST(PlaygroundCommands, TheDrawMovesTheWindow) {
  PlaygroundProgram program;
  ASSERT_EQ(program.Init({}), 0);
  ASSERT_EQ(program.LoadMain({Resize("120, 60"), Place("5, 10")}), 0);
  // No line is marked as a stop here, so this one call carries out both commands.
  program.Run();
  platform::Rect before;
  ASSERT_TRUE(platform::GetClientRect(program.Window(), &before));
  EXPECT_EQ(before.Width(), 200);  // nothing happens until the draw
  program.Draw();
  platform::Rect client;
  ASSERT_TRUE(platform::GetClientRect(program.Window(), &client));
  EXPECT_EQ(client.Width(), 120);
  EXPECT_EQ(client.Height(), 60);
  // The bottom-left corner in the window's own coordinates, 60 being the new client height. PLACE
  // measures from the host's bottom edge to this corner, so it is the point to follow.
  platform::Point corner{0, 60};
  // There is no direct step from window to host, so the point goes through screen coordinates.
  ASSERT_TRUE(platform::ClientToScreen(program.Window(), &corner));
  ASSERT_TRUE(platform::ScreenToClient(program.Host(), &corner));
  EXPECT_EQ(corner.x, 5);
  // With a host 300 high this is 290, which puts the window's top edge at 290 - 60 = 230.
  EXPECT_EQ(corner.y, PlaygroundProgram::kHostHeight - 10);
}

TEST(PlaygroundCommands, TheRangeMessagesAppearAlsoWithMessagesOff) {
  // The second size is refused for its width alone; the 1 would otherwise have been raised to 50.
  const Readback place = RunAndRead({Place("40000, 0"), Resize("40000, 1")}, false, true);
  EXPECT_EQ(place.messages, (std::vector<std::string>{kPlaceMessage, kResizeMessage}));
  EXPECT_EQ(place.values, Numbers(20, 30, 200, 150));  // and the program went on
}

// ---- One command at a time ----------------------------------------------------------------

void World(PlaygroundProgram& program) {
  // The only picture of these tests. It has to be there before Init, which loads the folder's
  // pictures.
  program.Picture("green.bmp", kptest::SolidRows(8, 8, 'G'));
}

class PlaygroundCommand : public testing::TestWithParam<PlaygroundCase> {};

// World runs for each case, including those that use no picture, so all of them start from the
// same playground.
TEST_P(PlaygroundCommand, Probe) { kptest::CheckPlaygroundCase(GetParam(), {}, World); }

// Setup lines come before the probed command, and Gives is the AC after it. The commands that set
// something leave the AC alone: it stays Number 7 or, with nothing loaded, Empty. Box contents are
// known only when the line runs, so a wrong type, an empty box or an unknown picture name raises
// an exception here, while a bad literal already fails the load.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlaygroundCommand,
    testing::Values(
        // The readers put a Number into the AC whatever it held, and ignore their text.
        PlaygroundCase::Named("GetTopOverAString")
            .Setup({{kpCmdLoadString, "\"x\""}})
            .Run(kpCmdGetTopPlayground, "any text")
            .Gives("Number 30"),
        PlaygroundCase::Named("GetLeft").Run(kpCmdGetLeftPlayground, "3").Gives("Number 20"),
        PlaygroundCase::Named("GetWidth").Run(kpCmdGetWidthPlayground).Gives("Number 200"),
        PlaygroundCase::Named("GetHeight").Run(kpCmdGetHeightPlayground).Gives("Number 150"),
        PlaygroundCase::Named("PlaceLeavesTheAC")
            .Setup({{kpCmdLoadNumber, "7"}})
            .Run(kpCmdPlacePlayground, "1, 1")
            .Gives("Number 7"),
        PlaygroundCase::Named("PlaceFromBoxes")
            .Boxes({"x", "y"})
            .Prepare([](PlaygroundProgram& program) {
              // StoreValue returns a function that takes the program. Calling both at once lets a
              // single Prepare fill two boxes.
              StoreValue("x", kpData(kpTypeNumber, 0, 4, 1))(program);
              StoreValue("y", kpData(kpTypeNumber, 0, 5, 1))(program);
            })
            .Run(kpCmdPlacePlayground, "x, y")
            .Gives("Empty"),
        PlaygroundCase::Named("PlaceFromAnEmptyBox")
            .Boxes({"x"})
            .Run(kpCmdPlacePlayground, "x, 1")
            .Raises(kpRuntimeException::kBoxIsEmpty, "PLACE PLAYGROUND", "x"),
        PlaygroundCase::Named("ResizeFromABoxHoldingAString")
            .Boxes({"h"})
            .Prepare(StoreText("h", "10"))
            .Run(kpCmdResizePlayground, "10, h")
            .Raises(kpRuntimeException::kWrongBoxType, "RESIZE PLAYGROUND", "h", "NUMBER/STRING"),
        PlaygroundCase::Named("BackgroundFromABox")
            .Boxes({"p"})
            .Prepare(StoreText("p", "GREEN.bmp"))
            .Run(kpCmdInstallBackground, "p")
            .Gives("Empty"),
        PlaygroundCase::Named("BackgroundFromABoxNamingNoPicture")
            .Boxes({"p"})
            .Prepare(StoreText("p", "nothing.bmp"))
            .Run(kpCmdInstallBackground, "p")
            .Raises(kpRuntimeException::kPictureNotFound, "INSTALL BACKGROUND", "nothing.bmp"),
        PlaygroundCase::Named("BackgroundFromABoxHoldingANumber")
            .Boxes({"p"})
            .Prepare(StoreValue("p", kpData(kpTypeNumber, 0, 0, 1)))
            .Run(kpCmdInstallBackground, "p")
            .Raises(kpRuntimeException::kWrongBoxType, "INSTALL BACKGROUND", "p", "STRING/NUMBER")),
    kptest::PlaygroundCaseName);

TEST(PlaygroundCommandLines, RefusedOperandsFailTheLoad) {
  struct Case {
    Line line;
    std::vector<std::string> messages;
  };
  // The missing second operand of "10" is reported as an undefined box and not as a wrong number
  // of operands. An empty picture operand gives the same message as an unknown name, but with no
  // name after it.
  const std::vector<Case> cases = {
      {{kpCmdInstallBackground, "\"nothing.bmp\""}, {"[Parsing] Invalid Picture in Instruction:: nothing.bmp."}},
      {{kpCmdInstallBackground, ""}, {"[Parsing] Invalid Picture in Instruction:"}},
      {{kpCmdPlacePlayground, "nobox, alsonobox"}, {"[Parsing] Box Used Without Being Defined."}},
      {{kpCmdResizePlayground, "10"}, {"[Parsing] Box Used Without Being Defined."}},
  };
  for (const Case& c : cases) {
    PlaygroundProgram program;
    // With a picture in the folder, the first case fails because its name is unknown and not
    // because there are no pictures at all.
    World(program);
    ASSERT_EQ(program.Init({}), 0);
    // The whole load is refused with -2, so nothing of the program is run.
    EXPECT_EQ(program.LoadMain({c.line}), -2) << c.line.text;
    EXPECT_EQ(program.TakeMessages(), c.messages) << c.line.text;
  }
}

// The background fills the playground at the next draw, by literal (which
// keeps its picture's index) or by a name looked up when the line runs.
TEST(PlaygroundCommands, InstallBackgroundShowsThePictureAtTheNextDraw) {
  PlaygroundProgram program;
  program.Picture("a.bmp", kptest::SolidRows(8, 8, 'G'));
  program.Picture("b.bmp", kptest::SolidRows(8, 8, 'B'));
  ASSERT_EQ(program.Init({}), 0);
  kptest::TaskBuilder main;
  // The literal is written "A.bmp" and the file is a.bmp: picture names match whatever their case.
  main.Command(kpCmdInstallBackground, "\"A.bmp\"");
  // The stop on this line lets the first background be drawn and checked before the second
  // replaces it.
  main.Command(kpCmdInstallBackground, "\"b.bmp\"", 1);
  main.Command(kpCmdCompareType, "number", 1);
  ASSERT_EQ(program.LoadMain(main), 0);
  // Fetches the surface anew at each call, so that it shows the latest draw. The point is the
  // middle of the 200 by 150 window, far outside an 8 by 8 picture at the corner, so the picture
  // has to cover the whole playground to reach it.
  const auto centre = [&] { return platform::WindowSurface(program.Window())->Pixel(100, 75); };
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);
  // The command has run but only records the background; the window changes with the draw.
  EXPECT_NE(centre(), kptest::PictureColor('G'));
  program.Draw();
  EXPECT_EQ(centre(), kptest::PictureColor('G'));
  ASSERT_EQ(program.Run(), kpRunTime::kPassBreak);
  program.Draw();
  EXPECT_EQ(centre(), kptest::PictureColor('B'));
  EXPECT_TRUE(program.TakeMessages().empty());
}

}  // namespace
