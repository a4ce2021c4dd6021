// The windows the plug-in makes in the window it is given, by their child ids:
// what a user of the page sees and clicks.
#pragma once

#include <cstdint>

namespace kelpie {

inline constexpr int32_t kConversationWindowId = 1000;  // child of the host window
inline constexpr int32_t kInputLineId = 1003;           // child of the conversation window
inline constexpr int32_t kPlaygroundWindowId = 1001;    // child of the host window
inline constexpr int32_t kPlayButtonId = 1005;          // child of the host window
inline constexpr int32_t kStopButtonId = 1006;          // child of the host window
inline constexpr int32_t kErrorWindowId = 1111;         // child of the host window, while open
inline constexpr int32_t kErrorOkButtonId = 1010;       // child of the error window
inline constexpr int32_t kErrorMessageId = 1011;        // child of the error window

}  // namespace kelpie
