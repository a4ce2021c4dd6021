// Plug-in instances through the plug-in's table: the embed attributes, the
// windows the browser hands over, the content, and the tear-down.
#include "host/plugin/plugin_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/plugin/plugin_entry.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"
#include "tests/support/window_events.h"

namespace {

namespace fs = std::filesystem;
using kptest::KpzProgram;

// Drives plug-in instances through the calls a browser makes: New with the embed attributes,
// SetWindow, delivery of the content, and Destroy. A program starts once its instance has both a
// window and content, whichever comes first, and one playground at a time owns the run time that
// all instances share. The tests read the outcome from the instance's record, its host window, the
// conversation text, the messages shown and the folders left on disk. Run gives timers and
// programs their turns, so text is compared only after it.
constexpr int32_t kWriteString = 62;
constexpr int32_t kReadString = 47;
constexpr int32_t kLoadString = 32;
constexpr int32_t kPrependString = 72;

// GetWindowRect answers in screen coordinates, so both corners are converted through the parent. A
// 20 pixel button placed at (720, 0) in its parent gives {720, 0, 740, 20} wherever the parent
// stands on the screen.
platform::Rect ClientRectOf(platform::WindowHandle window) {
  platform::Rect rect;
  platform::GetWindowRect(window, &rect);
  platform::Point top_left{rect.left, rect.top};
  platform::Point bottom_right{rect.right, rect.bottom};
  platform::ScreenToClient(platform::GetParent(window), &top_left);
  platform::ScreenToClient(platform::GetParent(window), &bottom_right);
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

// Writes "hello", then waits for a line and answers it.
KpzProgram Greeter(const std::string& name = "game") {
  KpzProgram program(name);
  // The backslash before the closing quote becomes the line break after "hello"; the answer has
  // none. With "Ann" typed, the conversation reads "hello\r\n", then "Ann\r\n", then "hi Ann",
  // because the prepend command puts "hi " before the line just read.
  program.Task("main")
      .Command(kLoadString, "\"hello\\\"")
      .Command(kWriteString)
      .Command(kReadString)
      .Command(kPrependString, "\"hi \"")
      .Command(kWriteString);
  return program;
}

// The folders made below the test's temporary path.
std::vector<std::string> ContentFolders() {
  // TMPDIR must name an existing directory, since the iterator throws on a missing one. The order
  // of the entries is unspecified, so callers look only at how many there are.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(getenv("TMPDIR"))) names.push_back(entry.path().filename());
  return names;
}

class PluginInstance : public kptest::PluginHostFixture {};

TEST_F(PluginInstance, AttributesGiveTheNameAndTheToolbarPosition) {
  struct Case {
    const char* what;
    kptest::TestBrowser::Attributes attributes;
    std::string name;
    int32_t x;
    int32_t y;
  };
  // Attribute names match in any case but only as a whole, so "toolbar" sets nothing. A number
  // skips leading blanks, takes a sign and stops at the first other character: "  -15px" gives
  // -15. A value without digits gives 0, not the default 720, and of repeated attributes the last
  // one counts.
  const Case cases[] = {
      {"no attributes", {}, "", 720, 0},
      {"capitals", {{"NAME", "Game"}, {"TOOLBARX", "600"}}, "Game", 600, 0},
      {"mixed case and a sign", {{"ToolBarY", "  -15px"}, {"toolbarx", "+7"}}, "", 7, -15},
      {"no digits", {{"toolbarx", "left"}, {"toolbary", ""}}, "", 0, 0},
      {"the last of two", {{"toolbarx", "10"}, {"name", "a"}, {"TOOLBARX", "20"}, {"name", "b"}}, "b", 20, 0},
      {"others ignored", {{"width", "400"}, {"src", "x.kpz"}, {"toolbar", "5"}}, "", 720, 0},
      {"longest name", {{"name", std::string(511, 'n')}}, std::string(511, 'n'), 720, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value other than NPERR_NO_ERROR, so a New that never sets the result cannot
    // pass.
    NPError result = -1;
    NPP instance = browser_->New(c.attributes, &result);
    ASSERT_EQ(result, NPERR_NO_ERROR) << c.what;
    kpPluginInstance* record = Record(instance);
    ASSERT_NE(record, nullptr) << c.what;
    EXPECT_EQ(record->content_name(), c.name) << c.what;
    EXPECT_EQ(record->toolbar_x(), c.x) << c.what;
    EXPECT_EQ(record->toolbar_y(), c.y) << c.what;
    EXPECT_EQ(record->mode(), NP_EMBED) << c.what;
    EXPECT_NE(record->content_package(), nullptr) << c.what;
    // New only makes the record and its content package; the host has to wait for a window.
    EXPECT_EQ(record->host_window(), nullptr) << c.what;

    // The buttons stand at the toolbar position once the window is there.
    const platform::WindowHandle window = NewBrowserWindow();
    ASSERT_EQ(browser_->SetWindow(instance, window), NPERR_NO_ERROR) << c.what;
    kpHostWindow* host = Host(instance);
    ASSERT_NE(host, nullptr) << c.what;
    // Stop begins where Play ends. For x 7 and y -15, Play is {7, -15, 27, 5} and Stop is {27,
    // -15, 47, 5}, so a negative position is kept and not moved to 0.
    EXPECT_EQ(ClientRectOf(host->play_button()), (platform::Rect{c.x, c.y, c.x + 20, c.y + 20})) << c.what;
    EXPECT_EQ(ClientRectOf(host->stop_button()), (platform::Rect{c.x + 20, c.y, c.x + 40, c.y + 20})) << c.what;
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR) << c.what;
  }
}

TEST_F(PluginInstance, ToolbarPositionsAtTheEndsOfTheNumbersPlay) {
  // The two buttons need 40 pixels, but 2147483630 leaves only 17 before int32_t overflows, and
  // 4294967295 does not fit the type at all. Adding the button width to the raw value would wrap
  // around and spoil the sizes checked below.
  for (const char* value : {"2147483647", "-2147483648", "2147483630", "4294967295"}) {
    SCOPED_TRACE(value);
    NPP instance = Embed({{"name", "game"}, {"toolbarx", value}, {"toolbary", value}});
    kpHostWindow* host = Host(instance);
    ASSERT_NE(host, nullptr);
    const platform::Rect play = ClientRectOf(host->play_button());
    const platform::Rect stop = ClientRectOf(host->stop_button());
    // Both buttons keep their size and their order, however far out they are.
    EXPECT_EQ(play.Width(), 20);
    EXPECT_EQ(stop.Width(), 20);
    EXPECT_EQ(stop.left, play.right);
    Deliver(instance, Greeter());
    Run(30);
    // Stop, Play and a repaint of the parent each have to work with the buttons this far out. The
    // program must be running again afterwards, which also shows that both clicks reached their
    // buttons.
    platform::headless::Click(host->stop_button(), {5, 5});
    platform::headless::Click(host->play_button(), {5, 5});
    platform::RedrawWindow(platform::GetParent(host->playground()->window()), nullptr, 0x105);
    Run(30);
    EXPECT_TRUE(host->playground()->IsRunning());
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  }
}

TEST_F(PluginInstance, AnOverlongNameIsRefusedWhenTheContentArrives) {
  // One character more than the longest accepted name of 511. The name is kept as empty rather
  // than cut short, and the embed itself succeeds; the user is told only when the content arrives.
  NPP instance = Embed({{"name", std::string(512, 'n')}});
  EXPECT_EQ(Record(instance)->content_name(), "");
  Deliver(instance, Greeter(std::string(512, 'n')));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"[Kelpie] " + std::string(kNameTooLongText)});
  // No folder means the refusal came without leaving anything unpacked on disk.
  EXPECT_TRUE(ContentFolders().empty());
  EXPECT_FALSE(Host(instance)->playground()->IsRunning());
}

