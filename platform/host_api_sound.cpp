// The sound record of the platform's C interface (host_api.h): what the
// headless sound backend was asked, in call order.
#include "platform/host_api.h"
#include "platform/host_api_support.h"
#include "platform/sound.h"

namespace {

// The headless backend when it is the one in use; null while another plays.
platform::HeadlessSound* Recording() { return dynamic_cast<platform::HeadlessSound*>(&platform::CurrentSoundBackend()); }

int32_t KindCode(platform::SoundCall::Kind kind) {
  switch (kind) {
    case platform::SoundCall::Kind::kAsync:
      return KPPLAT_SOUND_ASYNC;
    case platform::SoundCall::Kind::kSync:
      return KPPLAT_SOUND_SYNC;
    case platform::SoundCall::Kind::kPurge:
      return KPPLAT_SOUND_PURGE;
    case platform::SoundCall::Kind::kCloseMusic:
      return KPPLAT_SOUND_CLOSE_MUSIC;
  }
  return 0;
}

}  // namespace

int32_t kpplat_SoundCallCount() {
  const platform::HeadlessSound* sound = Recording();
  return sound != nullptr ? static_cast<int32_t>(sound->Calls().size()) : 0;
}

int32_t kpplat_GetSoundCall(int32_t index, int32_t* kind, char* path, int32_t size) {
  const platform::HeadlessSound* sound = Recording();
  if (sound == nullptr || index < 0 || static_cast<size_t>(index) >= sound->Calls().size()) return -1;
  const platform::SoundCall& call = sound->Calls()[static_cast<size_t>(index)];
  if (kind != nullptr) *kind = KindCode(call.kind);
  return platform::host_api::CopyText(call.path, path, size);
}

int32_t kpplat_ClearSoundCalls() {
  platform::HeadlessSound* sound = Recording();
  if (sound == nullptr) return 0;
  sound->Clear();
  return 1;
}
