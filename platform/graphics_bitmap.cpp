// Software bitmaps.
#include "platform/graphics_bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap(int32_t width, int32_t height, int32_t bits_per_pixel) : bits_(bits_per_pixel == 1 ? 1 : 32) {
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kBlack);
}

Color Bitmap::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  color &= kWhite;
  if (bits_ == 1) color = color == kWhite ? kWhite : kBlack;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Bitmap::Fill(Color color) {
  color &= kWhite;
  if (bits_ == 1) color = color == kWhite ? kWhite : kBlack;
  std::fill(pixels_.begin(), pixels_.end(), color);
}

}  // namespace platform

namespace platform {

int32_t Bitmap::WidthBytes() const {
  if (bits_ == 1) return (width_ + 15) / 16 * 2;
  return width_ * 4;
}

std::vector<uint8_t> Bitmap::GetBits() const {
  const size_t row_bytes = static_cast<size_t>(WidthBytes());
  std::vector<uint8_t> bits(row_bytes * static_cast<size_t>(height_), 0);
  for (int32_t y = 0; y < height_; ++y) {
    uint8_t* row = bits.data() + row_bytes * static_cast<size_t>(y);
    for (int32_t x = 0; x < width_; ++x) {
      const Color c = Pixel(x, y);
      if (bits_ == 1) {
        if (c == kWhite) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else {
        row[4 * x] = BlueOf(c);
        row[4 * x + 1] = GreenOf(c);
        row[4 * x + 2] = RedOf(c);
      }
    }
  }
  return bits;
}

size_t Bitmap::SetBits(const uint8_t* bits, size_t count) {
  const size_t row_bytes = static_cast<size_t>(WidthBytes());
  size_t used = 0;
  for (int32_t y = 0; y < height_; ++y) {
    const size_t row_start = row_bytes * static_cast<size_t>(y);
    for (int32_t x = 0; x < width_; ++x) {
      if (bits_ == 1) {
        const size_t at = row_start + static_cast<size_t>(x / 8);
        if (at >= count) return used;
        SetPixel(x, y, (bits[at] & (0x80 >> (x % 8))) ? kWhite : kBlack);
        used = at + 1;
      } else {
        const size_t at = row_start + 4 * static_cast<size_t>(x);
        if (at + 4 > count) return used;
        SetPixel(x, y, MakeColor(bits[at + 2], bits[at + 1], bits[at]));
        used = at + 4;
      }
    }
    if (row_start + row_bytes <= count) used = row_start + row_bytes;
  }
  return used;
}

}  // namespace platform
