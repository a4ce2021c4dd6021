// The host window and its children on the headless window system: geometry,
// the buttons, a run's timer, clicks, keys, the run-time error window, Play
// and Stop.
#include "host/windows/host_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/windows/button_bitmaps.h"
#include "host/windows/key_names.h"
#include "platform/graphics_bitmap.h"
#include "platform/headless/headless_windows.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"

namespace {

using kptest::KpzProgram;
using platform::headless::kModControl;
using platform::headless::kModShift;
using platform::headless::MouseButton;

// These codes are passed to KpzTask::Command and have to match the numbers the engine gives its
// commands.
constexpr int32_t kAddNumber = 1;
constexpr int32_t kLoadString = 32;
constexpr int32_t kWriteString = 62;
constexpr int32_t kNewObject = 36;
constexpr int32_t kShowObject = 54;
constexpr int32_t kPlacePlayground = 40;
constexpr int32_t kExitProgram = 65;
constexpr int32_t kReadString = 47;
constexpr int32_t kJumpAlways = 17;

// Client rectangle of a child in its parent's client coordinates.
platform::Rect PlaceOf(platform::WindowHandle window) {
  platform::Rect rect;
  platform::GetWindowRect(window, &rect);
  platform::Point top_left{rect.left, rect.top};
  platform::Point bottom_right{rect.right, rect.bottom};
  platform::ScreenToClient(platform::GetParent(window), &top_left);
  platform::ScreenToClient(platform::GetParent(window), &bottom_right);
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

// A task that writes `text` and a line break.
void Say(kptest::KpzTask& task, const std::string& text) {
  // The operand ends in a backslash before its closing quote, and that backslash is the line
  // break: Say(task, "click") passes "click\" with its quotes and shows up in the conversation as
  // click followed by \r\n.
  task.Command(kLoadString, "\"" + text + "\\\"").Command(kWriteString);
}

// A ball at (10, 10) with a click and a ctrl-click task; main shows it and ends.
KpzProgram BallProgram() {
  KpzProgram program("game");
  program.File("ball.bmp", kptest::SolidBmp(20, 0xCC0000));
  // The bitmap is 20 pixels square and placed at (10, 10), so the ball covers 10 to 29 in both
  // directions. The click and pixel tests rely on this: (15, 15) and (12, 28) hit it, (40, 40)
  // misses.
  program.ObjectType({"ball", "clicked", "ctrlclicked", 10, 10, "ball.bmp"});
  program.Task("main").Command(kNewObject, "\"ball\"").Command(kShowObject);
  Say(program.Task("clicked"), "click");
  Say(program.Task("ctrlclicked"), "ctrl");
  return program;
}

// The tests get window_, the page's window that holds the plug-in's windows, from the base
// fixture, along with the calls that embed an instance, deliver a program and run the clock. Play
// is used where the run may start at once; Embed and Deliver are used separately where something
// must be in place first.
class HostWindow : public kptest::PluginHostFixture {};

TEST_F(HostWindow, ChildrenHaveTheirIdsPlacesStylesAndCaptions) {
  // The two attributes give the Play button's top left corner. Stop follows directly to its right,
  // at 600 + 20 = 620.
  NPP instance = Embed({{"name", "game"}, {"toolbarx", "600"}, {"toolbary", "30"}});
  kpHostWindow* host = Host(instance);
  struct Expected {
    platform::WindowHandle window;
    int32_t id;
    platform::Rect place;
    uint32_t style;
    const char* caption;
  };
  const Expected children[] = {
      {host->conversation()->window(), 1000, {0, 350, 493, 550}, 0x50C00000, "Conversation Window"},
      {host->playground()->window(), 1001, {0, 100, 493, 350}, 0x50C00000, "Playground Window"},
      {host->play_button(), 1005, {600, 30, 620, 50}, 0x5800000B, ""},
      {host->stop_button(), 1006, {620, 30, 640, 50}, 0x5800000B, ""},
  };
  for (const Expected& child : children) {
    SCOPED_TRACE(child.id);
    EXPECT_EQ(platform::GetParent(child.window), window_);
    // Each child is also looked up by its id, which must lead to the same handle as the host's own
    // accessor.
    EXPECT_EQ(platform::GetDlgItem(window_, child.id), child.window);
    EXPECT_EQ(PlaceOf(child.window), child.place);
    EXPECT_EQ(platform::GetWindowStyle(child.window), child.style);
    EXPECT_EQ(platform::GetWindowCaption(child.window), child.caption);
  }
  // The input line covers the conversation window's client area, its scroll bar hidden.
  const platform::WindowHandle edit = host->conversation()->edit_window();
  EXPECT_EQ(platform::GetParent(edit), host->conversation()->window());
  EXPECT_EQ(platform::GetDlgCtrlID(edit), 1003);
  EXPECT_EQ(platform::GetWindowKind(edit), platform::WindowKind::kEdit);
  EXPECT_EQ(platform::GetWindowStyle(edit), 0x50001044u);
  EXPECT_FALSE(platform::IsScrollBarShown(edit));
  EXPECT_EQ(platform::EditGetLimitText(edit), 30000);
  platform::Rect client;
  platform::GetClientRect(host->conversation()->window(), &client);
  // Both rectangles are in the conversation window's client coordinates, so equality means the
  // input line fills that area exactly.
  EXPECT_EQ(PlaceOf(edit), client);
}

TEST_F(HostWindow, ButtonsAreDisabledUntilContentArrivesAndInputDoesNothing) {
  // Embed alone delivers no program, so there is nothing to run and a timer id of 0 is expected.
  NPP instance = Embed();
  kpHostWindow* host = Host(instance);
  for (platform::WindowHandle button : {host->play_button(), host->stop_button()}) {
    EXPECT_FALSE(platform::IsWindowEnabled(button));
    EXPECT_EQ(platform::GetButtonImage(button), platform::ButtonImage::kDisabled);
  }
  EXPECT_EQ(host->playground()->timer_id(), 0u);
  platform::headless::Click(host->playground()->window(), {15, 15});
  // The focus is set by hand because only a run gives it to the playground; without this the key
  // press would not be aimed at that window.
  platform::SetFocus(host->playground()->window());
  platform::headless::PressKey('A');
  Run(50);
  EXPECT_EQ(Conversation(instance), "");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(HostWindow, ARunHasItsTimerFocusAndButtons) {
  NPP instance = Play(BallProgram());
  kpHostWindow* host = Host(instance);
  const platform::WindowHandle playground = host->playground()->window();
  EXPECT_EQ(host->playground()->timer_id(), kPlaygroundTimerId);
  // The 1 ms the playground asks for becomes the platform's minimum period.
  EXPECT_EQ(platform::headless::TimerPeriod(playground, kPlaygroundTimerId), platform::kDefaultMinimumTimerPeriod);
  EXPECT_EQ(platform::GetFocus(), playground);
  EXPECT_EQ(platform::GetActiveWindow(), playground);
  EXPECT_FALSE(platform::IsWindowEnabled(host->play_button()));
  EXPECT_TRUE(platform::IsWindowEnabled(host->stop_button()));
  EXPECT_EQ(platform::GetButtonImage(host->play_button()), platform::ButtonImage::kDisabled);
  EXPECT_EQ(platform::GetButtonImage(host->stop_button()), platform::ButtonImage::kUp);

  // Every process has finished: the timer goes on and Stop stays enabled.
  Run(200);
  EXPECT_TRUE(host->playground()->IsRunning());
  EXPECT_TRUE(platform::IsWindowEnabled(host->stop_button()));

  platform::headless::Click(host->stop_button(), {5, 5});
  EXPECT_EQ(host->playground()->timer_id(), 0u);
  // A period of 0 means that the window system no longer has the timer, which is checked besides
  // the id the playground keeps.
  EXPECT_EQ(platform::headless::TimerPeriod(playground, kPlaygroundTimerId), 0u);
  EXPECT_TRUE(platform::IsWindowEnabled(host->play_button()));
  EXPECT_FALSE(platform::IsWindowEnabled(host->stop_button()));
  EXPECT_EQ(platform::GetButtonImage(host->play_button()), platform::ButtonImage::kUp);
}

TEST_F(HostWindow, ThePlaygroundAsksForOneMillisecond) {
  // This has to come before Play, since the timer is set when the run starts. With the minimum
  // lowered to 1, the requested period is no longer raised and can be read back as it was asked
  // for.
  platform::SetMinimumTimerPeriod(1);
  NPP instance = Play(BallProgram());
  EXPECT_EQ(platform::headless::TimerPeriod(Host(instance)->playground()->window(), kPlaygroundTimerId), 1u);
}

TEST_F(HostWindow, ClicksOnAnObjectStartItsTasks) {
  NPP instance = Play(BallProgram());
  // The main task needs time to show the ball before there is anything to click on.
  Run(100);
  const platform::WindowHandle playground = Host(instance)->playground()->window();
  struct Case {
    const char* what;
    MouseButton button;
    uint32_t modifiers;
    platform::Point point;
    std::string output;
  };
  const Case cases[] = {
      {"left", MouseButton::kLeft, 0, {15, 15}, "click\r\n"},
      {"left with control", MouseButton::kLeft, kModControl, {25, 25}, "ctrl\r\n"},
      {"right acts as left", MouseButton::kRight, 0, {12, 28}, "click\r\n"},
      {"right with control", MouseButton::kRight, kModControl, {15, 15}, "ctrl\r\n"},
      {"shift is no control", MouseButton::kLeft, kModShift, {15, 15}, "click\r\n"},
      {"beside the ball", MouseButton::kLeft, 0, {40, 40}, ""},
  };
  // The conversation keeps growing during a run, so each case is compared with all the output so
  // far. A case with an empty output thereby checks that the click added nothing.
  std::string expected;
  for (const Case& c : cases) {
    platform::headless::Click(playground, c.point, c.button, c.modifiers);
    Run(100);
    expected += c.output;
    EXPECT_EQ(Conversation(instance), expected) << c.what;
  }
  // After Stop, clicks are ignored.
  Host(instance)->OnStop();
  platform::headless::Click(playground, {15, 15});
  Run(100);
  EXPECT_EQ(Conversation(instance), expected);
}

TEST(KeyTaskNames, ComeFromTheCodeItsKindAndTheModifiers) {
  struct Case {
    uint32_t code;
    kpKeyCode kind;
    bool shift;
    bool control;
    std::string name;
  };
  constexpr kpKeyCode kKey = kpKeyCode::kVirtualKey;
  constexpr kpKeyCode kTyped = kpKeyCode::kCharacter;
  const Case cases[] = {
      {13, kKey, false, false, "return"},
      {27, kKey, false, false, "escape"},
      {32, kKey, false, false, "space"},
      {37, kKey, true, true, "shift-ctrl-left arrow"},
      {38, kKey, false, true, "ctrl-up arrow"},
      {39, kKey, true, false, "shift-right arrow"},
      {40, kKey, false, false, "down arrow"},
      {'A', kKey, false, false, "A"},
      {'A', kKey, true, false, "shift-A"},
      {'7', kKey, false, false, "7"},
      {112, kKey, false, false, "p"},           // F1
      {16, kKey, true, false, "shift-\x10"},    // the shift key itself
      {0, kKey, true, false, "shift-"},
      // Typed characters: the same names, but 37 to 40 are the characters.
      {13, kTyped, false, false, "return"},
      {27, kTyped, false, true, "ctrl-escape"},
      {32, kTyped, true, false, "shift-space"},
      {'%', kTyped, false, false, "%"},
      {'(', kTyped, true, false, "shift-("},
      {'a', kTyped, false, false, "a"},
      {0x100 + 'b', kTyped, false, false, "b"},  // only the low byte
      {0x100, kTyped, false, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyTaskName(c.code, c.kind, c.shift, c.control), c.name) << c.code;
  }
}

TEST_F(HostWindow, KeysOnThePlaygroundStartTheirTasks) {
  KpzProgram program("game");
  // The main task has no commands and ends at once. The run goes on without it, so the key tasks
  // can still be started.
  program.Task("main");
  // The second argument is the key name that starts the task, spelled exactly as KeyTaskName
  // builds it.
  Say(program.Task("arrow", "shift-ctrl-left arrow"), "arrow");
  Say(program.Task("letter", "A"), "letter");
  Say(program.Task("shifted", "shift-A"), "shifted");
  Say(program.Task("help", "p"), "help");
  NPP instance = Play(program);
  Run(50);
  struct Case {
    uint32_t key;
    uint32_t modifiers;
    std::string output;
  };
  const Case cases[] = {
      {platform::kVkLeft, kModShift | kModControl, "arrow\r\n"},
      {platform::kVkLeft, kModShift, ""},
      {'A', 0, "letter\r\n"},
      {'A', kModShift, "shifted\r\n"},
      {platform::kVkF1, 0, "help\r\n"},
      {'B', 0, ""},
  };
  std::string expected;
  for (const Case& c : cases) {
    // Key presses go to the window with the focus, so losing it would make the later cases fail
    // for the wrong reason.
    ASSERT_EQ(platform::GetFocus(), Host(instance)->playground()->window());
    platform::headless::KeyDown(c.key, c.modifiers);
    Run(100);
    expected += c.output;
    EXPECT_EQ(Conversation(instance), expected) << c.key << " " << c.modifiers;
  }
}

TEST_F(HostWindow, ARuntimeErrorOpensTheErrorWindowAndStopsTheRun) {
  KpzProgram program("game");
  Say(program.Task("main"), "start");
  // Asking for the task "main" again gives the same task, so this command follows the two that Say
  // added. The line is therefore written before the error, and it must still appear in the
  // conversation.
  program.Task("main").Command(kAddNumber, "1");  // the AC holds a String
  NPP instance = Play(program);
  Run(100);
  kpHostWindow* host = Host(instance);
  kpRuntimeErrorWindow* error = host->error_window();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Conversation(instance), "start\r\n");
  // The rectangle holds edges, so the window is 250 wide and 150 high.
  EXPECT_EQ(PlaceOf(error->window()), (platform::Rect{50, 50, 300, 200}));
  EXPECT_EQ(platform::GetWindowCaption(error->window()), "Runtime Error");
  EXPECT_EQ(platform::GetDlgCtrlID(error->window()), 1111);
  EXPECT_EQ(platform::GetWindowStyle(error->window()), 0x50C00000u);
  // Child windows are listed from the top down, so the front element is the one that covers the
  // others.
  EXPECT_EQ(platform::GetChildWindows(window_).front(), error->window());  // on top
  platform::Rect client;
  platform::GetClientRect(error->window(), &client);
  struct Control {
    platform::WindowHandle window;
    int32_t id;
    platform::WindowKind kind;
    platform::Rect place;
    std::string text;
  };
  const Control controls[] = {
      {error->background(), 1012, platform::WindowKind::kStatic, client, ""},
      {error->message(), 1011, platform::WindowKind::kStatic, {25, 10, 225, 80},
       "There has been an error in your Kelpie Program. Please try again or contact the owner of the program."},
      {error->ok_button(), 1010, platform::WindowKind::kPushButton, {100, 95, 150, 120}, "OK"},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.id);
    EXPECT_EQ(platform::GetParent(control.window), error->window());
    EXPECT_EQ(platform::GetDlgCtrlID(control.window), control.id);
    EXPECT_EQ(platform::GetWindowKind(control.window), control.kind);
    EXPECT_EQ(PlaceOf(control.window), control.place);
    EXPECT_EQ(platform::GetWindowStyle(control.window), 0x50000000u);
    EXPECT_EQ(platform::GetWindowCaption(control.window), control.text);
  }
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_TRUE(platform::IsWindowEnabled(host->play_button()));
  EXPECT_FALSE(platform::IsWindowEnabled(host->stop_button()));

  // A second report brings the same window to the front; there is never a second one.
  host->ShowRuntimeError();
  EXPECT_EQ(host->error_window(), error);
  // Five children are the conversation, the playground, the two buttons and one error window; a
  // second error window would make six.
  EXPECT_EQ(platform::GetChildWindows(window_).size(), 5u);

  // OK closes the window.
  const platform::WindowHandle window = error->window();
  platform::headless::Click(error->ok_button(), {5, 5});
  EXPECT_EQ(host->error_window(), nullptr);
  EXPECT_FALSE(platform::IsWindow(window));
}

TEST_F(HostWindow, TheErrorWindowStaysAboveThePlaygroundAndItsOkTakesARealClick) {
  // The failing tick shows no output: nothing else repaints the host in it.
  KpzProgram program("game");
  // The string is loaded but not written, so the wrong value is there for the addition to fail on
  // and the conversation stays empty.
  program.Task("main").Command(kLoadString, "\"text\"").Command(kAddNumber, "1");
  NPP instance = Play(program);
  Run(100);
  kpHostWindow* host = Host(instance);
  ASSERT_NE(host->error_window(), nullptr);
  EXPECT_EQ(Conversation(instance), "");
  const platform::WindowHandle error = host->error_window()->window();
  const std::vector<platform::WindowHandle> order = platform::GetChildWindows(window_);
  const auto above = [&](platform::WindowHandle a, platform::WindowHandle b) {
    // A smaller index means nearer to the top. A window missing from the list is found at the end,
    // so a missing error window could not pass as being above the playground.
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  };
  EXPECT_TRUE(above(error, host->playground()->window()));

  // The OK button lies over the playground; a click at its place reaches it.
  const platform::WindowHandle ok = host->error_window()->ok_button();
  // The button is 50 by 25, so (25, 12) is its middle. The point goes through screen coordinates,
  // because the button and the page's window are two levels apart and each has its own client
  // origin.
  platform::Point centre{25, 12};
  platform::ClientToScreen(ok, &centre);
  platform::ScreenToClient(window_, &centre);
  ASSERT_EQ(platform::ChildWindowFromPoint(window_, centre), ok);
  // Unlike Click, which is handed its target window, this one starts at the page's window and has
  // to find the button by position. It would land elsewhere if the playground covered the button.
  EXPECT_TRUE(platform::headless::ClickAt(window_, centre));
  EXPECT_EQ(host->error_window(), nullptr);
  EXPECT_FALSE(platform::IsWindow(error));
}

TEST_F(HostWindow, PlayClosesTheErrorWindowAndStartsAgainWithAnEmptyConversation) {
  KpzProgram program("game");
  Say(program.Task("main"), "start");
  program.Task("main").Command(kAddNumber, "1");
  NPP instance = Play(program);
  Run(100);
  kpHostWindow* host = Host(instance);
  ASSERT_NE(host->error_window(), nullptr);
  const platform::WindowHandle first = host->error_window()->window();

  platform::headless::Click(host->play_button(), {5, 5});
  EXPECT_FALSE(platform::IsWindow(first));
  EXPECT_EQ(host->error_window(), nullptr);
  // No time has passed since the click, so it is Play itself that empties the conversation, closes
  // the old error window and starts the run.
  EXPECT_EQ(Conversation(instance), "");
  EXPECT_TRUE(host->playground()->IsRunning());
  Run(100);
  // From the beginning: the first line once, then the same error again.
  EXPECT_EQ(Conversation(instance), "start\r\n");
  ASSERT_NE(host->error_window(), nullptr);
  EXPECT_EQ(platform::GetChildWindows(window_).size(), 5u);  // one error window only
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(HostWindow, TheEndOfTheProgramStopsTheRun) {
  KpzProgram program("game");
  Say(program.Task("main"), "bye");
  program.Task("main").Command(kExitProgram);
  NPP instance = Play(program);
  // Ending by the exit command stops the run and enables Play again, as an error does, but opens
  // no error window.
  Run(100);
  kpHostWindow* host = Host(instance);
  EXPECT_EQ(Conversation(instance), "bye\r\n");
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_EQ(host->error_window(), nullptr);
  EXPECT_TRUE(platform::IsWindowEnabled(host->play_button()));
  // Play acts only while stopped: a second press during the run does nothing.
  host->OnPlay();
  host->OnPlay();
  Run(100);
  EXPECT_EQ(Conversation(instance), "bye\r\n");
}

TEST_F(HostWindow, MovingThePlaygroundInvalidatesTheHostWhereItNowIs) {
  // The page's window away from the screen's origin, so that screen and
  // client coordinates differ.
  platform::MoveWindow(window_, 100, 50, 800, 600, false);
  KpzProgram program("game");
  program.Task("main").Command(kPlacePlayground, "30, 120");
  NPP instance = Play(program);
  Run(100);
  const platform::WindowHandle playground = Host(instance)->playground()->window();
  const platform::Rect place = PlaceOf(playground);
  ASSERT_EQ(place.left, 30);
  // The move has to have changed something, or the paint check below would prove nothing.
  ASSERT_NE(place, kPlaygroundRect);
  // The host was painted over the window's new place, in its own client
  // coordinates (not shifted by the window's place on the screen).
  const platform::Rect painted = platform::headless::LastPaintRect(window_);
  // The intersection equals the place only if the painted area contains all of it. The right and
  // bottom edges must match as well, since a larger or shifted area could also contain the window.
  // Left and top are not compared, so the painted area may begin before the window.
  EXPECT_EQ(platform::Intersect(painted, place), place);
  EXPECT_EQ(painted.right, place.right);
  EXPECT_EQ(painted.bottom, place.bottom);
}

TEST_F(HostWindow, PlayDuringARunDoesNothing) {
  KpzProgram program("game");
  Say(program.Task("main"), "Name? ");
  program.Task("main").Command(kReadString);
  NPP instance = Play(program);
  Run(100);
  kpHostWindow* host = Host(instance);
  // The program now waits for a line of input. A run in that state still counts as running, so
  // Play must neither restart it nor end the waiting.
  ASSERT_TRUE(host->conversation()->IsListening());
  host->OnPlay();
  Run(100);
  EXPECT_EQ(Conversation(instance), "Name? \r\n");
  EXPECT_TRUE(host->conversation()->IsListening());
  EXPECT_TRUE(host->playground()->IsRunning());
}

// A message box shown during a pass runs the clock while it is open, as a
// modal loop would, and may press a button of the page meanwhile.
class ModalBox {
 public:
  explicit ModalBox(std::function<void()> inside) : inside_(std::move(inside)) {
    previous_ = platform::SetMessageBoxHandler(
        [this](platform::WindowHandle, std::string_view text, std::string_view caption, uint32_t) {
          std::string line = "[";
          line.append(caption).append("] ").append(text);
          shown.push_back(line);
          // The clock runs first and the callback second, so the timer has already come due during
          // the open box when the callback looks at the state or presses a button.
          timers_while_open += platform::headless::RunFor(100);
          if (inside_) inside_();
          return platform::kIdOk;
        });
  }
  ~ModalBox() { platform::SetMessageBoxHandler(previous_); }
  std::vector<std::string> shown;
  uint32_t timers_while_open = 0;

 private:
  std::function<void()> inside_;
  platform::MessageBoxHandler previous_;
};

KpzProgram BoxThenOutput() {
  KpzProgram program("game");
  // Out of range: a message box during the pass.
  program.Task("main").Command(kPlacePlayground, "99999, 0");
  Say(program.Task("main"), "after");
  return program;
}

TEST_F(HostWindow, TicksDuringAMessageBoxAreIgnored) {
  NPP instance = nullptr;
  std::string shown_during_box = "(not asked)";
  // The callback refers to instance, which is still null here and is set by Embed. The box has to
  // be installed before Deliver, since the program may show its message as soon as it runs.
  ModalBox box([&] { shown_during_box = Conversation(instance); });
  KpzProgram program("game");
  Say(program.Task("main"), "before");
  program.Task("main").Command(kPlacePlayground, "99999, 0");
  Say(program.Task("main"), "after");
  instance = Embed();
  Deliver(instance, program);
  Run(100);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_GT(box.timers_while_open, 0u);  // the timer did come due inside the box
  // No tick ran inside the pass: the output of the pass came after it.
  EXPECT_EQ(shown_during_box, "");
  EXPECT_EQ(Conversation(instance), "before\r\nafter\r\n");
  EXPECT_TRUE(Host(instance)->playground()->IsRunning());
}

TEST_F(HostWindow, StopDuringAPassTakesEffectWhenThePassIsDone) {
  kpHostWindow* host = nullptr;
  ModalBox box([&] {
    // This makes sure the button is pressed in the middle of a pass. The ASSERT leaves only the
    // callback when it fails, not the test around it.
    ASSERT_TRUE(host->playground()->InTick());
    platform::ClickButton(host->stop_button());
    // The run is still going until the pass has returned.
    EXPECT_TRUE(host->playground()->IsRunning());
  });
  NPP instance = Embed();
  // The host is fetched before the content is delivered, because the callback uses it as soon as
  // the box opens.
  host = Host(instance);
  Deliver(instance, BoxThenOutput());
  Run(100);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_TRUE(platform::IsWindowEnabled(host->play_button()));
  EXPECT_FALSE(platform::IsWindowEnabled(host->stop_button()));
  // The pass was not cut short: the line after the box was still written, and only then did the
  // stop take effect.
  EXPECT_EQ(Conversation(instance), "after\r\n");
}

TEST_F(HostWindow, AnInstanceDestroyedDuringAPassIsCleanedUpAfterIt) {
  NPP instance = nullptr;
  bool destroyed = false;
  ModalBox box([&] {
    // The instance may be destroyed only once, so a further box would leave without touching it.
    if (destroyed) return;
    destroyed = true;
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  });
  instance = Embed();
  Deliver(instance, BoxThenOutput());
  Run(100);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(instance->pdata, nullptr);
  // By now the deferred clean-up is complete: the instance has no data, its windows are gone and
  // nobody owns the run time, which leaves it free for another instance.
  EXPECT_TRUE(platform::GetChildWindows(window_).empty());
  EXPECT_EQ(kpPlaygroundWindow::RunTimeOwner(), nullptr);
  // The run time was cleaned up after the pass.
  ASSERT_NE(kpLibraryRunTime(), nullptr);
  EXPECT_EQ(kpLibraryRunTime()->GetTaskCount(), 0);
}

// Index 0 is the topmost child. A window that is not a child of the parent gives the number of
// children, one past the last valid index.
size_t ZIndex(platform::WindowHandle parent, platform::WindowHandle child) {
  const std::vector<platform::WindowHandle> order = platform::GetChildWindows(parent);
  return static_cast<size_t>(std::find(order.begin(), order.end(), child) - order.begin());
}

TEST_F(HostWindow, PaintingTheHostRestacksAndRefreshesItsChildren) {
  NPP instance = Play(BallProgram());
  Run(100);
  kpHostWindow* host = Host(instance);
  const platform::WindowHandle playground = host->playground()->window();
  const platform::WindowHandle conversation = host->conversation()->window();
  platform::Bitmap* surface = platform::WindowSurface(playground);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->Pixel(15, 15), 0xCC0000u);  // the ball

  // Both things that painting has to repair are spoiled first: the conversation is put above the
  // playground, and the playground's picture is wiped white.
  platform::BringWindowToTop(conversation);
  surface->Fill(platform::kWhite);
  platform::InvalidateRect(window_, nullptr, true);
  // The paint happens inside this call. No time passes before the checks, so the ball can only
  // have come back through the host's painting and not through a tick of the run.
  platform::UpdateWindow(window_);
  EXPECT_EQ(ZIndex(window_, conversation), ZIndex(window_, playground) + 1);
  EXPECT_EQ(surface->Pixel(15, 15), 0xCC0000u);  // the whole playground drawn again
  EXPECT_EQ(surface->Pixel(40, 40), 0xFFFFFFu);

  // An open error window stays on top with the playground right behind it.
  host->ShowRuntimeError();
  platform::BringWindowToTop(conversation);
  platform::InvalidateRect(window_, nullptr, true);
  platform::UpdateWindow(window_);
  EXPECT_EQ(ZIndex(window_, host->error_window()->window()), 0u);
  EXPECT_EQ(ZIndex(window_, playground), 1u);
}

TEST_F(HostWindow, OutputRedrawsTheConversationAndLeavesThePlaygroundAlone) {
  // main shows the ball, then writes a line again and again.
  KpzProgram program = BallProgram();
  // These commands follow the ones that show the ball, so the ball is drawn once and the loop then
  // only writes.
  program.Task("main").Label("again");
  Say(program.Task("main"), "more");
  program.Task("main").Command(kJumpAlways, "@again");
  NPP instance = Play(program);
  Run(100);
  kpHostWindow* host = Host(instance);
  platform::Bitmap* surface = platform::WindowSurface(host->playground()->window());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->Pixel(15, 15), 0xCC0000u);

