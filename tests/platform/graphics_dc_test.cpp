// Drawing contexts (selection, colours, saved states, capabilities, window
// surfaces), bitmaps and their bit layout, and the rectangle rules.
#include "platform/graphics_dc.h"

#include <gtest/gtest.h>

#include "platform/graphics_draw.h"
#include "platform/rect.h"
#include "platform/windows.h"
#include "tests/support/graphics_fixture.h"

namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;

TEST(GraphicsBitmap, SizesAndPixelRules) {
  struct Case {
    int32_t width, height, bits;
    int32_t want_width, want_height, want_bits;
  };
  // A zero side is kept, but a negative side or one of 16385 makes the whole bitmap 0 by 0 while
  // its depth stays. A depth of 8 is not refused here: it becomes 32.
  const Case cases[] = {
      {3, 2, 32, 3, 2, 32},   {3, 2, 1, 3, 2, 1},        {0, 5, 1, 0, 5, 1},
      {-1, 5, 32, 0, 0, 32},  {5, 16385, 32, 0, 0, 32},  {2, 2, 8, 2, 2, 32},
  };
  for (const Case& c : cases) {
    const platform::Bitmap bitmap(c.width, c.height, c.bits);
    EXPECT_EQ(bitmap.Width(), c.want_width);
    EXPECT_EQ(bitmap.Height(), c.want_height);
    EXPECT_EQ(bitmap.BitsPerPixel(), c.want_bits);
    // Pixels() holds one colour for each pixel at either depth: 3 by 2 gives six entries for
    // monochrome too, unlike the packed bytes of GetBits().
    EXPECT_EQ(bitmap.Pixels().size(), static_cast<size_t>(c.want_width) * static_cast<size_t>(c.want_height));
  }
  platform::Bitmap mono(2, 1, 1);
  mono.SetPixel(0, 0, 0xFEFFFF);  // only pure white is a set bit
  mono.SetPixel(1, 0, 0xFFFFFF);
  mono.SetPixel(5, 0, kWhite);    // outside: ignored
  EXPECT_EQ(mono.Pixel(0, 0), kBlack);
  EXPECT_EQ(mono.Pixel(1, 0), kWhite);
  // Reading outside gives black instead of failing, so a caller can't tell it from a black pixel.
  EXPECT_EQ(mono.Pixel(-1, 0), kBlack);
  platform::Bitmap colour(1, 1, 32);
  colour.SetPixel(0, 0, 0xAB123456);  // the top byte is not a colour
  EXPECT_EQ(colour.Pixel(0, 0), 0x123456u);
}

TEST(GraphicsBitmap, BitsInTheDeviceLayout) {
  // 17 monochrome pixels need 3 bytes, padded to 4; the leftmost pixel is
  // the top bit of the first byte.
  platform::Bitmap mono(17, 2, 1);
  // Pixel 9 is the second bit of byte 1, hence 0x40. Pixel 16 of row 1 is the top bit of byte 4 +
  // 2 = 6, hence 0x80 there.
  mono.SetPixel(0, 0, kWhite);
  mono.SetPixel(9, 0, kWhite);
  mono.SetPixel(16, 1, kWhite);
  EXPECT_EQ(mono.WidthBytes(), 4);
  EXPECT_EQ(mono.GetBits(), (std::vector<uint8_t>{0x80, 0x40, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00}));
  platform::Bitmap colour(2, 1, 32);
  colour.SetPixel(1, 0, 0x112233);
  // A 32-bit pixel is stored as blue, green, red and a zero byte, so 0x112233 comes out as 33 22
  // 11 00.
  EXPECT_EQ(colour.GetBits(), (std::vector<uint8_t>{0, 0, 0, 0, 0x33, 0x22, 0x11, 0}));

  // Setting bits back gives the same pixels; a short buffer sets what it reaches.
  platform::Bitmap copy(17, 2, 1);
  const std::vector<uint8_t> bits = mono.GetBits();
  EXPECT_EQ(copy.SetBits(bits.data(), bits.size()), bits.size());
  EXPECT_EQ(copy, mono);
  // A row takes eight bytes and four are given, so the first pixel is set, the second keeps its
  // black, and the return value tells how far the data went.
  platform::Bitmap partial(2, 1, 32);
  const uint8_t four[] = {0x01, 0x02, 0x03, 0x00};
  EXPECT_EQ(partial.SetBits(four, 4), 4u);
  EXPECT_EQ(partial.Pixel(0, 0), 0x030201u);
  EXPECT_EQ(partial.Pixel(1, 0), kBlack);
}

