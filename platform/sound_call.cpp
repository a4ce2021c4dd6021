// The sound call and the backend it goes through.
#include "platform/sound.h"

#include <utility>

namespace platform {
namespace {

// The backend in use. It is never destroyed at exit, so that the sound calls
// made from other libraries' destructors (a sound manager cleaning up) still
// find it; a host that wants its backend closed installs another first.
SoundBackend*& Backend() {
  static SoundBackend* backend = new HeadlessSound();
  return backend;
}

SoundWaiter& Waiter() {
  static SoundWaiter waiter;
  return waiter;
}

}  // namespace

void SetSoundWaiter(SoundWaiter waiter) { Waiter() = std::move(waiter); }

const SoundWaiter& CurrentSoundWaiter() { return Waiter(); }

std::unique_ptr<SoundBackend> SetSoundBackend(std::unique_ptr<SoundBackend> backend) {
  std::unique_ptr<SoundBackend> previous(Backend());
  Backend() = backend ? backend.release() : new HeadlessSound();
  return previous;
}

SoundBackend& CurrentSoundBackend() { return *Backend(); }

bool PlaySoundFile(const std::string& path, SoundMode mode) { return Backend()->Play(path, mode); }

void PurgeSound() { Backend()->Purge(); }

void CloseMusic() { Backend()->CloseMusic(); }

SoundRecorder::SoundRecorder() {
  auto recorder = std::make_unique<HeadlessSound>();
  recorder_ = recorder.get();
  previous_ = SetSoundBackend(std::move(recorder));
}

SoundRecorder::~SoundRecorder() { SetSoundBackend(std::move(previous_)); }

}  // namespace platform
