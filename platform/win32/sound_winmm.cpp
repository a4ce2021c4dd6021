// The sound backend of Windows: the multimedia library's wave player.
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include "platform/sound.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

class WinmmSound : public SoundBackend {
 public:
  bool Play(const std::string& path, SoundMode mode) override {
    const DWORD flags = SND_FILENAME | SND_NODEFAULT | (mode == SoundMode::kAsync ? SND_ASYNC : SND_SYNC);
    return ::PlaySoundW(win32::Wide(path).c_str(), nullptr, flags) != FALSE;
  }

  void Purge() override { ::PlaySoundW(nullptr, nullptr, SND_PURGE); }

  void CloseMusic() override { ::mciSendStringW(L"close music", nullptr, 0, nullptr); }
};

}  // namespace

std::unique_ptr<SoundBackend> MakeWinmmSoundBackend() { return std::make_unique<WinmmSound>(); }

}  // namespace platform
