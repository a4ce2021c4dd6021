// Pixel surfaces of the window model's windows.
#include "platform/window_model/window_surface.h"

#include <algorithm>
#include <utility>

#include "platform/graphics_bitmap.h"

namespace platform {
namespace {

// Bounds the size of the bitmaps that back the windows, so that 32767 by 600 becomes 4096 by 600.
// Creating and resizing both pass through this limit, and new pixels start white before any old
// ones are copied in.
Size Kept(Size size) { return {std::min(size.cx, kMaxSurfaceSide), std::min(size.cy, kMaxSurfaceSide)}; }

}  // namespace

// Deletion happens here, where Bitmap is a complete type; the header only declares it.
void SurfaceDeleter::operator()(Bitmap* bitmap) const { delete bitmap; }

Surface NewSurface(Size size) {
  size = Kept(size);
  Surface surface(new Bitmap(size.cx, size.cy, 32));
  surface->Fill(kWhite);
  return surface;
}

void ResizeSurface(Surface& surface, Size size) {
  size = Kept(size);
  if (!surface) {
    surface = NewSurface(size);
    return;
  }
  // Compares the limited size, so growing from 5000 to 6000 a side changes nothing.
  if (surface->GetSize() == size) return;
  Bitmap resized(size.cx, size.cy, 32);
  resized.Fill(kWhite);
  const int32_t width = std::min(surface->Width(), resized.Width());
  const int32_t height = std::min(surface->Height(), resized.Height());
  // Copied row by row, as the two bitmaps may differ in width.
  for (int32_t y = 0; y < height; ++y) {
    const Color* from = surface->ColorRow(y);
    std::copy(from, from + width, resized.ColorRow(y));
  }
  // The same bitmap object takes the new pixels, so pointers to it stay valid.
  *surface = std::move(resized);
}

void ShowPicture(Bitmap& surface, const Bitmap* picture) {
  surface.Fill(kWhite);
  if (picture == nullptr) return;
  // Only the overlap is copied: a larger picture is cut off and a smaller one leaves white around
  // it.
  const int32_t width = std::min(surface.Width(), picture->Width());
  const int32_t height = std::min(surface.Height(), picture->Height());
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) surface.SetPixel(x, y, picture->Pixel(x, y));
  }
}

Size PictureSize(const Bitmap& picture) { return picture.GetSize(); }

}  // namespace platform
