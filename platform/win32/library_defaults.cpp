// Compiled into npkp32.dll alone: when the library is loaded, the platform's
// message boxes and sounds become those of Windows.
#include "platform/messages.h"
#include "platform/sound.h"
#include "platform/win32/win32_system.h"

namespace {

struct LibraryDefaults {
  LibraryDefaults() {
    platform::SetMessageBoxHandler(platform::win32::SystemMessageBox);
    platform::SetSoundBackend(platform::MakeWinmmSoundBackend());
  }
};

const LibraryDefaults kDefaults;

}  // namespace
