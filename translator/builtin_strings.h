// The texts of the built-in language 1: error strings (slots 0 to 127) and
// interface strings (slots 0 to 530); the ids not listed hold no text.
#pragma once

#include <cstdint>
#include <span>

struct kpBuiltinText {
  int32_t id;
  const char* text;
};

inline constexpr int32_t kBuiltinErrorSlots = 128;
inline constexpr int32_t kBuiltinInterfaceSlots = 531;

std::span<const kpBuiltinText> BuiltinErrorStrings();
std::span<const kpBuiltinText> BuiltinInterfaceStrings();
