// Block transfers, depth conversion, stretching, clipping, fills and the
// ellipse, on tiny bitmaps with exact pixels.
#include "platform/graphics_draw.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/graphics_fixture.h"

namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;

// Red, blue and the green used as a destination below share no bits, so an OR of two of them still
// shows which two were combined.
constexpr Color kRed = 0xFF0000;
constexpr Color kBlue = 0x0000FF;

// One operation on a single pair of colours. Both bitmaps are filled evenly, so each destination
// pixel must end up as expected, and the name labels a failure.
struct RopCase {
  const char* name;
  uint32_t rop;
  Color source;
  Color dest;
  Color expected;
};

TEST(GraphicsBlit, EachRasterOperationOnColour) {
  // The operations work bit by bit on the 24 colour bits. AND gives 12&0F, F0&0F, A5&F0 = 02 00
  // A0; OR gives 1F FF F5, and NOTSRCERASE is its inverse, E0 00 0A. The invert ignores the
  // source: 0F0FF0 becomes F0F00F. The top byte stays zero even when inverted.
  const RopCase cases[] = {
      {"copy", platform::kSrcCopy, 0x12F0A5, 0x0F0FF0, 0x12F0A5},
      {"and", platform::kSrcAnd, 0x12F0A5, 0x0F0FF0, 0x0200A0},
      {"paint", platform::kSrcPaint, 0x12F0A5, 0x0F0FF0, 0x1FFFF5},
      {"invert", platform::kDstInvert, 0x12F0A5, 0x0F0FF0, 0xF0F00F},
      {"not-src-erase", platform::kNotSrcErase, 0x12F0A5, 0x0F0FF0, 0xE0000A},
  };
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = kptest::FilledBitmap(2, 1, 32, c.source);
    auto dest = kptest::FilledBitmap(2, 1, 32, c.dest);
    auto source_dc = kptest::MemoryDC(source);
    auto dest_dc = kptest::MemoryDC(dest);
    ASSERT_TRUE(platform::BitBlt(*dest_dc, 0, 0, 2, 1, source_dc.get(), 0, 0, c.rop));
    EXPECT_EQ(dest->Pixel(0, 0), c.expected);
    EXPECT_EQ(dest->Pixel(1, 0), c.expected);
  }
}

TEST(GraphicsBlit, EachRasterOperationOnMonochrome) {
  // Source bits 0 0 1 1 against destination bits 0 1 0 1.
  struct MonoCase {
    uint32_t rop;
    Color expected[4];
  };
  // The four pixels cover each pair of bits, so a row reads as the operation's truth table.
  // NOTSRCERASE, for one, sets a bit just where source and destination are both 0, which is the
  // first pixel.
  const MonoCase cases[] = {
      {platform::kSrcCopy, {kBlack, kBlack, kWhite, kWhite}},
      {platform::kSrcAnd, {kBlack, kBlack, kBlack, kWhite}},
      {platform::kSrcPaint, {kBlack, kWhite, kWhite, kWhite}},
      {platform::kDstInvert, {kWhite, kBlack, kWhite, kBlack}},
      {platform::kNotSrcErase, {kWhite, kBlack, kBlack, kBlack}},
  };
  for (const MonoCase& c : cases) {
    SCOPED_TRACE(c.rop);
    auto source = kptest::MakeBitmap(4, 1, 1, {kBlack, kBlack, kWhite, kWhite});
    auto dest = kptest::MakeBitmap(4, 1, 1, {kBlack, kWhite, kBlack, kWhite});
    auto source_dc = kptest::MemoryDC(source);
    auto dest_dc = kptest::MemoryDC(dest);
    ASSERT_TRUE(platform::BitBlt(*dest_dc, 0, 0, 4, 1, source_dc.get(), 0, 0, c.rop));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest->Pixel(x, 0), c.expected[x]) << "x=" << x;
  }
}

