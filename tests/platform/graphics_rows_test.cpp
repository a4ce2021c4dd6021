// The row-wise transfers against the pixel-by-pixel path on the same inputs:
// every depth pairing and raster operation, areas clipped on each side by
// the destination and by the source, odd sizes; stretches up and down; the
// masked draw against its
// two transfers; the composition of an area against its transfers one after
// another, with and without a palette display.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics_draw.h"
#include "tests/support/graphics_fixture.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::kBlack;
using platform::kWhite;

// A bitmap of pixels drawn from a few colours (pure white and black among
// them, so that monochrome conversions meet both answers), by a fixed seed.
std::shared_ptr<Bitmap> Noise(int32_t width, int32_t height, int32_t bits, uint32_t seed) {
  static const Color kColours[] = {kWhite, kBlack, 0x336699, 0xFF0000, 0x00FF00, 0x123456, 0xFEFFFF};
  std::mt19937 random(seed);
  auto bitmap = std::make_shared<Bitmap>(width, height, bits);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) bitmap->SetPixel(x, y, kColours[random() % std::size(kColours)]);
  }
  return bitmap;
}

// The rectangles of a transfer: destination place and size, and the source corner.
struct Area {
  const char* name;
  int32_t x, y, width, height, sx, sy;
};

// For a 13 by 9 destination and an 11 by 7 source.
const Area kAreas[] = {
    {"inside", 2, 1, 5, 4, 3, 2},
    {"one pixel", 12, 8, 1, 1, 10, 6},
    {"past the destination's left and top", -3, -2, 7, 5, 0, 0},
    {"past the destination's right and bottom", 9, 6, 8, 6, 0, 0},
    {"past the source's left and top", 4, 3, 6, 4, -2, -3},
    {"past the source's right and bottom", 1, 1, 9, 9, 5, 4},
    {"larger than both", -5, -5, 40, 30, -1, -1},
    {"odd size", 3, 0, 3, 7, 7, 0},
    {"empty", 4, 4, 0, 3, 0, 0},
    {"outside", 20, 2, 4, 4, 0, 0},
    {"negative size", 2, 2, -1, 3, 0, 0},
};

const uint32_t kRops[] = {platform::kSrcCopy, platform::kSrcAnd, platform::kSrcPaint, platform::kNotSrcErase,
                          platform::kDstInvert};

// Colours of a context that are not the defaults, so that the conversions
// between depths show which context's colours they take.
void Colour(platform::DC& dc, bool odd) {
  if (!odd) return;
  dc.SetTextColor(0x800080);
  dc.SetBkColor(0x00FFFF);
}

// Runs the transfer (destination, source, operation, by rows or pixel by
// pixel) on every depth pairing and operation, with the contexts' own
// colours and with odd ones, once each way on copies of one destination, and
// expects the same answer and the same pixels.
template <class Transfer>
void ExpectRowsMatchPixels(const std::string& what, Transfer transfer) {
  for (const int32_t dest_bits : {32, 1}) {
    for (const int32_t source_bits : {32, 1}) {
      for (const uint32_t rop : kRops) {
        for (const bool odd_colours : {false, true}) {
          SCOPED_TRACE(std::to_string(dest_bits) + " from " + std::to_string(source_bits) + ", rop " +
                       std::to_string(rop) + ", " + what + (odd_colours ? ", odd colours" : ""));
          const auto source = Noise(11, 7, source_bits, 1);
          const auto fast = Noise(13, 9, dest_bits, 2);
          const auto general = std::make_shared<Bitmap>(*fast);
          auto source_dc = kptest::MemoryDC(source);
          auto fast_dc = kptest::MemoryDC(fast);
          auto general_dc = kptest::MemoryDC(general);
          Colour(*source_dc, odd_colours);
          Colour(*fast_dc, odd_colours);
          Colour(*general_dc, odd_colours);
          const bool fast_result = transfer(*fast_dc, source_dc.get(), rop, true);
          const bool general_result = transfer(*general_dc, source_dc.get(), rop, false);
          EXPECT_EQ(fast_result, general_result);
          EXPECT_EQ(*fast, *general);
        }
      }
    }
  }
}

TEST(GraphicsRows, BlitsEqualThePixelByPixelPath) {
  for (const Area& a : kAreas) {
    ExpectRowsMatchPixels(a.name, [&a](platform::DC& dest, const platform::DC* source, uint32_t rop, bool rows) {
      return rows ? platform::BitBlt(dest, a.x, a.y, a.width, a.height, source, a.sx, a.sy, rop)
                  : platform::BitBltPixelByPixel(dest, a.x, a.y, a.width, a.height, source, a.sx, a.sy, rop);
    });
  }
}

