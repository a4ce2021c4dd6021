/*
 * Copies texts into buffers the host owns, either to a given length with zero filling or whole up
 * to a fixed limit with a terminator.
 */
#include "engine/debugger_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

int32_t kpCopyText(std::string_view text, char* buffer, int32_t length) {
  if (buffer != nullptr && length > 0) {
    const size_t room = static_cast<size_t>(length);
    const size_t copied = std::min(text.size(), room);
    if (copied > 0) std::memcpy(buffer, text.data(), copied);
    std::memset(buffer + copied, 0, room - copied);
  }
  // A result above `length` shows that the text was cut: 9 characters into 4 bytes still give 9.
  return static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

void kpPrefillUnknown(char* buffer, int32_t length) { kpCopyText("<unknown>", buffer, length); }

void kpCopyWholeText(std::string_view text, char* buffer) {
  if (buffer == nullptr) return;
  const size_t copied = std::min(text.size(), static_cast<size_t>(kpDebuggerWholeTextSize - 1));
  if (copied > 0) std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
}
