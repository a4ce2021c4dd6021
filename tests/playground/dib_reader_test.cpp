// The bitmap reader and CDib: every depth, compression and row order, and
// a table of broken files, each refused with its message and no image.
#include "playground/dib.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/binary_file.h"
#include "platform/files.h"
#include "platform/graphics_draw.h"
#include "platform/messages.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Color;
using platform::kBlack;
using platform::kWhite;

constexpr Color kRed = 0xFF0000;
constexpr Color kBlue = 0x0000FF;
constexpr Color kYellow = 0xFFFF00;

// 5 by 3, so that rows need padding at every depth; colours whose channels
// are 0 or 255 survive every depth exactly.
const std::vector<Color> kImage = {
    kRed,   kWhite, kBlue,  kBlack, kYellow,  //
    kBlack, kRed,   kWhite, kBlue,  kBlue,    //
    kWhite, kWhite, kBlack, kRed,   kYellow,  //
};
// Holds the five colours of kImage, so the picture can be written with indexes at 4 and 8 bits.
// The order matters to the RLE tests: their data bytes name entries by index, so moving a colour
// here changes what those strings decode to.
const std::vector<Color> kPalette = {kBlack, kWhite, kRed, kBlue, kYellow};

// The pixels CDib makes of the file, or nothing when it refuses it.
std::optional<std::vector<Color>> Decode(const std::string& file) {
  CDib dib;
  const std::vector<uint8_t> bytes = kptest::Bytes(file);
  if (dib.ReadBytes(bytes.data(), bytes.size()) != 1) return std::nullopt;
  auto dc = platform::DC::CreateCompatible(nullptr);
  platform::Size size;
  std::shared_ptr<const platform::Palette> palette;
  // MakeBitmap leaves the new bitmap selected in the DC, which is why the size and the pixels are
  // read back through SelectedBitmap. A null result counts as a refusal too.
  if (!dib.MakeBitmap(dc.get(), &size, &palette)) return std::nullopt;
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(size, dc->SelectedBitmap()->GetSize());
  return dc->SelectedBitmap()->Pixels();
}

