// Sound: one call of the wave player (play a wave file
// without waiting, a new sound cutting off the one playing; play it to its end
// while the caller waits; purge what plays), the hook that closes the
// "music" device, the checked reading of wave files, and the backends that
// do the work: headless (records every call and returns at once, the
// default) and SDL's audio.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SoundMode {
  kAsync,  // returns at once; the sound plays in the background
  kSync,   // returns when the sound has played to its end
};

// Plays the file through the current backend. False when it cannot be played;
// nothing plays then, and a sound that was playing is stopped.
bool PlaySoundFile(const std::string& path, SoundMode mode);

// Stops the sound that plays, if any.
void PurgeSound();

// Closes a device opened under the alias "music", if one is open.
void CloseMusic();

// How the caller of a synchronous sound waits for its end: by default its
// thread sleeps until then. A host whose windows must keep answering
// meanwhile gives a function that runs its event loop until ended() is true
// or limit_ms have passed, and returns ended(); false cuts the sound off.
using SoundWaiter = std::function<bool(int64_t limit_ms, const std::function<bool()>& ended)>;
void SetSoundWaiter(SoundWaiter waiter);
const SoundWaiter& CurrentSoundWaiter();

// ---- Wave files --------------------------------------------------------

enum class SampleFormat {
  kUnsigned8,  // PCM, 8 bits, unsigned
  kSigned16,   // PCM, 16 bits, little-endian
  kSigned24,   // PCM, 24 bits, little-endian
  kSigned32,   // PCM, 32 bits, little-endian
  kFloat32,    // IEEE float, 32 bits, little-endian
};

struct WaveSound {
  SampleFormat format = SampleFormat::kSigned16;
  int32_t channels = 0;
  int32_t sample_rate = 0;     // frames per second
  int32_t bytes_per_frame = 0;
  std::string samples;         // the data chunk, whole frames only
  int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / bytes_per_frame; }
  int64_t DurationMs() const { return FrameCount() * 1000 / sample_rate; }
};

// Limits on what is accepted from a wave file.
inline constexpr int32_t kWaveMaxChannels = 8;
inline constexpr int32_t kWaveMinRate = 1000;
inline constexpr int32_t kWaveMaxRate = 384000;
inline constexpr int64_t kWaveMaxBytes = 64ll * 1024 * 1024;
inline constexpr int64_t kWaveMaxDurationMs = 10ll * 60 * 1000;

// Reads a RIFF wave file held in memory, checking every field: the RIFF and
// WAVE tags, chunk sizes inside the file, one format chunk before the data, a
// supported format tag (PCM, IEEE float, or the extensible form of either),
// channel count, rate, bits, block alignment and byte rate consistent with
// each other, and the limits above. Nothing, with the reason in error, when
// any check fails.
std::optional<WaveSound> ParseWave(std::string_view bytes, std::string* error = nullptr);

// Reads and parses a wave file; files larger than the limit are refused unread.
std::optional<WaveSound> LoadWave(const std::string& path, std::string* error = nullptr);

// ---- Backends ----------------------------------------------------------

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual bool Play(const std::string& path, SoundMode mode) = 0;
  virtual void Purge() = 0;
  virtual void CloseMusic() = 0;
};

// Installs a backend (null restores a fresh headless one) and returns the
// previous one.
std::unique_ptr<SoundBackend> SetSoundBackend(std::unique_ptr<SoundBackend> backend);

// The backend in use.
SoundBackend& CurrentSoundBackend();

struct SoundCall {
  enum class Kind { kAsync, kSync, kPurge, kCloseMusic };
  Kind kind = Kind::kAsync;
  std::string path;          // the file played; empty for a purge and for close music
  int64_t duration_ms = -1;  // for a wave file that reads, its length; else -1
};

// The headless backend: plays nothing, records every call in order and
// returns at once, also for a synchronous one. When it holds kMaxCalls calls
// it forgets the older half, so an endless program cannot exhaust memory.
class HeadlessSound : public SoundBackend {
 public:
  static constexpr size_t kMaxCalls = 4096;

  bool Play(const std::string& path, SoundMode mode) override;
  void Purge() override;
  void CloseMusic() override;

  const std::vector<SoundCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  void Record(SoundCall call);
  std::vector<SoundCall> calls_;
};

// Installs a fresh headless backend while it lives and gives its calls;
// restores the previous backend after.
class SoundRecorder {
 public:
  SoundRecorder();
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  const std::vector<SoundCall>& Calls() const { return recorder_->Calls(); }
  void Clear() { recorder_->Clear(); }

 private:
  HeadlessSound* recorder_;
  std::unique_ptr<SoundBackend> previous_;
};

// SDL's audio (Linux): decodes the wave file, converts it to the device's
// format and plays it; the synchronous call waits for the end. The device is
// opened at the first sound. Without an audio device it stays silent (Play
// gives false) and never fails the program.
std::unique_ptr<SoundBackend> MakeSdlSoundBackend();

// The Windows multimedia library (Windows): PlaySound with the file's name,
// asynchronous or synchronous, without the default sound when the file can't
// be played; SND_PURGE; the MCI command "close music". Without an audio device
// nothing is heard and Play gives false.
std::unique_ptr<SoundBackend> MakeWinmmSoundBackend();

}  // namespace platform
