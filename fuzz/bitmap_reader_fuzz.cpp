// Feeds arbitrary bytes to the bitmap reader, both directly and through
// CDib with the conversion to a device bitmap, on both display depths.
#include <cstddef>
#include <cstdint>

#include "platform/graphics_dc.h"
#include "platform/graphics_palette.h"
#include "platform/messages.h"
#include "playground/dib.h"
#include "playground/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A local static is initialized once per process, so the handler is in place before the first
  // input is read. It answers OK at once, so no message box waits for a user.
  static const bool quiet = [] {
    platform::SetMessageBoxHandler([](platform::WindowHandle, std::string_view, std::string_view, uint32_t) {
      return platform::kIdOk;
    });
    return true;
  }();
  (void)quiet;

  if (const std::optional<dib::Layout> layout = dib::ReadLayout(data, size)) {
    if (const std::optional<dib::Image> image = dib::DecodePixels(data, size, *layout)) {
      const std::vector<platform::Color> colors = dib::ResolveColors(*image, dib::ColorTable(data, size, *layout));
      // One color per pixel; both factors are widened first, so the product is formed in size_t.
      if (colors.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) __builtin_trap();
    }
  }

  // The input's own length picks the depth (54 bytes give 32 bits, 55 give 8), so a saved input
  // replays on the same path.
  platform::SetDisplayBitsPerPixel(size % 2 == 0 ? 32 : 8);
  CDib dib;
  if (dib.ReadBytes(data, size) == 1) {
    auto dc = platform::DC::CreateCompatible(nullptr);
    platform::Size bitmap_size;
    std::shared_ptr<const platform::Palette> palette;
    if (!dib.MakeBitmap(dc.get(), &bitmap_size, &palette)) __builtin_trap();
  }
  return 0;
}