// The writer lays kImage out in the format of the case, and Decode must bring back the same pixels
// with the top row first. The three rows differ, so rows read in the wrong order would not match.
TEST(DibReader, EveryDepthAndRowOrderGivesThePixels) {
  struct Case {
    const char* name;
    int bits;
    uint32_t compression;
    bool top_down;
    uint32_t header_size;
    // Masks for red, green and blue in that order, left at zero where the compression is not 3.
    // The ten-bit masks check scaling as well: a full channel of 0x3FF must come out as 255.
    uint32_t masks[3];
  };
  const Case cases[] = {
      {"4 bits", 4, 0, false, 40, {}},
      {"4 bits top-down", 4, 0, true, 40, {}},
      {"8 bits", 8, 0, false, 40, {}},
      {"8 bits top-down", 8, 0, true, 40, {}},
      {"RLE8", 8, 1, false, 40, {}},
      {"RLE4", 4, 2, false, 40, {}},
      {"16 bits 5-5-5", 16, 0, false, 40, {}},
      {"16 bits top-down", 16, 0, true, 40, {}},
      {"16 bits 5-6-5 masks", 16, 3, false, 40, {0xF800, 0x07E0, 0x001F}},
      {"16 bits masks in a long header", 16, 3, true, 108, {0x001F, 0x03E0, 0x7C00}},
      {"24 bits", 24, 0, false, 40, {}},
      {"24 bits top-down", 24, 0, true, 40, {}},
      {"24 bits with a long header", 24, 0, false, 124, {}},
      {"32 bits", 32, 0, false, 40, {}},
      {"32 bits top-down", 32, 0, true, 40, {}},
      {"32 bits blue-green-red masks", 32, 3, false, 40, {0x000000FF, 0x0000FF00, 0x00FF0000}},
      {"32 bits ten-bit masks", 32, 3, false, 56, {0x3FF00000, 0x000FFC00, 0x000003FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kptest::BmpShape shape;
    // Five pixels take 15 bytes at 24 bits, stored as 16, and 10 bytes at 16 bits, stored as 12. A
    // reader that ignored the padding would start the second row too early.
    shape.width = 5;
    shape.height = 3;
    shape.bits = c.bits;
    shape.compression = c.compression;
    shape.top_down = c.top_down;
    shape.header_size = c.header_size;
    for (int i = 0; i < 3; ++i) shape.masks[i] = c.masks[i];
    if (c.bits <= 8) shape.palette = kPalette;
    platform::MessageBoxRecorder boxes;
    const auto pixels = Decode(kptest::MakeBmp(shape, kImage));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(*pixels, kImage);
    EXPECT_TRUE(boxes.Calls().empty());
  }
}

TEST(DibReader, MonochromeIsBlackAndWhiteWhateverItsTable) {
  // Nine pixels carry the row into a second byte: black is 0 and white is 1, so the bits are
  // 01101001 and then 1, stored as 0x69 0x80 and padded to four bytes.
  const std::vector<Color> image = {kBlack, kWhite, kWhite, kBlack, kWhite, kBlack, kBlack, kWhite, kWhite};
  for (bool top_down : {false, true}) {
    kptest::BmpShape shape;
    shape.width = 9;
    shape.height = 1;
    shape.bits = 1;
    shape.top_down = top_down;
    shape.palette = {kBlack, kWhite};
    std::string file = kptest::MakeBmp(shape, image);
    // Repaint the table red and blue: the pixels stay black for 0, white for 1.
    kptest::PutU32(file, kptest::kBmpColorTable, kRed);
    // A table entry takes four bytes, so the second starts 4 past the first. Written low byte
    // first, a Color gives blue, green, red and a zero, which is the order of the file.
    kptest::PutU32(file, kptest::kBmpColorTable + 4, kBlue);
    CDib dib;
    const std::vector<uint8_t> bytes = kptest::Bytes(file);
    ASSERT_EQ(dib.ReadBytes(bytes.data(), bytes.size()), 1);
    auto dc = platform::DC::CreateCompatible(nullptr);
    platform::Size size;
    ASSERT_NE(dib.MakeBitmap(dc.get(), &size, nullptr), nullptr);
    EXPECT_TRUE(dc->SelectedBitmap()->IsMonochrome());
    EXPECT_EQ(dc->SelectedBitmap()->Pixels(), image);
    uint32_t color0 = 0;
    uint32_t color1 = 0;
    ASSERT_EQ(dib.GetMonoColors(&color0, &color1), 1);  // the table itself is left as it was
    EXPECT_EQ(color0, kRed);
    EXPECT_EQ(color1, kBlue);
    dib.SetMonoColors(0x010203, 0x040506);
    ASSERT_EQ(dib.GetMonoColors(&color0, &color1), 1);
    EXPECT_EQ(color1, 0x040506u);
  }
}

TEST(DibReader, OldCoreHeader) {
  // 12-byte header (16-bit width and height, planes, bits) and a table of
  // three-byte entries (blue, green, red): 3 by 2 pixels of 8 bits.
  std::string file = "BM";
  const auto u16 = [&](uint16_t v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>(v >> 8));
  };
  const auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)), u16(static_cast<uint16_t>(v >> 16)); };
  // The pixels start after the 14-byte file header, the 12-byte header and 768 bytes of table, at
  // 794. Eight bytes of pixels follow, so the file size written next is 802.
  const uint32_t off_bits = 14 + 12 + 256 * 3;
  u32(off_bits + 8);
  u32(0);
  u32(off_bits);
  // The header size is what marks the old layout. It has no field for a colour count, so the table
  // below is written with the full 256 entries of an 8-bit image.
  u32(12);
  u16(3);
  u16(2);
  u16(1);
  u16(8);
  std::string table(256 * 3, '\0');
  table[3] = '\x30', table[4] = '\x20', table[5] = '\x10';  // entry 1: red 0x10, green 0x20, blue 0x30
  file += table;
  // The length is passed because the text holds zero bytes, which would end a plain C string. A
  // row of three pixels takes four bytes with its padding.
  file += std::string("\x01\x00\x01\x00\x00\x01\x00\x00", 8);  // bottom row 1 0 1, top row 0 1 0
  const auto pixels = Decode(file);
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(*pixels, (std::vector<Color>{kBlack, 0x102030, kBlack, 0x102030, kBlack, 0x102030}));
}

