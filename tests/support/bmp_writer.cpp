// Bitmap files made by test code.
#include "tests/support/bmp_writer.h"

#include <algorithm>
#include <bit>

namespace kptest {
namespace {

void AppendU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void AppendU32(std::string& out, uint32_t v) {
  AppendU16(out, v & 0xFFFF);
  AppendU16(out, v >> 16);
}

// Compares squared distances over red, green and blue, without a root since only the order
// matters. The strict comparison keeps the first of equally near entries, and an empty palette
// gives index 0.
uint8_t NearestIndex(const std::vector<platform::Color>& palette, platform::Color c) {
  size_t best = 0;
  int64_t best_d = INT64_MAX;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int64_t dr = int64_t{platform::RedOf(palette[i])} - platform::RedOf(c);
    const int64_t dg = int64_t{platform::GreenOf(palette[i])} - platform::GreenOf(c);
    const int64_t db = int64_t{platform::BlueOf(palette[i])} - platform::BlueOf(c);
    const int64_t d = dr * dr + dg * dg + db * db;
    if (d < best_d) best = i, best_d = d;
  }
  return static_cast<uint8_t>(best);
}

// Scales each 8-bit channel to the width of its mask, rounding to nearest, and moves it to the
// mask's lowest bit. With the mask 0x7C00 the shift is 10 and the maximum 31, so a red of 128
// gives (128 * 31 + 127) / 255 = 16, stored as 0x4000. Each mask must be one unbroken run of set
// bits, not zero.
uint32_t Pack(platform::Color c, const uint32_t masks[3]) {
  uint32_t out = 0;
  const uint8_t channels[3] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
  for (int i = 0; i < 3; ++i) {
    const int shift = std::countr_zero(masks[i]);
    const uint32_t max = masks[i] >> shift;
    out |= ((channels[i] * max + 127) / 255) << shift;
  }
  return out;
}

// One row of indexes, RLE-encoded: runs of equal indexes, then end of line.
void EncodeRleRow(std::string& out, const std::vector<uint8_t>& row, bool four) {
  size_t x = 0;
  while (x < row.size()) {
    // The run count has to fit one byte, so 300 equal pixels become runs of 255 and 45. It starts
    // at 1 because a count of 0 introduces an escape code in this format.
    size_t n = 1;
    while (x + n < row.size() && row[x + n] == row[x] && n < 255) ++n;
    out.push_back(static_cast<char>(n));
    // An RLE4 run takes its pixels alternately from the high and the low half of this byte, so a
    // run of one colour needs the index in both: 3 becomes 0x33.
    out.push_back(static_cast<char>(four ? (row[x] << 4) | row[x] : row[x]));
    x += n;
  }
  out.push_back(0);
  out.push_back(0);
}

}  // namespace

