// Keyboard and mouse codes (the virtual-key codes hosts pass in) and the
// key state.
#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr uint32_t kVkBack = 8;
inline constexpr uint32_t kVkTab = 9;
inline constexpr uint32_t kVkReturn = 13;
inline constexpr uint32_t kVkShift = 16;
inline constexpr uint32_t kVkControl = 17;
inline constexpr uint32_t kVkEscape = 27;
inline constexpr uint32_t kVkSpace = 32;
inline constexpr uint32_t kVkEnd = 35;
inline constexpr uint32_t kVkHome = 36;
inline constexpr uint32_t kVkLeft = 37;
inline constexpr uint32_t kVkUp = 38;
inline constexpr uint32_t kVkRight = 39;
inline constexpr uint32_t kVkDown = 40;
inline constexpr uint32_t kVkDelete = 46;
inline constexpr uint32_t kVkF1 = 112;

// Key flags of the mouse-button messages.
inline constexpr uint32_t kMkLButton = 0x0001;
inline constexpr uint32_t kMkRButton = 0x0002;
inline constexpr uint32_t kMkShift = 0x0004;
inline constexpr uint32_t kMkControl = 0x0008;

// The state of a key: negative while it is down, 0 while it is up (no
// toggle bit). Codes above 255 are up.
int16_t GetKeyState(uint32_t virtual_key);

}  // namespace platform
