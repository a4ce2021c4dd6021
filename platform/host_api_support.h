// What the files of the platform's C interface (host_api.h) share: handles
// from void* and the copy of a text result into a host's buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/window_handle.h"

namespace platform::host_api {

inline WindowHandle AsWindow(void* window) { return static_cast<WindowHandle>(window); }

// Copies the text cut to size - 1 characters and always terminated (a null
// buffer or a size of 0 takes nothing); returns the full length.
inline int32_t CopyText(std::string_view text, char* buffer, int32_t size) {
  if (buffer != nullptr && size > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

}  // namespace platform::host_api