std::string MakeBmp(const BmpShape& shape, const std::vector<platform::Color>& pixels) {
  uint32_t masks[3] = {shape.masks[0], shape.masks[1], shape.masks[2]};
  // Only the red mask decides: when it is 0, the green and blue ones are replaced too at 16 and 32
  // bits.
  if (masks[0] == 0) {
    if (shape.bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (shape.bits == 32) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
  const bool indexed = shape.bits <= 8;

  std::string bits;
  if (shape.bits_data) {
    bits = *shape.bits_data;
  } else if (shape.compression == 1 || shape.compression == 2) {
    for (int32_t stored = 0; stored < shape.height; ++stored) {
      const int32_t y = shape.height - 1 - stored;
      std::vector<uint8_t> row;
      for (int32_t x = 0; x < shape.width; ++x) row.push_back(NearestIndex(shape.palette, pixels[y * shape.width + x]));
      EncodeRleRow(bits, row, shape.compression == 2);
    }
    bits.push_back(0);
    bits.push_back(1);
  } else {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, thus 12 bytes with 3 unused.
    const size_t stride = (static_cast<size_t>(shape.width) * shape.bits + 31) / 32 * 4;
    for (int32_t stored = 0; stored < shape.height; ++stored) {
      const int32_t y = shape.top_down ? stored : shape.height - 1 - stored;
      std::string row(stride, '\0');
      for (int32_t x = 0; x < shape.width; ++x) {
        const platform::Color c = pixels[static_cast<size_t>(y * shape.width + x)];
        switch (shape.bits) {
          case 1:
            // The leftmost pixel is the highest bit; pixel 10 sets 0x20 in byte 1. ORing works
            // because the row starts as zeros.
            if (NearestIndex(shape.palette, c)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            break;
          case 4:
            row[x / 2] = static_cast<char>(row[x / 2] | (NearestIndex(shape.palette, c) << (x % 2 == 0 ? 4 : 0)));
            break;
          case 8:
            row[x] = static_cast<char>(NearestIndex(shape.palette, c));
            break;
          case 16: {
            const uint32_t v = Pack(c, masks);
            row[2 * x] = static_cast<char>(v & 0xFF);
            row[2 * x + 1] = static_cast<char>(v >> 8);
            break;
          }
          case 24:
            row[3 * x] = static_cast<char>(platform::BlueOf(c));
            row[3 * x + 1] = static_cast<char>(platform::GreenOf(c));
            row[3 * x + 2] = static_cast<char>(platform::RedOf(c));
            break;
          default: {
            const uint32_t v = Pack(c, masks);
            for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            break;
          }
        }
      }
      bits += row;
    }
  }

  std::string header;
  AppendU32(header, shape.header_size);
  AppendU32(header, static_cast<uint32_t>(shape.width));
  AppendU32(header, static_cast<uint32_t>(shape.top_down ? -shape.height : shape.height));
  AppendU16(header, 1);
  AppendU16(header, static_cast<uint32_t>(shape.bits));
  AppendU32(header, shape.compression);
  AppendU32(header, static_cast<uint32_t>(bits.size()));
  AppendU32(header, 2835);
  AppendU32(header, 2835);
  AppendU32(header, shape.colors_used);
  AppendU32(header, 0);
  const bool bit_fields = shape.compression == 3;
  if (shape.header_size >= 52) {
    for (uint32_t m : masks) AppendU32(header, bit_fields ? m : 0);
  }
  header.resize(std::max<size_t>(header.size(), shape.header_size), '\0');
  // A 40-byte header has no room for masks, so they follow it and push the pixels 12 bytes
  // further, to offset 66 at 16 or 32 bits.
  if (bit_fields && shape.header_size < 52) {
    for (uint32_t m : masks) AppendU32(header, m);
  }
  if (indexed) {
    // Without a count the table holds an entry for every value of the depth.
    std::vector<platform::Color> table = shape.palette;
    if (shape.colors_used == 0 && table.size() < (size_t{1} << shape.bits)) table.resize(size_t{1} << shape.bits, 0);
    for (platform::Color c : table) {
      header.push_back(static_cast<char>(platform::BlueOf(c)));
      header.push_back(static_cast<char>(platform::GreenOf(c)));
      header.push_back(static_cast<char>(platform::RedOf(c)));
      header.push_back(0);
    }
  }

  std::string file = "BM";
  // Computed only now, as masks and colour table change the header length; an 8-bit image with a
  // 40-byte header and 256 entries starts its pixels at 14 + 40 + 1024 = 1078.
  const uint32_t off_bits = static_cast<uint32_t>(kBmpHeaderSize + header.size());
  AppendU32(file, static_cast<uint32_t>(off_bits + bits.size()));
  AppendU32(file, 0);
  AppendU32(file, off_bits);
  return file + header + bits;
}

void PutU16(std::string& file, size_t offset, uint16_t value) {
  file[offset] = static_cast<char>(value & 0xFF);
  file[offset + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& file, size_t offset, uint32_t value) {
  PutU16(file, offset, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(file, offset + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t GetU32(const std::string& file, size_t offset) {
  uint32_t v = 0;
  // The cast to uint8_t stops a byte of 0x80 or more from being sign-extended where char is
  // signed, which would set the higher bits of the result.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(file[offset + static_cast<size_t>(i)]);
  return v;
}

std::vector<uint8_t> Bytes(const std::string& file) { return {file.begin(), file.end()}; }

}  // namespace kptest
