// Compiled into npkp32.dll alone: when the library is loaded, the platform's
// window system, message boxes and sounds become those of Windows.
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_windows.h"
#include "platform/windows_system.h"

namespace {

struct LibraryDefaults {
  LibraryDefaults() {
    platform::SetWindowSystem(platform::win32::MakeWindowSystem());
    platform::SetMessageBoxHandler(platform::win32::SystemMessageBox);
    platform::SetSoundBackend(platform::MakeWinmmSoundBackend());
  }
};

const LibraryDefaults kDefaults;

}  // namespace
