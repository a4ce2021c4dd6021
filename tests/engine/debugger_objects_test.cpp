// The debugger's view of the playground's objects: an object found through a
// box, the AC or a gaggle item, its information record and names, its place,
// visibility and killed flag, and the setters. Objects are named by id; an id
// that names no live object answers as a null object.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/debugger_text.h"
#include "engine/run_time.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::SceneFixture;
using kptest::TaskBuilder;

// The indices follow the order of the Box calls in Playground's constructor, so adding or
// reordering a box there means changing these constants too.
constexpr int32_t kBall = 0;    // main's box: the ball, shown at (5, 6)
constexpr int32_t kBlock = 1;   // main's box: the block, destroyed
constexpr int32_t kGaggle = 2;  // main's box: a gaggle whose item holds the ball

// Main stopped at its breakpoint with the ball also in its AC.
class Playground {
 public:
  // Builds the scene and runs main up to its breakpoint, then looks up the two ids the tests work
  // with. EXPECT is used because gtest's ASSERT macros cannot be used in a constructor. A failure
  // here therefore does not stop the test, and the first test checks the ids again.
  Playground() : f_(40, 30) {
    f_.Picture("ball.bmp", kptest::SolidRows(4, 4, 'R'));
    f_.Picture("box.bmp", kptest::SolidRows(6, 6, 'B'));
    EXPECT_EQ(f_.Init({{"ball", "ball.bmp", "clicked", "none", 0, 0}, {"block", "box.bmp"}}, {"main", "clicked"}),
              0);
    main_.Box("ball").Box("block").Box("g");
    main_.Command(kpCmdConstructObject, "\"ball\"").Command(kpCmdShowObject).Command(kpCmdPlaceObject, "5, 6");
    main_.Command(kpCmdStoreBox, "ball");
    // The block goes into its box before it is destroyed, so the box still holds an id for the
    // killed object.
    main_.Command(kpCmdConstructObject, "\"block\"").Command(kpCmdStoreBox, "block").Command(kpCmdDestroyObject);
    main_.Command(kpCmdConstructGaggle, "1").Command(kpCmdStoreBox, "g").Command(kpCmdSetGaggleRegister, "g");
    // Loading the ball's box leaves the ball in the AC as well as in the gaggle, and the "TheAC"
    // case relies on that.
    main_.Command(kpCmdLoadBox, "ball").Command(kpCmdStoreItemGaggle, "1");
    main_.Command(kptest::kTestCommandId, "", 1).Command(kptest::kTestCommandId, "jump 12");
    EXPECT_EQ(rt().LoadMainTask("main", main_.Lines(), main_.Boxes()), 0);
    EXPECT_EQ(f_.Task("clicked", {"", "jump 0"}), 0);
    // The object commands end their slices: pass until the breakpoint.
    int32_t result = kpRunTime::kPassDone;
    // Ten passes are an upper limit, so a main that never reaches its breakpoint fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 10 && result == kpRunTime::kPassDone; ++i) result = rt().Perform(f_.Window());
    EXPECT_EQ(result, kpRunTime::kPassBreak);
    EXPECT_TRUE(f_.Boxes().Calls().empty());
    ball_ = rt().GetObjectFromBox(0, 0, kBall, 1, nullptr);
    block_ = rt().GetObjectFromBox(0, 0, kBlock, 1, nullptr);
  }

  kpRunTime& rt() { return f_.RunTime(); }
  SceneFixture& fixture() { return f_; }
  int32_t ball() const { return ball_; }
  int32_t block() const { return block_; }

  // Runs one text query and gives its result and text as one string, such as "4 ball". The buffer
  // has one '#' more than the length passed on, and a query that writes past its length overwrites
  // it and fails the check.
  std::string Name(int32_t (kpRunTime::*query)(int32_t, char*, int32_t), int32_t object, int32_t length = 32) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '#');
    const int32_t size = (rt().*query)(object, buffer.data(), length);
    EXPECT_EQ(buffer.back(), '#');
    // The number is the size the query answered, which can exceed the text kept: "ball.bmp" with
    // length 4 gives "8 ball". A cut text has no terminator, hence the bounded strnlen.
    return std::to_string(size) + " " + std::string(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
  }

 private:
  SceneFixture f_;
  TaskBuilder main_;
  // 0 is the id of no object, so a lookup that fails in the constructor leaves the same value as
  // this default.
  int32_t ball_ = 0;
  int32_t block_ = 0;
};

