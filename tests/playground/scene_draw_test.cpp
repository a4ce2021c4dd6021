// Drawing the playground into a headless window: the partial draw with its
// rectangle and pixels, the full draw and the true stacking, the stretched
// background after a resize, and imprints.
#include "playground/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::PictureColor;
using kptest::SceneFixture;
using platform::Rect;

const platform::Color kRed = PictureColor('R');
const platform::Color kBlue = PictureColor('B');
const platform::Color kGreen = PictureColor('G');
const platform::Color kWhite = platform::kWhite;

// A 10 by 10 blue frame, two pixels wide, transparent inside.
std::vector<std::string> Frame() {
  std::vector<std::string> rows;
  for (int y = 0; y < 10; ++y) {
    std::string row;
    for (int x = 0; x < 10; ++x) row += (x < 2 || x > 7 || y < 2 || y > 7) ? 'B' : '.';
    rows.push_back(row);
  }
  return rows;
}

struct Probe {
  int32_t x, y;
  platform::Color color;
};

void ExpectPixels(const SceneFixture& f, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
    EXPECT_EQ(f.WindowPixel(p.x, p.y), p.color);
  }
}

TEST(SceneDraw, APartialDrawShowsTheDirtyPartAndHandsItBack) {
  SceneFixture f(40, 30);
  f.Picture("back.bmp", kptest::SolidRows(10, 10, 'R'));
  f.Picture("frame.bmp", Frame());
  ASSERT_EQ(f.Init({{"back", "back.bmp"}, {"front", "frame.bmp"}}), 0);
  kpObject* back = f.Show("back", 0, 0);
  kpObject* front = f.Show("front", 5, 5);
  ASSERT_NE(front, nullptr);

  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, 15, 15}));
  ExpectPixels(f, {{2, 2, kRed},
                   {6, 6, kBlue},     // the front frame over the back object
                   {8, 8, kRed},      // the frame's transparent inside shows what is behind
                   {12, 12, kWhite},  // and the white background where nothing is behind
                   {14, 14, kBlue},
                   {20, 20, kWhite}});

  // A move: the union of both places widened by 1, unclipped.
  ASSERT_EQ(f.Scene().MoveObject(back, 20, 0), 1);
  EXPECT_EQ(f.DrawDirty(), (Rect{-1, -1, 31, 11}));
  ExpectPixels(f, {{2, 2, kWhite}, {22, 2, kRed}, {6, 6, kBlue}, {8, 8, kWhite}, {14, 14, kBlue}, {12, 12, kWhite}});

  // Nothing dirty: nothing is copied and the empty rectangle comes back.
  platform::WindowSurface(f.Window())->SetPixel(35, 25, kGreen);
  EXPECT_EQ(f.DrawDirty(), (Rect{}));
  EXPECT_EQ(f.WindowPixel(35, 25), kGreen);
  // A full draw copies the whole composite and hands back the client area.
  Rect drawn;
  EXPECT_EQ(f.Scene().Draw(f.Window(), &drawn, 1), 1);
  EXPECT_EQ(drawn, (Rect{0, 0, 40, 30}));
  EXPECT_EQ(f.WindowPixel(35, 25), kWhite);
}

TEST(SceneDraw, OnlyTheDirtyPartReachesTheWindow) {
  SceneFixture f(40, 30);
  f.Picture("cat.bmp", kptest::SolidRows(10, 10, 'R'));
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  kpObject* cat = f.Show("cat", 0, 0);
  f.DrawDirty();
  // Two moves before a draw: one copy of the union of the three places, widened by 1.
  f.Scene().MoveObject(cat, 5, 0);
  f.Scene().MoveObject(cat, 5, 0);
  EXPECT_EQ(f.DrawDirty(), (Rect{-1, -1, 21, 11}));
  ExpectPixels(f, {{0, 0, kWhite}, {9, 9, kWhite}, {10, 9, kRed}, {19, 9, kRed}, {20, 9, kWhite}});
  // A change outside the window is drawn nowhere and handed back as it is.
  f.Scene().AddDirtyArea({50, 50, 60, 60});
  EXPECT_EQ(f.DrawDirty(), (Rect{50, 50, 60, 60}));
}

