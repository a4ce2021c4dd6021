// The SDL sound backend: wave files decoded by our own checked reader,
// converted to the device's format by an SDL audio stream fed from the audio
// callback, and played on one device opened at the first sound.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/sound.h"

namespace platform {
namespace {

// Source frames handed to the converter at a time. Kept small: SDL's stream
// drops part of a large put when it resamples up by a large factor.
constexpr size_t kFeedFrames = 256;
// How long past its own length a synchronous sound may take before it is cut off.
constexpr int64_t kSyncMarginMs = 5000;

SDL_AudioFormat SdlFormatOf(SampleFormat format) {
  switch (format) {
    case SampleFormat::kUnsigned8: return AUDIO_U8;
    case SampleFormat::kSigned16: return AUDIO_S16LSB;
    case SampleFormat::kSigned24:  // widened to 32 bits while fed
    case SampleFormat::kSigned32: return AUDIO_S32LSB;
    case SampleFormat::kFloat32: return AUDIO_F32LSB;
  }
  return AUDIO_S16LSB;
}

struct Playing {
  uint64_t id = 0;
  WaveSound wave;
  SDL_AudioStream* stream = nullptr;
  size_t fed = 0;  // bytes of wave.samples handed to the stream
  bool flushed = false;
  bool done = false;
  ~Playing() {
    if (stream != nullptr) SDL_FreeAudioStream(stream);
  }
};

class SdlSound : public SoundBackend {
 public:
  ~SdlSound() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);  // waits for a running callback
      current_.reset();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  bool Play(const std::string& path, SoundMode mode) override {
    // Any new call ends the sound that plays.
    Purge();
    if (!EnsureDevice()) return false;
    std::optional<WaveSound> wave = LoadWave(path);
    if (!wave) return false;
    auto playing = std::make_unique<Playing>();
    playing->stream = SDL_NewAudioStream(SdlFormatOf(wave->format), static_cast<Uint8>(wave->channels),
                                         wave->sample_rate, have_.format, have_.channels, have_.freq);
    if (playing->stream == nullptr) return false;
    const int64_t duration = wave->DurationMs();
    playing->wave = std::move(*wave);
    const uint64_t id = ++next_id_;
    playing->id = id;
    SDL_LockAudioDevice(device_);
    current_ = std::move(playing);
    SDL_UnlockAudioDevice(device_);
    if (mode == SoundMode::kSync) {
      const int64_t limit = duration + kSyncMarginMs;
      bool ended = false;
      if (const SoundWaiter& waiter = CurrentSoundWaiter()) {
        ended = waiter(limit, [&] {
          std::lock_guard<std::mutex> lock(mutex_);
          return finished_id_ >= id;
        });
      } else {
        std::unique_lock<std::mutex> lock(mutex_);
        ended = ended_.wait_for(lock, std::chrono::milliseconds(limit), [&] { return finished_id_ >= id; });
      }
      if (!ended) Purge();  // a stalled device must not hold the program forever
    }
    return true;
  }

  void Purge() override {
    if (device_ == 0) return;
    std::unique_ptr<Playing> old;
    SDL_LockAudioDevice(device_);
    old = std::move(current_);
    SDL_UnlockAudioDevice(device_);
  }

  // No device is ever opened under the alias "music" here.
  void CloseMusic() override {}

 private:
  bool EnsureDevice() {
    if (device_ != 0) return true;
    if (failed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      return false;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlSound::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      failed_ = true;
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // Hands the next source frames to the converter.
  static void Feed(Playing& p) {
    const size_t frame = static_cast<size_t>(p.wave.bytes_per_frame);
    const size_t size = std::min(kFeedFrames * frame, p.wave.samples.size() - p.fed);
    const char* data = p.wave.samples.data() + p.fed;
    p.fed += size;
    if (p.wave.format != SampleFormat::kSigned24) {
      SDL_AudioStreamPut(p.stream, data, static_cast<int>(size));
      return;
    }
    std::string wide(size / 3 * 4, '\0');
    for (size_t i = 0, o = 0; i + 2 < size; i += 3, o += 4) {
      wide[o] = 0;
      wide[o + 1] = data[i];
      wide[o + 2] = data[i + 1];
      wide[o + 3] = data[i + 2];
    }
    SDL_AudioStreamPut(p.stream, wide.data(), static_cast<int>(wide.size()));
  }

  // Runs on SDL's audio thread with the device locked.
  static void SDLCALL Callback(void* userdata, Uint8* out, int length) {
    auto* self = static_cast<SdlSound*>(userdata);
    std::memset(out, self->have_.silence, static_cast<size_t>(length));
    Playing* p = self->current_.get();
    if (p == nullptr || p->done) return;
    while (SDL_AudioStreamAvailable(p->stream) < length && p->fed < p->wave.samples.size()) Feed(*p);
    if (p->fed >= p->wave.samples.size() && !p->flushed) {
      SDL_AudioStreamFlush(p->stream);
      p->flushed = true;
    }
    int got = SDL_AudioStreamGet(p->stream, out, length);
    if (got < 0) got = 0;
    if (got < length) std::memset(out + got, self->have_.silence, static_cast<size_t>(length - got));
    if (p->flushed && SDL_AudioStreamAvailable(p->stream) == 0) {
      p->done = true;
      {
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->finished_id_ = p->id;
      }
      self->ended_.notify_all();
    }
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  bool failed_ = false;
  uint64_t next_id_ = 0;
  std::unique_ptr<Playing> current_;  // touched with the device locked
  std::mutex mutex_;
  std::condition_variable ended_;
  uint64_t finished_id_ = 0;  // guarded by mutex_
};

}  // namespace

std::unique_ptr<SoundBackend> MakeSdlSoundBackend() { return std::make_unique<SdlSound>(); }

}  // namespace platform
