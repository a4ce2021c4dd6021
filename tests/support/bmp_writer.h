// Bitmap files made by test code: the 14-byte file header, an information
// header, an optional colour table or bit-field masks, and the pixels,
// uncompressed or RLE-encoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_bitmap.h"

namespace kptest {

// Byte offsets of the header fields.
inline constexpr size_t kBmpOffBits = 10;
inline constexpr size_t kBmpHeaderSize = 14;
inline constexpr size_t kBmpWidth = 18;
inline constexpr size_t kBmpHeight = 22;
inline constexpr size_t kBmpPlanes = 26;
inline constexpr size_t kBmpBitCount = 28;
inline constexpr size_t kBmpCompression = 30;
inline constexpr size_t kBmpSizeImage = 34;
inline constexpr size_t kBmpColorsUsed = 46;
inline constexpr size_t kBmpColorTable = 54;  // with the 40-byte header and no masks

struct BmpShape {
  int32_t width = 1;
  int32_t height = 1;               // rows; stored from the bottom unless top_down
  int bits = 24;                    // 1, 4, 8, 16, 24 or 32
  bool top_down = false;
  uint32_t compression = 0;         // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t header_size = 40;        // 40, or a longer header (masks inside from 52 on)
  std::vector<platform::Color> palette;  // the colour table, for up to 8 bits
  uint32_t colors_used = 0;         // written as is; with 0 the table is padded with black to the full depth
  uint32_t masks[3] = {0, 0, 0};    // red, green, blue for bit fields (0: the usual ones)
  std::optional<std::string> bits_data;  // pixel data written as given instead of encoded
};

// The file for an image whose pixels are given row by row from the top.
// Up to 8 bits every colour is looked up in the palette (the nearest entry);
// 16 bits write 5-5-5 (or the masks), 32 bits 8-8-8 (or the masks).
std::string MakeBmp(const BmpShape& shape, const std::vector<platform::Color>& pixels);

// Little-endian field access on a file made here.
void PutU16(std::string& file, size_t offset, uint16_t value);
void PutU32(std::string& file, size_t offset, uint32_t value);
uint32_t GetU32(const std::string& file, size_t offset);

// The bytes as a vector, for the reader.
std::vector<uint8_t> Bytes(const std::string& file);

}  // namespace kptest
