// kpPicture: loading from a folder, the mask from pure white, blackening and
// whitening, hit tests, drawing with mask and picture, and failed files.
#include "playground/picture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics_draw.h"
#include "platform/messages.h"
#include "playground/dib.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;

constexpr Color kRed = 0xFF0000;
// One step below pure white in the red part alone, so a mask that treated nearly white pixels as
// transparent would fail these tests.
constexpr Color kNearWhite = 0xFEFFFF;

// 3 by 2: white corners are transparent, the rest opaque.
const std::vector<Color> kImage = {kWhite, kRed, kNearWhite,  //
                                   kBlack, 0x123456, kWhite};

// The pixels run row by row from the top, width * height of them: in kImage the pixel at (2, 1) is
// number 1 * 3 + 2 = 5, the second white corner.
std::string File24(const std::vector<Color>& pixels, int32_t width, int32_t height) {
  kptest::BmpShape shape;
  shape.width = width;
  shape.height = height;
  shape.bits = 24;
  return kptest::MakeBmp(shape, pixels);
}

TEST(Picture, LoadsWithMaskFromPureWhite) {
  kptest::TempFolder folder;
  folder.Write("CAT.BMP", File24(kImage, 3, 2));
  // The recorder has to exist before the picture, because the constructor does the loading and
  // would show its messages then.
  platform::MessageBoxRecorder boxes;
  const kpPicture picture(folder.path(), "CAT.BMP", 0, nullptr);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(picture.Name(), "cat.bmp");
  EXPECT_EQ(picture.GetSize(), (platform::Rect{0, 0, 3, 2}));
  ASSERT_NE(picture.ColorDC(), nullptr);
  ASSERT_NE(picture.Mask(), nullptr);
  EXPECT_TRUE(picture.Mask()->IsMonochrome());
  // A white mask pixel means transparent and a black one opaque. Only pixels 0 and 5 of kImage are
  // pure white, so only those two are white here.
  EXPECT_EQ(picture.Mask()->Pixels(), (std::vector<Color>{kWhite, kBlack, kBlack, kBlack, kBlack, kWhite}));
  // The transparent pixels of the colour bitmap are black; the others keep their colour.
  EXPECT_EQ(picture.ColorDC()->SelectedBitmap()->Pixels(),
            (std::vector<Color>{kBlack, kRed, kNearWhite, kBlack, 0x123456, kBlack}));
  // The colour context keeps the colours that the drawing relies on.
  EXPECT_EQ(picture.ColorDC()->TextColor(), kBlack);
  EXPECT_EQ(picture.ColorDC()->BkColor(), kWhite);
  EXPECT_EQ(picture.GetPalette(), nullptr);
}

TEST(Picture, HitTest) {
  kptest::TempFolder folder;
  folder.Write("cat.bmp", File24(kImage, 3, 2));
  const kpPicture picture(folder.path(), "cat.bmp", 0, nullptr);
  struct Case {
    int32_t x, y;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 0}, {1, 0, 1}, {2, 0, 1},  // pure white is transparent, 254-255-255 is not
      {0, 1, 1}, {1, 1, 1}, {2, 1, 0},  //
      {3, 0, 0}, {0, 2, 0}, {-1, 0, 0}, {0, -1, 0},  // outside the picture
  };
  // IsOpaqueAt has to check the bounds itself: the cases include coordinates one before and one
  // past each side.
  for (const Case& c : cases) EXPECT_EQ(picture.IsOpaqueAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Picture, WhitenAndBlackenToggleTheTransparentPixels) {
  kptest::TempFolder folder;
  folder.Write("cat.bmp", File24(kImage, 3, 2));
  kpPicture picture(folder.path(), "cat.bmp", 0, nullptr);
  // A copy taken before anything is whitened, to compare with after the round trip.
  const std::vector<Color> blackened = picture.ColorDC()->SelectedBitmap()->Pixels();
  // Whitening touches only the pixels that the mask marks. They were pure white in the file, so
  // the result is the file's image again, pixel for pixel.
  picture.WhitenTransparent();
  EXPECT_EQ(picture.ColorDC()->SelectedBitmap()->Pixels(), kImage);
  picture.BlackenTransparent();
  EXPECT_EQ(picture.ColorDC()->SelectedBitmap()->Pixels(), blackened);
  // Neither call may change the mask, since each relies on it to find the transparent pixels.
  EXPECT_EQ(picture.Mask()->Pixels(), (std::vector<Color>{kWhite, kBlack, kBlack, kBlack, kBlack, kWhite}));
}

