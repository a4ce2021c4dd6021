// The conversation window and its input line: output, reads answered by a
// typed line, key names from typed characters, placement, and the end of
// listening when a run stops.
#include "host/windows/conversation_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/windows/host_window.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"

namespace {

using kptest::KpzProgram;
using platform::headless::kModShift;

constexpr int32_t kLoadString = 32;
constexpr int32_t kWriteString = 62;
constexpr int32_t kReadString = 47;
constexpr int32_t kPrependString = 72;
constexpr int32_t kResizeConversation = 83;

void Say(kptest::KpzTask& task, const std::string& text) {
  task.Command(kLoadString, "\"" + text + "\"").Command(kWriteString);
}

// "Name? ", a read, then "Hello " and the line.
KpzProgram AskName() {
  KpzProgram program("game");
  kptest::KpzTask& main = program.Task("main");
  Say(main, "Name? ");
  main.Command(kReadString).Command(kPrependString, "\"Hello \"").Command(kWriteString);
  return program;
}

class ConversationInput : public kptest::PluginHostFixture {
 protected:
  kpConversationWindow* Conv(NPP instance) { return Host(instance)->conversation(); }
  platform::WindowHandle Edit(NPP instance) { return Conv(instance)->edit_window(); }
};

TEST_F(ConversationInput, AReadTakesTheTypedLine) {
  NPP instance = Play(AskName());
  Run(100);
  kpConversationWindow* conv = Conv(instance);
  const platform::WindowHandle edit = Edit(instance);
  EXPECT_EQ(Conversation(instance), "Name? ");
  ASSERT_TRUE(conv->IsListening());
  EXPECT_TRUE(platform::IsScrollBarShown(edit));
  EXPECT_EQ(platform::GetFocus(), edit);
  EXPECT_EQ(platform::GetActiveWindow(), edit);

  platform::headless::TypeText("Ann");
  EXPECT_EQ(conv->input().line(), "Ann");
  platform::headless::TypeChar(13);
  EXPECT_FALSE(conv->IsListening());
  EXPECT_FALSE(platform::IsScrollBarShown(edit));
  const platform::WindowHandle playground = Host(instance)->playground()->window();
  EXPECT_EQ(platform::GetFocus(), playground);
  EXPECT_EQ(platform::GetActiveWindow(), playground);
  EXPECT_EQ(platform::GetChildWindows(window_).front(), playground);
  Run(100);
  // The typed line and its line break stay; the output goes after them.
  EXPECT_EQ(Conversation(instance), "Name? Ann\r\nHello Ann");
}

TEST_F(ConversationInput, TypingIsCollectedOnlyAtTheEndOfTheText) {
  NPP instance = Play(AskName());
  Run(100);
  kpConversationWindow* conv = Conv(instance);
  const platform::WindowHandle edit = Edit(instance);
  // The caret inside the text: characters and Enter are dropped.
  platform::EditSetSel(edit, 2, 2);
  platform::headless::TypeText("xy");
  platform::headless::TypeChar(13);
  // A selection: the same.
  platform::EditSetSel(edit, 0, 4);
  platform::headless::TypeChar('z');
  platform::headless::TypeChar(13);
  EXPECT_TRUE(conv->IsListening());
  EXPECT_EQ(conv->input().line(), "");
  EXPECT_EQ(Conversation(instance), "Name? ");
  Run(50);
  EXPECT_EQ(Conversation(instance), "Name? ");

  platform::EditSetSel(edit, 6, 6);
  platform::headless::TypeLine("Bo");
  Run(100);
  EXPECT_EQ(Conversation(instance), "Name? Bo\r\nHello Bo");
}

TEST_F(ConversationInput, EditingKeysChangeTheCollectedLineAsTheEditShowsIt) {
  struct Case {
    const char* what;
    std::string typed;  // before Enter
    std::string line;   // what the read gets
  };
  const Case cases[] = {
      {"backspace removes the last character", "Anx\bn", "Ann"},
      {"backspace with nothing typed keeps the prompt", "\b\bA", "A"},
      {"control characters are not collected", "A\tB\x01", "AB"},
      {"characters of code page 1252", "Jos\xE9", "Jos\xE9"},
  };
  for (const Case& c : cases) {
    NPP instance = Play(AskName());
    Run(100);
    platform::headless::TypeText(c.typed);
    EXPECT_EQ(Conv(instance)->input().line(), c.line) << c.what;
    EXPECT_EQ(Conversation(instance), "Name? " + c.line) << c.what;
    platform::headless::TypeChar(13);
    Run(100);
    EXPECT_EQ(Conversation(instance), "Name? " + c.line + "\r\nHello " + c.line) << c.what;
    browser_->Destroy(instance);
  }
}

TEST_F(ConversationInput, TheCollectedLineStopsAtItsLimit) {
  NPP instance = Embed();
  kpConversationWindow* conv = Conv(instance);
  const platform::WindowHandle edit = Edit(instance);
  conv->StartListening();
  // Straight to the edit's handler: the edit's own text stays empty, so the
  // caret stays at its end while the line fills.
  size_t shown = 0;
  for (size_t i = 0; i < kInputLineLimit + 5; ++i) {
    if (!conv->input().OnChar(edit, 'k', 1, 0)) ++shown;
  }
  EXPECT_EQ(conv->input().line(), std::string(kInputLineLimit, 'k'));
  EXPECT_EQ(shown, kInputLineLimit);  // the characters beyond the limit are not shown either
  conv->EndListening();
  EXPECT_EQ(conv->input().line(), "");
}

TEST_F(ConversationInput, TypingWhileNoReadWaitsStartsKeyTasks) {
  KpzProgram program("game");
  program.Task("main");
  Say(program.Task("enter", "return"), "<return>");
  Say(program.Task("blank", "space"), "<space>");
  Say(program.Task("out", "escape"), "<escape>");
  Say(program.Task("lower", "a"), "<a>");
  Say(program.Task("upper", "shift-A"), "<shift-A>");
  NPP instance = Play(program);
  Run(50);
  const platform::WindowHandle edit = Edit(instance);
  // A click into the input line gives it the focus.
  platform::headless::Click(edit, {5, 5});
  ASSERT_EQ(platform::GetFocus(), edit);
  struct Case {
    uint8_t character;
    uint32_t modifiers;
    std::string output;
  };
  const Case cases[] = {
      {13, 0, "<return>"}, {32, 0, "<space>"}, {27, 0, "<escape>"},
      {'a', 0, "<a>"},     {'A', kModShift, "<shift-A>"}, {'b', 0, ""},
  };
  std::string expected;
  for (const Case& c : cases) {
    platform::headless::TypeChar(c.character, c.modifiers);
    Run(100);
    expected += c.output;
    // The characters themselves never reach the edit.
    EXPECT_EQ(Conversation(instance), expected) << int{c.character};
  }

  // Once the run has stopped, typing does nothing at all.
  Host(instance)->OnStop();
  platform::headless::TypeText("a b\r");
  Run(100);
  EXPECT_EQ(Conversation(instance), expected);
}

TEST_F(ConversationInput, StopEndsListeningAndPlayStartsAfresh) {
  NPP instance = Play(AskName());
  Run(100);
  kpConversationWindow* conv = Conv(instance);
  platform::headless::TypeText("An");
  ASSERT_TRUE(conv->IsListening());

  platform::headless::Click(Host(instance)->stop_button(), {5, 5});
  EXPECT_FALSE(conv->IsListening());
  EXPECT_FALSE(platform::IsScrollBarShown(Edit(instance)));
  EXPECT_EQ(conv->input().line(), "");

  platform::headless::Click(Host(instance)->play_button(), {5, 5});
  EXPECT_EQ(Conversation(instance), "");
  Run(100);
  // The new run's prompt is shown at the top and its read takes the next line.
  EXPECT_EQ(Conversation(instance), "Name? ");
  ASSERT_TRUE(conv->IsListening());
  platform::headless::TypeLine("Cy");
  Run(100);
  EXPECT_EQ(Conversation(instance), "Name? Cy\r\nHello Cy");
}

TEST_F(ConversationInput, TheInputLineFollowsTheWindowsSize) {
  KpzProgram program("game");
  program.Task("main").Command(kResizeConversation, "300, 150");
  NPP instance = Play(program);
  Run(100);
  kpConversationWindow* conv = Conv(instance);
  platform::Rect client;
  platform::GetClientRect(conv->window(), &client);
  ASSERT_NE(client.Width(), 493 - 6);  // the window has been resized
  platform::Rect edit_place;
  platform::GetWindowRect(Edit(instance), &edit_place);
  EXPECT_EQ(edit_place.Width(), client.Width());
  EXPECT_EQ(edit_place.Height(), client.Height());
  platform::Rect format;
  platform::EditGetRect(Edit(instance), &format);
  EXPECT_EQ(format, (platform::Rect{0, 0, client.Width() - 15, client.Height() + 5}));
}

TEST_F(ConversationInput, OutputKeepsTheNewestTextUnderTheLimit) {
  NPP instance = Embed();
  kpConversationWindow* conv = Conv(instance);
  std::string line(99, 'o');
  line += "\r\n";
  const size_t length = 1 + line.size();
  for (int i = 0; i < 400; ++i) conv->AppendText(std::to_string(i % 10) + line);
  const std::string text = Conversation(instance);
  EXPECT_LE(text.size(), 30000u);
  EXPECT_GT(text.size(), 30000u - length);
  // The oldest whole lines went; the text ends with the last output.
  EXPECT_EQ(text.substr(text.size() - length), "9" + line);
  EXPECT_EQ(text.size() % length, 0u);
  EXPECT_EQ(conv->shown_count(), static_cast<int32_t>(400 * length));
  conv->ClearText();
  EXPECT_EQ(Conversation(instance), "");
  EXPECT_EQ(conv->shown_count(), 0);
}

}  // namespace

