// The Windows backends of the platform layer, for the library npkp32.dll
// (platform/win32/library_defaults.cpp makes them current when it loads) and
// for hosts and tests built for Windows.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window_handle.h"

namespace platform::win32 {

// A message box of Windows (MessageBoxW): the owner when it is a window, the
// style word as given (buttons and icon); the button chosen.
int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style);

}  // namespace platform::win32