TEST(DebuggerObjects, FoundThroughBoxesTheACAndGaggleItems) {
  Playground p;
  kpRunTime& rt = p.rt();
  ASSERT_GT(p.ball(), 0);
  ASSERT_GT(p.block(), 0);
  EXPECT_NE(p.ball(), p.block());
  struct Case {
    const char* name;
    int32_t box;
    // The table uses 1 for a box of main's own, 0 for a global box, -1 for the AC and -2 for the
    // gaggle register. The last two are asked with box 0.
    int32_t kind;
    int32_t object;  // 1 the ball, 2 the block, 0 none
  };
  const Case cases[] = {
      {"LocalBox", kBall, 1, 1},      {"TheAC", 0, -1, 1},           {"KilledObject", kBlock, 1, 2},
      {"NotAnObject", kGaggle, 1, 0}, {"EmptyGlobalBox", 0, 0, 0},  {"TheGaggleRegisterKind", 0, -2, 0},
      {"MissingBox", 7, 1, 0},        {"NoSuchCall", kBall, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An object of -1 also expects no object, but asks one call deeper than main's only task call.
    // The box and kind are those of "LocalBox", so only the depth can make the lookup fail.
    const int32_t depth = c.object == -1 ? 1 : 0;
    const int32_t expected = c.object == 1 ? p.ball() : c.object == 2 ? p.block() : 0;
    int32_t out = -1;
    EXPECT_EQ(rt.GetObjectFromBox(0, depth, c.box, c.kind, &out), expected);
    // A lookup that finds nothing leaves the caller's variable alone, so it keeps its -1 although
    // the return value is 0.
    EXPECT_EQ(out, expected != 0 ? expected : -1);
    // The starting text shows whether the record was filled in: a failed lookup must leave it as
    // it is.
    char type[kpDebuggerWholeTextSize] = "untouched";
    kpObjectInfo info;
    info.type_name = type;
    EXPECT_EQ(rt.GetObjectInfoFromBox(0, depth, c.box, c.kind, &info), expected != 0 ? 1 : 0);
    EXPECT_EQ(std::string(type), c.object == 1 ? "ball" : c.object == 2 ? "block" : "untouched");
  }

  int32_t gaggle = 0;
  ASSERT_EQ(rt.GetGaggleFromBox(0, 0, kGaggle, 1, &gaggle, nullptr), 1);
  int32_t item = -1;
  // The debugger counts gaggle items from 0, so index 0 is the item the program stored as number
  // 1.
  EXPECT_EQ(rt.GetGaggleItemObject(gaggle, 0, &item), p.ball());
  EXPECT_EQ(item, p.ball());
}

TEST(DebuggerObjects, InformationRecordAndNames) {
  Playground p;
  kpRunTime& rt = p.rt();
  // A click on the ball starts its click process.
  p.fixture().Scene().DoClick(6, 7, 0);

  std::vector<std::vector<char>> texts(6, std::vector<char>(kpDebuggerWholeTextSize, '#'));
  kpObjectInfo info;
  info.type_name = texts[0].data();
  info.click_task = texts[1].data();
  info.click_process = texts[2].data();
  info.ctrl_click_task = texts[3].data();
  info.ctrl_click_process = texts[4].data();
  info.picture = texts[5].data();
  ASSERT_EQ(rt.GetObjectInfoFromBox(0, 0, kBall, 1, &info), 1);
  std::vector<std::string> names;
  // Each text is read up to its terminator, so the record's texts must be terminated within their
  // buffers, unlike a cut answer from the single queries.
  for (const auto& text : texts) names.emplace_back(text.data());
  EXPECT_EQ(names, (std::vector<std::string>{"ball", "clicked", "Process #1: Click Process", "<none>",
                                             "<not currently running>", "ball.bmp"}));
  EXPECT_EQ(info.left, 5);
  EXPECT_EQ(info.top, 6);

  const int32_t ball = p.ball();
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectType, ball), "4 ball");
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectPicture, ball), "8 ball.bmp");
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectPicture, ball, 4), "8 ball");  // cut, no terminator
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectClickTask, ball), "7 clicked");
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectClickProcess, ball), "25 Process #1: Click Process");
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectCtrlClickTask, ball), "6 <none>");
  EXPECT_EQ(p.Name(&kpRunTime::GetObjectCtrlClickProcess, ball), "23 <not currently running>");
  int32_t x = -1;
  int32_t y = -1;
  // Starting at -1, a value neither flag query should give, shows that the 1 checked below was
  // written by the call.
  int32_t visible = -1;
  int32_t killed = -1;
  EXPECT_EQ(rt.GetObjectXLoc(ball, &x), 1);
  EXPECT_EQ(rt.GetObjectYLoc(ball, &y), 1);
  EXPECT_EQ(rt.GetObjectIsVisible(ball, &visible), 1);
  EXPECT_EQ(rt.GetObjectIsKilled(p.block(), &killed), 1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(killed, 1);
}