TEST_F(PluginInstance, TheHostWindowComesWithTheFirstWindowOnly) {
  NPP instance = browser_->New({{"name", "game"}});
  // A null window and a window record with a null handle change nothing.
  EXPECT_EQ(browser_->plugin().setwindow(instance, nullptr), NPERR_NO_ERROR);
  EXPECT_EQ(browser_->SetWindow(instance, nullptr), NPERR_NO_ERROR);
  EXPECT_EQ(Host(instance), nullptr);
  EXPECT_TRUE(platform::GetChildWindows(window_).empty());

  ASSERT_EQ(browser_->SetWindow(instance, window_), NPERR_NO_ERROR);
  kpHostWindow* host = Host(instance);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->window(), window_);
  EXPECT_EQ(host->instance(), Record(instance));
  // The package has to know the playground's window as soon as the host exists, so the link is
  // checked right after the first real SetWindow.
  EXPECT_EQ(Record(instance)->content_package()->playground_window(), host->playground()->window());
  const size_t children = platform::GetChildWindows(window_).size();
  EXPECT_EQ(children, 4u);  // conversation, playground, Play, Stop

  // Later calls with the same window only redraw it.
  const int32_t paints = platform::headless::PaintCount(window_);
  ASSERT_EQ(browser_->SetWindow(instance, window_), NPERR_NO_ERROR);
  // The same pointer and the same number of children show that a repeated call builds neither a
  // second host nor a second set of controls.
  EXPECT_EQ(Host(instance), host);
  EXPECT_EQ(platform::GetChildWindows(window_).size(), children);
  EXPECT_EQ(platform::headless::PaintCount(window_), paints + 1);
}