TEST(GraphicsDC, MemoryContextStartsWithAMonochromePlaceholder) {
  auto dc = platform::DC::CreateCompatible(nullptr);
  ASSERT_NE(dc->SelectedBitmap(), nullptr);
  EXPECT_EQ(dc->SelectedBitmap()->GetSize(), (platform::Size{1, 1}));
  EXPECT_TRUE(dc->SelectedBitmap()->IsMonochrome());
  EXPECT_EQ(dc->TextColor(), kBlack);
  EXPECT_EQ(dc->BkColor(), kWhite);
  // A bitmap compatible with it follows the selected bitmap's format.
  EXPECT_TRUE(platform::CreateCompatibleBitmap(*dc, 4, 4)->IsMonochrome());
  auto colour = std::make_shared<platform::Bitmap>(2, 2, 32);
  // Selecting hands back the bitmap that was selected before, so that a caller can put it back
  // later.
  auto placeholder = dc->SelectBitmap(colour);
  EXPECT_TRUE(placeholder->IsMonochrome());
  EXPECT_EQ(platform::CreateCompatibleBitmap(*dc, 4, 4)->BitsPerPixel(), 32);
  // Null is refused: the call returns null and the colour bitmap stays selected.
  EXPECT_EQ(dc->SelectBitmap(nullptr), nullptr);
  EXPECT_EQ(dc->SelectedBitmap(), colour);
}

TEST(GraphicsDC, BitmapRefusals) {
  auto dc = platform::DC::CreateCompatible(nullptr);
  // The creating functions return null where the Bitmap constructor falls back. There 8 bits
  // became 32 and a negative side gave an empty bitmap; here both are refused.
  EXPECT_EQ(platform::CreateBitmap(2, 2, 2, 1), nullptr);
  EXPECT_EQ(platform::CreateBitmap(2, 2, 1, 8), nullptr);
  EXPECT_EQ(platform::CreateBitmap(-2, 2, 1, 1), nullptr);
  EXPECT_EQ(platform::CreateCompatibleBitmap(*dc, 2, platform::kMaxBitmapSide + 1), nullptr);
  // Three pixels for a 2 by 2 bitmap, which needs four.
  EXPECT_EQ(platform::CreateDIBitmap(*dc, 2, 2, {kWhite, kWhite, kWhite}), nullptr);
  auto made = platform::CreateDIBitmap(*dc, 2, 1, {kWhite, 0xFEFEFE});  // monochrome: pure white only
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Pixels(), (std::vector<Color>{kWhite, kBlack}));
}

