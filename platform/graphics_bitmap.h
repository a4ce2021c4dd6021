// Software bitmaps: a width, a height and a depth of 1 bit (monochrome) or
// 32 bits (colour). A colour pixel is held as a colour 0x00RRGGBB; a
// monochrome pixel as one byte, 0 for black and 1 for white, and it reads as
// the colour black (0x000000) or white (0xFFFFFF). Row 0 is the top row.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rect.h"

namespace platform {

// A colour 0x00RRGGBB (red in bits 16-23, green 8-15, blue 0-7).
using Color = uint32_t;
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color MakeColor(uint8_t red, uint8_t green, uint8_t blue) {
  return (Color{red} << 16) | (Color{green} << 8) | Color{blue};
}
constexpr uint8_t RedOf(Color c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(Color c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(Color c) { return static_cast<uint8_t>(c); }

// The largest side a bitmap may have; larger requests make no bitmap.
constexpr int32_t kMaxBitmapSide = 16384;

class Bitmap {
 public:
  // The empty bitmap: 0x0, 32 bits.
  Bitmap() = default;
  // A bitmap of that size and depth (1 or 32), every pixel black. A size
  // below zero or above kMaxBitmapSide gives a 0x0 bitmap of that depth;
  // a depth other than 1 counts as 32.
  Bitmap(int32_t width, int32_t height, int32_t bits_per_pixel);
  // A colour bitmap whose pixels are these colours, rows from the top (each
  // kept to 0x00RRGGBB), taken without a copy. A size refused as above, or a
  // count of colours other than width times height, gives a 0x0 bitmap.
  Bitmap(int32_t width, int32_t height, std::vector<Color>&& colors);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  Size GetSize() const { return {width_, height_}; }
  int32_t BitsPerPixel() const { return bits_; }
  bool IsMonochrome() const { return bits_ == 1; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

  // The pixel at (x, y); black outside the bitmap.
  Color Pixel(int32_t x, int32_t y) const;
  // Sets the pixel at (x, y); nothing outside. A monochrome bitmap keeps
  // white for pure white and black for every other colour.
  void SetPixel(int32_t x, int32_t y, Color color);
  // Every pixel to that colour (monochrome as SetPixel).
  void Fill(Color color);

  // A copy of the pixels as colours, row by row from the top, Width()*Height() of them.
  std::vector<Color> Pixels() const;

  // The raw rows, for the drawing code: row y (0 <= y < Height()) of a colour
  // bitmap is Width() colours, of a monochrome one Width() bytes (0 black,
  // 1 white); null for a bitmap of the other depth.
  Color* ColorRow(int32_t y) { return bits_ == 1 ? nullptr : colors_.data() + RowStart(y); }
  const Color* ColorRow(int32_t y) const { return bits_ == 1 ? nullptr : colors_.data() + RowStart(y); }
  uint8_t* MonoRow(int32_t y) { return bits_ == 1 ? mono_.data() + RowStart(y) : nullptr; }
  const uint8_t* MonoRow(int32_t y) const { return bits_ == 1 ? mono_.data() + RowStart(y) : nullptr; }

  // The bits in the device-bitmap layout, rows from the top: a
  // monochrome row holds 8 pixels a byte (the leftmost in the most
  // significant bit, 1 for white) padded to a multiple of 2 bytes; a colour
  // row holds 4 bytes a pixel (blue, green, red, 0).
  int32_t WidthBytes() const;
  std::vector<uint8_t> GetBits() const;
  // Sets the pixels from bits in that layout, as far as the bytes given
  // reach; returns the number of bytes used.
  size_t SetBits(const uint8_t* bits, size_t count);

  // A dimension stored with the bitmap for its owner (its owner's unit is
  // 0.1 mm); the drawing calls never read it.
  Size Dimension() const { return dimension_; }
  void SetDimension(Size dimension) { dimension_ = dimension; }

  friend bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.bits_ == b.bits_ && a.colors_ == b.colors_ &&
           a.mono_ == b.mono_;
  }

 private:
  size_t RowStart(int32_t y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }

  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bits_ = 32;
  Size dimension_{};
  std::vector<Color> colors_;  // a colour bitmap's pixels
  std::vector<uint8_t> mono_;  // a monochrome bitmap's pixels
};

}  // namespace platform