// A setter on the ball or the (killed) block, its result, and the object's
// picture name, place, visibility and killed flag afterwards.
struct SetCase {
  const char* name;
  bool on_block;
  // Takes the run time and the object's id. Its return value is compared with the result field, so
  // a case can make more than one call and combine their answers.
  std::function<int32_t(kpRunTime&, int32_t)> set;
  int32_t result;
  std::string after;  // "picture x,y visible killed"
  // gtest finds this by argument lookup and prints the case's name in failures instead of the
  // bytes of the struct.
  friend void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }
};

class DebuggerObjectSetter : public testing::TestWithParam<SetCase> {};

TEST_P(DebuggerObjectSetter, ResultAndObject) {
  const SetCase& c = GetParam();
  // A new playground for each case keeps one setter's change from reaching the next.
  Playground p;
  kpRunTime& rt = p.rt();
  const int32_t object = c.on_block ? p.block() : p.ball();
  EXPECT_EQ(c.set(rt, object), c.result);
  char picture[32];
  int32_t x = 0;
  int32_t y = 0;
  int32_t visible = 0;
  int32_t killed = 0;
  // The picture is read back into a plain array and used as a C string, so its name must be
  // shorter than 32 characters to keep its terminator.
  rt.GetObjectPicture(object, picture, sizeof picture);
  rt.GetObjectXLoc(object, &x);
  rt.GetObjectYLoc(object, &y);
  rt.GetObjectIsVisible(object, &visible);
  rt.GetObjectIsKilled(object, &killed);
  // Reading everything back, not just the value set, also catches side effects: killing the ball
  // hides it too, giving "ball.bmp 5,6 0 1".
  EXPECT_EQ(std::string(picture) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(visible) +
                " " + std::to_string(killed),
            c.after);
  EXPECT_TRUE(p.fixture().Boxes().Calls().empty());
}

