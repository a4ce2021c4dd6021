// Reads a PNG file back, as a test looks at the screenshots the player writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kptest {

// A PNG file's pixels as 0x00RRGGBB, row by row.
struct Png {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

// Nothing when the file can't be read as a PNG.
std::optional<Png> ReadPng(const std::string& path);

}  // namespace kptest
