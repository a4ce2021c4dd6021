/*
 * Builds a complete RIFF wave file in memory as a byte string, and overwrites little-endian fields
 * in one already built. MakeWave first puts the format chunk and the samples into strings of their
 * own, because their sizes are written ahead of them, and then joins the parts. PutLe16 and
 * PutLe32 can change a header field afterwards; the bytes they write to must already exist.
 */
#include "tests/support/wave_file.h"

#include <cstring>

namespace kptest {
namespace {

void AppendLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One sample of a square wave of period 160 frames, at about half of full scale.
void AppendSample(std::string& out, const WaveShape& shape, uint32_t frame) {
  // Frames 0 to 79 are high, 80 to 159 low, and frame 160 is high again.
  const bool high = (frame / 80) % 2 == 0;
  if (shape.tag == 3) {
    float value = high ? 0.5f : -0.5f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLe(out, bits, 4);
    return;
  }
  switch (shape.bits) {
    case 8: out += static_cast<char>(high ? 192 : 64); break;
    case 16: AppendLe(out, static_cast<uint16_t>(high ? 16000 : -16000), 2); break;
    // Only the low three bytes are written: -4000000 is 0xFFC2F700 in 32 bits, so 0xC2F700
    // remains.
    case 24: AppendLe(out, static_cast<uint32_t>(high ? 4000000 : -4000000) & 0xFFFFFF, 3); break;
    default: AppendLe(out, static_cast<uint32_t>(high ? 1000000000 : -1000000000), shape.bits / 8); break;
  }
}

}  // namespace

std::string MakeWave(const WaveShape& shape) {
  const uint32_t block = static_cast<uint32_t>(shape.channels) * shape.bits / 8;
  std::string format;
  AppendLe(format, shape.extensible ? 0xFFFE : shape.tag, 2);
  AppendLe(format, shape.channels, 2);
  AppendLe(format, shape.rate, 4);
  AppendLe(format, shape.rate * block, 4);
  AppendLe(format, block, 2);
  AppendLe(format, shape.bits, 2);
  if (shape.extensible) {
    AppendLe(format, 22, 2);          // size of the extension
    AppendLe(format, shape.bits, 2);   // valid bits
    AppendLe(format, 0, 4);           // channel mask
    AppendLe(format, shape.tag, 2);    // sub-format GUID: the tag, then the standard tail
    // The length is given because the zero bytes would end a C string. The format chunk now has 40
    // bytes instead of 16.
    format.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string data;
  for (uint32_t f = 0; f < shape.frames; ++f) {
    for (uint16_t c = 0; c < shape.channels; ++c) AppendSample(data, shape, f);
  }
  std::string out = "RIFF";
  // Counts everything after itself, pad byte included: the default shape gives 4 + 8 + 16 + 8 +
  // 1600 = 1636 for a file of 1644 bytes.
  AppendLe(out, static_cast<uint32_t>(4 + 8 + format.size() + 8 + data.size() + data.size() % 2), 4);
  out += "WAVEfmt ";
  AppendLe(out, static_cast<uint32_t>(format.size()), 4);
  out += format;
  out += "data";
  AppendLe(out, static_cast<uint32_t>(data.size()), 4);
  out += data;
  // Chunks take an even number of bytes, so odd data gets a pad byte that the data size above
  // leaves out.
  if (data.size() % 2 == 1) out += '\0';
  return out;
}

void PutLe16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  PutLe16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
  PutLe16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace kptest