TEST(GraphicsRows, StretchesEqualThePixelByPixelPath) {
  struct Stretch {
    const char* name;
    int32_t x, y, width, height, sx, sy, source_width, source_height;
  };
  // For a 13 by 9 destination and an 11 by 7 source.
  const Stretch stretches[] = {
      {"the same size", 0, 0, 11, 7, 0, 0, 11, 7},
      {"larger", 0, 0, 13, 9, 0, 0, 11, 7},
      {"smaller", 1, 1, 5, 3, 0, 0, 11, 7},
      {"a part, enlarged", 2, 1, 10, 8, 3, 2, 4, 3},
      {"past the destination's edges", -4, -3, 20, 15, 0, 0, 11, 7},
      {"past the source's edges", 0, 0, 13, 9, -3, -2, 16, 12},
      {"outside the source", 0, 0, 13, 9, 20, 0, 4, 4},
      {"one pixel to many", 0, 0, 13, 9, 5, 5, 1, 1},
      {"odd ratios", 3, 2, 7, 5, 1, 1, 9, 6},
  };
  for (const Stretch& c : stretches) {
    ExpectRowsMatchPixels(c.name, [&c](platform::DC& dest, const platform::DC* source, uint32_t rop, bool rows) {
      const auto stretch = rows ? platform::StretchBlt : platform::StretchBltPixelByPixel;
      return stretch(dest, c.x, c.y, c.width, c.height, source, c.sx, c.sy, c.source_width, c.source_height, rop);
    });
  }
}

// The masked draw's two transfers, pixel by pixel.
bool MaskedByPixels(platform::DC& dest, const Area& a, const platform::DC* mask, const platform::DC* picture) {
  const bool masked =
      platform::BitBltPixelByPixel(dest, a.x, a.y, a.width, a.height, mask, a.sx, a.sy, platform::kSrcAnd);
  const bool painted =
      platform::BitBltPixelByPixel(dest, a.x, a.y, a.width, a.height, picture, a.sx, a.sy, platform::kSrcPaint);
  return masked && painted;
}

TEST(GraphicsRows, MaskedDrawEqualsItsTwoTransfers) {
  struct Pairing {
    const char* name;
    int32_t dest_bits, mask_bits, picture_bits;
    int32_t mask_width;  // the picture is 11 by 7
  };
  const Pairing pairings[] = {
      {"colour picture on colour", 32, 1, 32, 11},
      {"monochrome picture on colour", 32, 1, 1, 11},
      {"colour mask", 32, 32, 32, 11},
      {"mask narrower than the picture", 32, 1, 32, 6},
      {"on monochrome", 1, 1, 32, 11},
  };
  for (const Pairing& p : pairings) {
    for (const Area& area : kAreas) {
      for (const bool odd_colours : {false, true}) {
        SCOPED_TRACE(std::string(p.name) + ", " + area.name + (odd_colours ? ", odd colours" : ""));
        const auto mask = Noise(p.mask_width, 7, p.mask_bits, 3);
        const auto picture = Noise(11, 7, p.picture_bits, 4);
        const auto fast = Noise(13, 9, p.dest_bits, 5);
        const auto general = std::make_shared<Bitmap>(*fast);
        auto mask_dc = kptest::MemoryDC(mask);
        auto picture_dc = kptest::MemoryDC(picture);
        auto fast_dc = kptest::MemoryDC(fast);
        auto general_dc = kptest::MemoryDC(general);
        Colour(*fast_dc, odd_colours);
        Colour(*general_dc, odd_colours);
        const bool fast_result = platform::MaskedBlt(*fast_dc, area.x, area.y, area.width, area.height,
                                                     mask_dc.get(), picture_dc.get(), area.sx, area.sy);
        EXPECT_EQ(fast_result, MaskedByPixels(*general_dc, area, mask_dc.get(), picture_dc.get()));
        EXPECT_EQ(*fast, *general);
      }
    }
  }
}

struct LayerBitmaps {
  std::shared_ptr<Bitmap> mask;
  std::shared_ptr<Bitmap> picture;
  std::unique_ptr<platform::DC> mask_dc;
  std::unique_ptr<platform::DC> picture_dc;
  platform::Rect place;
};