TEST_F(PluginInstance, AWindowThatCannotBeAttachedLeavesNoHostBehind) {
  NPP instance = browser_->New({{"name", "game"}});
  platform::WindowHandle gone = NewBrowserWindow();
  // The handle is stale by the time it is handed over, so attaching to it must fail. The failed
  // attempt must leave no half-made host, or the next SetWindow would not count as the first.
  platform::DestroyWindow(gone);
  EXPECT_EQ(browser_->SetWindow(instance, gone), NPERR_GENERIC_ERROR);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"[Plug-in-test] SubclassWindow Failed"});
  EXPECT_EQ(Host(instance), nullptr);
  // A real window later is taken.
  EXPECT_EQ(browser_->SetWindow(instance, window_), NPERR_NO_ERROR);
  EXPECT_NE(Host(instance), nullptr);
}

TEST_F(PluginInstance, TheHostPassesOnWhatItDoesNotHandle) {
  kptest::WindowEvents page;
  // The page's handler has to be in place before Embed, so that the host takes the window over
  // from it and has somewhere to pass events on to.
  platform::SetWindowHandler(window_, &page);
  NPP instance = Embed();
  // The point lies left of and below the toolbar, which stands at (720, 0) by default, so neither
  // button takes the click.
  platform::headless::Click(window_, {700, 500});
  ASSERT_EQ(page.Of(kptest::WindowEventKind::kLButtonDown).size(), 1u);
  // Destroy gives the window back to its own handler.
  browser_->Destroy(instance);
  EXPECT_EQ(platform::GetWindowHandler(window_), &page);
  EXPECT_TRUE(platform::GetChildWindows(window_).empty());
  // The handler is a local that ends with this test while the fixture still holds the window, so
  // the window must let go of it first.
  platform::SetWindowHandler(window_, nullptr);
}

