// The pixel surfaces of the window model: each window's client area is a
// 32-bit bitmap of its client size, white where nothing was drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace platform {

class Bitmap;

struct SurfaceDeleter {
  void operator()(Bitmap* bitmap) const;
};
using Surface = std::unique_ptr<Bitmap, SurfaceDeleter>;

// A surface keeps at most this many pixels across and down: a window may be
// larger (a program can ask for a playground of 32767 by 32767), but what lies
// beyond is not kept, so no window costs more than 64 MiB of pixels.
inline constexpr int32_t kMaxSurfaceSide = 4096;

// A white surface of that size (each side at most kMaxSurfaceSide).
Surface NewSurface(Size size);
// Gives the surface a new size (each side at most kMaxSurfaceSide): the overlap of old and new keeps its pixels,
// the rest is white. The bitmap object stays the same.
void ResizeSurface(Surface& surface, Size size);
// Fills the surface white and copies the picture (or nothing) to its top-left corner.
void ShowPicture(Bitmap& surface, const Bitmap* picture);
// The size of a picture.
Size PictureSize(const Bitmap& picture);

}  // namespace platform
