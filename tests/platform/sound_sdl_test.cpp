// The SDL backend against SDL's disk audio driver, which writes what the
// device plays into a file instead of a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sound.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_file.h"

namespace {

// The 16-bit samples of the device's output that are not silence.
size_t LoudSamples(const std::string& output) {
  size_t loud = 0;
  for (size_t i = 0; i + 1 < output.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, output.data() + i, sizeof sample);
    if (sample > 1000 || sample < -1000) ++loud;
  }
  return loud;
}

void UseDiskDriver(const std::string& output) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
}

TEST(SdlSound, SynchronousSoundReachesTheDeviceInItsFormat) {
  struct Case {
    const char* name;
    kptest::WaveShape shape;  // each 200 ms long
  };
  const Case cases[] = {
      {"8-bit mono at 8 kHz", {1, 1, 8000, 8, 1600, false}},
      {"16-bit stereo at 44.1 kHz", {1, 2, 44100, 16, 8820, false}},
      {"24-bit mono at 48 kHz", {1, 1, 48000, 24, 9600, false}},
      {"float stereo at 22.05 kHz", {3, 2, 22050, 32, 4410, true}},
  };
  kptest::TempFolder folder;
  for (const Case& c : cases) {
    const std::string wave = folder.Write("sound.wav", kptest::MakeWave(c.shape));
    const std::string output = folder.Path("device.raw");
    UseDiskDriver(output);
    {
      auto backend = platform::MakeSdlSoundBackend();
      EXPECT_TRUE(backend->Play(wave, platform::SoundMode::kSync)) << c.name;
    }  // closing the device writes out its file
    const auto played = platform::ReadWholeFile(output);
    ASSERT_TRUE(played.has_value()) << c.name;
    // The device plays 16-bit stereo at 44.1 kHz: 200 ms are 17640 samples,
    // all of them loud but those where the square wave is resampled across an edge.
    EXPECT_GE(LoudSamples(*played), 17640u * 9 / 10) << c.name;
    EXPECT_LE(LoudSamples(*played), 17640u) << c.name;  // played once, not more
  }
}

TEST(SdlSound, UnplayableFilesAreSilentAndFailNothing) {
  kptest::TempFolder folder;
  const std::string output = folder.Path("device.raw");
  UseDiskDriver(output);
  const std::string bad = folder.Write("bad.wav", "RIFF....WAVEnothing");
  {
    auto backend = platform::MakeSdlSoundBackend();
    EXPECT_FALSE(backend->Play(bad, platform::SoundMode::kSync));
    EXPECT_FALSE(backend->Play(folder.Path("missing.wav"), platform::SoundMode::kAsync));
    backend->Purge();
    backend->CloseMusic();
  }
  const auto played = platform::ReadWholeFile(output);
  EXPECT_EQ(LoudSamples(played.value_or("")), 0u);
}

TEST(SdlSound, WithoutAnAudioDeviceItStaysSilent) {
  kptest::TempFolder folder;
  const std::string wave = folder.Write("sound.wav", kptest::MakeWave({1, 1, 8000, 16, 8000, false}));
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto backend = platform::MakeSdlSoundBackend();
  // A one-second sound played synchronously returns at once, unplayed.
  EXPECT_FALSE(backend->Play(wave, platform::SoundMode::kSync));
  EXPECT_FALSE(backend->Play(wave, platform::SoundMode::kAsync));
  backend->Purge();
}

}  // namespace
