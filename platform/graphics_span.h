// Pieces shared by the drawing code of the graphics layer (not used outside
// it): clipped areas in 64-bit coordinates, the raster operations on one
// pixel, reading and writing pixels straight on a bitmap's rows, and the
// mapping of written colours on a palette display.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_palette.h"
#include "platform/rect.h"

namespace platform::drawing {

// Raster operations (the same values as graphics_draw.h's).
inline constexpr uint32_t kCopy = 0x00CC0020;
inline constexpr uint32_t kAnd = 0x008800C6;
inline constexpr uint32_t kPaint = 0x00EE0086;
inline constexpr uint32_t kInvert = 0x00550009;
inline constexpr uint32_t kNotErase = 0x001100A6;

inline bool KnownRop(uint32_t rop) {
  return rop == kCopy || rop == kAnd || rop == kPaint || rop == kInvert || rop == kNotErase;
}

// A clipped rectangle in 64-bit coordinates, so that offsets near the ends
// of the 32-bit range cannot overflow.
struct Span {
  int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

inline Span Clip(Span a, const Span& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

inline Span Bounds(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

inline Span SpanOf(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The result of an operation on colours (monochrome pixels as black or white).
inline Color Apply(uint32_t rop, Color s, Color d) {
  switch (rop) {
    case kCopy:
      return s;
    case kAnd:
      return s & d;
    case kPaint:
      return s | d;
    case kInvert:
      return ~d & kWhite;
    case kNotErase:
      return ~(s | d) & kWhite;
    default:
      return d;
  }
}

// The pixel at (x, y), inside the bitmap, as a colour.
inline Color ColorAt(const Bitmap& bitmap, int64_t x, int64_t y) {
  const auto row = static_cast<int32_t>(y);
  if (bitmap.IsMonochrome()) return bitmap.MonoRow(row)[x] != 0 ? kWhite : kBlack;
  return bitmap.ColorRow(row)[x];
}

// Stores a colour at (x, y), inside the bitmap: a monochrome bitmap keeps
// white for pure white and black for everything else.
inline void StoreAt(Bitmap& bitmap, int64_t x, int64_t y, Color color) {
  const auto row = static_cast<int32_t>(y);
  color &= kWhite;
  if (bitmap.IsMonochrome()) {
    bitmap.MonoRow(row)[x] = color == kWhite ? 1 : 0;
  } else {
    bitmap.ColorRow(row)[x] = color;
  }
}

// The colour that a pixel written through a context into a bitmap gets: the
// colour itself, or, for a colour bitmap on a palette display, the nearest
// entry of the context's palette (as DC::MapColor gives it; the last answer
// is kept, since neighbouring pixels mostly share their colour).
class ColorMapper {
 public:
  ColorMapper(const DC& dc, const Bitmap& dest)
      : palette_(!dest.IsMonochrome() && DisplayBitsPerPixel() == 8 ? dc.SelectedPalette().get() : nullptr) {}

  // True when every colour is written as it is.
  bool Identity() const { return palette_ == nullptr; }

  Color operator()(Color color) {
    color &= kWhite;
    if (palette_ == nullptr) return color;
    if (!known_ || color != last_in_) {
      known_ = true;
      last_in_ = color;
      last_out_ = palette_->Nearest(color);
    }
    return last_out_;
  }

 private:
  const Palette* palette_;
  bool known_ = false;
  Color last_in_ = 0;
  Color last_out_ = 0;
};

}  // namespace platform::drawing
