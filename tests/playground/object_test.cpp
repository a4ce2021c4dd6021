// kpObject: the changes and their areas, the killed mark, the pixel-exact
// touching test, and the names the debugger reads.
#include "playground/object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime_error.h"
#include "playground/object_type.h"
#include "playground/picture.h"
#include "playground/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::SceneFixture;
using kptest::SceneType;
using platform::Rect;

// Pictures: ten.bmp 10 by 10, small.bmp 5 by 7, and 4 by 4 ones for touching:
// solid, opaque only in the left or only in the right column, and a 20 by 1 bar.
class ObjectTest : public ::testing::Test {
 protected:
  ObjectTest() : f_(60, 60) {
    f_.Picture("ten.bmp", kptest::SolidRows(10, 10, 'R'));
    f_.Picture("small.bmp", kptest::SolidRows(5, 7, 'G'));
    f_.Picture("solid.bmp", kptest::SolidRows(4, 4, 'B'));
    // Each string is one row of pixels and '.' is a transparent one, so the opaque column of
    // left.bmp is x = 0 and that of right.bmp is x = 3.
    f_.Picture("left.bmp", {"R...", "R...", "R...", "R..."});
    f_.Picture("right.bmp", {"...R", "...R", "...R", "...R"});
    f_.Picture("bar.bmp", kptest::SolidRows(20, 1, 'Y'));
    // An ASSERT macro can't be used in a constructor, so a failed Init is reported here but the
    // test body still runs.
    EXPECT_EQ(f_.Init({{"ten", "ten.bmp"},
                       {"small", "small.bmp"},
                       {"solid", "solid.bmp"},
                       {"left", "left.bmp"},
                       {"right", "right.bmp"},
                       {"bar", "bar.bmp"}},
                      {"main", "clicked"}),
              0);
  }

  kpScene& Scene() { return f_.Scene(); }
  // Goes from name to type index to a new object in the scene. The tests never delete the pointer
  // they get back.
  kpObject* Make(const std::string& type) { return Scene().NewObject(Scene().FindObjectType(type)); }
  kpPicture* PictureNamed(const std::string& name) { return Scene().GetPicture(Scene().FindPicture(name)); }

  // GoogleTest builds a new fixture for each test, so objects made in one test never show up in
  // another.
  SceneFixture f_;
};

// Runs body and turns a kpRuntimeException into its code. 0 means nothing was thrown; an exception
// of another type passes through and fails the test.
int32_t ErrorCode(const std::function<void()>& body) {
  try {
    body();
  } catch (const kpRuntimeException& error) {
    return error.GetCode();
  }
  return 0;
}

TEST_F(ObjectTest, NewObjectIsHiddenAtItsTypesPlace) {
  // The type is declared before the object that points to it, so it is destroyed after it. The
  // rectangle comes from the place 7, 9 and the 5 by 7 picture: right is 7 + 5 = 12, bottom is 9 +
  // 7 = 16.
  kpObjectType type("Cat", 3, -1, 7, 9, PictureNamed("small.bmp"));
  EXPECT_EQ(type.GetName(), "cat");
  const kpObject object(&type, 41);
  EXPECT_EQ(object.GetId(), 41);
  EXPECT_EQ(object.GetRect(), (Rect{7, 9, 12, 16}));
  EXPECT_FALSE(object.IsVisible());
  EXPECT_FALSE(object.IsKilled());
  EXPECT_EQ(object.GetClickProcess(), nullptr);
  EXPECT_EQ(object.GetPicture(), PictureNamed("small.bmp"));
}

