// The ids of the child windows the plug-in makes in the window it is given:
// what a user of the page sees and clicks, and what a host or the player
// finds by id.
#pragma once

#include <cstdint>

// Children of the host window.
inline constexpr int32_t kConversationWindowId = 1000;
inline constexpr int32_t kPlaygroundWindowId = 1001;
inline constexpr int32_t kPlayButtonId = 1005;
inline constexpr int32_t kStopButtonId = 1006;
// The run-time error window, a child of the host window while it is open.
inline constexpr int32_t kRuntimeErrorWindowId = 1111;

// Child of the conversation window: the input line.
inline constexpr int32_t kInputEditId = 1003;

// Children of the run-time error window.
inline constexpr int32_t kRuntimeErrorOkId = 1010;
inline constexpr int32_t kRuntimeErrorMessageId = 1011;
inline constexpr int32_t kRuntimeErrorBackgroundId = 1012;
