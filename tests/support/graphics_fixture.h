// Small bitmaps and memory drawing contexts for graphics tests.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics.h"

namespace kptest {

// A bitmap of the depth with the pixels given row by row from the top.
std::shared_ptr<platform::Bitmap> MakeBitmap(int32_t width, int32_t height, int32_t bits,
                                             const std::vector<platform::Color>& pixels);
// A bitmap of the depth with every pixel one colour.
std::shared_ptr<platform::Bitmap> FilledBitmap(int32_t width, int32_t height, int32_t bits, platform::Color color);
// A memory drawing context with the bitmap selected.
std::unique_ptr<platform::DC> MemoryDC(const std::shared_ptr<platform::Bitmap>& bitmap);

// Sets the display's depth for the life of the object and restores 32 bits after.
class DisplayDepth {
 public:
  explicit DisplayDepth(int32_t bits) { platform::SetDisplayBitsPerPixel(bits); }
  ~DisplayDepth() { platform::SetDisplayBitsPerPixel(32); }
  DisplayDepth(const DisplayDepth&) = delete;
  DisplayDepth& operator=(const DisplayDepth&) = delete;
};

}  // namespace kptest
