// Wave files made by test code: a RIFF header, a format chunk and a data chunk
// of a loud square wave, so that played samples are never silence.
#pragma once

#include <cstdint>
#include <string>

namespace kptest {

struct WaveShape {
  uint16_t tag = 1;  // 1 PCM, 3 IEEE float
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 800;
  bool extensible = false;  // the format written in its extensible form
};

// Byte offsets of the fields of a file made without the extensible form.
inline constexpr size_t kWaveRiffSize = 4;
inline constexpr size_t kWaveFormatSize = 16;
inline constexpr size_t kWaveTag = 20;
inline constexpr size_t kWaveChannels = 22;
inline constexpr size_t kWaveRate = 24;
inline constexpr size_t kWaveByteRate = 28;
inline constexpr size_t kWaveBlockAlign = 32;
inline constexpr size_t kWaveBits = 34;
inline constexpr size_t kWaveDataSize = 40;
inline constexpr size_t kWaveHeaderSize = 44;

std::string MakeWave(const WaveShape& shape);

// Writes a little-endian field into made bytes.
void PutLe16(std::string& bytes, size_t at, uint16_t value);
void PutLe32(std::string& bytes, size_t at, uint32_t value);

}  // namespace kptest
