// Software bitmaps.
#include "platform/graphics_bitmap.h"

#include <algorithm>

namespace platform {

// Any depth other than 1 becomes 32. A side out of range returns before the size is set or any
// pixels are allocated.
Bitmap::Bitmap(int32_t width, int32_t height, int32_t bits_per_pixel) : bits_(bits_per_pixel == 1 ? 1 : 32) {
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return;
  width_ = width;
  height_ = height;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (bits_ == 1) {
    // One whole byte per pixel, 0 or 1; packing into bits happens only in GetBits and SetBits.
    mono_.assign(count, 0);
  } else {
    colors_.assign(count, kBlack);
  }
}

Color Bitmap::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  const size_t at = RowStart(y) + static_cast<size_t>(x);
  if (bits_ == 1) return mono_[at] != 0 ? kWhite : kBlack;
  return colors_[at];
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Drops bits that white doesn't have, so the comparison with kWhite below isn't upset by them.
  // In a 1-bit bitmap only pure white sets a pixel; every other colour becomes black.
  color &= kWhite;
  const size_t at = RowStart(y) + static_cast<size_t>(x);
  if (bits_ == 1) {
    mono_[at] = color == kWhite ? 1 : 0;
  } else {
    colors_[at] = color;
  }
}

void Bitmap::Fill(Color color) {
  color &= kWhite;
  if (bits_ == 1) {
    std::fill(mono_.begin(), mono_.end(), color == kWhite ? 1 : 0);
  } else {
    std::fill(colors_.begin(), colors_.end(), color);
  }
}

std::vector<Color> Bitmap::Pixels() const {
  if (bits_ != 1) return colors_;
  std::vector<Color> colors(mono_.size());
  std::transform(mono_.begin(), mono_.end(), colors.begin(), [](uint8_t bit) { return bit != 0 ? kWhite : kBlack; });
  return colors;
}

Bitmap::Bitmap(int32_t width, int32_t height, std::vector<Color>&& colors) {
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return;
  // The vector is moved from only after both checks pass, so a refused caller still holds its
  // pixels.
  if (colors.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  width_ = width;
  height_ = height;
  colors_ = std::move(colors);
  Color* c = colors_.data();
  const size_t count = colors_.size();
  // Stored colours are masked as in SetPixel, since Pixel returns them unmasked.
  for (size_t i = 0; i < count; ++i) c[i] &= kWhite;
}

}  // namespace platform

namespace platform {

int32_t Bitmap::WidthBytes() const {
  // Rows are padded to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
  if (bits_ == 1) return (width_ + 15) / 16 * 2;
  return width_ * 4;
}

std::vector<uint8_t> Bitmap::GetBits() const {
  const size_t row_bytes = static_cast<size_t>(WidthBytes());
  // Zero filling matters: row padding and the fourth byte of each 32-bit pixel aren't written
  // below.
  std::vector<uint8_t> bits(row_bytes * static_cast<size_t>(height_), 0);
  for (int32_t y = 0; y < height_; ++y) {
    uint8_t* row = bits.data() + row_bytes * static_cast<size_t>(y);
    if (bits_ == 1) {
      const uint8_t* from = MonoRow(y);
      for (int32_t x = 0; x < width_; ++x) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        if (from[x] != 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    } else {
      const Color* from = ColorRow(y);
      for (int32_t x = 0; x < width_; ++x) {
        row[4 * x] = BlueOf(from[x]);
        row[4 * x + 1] = GreenOf(from[x]);
        row[4 * x + 2] = RedOf(from[x]);
      }
    }
  }
  return bits;
}

// Takes the layout GetBits produces and returns how many bytes were used. When the data runs out,
// the remaining pixels keep their old values.
size_t Bitmap::SetBits(const uint8_t* bits, size_t count) {
  const size_t row_bytes = static_cast<size_t>(WidthBytes());
  size_t used = 0;
  for (int32_t y = 0; y < height_; ++y) {
    const size_t row_start = row_bytes * static_cast<size_t>(y);
    for (int32_t x = 0; x < width_; ++x) {
      if (bits_ == 1) {
        const size_t at = row_start + static_cast<size_t>(x / 8);
        if (at >= count) return used;
        MonoRow(y)[x] = (bits[at] & (0x80 >> (x % 8))) != 0 ? 1 : 0;
        used = at + 1;
      } else {
        const size_t at = row_start + 4 * static_cast<size_t>(x);
        // A pixel cut short is not taken: with 6 bytes, one pixel is set and 4 is returned.
        if (at + 4 > count) return used;
        ColorRow(y)[x] = MakeColor(bits[at + 2], bits[at + 1], bits[at]);
        used = at + 4;
      }
    }
    // Counts the row's padding as used when it is all there: a 1-bit row 17 wide ends its pixels
    // at byte 3, but uses 4.
    if (row_start + row_bytes <= count) used = row_start + row_bytes;
  }
  return used;
}

}  // namespace platform