TEST(Picture, MaskAndPictureDrawOverAnything) {
  kptest::TempFolder folder;
  folder.Write("cat.bmp", File24(kImage, 3, 2));
  const kpPicture picture(folder.path(), "cat.bmp", 0, nullptr);
  auto scene = kptest::FilledBitmap(4, 3, 32, 0x00AA00);
  auto scene_dc = kptest::MemoryDC(scene);
  auto mask_dc = platform::DC::CreateCompatible(scene_dc.get());
  mask_dc->SelectBitmap(picture.Mask());
  // The AND comes first: white mask pixels keep the scene and black ones clear it to 0. The OR
  // then adds the picture, whose transparent pixels are black and so add nothing. Under the red
  // pixel, 0x00AA00 becomes 0 and then 0xFF0000. In the opposite order the OR would give 0xFFAA00,
  // and the AND would wipe it to black.
  ASSERT_TRUE(platform::BitBlt(*scene_dc, 1, 1, 3, 2, mask_dc.get(), 0, 0, platform::kSrcAnd));
  ASSERT_TRUE(platform::BitBlt(*scene_dc, 1, 1, 3, 2, picture.ColorDC(), 0, 0, platform::kSrcPaint));
  const Color g = 0x00AA00;
  // Drawn at (1, 1), the 3 by 2 picture reaches the right and bottom edges of the 4 by 3 scene.
  // The top row, the left column and the two transparent corners keep the green.
  EXPECT_EQ(scene->Pixels(), (std::vector<Color>{g, g, g, g,                      //
                                                 g, g, kRed, kNearWhite,          //
                                                 g, kBlack, 0x123456, g}));
}

TEST(Picture, OneBitFileIsTransparentWhereverItsBitIsOne) {
  kptest::TempFolder folder;
  kptest::BmpShape shape;
  shape.width = 3;
  shape.height = 1;
  shape.bits = 1;
  shape.palette = {kBlack, kWhite};
  // The pixels are written as the bits 1, 0, 1 while the table still holds black and white. Only
  // afterwards is the table overwritten, so the bits stay and neither colour is white any more.
  std::string file = kptest::MakeBmp(shape, {kWhite, kBlack, kWhite});
  kptest::PutU32(file, kptest::kBmpColorTable, 0x00FF00);      // colour 0 says green
  kptest::PutU32(file, kptest::kBmpColorTable + 4, 0x0000FF);  // colour 1 says blue
  folder.Write("mono.bmp", file);
  const kpPicture picture(folder.path(), "mono.bmp", 0, nullptr);
  // The mask follows the bits and not the colour table; a search for pure white would have found
  // nothing transparent here.
  EXPECT_EQ(picture.Mask()->Pixels(), (std::vector<Color>{kWhite, kBlack, kWhite}));
  EXPECT_EQ(picture.IsOpaqueAt(1, 0), 1);
  EXPECT_EQ(picture.IsOpaqueAt(0, 0), 0);
}

TEST(Picture, AllWhiteIsNeverOpaque) {
  kptest::TempFolder folder;
  folder.Write("snow.bmp", File24(std::vector<Color>(6, kWhite), 3, 2));
  const kpPicture picture(folder.path(), "snow.bmp", 0, nullptr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(picture.IsOpaqueAt(x, y), 0);
  }
  EXPECT_EQ(picture.ColorDC()->SelectedBitmap()->Pixels(), std::vector<Color>(6, kBlack));
}

TEST(Picture, FolderWithOrWithoutTrailingSeparator) {
  kptest::TempFolder folder;
  folder.Write("cat.bmp", File24(kImage, 3, 2));
  std::string bare = folder.path();
  // Takes the separator off the end, so that the picture has to supply it when it joins folder and
  // name.
  bare.pop_back();
  const kpPicture with(folder.path(), "cat.bmp", 0, nullptr);
  const kpPicture without(bare, "cat.bmp", 0, nullptr);
  // The real size is checked first, as two pictures that both failed to load would have equal
  // sizes too.
  EXPECT_EQ(with.GetSize(), (platform::Rect{0, 0, 3, 2}));
  EXPECT_EQ(without.GetSize(), with.GetSize());
}