TEST(SceneDraw, TheCompositeKeepsTheTrueStacking) {
  SceneFixture f(40, 40);
  f.Picture("big.bmp", kptest::SolidRows(20, 20, 'R'));
  f.Picture("blue.bmp", kptest::SolidRows(10, 10, 'B'));
  f.Picture("dot.bmp", kptest::SolidRows(2, 2, 'G'));
  ASSERT_EQ(f.Init({{"big", "big.bmp"}, {"blue", "blue.bmp"}, {"dot", "dot.bmp"}}), 0);
  kpObject* big = f.Show("big", 0, 0);
  f.Show("blue", 15, 15);
  kpObject* dot = f.Show("dot", 0, 0);
  f.DrawDirty();
  ExpectPixels(f, {{16, 16, kBlue}, {1, 1, kGreen}});

  // A change that touches only the back object's corner redraws only there;
  // the back object never lands over the front one elsewhere.
  f.Scene().HideObject(dot);
  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, 2, 2}));
  ExpectPixels(f, {{1, 1, kRed}, {16, 16, kBlue}});
  f.Scene().Draw(f.Window(), nullptr, 1);
  ExpectPixels(f, {{1, 1, kRed}, {16, 16, kBlue}, {19, 19, kBlue}, {14, 14, kRed}});

  // After the back object moved, a full draw still shows the front one on top.
  f.Scene().MoveObject(big, 2, 2);
  f.DrawDirty();
  f.Scene().Draw(f.Window(), nullptr, 1);
  ExpectPixels(f, {{1, 1, kWhite}, {2, 2, kRed}, {16, 16, kBlue}, {21, 21, kBlue}, {14, 21, kRed}});

  // Sent to the back, the blue one is covered where they overlap.
  f.Scene().SendObjectToBack(f.Scene().GetObjectAt(1));
  f.DrawDirty();
  f.Scene().Draw(f.Window(), nullptr, 1);
  ExpectPixels(f, {{16, 16, kRed}, {21, 21, kRed}, {23, 23, kBlue}});
}

// A 4 by 4 checkerboard, red at (0, 0).
std::vector<std::string> Checkerboard() { return {"RBRB", "BRBR", "RBRB", "BRBR"}; }

TEST(SceneDraw, TheBackgroundIsStretchedFromItsOwnPixels) {
  SceneFixture f(16, 8);
  f.Picture("halves.bmp", {"RRBB", "RRBB"});
  f.Picture("check.bmp", Checkerboard());
  ASSERT_EQ(f.Init({}), 0);
  f.Scene().SetBackground(f.Scene().FindPicture("halves.bmp"));
  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, 16, 8}));
  // Stretched by 4 across and down.
  ExpectPixels(f, {{0, 0, kRed}, {7, 7, kRed}, {8, 0, kBlue}, {15, 7, kBlue}});

  // Shrunk to 2 by 2 only the red squares show; grown again to 8 by 8 the
  // checkerboard comes back from the picture itself, not from the shrunk copy.
  f.Scene().SetBackground(f.Scene().FindPicture("check.bmp"));
  ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, 2, 2, true));
  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, 2, 2}));
  ExpectPixels(f, {{0, 0, kRed}, {1, 0, kRed}, {0, 1, kRed}, {1, 1, kRed}});
  ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, 8, 8, true));
  EXPECT_EQ(f.DrawDirty(), (Rect{0, 0, 8, 8}));
  ExpectPixels(f, {{0, 0, kRed}, {1, 1, kRed}, {2, 0, kBlue}, {3, 3, kRed}, {6, 0, kBlue}, {7, 7, kRed}});
}

TEST(SceneDraw, AnImprintStaysBehindAndSurvivesAResize) {
  SceneFixture f(20, 20);
  f.Picture("cat.bmp", {"GG..", "GG.."});
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  kpObject* cat = f.Show("cat", 4, 4);
  f.DrawDirty();
  EXPECT_EQ(f.Scene().ImprintObject(cat), 0);
  EXPECT_EQ(f.Scene().GetDirtyRect(), (Rect{}));
  f.Scene().MoveObject(cat, 10, 0);
  f.DrawDirty();
  ExpectPixels(f, {{4, 4, kGreen}, {5, 5, kGreen}, {6, 4, kWhite}, {14, 4, kGreen}});

  // Stretched down and up again the imprint is still there (each pixel
  // doubled, as the background was made at the playground's size).
  ASSERT_TRUE(platform::MoveWindow(f.Window(), 0, 0, 40, 40, true));
  f.DrawDirty();
  ExpectPixels(f, {{8, 8, kGreen}, {11, 11, kGreen}, {12, 8, kWhite}});
}

}  // namespace

namespace {

// An 8-bit picture of one colour whose table holds that colour, white and black.
std::string PalettePicture(platform::Color color) {
  kptest::BmpShape shape;
  shape.width = 4;
  shape.height = 4;
  shape.bits = 8;
  shape.palette = {color, platform::kWhite, platform::kBlack};
  return kptest::MakeBmp(shape, std::vector<platform::Color>(16, color));
}

TEST(SceneDraw, OnAPaletteDisplayTheFirstBackgroundsPaletteStays) {
  const kptest::DisplayDepth depth(8);
  SceneFixture f(8, 8);
  f.Folder().Write("red.bmp", PalettePicture(kRed));
  f.Folder().Write("green.bmp", PalettePicture(kGreen));
  ASSERT_EQ(f.Init({}), 0);
  f.Scene().SetBackground(f.Scene().FindPicture("red.bmp"));
  f.DrawDirty();
  EXPECT_EQ(f.WindowPixel(3, 3), kRed);
  // The green background is drawn through the red one's palette, whose
  // nearest colour to green is black.
  f.Scene().SetBackground(f.Scene().FindPicture("green.bmp"));
  f.DrawDirty();
  EXPECT_EQ(f.WindowPixel(3, 3), platform::kBlack);
}

}  // namespace