TEST_F(PluginInstance, ContentBeforeTheWindowIsLoadedWhenTheWindowArrives) {
  NPP instance = browser_->New({{"name", "game"}});
  Deliver(instance, Greeter());
  // Unpacking and loading are separate steps: the files go to disk on delivery, but loading needs
  // a playground and so waits for the window.
  EXPECT_TRUE(Record(instance)->content_unpacked());
  EXPECT_FALSE(Record(instance)->content_loaded());
  EXPECT_EQ(ContentFolders().size(), 1u);

  ASSERT_EQ(browser_->SetWindow(instance, window_), NPERR_NO_ERROR);
  // SetWindow itself starts the waiting program; no Play click or second delivery is needed.
  EXPECT_TRUE(Host(instance)->playground()->IsRunning());
  Run(100);
  EXPECT_EQ(Conversation(instance), "hello\r\n");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PluginInstance, ANullFileNameStartsNothing) {
  NPP instance = Embed();
  // A browser passes a null name when it could not provide the stream as a file. That is no error
  // to report, so no message is expected either.
  browser_->StreamAsFile(instance, nullptr);
  EXPECT_FALSE(Record(instance)->content_unpacked());
  EXPECT_FALSE(Host(instance)->playground()->IsRunning());
  EXPECT_TRUE(ContentFolders().empty());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(PluginInstance, DestroyBeforeAnyWindowFreesTheRecordAndTheFolder) {
  for (const bool with_content : {false, true}) {
    NPP instance = browser_->New({{"name", "game"}});
    if (with_content) Deliver(instance, Greeter());
    // The counts hold in both rounds only because the Destroy of the round before removed its
    // folder.
    EXPECT_EQ(ContentFolders().size(), with_content ? 1u : 0u);
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
    // The cleared pdata is what lets a second Destroy see that the record is gone instead of
    // freeing it twice.
    EXPECT_EQ(instance->pdata, nullptr);
    EXPECT_TRUE(ContentFolders().empty());
    // A second destroy finds no record.
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  }
}

TEST_F(PluginInstance, DestroyWhileRunningStopsAndRemovesEverything) {
  NPP instance = Play(Greeter());
  Run(100);
  kpHostWindow* host = Host(instance);
  ASSERT_TRUE(host->playground()->IsRunning());
  // Copied before Destroy, because the host that would be asked for it does not outlive the
  // instance.
  const platform::WindowHandle playground = host->playground()->window();
  EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  EXPECT_FALSE(platform::IsWindow(playground));
  EXPECT_TRUE(platform::GetChildWindows(window_).empty());
  EXPECT_TRUE(ContentFolders().empty());
  // The owner is shared by all instances. If it still pointed at the destroyed playground, no
  // later program could start.
  EXPECT_EQ(kpPlaygroundWindow::RunTimeOwner(), nullptr);
  Run(100);  // no timer of the instance is left to run
  EXPECT_EQ(platform::headless::TimerPeriod(playground, kPlaygroundTimerId), 0u);
}

TEST_F(PluginInstance, ASecondProgramWaitsWhileTheFirstIsLoaded) {
  NPP first = Play(Greeter("first"), "first");
  Run(100);
  ASSERT_EQ(Conversation(first), "hello\r\n");

  const platform::WindowHandle second_window = NewBrowserWindow();
  NPP second = browser_->New({{"name", "second"}});
  ASSERT_EQ(browser_->SetWindow(second, second_window), NPERR_NO_ERROR);
  // The first program owns the run time, so this content is taken in but not started. It stays
  // with its instance, which is why Play alone can start it further down.
  Deliver(second, Greeter("second"));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"[Kelpie] " + std::string(kRunTimeBusyText)});
  kpHostWindow* second_host = Host(second);
  EXPECT_FALSE(second_host->playground()->IsRunning());
  // Play stays enabled so that the user can try again later; Stop is disabled as nothing runs
  // here.
  EXPECT_TRUE(platform::IsWindowEnabled(second_host->play_button()));
  EXPECT_FALSE(platform::IsWindowEnabled(second_host->stop_button()));

  // Play on the second is refused the same way while the first runs.
  platform::ClickButton(second_host->play_button());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"[Kelpie] " + std::string(kRunTimeBusyText)});

  // The first is untouched: it still takes its line.
  ASSERT_TRUE(Host(first)->conversation()->IsListening());
  platform::headless::TypeLine("Ann");
  Run(100);
  EXPECT_EQ(Conversation(first), "hello\r\nAnn\r\nhi Ann");
  EXPECT_TRUE(Host(first)->playground()->IsRunning());

  // Once the first has stopped, Play starts the second.
  platform::ClickButton(Host(first)->stop_button());
  platform::ClickButton(second_host->play_button());
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(second_host->playground()->IsRunning());
  Run(100);
  EXPECT_EQ(Conversation(second), "hello\r\n");
  EXPECT_EQ(kpPlaygroundWindow::RunTimeOwner(), second_host->playground());
}