TEST(GraphicsDC, SavedStatesRestoreSelectionsAndColours) {
  auto dc = platform::DC::CreateCompatible(nullptr);
  auto first = std::make_shared<platform::Bitmap>(1, 1, 32);
  auto second = std::make_shared<platform::Bitmap>(2, 2, 32);
  auto palette = std::make_shared<const platform::Palette>(std::vector<Color>{kBlack});
  const auto placeholder = dc->SelectedBitmap();
  // SaveDC returns the number of states now held. State 1 has the placeholder and default colours,
  // state 2 the first bitmap and the new text colour, state 3 the second bitmap, background,
  // palette and stretch mode.
  EXPECT_EQ(dc->SaveDC(), 1);
  dc->SelectBitmap(first);
  dc->SetTextColor(0x111111);
  EXPECT_EQ(dc->SaveDC(), 2);
  dc->SelectBitmap(second);
  dc->SetBkColor(0x222222);
  dc->SelectPalette(palette, true);
  EXPECT_EQ(dc->SetStretchBltMode(platform::kColorOnColor), platform::kBlackOnWhite);
  EXPECT_EQ(dc->SaveDC(), 3);

  // Nothing has changed since the third save, so this restore just drops that state. Had -1 meant
  // an older one, the first bitmap would be selected.
  EXPECT_TRUE(dc->RestoreDC(-1));  // the latest: state 3
  EXPECT_EQ(dc->SelectedBitmap(), second);
  EXPECT_EQ(dc->SelectedPalette(), palette);
  EXPECT_TRUE(dc->RestoreDC(2));
  EXPECT_EQ(dc->SelectedBitmap(), first);
  EXPECT_EQ(dc->TextColor(), 0x111111u);
  EXPECT_EQ(dc->BkColor(), kWhite);
  EXPECT_EQ(dc->StretchBltMode(), platform::kBlackOnWhite);
  // State 2 was saved before a palette was selected, so restoring it brings back the default one.
  EXPECT_EQ(dc->SelectedPalette(), platform::DefaultPalette());
  EXPECT_FALSE(dc->RestoreDC(2));  // gone with the restore
  EXPECT_FALSE(dc->RestoreDC(0));
  // State 1 alone is left, and -2 would reach one before it. The refused calls leave it in place
  // for the restore that follows.
  EXPECT_FALSE(dc->RestoreDC(-2));
  EXPECT_TRUE(dc->RestoreDC(1));
  EXPECT_EQ(dc->SelectedBitmap(), placeholder);
  EXPECT_EQ(dc->TextColor(), kBlack);
  EXPECT_FALSE(dc->RestoreDC(-1));
  // The setter returns the previous mode, so 0 is free to mean that an unknown mode was refused.
  EXPECT_EQ(dc->SetStretchBltMode(9), 0);
}

TEST(GraphicsDC, DisplayCapabilities) {
  EXPECT_EQ(platform::DC::CreateInformation("PRINTER"), nullptr);
  ASSERT_NE(platform::DC::CreateInformation("display"), nullptr);
  struct Case {
    int32_t depth;
    int32_t bits, planes, size_palette, num_colors;
    bool palette_bit;
  };
  const Case cases[] = {{32, 32, 1, 0, -1, false}, {8, 8, 1, 256, 20, true}};
  for (const Case& c : cases) {
    kptest::DisplayDepth depth(c.depth);
    // The memory context still has its 1-bit placeholder selected, yet must report the depth of
    // the display, just like the information context.
    for (const auto& dc : {platform::DC::CreateInformation("DISPLAY"), platform::DC::CreateCompatible(nullptr)}) {
      EXPECT_EQ(dc->GetDeviceCaps(platform::kBitsPixel), c.bits);
      EXPECT_EQ(dc->GetDeviceCaps(platform::kPlanes), c.planes);
      EXPECT_EQ(dc->GetDeviceCaps(platform::kSizePalette), c.size_palette);
      EXPECT_EQ(dc->GetDeviceCaps(platform::kNumColors), c.num_colors);
      EXPECT_EQ((dc->GetDeviceCaps(platform::kRasterCaps) & platform::kRcPalette) != 0, c.palette_bit);
    }
  }
  EXPECT_FALSE(platform::SetDisplayBitsPerPixel(16));
  // The refused depth changed nothing, and the DisplayDepth of the last case has put 32 back on
  // leaving its scope.
  EXPECT_EQ(platform::DisplayBitsPerPixel(), 32);
}

