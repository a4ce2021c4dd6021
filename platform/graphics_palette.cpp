// Logical palettes and the display's depth.
#include "platform/graphics_palette.h"

namespace platform {
namespace {

// One depth shared by the whole program. Contexts ask for it at each call, so a change affects
// later drawing but converts no pixels already stored.
int32_t display_bits = 32;

// The squared distance is enough for comparing. The channels are widened to signed values first,
// so a negative difference doesn't wrap.
int64_t Distance(Color a, Color b) {
  const int64_t dr = int64_t{RedOf(a)} - RedOf(b);
  const int64_t dg = int64_t{GreenOf(a)} - GreenOf(b);
  const int64_t db = int64_t{BlueOf(a)} - BlueOf(b);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

Palette::Palette(std::vector<Color> entries) : entries_(std::move(entries)) {
  if (entries_.size() > kMaxPaletteEntries) entries_.resize(kMaxPaletteEntries);
  // With at least one entry guaranteed, NearestIndex may read entry 0 without a check.
  if (entries_.empty()) entries_.push_back(kBlack);
  for (Color& c : entries_) c &= kWhite;
}

size_t Palette::NearestIndex(Color color) const {
  color &= kWhite;
  size_t best = 0;
  int64_t best_distance = Distance(entries_[0], color);
  // An exact match ends the search early. On a tie the lower index wins, because only a strictly
  // smaller distance replaces the best one.
  for (size_t i = 1; i < entries_.size() && best_distance != 0; ++i) {
    const int64_t d = Distance(entries_[i], color);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

const std::shared_ptr<const Palette>& DefaultPalette() {
  // The first ten and last ten entries of a palette display's system palette.
  static const std::shared_ptr<const Palette> palette = std::make_shared<const Palette>(std::vector<Color>{
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
      0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF});
  return palette;
}

int32_t DisplayBitsPerPixel() { return display_bits; }

bool SetDisplayBitsPerPixel(int32_t bits) {
  if (bits != 8 && bits != 32) return false;
  display_bits = bits;
  return true;
}

}  // namespace platform