TEST_F(ConversationInput, OutputFreedByAWithdrawnReadIsShown) {
  constexpr int32_t kNewObject = 36;
  constexpr int32_t kShowObject = 54;
  constexpr int32_t kSleepMain = 55;
  constexpr int32_t kWakeMain = 58;
  // Main sleeps until the ball's click task wakes it and reads; main's output
  // then waits behind that read. A second click ends the click process, so
  // its read goes away and main's output comes free.
  KpzProgram program("game");
  program.File("ball.bmp", kptest::SolidBmp(20, 0xCC0000));
  program.ObjectType({"ball", "asker", "none", 10, 10, "ball.bmp"});
  kptest::KpzTask& main = program.Task("main");
  main.Command(kNewObject, "\"ball\"").Command(kShowObject).Command(kSleepMain);
  Say(main, "later");
  program.Task("asker").Command(kWakeMain).Command(kReadString);
  NPP instance = Play(program);
  Run(100);
  const platform::WindowHandle playground = Host(instance)->playground()->window();
  platform::headless::Click(playground, {15, 15});
  Run(100);
  ASSERT_TRUE(Conv(instance)->IsListening());
  EXPECT_EQ(Conversation(instance), "");
  platform::headless::Click(playground, {15, 15});
  Run(100);
  EXPECT_FALSE(Conv(instance)->IsListening());
  EXPECT_EQ(Conversation(instance), "later");
}
