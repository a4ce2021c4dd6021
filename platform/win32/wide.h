// Texts at the 16-bit interfaces of Windows: the system's texts are code
// page 1252 bytes (platform/text.h), Windows' wide calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline std::wstring Wide(std::string_view text) {
  const std::u16string wide = Utf16From1252(text);
  return std::wstring(wide.begin(), wide.end());
}

inline std::string Narrow(std::wstring_view text) {
  return Cp1252FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

}  // namespace platform::win32
