// How the debugger hands texts back to a host: into the caller's buffers.
#pragma once

#include <cstdint>
#include <string_view>

// The largest buffer a text copied whole (without a length) needs: the task
// name of the status, the names of an object's information record and the
// display texts of gaggle items are cut to one character less and always get
// their terminating zero.
inline constexpr int32_t kpDebuggerWholeTextSize = 256;

// Copies as the C library's strncpy does: at most `length` bytes, the rest of
// the buffer filled with zero bytes, no terminator when the text is `length`
// characters or longer. Nothing for a null buffer or a length of 0 or less.
// Returns the text's full length.
int32_t kpCopyText(std::string_view text, char* buffer, int32_t length);

// The text "<unknown>" copied into the buffer as kpCopyText does: what a
// getter leaves when it finds nothing.
void kpPrefillUnknown(char* buffer, int32_t length);

// Copies the text and its terminating zero, cut to kpDebuggerWholeTextSize - 1
// characters. Nothing for a null buffer.
void kpCopyWholeText(std::string_view text, char* buffer);
