/*
 * Reads a key name in two steps: modifier prefixes are stripped from the front, then the remainder
 * is looked up as one key. A remainder that matches no key fails the whole name, so misplaced or
 * repeated prefixes need no check of their own.
 */
#include "apps/kelpie/key_names.h"

#include <string>

#include "platform/text.h"
#include "platform/windows_input.h"

namespace kelpie {
namespace {

struct NamedKey {
  std::string_view name;
  uint32_t virtual_key;
};

constexpr NamedKey kNamedKeys[] = {
    {"return", platform::kVkReturn},   {"escape", platform::kVkEscape},     {"space", platform::kVkSpace},
    {"tab", platform::kVkTab},         {"backspace", platform::kVkBack},    {"delete", platform::kVkDelete},
    {"home", platform::kVkHome},       {"end", platform::kVkEnd},           {"left arrow", platform::kVkLeft},
    {"up arrow", platform::kVkUp},     {"right arrow", platform::kVkRight}, {"down arrow", platform::kVkDown},
};

bool TakePrefix(std::string_view* name, std::string_view prefix) {
  // The name must be longer than the prefix, so something is left to be the key; "shift-" alone
  // isn't taken apart and then fails as a key.
  if (name->size() <= prefix.size() || !platform::EqualsNoCase(name->substr(0, prefix.size()), prefix)) return false;
  name->remove_prefix(prefix.size());
  return true;
}

std::optional<uint32_t> KeyCode(std::string_view key) {
  if (key.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(key[0]);
    // Letters and digits use their ASCII code as virtual key, letters in upper case: "a" and "A"
    // both give 65.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return std::nullopt;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (platform::EqualsNoCase(key, named.name)) return named.virtual_key;
  }
  if (key.size() >= 2 && key.size() <= 3 && (key[0] == 'F' || key[0] == 'f')) {
    int number = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    // "F10" gives 10 and so kVkF1 + 9. The test of the first digit refuses "F01", which would
    // otherwise pass as F1.
    if (key[1] != '0' && number >= 1 && number <= 12) return platform::kVkF1 + static_cast<uint32_t>(number - 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> ParseKeyName(std::string_view name) {
  KeyStroke stroke;
  // Each pass takes one prefix not yet seen, so either order works. In "shift-shift-a" the second
  // one stays, and "shift-a" is no key.
  for (bool more = true; more;) {
    more = false;
    if (!(stroke.modifiers & kShiftHeld) && TakePrefix(&name, "shift-")) {
      stroke.modifiers |= kShiftHeld;
      more = true;
    } else if (!(stroke.modifiers & kControlHeld) && TakePrefix(&name, "ctrl-")) {
      stroke.modifiers |= kControlHeld;
      more = true;
    }
  }
  const auto code = KeyCode(name);
  if (!code) return std::nullopt;
  stroke.virtual_key = *code;
  return stroke;
}

}  // namespace kelpie
