// The player in a real window, used as a person uses it: real clicks and
// keys through the X server, what the window shows read back from the
// screen, and the same run headless as the reference.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <X11/keysym.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/gui/player_window.h"
#include "tests/support/kpz_program.h"
#include "tests/support/png_reader.h"
#include "tests/support/wave_file.h"

namespace kptest::gui {
namespace {

// Where the host window's children stand in its client area (the embed's
// default toolbar at 720, 0): the playground's client area, the Play and Stop
// buttons, and the run-time error window's caption bar and OK button.
constexpr int kPlaygroundX = 3;
// Added to a playground point to get a window point: the ladybug at 115,95 is clicked at 118,216.
constexpr int kPlaygroundY = 121;
// Must equal the size of the headless screenshot, because the captured pixels are compared with it
// one for one.
constexpr int kPlaygroundWidth = 487;
constexpr int kPlaygroundHeight = 226;
constexpr ScreenPoint kPlayButton{730, 10};
constexpr ScreenPoint kErrorCaption{150, 60};
constexpr ScreenPoint kErrorOk{178, 178};
constexpr uint32_t kCaptionBlue = 0x000080;

// Command numbers that the tests write straight into their programs, so they must agree with the
// numbers the player runs.
constexpr int32_t kLoadString = 32;
constexpr int32_t kWriteString = 62;
constexpr int32_t kReadNumber = 46;
constexpr int32_t kLoadNumber = 30;
constexpr int32_t kDivideNumber = 9;
constexpr int32_t kWriteNumber = 61;
constexpr int32_t kStoreBox = 56;
constexpr int32_t kPlacePlayground = 40;
constexpr int32_t kLoadSound = 31;
constexpr int32_t kPlayAndWait = 42;
constexpr int32_t kJumpAlways = 17;

std::string Example(const std::string& name) { return std::string(KP_TEST_BUILD_DIR) + "/examples/" + name + ".kpz"; }

// The name given here is also the title that Start waits for, since the window is named after the
// content file.
std::string Written(const TempFolder& work, const KpzProgram& program, const std::string& name) {
  const std::string path = work.Path(name + ".kpz");
  program.Write(path);
  return path;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  // Pictures of different sizes cannot be compared pixel by pixel, and -1 keeps that case apart
  // from a count of 0 for equal ones.
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

using PlayerWindow = PlayerWindowTest;

TEST_F(PlayerWindow, TheGardenPlayedWithRealInputShowsWhatTheHeadlessPlayerShows) {
  // The same input headless: a click on the ladybug, then right, right, up.
  const std::string script = work_.Write("garden.script", "5 click 115,95\n10 key right arrow\n"
                                                          "15 key right arrow\n20 key up arrow\n");
  const std::string reference = work_.Path("headless.png");
  // The headless run comes first because its picture is what the wait on the real window compares
  // against.
  RunHeadless(Example("garden"), {"--input", script, "--screenshot", reference});
  const std::optional<Png> expected = ReadPng(reference);
  ASSERT_TRUE(expected);
  ASSERT_EQ(expected->width, static_cast<uint32_t>(kPlaygroundWidth));
  ASSERT_EQ(expected->height, static_cast<uint32_t>(kPlaygroundHeight));

  const std::string screenshot = work_.Path("window.png");
  Start(Example("garden"), "garden", {"--screenshot", screenshot});
  // Input is sent after the program has reported that it is ready for it; a click sent earlier
  // could be lost.
  ASSERT_TRUE(WaitForOutput("press the space bar to stop."));
  x_->Click(At(kPlaygroundX + 115, kPlaygroundY + 95));
  ASSERT_TRUE(WaitForOutput("The ladybug has become a flower."));
  x_->Key(XK_Right);
  x_->Key(XK_Right);
  x_->Key(XK_Up);
  std::vector<uint32_t> shown;
  // The keys take effect some time after they are sent, so the screen is captured again until it
  // matches. The last capture stays in shown for the failure picture and the pixel count.
  const bool same = WaitUntil(
      [&] {
        shown = Capture(kPlaygroundX, kPlaygroundY, kPlaygroundWidth, kPlaygroundHeight);
        return shown == expected->pixels;
      },
      kLimitMs);
  if (!same) XDisplay::SavePng(work_.Path("shown.png"), shown, kPlaygroundWidth, kPlaygroundHeight);
  EXPECT_TRUE(same) << Differences(shown, expected->pixels) << " pixels differ from the headless screenshot";
  // The player writes its own screenshot as it exits, so the window is closed and the end awaited
  // before that file is read.
  x_->Close(window_);
  const std::optional<int> status = WaitForEnd();
  ASSERT_TRUE(status);
  EXPECT_EQ(DescribeWaitStatus(*status), "exit 0") << player_->Stderr();
  // The window's own screenshot, written at exit, is the same picture.
  const std::optional<Png> written = ReadPng(screenshot);
  ASSERT_TRUE(written) << player_->Stderr();
  EXPECT_EQ(written->pixels, expected->pixels);
}

TEST_F(PlayerWindow, ANameTypedIntoTheInputLineIsAnsweredAsHeadless) {
  const std::string answer = work_.Write("answer.txt", "Ann\n");
  const std::string reference = work_.Path("headless.txt");
  // The file stands in for the keyboard: "Ann" and a line feed here match the typed name and
  // Return below.
  RunHeadless(Example("hello"), {"--transcript", reference}, answer);

  const std::string transcript = work_.Path("window.txt");
  Start(Example("hello"), "hello", {"--transcript", transcript});
  ASSERT_TRUE(WaitForOutput("What is your name? "));
  x_->Type("Ann");
  x_->Key(XK_Return);
  // Waiting for the last words before closing lets both transcripts cover the whole conversation.
  ASSERT_TRUE(WaitForOutput("Goodbye")) << player_->Stdout();
  x_->Close(window_);
  const std::optional<int> status = WaitForEnd();
  ASSERT_TRUE(status);
  EXPECT_EQ(DescribeWaitStatus(*status), "exit 0") << player_->Stderr();
  EXPECT_EQ(platform::ReadWholeFile(transcript), platform::ReadWholeFile(reference));
}

TEST_F(PlayerWindow, ADeadKeyComposesAndACharacterOutside1252BecomesAQuestionMark) {
  Start(Example("hello"), "hello");
  ASSERT_TRUE(WaitForOutput("What is your name? "));
  x_->Type("Ren");
  // The dead key shows nothing by itself; with the e that follows it makes one accented letter.
  // The Greek letter has no place in Windows-1252 and arrives as a question mark, and the
  // exclamation mark belongs to the greeting.
  x_->Key(XK_dead_acute);
  x_->Key(XK_e);
  x_->Key(XK_Greek_alpha);
  x_->Key(XK_Return);
  EXPECT_TRUE(WaitForOutput("Hello, Ren\u00e9?!")) << player_->Stdout();
  x_->Close(window_);
  ASSERT_TRUE(WaitForEnd());
}

TEST_F(PlayerWindow, TheErrorWindowTakesRealClicksAndPlayStartsAgain) {
  KpzProgram program("divide");
  // Divides 100 by the number typed: 0 raises the run-time error, and 4 in the second run gives
  // 25.
  program.Task("main")
      .Box("n")
      .Command(kLoadString, "\"Divide 100 by? \"")
      .Command(kWriteString)
      .Command(kReadNumber)
      .Command(kStoreBox, "n")
      .Command(kLoadNumber, "100")
      .Command(kDivideNumber, "n")
      .Command(kWriteNumber);
  Start(Written(work_, program, "divide"), "divide");
  ASSERT_TRUE(WaitForOutput("Divide 100 by? "));
  x_->Type("0");
  x_->Key(XK_Return);
  // The error window opens over the playground, with its details on stderr.
  ASSERT_TRUE(WaitUntil([&] { return Capture(kErrorCaption.x, kErrorCaption.y, 1, 1)[0] == kCaptionBlue; }, kLimitMs));
  EXPECT_NE(player_->Stderr().find("You tried to divide the AC by 0."), std::string::npos) << player_->Stderr();
  // Its OK button, where it is shown, closes it: the playground shows there again.
  x_->Click(At(kErrorOk.x, kErrorOk.y));
  EXPECT_TRUE(WaitUntil([&] { return Capture(kErrorCaption.x, kErrorCaption.y, 1, 1)[0] != kCaptionBlue; }, kLimitMs))
      << "the OK button did not take the click";
  // Play starts the program again, and the next run answers.
  x_->Click(At(kPlayButton.x, kPlayButton.y));
  // The first prompt is still in the output, so waiting for the prompt alone would succeed at
  // once. The echoed 0 and the prompt after it prove that a second run has begun.
  ASSERT_TRUE(WaitUntil([&] { return player_->Stdout().find("Divide 100 by? 0\nDivide 100 by? ") != std::string::npos; },
                        kLimitMs))
      << player_->Stdout();
  x_->Type("4");
  x_->Key(XK_Return);
  EXPECT_TRUE(WaitForOutput("Divide 100 by? 4\n25")) << player_->Stdout();
  x_->Close(window_);
  const std::optional<int> status = WaitForEnd();
  ASSERT_TRUE(status);
  // The status stays 2 although the second run finished well, so one error marks the whole
  // session.
  EXPECT_EQ(DescribeWaitStatus(*status), "exit 2") << "a run-time error was reported";
}

TEST_F(PlayerWindow, AMessageBoxShownInATickIsAnsweredByAKey) {
  KpzProgram program("box");
  // The far-off playground position brings up the message box before the text command is reached.
  program.Task("main").Command(kPlacePlayground, "99999, 0").Command(kLoadString, "\"after the box\\\"").Command(
      kWriteString);
  Start(Written(work_, program, "box"), "box");
  const Window box = x_->WaitForWindow("RT Debugging", kLimitMs);
  ASSERT_NE(box, 0u) << player_->Stderr();
  EXPECT_EQ(player_->Stdout(), "") << "the tick waits for the answer";
  // Start gave the input to the player's window, so the box needs it before Return can answer it.
  x_->Focus(box);
  x_->Key(XK_Return);
  EXPECT_TRUE(WaitForOutput("after the box")) << player_->Stdout();
  EXPECT_TRUE(WaitUntil([&] { return !x_->Exists(box); }, kLimitMs));
  x_->Close(window_);
  ASSERT_TRUE(WaitForEnd());
}

TEST_F(PlayerWindow, ClosingTheWindowEndsTheRunAndRemovesTheContentFolder) {
  KpzProgram program("endless");
  // The program jumps to itself for ever, so the run ends through the closed window and not by
  // finishing.
  program.Task("main").Label("top").Command(kJumpAlways, "@top");
  Start(Written(work_, program, "endless"), "endless");
  // The folder has to be seen while the player runs; otherwise the 0 at the end would also hold if
  // it had never been made.
  ASSERT_TRUE(WaitUntil([&] { return TemporaryEntries() == 1; }, kLimitMs)) << "the content folder while it plays";
  x_->Close(window_);
  const std::optional<int> status = WaitForEnd();
  ASSERT_TRUE(status);
  EXPECT_EQ(DescribeWaitStatus(*status), "exit 0") << player_->Stderr();
  EXPECT_EQ(TemporaryEntries(), 0);
}

TEST_F(PlayerWindow, SigtermEndsTheRunAndRemovesTheContentFolder) {
  KpzProgram program("endless");
  program.Task("main").Label("top").Command(kJumpAlways, "@top");
  Start(Written(work_, program, "endless"), "endless");
  ASSERT_TRUE(WaitUntil([&] { return TemporaryEntries() == 1; }, kLimitMs));
  player_->Signal(SIGTERM);
  const std::optional<int> status = WaitForEnd();
  ASSERT_TRUE(status);
  // The player removes its folder and still ends by the signal itself, so its parent sees a signal
  // and not an exit code.
  EXPECT_EQ(DescribeWaitStatus(*status), "signal " + std::to_string(SIGTERM)) << player_->Stderr();
  EXPECT_EQ(TemporaryEntries(), 0);
}

TEST_F(PlayerWindow, AWaveFileReachesTheSoundDevice) {
  // SDL's disk driver writes what it plays to a file.
  KpzProgram program("beep");
  // The fifth value is the length in samples: 4000 at 8000 a second is half a second of sound.
  program.File("beep.wav", kptest::MakeWave({1, 1, 8000, 16, 4000, false}));
  program.Task("main")
      .Command(kLoadSound, "\"beep.wav\"")
      .Command(kPlayAndWait)
      .Command(kLoadString, "\"played\\\"")
      .Command(kWriteString);
  const std::string played = work_.Path("played.raw");
  // The disk driver replaces the silent one that Start names first. A delay of 0 lets SDL write
  // without waiting between blocks, so the test does not last as long as the sound.
  Start(Written(work_, program, "beep"), "beep", {},
        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + played, "SDL_DISKAUDIODELAY=0"});
  ASSERT_TRUE(WaitForOutput("played")) << player_->Stderr();
  // A file that was never made counts as empty and fails the check as well.
  EXPECT_GT(platform::ReadWholeFile(played).value_or("").size(), 0u) << "nothing reached the device";
  x_->Close(window_);
  ASSERT_TRUE(WaitForEnd());
}

// A program that says "before", plays a sound of that many seconds to its
// end and says "after"; the key A says "key A".
KpzProgram WaitsForASound(int seconds) {
  KpzProgram program("waits");
  program.File("long.wav", kptest::MakeWave({1, 1, 8000, 16, static_cast<uint32_t>(8000 * seconds), false}));
  // A backslash before the closing quote ends the written text with a line break, which is why
  // each of these words stands on its own line in the output. The prompt of the divide program has
  // none, so the answer follows it on the same line.
  program.Task("main")
      .Command(kLoadString, "\"before\\\"")
      .Command(kWriteString)
      .Command(kLoadSound, "\"long.wav\"")
      .Command(kPlayAndWait)
      .Command(kLoadString, "\"after\\\"")
      .Command(kWriteString);
  // A second task tied to the key A, so its text shows when the program gets to handle the key.
  program.Task("letter", "A").Command(kLoadString, "\"key A\\\"").Command(kWriteString);
  return program;
}

// SDL's disk driver, at the pace of a real device, writing what it plays to played.raw.
std::vector<std::string> PacedDiskAudio(const TempFolder& work) {
  // No delay is set here, so the driver keeps its own pace and the sound lasts long enough to be
  // interrupted.
  return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + work.Path("played.raw")};
}

// Data in the file shows that the sound has begun, and with it the command that waits for its end.
// A file left from an earlier run would answer too soon.
bool SoundPlays(const TempFolder& work) {
  return WaitUntil([&] { return !platform::ReadWholeFile(work.Path("played.raw")).value_or("").empty(); }, kLimitMs);
}

TEST_F(PlayerWindow, TheWindowAnswersWhileASoundPlaysToItsEnd) {
  // Closing the window or a stop signal ends the run long before the sound would.
  struct Case {
    bool close;
    std::string ended;
  };
  // The sound lasts 120 seconds and WaitForEnd gives up after 20, so a player that sat out its
  // sound would fail here.
  for (const Case& c : {Case{true, "exit 0"}, Case{false, "signal " + std::to_string(SIGTERM)}}) {
    SCOPED_TRACE(c.ended);
    Start(Written(work_, WaitsForASound(120), "waits"), "waits", {}, PacedDiskAudio(work_));
    ASSERT_TRUE(SoundPlays(work_)) << player_->Stderr();
    if (c.close) {
      x_->Close(window_);
    } else {
      player_->Signal(SIGTERM);
    }
    const std::optional<int> status = WaitForEnd();
    ASSERT_TRUE(status) << "the player still waits for its sound";
    EXPECT_EQ(DescribeWaitStatus(*status), c.ended) << player_->Stderr();
    EXPECT_EQ(TemporaryEntries(), 0);
    // The next round must not take this round's data as a sign that its own sound has started.
    std::filesystem::remove(work_.Path("played.raw"));
  }
}

TEST_F(PlayerWindow, AKeyPressedWhileASoundPlaysReachesTheProgramAfterIt) {
  // Three seconds leave time to press the key during the sound and still end well within the wait
  // limit.
  Start(Written(work_, WaitsForASound(3), "waits"), "waits", {}, PacedDiskAudio(work_));
  ASSERT_TRUE(SoundPlays(work_)) << player_->Stderr();
  x_->Focus(window_);
  x_->Key(XK_a);
  ASSERT_TRUE(WaitForOutput("key A")) << player_->Stdout();
  // The key is kept while the sound plays: its line comes after "after", so the waiting task
  // finishes first and the key is not lost.
  EXPECT_EQ(player_->Stdout(), "before\nafter\nkey A\n");
  x_->Close(window_);
  ASSERT_TRUE(WaitForEnd());
}

}  // namespace
}  // namespace kptest::gui