// A pair is a count and a value, and a count of 0 starts an escape: then 0 ends the row, 1 ends
// the bitmap, 2 moves by the next two bytes, and 3 or more copies that many pixels. Rows fill from
// the bottom, so in the first case 02 02 01 03 makes the lower row red, red, blue, and 03 01 after
// the end of line makes the upper row white.
TEST(DibReader, RleEscapes) {
  struct Case {
    const char* name;
    uint32_t compression;
    int32_t width, height;
    std::string data;
    // In the delta case the move of 1 right and 1 up reaches column 1 of the top row, so yellow is
    // the second of the six pixels. In the absolute RLE4 run the nibbles 1, 2 and 3 are pixels and
    // the fourth just fills the byte.
    std::vector<Color> expected;  // rows from the top
  };
  // Palette: 0 black, 1 white, 2 red, 3 blue, 4 yellow. Skipped pixels are black.
  const Case cases[] = {
      {"RLE8 runs and end of line", 1, 3, 2, std::string("\x02\x02\x01\x03\x00\x00\x03\x01\x00\x01", 10),
       {kWhite, kWhite, kWhite, kRed, kRed, kBlue}},
      {"RLE8 absolute run with padding", 1, 3, 1, std::string("\x00\x03\x02\x03\x04\x00\x00\x01", 8),
       {kRed, kBlue, kYellow}},
      {"RLE8 delta skips pixels", 1, 3, 2, std::string("\x00\x02\x01\x01\x01\x04\x00\x01", 8),
       {kBlack, kYellow, kBlack, kBlack, kBlack, kBlack}},
      {"RLE8 data ending without end of bitmap", 1, 2, 1, std::string("\x02\x03", 2), {kBlue, kBlue}},
      {"RLE4 alternating run", 2, 5, 1, std::string("\x05\x23\x00\x01", 4), {kRed, kBlue, kRed, kBlue, kRed}},
      {"RLE4 absolute run", 2, 3, 1, std::string("\x00\x03\x12\x30\x00\x01", 6), {kWhite, kRed, kBlue}},
      {"RLE4 short row keeps the rest black", 2, 4, 1, std::string("\x02\x44\x00\x00\x00\x01", 6),
       {kYellow, kYellow, kBlack, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kptest::BmpShape shape;
    shape.width = c.width;
    shape.height = c.height;
    shape.bits = c.compression == 1 ? 8 : 4;
    shape.compression = c.compression;
    shape.palette = kPalette;
    shape.bits_data = c.data;
    platform::MessageBoxRecorder boxes;
    const auto pixels = Decode(kptest::MakeBmp(shape, {}));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(*pixels, c.expected);
  }
}

// A small good file of the depth, to be broken by each case.
std::string GoodFile(int bits, uint32_t compression = 0, uint32_t colors_used = 0) {
  kptest::BmpShape shape;
  shape.width = 5;
  shape.height = 3;
  shape.bits = bits;
  shape.compression = compression;
  // The count of table entries in the header, where 0 stands for the full table of the depth: 16
  // at 4 bits, 256 at 8. The broken colour table cases pass 5 and then cut the file or change the
  // count.
  shape.colors_used = colors_used;
  if (bits <= 8) shape.palette = kPalette;
  return kptest::MakeBmp(shape, kImage);
}

// Wraps raw RLE8 data in a good file of 3 by 2 pixels, so that a refusal comes from the data
// alone. Against that size, 04 01 runs past a row of three, 01 01 followed by an absolute run of
// three needs four columns, and two ends of line put the next pixel above the upper row.
std::string RleFile(const std::string& data) {
  kptest::BmpShape shape;
  shape.width = 3;
  shape.height = 2;
  shape.bits = 8;
  shape.compression = 1;
  shape.palette = kPalette;
  shape.bits_data = data;
  return kptest::MakeBmp(shape, {});
}

TEST(DibReader, BrokenFilesAreRefusedWithTheirMessage) {
  using kptest::PutU16;
  using kptest::PutU32;
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* message;
  };
  const auto with = [](std::string file, size_t offset, uint32_t value, bool word = true) {
    if (word) {
      PutU32(file, offset, value);
    } else {
      // The planes and bit count fields are two bytes wide and lie side by side. A four-byte write
      // to the planes would also overwrite the bit count, and the case would then be refused for
      // the wrong reason.
      PutU16(file, offset, static_cast<uint16_t>(value));
    }
    return file;
  };
  // The empty input is the one row here with the allocation message. The 4096 by 4096 case claims
  // 67108864 bytes of pixels at 32 bits, while the file holds 60. The lowest height, 0x80000000,
  // has no positive counterpart in 32 bits, so it cannot simply be negated as a top-down height.
  const Case cases[] = {
      {"empty", [] { return std::string(); }, CDib::kAllocateMessage},
      {"one byte", [] { return std::string("B"); }, CDib::kInvalidMessage},
      {"wrong signature", [] { std::string f = GoodFile(24); f[1] = 'A'; return f; }, CDib::kInvalidMessage},
      {"only the signature", [] { return std::string("BM"); }, CDib::kInvalidMessage},
      {"cut inside the header", [] { return GoodFile(24).substr(0, 30); }, CDib::kInvalidMessage},
      {"cut inside the colour table", [] { return GoodFile(8, 0, 5).substr(0, 60); }, CDib::kInvalidMessage},
      {"colour table cut short by the count",
       [&] { return with(GoodFile(4, 0, 5), kptest::kBmpColorsUsed, 0); }, CDib::kInvalidMessage},
      {"pixels cut short", [] { std::string f = GoodFile(24); f.pop_back(); return f; }, CDib::kInvalidMessage},
      {"width 0", [&] { return with(GoodFile(24), kptest::kBmpWidth, 0); }, CDib::kInvalidMessage},
      {"negative width", [&] { return with(GoodFile(24), kptest::kBmpWidth, 0xFFFFFFFB); }, CDib::kInvalidMessage},
      {"width 4097", [&] { return with(GoodFile(24), kptest::kBmpWidth, 4097); }, CDib::kInvalidMessage},
      {"height 0", [&] { return with(GoodFile(24), kptest::kBmpHeight, 0); }, CDib::kInvalidMessage},
      {"height 4097", [&] { return with(GoodFile(24), kptest::kBmpHeight, 4097); }, CDib::kInvalidMessage},
      {"height -4097", [&] { return with(GoodFile(24), kptest::kBmpHeight, static_cast<uint32_t>(-4097)); },
       CDib::kInvalidMessage},
      {"lowest height", [&] { return with(GoodFile(24), kptest::kBmpHeight, 0x80000000u); }, CDib::kInvalidMessage},
      {"4096 by 4096 in a small file",
       [&] { return with(with(GoodFile(32), kptest::kBmpWidth, 4096), kptest::kBmpHeight, 4096); },
       CDib::kInvalidMessage},
      {"two planes", [&] { return with(GoodFile(24), kptest::kBmpPlanes, 2, false); }, CDib::kInvalidMessage},
      {"2 bits", [&] { return with(GoodFile(24), kptest::kBmpBitCount, 2, false); }, CDib::kInvalidMessage},
      {"0 bits", [&] { return with(GoodFile(24), kptest::kBmpBitCount, 0, false); }, CDib::kInvalidMessage},
      {"64 bits", [&] { return with(GoodFile(24), kptest::kBmpBitCount, 64, false); }, CDib::kInvalidMessage},
      {"unknown compression", [&] { return with(GoodFile(24), kptest::kBmpCompression, 4); }, CDib::kInvalidMessage},
      {"RLE8 on 4 bits", [&] { return with(GoodFile(4), kptest::kBmpCompression, 1); }, CDib::kInvalidMessage},
      {"RLE4 on 8 bits", [&] { return with(GoodFile(8), kptest::kBmpCompression, 2); }, CDib::kInvalidMessage},
      {"RLE top-down",
       [&] { return with(GoodFile(8, 1), kptest::kBmpHeight, static_cast<uint32_t>(-3)); }, CDib::kInvalidMessage},
      {"bit fields on 24 bits", [&] { return with(GoodFile(24), kptest::kBmpCompression, 3); }, CDib::kInvalidMessage},
      {"split mask",
       [&] {
         kptest::BmpShape shape;
         shape.width = 5;
         shape.height = 3;
         shape.bits = 32;
         shape.compression = 3;
         shape.masks[0] = 0xFF0000, shape.masks[1] = 0xFF00, shape.masks[2] = 0xFF;
         // The masks follow the 14 and 40 bytes of headers, so red is at 54 and green at 58. In
         // 0x00F0F000 bits 12 to 15 and 20 to 23 are set with a gap between them, and a mask must
         // be one run.
         return with(kptest::MakeBmp(shape, kImage), 54, 0x00F0F000);
       },
       CDib::kInvalidMessage},
      {"zero mask",
       [&] {
         kptest::BmpShape shape;
         shape.width = 5;
         shape.height = 3;
         shape.bits = 16;
         shape.compression = 3;
         return with(kptest::MakeBmp(shape, kImage), 58, 0);
       },
       CDib::kInvalidMessage},
      {"offset past the end",
       [&] { std::string f = GoodFile(24); return with(f, kptest::kBmpOffBits, static_cast<uint32_t>(f.size() + 1)); },
       CDib::kInvalidMessage},
      {"largest offset", [&] { return with(GoodFile(24), kptest::kBmpOffBits, 0xFFFFFFFF); }, CDib::kInvalidMessage},
      {"offset inside the headers", [&] { return with(GoodFile(24), kptest::kBmpOffBits, 20); }, CDib::kInvalidMessage},
      {"colour table longer than the file",
       [&] { return with(GoodFile(8, 0, 5), kptest::kBmpColorsUsed, 0xFFFFFFFF); }, CDib::kInvalidMessage},
      {"header size past the end", [&] { return with(GoodFile(24), kptest::kBmpHeaderSize, 0xFFFFFFF0); },
       CDib::kInvalidMessage},
      {"header size 39", [&] { return with(GoodFile(24), kptest::kBmpHeaderSize, 39); }, CDib::kInvalidMessage},
      {"header size 0", [&] { return with(GoodFile(24), kptest::kBmpHeaderSize, 0); }, CDib::kInvalidMessage},
      {"RLE run past the row", [] { return RleFile(std::string("\x04\x01\x00\x01", 4)); }, CDib::kInvalidMessage},
      {"RLE absolute run past the row",
       [] { return RleFile(std::string("\x01\x01\x00\x03\x01\x01\x01\x00", 8)); }, CDib::kInvalidMessage},
      {"RLE absolute run past the data", [] { return RleFile(std::string("\x00\x03\x01", 3)); },
       CDib::kInvalidMessage},
      {"RLE delta out of the image", [] { return RleFile(std::string("\x00\x02\x04\x00\x00\x01", 6)); },
       CDib::kInvalidMessage},
      {"RLE delta cut short", [] { return RleFile(std::string("\x00\x02\x01", 3)); }, CDib::kInvalidMessage},
      {"RLE pixels above the last row",
       [] { return RleFile(std::string("\x00\x00\x00\x00\x01\x01\x00\x01", 8)); }, CDib::kInvalidMessage},
      {"RLE odd last byte", [] { return RleFile(std::string("\x01\x01\x00", 3)); }, CDib::kInvalidMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MessageBoxRecorder boxes;
    CDib dib;
    const std::vector<uint8_t> bytes = kptest::Bytes(c.make());
    EXPECT_EQ(dib.ReadBytes(bytes.data(), bytes.size()), 0);
    // Exactly one message is expected. The check has to stop the test when it fails, since the
    // lines below index the first call.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, c.message);
    EXPECT_EQ(boxes.Calls()[0].caption, "npkp32");
    EXPECT_EQ(boxes.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
    EXPECT_EQ(boxes.Calls()[0].owner, nullptr);
    // Nothing is made of a refused file.
    auto dc = platform::DC::CreateCompatible(nullptr);
    // A fresh DC already holds a bitmap. It is kept here to show that a failed MakeBitmap leaves
    // the selection alone, and the size starts at 7 by 7 to show that it is set to zero.
    const auto placeholder = dc->SelectedBitmap();
    platform::Size size{7, 7};
    EXPECT_EQ(dib.MakeBitmap(dc.get(), &size, nullptr), nullptr);
    EXPECT_EQ(size, (platform::Size{0, 0}));
    EXPECT_EQ(dc->SelectedBitmap(), placeholder);
    // The count is still one: MakeBitmap fails quietly, because the refusal was reported when the
    // file was read.
    EXPECT_EQ(boxes.Calls().size(), 1u);
  }
}

TEST(DibReader, TooLongFileIsAnAllocationFailure) {
  platform::MessageBoxRecorder boxes;
  CDib dib;
  // The bytes are zeros and so lack the signature as well. That the allocation message comes out,
  // and not the one for an invalid file, shows that the length is checked first.
  const std::vector<uint8_t> bytes(CDib::kMaxFileLength + 1, 0);
  EXPECT_EQ(dib.ReadBytes(bytes.data(), bytes.size()), 0);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CDib::kAllocateMessage);
  EXPECT_EQ(dib.Length(), 0u);
  EXPECT_EQ(dib.GetBitCount(), 0);
}

TEST(DibReader, PalettesOnAPaletteDisplay) {
  struct Case {
    const char* name;
    int bits;
    uint32_t colors_used;
    size_t table_size;
    bool palette_display;
    bool palette;
    size_t taken;  // entries copied from the table
  };
  const Case cases[] = {
      {"8 bits, 16 colours", 8, 16, 16, true, true, 16},
      {"8 bits, all colours", 8, 0, 256, true, true, 256},
      {"8 bits, more than 256 listed", 8, 300, 256, true, true, 256},
      {"4 bits", 4, 0, 16, true, false, 0},
      {"24 bits", 24, 0, 0, true, false, 0},
      {"8 bits on a true-colour display", 8, 16, 16, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the DC and the bitmap are made. A depth of 8 gives a palette display and 32 a
    // true-colour one.
    kptest::DisplayDepth depth(c.palette_display ? 8 : 32);
    kptest::BmpShape shape;
    shape.width = 2;
    shape.height = 1;
    shape.bits = c.bits;
    shape.colors_used = c.colors_used;
    // Gives the entries different values, so a shifted copy would be noticed: entry 0 is 0x010101
    // and entry 15 is 0x101010. The mask keeps 24 bits, which matters for entry 255, where
    // 0x01010100 becomes 0x010100.
    for (size_t i = 0; i < c.table_size; ++i) shape.palette.push_back(static_cast<Color>(0x010101 * (i + 1) & 0xFFFFFF));
    const std::string file = kptest::MakeBmp(shape, {0x010101, 0x020202});
    CDib dib;
    const std::vector<uint8_t> bytes = kptest::Bytes(file);
    ASSERT_EQ(dib.ReadBytes(bytes.data(), bytes.size()), 1);
    auto dc = platform::DC::CreateCompatible(nullptr);
    std::shared_ptr<const platform::Palette> palette;
    platform::Size size;
    ASSERT_NE(dib.MakeBitmap(dc.get(), &size, &palette), nullptr);
    ASSERT_EQ(palette != nullptr, c.palette);
    if (!palette) {
      EXPECT_EQ(dc->SelectedPalette(), platform::DefaultPalette());
      continue;
    }
    EXPECT_EQ(dc->SelectedPalette(), palette);
    EXPECT_TRUE(dc->PaletteIsBackground());
    EXPECT_TRUE(dc->PaletteRealized());
    ASSERT_EQ(palette->Size(), 256u);
    for (size_t i = 0; i < 256; ++i) {
      // The palette has 256 entries even for a short table, with black after the copied ones. With
      // 16 colours, entry 15 comes from the table and entry 16 is black.
      const Color expected = i < c.taken ? static_cast<Color>(0x010101 * (i + 1) & 0xFFFFFF) : kBlack;
      EXPECT_EQ(palette->Entries()[i], expected) << "entry " << i;
    }
    // The pixels were drawn through the picture's own palette.
    EXPECT_EQ(dc->SelectedBitmap()->Pixels(), (std::vector<Color>{0x010101, 0x020202}));
  }
}

TEST(DibReader, ReadsAndWritesFiles) {
  kptest::TempFolder folder;
  const std::string original = GoodFile(8);
  const std::string path = folder.Write("in.bmp", original);
  platform::MessageBoxRecorder boxes;

  CDib dib;
  platform::BinaryFile in;
  ASSERT_TRUE(in.Open(path, platform::BinaryFile::Mode::kRead));
  EXPECT_EQ(dib.Read(&in), 1);
  EXPECT_EQ(dib.GetBitCount(), 8);
  EXPECT_EQ(dib.Length(), original.size());
  // Writing to a file opened only for reading fails with its message.
  EXPECT_EQ(dib.Write(&in), 0);
  in.Close();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CDib::kWriteMessage);

  const std::string out_path = folder.Path("out.bmp");
  platform::BinaryFile out;
  ASSERT_TRUE(out.Open(out_path, platform::BinaryFile::Mode::kWrite));
  EXPECT_EQ(dib.Write(&out), 1);
  EXPECT_TRUE(out.Close());
  // The copy is equal byte for byte, so Write puts back the headers and the table along with the
  // pixels. The file is closed first so that it is complete when read.
  EXPECT_EQ(platform::ReadWholeFile(out_path), original);

  EXPECT_EQ(dib.Read(nullptr), 0);
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[1].text, CDib::kReadMessage);
}

}  // namespace