TEST(GraphicsBlit, MonochromeSourceTakesTheDestinationColours) {
  struct Case {
    uint32_t rop;
    Color dest;
    Color expected_for_0;
    Color expected_for_1;
  };
  // Text colour red, background blue in the destination; the source
  // context's own colours play no part.
  const Case cases[] = {
      {platform::kSrcCopy, 0x00FF00, kRed, kBlue},
      {platform::kSrcAnd, 0xFFFFFF, kRed, kBlue},
      {platform::kSrcPaint, 0x00FF00, 0xFFFF00, 0x00FFFF},
  };
  // A 0 bit becomes the text colour and a 1 bit the background before the operation is applied. OR
  // onto green then gives 0xFFFF00 from red and 0x00FFFF from blue, while AND onto white leaves
  // both as they are.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop);
    auto source = kptest::MakeBitmap(2, 1, 1, {kBlack, kWhite});
    auto dest = kptest::FilledBitmap(2, 1, 32, c.dest);
    auto source_dc = kptest::MemoryDC(source);
    // Colours found nowhere in the expected values: if the transfer read them from the source
    // context, the plain copy would give 0x010203 and 0x040506.
    source_dc->SetTextColor(0x010203);
    source_dc->SetBkColor(0x040506);
    auto dest_dc = kptest::MemoryDC(dest);
    dest_dc->SetTextColor(kRed);
    dest_dc->SetBkColor(kBlue);
    ASSERT_TRUE(platform::BitBlt(*dest_dc, 0, 0, 2, 1, source_dc.get(), 0, 0, c.rop));
    EXPECT_EQ(dest->Pixel(0, 0), c.expected_for_0);
    EXPECT_EQ(dest->Pixel(1, 0), c.expected_for_1);
  }
}