TEST_F(ObjectTest, ChangesGiveTheirPositionAndArea) {
  // position is the object's rectangle after the change; area is the rectangle the change returns.
  struct Case {
    const char* what;
    const char* type;
    std::function<Rect(kpObject&)> change;
    Rect position;
    Rect area;
  };
  // For place, move and morph the area is the union of the old and new rectangles, grown by one
  // pixel on each side: a move by 3, -4 joins {0, 0, 10, 10} and {3, -4, 13, 6} to {0, -4, 13,
  // 10}, which gives {-1, -5, 14, 11}. The morph positions fit halving each size separately,
  // rounding down: from 10 to 5 wide, left is 5 - 2 = 3; from 5 to 10 it is 2 - 5 = -3.
  const std::vector<Case> cases = {
      {"morph 10x10 to 5x7 keeps the centre", "ten", [this](kpObject& o) { return o.Morph(PictureNamed("small.bmp")); },
       {3, 2, 8, 9}, {-1, -1, 11, 11}},
      {"morph 5x7 to 10x10", "small", [this](kpObject& o) { return o.Morph(PictureNamed("ten.bmp")); },
       {-3, -2, 7, 8}, {-4, -3, 8, 9}},
      {"place", "ten", [](kpObject& o) { return o.Place(20, 5); }, {20, 5, 30, 15}, {-1, -1, 31, 16}},
      {"move", "ten", [](kpObject& o) { return o.Move(3, -4); }, {3, -4, 13, 6}, {-1, -5, 14, 11}},
      {"show: the position itself", "ten", [](kpObject& o) { return o.SetVisible(1); }, {0, 0, 10, 10},
       {0, 0, 10, 10}},
      {"kill: the position itself", "ten", [](kpObject& o) { return o.Kill(); }, {0, 0, 10, 10}, {0, 0, 10, 10}},
      {"debugger's visible flag", "ten", [](kpObject& o) { return o.SetVisibleUnchecked(7); }, {0, 0, 10, 10},
       {0, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kpObject* object = Make(c.type);
    ASSERT_NE(object, nullptr);
    // This call makes the change, so it has to come before the check of the new position.
    EXPECT_EQ(c.change(*object), c.area);
    EXPECT_EQ(object->GetRect(), c.position);
  }
}

TEST_F(ObjectTest, MovesWrapAtThirtyTwoBitsAndGiveAnEmptyRectangle) {
  kpObject* object = Make("ten");
  // Left becomes max - 5, and adding the width of 10 wraps right round to min + 4. Right is then
  // less than left, which makes the rectangle empty.
  object->Move(std::numeric_limits<int32_t>::max() - 5, 0);
  EXPECT_EQ(object->GetLeft(), std::numeric_limits<int32_t>::max() - 5);
  EXPECT_TRUE(object->GetRect().IsEmpty());
  // Drawing and clicking an object whose rectangle wrapped does nothing.
  object->SetVisible(1);
  EXPECT_EQ(object->Click(std::numeric_limits<int32_t>::max() - 1, 2, 0), 0);
  // At the lowest coordinates right and bottom are min + 10, which doesn't wrap, so the rectangle
  // keeps its full size.
  object->Place(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(object->GetRect(), (Rect{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::min() + 10,
                                     std::numeric_limits<int32_t>::min() + 10}));
}

TEST_F(ObjectTest, AKilledObjectRefusesEveryChangeWithErrorSix) {
  const std::vector<std::pair<const char*, std::function<void(kpObject&)>>> changes = {
      {"move", [](kpObject& o) { o.Move(1, 1); }},
      {"morph", [this](kpObject& o) { o.Morph(PictureNamed("small.bmp")); }},
      {"place", [](kpObject& o) { o.Place(5, 5); }},
      {"show", [](kpObject& o) { o.SetVisible(1); }},
      {"hide", [](kpObject& o) { o.SetVisible(0); }},
      {"kill", [](kpObject& o) { o.Kill(); }},
  };
  kpObject* object = Make("ten");
  object->Place(2, 3);
  // Shown first, so that the object being invisible below is the work of Kill and not its starting
  // state.
  object->SetVisible(1);
  object->Kill();
  ASSERT_TRUE(object->IsKilled());
  ASSERT_FALSE(object->IsVisible());
  for (const auto& entry : changes) {
    SCOPED_TRACE(entry.first);
    const std::function<void(kpObject&)>& change = entry.second;
    EXPECT_EQ(ErrorCode([&] { change(*object); }), kpRuntimeException::kObjectInACDead);
    // The place, picture and visibility are checked after each refusal, because the error must
    // come before anything is changed.
    EXPECT_EQ(object->GetRect(), (Rect{2, 3, 12, 13}));
    EXPECT_EQ(object->GetPicture(), PictureNamed("ten.bmp"));
    EXPECT_FALSE(object->IsVisible());
  }
  // Only the debugger brings it back, visible.
  EXPECT_EQ(object->SetKilled(0), (Rect{2, 3, 12, 13}));
  EXPECT_FALSE(object->IsKilled());
  EXPECT_TRUE(object->IsVisible());
  EXPECT_EQ(ErrorCode([&] { object->Move(1, 0); }), 0);
}

TEST_F(ObjectTest, TouchingIsPixelExact) {
  struct Case {
    const char* what;
    const char* first;
    int32_t x1, y1;
    const char* second;
    int32_t x2, y2;
    int expected;
  };
  // Solid at 0 and right at 2 share columns 2 and 3, but right's opaque column lies at 2 + 3 = 5,
  // so they don't touch. Left at 2 has its opaque column at 2, inside solid, so they do. The bar
  // covers x = 0 to 19: a solid at 19 shares its last pixel, one at 20 shares none.
  const std::vector<Case> cases = {
      {"rectangles share only an edge", "solid", 0, 0, "solid", 4, 0, 0},
      {"one shared opaque pixel", "solid", 0, 0, "solid", 3, 3, 1},
      {"overlap only where one is transparent", "solid", 0, 0, "right", 2, 0, 0},
      {"overlap where both are opaque", "solid", 0, 0, "left", 2, 0, 1},
      {"transparent against transparent", "left", 0, 0, "right", 1, 0, 0},
      {"opaque column meets opaque column", "right", 0, 0, "left", 3, 0, 1},
      {"far apart", "solid", 0, 0, "solid", 30, 30, 0},
      {"a bar overlapping in its last pixel", "bar", 0, 0, "solid", 19, 0, 1},
      {"a bar just past its last pixel", "bar", 0, 0, "solid", 20, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kpObject* a = Make(c.first);
    kpObject* b = Make(c.second);
    a->Place(c.x1, c.y1);
    b->Place(c.x2, c.y2);
    a->SetVisible(1);
    b->SetVisible(1);
    EXPECT_EQ(a->Touching(*b), c.expected);
    // Asked both ways round, since the answer must not depend on which object is the receiver.
    EXPECT_EQ(b->Touching(*a), c.expected);
    // A hidden object touches nothing.
    b->SetVisible(0);
    EXPECT_EQ(a->Touching(*b), 0);
    EXPECT_EQ(b->Touching(*a), 0);
  }
}

TEST_F(ObjectTest, TouchingAKilledObjectRaisesSixOrSeven) {
  kpObject* a = Make("solid");
  kpObject* b = Make("solid");
  a->SetVisible(1);
  b->SetVisible(1);
  b->Kill();
  // The code tells which side is dead: the argument gives kObjectInBoxDead, the receiver
  // kObjectInACDead. Kill also hides the object, so the killed check has to come before the rule
  // that a hidden object touches nothing, or this would return 0.
  EXPECT_EQ(ErrorCode([&] { a->Touching(*b); }), kpRuntimeException::kObjectInBoxDead);
  EXPECT_EQ(ErrorCode([&] { b->Touching(*a); }), kpRuntimeException::kObjectInACDead);
}

TEST_F(ObjectTest, NamesForTheDebugger) {
  SceneFixture f(20, 20);
  f.Picture("cat.bmp", kptest::SolidRows(2, 2, 'K'));
  ASSERT_EQ(f.Init({{"Tabby", "Cat.bmp", "clicked", "none", 4, 6}}, {"main", "clicked"}), 0);
  kpObject* object = f.Scene().NewObject(0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetTypeName(), "tabby");
  EXPECT_EQ(object->GetPictureName(), "cat.bmp");
  EXPECT_EQ(object->GetClickTaskName(), "clicked");
  EXPECT_EQ(object->GetCtrlClickTaskName(), "<none>");
  EXPECT_EQ(object->GetClickProcessName(), "<not currently running>");
  EXPECT_EQ(object->GetCtrlClickProcessName(), "<not currently running>");

  // "<not currently running>" takes 24 bytes with its terminator, so the process buffers need more
  // than 16.
  char type[16], click[16], click_process[32], ctrl[16], ctrl_process[32], picture[16];
  // Filled with 'x' so that the comparison below passes only if GetInfo writes the terminating
  // zero itself.
  std::memset(picture, 'x', sizeof picture);
  kpObjectInfo info{type, click, click_process, ctrl, ctrl_process, 0, 0, picture};
  object->GetInfo(&info);
  EXPECT_STREQ(type, "tabby");
  EXPECT_STREQ(click, "clicked");
  EXPECT_STREQ(click_process, "<not currently running>");
  EXPECT_STREQ(ctrl, "<none>");
  EXPECT_STREQ(ctrl_process, "<not currently running>");
  EXPECT_STREQ(picture, "cat.bmp");
  EXPECT_EQ(info.left, 4);
  EXPECT_EQ(info.top, 6);
  // Null buffers are left alone.
  kpObjectInfo partial{};
  // The other pointers stay null and top starts at 0, so reading 6 afterwards shows that GetInfo
  // skips the null buffers and still fills in the numbers.
  partial.type_name = type;
  object->GetInfo(&partial);
  EXPECT_EQ(partial.top, 6);
}

}  // namespace
