// The decoded pixels of one content's pictures are budgeted: a file of a
// kilobyte can describe a picture of 4096 by 4096, and seventeen of them
// would take gigabytes once decoded. Pictures past the budget fail as an
// allocation does, with its message, and keep their names; the next set-up
// has the whole budget again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "playground/dib.h"
#include "playground/picture.h"
#include "playground/pixel_budget.h"
#include "playground/scene.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/scene_fixture.h"

namespace {

// A 4096 by 4096 RLE8 picture of about a kilobyte: a colour table, one run
// of red at the bottom-left, and the end of the bitmap (the rest is black).
std::string HugePicture() {
  kptest::BmpShape shape;
  shape.width = 4096;
  shape.height = 4096;
  shape.bits = 8;
  shape.compression = 1;
  shape.palette = {0x000000, 0xFF0000};
  shape.bits_data = std::string("\x10\x01\x00\x01", 4);
  return kptest::MakeBmp(shape, {});
}

TEST(PictureBudget, TheSeventeenthHugePictureIsRefusedWithTheAllocationMessage) {
  kptest::SceneFixture f(40, 30);
  const std::string huge = HugePicture();
  ASSERT_LT(huge.size(), 1200u);
  std::vector<std::string> names;
  for (int i = 1; i <= 17; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "huge%02d.bmp", i);
    names.push_back(name);
    f.Folder().Write(name, huge);
  }
  // Four pictures of 16 Mi pixels fill the budget of 64 Mi exactly.
  constexpr int kFitting = static_cast<int>(kpPixelBudget::kDefaultLimit / (4096 * 4096));
  ASSERT_EQ(kFitting, 4);

  ASSERT_EQ(f.Init({}), 0);
  kpScene& scene = f.Scene();
  ASSERT_EQ(scene.PictureCount(), 17);
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(names[i]);
    const kpPicture* picture = scene.GetPicture(i);
    EXPECT_EQ(picture->Name(), names[i]);
    const int32_t side = i < kFitting ? 4096 : 0;
    EXPECT_EQ(picture->Width(), side);
    EXPECT_EQ(picture->Height(), side);
    EXPECT_EQ(picture->Mask() != nullptr, i < kFitting);
  }
  EXPECT_EQ(scene.GetPicture(0)->IsOpaqueAt(0, 4095), 1);
  // One message for each refused picture, the seventeenth's the last.
  ASSERT_EQ(f.Boxes().Calls().size(), 17u - kFitting);
  for (const platform::MessageBoxCall& call : f.Boxes().Calls()) {
    EXPECT_EQ(call.text, CDib::kAllocateMessage);
    EXPECT_EQ(call.caption, CDib::kMessageCaption);
  }

  // The next set-up has the whole budget again: the seventeenth alone loads.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(std::remove((f.Folder().path() + "/" + names[i]).c_str()), 0);
  f.Boxes().Clear();
  ASSERT_EQ(f.Init({}), 0);
  ASSERT_EQ(f.Scene().PictureCount(), 1);
  EXPECT_EQ(f.Scene().GetPicture(0)->Width(), 4096);
  EXPECT_TRUE(f.Boxes().Calls().empty());
}

TEST(PictureBudget, AnInvalidFileTakesNothingFromTheBudget) {
  kpPixelBudget budget(100);
  kptest::BmpShape shape;
  shape.width = 10;
  shape.height = 10;
  shape.bits = 8;
  shape.compression = 1;
  shape.palette = {0x000000};
  shape.bits_data = std::string("\x20\x00", 2);  // a run past the end of the first row
  const std::vector<uint8_t> invalid = kptest::Bytes(kptest::MakeBmp(shape, {}));
  platform::MessageBoxRecorder boxes;
  CDib dib;
  EXPECT_EQ(dib.ReadBytes(invalid.data(), invalid.size(), &budget), 0);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CDib::kInvalidMessage);
  EXPECT_EQ(budget.Used(), 0u);

  // A valid one of the same size takes its 100 pixels; the next finds none left.
  shape.bits_data = std::string("\x00\x01", 2);
  const std::vector<uint8_t> valid = kptest::Bytes(kptest::MakeBmp(shape, {}));
  EXPECT_EQ(dib.ReadBytes(valid.data(), valid.size(), &budget), 1);
  EXPECT_EQ(budget.Used(), 100u);
  EXPECT_EQ(dib.ReadBytes(valid.data(), valid.size(), &budget), 0);
  EXPECT_EQ(boxes.Calls().back().text, CDib::kAllocateMessage);
  EXPECT_EQ(dib.Length(), 0u);
  EXPECT_EQ(dib.GetBitCount(), 0);
}

}  // namespace
