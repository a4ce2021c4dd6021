// Edit controls: appending through the selection, selection rules, the text
// limit, typing, wrapping into lines, and the vertical scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_model/window_model.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "tests/support/window_events.h"

namespace {

using platform::Rect;
using platform::WindowHandle;
namespace headless = platform::headless;

// The conversation window's input line: multi-line, auto-scrolling, wants Enter.
constexpr uint32_t kInputLineStyle = platform::kWsVisible | platform::kWsVScroll | platform::kEsMultiline |
                                     platform::kEsAutoVScroll | platform::kEsWantReturn;

// Each test gets a fresh top-level window as parent and makes its edits inside it. No focus is set
// here, so a test that types must first give its edit the focus, because TypeChar names no window.
class EditTest : public testing::Test {
 protected:
  void SetUp() override { top_ = platform::MakeTopLevelWindow(640, 480); }
  void TearDown() override { headless::DestroyAllWindows(); }

  // An edit of width by height pixels (window rectangle).
  WindowHandle Edit(int32_t width, int32_t height, uint32_t style = kInputLineStyle, std::string text = {}) {
    platform::WindowCreateParams p;
    p.kind = platform::WindowKind::kEdit;
    p.style = style;
    p.rect = {0, 0, width, height};
    p.parent = top_;
    p.id = 1003;
    p.caption = std::move(text);
    return platform::MakeWindow(p);
  }

  // Start and end are ordered, while the caret sits at whichever end the selection was drawn to.
  // That is why the caret is kept apart and compared too.
  struct Selection {
    int32_t start, end, caret;
    friend bool operator==(const Selection&, const Selection&) = default;
  };
  // Gathers the range and the caret into one value, so a single comparison covers all three.
  static Selection Sel(WindowHandle e) {
    Selection s{};
    platform::EditGetSel(e, &s.start, &s.end);
    s.caret = platform::EditGetCaret(e);
    return s;
  }

