/*
 * Turns GDK key values into numbers by two independent lookups that share no state, so they can be
 * called in any order. The first handles runs of consecutive key values by arithmetic and falls
 * back to a linear search of a constant table; the second goes through a switch, then arithmetic
 * on letters. No known key gives 0 in either, so 0 can stand for "nothing".
 */
#include "platform/gtk/key_codes.h"

#include <gdk/gdkkeysyms.h>

namespace platform::gtk {
namespace {

// Several key values may share one virtual key, as Return and the keypad's Enter share 13, so the
// table reads in this direction only.
struct KeyEntry {
  uint32_t keyval;
  uint32_t virtual_key;
};

// Named keys and punctuation, as the virtual-key codes of platform/windows_input.h.
constexpr KeyEntry kNamedKeys[] = {
    {GDK_KEY_BackSpace, 8},      {GDK_KEY_Tab, 9},           {GDK_KEY_ISO_Left_Tab, 9},   {GDK_KEY_Clear, 12},
    {GDK_KEY_Return, 13},        {GDK_KEY_KP_Enter, 13},     {GDK_KEY_Shift_L, 16},       {GDK_KEY_Shift_R, 16},
    {GDK_KEY_Control_L, 17},     {GDK_KEY_Control_R, 17},    {GDK_KEY_Pause, 19},         {GDK_KEY_Caps_Lock, 20},
    {GDK_KEY_Escape, 27},        {GDK_KEY_space, 32},        {GDK_KEY_Page_Up, 33},       {GDK_KEY_Page_Down, 34},
    {GDK_KEY_End, 35},           {GDK_KEY_Home, 36},         {GDK_KEY_Left, 37},          {GDK_KEY_Up, 38},
    {GDK_KEY_Right, 39},         {GDK_KEY_Down, 40},         {GDK_KEY_Select, 41},        {GDK_KEY_Print, 44},
    {GDK_KEY_Insert, 45},        {GDK_KEY_Delete, 46},       {GDK_KEY_Help, 47},          {GDK_KEY_Menu, 93},
    {GDK_KEY_KP_Multiply, 106},  {GDK_KEY_KP_Add, 107},      {GDK_KEY_KP_Separator, 108}, {GDK_KEY_KP_Subtract, 109},
    {GDK_KEY_KP_Decimal, 110},   {GDK_KEY_KP_Divide, 111},   {GDK_KEY_Num_Lock, 144},     {GDK_KEY_Scroll_Lock, 145},
    // The keypad without Num Lock gives the keys it is marked with.
    {GDK_KEY_KP_Home, 36},       {GDK_KEY_KP_Left, 37},      {GDK_KEY_KP_Up, 38},         {GDK_KEY_KP_Right, 39},
    {GDK_KEY_KP_Down, 40},       {GDK_KEY_KP_Page_Up, 33},   {GDK_KEY_KP_Page_Down, 34},  {GDK_KEY_KP_End, 35},
    {GDK_KEY_KP_Begin, 12},      {GDK_KEY_KP_Insert, 45},    {GDK_KEY_KP_Delete, 46},     {GDK_KEY_KP_Space, 32},
    {GDK_KEY_KP_Tab, 9},
    // Punctuation, as on a US keyboard.
    {GDK_KEY_semicolon, 186},    {GDK_KEY_equal, 187},       {GDK_KEY_comma, 188},        {GDK_KEY_minus, 189},
    {GDK_KEY_period, 190},       {GDK_KEY_slash, 191},       {GDK_KEY_grave, 192},        {GDK_KEY_bracketleft, 219},
    {GDK_KEY_backslash, 220},    {GDK_KEY_bracketright, 221}, {GDK_KEY_apostrophe, 222},  {GDK_KEY_less, 226},
};

}  // namespace

uint32_t VirtualKeyOf(uint32_t keyval) {
  // The range checks rely on GDK numbering these keys consecutively: b is one above a and gives
  // 66, and F5 gives 4 + 112 = 116.
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return keyval - GDK_KEY_a + 'A';
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return keyval;
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return keyval;
  // Keypad digits have codes of their own: keypad 3 gives 99, the 3 of the main row 51.
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return keyval - GDK_KEY_KP_0 + 96;
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return keyval - GDK_KEY_F1 + 112;
  for (const KeyEntry& entry : kNamedKeys) {
    if (entry.keyval == keyval) return entry.virtual_key;
  }
  return 0;
}

uint8_t ControlCharacterOf(uint32_t keyval, bool control) {
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return control ? 10 : 13;
    case GDK_KEY_Escape:
      return 27;
    case GDK_KEY_BackSpace:
      return 8;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return 9;
    default:
      break;
  }
  // Shift or Caps Lock can change the key value, so both cases are taken: c and C with control
  // each give 3.
  if (control && keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<uint8_t>(keyval - GDK_KEY_a + 1);
  if (control && keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<uint8_t>(keyval - GDK_KEY_A + 1);
  return 0;
}

}  // namespace platform::gtk
