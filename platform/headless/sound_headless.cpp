// The headless sound backend: records the calls, plays nothing.
#include "platform/sound.h"

namespace platform {

bool HeadlessSound::Play(const std::string& path, SoundMode mode) {
  SoundCall call;
  call.kind = mode == SoundMode::kSync ? SoundCall::Kind::kSync : SoundCall::Kind::kAsync;
  call.path = path;
  // The file is loaded only for its duration and the result; a failed load is still recorded, but
  // returns false.
  const std::optional<WaveSound> wave = LoadWave(path);
  if (wave) call.duration_ms = wave->DurationMs();
  Record(std::move(call));
  return wave.has_value();
}

void HeadlessSound::Purge() { Record({SoundCall::Kind::kPurge, {}, -1}); }

void HeadlessSound::CloseMusic() { Record({SoundCall::Kind::kCloseMusic, {}, -1}); }

void HeadlessSound::Record(SoundCall call) {
  // Dropping half at once keeps erasing rare: a full list of 4096 shrinks to 2048 before the new
  // call, and later indices shift down.
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
  calls_.push_back(std::move(call));
}

}  // namespace platform
