// What the string commands (commands/string_commands.cpp) build texts by:
// the cap on a text's length and DISSECT STRING's rule, for the commands and
// their tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest text PREPEND and APPEND STRING build; a longer one raises
// kLowMemory instead of growing without bound.
inline constexpr size_t kpMaxStringLength = size_t{16} * 1024 * 1024;

// DISSECT STRING's rule, positions counted from 1: the empty text when both
// positions lie below 1, or both beyond the text's end (or the text is
// empty); else each is clamped to the text, and the characters from `a` to
// `b` are given, in reverse order when b < a.
std::string kpDissectText(std::string_view text, int32_t a, int32_t b);