TEST(GraphicsDC, WindowContextDrawsOnTheWindowSurface) {
  const platform::WindowHandle window = platform::MakeTopLevelWindow(6, 4, "Surface");
  ASSERT_NE(window, nullptr);
  auto dc = platform::DC::ForWindow(window);
  ASSERT_NE(dc, nullptr);
  // A window context draws on its window's surface, so it takes no bitmap, not even a valid one.
  EXPECT_EQ(dc->SelectBitmap(std::make_shared<platform::Bitmap>(1, 1, 32)), nullptr);
  EXPECT_EQ(platform::CreateCompatibleBitmap(*dc, 2, 2)->BitsPerPixel(), 32);
  auto source = kptest::FilledBitmap(2, 2, 32, 0x00AA00);
  auto source_dc = kptest::MemoryDC(source);
  // Source and window both cut the 5 by 5 request down to 2 by 2: the pixels from (4, 2) to (5,
  // 3), the last of which is the window's corner.
  ASSERT_TRUE(platform::BitBlt(*dc, 4, 2, 5, 5, source_dc.get(), 0, 0, platform::kSrcCopy));
  const platform::Bitmap* surface = dc->Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetSize(), (platform::Size{6, 4}));
  EXPECT_EQ(surface->Pixel(4, 2), 0x00AA00u);
  EXPECT_EQ(surface->Pixel(5, 3), 0x00AA00u);
  EXPECT_EQ(surface->Pixel(3, 2), kWhite);

  platform::DestroyWindow(window);
  // The context outlives its window. The surface is asked for again rather than read through the
  // pointer taken above, and drawing then fails instead of touching it.
  EXPECT_EQ(dc->Surface(), nullptr);
  EXPECT_FALSE(platform::BitBlt(*dc, 0, 0, 1, 1, source_dc.get(), 0, 0, platform::kSrcCopy));
  EXPECT_FALSE(platform::FillRect(*dc, {0, 0, 1, 1}, kWhite));
  EXPECT_EQ(platform::DC::ForWindow(window), nullptr);
  EXPECT_EQ(platform::DC::ForWindow(nullptr), nullptr);
}

TEST(GraphicsPalette, NearestEntries) {
  const platform::Palette palette({0x000000, 0x00FF00, 0x00FF00, 0xFFFFFF});
  EXPECT_EQ(palette.NearestIndex(0x10F010), 1u);  // the first of two equal entries
  EXPECT_EQ(palette.NearestIndex(0xF0F0F0), 3u);
  EXPECT_EQ(palette.Nearest(0x202020), kBlack);
  // Entries past the limit are dropped rather than making the palette fail. An empty palette
  // answers black for any colour, even white.
  EXPECT_EQ(platform::Palette(std::vector<Color>(300, kWhite)).Size(), platform::kMaxPaletteEntries);
  EXPECT_EQ(platform::Palette({}).Nearest(kWhite), kBlack);
  EXPECT_EQ(platform::DefaultPalette()->Size(), 20u);
}

TEST(GraphicsRect, UnionAndIntersectionWithExclusiveEdges) {
  using platform::Rect;
  struct Case {
    Rect a, b, union_ab, intersection;
  };
  const Case cases[] = {
      {{0, 0, 2, 2}, {1, 1, 3, 3}, {0, 0, 3, 3}, {1, 1, 2, 2}},
      {{0, 0, 2, 2}, {2, 0, 4, 2}, {0, 0, 4, 2}, {}},           // shared edge: no overlap
      {{0, 0, 0, 0}, {5, 5, 6, 7}, {5, 5, 6, 7}, {}},           // an empty side is ignored
      {{4, 4, 1, 1}, {1, 1, 2, 2}, {1, 1, 2, 2}, {}},           // inverted is empty
      {{3, 3, 3, 9}, {1, 1, 1, 1}, {}, {}},                     // both empty
      {{-5, -5, -1, -1}, {-2, -2, 3, 3}, {-5, -5, 3, 3}, {-2, -2, -1, -1}},
  };
  // The union is taken both ways round, since either side may be the empty one. Empty results must
  // be all zeros: {3, 3, 3, 9} with {1, 1, 1, 1} gives neither of them back.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Union(c.a, c.b), c.union_ab);
    EXPECT_EQ(platform::Union(c.b, c.a), c.union_ab);
    EXPECT_EQ(platform::Intersect(c.a, c.b), c.intersection);
  }
  // Three pixels wide and two high, so (3, 2) is the last pixel inside.
  const Rect r{1, 1, 4, 3};
  EXPECT_TRUE(r.Contains({1, 1}));
  EXPECT_TRUE(r.Contains({3, 2}));
  EXPECT_FALSE(r.Contains({4, 2}));  // right is exclusive
  EXPECT_FALSE(r.Contains({2, 3}));  // bottom is exclusive
  EXPECT_FALSE(r.Contains({0, 2}));
}

}  // namespace