TEST_F(PluginInstance, StopPlayAndDestroyOfOneInstanceLeaveTheOthersProgram) {
  NPP idle = Embed({{"name", "idle"}});
  const platform::WindowHandle other_window = NewBrowserWindow();
  NPP running = browser_->New({{"name", "game"}});
  ASSERT_EQ(browser_->SetWindow(running, other_window), NPERR_NO_ERROR);
  Deliver(running, Greeter());
  Run(100);
  ASSERT_TRUE(Host(running)->conversation()->IsListening());

  // This instance does not own the run time, so neither Stop, Play nor Destroy on it may release
  // it. The answer to "Bo" below proves that the other program kept its state throughout.
  Host(idle)->OnStop();
  Host(idle)->OnPlay();  // nothing to play: no content
  EXPECT_EQ(browser_->Destroy(idle), NPERR_NO_ERROR);
  EXPECT_TRUE(Host(running)->playground()->IsRunning());
  platform::headless::TypeLine("Bo");
  Run(100);
  EXPECT_EQ(Conversation(running), "hello\r\nBo\r\nhi Bo");
}

TEST_F(PluginInstance, ANewWindowMovesTheHostAndStartsTheProgramAgain) {
  NPP instance = Play(Greeter());
  Run(100);
  ASSERT_EQ(Conversation(instance), "hello\r\n");
  const platform::WindowHandle moved_to = NewBrowserWindow();
  ASSERT_EQ(browser_->SetWindow(instance, moved_to), NPERR_NO_ERROR);
  kpHostWindow* host = Host(instance);
  EXPECT_EQ(host->window(), moved_to);
  // The controls move as a set: none stays behind in the old window, and the playground keeps its
  // control id under the new parent.
  EXPECT_TRUE(platform::GetChildWindows(window_).empty());
  EXPECT_EQ(platform::GetParent(host->playground()->window()), moved_to);
  EXPECT_EQ(platform::GetDlgCtrlID(host->playground()->window()), kPlaygroundWindowId);
  EXPECT_TRUE(host->playground()->IsRunning());
  Run(100);
  // A single "hello" shows that the program began again with an empty conversation; text carried
  // over from the first run would show it twice.
  EXPECT_EQ(Conversation(instance), "hello\r\n");
  platform::headless::TypeLine("Cy");
  Run(100);
  EXPECT_EQ(Conversation(instance), "hello\r\nCy\r\nhi Cy");
}

TEST_F(PluginInstance, TheBrowserWindowGoingAwayStopsTheRun) {
  NPP instance = Play(Greeter());
  Run(100);
  // The browser may destroy its window without telling the plug-in. The host outlives it, detached
  // and stopped, so the instance can still be given another window.
  platform::DestroyWindow(window_);
  kpHostWindow* host = Host(instance);
  EXPECT_FALSE(host->IsAttached());
  EXPECT_FALSE(host->playground()->IsRunning());
  // Lets time pass with no window at all, so a timer left over from the stopped run would show up
  // here.
  Run(100);
  // A new window brings the children back and the program starts again.
  const platform::WindowHandle next = NewBrowserWindow();
  ASSERT_EQ(browser_->SetWindow(instance, next), NPERR_NO_ERROR);
  EXPECT_EQ(platform::GetChildWindows(next).size(), 4u);
  EXPECT_TRUE(host->playground()->IsRunning());
  Run(100);
  EXPECT_EQ(Conversation(instance), "hello\r\n");
  EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  EXPECT_TRUE(ContentFolders().empty());
}

}  // namespace
