// The scene operations of the object commands and the debugger: results,
// dirty areas and run-time errors; the stacking order; names into caller
// buffers; the playground's place and size, pending until the next draw.
#include "playground/scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime_error.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::SceneFixture;
using platform::Rect;

// Turns a thrown kpRuntimeException into its code, so a table can hold the expected error as a
// number. A body that returns normally gives 0, which the tables use for "no error"; an exception
// of another type passes through and fails the test.
int32_t ErrorCode(const std::function<void()>& body) {
  try {
    body();
  } catch (const kpRuntimeException& error) {
    return error.GetCode();
  }
  return 0;
}

// The cat is 10 by 10 and starts at (0, 0); the dot is 4 wide, 6 high and starts at (50, 50).
// Types and pictures happen to share their numbers here: 0 is the cat, 1 the dot, and 2 is past
// the end of both lists. The expected rectangles below rest on these sizes and places.
class SceneOperations : public ::testing::Test {
 protected:
  SceneOperations() : f_(100, 80) {
    f_.Picture("cat.bmp", kptest::SolidRows(10, 10, 'R'));
    f_.Picture("dot.bmp", kptest::SolidRows(4, 6, 'G'));
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and a
    // constructor cannot hold one.
    EXPECT_EQ(f_.Init({{"cat", "cat.bmp", "none", "none", 0, 0}, {"dot", "dot.bmp", "none", "none", 50, 50}}), 0);
  }
  kpScene& Scene() { return f_.Scene(); }
  // A new object of the type; shown when asked; the dirty rectangle emptied.
  kpObject* Make(int32_t type, bool shown) {
    kpObject* object = Scene().NewObject(type);
    if (shown) Scene().ShowObject(object);
    // Showing an object adds its own area. Drawing here, after the show, hands that area over, so
    // a test that follows sees just what its own operation adds.
    f_.DrawDirty();
    return object;
  }
  SceneFixture f_;
};

