// Checked reading of RIFF wave files.
#include <fstream>

#include "platform/files.h"
#include "platform/sound.h"

namespace platform {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
// With this tag the real one is in the first two bytes of the GUID, at offset 24 of the format
// chunk.
constexpr uint16_t kTagExtensible = 0xFFFE;
// The GUID of an extensible format after its first two bytes (the format tag).
constexpr std::string_view kGuidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// Reads little-endian, so bytes 44 AC give 0xAC44, or 44100. The caller must have checked that at
// + 1 lies inside b. The unsigned casts keep bytes from 0x80 up from being sign-extended.
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

std::optional<WaveSound> Fail(std::string* error, const char* reason) {
  if (error != nullptr) *error = reason;
  return std::nullopt;
}

}  // namespace

// Walks the chunks up to the data chunk, keeping the format fields on the way, then checks those
// fields against each other and copies the samples. Chunks of other kinds are skipped.
std::optional<WaveSound> ParseWave(std::string_view bytes, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return Fail(error, "not a RIFF wave file");
  }
  const uint32_t riff_size = U32(bytes, 4);
  // The size counts from byte 8, so it includes the four bytes of "WAVE": a 144-byte file has 136
  // here. Bytes after the RIFF chunk are ignored.
  if (riff_size < 4 || riff_size > bytes.size() - 8) return Fail(error, "RIFF size does not match the file");
  const std::string_view riff = bytes.substr(0, 8 + static_cast<size_t>(riff_size));

  bool have_format = false;
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t byte_rate = 0;
  uint16_t block_align = 0;
  uint16_t bits = 0;
  size_t at = 12;
  while (true) {
    // at never passes riff.size(), since each step below is bounded by it; otherwise this unsigned
    // subtraction would wrap.
    if (riff.size() - at < 8) return Fail(error, "no data chunk");
    const std::string_view id = riff.substr(at, 4);
    const uint32_t size = U32(riff, at + 4);
    at += 8;
    // Compared with what is left, rather than adding size to at, so a huge size cannot overflow
    // the sum.
    if (size > riff.size() - at) return Fail(error, "chunk extends past the end of the file");
    const std::string_view body = riff.substr(at, size);
    if (id == "fmt ") {
      if (have_format) return Fail(error, "two format chunks");
      if (size < 16) return Fail(error, "format chunk too short");
      tag = U16(body, 0);
      channels = U16(body, 2);
      rate = U32(body, 4);
      byte_rate = U32(body, 8);
      block_align = U16(body, 12);
      bits = U16(body, 14);
      if (tag == kTagExtensible) {
        // 40 is the 16 basic bytes, the 2-byte extension size and the 22 bytes of extension.
        if (size < 40 || U16(body, 16) < 22) return Fail(error, "extensible format chunk too short");
        const uint16_t valid_bits = U16(body, 18);
        if (valid_bits == 0 || valid_bits > bits) return Fail(error, "bad valid bits of an extensible format");
        if (body.substr(26, 14) != kGuidTail) return Fail(error, "unsupported extensible format");
        // From here on an extensible format is handled as the plain one it wraps.
        tag = U16(body, 24);
      }
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return Fail(error, "data chunk before the format chunk");
      break;
    }
    at += size;
    // A chunk of 5 bytes moves at by 6. A missing pad byte at the very end is tolerated.
    if (size % 2 == 1 && at < riff.size()) ++at;  // chunks are padded to even sizes
    if (at >= riff.size()) return Fail(error, "no data chunk");
  }

  WaveSound wave;
  if (tag == kTagPcm) {
    switch (bits) {
      case 8: wave.format = SampleFormat::kUnsigned8; break;
      case 16: wave.format = SampleFormat::kSigned16; break;
      case 24: wave.format = SampleFormat::kSigned24; break;
      case 32: wave.format = SampleFormat::kSigned32; break;
      default: return Fail(error, "unsupported bits per sample");
    }
  } else if (tag == kTagFloat) {
    if (bits != 32) return Fail(error, "unsupported bits per sample");
    wave.format = SampleFormat::kFloat32;
  } else {
    return Fail(error, "unsupported format tag");
  }
  if (channels < 1 || channels > kWaveMaxChannels) return Fail(error, "unsupported channel count");
  if (rate < static_cast<uint32_t>(kWaveMinRate) || rate > static_cast<uint32_t>(kWaveMaxRate)) {
    return Fail(error, "unsupported sample rate");
  }
  // Never zero, as there is at least one channel and bits is at least 8 by now; the divisions
  // below rely on that. Two channels of 16 bits give 4.
  const uint32_t frame = static_cast<uint32_t>(channels) * (bits / 8u);
  if (block_align != frame) return Fail(error, "block alignment does not match the format");
  // The limits above keep the product within 32 bits: at most 384000 * 32 = 12288000.
  if (byte_rate != rate * frame) return Fail(error, "byte rate does not match the format");

  // The loop left at on the first data byte, so the chunk's size stands four bytes before it.
  const uint32_t data_size = U32(riff, at - 4);
  // An incomplete last frame is dropped: 10 bytes in frames of 4 leave 8.
  const uint64_t whole = data_size - data_size % frame;
  if (whole > static_cast<uint64_t>(kWaveMaxBytes)) return Fail(error, "sound too large");
  if (static_cast<int64_t>(whole / frame) * 1000 / rate > kWaveMaxDurationMs) {
    return Fail(error, "sound too long");
  }
  wave.channels = channels;
  wave.sample_rate = static_cast<int32_t>(rate);
  wave.bytes_per_frame = static_cast<int32_t>(frame);
  wave.samples.assign(riff.substr(at, static_cast<size_t>(whole)));
  return wave;
}

std::optional<WaveSound> LoadWave(const std::string& path, std::string* error) {
  if (!IsRegularFile(path)) return Fail(error, "not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open the file");
  in.seekg(0, std::ios::end);
  // A failed seek or tell gives -1, which the check below refuses before anything is allocated.
  const std::streamoff size = in.tellg();
  // Room for the headers and other chunks beside the largest data accepted.
  if (size < 0 || size > kWaveMaxBytes + 1024 * 1024) return Fail(error, "file too large");
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) return Fail(error, "cannot read the file");
  // The samples are copied into the result, so it does not depend on this local buffer. The exact
  // data limit is enforced there.
  return ParseWave(bytes, error);
}

}  // namespace platform
