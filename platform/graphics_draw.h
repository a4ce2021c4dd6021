// Bitmaps made for drawing contexts, block transfers and simple shapes.
// Every transfer is clipped to both the destination and the source: a pixel
// whose source lies outside the source bitmap is left unchanged.
//
// Depth conversion: a monochrome source drawn on
// colour takes the destination context's text colour for bit 0 and its
// background colour for bit 1; a colour source drawn on monochrome gives
// bit 1 (white) where the pixel equals the source context's background
// colour and bit 0 elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/rect.h"

namespace platform {

// Raster operations (S source, D destination).
inline constexpr uint32_t kSrcCopy = 0x00CC0020;     // S
inline constexpr uint32_t kSrcAnd = 0x008800C6;      // S & D
inline constexpr uint32_t kSrcPaint = 0x00EE0086;    // S | D
inline constexpr uint32_t kDstInvert = 0x00550009;   // ~D (no source)
inline constexpr uint32_t kNotSrcErase = 0x001100A6; // ~(S | D)

// A bitmap of the format the context draws: that of the bitmap selected
// into a memory context, colour for window and information contexts.
// Null for a size below zero or above kMaxBitmapSide. Pixels start black.
std::shared_ptr<Bitmap> CreateCompatibleBitmap(const DC& dc, int32_t width, int32_t height);
// A bitmap of one plane and 1 or 32 bits; null for other formats or sizes.
std::shared_ptr<Bitmap> CreateBitmap(int32_t width, int32_t height, int32_t planes, int32_t bits_per_pixel);
// A bitmap compatible with the context holding the given pixels (rows from
// the top), each passed through the context's colour mapping (monochrome:
// pure white gives 1, everything else 0). Null when the pixel count is not
// width times height or the size is refused. A colour bitmap keeps the
// vector given as its pixels: pass it with std::move to spare a copy.
std::shared_ptr<Bitmap> CreateDIBitmap(const DC& dc, int32_t width, int32_t height, std::vector<Color> pixels);

// The block transfer of w by h pixels from (sx, sy) of the source to (x, y)
// of the destination. kDstInvert needs no source (it may be null). False
// for an unknown operation, a missing source or surface, or a negative size.
// Whole rows at a time where the formats allow it (every case but colours
// written on a palette display and a transfer within one bitmap); the
// result is always that of BitBltPixelByPixel.
bool BitBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
            int32_t sy, uint32_t rop);
// The same transfer, pixel by pixel: the general path, which BitBlt takes
// for the cases its rows don't cover.
bool BitBltPixelByPixel(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
                        int32_t sx, int32_t sy, uint32_t rop);

// Draws a picture through its mask: BitBlt of the monochrome mask with
// kSrcAnd, then of the picture with kSrcPaint, both from (sx, sy) to (x, y).
// Where the mask is white (and the destination's background colour white)
// the destination stays; where it is black the picture lands. In one pass
// over the rows when the destination is colour on a display without a
// palette, the mask monochrome and the picture of the mask's size; else the
// two transfers. False when either transfer would be.
bool MaskedBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* mask, const DC* picture,
               int32_t sx, int32_t sy);

// One picture of a composition: drawn through its mask as MaskedBlt draws
// it, with its top-left corner at place's, only where place meets the area.
struct Layer {
  const DC* mask;
  const DC* picture;
  Rect place;
};

// Recomposes `area` of the destination: the background's pixels at the
// same place (kSrcCopy), then each layer in order, each only inside the
// area; then, when copy_to is given, the area is copied there (kSrcCopy).
// The result is that of those transfers one after another. When every
// surface is colour on a display without a palette (and every layer fits
// MaskedBlt's one pass), each row is composed whole, and copied, before the
// next: every pixel is composed once, while it is in the cache.
void ComposeArea(DC& dest, const Rect& area, const DC& background, const std::vector<Layer>& layers,
                 DC* copy_to);

// Stretches the source rectangle onto the destination rectangle by the
// nearest pixel: destination pixel i takes source pixel sx + i * sw / w.
// False as BitBlt, also for a source or destination extent of 0 or below.
// Copies between colour bitmaps on a display without a palette go by rows;
// the result is always that of StretchBltPixelByPixel.
bool StretchBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
                int32_t sy, int32_t source_width, int32_t source_height, uint32_t rop);
// The same stretch, pixel by pixel: the general path.
bool StretchBltPixelByPixel(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
                            int32_t sx, int32_t sy, int32_t source_width, int32_t source_height, uint32_t rop);
// Fills the rectangle (right and bottom exclusive) with a colour.
bool FillRect(DC& dest, const Rect& rect, Color color);
// An ellipse inside the rectangle (right and bottom exclusive): a black
// outline one pixel wide around a white inside, as a context draws it with
// its default pen and brush.
bool Ellipse(DC& dest, const Rect& bounds);

}  // namespace platform
