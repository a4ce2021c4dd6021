// What the files of the platform's C interface (host_api.h) share: handles
// from void*, the check of a place a host gives, and the copy of a text
// result into a host's buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/window_handle.h"

namespace platform::host_api {

inline WindowHandle AsWindow(void* window) { return static_cast<WindowHandle>(window); }

// True when a window at (x, y) of that size has its right and bottom edges
// inside the 32-bit range (a negative size counts as 0).
inline bool PlaceFits(int32_t x, int32_t y, int32_t width, int32_t height) {
  return int64_t{x} + std::max(width, 0) <= INT32_MAX && int64_t{y} + std::max(height, 0) <= INT32_MAX;
}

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