// Runs each operation on a fresh cat and reads the pending dirty rectangle before a draw can empty
// it. The result and the area are separate answers: setting y of a hidden object from the debugger
// returns 1 yet leaves nothing dirty, while morphing a hidden object returns 1 and does add an
// area.
TEST_F(SceneOperations, ChangesReportWhetherTheScreenChangedAndAddTheirArea) {
  struct Case {
    const char* what;
    bool shown;
    std::function<int32_t(kpScene&, kpObject*)> operation;
    int32_t result;
    Rect dirty;
  };
  // Right and bottom edges are exclusive. Changes of place or picture add the union of the old and
  // new rectangles, widened by 1: from {0, 0, 10, 10} to (20, 5) the union is {0, 0, 30, 15}, so
  // {-1, -1, 31, 16} is dirty. Moving by (2, 3) gives {0, 0, 12, 13} and then {-1, -1, 13, 14}.
  // Showing, hiding and killing add the object's rectangle without widening. Picture 2 does not
  // exist, so that morph changes nothing.
  const std::vector<Case> cases = {
      {"place a visible object", true, [](kpScene& s, kpObject* o) { return s.PlaceObject(o, 20, 5); }, 1,
       {-1, -1, 31, 16}},
      {"place a hidden object", false, [](kpScene& s, kpObject* o) { return s.PlaceObject(o, 20, 5); }, 0, {}},
      {"move a visible object", true, [](kpScene& s, kpObject* o) { return s.MoveObject(o, 2, 3); }, 1,
       {-1, -1, 13, 14}},
      {"move a hidden object", false, [](kpScene& s, kpObject* o) { return s.MoveObject(o, 2, 3); }, 0, {}},
      {"morph a hidden object", false, [](kpScene& s, kpObject* o) { return s.MorphObject(o, 1); }, 1,
       {-1, -1, 11, 11}},
      {"morph to no picture", true, [](kpScene& s, kpObject* o) { return s.MorphObject(o, 2); }, 0, {}},
      {"show a hidden object", false, [](kpScene& s, kpObject* o) { return s.ShowObject(o); }, 1, {0, 0, 10, 10}},
      {"show a visible object", true, [](kpScene& s, kpObject* o) { return s.ShowObject(o); }, 0, {}},
      {"hide a visible object", true, [](kpScene& s, kpObject* o) { return s.HideObject(o); }, 1, {0, 0, 10, 10}},
      {"hide a hidden object", false, [](kpScene& s, kpObject* o) { return s.HideObject(o); }, 0, {}},
      {"kill a visible object", true, [](kpScene& s, kpObject* o) { return s.KillObject(o); }, 1, {0, 0, 10, 10}},
      {"kill a hidden object", false, [](kpScene& s, kpObject* o) { return s.KillObject(o); }, 0, {}},
      {"debugger: make visible", false, [](kpScene& s, kpObject* o) { return s.SetObjectIsVisible(o, 1); }, 1,
       {0, 0, 10, 10}},
      {"debugger: kill", true, [](kpScene& s, kpObject* o) { return s.SetObjectIsKilled(o, 1); }, 1,
       {0, 0, 10, 10}},
      {"debugger: x", true, [](kpScene& s, kpObject* o) { return s.SetObjectXLoc(o, 30); }, 1, {-1, -1, 41, 11}},
      {"debugger: y of a hidden object", false, [](kpScene& s, kpObject* o) { return s.SetObjectYLoc(o, 30); }, 1,
       {}},
      {"debugger: picture", true, [](kpScene& s, kpObject* o) { return s.SetObjectPicture(o, "DOT.BMP"); }, 1,
       {-1, -1, 11, 11}},
      {"debugger: unknown picture", true, [](kpScene& s, kpObject* o) { return s.SetObjectPicture(o, "x.bmp"); },
       0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for every case, since some cases kill, hide or move theirs. The objects of
    // earlier cases stay in the scene, but add no area unless something changes them.
    kpObject* object = Make(0, c.shown);
    EXPECT_EQ(c.operation(Scene(), object), c.result);
    EXPECT_EQ(Scene().GetDirtyRect(), c.dirty);
    f_.DrawDirty();
  }
}

// Error 6 stands for a killed or unknown first object and 7 for a second one. Hiding, imprinting,
// restacking and asking for an edge raise no error for the objects tried here.
TEST_F(SceneOperations, KilledAndUnknownObjects) {
  kpObject* hidden = Make(0, false);
  // The result 0 says that the screen did not change, not that the kill failed: the object was
  // hidden, and the next line shows it is killed.
  EXPECT_EQ(Scene().KillObject(hidden), 0);
  EXPECT_TRUE(hidden->IsKilled());
  kpObject* alive = Make(1, true);

  struct Case {
    const char* what;
    std::function<int32_t()> operation;
    int32_t error;
  };
  kpScene& s = Scene();
  // Each operation must either return 0 or raise the listed error. The edge case subtracts 10 to
  // fit that form: the killed cat still has its right edge at 10, so 10 - 10 gives 0.
  const std::vector<Case> cases = {
      {"kill again", [&] { return s.KillObject(hidden); }, 6},
      {"show", [&] { return s.ShowObject(hidden); }, 6},
      {"hide does nothing", [&] { return s.HideObject(hidden); }, 0},
      {"place", [&] { return s.PlaceObject(hidden, 1, 1); }, 6},
      {"move", [&] { return s.MoveObject(hidden, 1, 1); }, 6},
      {"morph", [&] { return s.MorphObject(hidden, 1); }, 6},
      {"compare type", [&] { return s.CompareObjectType(hidden, 0); }, 6},
      {"compare as the first object", [&] { return s.CompareObjects(hidden, alive); }, 6},
      {"compare as the second object", [&] { return s.CompareObjects(alive, hidden); }, 7},
      {"touching as the second object", [&] { return s.Touching(alive, hidden); }, 7},
      {"edges", [&] { return s.GetObjectRight(hidden) - 10; }, 0},
      {"debugger: x", [&] { return s.SetObjectXLoc(hidden, 3); }, 6},
      // An id that names no live object counts as a killed object.
      {"unknown: show", [&] { return s.ShowObject(s.FindObject(-5)); }, 6},
      {"unknown: hide", [&] { return s.HideObject(s.FindObject(-5)); }, 0},
      {"unknown: kill", [&] { return s.KillObject(s.FindObject(-5)); }, 6},
      {"unknown: compare second", [&] { return s.CompareObjects(alive, s.FindObject(-5)); }, 7},
      {"unknown: touching first", [&] { return s.Touching(s.FindObject(-5), alive); }, 6},
      {"unknown: imprint", [&] { return s.ImprintObject(s.FindObject(-5)); }, 0},
      {"unknown: to the back", [&] { return s.SendObjectToBack(s.FindObject(-5)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two checks in one: if the operation returns, the inner check wants 0 and ErrorCode gives 0;
    // if it throws, the inner check is skipped and the code is compared.
    EXPECT_EQ(ErrorCode([&] { EXPECT_EQ(c.operation(), 0); }), c.error);
    // A refused operation must leave no trace. The killed object keeps its place and size, and
    // nothing becomes dirty.
    EXPECT_EQ(hidden->GetRect(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(s.GetDirtyRect(), (Rect{}));
  }
}

TEST_F(SceneOperations, ComparisonsAndQuestions) {
  kpObject* a = Make(0, true);
  kpObject* b = Make(0, true);
  kpObject* dot = Make(1, false);
  EXPECT_EQ(Scene().CompareObjects(a, a), 0);
  // Two cats of the same type still differ: the comparison is about the object itself, not its
  // type. A difference is -1, whichever way round.
  EXPECT_EQ(Scene().CompareObjects(a, b), -1);
  EXPECT_EQ(Scene().CompareObjectType(a, 0), 0);
  EXPECT_EQ(Scene().CompareObjectType(a, 1), -1);
  // A type number past the end is an ordinary mismatch here, not an error.
  EXPECT_EQ(Scene().CompareObjectType(a, 2), -1);
  // Both cats lie at (0, 0) and are shown, so they touch. The dot is hidden and also far away at
  // (50, 50).
  EXPECT_EQ(Scene().Touching(a, b), 1);
  EXPECT_EQ(Scene().Touching(a, dot), 0);
  EXPECT_EQ(Scene().GetObjectLeft(dot), 50);
  EXPECT_EQ(Scene().GetObjectTop(dot), 50);
  // The edges come from place plus picture size, even for a hidden object: 50 + 4 = 54 across and
  // 50 + 6 = 56 down.
  EXPECT_EQ(Scene().GetObjectRight(dot), 54);
  EXPECT_EQ(Scene().GetObjectBottom(dot), 56);
  // A start value that is no picture index, so reading 1 afterwards proves the call wrote it. The
  // flag below starts at 5 for the same reason.
  int32_t index = -7;
  EXPECT_EQ(Scene().GetObjectPictureIndex(dot, &index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Scene().GetObjectPictureIndex(nullptr, &index), 0);
  int32_t x = 0, y = 0, flag = 5;
  EXPECT_EQ(Scene().GetObjectLocation(dot, &x, &y), 1);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(Scene().GetObjectIsVisible(dot, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Scene().GetObjectIsKilled(a, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Scene().GetObjectIsKilled(nullptr, &flag), 0);
}

// Index 0 is the back and the last index the front; a new object joins at the front. Restacking
// returns 1 when the order changes and 0 when the object is already where it should go, as with a
// single object, which is both front and back.
TEST_F(SceneOperations, StackingOrder) {
  kpObject* only = Make(0, true);
  EXPECT_EQ(Scene().BringObjectToFront(only), 0);
  EXPECT_EQ(Scene().SendObjectToBack(only), 0);
  kpObject* middle = Make(1, true);
  kpObject* front = Make(0, false);
  front->Kill();
  ASSERT_EQ(Scene().CountObjects(), 3);
  EXPECT_EQ(Scene().GetObjectAt(0), only);
  EXPECT_EQ(Scene().GetObjectAt(2), front);
  EXPECT_EQ(Scene().GetObjectAt(3), nullptr);
  EXPECT_EQ(Scene().GetObjectAt(-1), nullptr);

  EXPECT_EQ(Scene().BringObjectToFront(front), 0);
  EXPECT_EQ(Scene().SendObjectToBack(only), 0);
  // The order goes from only, middle, front to middle, front, only: the others close the gap and
  // keep their own order. The dirty area is the moved object's rectangle, without widening.
  EXPECT_EQ(Scene().BringObjectToFront(only), 1);
  EXPECT_EQ(Scene().GetDirtyRect(), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(Scene().GetObjectAt(0), middle);
  EXPECT_EQ(Scene().GetObjectAt(1), front);
  EXPECT_EQ(Scene().GetObjectAt(2), only);
  // A killed object still moves in the order.
  EXPECT_EQ(Scene().SendObjectToBack(front), 1);
  EXPECT_EQ(Scene().GetObjectAt(0), front);
  EXPECT_EQ(Scene().GetObjectAt(1), middle);
  EXPECT_EQ(Scene().GetObjectAt(2), only);
  EXPECT_EQ(Scene().CountObjects(), 3);
}

TEST_F(SceneOperations, NamesIntoCallerBuffers) {
  kpObject* cat = Make(0, true);
  char buffer[8];
  // Filling with 'x' makes every byte the call leaves alone visible: after a 4-byte copy the fifth
  // byte must still be 'x'.
  std::memset(buffer, 'x', sizeof buffer);
  // Four bytes for "cat.bmp": its first four characters, no terminator, length 7.
  EXPECT_EQ(Scene().GetObjectName(cat, buffer, 4, 0), 7);
  EXPECT_EQ(std::string(buffer, 5), std::string("cat.x", 5));
  struct Case {
    int32_t kind;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, "cat.bmp"},
                                         {1, "cat"},
                                         {2, "<none>"},
                                         {3, "<not currently running>"},
                                         {4, "<none>"},
                                         {5, "<not currently running>"}}) {
    SCOPED_TRACE(c.kind);
    char name[40];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(Scene().GetObjectName(cat, name, sizeof name, c.kind), static_cast<int32_t>(std::strlen(c.text)));
    EXPECT_STREQ(name, c.text);
    // The longest text here is far shorter than 40 bytes, so a zero in the last byte shows that
    // the buffer is cleared past the terminator.
    EXPECT_EQ(name[sizeof name - 1], '\0');
    // With no buffer the call still returns the full length, so a caller can ask for the length
    // first. The length leaves out the terminator: 7 for "cat.bmp".
    EXPECT_EQ(Scene().GetObjectName(cat, nullptr, 0, c.kind), static_cast<int32_t>(std::strlen(c.text)));
  }
  char cleared[6] = "abcde";
  // There is no text for kind 6: the result is 0 and all six bytes are cleared, so old text cannot
  // be taken for an answer. A null object does the same; the buffer is refilled first so that its
  // own clearing shows.
  EXPECT_EQ(Scene().GetObjectName(cat, cleared, 6, 6), 0);
  EXPECT_EQ(std::string(cleared, 6), std::string(6, '\0'));
  std::memcpy(cleared, "abcde", 6);
  EXPECT_EQ(Scene().GetObjectName(nullptr, cleared, 6, 0), 0);
  EXPECT_EQ(std::string(cleared, 6), std::string(6, '\0'));
}

// Accepted places run from -32767 to 32767 on each axis, so -32768 is refused as well. The getters
// report the pending values, before a draw has applied them.
TEST_F(SceneOperations, PlaygroundPlaceAndSizeAreCheckedAndWaitForTheDraw) {
  kpScene& s = Scene();
  s.PlacePlayground(32767, -32767);
  platform::Point place;
  s.GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{32767, -32767}));
  EXPECT_TRUE(f_.Boxes().Calls().empty());

  // Four calls with one bad value each. Each refused call shows one message box and changes
  // neither value, not even the one that was in range.
  s.PlacePlayground(32768, 0);
  s.PlacePlayground(0, -32768);
  s.ResizePlayground(40000, 10);
  s.ResizePlayground(10, 32768);
  ASSERT_EQ(f_.Boxes().Calls().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const platform::MessageBoxCall& box = f_.Boxes().Calls()[i];
    EXPECT_EQ(box.text, i < 2 ? "Parameter out of range in PLACE PLAYGROUND."
                              : "Parameter out of range in RESIZE PLAYGROUND.");
    EXPECT_EQ(box.caption, "RT Debugging");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.style, platform::kMbOk);
  }
  s.GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{32767, -32767}));
  platform::Size size;
  s.GetPlaygroundSize(&size);
  EXPECT_EQ(size, (platform::Size{100, 80}));

  struct Case {
    int32_t width, height;
    platform::Size pending;
  };
  // Sizes in range are raised to at least 50 on each axis separately: (-5, 60) becomes 50 by 60,
  // and (32767, 49) becomes 32767 by 50.
  for (const Case& c : std::vector<Case>{{10, 10, {50, 50}}, {-5, 60, {50, 60}}, {32767, 49, {32767, 50}}}) {
    s.ResizePlayground(c.width, c.height);
    s.GetPlaygroundSize(&size);
    EXPECT_EQ(size, c.pending);
  }
}

TEST(ScenePlayground, PlaceCountsUpFromTheHostsBottomAndResizeKeepsTheFrame) {
  SceneFixture f(400, 300);
  f.Picture("cat.bmp", kptest::SolidRows(10, 10, 'R'));
  // The host's client area is 400 by 300; the playground starts as a bordered child, 100 by 50
  // over all, at (10, 20).
  const platform::WindowHandle playground = f.UseChildWindow({10, 20, 110, 70}, platform::kWsBorder);
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  kpScene& s = f.Scene();
  platform::Point place;
  s.GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{10, 20}));

  s.PlacePlayground(0, 0);
  s.ResizePlayground(200, 120);
  s.GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{0, 0}));
  platform::Rect rect;
  ASSERT_TRUE(platform::GetWindowRect(playground, &rect));
  // The getter already answers (0, 0), but the real window still has its old width of 100: nothing
  // is applied before the draw.
  EXPECT_EQ(rect.Width(), 100);

  // The draw sizes the client area (the border stays) and then puts the
  // playground's bottom-left corner on the host's bottom-left corner.
  f.DrawDirty();
  platform::Rect client;
  ASSERT_TRUE(platform::GetClientRect(playground, &client));
  EXPECT_EQ(client, (Rect{0, 0, 200, 120}));
  ASSERT_TRUE(s.GetWindowRectInParent(&rect));
  // A border of 1 on each side makes the window 202 by 122 around a client area of 200 by 120. Its
  // bottom lies on the host's bottom at 300, so its top is 300 - 122 = 178.
  EXPECT_EQ(rect, (Rect{0, 300 - 122, 202, 300}));
  s.GetPlaygroundPlace(&place);
  // Once applied, the place is read from the window and counts down from the host's top, so the
  // (0, 0) that was asked for comes back as (0, 178).
  EXPECT_EQ(place, (platform::Point{0, 178}));
  platform::Size size;
  s.GetPlaygroundSize(&size);
  EXPECT_EQ(size, (platform::Size{200, 120}));
  // The buffers were rebuilt: the whole new client area is dirty and drawn.
  EXPECT_EQ(s.GetClientRect(), (Rect{0, 0, 200, 120}));
}

TEST(ScenePlayground, WithoutAParentThePlaceIsOnTheScreen) {
  SceneFixture f(60, 40);
  f.Picture("cat.bmp", kptest::SolidRows(10, 10, 'R'));
  ASSERT_EQ(f.Init({{"cat", "cat.bmp"}}), 0);
  f.Scene().PlacePlayground(30, 25);
  f.DrawDirty();
  platform::Rect rect;
  ASSERT_TRUE(platform::GetWindowRect(f.Window(), &rect));
  // Without a host, y counts down from the top of the screen. The size of 60 by 40 is kept, so the
  // far corner is (30 + 60, 25 + 40) = (90, 65).
  EXPECT_EQ(rect, (Rect{30, 25, 90, 65}));
  platform::Point place;
  f.Scene().GetPlaygroundPlace(&place);
  EXPECT_EQ(place, (platform::Point{30, 25}));
}

}  // namespace
