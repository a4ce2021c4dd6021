// Input on the headless system: the key state during key messages, the
// characters keys type, mouse clicks with their key flags, typed lines.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "tests/support/window_events.h"

namespace {

using kptest::WindowEventKind;
using platform::Point;
using platform::WindowHandle;
namespace headless = platform::headless;

// Plays keys and clicks into a headless top-level window with a child, the playground, and checks
// the messages that the child's handler records. Keys go to the window with the focus, so SetUp
// gives it to the playground; clicks name a window and a point instead. Each recorded event also
// holds the state of Shift and Control at that moment, which is how the tests see modifiers that
// are up again once the call returns. Windows and held keys outlive a test object, so TearDown
// clears both.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    top_ = platform::MakeTopLevelWindow(640, 480);
    platform::WindowCreateParams p;
    p.style = 0x50C00000;
    p.rect = {0, 100, 493, 350};
    p.parent = top_;
    p.id = 1001;
    p.handler = &events_;
    playground_ = platform::MakeWindow(p);
    platform::SetFocus(playground_);
  }
  void TearDown() override {
    // The windows go while events_ still exists, since the playground's handler points to it.
    headless::DestroyAllWindows();
    headless::ReleaseAllKeys();
  }

  kptest::WindowEvents events_;
  WindowHandle top_ = nullptr;
  WindowHandle playground_ = nullptr;
};

TEST_F(InputTest, ModifiersAreDownOnlyDuringTheKeyMessage) {
  struct Case {
    uint32_t modifiers;
    bool shift, control;
  };
  const Case cases[] = {
      {0, false, false},
      {headless::kModShift, true, false},
      {headless::kModControl, false, true},
      {headless::kModShift | headless::kModControl, true, true},
  };
  for (const Case& c : cases) {
    events_.Clear();
    ASSERT_TRUE(headless::KeyDown(platform::kVkLeft, c.modifiers));
    ASSERT_EQ(events_.events.size(), 1u);
    EXPECT_EQ(events_.events[0].kind, WindowEventKind::kKeyDown);
    EXPECT_EQ(events_.events[0].code, platform::kVkLeft);
    EXPECT_EQ(events_.events[0].shift, c.shift);
    EXPECT_EQ(events_.events[0].control_key, c.control);
    // The call has released its modifiers by now, so only the recorded event can show that they
    // were down.
    EXPECT_EQ(platform::GetKeyState(platform::kVkShift), 0);
    EXPECT_EQ(platform::GetKeyState(platform::kVkControl), 0);
  }
  // The key itself is down during its message; a key held stays down.
  std::vector<int16_t> left_state;
  // The callback runs while the message is being handled, the only time at which the key reads as
  // down.
  events_.OnEach(WindowEventKind::kKeyDown,
                 [&](const kptest::WindowEvent&) { left_state.push_back(platform::GetKeyState(platform::kVkLeft)); });
  // Unlike a modifier passed to KeyDown, a key set this way stays down after later key messages,
  // until it is released.
  headless::SetKeyDown(platform::kVkShift, true);
  headless::KeyDown(platform::kVkLeft);
  ASSERT_EQ(left_state.size(), 1u);
  // A key that is down has the top bit of the 16-bit state set, which makes the value negative.
  EXPECT_LT(left_state[0], 0);
  EXPECT_TRUE(events_.events.back().shift);
  EXPECT_LT(platform::GetKeyState(platform::kVkShift), 0);
  EXPECT_EQ(platform::GetKeyState(platform::kVkLeft), 0);
  // A code beyond the range of keys reads as up.
  EXPECT_EQ(platform::GetKeyState(100000), 0);
}

TEST_F(InputTest, PressingAKeyTypesItsCharacter) {
  struct Case {
    uint32_t key;
    uint32_t modifiers;
    int character;  // -1: none
  };
  // Control with a letter types its place in the alphabet, so A gives 1. Function keys, arrows and
  // Shift alone type nothing.
  const Case cases[] = {
      {'A', 0, 'a'},
      {'A', headless::kModShift, 'A'},
      {'A', headless::kModControl, 1},
      {'7', 0, '7'},
      {'1', headless::kModShift, '!'},
      {platform::kVkSpace, 0, ' '},
      {platform::kVkReturn, 0, 13},
      {platform::kVkEscape, 0, 27},
      {platform::kVkBack, 0, 8},
      {platform::kVkF1, 0, -1},
      {platform::kVkLeft, 0, -1},
      {platform::kVkShift, 0, -1},
  };
  for (const Case& c : cases) {
    events_.Clear();
    ASSERT_TRUE(headless::PressKey(c.key, c.modifiers));
    // A key without a character still counts as pressed but leaves only its key message; the
    // others add one character message after it.
    ASSERT_EQ(events_.events.size(), c.character < 0 ? 1u : 2u) << c.key;
    EXPECT_EQ(events_.events[0].kind, WindowEventKind::kKeyDown);
    EXPECT_EQ(events_.events[0].code, c.key);
    if (c.character >= 0) {
      EXPECT_EQ(events_.events[1].kind, WindowEventKind::kChar);
      EXPECT_EQ(events_.events[1].code, static_cast<uint32_t>(c.character)) << c.key;
      // The modifier is still held when the character arrives, not just during the key message.
      EXPECT_EQ(events_.events[1].shift, (c.modifiers & headless::kModShift) != 0);
    }
  }
}