  WindowHandle top_ = nullptr;
};

// shown is advanced before the piece is inserted, so every position asked for lies past the
// current end: 9 while the text is empty, 14 while it holds 9 characters, 16 while it holds 14.
// Each must be clamped to the end, or the pieces would not follow one another. The final line
// break opens an empty third line.
TEST_F(EditTest, AppendingAtAPositionPastTheEndAddsAtTheEnd) {
  WindowHandle e = Edit(400, 200);
  ASSERT_TRUE(platform::SetWindowCaption(e, ""));
  int32_t shown = 0;
  for (std::string piece : {"Hi\r\nthere", ", you", "\r\n"}) {
    shown += static_cast<int32_t>(piece.size());
    ASSERT_TRUE(platform::EditSetSel(e, shown, shown));
    ASSERT_TRUE(platform::EditScrollCaret(e));
    ASSERT_TRUE(platform::EditReplaceSel(e, piece));
  }
  EXPECT_EQ(platform::GetWindowCaption(e), "Hi\r\nthere, you\r\n");
  EXPECT_EQ(Sel(e), (Selection{16, 16, 16}));
  EXPECT_EQ(platform::EditGetLineCount(e), 3);
}

// An end of -1 means the end of the text, and positions outside 0 to 10 are clamped. A start of -1
// is special: it removes the selection, while -5 merely clamps to 0.
TEST_F(EditTest, SelectionIsClampedOrderedAndKeepsItsCaretEnd) {
  struct Case {
    int32_t start, end;
    Selection result;
  };
  const Case cases[] = {
      {2, 5, {2, 5, 5}},        {5, 2, {2, 5, 2}},  // the caret is where the selection was drawn to
      {0, -1, {0, 10, 10}},                         // everything
      {100, 100, {10, 10, 10}}, {-5, 3, {0, 3, 3}}, {7, 7, {7, 7, 7}},
  };
  for (const Case& c : cases) {
    WindowHandle e = Edit(400, 200, kInputLineStyle, "0123456789");
    ASSERT_TRUE(platform::EditSetSel(e, c.start, c.end));
    EXPECT_EQ(Sel(e), c.result) << c.start << "," << c.end;
    // Removing the selection keeps the caret.
    platform::EditSetSel(e, -1, 0);
    // The range collapses onto the caret and not onto its start or end as such: after {5, 2} it is
    // at 2, after {0, -1} at 10.
    EXPECT_EQ(Sel(e), (Selection{c.result.caret, c.result.caret, c.result.caret}));
    platform::DestroyWindow(e);
  }
}

// The room is the limit less the text that remains once the selection is gone. With limit 6 and
// three of six characters selected, 6 - 3 = 3, so "abcd" goes in as "abc". A single free place
// takes no part of "\r\n", and text already over the limit is kept as it is.
TEST_F(EditTest, ReplacingTheSelectionHonoursTheLimit) {
  struct Case {
    const char* name;
    int32_t limit;
    const char* before;
    int32_t sel_start, sel_end;
    const char* insert;
    const char* after;
  };
  const Case cases[] = {
      {"fits", 20, "abc", 3, 3, "def", "abcdef"},
      {"replaces", 20, "abcdef", 1, 4, "X", "aXef"},
      {"cut at the limit", 10, "12345678", 8, 8, "abcdef", "12345678ab"},
      {"cut to the room the selection leaves", 6, "123456", 0, 3, "abcd", "abc456"},
      {"never half a line break", 9, "12345678", 8, 8, "\r\n", "12345678"},
      {"already over the limit", 4, "123456", 6, 6, "x", "123456"},
      {"0 is the largest limit", 0, "abc", 3, 3, "def", "abcdef"},
  };
  for (const Case& c : cases) {
    WindowHandle e = Edit(400, 200, kInputLineStyle, c.before);
    platform::EditSetLimitText(e, c.limit);
    platform::EditSetSel(e, c.sel_start, c.sel_end);
    // The call succeeds even when the text is cut or nothing goes in, so its result can't be used
    // to detect a full edit.
    ASSERT_TRUE(platform::EditReplaceSel(e, c.insert)) << c.name;
    EXPECT_EQ(platform::GetWindowCaption(e), c.after) << c.name;
    platform::DestroyWindow(e);
  }
  WindowHandle e = Edit(100, 100);
  EXPECT_EQ(platform::EditGetLimitText(e), platform::kEditDefaultLimit);
  platform::EditSetLimitText(e, 0);
  // Setting 0 does not read back as 0: the edit stores the largest limit in its place.
  EXPECT_EQ(platform::EditGetLimitText(e), 0x7FFFFFFE);
}

// Positions count bytes, and a line break takes two of them. Enter at 2 therefore leaves the caret
// at 4, and one backspace takes it from 4 back to 2, so no lone "\r" stays behind.
TEST_F(EditTest, TypedCharactersEditTheTextAtTheCaret) {
  struct Case {
    const char* name;
    const char* before;
    int32_t sel_start, sel_end;
    std::vector<uint8_t> typed;
    const char* after;
    int32_t caret;
  };
  const Case cases[] = {
      {"letters", "", 0, 0, {'a', 'b'}, "ab", 2},
      {"enter makes a line break", "ab", 2, 2, {13}, "ab\r\n", 4},
      {"backspace takes a whole line break", "ab\r\n", 4, 4, {8}, "ab", 2},
      {"backspace at the start", "ab", 0, 0, {8}, "ab", 0},
      {"backspace takes the selection", "abcd", 1, 3, {8}, "ad", 1},
      {"typing replaces the selection", "abcd", 1, 3, {'X'}, "aXd", 2},
      {"other control characters type nothing", "ab", 2, 2, {1, 27, 127}, "ab", 2},
      {"typing in the middle", "ad", 1, 1, {'b', 'c'}, "abcd", 3},
  };
  for (const Case& c : cases) {
    WindowHandle e = Edit(400, 200, kInputLineStyle, c.before);
    platform::SetFocus(e);
    platform::EditSetSel(e, c.sel_start, c.sel_end);
    // TypeChar reports success for control characters that type nothing as well, so only the text
    // and caret checks below tell whether a character had an effect.
    for (uint8_t ch : c.typed) ASSERT_TRUE(headless::TypeChar(ch)) << c.name;
    EXPECT_EQ(platform::GetWindowCaption(e), c.after) << c.name;
    EXPECT_EQ(platform::EditGetCaret(e), c.caret) << c.name;
    platform::DestroyWindow(e);
  }
}

// Typing does not cut to fit as EditReplaceSel does. With four characters and a limit of 5, Enter
// is refused whole, then '5' takes the last place and '6' is refused.
TEST_F(EditTest, TypingIsRefusedWholeAtTheLimitAndOnAReadOnlyEdit) {
  WindowHandle e = Edit(400, 200, kInputLineStyle, "1234");
  platform::SetFocus(e);
  platform::EditSetLimitText(e, 5);
  platform::EditSetSel(e, 4, 4);
  headless::TypeChar(13);  // a line break needs two places
  headless::TypeChar('5');
  headless::TypeChar('6');
  EXPECT_EQ(platform::GetWindowCaption(e), "12345");

  ASSERT_TRUE(platform::EditSetReadOnly(e, true));
  EXPECT_TRUE(platform::EditIsReadOnly(e));
  // The limit is raised so that there is room again; what stops the typing below can then only be
  // the read-only state.
  platform::EditSetLimitText(e, 100);
  headless::TypeChar('x');
  headless::TypeChar(8);
  headless::KeyDown(platform::kVkDelete);
  EXPECT_EQ(platform::GetWindowCaption(e), "12345");
  // The program's own output still goes in.
  platform::EditReplaceSel(e, "!");
  EXPECT_EQ(platform::GetWindowCaption(e), "12345!");
}

// The handler sees a character before the edit does, and its answer decides whether the edit acts
// on it. Both characters are recorded, but only 'b' reaches the text. The handler is a local that
// ends before TearDown, so the window can't be left for TearDown to destroy.
TEST_F(EditTest, AHandlerThatTakesACharacterKeepsItFromTheEdit) {
  kptest::WindowEvents events;
  WindowHandle e = Edit(400, 200);
  platform::SetWindowHandler(e, &events);
  platform::SetFocus(e);
  events.handled = true;
  headless::TypeChar('a');
  events.handled = false;
  headless::TypeChar('b');
  EXPECT_EQ(platform::GetWindowCaption(e), "b");
  EXPECT_EQ(events.events.size(), 2u);
  platform::DestroyWindow(e);  // before its handler goes
}

TEST_F(EditTest, KeysMoveTheCaretAndExtendTheSelection) {
  struct Case {
    const char* name;
    int32_t caret;
    uint32_t key;
    uint32_t modifiers;
    Selection result;
  };
  // "ab\r\ncdef": line 0 is "ab", line 1 "cdef" from position 4.
  const Case cases[] = {
      {"left", 2, platform::kVkLeft, 0, {1, 1, 1}},
      {"left over a line break", 4, platform::kVkLeft, 0, {2, 2, 2}},
      {"right over a line break", 2, platform::kVkRight, 0, {4, 4, 4}},
      {"left at the start", 0, platform::kVkLeft, 0, {0, 0, 0}},
      {"shift right extends", 5, platform::kVkRight, headless::kModShift, {5, 6, 6}},
      {"home", 6, platform::kVkHome, 0, {4, 4, 4}},
      {"end", 1, platform::kVkEnd, 0, {2, 2, 2}},
      {"control end", 1, platform::kVkEnd, headless::kModControl, {8, 8, 8}},
      {"up keeps the column", 6, platform::kVkUp, 0, {2, 2, 2}},
      {"down keeps the column", 1, platform::kVkDown, 0, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    WindowHandle e = Edit(400, 200, kInputLineStyle, "ab\r\ncdef");
    platform::SetFocus(e);
    platform::EditSetSel(e, c.caret, c.caret);
    ASSERT_TRUE(headless::KeyDown(c.key, c.modifiers)) << c.name;
    EXPECT_EQ(Sel(e), c.result) << c.name;
    platform::DestroyWindow(e);
  }
  WindowHandle e = Edit(400, 200, kInputLineStyle, "ab\r\ncd");
  platform::SetFocus(e);
  platform::EditSetSel(e, 2, 2);
  // The delete key also takes a line break as one unit: a single press at position 2 removes both
  // "\r" and "\n" and joins the lines.
  headless::KeyDown(platform::kVkDelete);
  EXPECT_EQ(platform::GetWindowCaption(e), "abcd");
}

// First checks the layout function alone, in columns, then an edit that derives its columns from
// its width in pixels. A line's start and end leave out the line break or blank that ended it, so
// the pieces cut out below contain neither.
TEST_F(EditTest, TextWrapsAtBlanksAndLineBreaks) {
  struct Case {
    const char* text;
    int32_t columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 10, {""}},
      {"one\r\ntwo", 10, {"one", "two"}},
      {"one\r\n", 10, {"one", ""}},
      {"hello world again", 11, {"hello world", "again"}},  // a blank at the column breaks there
      {"hello world", 8, {"hello", "world"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // a long word is cut
      {"abcd efgh", 4, {"abcd", "efgh"}},         // the blank ends the line
      {"abcd ", 4, {"abcd"}},                     // and makes no empty line after it
      {"a b c d", 0, {"a b c d"}},                // no wrapping
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    std::vector<std::string> got;
    for (const platform::EditLine& line : platform::LayoutEditText(text, c.columns)) {
      got.push_back(text.substr(line.start, line.end - line.start));
    }
    EXPECT_EQ(got, c.lines) << '"' << c.text << "\" in " << c.columns;
  }
  // An edit wraps at its formatting rectangle's width: 160 pixels hold 20 characters.
  WindowHandle e = Edit(160, 100, kInputLineStyle & ~platform::kWsVScroll, "aaaa bbbb cccc dddd eeee ffff");
  EXPECT_EQ(platform::EditGetLineCount(e), 2);
  EXPECT_EQ(platform::EditLineFromChar(e, 20), 1);
  ASSERT_TRUE(platform::EditSetRectNP(e, {0, 0, 80, 100}));  // 10 characters
  // Ten characters hold two words of four and the blank between them, so the six words take three
  // lines.
  EXPECT_EQ(platform::EditGetLineCount(e), 3);
  // A new client size gives the formatting rectangle back its full size.
  platform::MoveWindow(e, 0, 0, 240, 100, false);
  Rect format;
  platform::EditGetRect(e, &format);
  EXPECT_EQ(format, (Rect{0, 0, 240, 100}));
  // 240 pixels hold 30 characters, enough for all 29 of the text.
  EXPECT_EQ(platform::EditGetLineCount(e), 1);
}

// Shown and active are separate states: a shown bar takes its width from the client area even
// while there is nothing to scroll, and becomes active only once there are more lines than fit in
// view.
TEST_F(EditTest, ScrollBarShowsHidesAndBecomesActiveWhenTheTextExceedsTheView) {
  // 160 by 48 pixels: three lines in view.
  WindowHandle e = Edit(160, 48);
  Rect client;
  platform::GetClientRect(e, &client);
  EXPECT_EQ(client.right, 160 - platform::kScrollBarWidth);
  ASSERT_TRUE(platform::ShowScrollBar(e, false));
  EXPECT_FALSE(platform::IsScrollBarShown(e));
  platform::GetClientRect(e, &client);
  EXPECT_EQ(client, (Rect{0, 0, 160, 48})) << "a hidden bar gives its width back";
  EXPECT_EQ(platform::EditGetVisibleLineCount(e), 3);

  ASSERT_TRUE(platform::ShowScrollBar(e, true));
  EXPECT_TRUE(platform::IsScrollBarShown(e));
  struct Step {
    const char* append;
    int32_t lines;
    bool active;
    int32_t first_visible;
  };
  const Step steps[] = {
      {"one", 1, false, 0},
      {"\r\ntwo\r\nthree", 3, false, 0},
      {"\r\nfour", 4, true, 1},  // the caret's line is scrolled into view
      {"\r\nfive", 5, true, 2},
  };
  // 100000 is past the end and is clamped to it, so each step appends. The first visible line is
  // the line count less the three in view: 4 - 3 = 1, then 5 - 3 = 2.
  for (const Step& s : steps) {
    platform::EditSetSel(e, 100000, 100000);
    platform::EditReplaceSel(e, s.append);
    EXPECT_EQ(platform::EditGetLineCount(e), s.lines) << s.append;
    EXPECT_EQ(platform::IsScrollBarActive(e), s.active) << s.append;
    EXPECT_EQ(platform::EditGetFirstVisibleLine(e), s.first_visible) << s.append;
  }
  platform::EditSetSel(e, 0, 0);
  platform::EditScrollCaret(e);
  EXPECT_EQ(platform::EditGetFirstVisibleLine(e), 0);
  // A hidden bar is never active.
  platform::ShowScrollBar(e, false);
  // The text still has more lines than fit in view, so it is the hiding alone that makes the bar
  // inactive.
  EXPECT_FALSE(platform::IsScrollBarActive(e));
}

TEST_F(EditTest, AClickGivesTheEditTheFocusAndPlacesTheCaret) {
  WindowHandle e = Edit(400, 200, kInputLineStyle, "first\r\nsecond line");
  ASSERT_EQ(platform::GetFocus(), nullptr);
  // Line 1, after four characters (x 32 is the boundary after "seco").
  ASSERT_TRUE(headless::Click(e, {30, 20}));
  EXPECT_EQ(platform::GetFocus(), e);
  EXPECT_EQ(platform::EditGetCaret(e), 7 + 4);
  // Past the end of a line: the line's end.
  headless::Click(e, {390, 2});
  // "first" is only 40 pixels wide, so x 390 is clamped to the end of that line and does not run
  // on into the next.
  EXPECT_EQ(platform::EditGetCaret(e), 5);
}

// A window of another kind is refused without side effects: the setters return false, the line
// count is 0, and the caption stays empty after the attempted insertion.
TEST_F(EditTest, EditCallsRefuseOtherKinds) {
  platform::WindowCreateParams p;
  p.parent = top_;
  p.style = platform::kWsVisible;
  WindowHandle generic = platform::MakeWindow(p);
  EXPECT_FALSE(platform::EditSetSel(generic, 0, 0));
  EXPECT_FALSE(platform::EditReplaceSel(generic, "x"));
  EXPECT_FALSE(platform::EditSetLimitText(generic, 5));
  EXPECT_EQ(platform::EditGetLineCount(generic), 0);
  EXPECT_EQ(platform::GetWindowCaption(generic), "");
}

}  // namespace
