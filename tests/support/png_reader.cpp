/*
 * Decodes a PNG with libpng's simplified API into packed pixels, giving nothing when either read
 * step fails.
 */
#include "tests/support/png_reader.h"

#include <png.h>

namespace kptest {

std::optional<Png> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Png png;
  png.width = image.width;
  png.height = image.height;
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    // PNG_FORMAT_RGB gives three bytes a pixel: 0x12, 0x34, 0x56 become 0x00123456.
    png.pixels.push_back((uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
  }
  return png;
}

}  // namespace kptest
