// Reads arbitrary bytes as a wave file: nothing may crash, and an accepted
// sound holds whole frames within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto wave = platform::ParseWave(bytes, &error);
  if (wave) {
    if (wave->bytes_per_frame <= 0 || wave->samples.size() % wave->bytes_per_frame != 0) std::abort();
    if (wave->channels < 1 || wave->channels > platform::kWaveMaxChannels) std::abort();
    if (wave->sample_rate < platform::kWaveMinRate || wave->sample_rate > platform::kWaveMaxRate) std::abort();
    if (wave->DurationMs() > platform::kWaveMaxDurationMs) std::abort();
  } else if (error.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
