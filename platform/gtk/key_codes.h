// GDK key values as the virtual-key codes the run time expects, and the
// control characters a key types that an input method does not.
#pragma once

#include <cstdint>

namespace platform::gtk {

// The virtual-key code of a key, from the key value its key gives without
// shift or other levels (so shift-1 is the 1 key and shift-; the ; key):
// letters and digits their upper-case ASCII codes, a table for named keys,
// F1 to F24, the keypad and the punctuation keys of a US layout. 0 for a key
// that has none (the Alt and Super keys among them: keys with Alt are the
// system's, not the window's).
uint32_t VirtualKeyOf(uint32_t unshifted_keyval);

// The character a key types that an input method leaves alone: Enter 13 (10
// with control), Escape 27, backspace 8, tab 9, and control with a letter the
// control code 1 to 26. 0 for any other key.
uint8_t ControlCharacterOf(uint32_t keyval, bool control);

}  // namespace platform::gtk