// In the "Picture" case the ball's centre is (5 + 2, 6 + 2) = (7, 8), and the 6 by 6 box around it
// starts at (7 - 3, 8 - 3) = (4, 5). "BOX.bmp" finds "box.bmp", so case does not matter in picture
// names. The block was never placed, which is why its cases start from 0,0.
INSTANTIATE_TEST_SUITE_P(
    DebuggerObjects, DebuggerObjectSetter,
    testing::Values(
        SetCase{"XLoc", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectXLoc(o, 20); }, 1,
                "ball.bmp 20,6 1 0"},
        SetCase{"YLoc", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectYLoc(o, -3); }, 1,
                "ball.bmp 5,-3 1 0"},
        // The new picture keeps the old centre.
        SetCase{"Picture", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectPicture(o, "BOX.bmp"); }, 1,
                "box.bmp 4,5 1 0"},
        SetCase{"UnknownPicture", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectPicture(o, "cat.bmp"); },
                0, "ball.bmp 5,6 1 0"},
        SetCase{"NullPictureName", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectPicture(o, nullptr); }, 0,
                "ball.bmp 5,6 1 0"},
        SetCase{"Hide", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectIsVisible(o, 0); }, 1,
                "ball.bmp 5,6 0 0"},
        SetCase{"Kill", false, [](kpRunTime& rt, int32_t o) { return rt.SetObjectIsKilled(o, 1); }, 1,
                "ball.bmp 5,6 0 1"},
        // A killed object is not moved or morphed; its flags still change (raised,
        // it is visible again).
        SetCase{"XLocOfAKilledObject", true, [](kpRunTime& rt, int32_t o) { return rt.SetObjectXLoc(o, 20); }, 0,
                "box.bmp 0,0 0 1"},
        SetCase{"YLocOfAKilledObject", true, [](kpRunTime& rt, int32_t o) { return rt.SetObjectYLoc(o, 20); }, 0,
                "box.bmp 0,0 0 1"},
        SetCase{"PictureOfAKilledObject", true,
                [](kpRunTime& rt, int32_t o) { return rt.SetObjectPicture(o, "ball.bmp"); }, 0, "box.bmp 0,0 0 1"},
        SetCase{"RaiseAKilledObject", true,
                [](kpRunTime& rt, int32_t o) { return rt.SetObjectIsKilled(o, 0) * 10 + rt.SetObjectXLoc(o, 9); },
                11, "box.bmp 9,0 1 0"},
        SetCase{"ShowAKilledObject", true, [](kpRunTime& rt, int32_t o) { return rt.SetObjectIsVisible(o, 1); }, 1,
                "box.bmp 0,0 1 1"}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

TEST(DebuggerObjects, UnknownAndStaleIdsAnswerAsNoObject) {
  Playground p;
  kpRunTime& rt = p.rt();
  const int32_t ball = p.ball();
  // Checks that an id answers as no object in the getters and setters called here. It is run on
  // ids that were never valid and on one that has gone stale.
  const auto none = [&](int32_t object) {
    SCOPED_TRACE(object);
    // Name fills its buffer with '#', so a query that left it alone would give "0 ####"; "0 "
    // means the text was emptied.
    EXPECT_EQ(p.Name(&kpRunTime::GetObjectType, object, 4), "0 ");  // cleared
    EXPECT_EQ(p.Name(&kpRunTime::GetObjectCtrlClickProcess, object), "0 ");
    int32_t value = -1;
    EXPECT_EQ(rt.GetObjectXLoc(object, &value), 0);
    EXPECT_EQ(rt.GetObjectYLoc(object, &value), 0);
    EXPECT_EQ(rt.GetObjectIsVisible(object, &value), 0);
    EXPECT_EQ(rt.GetObjectIsKilled(object, &value), 0);
    // One check covers the four queries above, as they share the variable and none may write to
    // it.
    EXPECT_EQ(value, -1);
    EXPECT_EQ(rt.SetObjectXLoc(object, 1), 0);
    EXPECT_EQ(rt.SetObjectYLoc(object, 1), 0);
    EXPECT_EQ(rt.SetObjectPicture(object, "ball.bmp"), 0);
    EXPECT_EQ(rt.SetObjectIsVisible(object, 1), 0);
    EXPECT_EQ(rt.SetObjectIsKilled(object, 1), 0);
  };
  // 0 and -1 are not ids of objects, and ball + 1000 lies far beyond the few objects the
  // playground has made.
  for (const int32_t object : {0, -1, ball + 1000}) none(object);
  // The playground's clean-up frees the objects: their ids no longer name one,
  // and the boxes that still hold them give none.
  rt.CleanUpPlayground();
  // The same number named the live ball until the clean-up, so this shows that a freed object's id
  // is refused too.
  none(ball);
  EXPECT_EQ(rt.GetObjectFromBox(0, 0, kBall, 1, nullptr), 0);
}

}  // namespace
