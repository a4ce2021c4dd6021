// The name a key task is found by, for a key pressed on the playground
// window or a character typed into the conversation window's input line:
// "shift-", then "ctrl-" as they are held, then "return", "escape" or
// "space" for codes 13, 27 and 32; a virtual key 37 to 40 is "left arrow",
// "up arrow", "right arrow" or "down arrow"; any other code gives the
// character of its low byte (F1, 112, gives "p"), and a zero byte ends the
// name as it ends a text.
#pragma once

#include <cstdint>
#include <string>

enum class kpKeyCode {
  kVirtualKey,  // a key pressed on the playground window
  kCharacter,   // a character typed into the input line
};

std::string KeyTaskName(uint32_t code, kpKeyCode kind, bool shift, bool control);
