// Small bitmaps and memory drawing contexts for graphics tests.
#include "tests/support/graphics_fixture.h"

namespace kptest {

// Pixel (x, y) comes from index y * width + x, so at width 3 pixel (1, 2) reads index 7. Too short
// a list throws std::out_of_range; extra entries are ignored.
std::shared_ptr<platform::Bitmap> MakeBitmap(int32_t width, int32_t height, int32_t bits,
                                             const std::vector<platform::Color>& pixels) {
  auto bitmap = std::make_shared<platform::Bitmap>(width, height, bits);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) bitmap->SetPixel(x, y, pixels.at(static_cast<size_t>(y * width + x)));
  }
  return bitmap;
}

std::shared_ptr<platform::Bitmap> FilledBitmap(int32_t width, int32_t height, int32_t bits, platform::Color color) {
  auto bitmap = std::make_shared<platform::Bitmap>(width, height, bits);
  bitmap->Fill(color);
  return bitmap;
}

// The caller owns the context and keeps its own share of the bitmap.
std::unique_ptr<platform::DC> MemoryDC(const std::shared_ptr<platform::Bitmap>& bitmap) {
  std::unique_ptr<platform::DC> dc = platform::DC::CreateCompatible(nullptr);
  dc->SelectBitmap(bitmap);
  return dc;
}

}  // namespace kptest