  // A mark that a new draw of the whole playground would paint over.
  surface->SetPixel(40, 40, 0x00FF00);
  const size_t shown = Conversation(instance).size();
  const int32_t host_paints = platform::headless::PaintCount(window_);
  const int32_t conversation_paints = platform::headless::PaintCount(host->conversation()->window());
  Run(30);
  EXPECT_GT(Conversation(instance).size(), shown);
  EXPECT_GT(platform::headless::PaintCount(host->conversation()->window()), conversation_paints);
  // Painting the host would draw the whole playground again, so new output may repaint only the
  // conversation.
  EXPECT_EQ(platform::headless::PaintCount(window_), host_paints);
  EXPECT_EQ(surface->Pixel(40, 40), 0x00FF00u);
  EXPECT_EQ(surface->Pixel(15, 15), 0xCC0000u);
}

TEST(ButtonBitmaps, HaveTheirSizeColoursAndSymbols) {
  struct Case {
    int32_t number;
    int32_t symbol_left;  // the symbol's first pixel on its middle row
    int32_t symbol_right;
    int32_t middle_row;
    platform::Color symbol;
    bool sunken;
  };
  const Case cases[] = {
      {kPlayUpBitmap, 5, 14, 9, kButtonBlack, false},       {kPlayDownBitmap, 6, 15, 10, kButtonBlack, true},
      {kPlayDisabledBitmap, 5, 14, 9, kButtonDarkGrey, false}, {kStopUpBitmap, 6, 12, 9, kButtonBlack, false},
      {kStopDownBitmap, 7, 13, 10, kButtonBlack, true},       {kStopDisabledBitmap, 6, 12, 9, kButtonDarkGrey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto bitmap = LoadButtonBitmap(c.number);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 20);
    EXPECT_EQ(bitmap->Height(), 20);
    for (platform::Color color : bitmap->Pixels()) {
      EXPECT_TRUE(color == kButtonBlack || color == kButtonDarkGrey || color == kButtonLightGrey) << color;
    }
    // The symbol spans its row and no further.
    EXPECT_EQ(bitmap->Pixel(c.symbol_left, c.middle_row), c.symbol);
    EXPECT_EQ(bitmap->Pixel(c.symbol_right, c.middle_row), c.symbol);
    // The pixels just outside both ends must be background, which fixes the symbol's width: 10 for
    // Play and 7 for Stop.
    EXPECT_EQ(bitmap->Pixel(c.symbol_left - 1, c.middle_row), kButtonLightGrey);
    EXPECT_EQ(bitmap->Pixel(c.symbol_right + 1, c.middle_row), kButtonLightGrey);
    // Raised: shadow bottom right; sunken: shadow top left.
    EXPECT_EQ(bitmap->Pixel(19, 19) == kButtonBlack, !c.sunken);
    EXPECT_EQ(bitmap->Pixel(0, 0) == kButtonBlack, c.sunken);
  }
  // A number that belongs to no button bitmap gives null instead of some default picture.
  EXPECT_EQ(LoadButtonBitmap(119), nullptr);
  // The triangle narrows to a point: 10, 7, 4 and 1 pixels from the middle row out.
  const auto play = LoadButtonBitmap(kPlayUpBitmap);
  for (int32_t row = 6; row <= 12; ++row) {
    int32_t count = 0;
    // Two columns are left out on each side, so that black pixels of the button's edge are not
    // counted as part of the triangle.
    for (int32_t x = 2; x < 18; ++x) count += play->Pixel(x, row) == kButtonBlack ? 1 : 0;
    // Each row away from the middle loses three pixels: row 9 has 10, rows 8 and 10 have 7, and
    // rows 6 and 12 have 10 - 9 = 1.
    EXPECT_EQ(count, 10 - 3 * std::abs(row - 9)) << row;
  }
}

}  // namespace
