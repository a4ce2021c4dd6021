// The bitmap reader: checks a whole .bmp file held in memory and decodes its
// pixels. Every header field is checked before it is used: the headers and
// the colour table must lie inside the file, the pixel data must be complete
// (uncompressed rows) or stay inside the image (RLE runs and deltas), and
// sizes are limited, with every product computed without overflow.
//
// Supported: the 40-byte information header and its longer versions (the
// bit-field masks read from them), and the old 12-byte core header; 1, 4, 8,
// 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4 and bit-field
// masks; rows stored from the bottom up or from the top down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics_bitmap.h"

namespace dib {

// The largest width and height a picture may have.
inline constexpr int32_t kMaxSide = 4096;

inline constexpr uint32_t kCompressionRgb = 0;
inline constexpr uint32_t kCompressionRle8 = 1;
inline constexpr uint32_t kCompressionRle4 = 2;
inline constexpr uint32_t kCompressionBitFields = 3;

// What the headers say, once checked.
struct Layout {
  uint32_t header_size = 0;      // 12 for the core header, 40 or more otherwise
  int32_t width = 0;             // 1..kMaxSide
  int32_t height = 0;            // 1..kMaxSide, rows counted from the top
  bool top_down = false;         // rows stored from the top
  int32_t bit_count = 0;         // 1, 4, 8, 16, 24 or 32
  uint32_t compression = kCompressionRgb;
  uint32_t colors_used = 0;      // the header's count (0: as many as the depth allows)
  size_t table_offset = 0;       // where the colour table starts in the file
  size_t table_entry_size = 4;   // 4 (blue, green, red, 0) or 3 for the core header
  size_t table_entries = 0;      // entries present in the file (at most 256)
  size_t bits_offset = 0;        // where the pixel data starts
  size_t bits_size = 0;          // bytes of pixel data that may be read
  uint32_t masks[3] = {0, 0, 0}; // red, green, blue (16 and 32 bits)
};

// Checks the headers of the whole file (data, size bytes). Nothing when a
// field is out of range or something lies outside the file.
std::optional<Layout> ReadLayout(const uint8_t* data, size_t size);

// The decoded image: rows from the top; for up to 8 bits a colour-table
// index per pixel (kSkipped where RLE data left the pixel out), for more a
// colour (0x00RRGGBB).
inline constexpr uint16_t kSkipped = 0xFFFF;
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  bool indexed = false;
  std::vector<uint16_t> indexes;
  std::vector<platform::Color> colors;
};

// Decodes the pixels as ReadLayout found them laid out in the same data.
// Nothing for pixel data that is cut short or an RLE run or delta that
// leaves the image.
std::optional<Image> DecodePixels(const uint8_t* data, size_t size, const Layout& layout);

// The colour table of the file as it is now: one colour per entry present.
std::vector<platform::Color> ColorTable(const uint8_t* data, size_t size, const Layout& layout);

// The image's colours, rows from the top: indexes become colour-table
// entries; an index beyond the table and a skipped pixel are black.
std::vector<platform::Color> ResolveColors(const Image& image, const std::vector<platform::Color>& table);

}  // namespace dib
