// The row-wise block transfers of the graphics layer (used inside it only):
// the cases the playground draws, done on whole rows of raw pixels. Each
// gives false, having drawn nothing, when the formats are not its own; the
// caller then takes the pixel-by-pixel path, whose result they equal.
#pragma once

#include <cstdint>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_span.h"

// Internal to the library: no exported symbol, so calls stay direct.
#pragma GCC visibility push(hidden)

namespace platform::drawing {

// Tells the window system which pixels of a window's surface a drawing call
// changed (nothing for other contexts), so that a backend that shows the
// window shows them. Every drawing call ends with it.
void Written(const DC& dest, const Span& area);

// Whether colours written through the context into the surface land as they
// are (a monochrome surface, or a display without a palette).
bool WritesAsIs(const DC& dest, const Bitmap& surface);

// A transfer of the wanted area (unclipped) from the source surface, whose
// pixel (x - dx, y - dy) goes to (x, y), with a known operation other than
// kDstInvert. False for a transfer within one bitmap and for colours
// written on a palette display.
bool BitBltRows(DC& dest, Bitmap& surface, const Span& wanted, const DC& source, const Bitmap& from, int64_t dx,
                int64_t dy, uint32_t rop);
// kDstInvert over the area, which lies inside the surface. False for colours
// written on a palette display.
bool InvertRows(DC& dest, Bitmap& surface, const Span& area);

// A stretch by the nearest pixel of the source rectangle (sx, sy, width,
// height) onto the wanted area: destination pixel x takes source column
// sx + (x - wanted.left) * width / (wanted width), rows likewise.
struct Stretching {
  Span wanted;
  int64_t sx, sy, width, height;
  int64_t SourceX(int64_t x) const { return sx + (x - wanted.left) * width / (wanted.right - wanted.left); }
  int64_t SourceY(int64_t y) const { return sy + (y - wanted.top) * height / (wanted.bottom - wanted.top); }
};

// The stretch of a kSrcCopy between colour bitmaps over the area (the wanted
// area inside the surface); source pixels outside the source leave the
// destination as it was. False, having drawn nothing, for other operations
// and formats, a stretch within one bitmap, or colours written on a palette
// display. The caller reports what was written.
bool StretchRows(DC& dest, Bitmap& surface, const Span& area, const Bitmap& from, const Stretching& stretching,
                 uint32_t rop);

}  // namespace platform::drawing

#pragma GCC visibility pop
