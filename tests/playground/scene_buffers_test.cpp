// The scene's off-screen buffers on a playground larger than they may grow:
// they stop at kMaxBufferSide across and down, what lies beyond is not drawn,
// and the size that the program and the window see is the playground's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::PictureColor;
using kptest::SceneFixture;
using platform::Rect;
using platform::Size;

constexpr int32_t kCap = kpScene::kMaxBufferSide;

TEST(SceneBuffers, TheBuffersFollowTheClientSizeUpToTheCap) {
  struct Case {
    int32_t width, height;
    Size buffers;
  };
  const std::vector<Case> cases = {
      {60, 50, {60, 50}},
      {kCap, 20, {kCap, 20}},
      {kCap + 1, 20, {kCap, 20}},
      {20, kCap + 7, {20, kCap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
    SceneFixture f(40, 30);
    ASSERT_EQ(f.Init({}), 0);
    ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, c.width, c.height, true));
    EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, c.width, c.height}));
    EXPECT_EQ(f.Scene().GetBufferSize(), c.buffers);
    Size seen;
    f.Scene().GetPlaygroundSize(&seen);
    EXPECT_EQ(seen, (Size{c.width, c.height}));
  }
}

TEST(SceneBuffers, TheLargestPlaygroundAProgramMayAskForKeepsItsSize) {
  SceneFixture f(40, 30);
  ASSERT_EQ(f.Init({}), 0);
  f.Scene().ResizePlayground(kpScene::kMaxCoordinate, kpScene::kMaxCoordinate);
  const Rect whole{0, 0, kpScene::kMaxCoordinate, kpScene::kMaxCoordinate};
  EXPECT_EQ(f.DrawDirty(), whole);
  EXPECT_EQ(f.Scene().GetBufferSize(), (Size{kCap, kCap}));
  // What GET-WIDTH and GET-HEIGHT PLAYGROUND read, and what a full draw hands back.
  Size seen;
  f.Scene().GetPlaygroundSize(&seen);
  EXPECT_EQ(seen, (Size{kpScene::kMaxCoordinate, kpScene::kMaxCoordinate}));
  Rect drawn;
  EXPECT_EQ(f.Scene().Draw(f.Window(), &drawn, 1), 1);
  EXPECT_EQ(drawn, whole);
}

TEST(SceneBuffers, BeyondTheBuffersNothingIsDrawn) {
  const platform::Color kRed = PictureColor('R');
  const platform::Color kBlue = PictureColor('B');
  const platform::Color kGreen = PictureColor('G');
  SceneFixture f(40, 30);
  f.Picture("halves.bmp", {"RB"});
  f.Picture("dot.bmp", kptest::SolidRows(10, 10, 'G'));
  ASSERT_EQ(f.Init({{"dot", "dot.bmp"}}), 0);
  const int32_t width = kCap + 50;
  ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, width, 20, true));
  f.Scene().SetBackground(f.Scene().FindPicture("halves.bmp"));
  // An object across the buffers' right edge, and one wholly beyond it.
  f.Show("dot", kCap - 5, 0);
  f.Show("dot", kCap + 20, 0);
  // The headless window keeps no more pixels than the buffers hold either.
  platform::Bitmap* window = platform::WindowSurface(f.Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Width(), kCap);

  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, width, 20}));
  // The background is stretched over the whole playground, not squeezed into
  // the buffers: its halves meet in the middle of the window.
  const int32_t middle = width / 2;
  EXPECT_EQ(f.WindowPixel(middle - 1, 10), kRed);
  EXPECT_EQ(f.WindowPixel(middle + 1, 10), kBlue);
  EXPECT_EQ(f.WindowPixel(kCap - 3, 5), kGreen);
  Rect drawn;
  EXPECT_EQ(f.Scene().Draw(f.Window(), &drawn, 1), 1);
  EXPECT_EQ(drawn, (Rect{0, 0, width, 20}));
  EXPECT_EQ(f.WindowPixel(kCap - 3, 5), kGreen);
}

TEST(SceneBuffers, AnImprintOnALargePlaygroundSurvivesAResize) {
  const platform::Color kGreen = PictureColor('G');
  // Set up on a playground wider than the buffers: the background is made at
  // the buffers' size.
  SceneFixture f(kCap + 100, 8);
  f.Picture("cat.bmp", {"GG", "GG"});
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  EXPECT_EQ(f.Scene().GetBufferSize(), (Size{kCap, 8}));
  kpObject* cat = f.Show("cat", 4, 4);
  EXPECT_EQ(f.Scene().ImprintObject(cat), 0);
  f.Scene().MoveObject(cat, 10, 0);
  f.DrawDirty();
  EXPECT_EQ(f.WindowPixel(5, 5), kGreen);
  EXPECT_EQ(f.WindowPixel(6, 5), platform::kWhite);

  // Halved in width, the background is stretched down from its own pixels:
  // the imprint comes along and the whole width is background, up to the edge.
  f.Scene().HideObject(cat);
  ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, kCap / 2, 8, true));
  f.DrawDirty();
  EXPECT_EQ(f.WindowPixel(2, 5), kGreen);
  EXPECT_EQ(f.WindowPixel(3, 5), platform::kWhite);
  EXPECT_EQ(f.WindowPixel(kCap / 2 - 1, 5), platform::kWhite);
}

}  // namespace
