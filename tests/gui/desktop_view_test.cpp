// The desktop view's pieces that need no display: GDK key values as virtual
// keys, the characters keys type, an edit's text as a text view shows it, and
// the answer of a message box closed without a button.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/edit_mirror.h"
#include "platform/gtk/gtk_message_box.h"
#include "platform/gtk/key_codes.h"
#include "platform/messages.h"

namespace {

using platform::gtk::ControlCharacterOf;
using platform::gtk::ShownEditChange;
using platform::gtk::ShownEditPosition;
using platform::gtk::ShownEditText;
using platform::gtk::VirtualKeyOf;

// Letters fold to upper case and the tested left or right modifiers share one code. Keypad digits
// have codes of their own, while keypad Enter and keypad Left answer like the main keys. 0 means
// the key has no virtual key here.
TEST(DesktopKeys, KeyValuesBecomeTheVirtualKeysTheRunTimeExpects) {
  struct Case {
    unsigned keyval;
    uint32_t virtual_key;
  };
  // Function keys and keypad digits count up from their first code: F12 is 112 + 11 = 123, F24 is
  // 112 + 23 = 135, and keypad 9 is 96 + 9 = 105.
  const Case cases[] = {
      {GDK_KEY_a, 'A'},        {GDK_KEY_Z, 'Z'},          {GDK_KEY_7, '7'},          {GDK_KEY_Return, 13},
      {GDK_KEY_KP_Enter, 13},  {GDK_KEY_Escape, 27},      {GDK_KEY_space, 32},       {GDK_KEY_Left, 37},
      {GDK_KEY_Up, 38},        {GDK_KEY_Right, 39},       {GDK_KEY_Down, 40},        {GDK_KEY_Shift_R, 16},
      {GDK_KEY_Control_L, 17}, {GDK_KEY_F1, 112},         {GDK_KEY_F12, 123},        {GDK_KEY_F24, 135},
      {GDK_KEY_KP_0, 96},      {GDK_KEY_KP_9, 105},       {GDK_KEY_KP_Add, 107},     {GDK_KEY_KP_Left, 37},
      {GDK_KEY_semicolon, 186}, {GDK_KEY_slash, 191},     {GDK_KEY_apostrophe, 222}, {GDK_KEY_Delete, 46},
      {GDK_KEY_BackSpace, 8},  {GDK_KEY_ISO_Left_Tab, 9}, {GDK_KEY_Alt_L, 0},        {GDK_KEY_Super_L, 0},
      {GDK_KEY_exclam, 0},  // shifted: the key's unshifted value is asked for
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.keyval), c.virtual_key) << std::hex << c.keyval;
}

TEST(DesktopKeys, KeysAnInputMethodLeavesTypeTheirControlCharacters) {
  struct Case {
    unsigned keyval;
    bool control;
    uint8_t character;
  };
  // With Control held, a letter of either case gives its place in the alphabet, so a is 1 and Z is
  // 26. Control turns Return from 13 into 10. 0 means no control character, as for a plain letter,
  // an arrow or Control with a digit.
  const Case cases[] = {
      {GDK_KEY_Return, false, 13}, {GDK_KEY_Return, true, 10}, {GDK_KEY_Escape, false, 27}, {GDK_KEY_BackSpace, false, 8},
      {GDK_KEY_Tab, false, 9},     {GDK_KEY_a, true, 1},       {GDK_KEY_Z, true, 26},       {GDK_KEY_a, false, 0},
      {GDK_KEY_Left, false, 0},    {GDK_KEY_5, true, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlCharacterOf(c.keyval, c.control), c.character) << std::hex << c.keyval;
}

TEST(DesktopEdit, TheTextIsShownInUtf8WithLineFeeds) {
  EXPECT_EQ(ShownEditText("Hi\r\nthere\rend\n"), "Hi\nthere\nend\n");
  // Byte 80 is the euro sign in Windows-1252 but a control code in Latin-1, so this fixes which
  // table the bytes are read with.
  EXPECT_EQ(ShownEditText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
  // Positions count characters, a CR LF as one.
  const std::string text = "ab\r\n\xE9z";
  struct Case {
    int32_t position;
    int32_t shown;
  };
  // The CR LF takes bytes 2 and 3, so position 3, between the two, is shown at 2 and position 4 at
  // 3. The accented letter counts as one although it takes two bytes in UTF-8. Positions past the
  // end or below 0 are held to 5 and 0.
  const Case cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {99, 5}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(ShownEditPosition(text, c.position), c.shown) << c.position;
}

TEST(DesktopEdit, AnAdditionIsAppendedAnythingElseShownAgain) {
  // When append is true, shown holds just the added part; when false, it holds the whole new text,
  // which replaces what the view has. Equal texts count as an empty addition.
  struct Case {
    std::string old_text, new_text;
    bool append;
    std::string shown;
  };
  const Case cases[] = {
      {"Hello", "Hello, Ann\r\n", true, ", Ann\n"},
      {"", "\xE9", true, "\xC3\xA9"},
      {"line\r", "line\r\nmore", false, "line\nmore"},  // the CR becomes half of a CR LF
      {"old lines\r\nnew", "lines\r\nnew!", false, "lines\nnew!"},  // the front cut under the limit
      {"typed", "type", false, "type"},                              // a backspace
      {"same", "same", true, ""},
  };
  for (const Case& c : cases) {
    const platform::gtk::EditTextChange change = ShownEditChange(c.old_text, c.new_text);
    EXPECT_EQ(change.append, c.append) << c.new_text;
    EXPECT_EQ(change.shown, c.shown) << c.new_text;
  }
}

TEST(DesktopMessageBox, ClosingABoxAnswersAsItsEscape) {
  // The icon bits share the word with the button set and must not affect the answer.
  EXPECT_EQ(platform::gtk::ClosedMessageBoxAnswer(platform::kMbOk | platform::kMbIconExclamation), platform::kIdOk);
  EXPECT_EQ(platform::gtk::ClosedMessageBoxAnswer(platform::kMbOkCancel), platform::kIdCancel);
  EXPECT_EQ(platform::gtk::ClosedMessageBoxAnswer(platform::kMbYesNo | platform::kMbIconQuestion), platform::kIdNo);
}

}  // namespace