TEST(GraphicsBlit, ColourSourceBecomesMonochromeAgainstTheSourceBackground) {
  struct Case {
    Color background;
    uint32_t rop;
    Color dest_bit;
    Color expected[3];
  };
  // Source pixels: 0x123456, white, black.
  const Case cases[] = {
      {0x123456, platform::kSrcCopy, kBlack, {kWhite, kBlack, kBlack}},
      {kWhite, platform::kSrcCopy, kBlack, {kBlack, kWhite, kBlack}},
      {kBlack, platform::kSrcCopy, kBlack, {kBlack, kBlack, kWhite}},
      // A white pixel against a white background gives 1; NOTSRCERASE on a
      // black destination gives 1 exactly where the source bit is 0.
      {kWhite, platform::kNotSrcErase, kBlack, {kWhite, kBlack, kWhite}},
      {kWhite, platform::kSrcAnd, kWhite, {kBlack, kWhite, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    auto source = kptest::MakeBitmap(3, 1, 32, {0x123456, kWhite, kBlack});
    auto dest = kptest::FilledBitmap(3, 1, 1, c.dest_bit);
    auto source_dc = kptest::MemoryDC(source);
    // A source pixel gives 1 when it equals this colour exactly, however dark or light it is:
    // black against a black background is 1, and white against 0x123456 is 0.
    source_dc->SetBkColor(c.background);
    auto dest_dc = kptest::MemoryDC(dest);
    dest_dc->SetBkColor(0x123456);  // the destination's background plays no part
    ASSERT_TRUE(platform::BitBlt(*dest_dc, 0, 0, 3, 1, source_dc.get(), 0, 0, c.rop));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dest->Pixel(x, 0), c.expected[x]) << "x=" << x;
  }
}

TEST(GraphicsBlit, DestinationInvertNeedsNoSource) {
  auto colour = kptest::MakeBitmap(2, 1, 32, {0x00FF0F, kBlack});
  auto mono = kptest::MakeBitmap(2, 1, 1, {kWhite, kBlack});
  auto colour_dc = kptest::MemoryDC(colour);
  auto mono_dc = kptest::MemoryDC(mono);
  ASSERT_TRUE(platform::BitBlt(*colour_dc, 0, 0, 2, 1, nullptr, 0, 0, platform::kDstInvert));
  // The 5 by 5 request starting at x = 1 is clipped to one pixel. Pixel 0 starts out white, so it
  // would turn black if the invert reached it.
  ASSERT_TRUE(platform::BitBlt(*mono_dc, 1, 0, 5, 5, nullptr, 0, 0, platform::kDstInvert));
  EXPECT_EQ(colour->Pixel(0, 0), 0xFF00F0u);
  EXPECT_EQ(colour->Pixel(1, 0), kWhite);
  EXPECT_EQ(mono->Pixel(0, 0), kWhite);  // outside the rectangle
  EXPECT_EQ(mono->Pixel(1, 0), kWhite);
}

TEST(GraphicsBlit, RefusalsChangeNothing) {
  auto source = kptest::FilledBitmap(2, 2, 32, kRed);
  auto dest = kptest::FilledBitmap(2, 2, 32, kBlue);
  auto source_dc = kptest::MemoryDC(source);
  auto dest_dc = kptest::MemoryDC(dest);
  // An information context answers questions about the display but has nothing to draw on, so it
  // is refused both as destination and as source.
  auto info = platform::DC::CreateInformation("DISPLAY");
  EXPECT_FALSE(platform::BitBlt(*dest_dc, 0, 0, 2, 2, source_dc.get(), 0, 0, 0x00660046));  // an operation not offered
  // A negative extent is refused, while a zero one succeeds and draws nothing, as the clipping
  // cases show.
  EXPECT_FALSE(platform::BitBlt(*dest_dc, 0, 0, -1, 2, source_dc.get(), 0, 0, platform::kSrcCopy));
  EXPECT_FALSE(platform::BitBlt(*dest_dc, 0, 0, 2, 2, nullptr, 0, 0, platform::kSrcCopy));
  EXPECT_FALSE(platform::BitBlt(*info, 0, 0, 2, 2, source_dc.get(), 0, 0, platform::kSrcCopy));
  EXPECT_FALSE(platform::BitBlt(*dest_dc, 0, 0, 2, 2, info.get(), 0, 0, platform::kSrcCopy));
  // Stretching also refuses a source width of zero, which leaves no pixels to scale from. The
  // negative height in the next call is refused too, not taken as a request to mirror.
  EXPECT_FALSE(platform::StretchBlt(*dest_dc, 0, 0, 2, 2, source_dc.get(), 0, 0, 0, 2, platform::kSrcCopy));
  EXPECT_FALSE(platform::StretchBlt(*dest_dc, 0, 0, 2, -2, source_dc.get(), 0, 0, 2, 2, platform::kSrcCopy));
  // One comparison covers the refusals above: the source is red, so a copy that went through would
  // show in the blue destination.
  EXPECT_EQ(*dest, *kptest::FilledBitmap(2, 2, 32, kBlue));
}

// Source pixel (x, y) of a 3 by 3 source is 0x100 * (y + 1) + (x + 1).
Color SourceValue(int64_t x, int64_t y) { return static_cast<Color>(0x100 * (y + 1) + (x + 1)); }

TEST(GraphicsBlit, ClippedToSourceAndDestination) {
  struct Case {
    const char* name;
    int32_t x, y, w, h, sx, sy;
    platform::Rect changed;  // in the 4 by 4 destination
  };
  // Clipping moves the source along with the destination. For "negative destination", x runs from
  // -1 to 1 and y, cut by the source's three rows, from -2 to 0. That leaves (0, 0) and (1, 0),
  // and (0, 0) shows source pixel (1, 2), which is 0x302. In the case near the ends of the range,
  // x + w no longer fits in 32 bits.
  const Case cases[] = {
      {"inside", 1, 1, 2, 2, 0, 0, {1, 1, 3, 3}},
      {"negative destination", -1, -2, 3, 4, 0, 0, {0, 0, 2, 1}},
      {"oversized", 0, 0, 100, 100, 0, 0, {0, 0, 3, 3}},
      {"past the destination", 2, 3, 5, 5, 0, 0, {2, 3, 4, 4}},
      {"negative source", 0, 0, 4, 4, -1, -2, {1, 2, 4, 4}},
      {"source past its end", 0, 0, 4, 4, 2, 1, {0, 0, 1, 2}},
      {"outside both", 5, 5, 2, 2, 0, 0, {}},
      {"source outside", 0, 0, 2, 2, 3, 0, {}},
      {"zero size", 0, 0, 0, 4, 0, 0, {}},
      {"near the ends of the range", INT32_MAX - 1, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, 0, {}},
      {"huge extent", -2, -2, INT32_MAX, INT32_MAX, 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Color> pixels;
    for (int y = 0; y < 3; ++y) {
      // Each source pixel has its own value, so a copy that is off by one column or row can't pass
      // by chance.
      for (int x = 0; x < 3; ++x) pixels.push_back(SourceValue(x, y));
    }
    auto source = kptest::MakeBitmap(3, 3, 32, pixels);
    auto dest = kptest::FilledBitmap(4, 4, 32, kWhite);
    auto source_dc = kptest::MemoryDC(source);
    auto dest_dc = kptest::MemoryDC(dest);
    // A transfer clipped away to nothing still returns true; false is kept for requests that are
    // refused.
    ASSERT_TRUE(platform::BitBlt(*dest_dc, c.x, c.y, c.w, c.h, source_dc.get(), c.sx, c.sy, platform::kSrcCopy));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Maps a destination pixel back to the source: take off the destination corner and add the
        // source corner. For "negative source", (1, 2) becomes (0, 0), so 0x101 is expected there.
        const Color expected = c.changed.Contains({x, y})
                                   ? SourceValue(int64_t{x} - c.x + c.sx, int64_t{y} - c.y + c.sy)
                                   : kWhite;
        EXPECT_EQ(dest->Pixel(x, y), expected) << "x=" << x << " y=" << y;
      }
    }
  }
}

