// The pixel surfaces of headless windows: each window's client area is a
// 32-bit bitmap of its client size, white where nothing was drawn.
#pragma once

#include <memory>

#include "platform/rect.h"

namespace platform {
class Bitmap;
}

namespace platform::headless {

struct SurfaceDeleter {
  void operator()(Bitmap* bitmap) const;
};
using Surface = std::unique_ptr<Bitmap, SurfaceDeleter>;

// A white surface of that size.
Surface NewSurface(Size size);
// Gives the surface a new size: the overlap of old and new keeps its pixels,
// the rest is white. The bitmap object stays the same.
void ResizeSurface(Surface& surface, Size size);
// Fills the surface white and copies the picture (or nothing) to its top-left corner.
void ShowPicture(Bitmap& surface, const Bitmap* picture);
// The size of a picture.
Size PictureSize(const Bitmap& picture);

}  // namespace platform::headless