TEST_F(InputTest, TheCharacterGoesToTheWindowThatGotTheKey) {
  kptest::WindowEvents other;
  platform::WindowCreateParams p;
  p.parent = top_;
  p.style = platform::kWsVisible;
  p.handler = &other;
  WindowHandle edit_like = platform::MakeWindow(p);
  // The focus moves between the key message and its character, as when a key opens an edit field.
  // The character must still follow the key, or the new field would start with a stray letter.
  events_.OnEach(WindowEventKind::kKeyDown, [&](const kptest::WindowEvent&) { platform::SetFocus(edit_like); });
  headless::PressKey('B');
  ASSERT_EQ(events_.events.size(), 2u);
  EXPECT_EQ(events_.events[1].kind, WindowEventKind::kChar);
  EXPECT_TRUE(other.events.empty());
  EXPECT_EQ(platform::GetFocus(), edit_like);
  // Destroyed here and not left to TearDown, because its handler is a local that is gone by then.
  platform::DestroyWindow(edit_like);
}

TEST_F(InputTest, ClicksCarryTheirButtonAndKeyFlags) {
  struct Case {
    headless::MouseButton button;
    uint32_t modifiers;
    WindowEventKind kind;
    uint32_t flags;
  };
  const Case cases[] = {
      {headless::MouseButton::kLeft, 0, WindowEventKind::kLButtonDown, platform::kMkLButton},
      {headless::MouseButton::kLeft, headless::kModControl, WindowEventKind::kLButtonDown,
       platform::kMkLButton | platform::kMkControl},
      {headless::MouseButton::kRight, headless::kModShift, WindowEventKind::kRButtonDown,
       platform::kMkRButton | platform::kMkShift},
      {headless::MouseButton::kRight, headless::kModControl, WindowEventKind::kRButtonDown,
       platform::kMkRButton | platform::kMkControl},
  };
  for (const Case& c : cases) {
    events_.Clear();
    ASSERT_TRUE(headless::Click(playground_, {40, 25}, c.button, c.modifiers));
    ASSERT_EQ(events_.events.size(), 1u);
    EXPECT_EQ(events_.events[0].kind, c.kind);
    // The flags join the button with the key held: the left button with Control gives kMkLButton
    // and kMkControl together.
    EXPECT_EQ(events_.events[0].code, c.flags);
    EXPECT_EQ(events_.events[0].point, (Point{40, 25}));
    EXPECT_EQ(events_.events[0].control_key, (c.modifiers & headless::kModControl) != 0);
  }
  // A click at a point of the host lands in the playground's client coordinates:
  // its client area starts at (3, 121) of the host.
  events_.Clear();
  // Subtracting the client origin gives the expected point: 53 - 3 = 50 and 141 - 121 = 20.
  ASSERT_TRUE(headless::ClickAt(top_, {53, 141}));
  ASSERT_EQ(events_.events.size(), 1u);
  EXPECT_EQ(events_.events[0].point, (Point{50, 20}));
  // Clicks move neither the focus nor the activation of a window of the host.
  platform::SetFocus(nullptr);
  // The focus was cleared first, so a click that took it would show.
  headless::Click(playground_, {1, 1});
  EXPECT_EQ(platform::GetFocus(), nullptr);
  EXPECT_EQ(platform::GetActiveWindow(), nullptr);
}

TEST_F(InputTest, ATypedLineEndsWithEnterInTheEdit) {
  platform::WindowCreateParams p;
  p.kind = platform::WindowKind::kEdit;
  p.parent = top_;
  // kEsWantReturn lets Enter break the line in a multiline edit.
  p.style = platform::kWsVisible | platform::kEsMultiline | platform::kEsWantReturn;
  p.rect = {0, 0, 300, 100};
  WindowHandle edit = platform::MakeWindow(p);
  platform::SetFocus(edit);
  ASSERT_TRUE(headless::TypeLine("Ann"));
  ASSERT_TRUE(headless::TypeText("x"));
  // Enter is stored as a carriage return and a line feed, and the x after them shows that typing
  // goes on in the new line.
  EXPECT_EQ(platform::GetWindowCaption(edit), "Ann\r\nx");
}

}  // namespace