TEST(GraphicsBlit, CopyWithinOneBitmapReadsThePixelsBeforeIt) {
  auto bitmap = kptest::MakeBitmap(4, 1, 32, {1, 2, 3, 4});
  auto dc = kptest::MemoryDC(bitmap);
  // Source and destination are the same context and overlap by two pixels. Copying in place from
  // left to right would carry the first pixel along and give 1 1 1 1.
  ASSERT_TRUE(platform::BitBlt(*dc, 1, 0, 3, 1, dc.get(), 0, 0, platform::kSrcCopy));
  EXPECT_EQ(*bitmap, *kptest::MakeBitmap(4, 1, 32, {1, 1, 2, 3}));
}

TEST(GraphicsStretch, WholeFactors) {
  struct Case {
    const char* name;
    int32_t w, h;                     // destination extent
    std::vector<Color> expected;      // destination rows from the top
  };
  // Source 2 by 2: 1 2 / 3 4.
  const Case cases[] = {
      {"same size", 2, 2, {1, 2, 3, 4}},
      {"twice wide, three times high", 4, 6, {1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4}},
      {"halved", 1, 1, {1}},
      {"one row", 4, 1, {1, 1, 2, 2}},
  };
  // The expected rows fit a source column of x * source width / destination width, rounded down,
  // and the same for rows. At width 4 the columns 0 to 3 read 0 0 1 1; at width 1 column 0 reads
  // 0, so halving keeps the top left pixel and mixes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = kptest::MakeBitmap(2, 2, 32, {1, 2, 3, 4});
    auto dest = kptest::FilledBitmap(c.w, c.h, 32, kWhite);
    auto source_dc = kptest::MemoryDC(source);
    auto dest_dc = kptest::MemoryDC(dest);
    dest_dc->SetStretchBltMode(platform::kColorOnColor);
    ASSERT_TRUE(platform::StretchBlt(*dest_dc, 0, 0, c.w, c.h, source_dc.get(), 0, 0, 2, 2, platform::kSrcCopy));
    EXPECT_EQ(dest->Pixels(), c.expected);
  }
}

