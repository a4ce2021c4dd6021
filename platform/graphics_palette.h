// Logical palettes of up to 256 colours, and the display's depth. On a
// display of 8 bits per pixel every colour written into a colour bitmap is
// replaced by the nearest colour of the palette selected into the drawing
// context (the default palette of 20 static colours when none is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics_bitmap.h"

namespace platform {

inline constexpr size_t kMaxPaletteEntries = 256;

class Palette {
 public:
  // At most kMaxPaletteEntries entries are kept; an empty palette holds black.
  explicit Palette(std::vector<Color> entries);

  const std::vector<Color>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  // The index of the entry closest to the colour (squared distance in RGB;
  // the first of equally close entries).
  size_t NearestIndex(Color color) const;
  Color Nearest(Color color) const { return entries_[NearestIndex(color)]; }

 private:
  std::vector<Color> entries_;
};

// The palette of every drawing context that has no other selected: the 20
// static colours of a palette display.
const std::shared_ptr<const Palette>& DefaultPalette();

// The display's bits per pixel: 32 unless set. Only 8 and 32 are accepted;
// another value changes nothing and gives false.
int32_t DisplayBitsPerPixel();
bool SetDisplayBitsPerPixel(int32_t bits);

}  // namespace platform