TEST(Picture, FilesThatFailGiveAnEmptyPicture) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file at all
    // Given separately because the cut header contains zero bytes, at which a plain C string would
    // end.
    size_t length;
    std::vector<std::string> messages;
  };
  // A missing file is passed over in silence, while a file that exists but cannot be used shows
  // exactly one message. An empty file counts as a failed allocation, not as an invalid bitmap.
  // The cut header is 15 bytes: the whole 14-byte file header and one byte of what follows.
  const Case cases[] = {
      {"missing", nullptr, 0, {}},
      {"empty", "", 0, {CDib::kAllocateMessage}},
      {"not a bitmap", "GIF89a", 6, {CDib::kInvalidMessage}},
      {"cut header", "BM\x10\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28", 15, {CDib::kInvalidMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kptest::TempFolder folder;
    if (c.contents) folder.Write("bad.bmp", std::string(c.contents, c.length));
    // A new recorder for each case, so that no message carries over into the next one.
    platform::MessageBoxRecorder boxes;
    const kpPicture picture(folder.path(), "bad.bmp", 0, nullptr);
    std::vector<std::string> shown;
    for (const auto& call : boxes.Calls()) shown.push_back(call.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(picture.Name(), "bad.bmp");
    EXPECT_EQ(picture.GetSize(), (platform::Rect{}));
    EXPECT_EQ(picture.Mask(), nullptr);
    // Without a mask the hit test must still answer, and the answer is not opaque.
    EXPECT_EQ(picture.IsOpaqueAt(0, 0), 0);
  }
}

TEST(Picture, FolderOfThatNameIsPassedOver) {
  kptest::TempFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("dir.bmp")));
  platform::MessageBoxRecorder boxes;
  const kpPicture picture(folder.path(), "dir.bmp", 0, nullptr);
  // A folder is treated like a missing file: no message, and a picture that keeps its empty size.
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(picture.ColorDC(), nullptr);
  EXPECT_EQ(picture.GetSize(), (platform::Rect{}));
}

TEST(Picture, NamesOnlyOpensNothing) {
  kptest::TempFolder folder;
  folder.Write("Bird.Bmp", File24(kImage, 3, 2));
  // The file is a valid bitmap, so the missing contexts and the empty size below come from the
  // third argument, 1, and not from a failed load.
  const kpPicture picture(folder.path(), "Bird.Bmp", 1, nullptr);
  EXPECT_TRUE(picture.IsNamesOnly());
  EXPECT_EQ(picture.Name(), "bird.bmp");
  EXPECT_EQ(picture.ColorDC(), nullptr);
  EXPECT_EQ(picture.Mask(), nullptr);
  EXPECT_EQ(picture.GetPalette(), nullptr);
  EXPECT_EQ(picture.GetSize(), (platform::Rect{}));
}

TEST(Picture, PaletteOfAnEightBitFileOnAPaletteDisplay) {
  // The depth has to be set before the pictures are constructed, because they load at once.
  kptest::DisplayDepth depth(8);
  kptest::TempFolder folder;
  kptest::BmpShape shape;
  shape.width = 2;
  shape.height = 1;
  shape.bits = 8;
  shape.colors_used = 16;
  // Fifteen colours that all differ from white, with white added as entry 15. Entry 1 is 0x100000
  // * 1 + 0x20 = 0x100020, the second pixel of the file.
  for (int i = 0; i < 15; ++i) shape.palette.push_back(static_cast<Color>(0x100000 * i + 0x20));
  shape.palette.push_back(kWhite);
  folder.Write("pal.bmp", kptest::MakeBmp(shape, {kWhite, 0x100020}));
  folder.Write("deep.bmp", File24(kImage, 3, 2));
  const kpPicture eight(folder.path(), "pal.bmp", 0, nullptr);
  const kpPicture deep(folder.path(), "deep.bmp", 0, nullptr);
  ASSERT_NE(eight.GetPalette(), nullptr);
  // The palette has 256 entries although the file describes only 16; entries 16 to 255 are filled
  // with black.
  EXPECT_EQ(eight.GetPalette()->Size(), 256u);
  EXPECT_EQ(eight.GetPalette()->Entries()[15], kWhite);
  EXPECT_EQ(eight.GetPalette()->Entries()[16], kBlack);
  EXPECT_EQ(eight.GetPalette()->Entries()[255], kBlack);
  EXPECT_EQ(eight.Mask()->Pixels(), (std::vector<Color>{kWhite, kBlack}));
  EXPECT_EQ(deep.GetPalette(), nullptr);
}

TEST(Picture, FillBitmapBits) {
  struct Case {
    int32_t bits;
    uint8_t value;
    Color expected;
  };
  const Case cases[] = {{1, 0x00, kBlack}, {1, 0xFF, kWhite}, {32, 0x80, 0x808080}, {32, 0x00, kBlack}};
  for (const Case& c : cases) {
    platform::Bitmap bitmap(19, 3, c.bits);
    // Starts from a colour other than the expected one, so that a pixel left unwritten shows up.
    // The width of 19 makes a one-bit row end in the middle of a byte.
    bitmap.Fill(c.expected == kBlack ? kWhite : kBlack);
    FillBitmapBits(&bitmap, c.value);
    EXPECT_EQ(bitmap.Pixels(), std::vector<Color>(19 * 3, c.expected));
  }
  // A null bitmap is accepted; the test only needs the call to return.
  FillBitmapBits(nullptr, 0);
}

}  // namespace