TEST(GraphicsStretch, ShrinksByTakingEveryNthPixelAndClips) {
  std::vector<Color> pixels;
  // Pixel (x, y) holds y * 4 + x + 1, so the values expected below tell which column and row they
  // came from.
  for (Color i = 0; i < 16; ++i) pixels.push_back(i + 1);
  auto source = kptest::MakeBitmap(4, 4, 32, pixels);
  auto dest = kptest::FilledBitmap(3, 3, 32, kWhite);
  auto source_dc = kptest::MemoryDC(source);
  auto dest_dc = kptest::MemoryDC(dest);
  // 4 by 4 onto 2 by 2 at (-1, 1): only the right column lands, rows 1 and 2.
  ASSERT_TRUE(platform::StretchBlt(*dest_dc, -1, 1, 2, 2, source_dc.get(), 0, 0, 4, 4, platform::kSrcCopy));
  // Halving keeps source columns and rows 0 and 2. Column 0 falls at x = -1 and is cut off; column
  // 2 lands at x = 0 with 3 from row 0 and 11 from row 2. Clipping must not restart the sampling
  // at the visible edge, which would give 1 and 9.
  EXPECT_EQ(dest->Pixels(), (std::vector<Color>{kWhite, kWhite, kWhite, 3, kWhite, kWhite, 11, kWhite, kWhite}));
  // A source rectangle reaching past the source leaves those pixels alone.
  auto wide = kptest::FilledBitmap(4, 1, 32, kWhite);
  auto wide_dc = kptest::MemoryDC(wide);
  // The source rectangle starts at column 2 of 4, so two of its four columns exist. Those give 3
  // and 4, and the two beyond the source are not drawn as black.
  ASSERT_TRUE(platform::StretchBlt(*wide_dc, 0, 0, 4, 1, source_dc.get(), 2, 0, 4, 1, platform::kSrcCopy));
  EXPECT_EQ(wide->Pixels(), (std::vector<Color>{3, 4, kWhite, kWhite}));
}

TEST(GraphicsStretch, ConvertsDepthAndAppliesTheOperation) {
  auto mask = kptest::MakeBitmap(2, 1, 1, {kBlack, kWhite});
  auto dest = kptest::FilledBitmap(4, 2, 32, 0x345678);
  auto mask_dc = kptest::MemoryDC(mask);
  auto dest_dc = kptest::MemoryDC(dest);
  // The destination context has its default colours, so mask bit 0 becomes black and bit 1 white.
  // AND then clears under the first and keeps the old pixel under the second, and each mask pixel
  // covers a block of 2 by 2.
  ASSERT_TRUE(platform::StretchBlt(*dest_dc, 0, 0, 4, 2, mask_dc.get(), 0, 0, 2, 1, platform::kSrcAnd));
  const Color k = 0x345678;
  EXPECT_EQ(dest->Pixels(), (std::vector<Color>{kBlack, kBlack, k, k, kBlack, kBlack, k, k}));
}

TEST(GraphicsFill, FillsClippedRectangles) {
  struct Case {
    platform::Rect rect;
    platform::Rect filled;
  };
  // An inverted rectangle fills nothing and still counts as success. The last one is 2^32 - 1
  // wide, more than an int32_t holds, and must come down to the whole bitmap.
  const Case cases[] = {
      {{1, 1, 3, 2}, {1, 1, 3, 2}},
      {{-5, -5, 2, 100}, {0, 0, 2, 3}},
      {{2, 2, 1, 1}, {}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 4, 3}},
  };
  for (const Case& c : cases) {
    auto bitmap = kptest::FilledBitmap(4, 3, 32, kBlack);
    auto dc = kptest::MemoryDC(bitmap);
    ASSERT_TRUE(platform::FillRect(*dc, c.rect, kWhite));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap->Pixel(x, y), c.filled.Contains({x, y}) ? kWhite : kBlack);
    }
  }
}

