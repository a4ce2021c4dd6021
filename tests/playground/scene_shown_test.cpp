// Draws and clicks walk the shown objects only: hidden and killed objects
// leave that walk and come back to it at their place in the stacking order,
// whatever restacked them meanwhile or brought them back (SHOW OBJECT, the
// debugger's visible and killed flags), while the object list, its count and
// positions keep every object made, killed ones included.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/windows.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::PictureColor;
using kptest::SceneFixture;

class SceneShown : public ::testing::Test {
 public:
  // Three solid 10 by 10 objects at the same place, made red, green, blue:
  // blue is in front. Each type's click task is named after it.
  SceneShown() : f_(40, 30) {
    for (const char* name : {"red", "green", "blue"}) {
      f_.Picture(std::string(name) + ".bmp", kptest::SolidRows(10, 10, static_cast<char>(std::toupper(name[0]))));
    }
    EXPECT_EQ(f_.Init({{"red", "red.bmp", "redclick"}, {"green", "green.bmp", "greenclick"},
                       {"blue", "blue.bmp", "blueclick"}},
                      {"main", "redclick", "greenclick", "blueclick"}),
              0);
    for (const char* task : {"redclick", "greenclick", "blueclick"}) EXPECT_EQ(f_.Task(task, {"sleep"}), 0);
    red_ = f_.Show("red", 0, 0);
    green_ = f_.Show("green", 0, 0);
    blue_ = f_.Show("blue", 0, 0);
  }

  kpScene& Scene() { return f_.Scene(); }

  // The colour in front at (5, 5) after a full draw.
  platform::Color Front() {
    platform::Rect drawn;
    f_.Scene().Draw(f_.Window(), &drawn, 1);
    return f_.WindowPixel(5, 5);
  }

  // The task that a click at (5, 5) starts; "" for none.
  std::string Clicked() {
    kpRunTime& run_time = f_.RunTime();
    Scene().DoClick(5, 5, 0);
    std::string task;
    for (kpObject* object : {red_, green_, blue_}) {
      if (kpProcess* process = object->GetClickProcess()) {
        task = process->GetCurrentTaskName();
        run_time.RemoveProcess(run_time.FindProcess(process));
      }
    }
    return task;
  }

  SceneFixture f_;
  kpObject* red_ = nullptr;
  kpObject* green_ = nullptr;
  kpObject* blue_ = nullptr;
};

TEST_F(SceneShown, DrawsAndClicksFollowEveryChangeOfWhatIsShown) {
  struct Step {
    const char* what;
    std::function<void(SceneShown&)> act;
    char front;           // the letter of the colour in front; '.' for white
    const char* clicked;  // the click task that a click starts
  };
  const std::vector<Step> steps = {
      {"as made", [](SceneShown&) {}, 'B', "blueclick"},
      {"blue killed", [](SceneShown& t) { t.Scene().KillObject(t.blue_); }, 'G', "greenclick"},
      {"the debugger brings blue back", [](SceneShown& t) { t.Scene().SetObjectIsKilled(t.blue_, 0); }, 'B',
       "blueclick"},
      {"blue hidden, sent back while hidden, shown",
       [](SceneShown& t) {
         t.Scene().HideObject(t.blue_);
         t.Scene().SendObjectToBack(t.blue_);
         t.Scene().ShowObject(t.blue_);
       },
       'G', "greenclick"},
      {"green hidden", [](SceneShown& t) { t.Scene().HideObject(t.green_); }, 'R', "redclick"},
      {"red killed", [](SceneShown& t) { t.Scene().KillObject(t.red_); }, 'B', "blueclick"},
      {"green brought to the front while hidden, then shown",
       [](SceneShown& t) {
         t.Scene().BringObjectToFront(t.green_);
         t.Scene().ShowObject(t.green_);
       },
       'G', "greenclick"},
      {"green restacked while shown", [](SceneShown& t) { t.Scene().SendObjectToBack(t.green_); }, 'B',
       "blueclick"},
      // Made visible by the debugger while killed: drawn, but a click goes through it.
      {"the debugger shows red, killed", [](SceneShown& t) { t.Scene().SetObjectIsVisible(t.red_, 1); }, 'R',
       "blueclick"},
      {"everything hidden",
       [](SceneShown& t) {
         t.Scene().SetObjectIsVisible(t.red_, 0);
         t.Scene().HideObject(t.green_);
         t.Scene().HideObject(t.blue_);
       },
       '.', ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    EXPECT_EQ(Front(), step.front == '.' ? platform::kWhite : PictureColor(step.front));
    EXPECT_EQ(Clicked(), step.clicked);
  }
}

TEST_F(SceneShown, KilledObjectsStayInTheListAndKeepRefusingChanges) {
  Scene().KillObject(green_);
  for (int i = 0; i < 50; ++i) Scene().KillObject(f_.Show("red", 20, 10));
  EXPECT_EQ(Scene().CountObjects(), 53);
  EXPECT_EQ(Scene().GetObjectAt(1), green_);
  kpObject* last = Scene().GetObjectAt(52);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->IsKilled());
  EXPECT_EQ(Scene().FindObject(last->GetId()), last);
  for (kpObject* killed : {green_, last}) {
    EXPECT_THROW(Scene().MoveObject(killed, 1, 1), kpRuntimeException);
    EXPECT_THROW(Scene().ShowObject(killed), kpRuntimeException);
    EXPECT_EQ(Scene().HideObject(killed), 0);
  }
  // None of them is drawn: where the killed ones stood the playground is white.
  EXPECT_EQ(Front(), PictureColor('B'));
  platform::Rect drawn;
  Scene().Draw(f_.Window(), &drawn, 1);
  EXPECT_EQ(f_.WindowPixel(25, 15), platform::kWhite);
}

}  // namespace
