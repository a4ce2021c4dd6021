// Key names of the input script: a key by name, with "shift-" and "ctrl-"
// before it for the keys held with it ("shift-ctrl-left arrow", "A", "F1").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelpie {

// Modifier bits, the same as the headless window system's.
inline constexpr uint32_t kShiftHeld = 0x1;
inline constexpr uint32_t kControlHeld = 0x2;

struct KeyStroke {
  uint32_t virtual_key = 0;
  uint32_t modifiers = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The key and its modifiers; nothing for a name that is not a key. The
// prefixes may come in either order, each once; the key itself is a letter
// (either case) or a digit, F1 to F12, or one of return, escape, space, tab,
// backspace, delete, home, end, left arrow, up arrow, right arrow, down arrow
// (letter case ignored).
std::optional<KeyStroke> ParseKeyName(std::string_view name);

}  // namespace kelpie