TEST(GraphicsEllipse, OutlineInsideItsRectangle) {
  // Red stands for untouched, as the ellipse itself draws black and white. The bitmap is larger
  // than the rectangle, so that drawing past its edges would be seen.
  auto bitmap = kptest::FilledBitmap(12, 12, 32, kRed);
  auto dc = kptest::MemoryDC(bitmap);
  // Right and bottom are exclusive, so the ellipse covers pixels 1 to 9 each way, with its centre
  // at 5.
  ASSERT_TRUE(platform::Ellipse(*dc, {1, 1, 10, 10}));
  // The four extreme points are on the outline; the centre is white inside;
  // the corners of the rectangle and everything outside it are untouched.
  EXPECT_EQ(bitmap->Pixel(5, 1), kBlack);
  EXPECT_EQ(bitmap->Pixel(5, 9), kBlack);
  EXPECT_EQ(bitmap->Pixel(1, 5), kBlack);
  EXPECT_EQ(bitmap->Pixel(9, 5), kBlack);
  EXPECT_EQ(bitmap->Pixel(5, 5), kWhite);
  EXPECT_EQ(bitmap->Pixel(1, 1), kRed);
  EXPECT_EQ(bitmap->Pixel(9, 9), kRed);
  // Row and column 10 lie on the exclusive edges, where an outline one pixel too large would show
  // first.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(bitmap->Pixel(10, i), kRed);
    EXPECT_EQ(bitmap->Pixel(i, 10), kRed);
    EXPECT_EQ(bitmap->Pixel(0, i), kRed);
  }
  // Each row the ellipse crosses starts and ends with outline and is symmetric.
  for (int y = 1; y < 10; ++y) {
    // -1 means that no drawn pixel has been found yet. The ASSERT after the scan stops the test
    // before it could be used as a column.
    int first = -1;
    int last = -1;
    for (int x = 0; x < 12; ++x) {
      if (bitmap->Pixel(x, y) != kRed) {
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << "y=" << y;
    EXPECT_EQ(bitmap->Pixel(first, y), kBlack);
    EXPECT_EQ(bitmap->Pixel(last, y), kBlack);
    // The gap on the left, first - 1, must equal the gap on the right, 9 - last. In row 5, which
    // runs from 1 to 9, both are 0.
    EXPECT_EQ(first - 1, 10 - 1 - last) << "y=" << y;
  }
}

TEST(GraphicsPaletteDisplay, DrawingGoesThroughTheSelectedPalette) {
  // Has to be in place before anything is drawn, and lasts to the end of the test. The bitmaps
  // stay 32 bits deep: it is the display's depth that sends drawn colours through the palette.
  kptest::DisplayDepth depth(8);
  auto source = kptest::MakeBitmap(2, 1, 32, {0xF0F0F0, 0x101010});
  auto dest = kptest::FilledBitmap(2, 1, 32, kBlack);
  auto source_dc = kptest::MemoryDC(source);
  auto dest_dc = kptest::MemoryDC(dest);
  auto palette = std::make_shared<const platform::Palette>(std::vector<Color>{kBlack, 0x808080, kWhite});
  dest_dc->SelectPalette(palette, true);
  // Returns 3, the number of entries in the selected palette.
  EXPECT_EQ(dest_dc->RealizePalette(), 3);
  ASSERT_TRUE(platform::BitBlt(*dest_dc, 0, 0, 2, 1, source_dc.get(), 0, 0, platform::kSrcCopy));
  EXPECT_EQ(dest->Pixels(), (std::vector<Color>{kWhite, kBlack}));
  // 0x707070 is 0x10 away from the grey entry in each channel and much further from black and
  // white, so the grey is stored.
  ASSERT_TRUE(platform::FillRect(*dest_dc, {0, 0, 1, 1}, 0x707070));
  EXPECT_EQ(dest->Pixel(0, 0), 0x808080u);
  // Without a palette of its own a context maps to the 20 static colours.
  auto plain_dc = kptest::MemoryDC(dest);
  ASSERT_TRUE(platform::FillRect(*plain_dc, {0, 0, 2, 1}, 0xFE0102));
  EXPECT_EQ(dest->Pixels(), (std::vector<Color>{0xFF0000, 0xFF0000}));
}

TEST(GraphicsPaletteDisplay, TrueColourDisplayKeepsEveryColour) {
  auto dest = kptest::FilledBitmap(1, 1, 32, kBlack);
  auto dc = kptest::MemoryDC(dest);
  dc->SelectPalette(std::make_shared<const platform::Palette>(std::vector<Color>{kBlack, kWhite}), false);
  // On a 32-bit display realizing does nothing and returns 0, even with a palette selected.
  EXPECT_EQ(dc->RealizePalette(), 0);
  // One step away from the white entry, so mapping through the palette would have turned it into
  // 0xFFFFFF.
  ASSERT_TRUE(platform::FillRect(*dc, {0, 0, 1, 1}, 0xFEFFFF));
  EXPECT_EQ(dest->Pixel(0, 0), 0xFEFFFFu);
}

}  // namespace