LayerBitmaps MakeLayer(int32_t width, int32_t height, int32_t left, int32_t top, uint32_t seed,
                       int32_t picture_bits = 32) {
  LayerBitmaps layer;
  layer.mask = Noise(width, height, 1, seed);
  layer.picture = Noise(width, height, picture_bits, seed + 100);
  layer.mask_dc = kptest::MemoryDC(layer.mask);
  layer.picture_dc = kptest::MemoryDC(layer.picture);
  layer.place = {left, top, left + width, top + height};
  return layer;
}

// One composition and its window copy, done by the fast code and by the
// pixel-by-pixel transfers one after another; both results compared.
void ExpectCompositionMatches(const platform::Rect& area, const std::vector<LayerBitmaps>& made, bool with_window,
                              int32_t window_width) {
  const auto background = Noise(19, 13, 32, 6);
  auto background_dc = kptest::MemoryDC(background);
  std::vector<platform::Layer> layers;
  for (const LayerBitmaps& l : made) layers.push_back({l.mask_dc.get(), l.picture_dc.get(), l.place});

  const auto fast = Noise(21, 15, 32, 7);
  const auto general = std::make_shared<Bitmap>(*fast);
  const auto fast_window = Noise(window_width, 15, 32, 8);
  const auto general_window = std::make_shared<Bitmap>(*fast_window);
  auto fast_dc = kptest::MemoryDC(fast);
  auto general_dc = kptest::MemoryDC(general);
  auto fast_window_dc = kptest::MemoryDC(fast_window);
  auto general_window_dc = kptest::MemoryDC(general_window);

  platform::ComposeArea(*fast_dc, area, *background_dc, layers, with_window ? fast_window_dc.get() : nullptr);

  platform::BitBltPixelByPixel(*general_dc, area.left, area.top, area.Width(), area.Height(), background_dc.get(),
                               area.left, area.top, platform::kSrcCopy);
  for (const platform::Layer& layer : layers) {
    const platform::Rect part = platform::Intersect(area, layer.place);
    if (part.IsEmpty()) continue;
    const Area a{"", part.left, part.top, part.Width(), part.Height(), part.left - layer.place.left,
                 part.top - layer.place.top};
    MaskedByPixels(*general_dc, a, layer.mask, layer.picture);
  }
  if (with_window) {
    platform::BitBltPixelByPixel(*general_window_dc, area.left, area.top, area.Width(), area.Height(),
                                 general_dc.get(), area.left, area.top, platform::kSrcCopy);
  }
  EXPECT_EQ(*fast, *general);
  EXPECT_EQ(*fast_window, *general_window);
}

TEST(GraphicsRows, CompositionEqualsItsTransfersOneAfterAnother) {
  struct Case {
    const char* name;
    platform::Rect area;
  };
  // The destination is 21 by 15, the background 19 by 13, the window 21 or 9 wide.
  const Case cases[] = {
      {"inside", {2, 3, 17, 12}},
      {"the whole destination", {0, 0, 21, 15}},
      {"past the destination's edges", {-4, -3, 30, 20}},
      {"one row", {0, 7, 21, 8}},
      {"one column", {5, 0, 6, 15}},
  };
  for (const Case& c : cases) {
    for (const bool with_window : {false, true}) {
      for (const int32_t window_width : {21, 9}) {
        SCOPED_TRACE(std::string(c.name) + (with_window ? ", copied to a window " + std::to_string(window_width) +
                                                              " wide"
                                                        : ""));
        std::vector<LayerBitmaps> layers;
        layers.push_back(MakeLayer(7, 5, 1, 2, 10));      // overlapped by the next
        layers.push_back(MakeLayer(9, 6, 4, 4, 11));
        layers.push_back(MakeLayer(6, 6, -3, 11, 12));    // past the left and bottom
        layers.push_back(MakeLayer(5, 3, 18, -1, 13, 1)); // monochrome picture, past the top and right
        layers.push_back(MakeLayer(4, 4, 30, 30, 14));    // outside every area
        ExpectCompositionMatches(c.area, layers, with_window, window_width);
      }
    }
  }
}

TEST(GraphicsRows, CompositionOnAPaletteDisplayEqualsItsTransfers) {
  const kptest::DisplayDepth eight(8);
  std::vector<LayerBitmaps> layers;
  layers.push_back(MakeLayer(7, 5, 1, 2, 20));
  layers.push_back(MakeLayer(9, 6, 4, 4, 21));
  ExpectCompositionMatches({0, 0, 21, 15}, layers, true, 21);
}

}  // namespace
