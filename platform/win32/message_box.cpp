// Message boxes of Windows: MessageBoxW, modal on the calling thread.
#include <windows.h>

#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"

namespace platform::win32 {

int SystemMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style) {
  HWND window = reinterpret_cast<HWND>(owner);
  if (window != nullptr && !::IsWindow(window)) window = nullptr;
  return ::MessageBoxW(window, Wide(text).c_str(), Wide(caption).c_str(), style);
}

}  // namespace platform::win32
