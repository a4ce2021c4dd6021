// The player's input script and key names.
#include <gtest/gtest.h>

#include <string>

#include "apps/kelpie/input_script.h"
#include "apps/kelpie/key_names.h"
#include "platform/windows_input.h"

namespace kelpie {
namespace {

// Tests the two parsers behind --input directly, without starting a player. ParseKeyName turns a
// name into a virtual key and modifiers, and ParseInputScript turns a whole script into events,
// where a key event carries the same KeyStroke. Good input is compared field by field; bad input
// must give no key, or an error that names the line.
TEST(PlayerKeyNames, NamesGiveKeysAndModifiers) {
  struct Case {
    const char* name;
    uint32_t key;
    uint32_t modifiers;
  };
  // Case doesn't matter, and a capital letter implies no shift: "A" and "a" both give 'A' with
  // modifiers 0. Modifier prefixes may come in either order, and function keys count up from F1,
  // so F12 is kVkF1 + 11.
  const Case cases[] = {
      {"A", 'A', 0},
      {"a", 'A', 0},
      {"shift-A", 'A', kShiftHeld},
      {"7", '7', 0},
      {"F1", platform::kVkF1, 0},
      {"f12", platform::kVkF1 + 11, 0},
      {"return", platform::kVkReturn, 0},
      {"Escape", platform::kVkEscape, 0},
      {"space", platform::kVkSpace, 0},
      {"backspace", platform::kVkBack, 0},
      {"left arrow", platform::kVkLeft, 0},
      {"shift-ctrl-left arrow", platform::kVkLeft, kShiftHeld | kControlHeld},
      {"ctrl-shift-down arrow", platform::kVkDown, kShiftHeld | kControlHeld},
      {"ctrl-up arrow", platform::kVkUp, kControlHeld},
      {"right arrow", platform::kVkRight, 0},
  };
  for (const Case& c : cases) {
    const auto stroke = ParseKeyName(c.name);
    // ASSERT, because the stroke is dereferenced right below.
    ASSERT_TRUE(stroke) << c.name;
    EXPECT_EQ(stroke->virtual_key, c.key) << c.name;
    EXPECT_EQ(stroke->modifiers, c.modifiers) << c.name;
  }
  // Refused are a prefix without a key, a modifier given twice, function keys outside 1 to 12 or
  // with a leading zero, and an arrow without its full name.
  for (const char* bad : {"", "shift-", "shift-shift-A", "ctrl-ctrl-B", "F0", "F13", "F01", "left", "leftarrow",
                          "AB", "!", "shift", "ctrl-"}) {
    EXPECT_FALSE(ParseKeyName(bad)) << "[" << bad << "]";
  }
}

TEST(PlayerScript, ReadsEveryEvent) {
  // The lines also vary in form: a CRLF ending, leading blanks, blanks around the comma, a
  // negative coordinate, and two events on the same tick 3.
  const ParsedScript script = ParseInputScript(
      "# a comment\n"
      "\n"
      "0 click 10,20\r\n"
      "  3 ctrl-click -4 , 5\n"
      "3 right-click 1,2\n"
      "4 ctrl-right-click 0,0\n"
      "5 key shift-ctrl-left arrow\n"
      "6 type  two  blanks \n"
      "6 type caf\xc3\xa9\n"
      "7 play\n"
      "8 stop\n"
      "9 ok\n");
  ASSERT_TRUE(script.ok) << script.error;
  // Twelve lines less the comment and the blank one leave ten events. The checks below index up to
  // 9, so a wrong count has to stop the test here.
  ASSERT_EQ(script.events.size(), 10u);
  using Kind = InputEvent::Kind;
  const auto& e = script.events;
  EXPECT_EQ(e[0].kind, Kind::kClick);
  EXPECT_EQ(e[0].tick, 0);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[0].x, 10);
  EXPECT_EQ(e[0].y, 20);
  EXPECT_FALSE(e[0].ctrl);
  EXPECT_FALSE(e[0].right);
  EXPECT_EQ(e[1].tick, 3);
  EXPECT_EQ(e[1].x, -4);
  EXPECT_EQ(e[1].y, 5);
  EXPECT_TRUE(e[1].ctrl);
  EXPECT_FALSE(e[1].right);
  EXPECT_TRUE(e[2].right);
  EXPECT_FALSE(e[2].ctrl);
  EXPECT_TRUE(e[3].right);
  EXPECT_TRUE(e[3].ctrl);
  EXPECT_EQ(e[4].kind, Kind::kKey);
  EXPECT_EQ(e[4].key, (KeyStroke{platform::kVkLeft, kShiftHeld | kControlHeld}));
  EXPECT_EQ(e[5].kind, Kind::kType);
  EXPECT_EQ(e[5].text, " two  blanks ");  // everything after the one blank behind "type"
  EXPECT_EQ(e[6].text, "caf\xe9");        // UTF-8 in the file, code page 1252 typed
  EXPECT_EQ(e[7].kind, Kind::kPlay);
  EXPECT_EQ(e[8].kind, Kind::kStop);
  EXPECT_EQ(e[9].kind, Kind::kOk);
  EXPECT_EQ(e[9].line, 12);
}

TEST(PlayerScript, RefusesBadLinesWithTheirNumber) {
  // Ticks take no sign, though coordinates may be negative. 99999999999 doesn't fit in 32 bits and
  // must be refused, not wrapped.
  const std::pair<const char*, const char*> cases[] = {
      {"x click 1,2", "line 1: \"x\" is not a tick"},
      {"-1 play", "line 1: \"-1\" is not a tick"},
      {"+1 play", "line 1: \"+1\" is not a tick"},
      {"5 play\n4 stop", "line 2: tick 4 comes before the tick 5"},
      {"1 click 1", "line 1: click needs a point X,Y"},
      {"1 click 1,", "line 1: click needs a point X,Y"},
      {"1 click 1,2,3", "line 1: click needs a point X,Y"},
      {"1 click 1,99999999999", "line 1: click needs a point X,Y"},
      {"1 double-click 1,2", "line 1: unknown event \"double-click\""},
      {"# c\n\n1 key shift-", "line 3: \"shift-\" is not a key name"},
      {"1 key", "line 1: \"\" is not a key name"},
      {"1 type", "line 1: type needs a text"},
      {"1 type ", "line 1: type needs a text"},
      {"1 play now", "line 1: play takes nothing after it"},
      {"7", "line 1: a tick without an event"},
  };
  for (const auto& [text, error] : cases) {
    const ParsedScript script = ParseInputScript(text);
    EXPECT_FALSE(script.ok) << text;
    // One bad line voids the whole script: in "5 play\n4 stop" the good first line leaves no event
    // either.
    EXPECT_TRUE(script.events.empty()) << text;
    // Only the start of the error is compared, so more text may follow it.
    EXPECT_EQ(script.error.rfind(error, 0), 0u) << text << " gave: " << script.error;
  }
}

// A script without events is valid, and a # behind blanks still starts a comment.
TEST(PlayerScript, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  for (const char* text : {"", "\n\n", "# nothing\n   # indented comment\n"}) {
    const ParsedScript script = ParseInputScript(text);
    EXPECT_TRUE(script.ok) << script.error;
    EXPECT_TRUE(script.events.empty());
  }
}

}  // namespace
}  // namespace kelpie
