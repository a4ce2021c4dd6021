// Clicks offered to the objects from the front: opaque and transparent
// pixels, hidden and killed objects, the edges, click and ctrl-click
// processes started with the object in the AC, a second click ending the
// running process, and what the objects know once the run time removes or
// cleans up their processes.
#include "playground/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "playground/object.h"
#include "tests/support/scene_fixture.h"

namespace {

using kptest::SceneFixture;

// back: 10 by 10 red, click task "backclick". front: a 10 by 10 frame with a
// transparent inside, click "frontclick" and ctrl-click "frontctrl". mute: no tasks.
class SceneClicks : public ::testing::Test {
 protected:
  SceneClicks() : f_(60, 40) {
    f_.Picture("back.bmp", kptest::SolidRows(10, 10, 'R'));
    std::vector<std::string> frame;
    for (int y = 0; y < 10; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) row += (x < 2 || x > 7 || y < 2 || y > 7) ? 'B' : '.';
      frame.push_back(row);
    }
    f_.Picture("frame.bmp", frame);
    f_.Picture("mute.bmp", kptest::SolidRows(10, 10, 'K'));
    EXPECT_EQ(f_.Init({{"back", "back.bmp", "backclick", "none"},
                       {"front", "frame.bmp", "frontclick", "frontctrl"},
                       {"mute", "mute.bmp"}},
                      {"main", "backclick", "frontclick", "frontctrl"}),
              0);
    for (const char* task : {"backclick", "frontclick", "frontctrl"}) EXPECT_EQ(f_.Task(task, {"sleep"}), 0);
    back_ = f_.Show("back", 0, 0);
    front_ = f_.Show("front", 2, 2);
  }

  kpScene& Scene() { return f_.Scene(); }
  kpRunTime& RunTime() { return f_.RunTime(); }
  std::vector<std::string> ProcessNames() {
    std::vector<std::string> names;
    for (const auto& process : RunTime().Processes()) names.push_back(process->GetName());
    return names;
  }
  void Remove(kpProcess* process) { RunTime().RemoveProcess(RunTime().FindProcess(process)); }

  SceneFixture f_;
  kpObject* back_ = nullptr;
  kpObject* front_ = nullptr;
};

TEST_F(SceneClicks, TheFirstOpaqueObjectFromTheFrontTakesTheClick) {
  struct Case {
    const char* what;
    int32_t x, y;
    const char* starts;  // the object whose click process starts; null for none
  };
  const std::vector<Case> cases = {
      {"the front object's opaque frame", 3, 3, "front"},
      {"its transparent inside: the object behind", 6, 6, "back"},
      {"the back object where the front does not reach", 1, 1, "back"},
      {"the front object's right edge is outside it", 12, 5, nullptr},
      {"its bottom edge is outside it", 5, 12, nullptr},
      {"its last pixel", 11, 11, "front"},
      {"nothing there", 40, 30, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene().DoClick(c.x, c.y, 0);
    kpObject* expected = c.starts == nullptr ? nullptr : std::string(c.starts) == "front" ? front_ : back_;
    kpObject* other = expected == front_ ? back_ : front_;
    if (expected != nullptr) {
      kpProcess* process = expected->GetClickProcess();
      ASSERT_NE(process, nullptr);
      EXPECT_EQ(process->GetState(), kpProcess::kRunning);
      EXPECT_EQ(process->GetCurrentTaskName(), expected == front_ ? "frontclick" : "backclick");
      EXPECT_EQ(process->GetTopRecord()->AC(), kpData(kpTypeObject, 0, expected->GetId(), 1));
      Remove(process);
      EXPECT_EQ(expected->GetClickProcess(), nullptr);
    }
    EXPECT_EQ(other->GetClickProcess(), nullptr);
    EXPECT_EQ(RunTime().Processes().size(), 0u);
  }
}

TEST_F(SceneClicks, HiddenKilledAndTasklessObjects) {
  Scene().HideObject(front_);
  Scene().DoClick(3, 3, 0);
  EXPECT_NE(back_->GetClickProcess(), nullptr);
  Remove(back_->GetClickProcess());

  Scene().ShowObject(front_);
  Scene().KillObject(front_);
  Scene().DoClick(3, 3, 0);
  EXPECT_NE(back_->GetClickProcess(), nullptr);
  Remove(back_->GetClickProcess());

  // An object whose type has no task takes the click, and nothing starts:
  // the object behind it never sees the click.
  f_.Show("mute", 0, 0);
  Scene().DoClick(3, 3, 0);
  Scene().DoClick(3, 3, 1);
  EXPECT_EQ(back_->GetClickProcess(), nullptr);
  EXPECT_TRUE(RunTime().Processes().empty());

  // Sent to the back, the mute object lets the back one have it again.
  Scene().SendObjectToBack(Scene().GetObjectAt(2));
  Scene().DoClick(3, 3, 0);
  EXPECT_NE(back_->GetClickProcess(), nullptr);
}

TEST_F(SceneClicks, ASecondClickEndsTheRunningProcess) {
  Scene().DoClick(3, 3, 0);
  kpProcess* first = front_->GetClickProcess();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ProcessNames(), (std::vector<std::string>{"Process #0: Click Process"}));

  // The second click marks it dead; the object knows it until it is removed.
  Scene().DoClick(3, 3, 0);
  EXPECT_EQ(first->GetState(), kpProcess::kDead);
  EXPECT_EQ(front_->GetClickProcess(), first);
  EXPECT_EQ(RunTime().Processes().size(), 1u);
  Scene().DoClick(3, 3, 0);
  EXPECT_EQ(RunTime().Processes().size(), 1u);

  Remove(first);
  EXPECT_EQ(front_->GetClickProcess(), nullptr);
  Scene().DoClick(3, 3, 0);
  ASSERT_NE(front_->GetClickProcess(), nullptr);
  EXPECT_EQ(front_->GetClickProcessName(), "Process #1: Click Process");
}

TEST_F(SceneClicks, CtrlClicksForgetAtOnceAndRemovingAnOldProcessKeepsTheNewOne) {
  Scene().DoClick(3, 3, 1);
  kpProcess* first = front_->GetCtrlClickProcess();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "Process #0: Ctrl-Click Process");
  EXPECT_EQ(first->GetCurrentTaskName(), "frontctrl");
  EXPECT_EQ(front_->GetClickProcess(), nullptr);

  // The second ctrl-click ends it and forgets it at once; a third starts another.
  Scene().DoClick(3, 3, 1);
  EXPECT_EQ(first->GetState(), kpProcess::kDead);
  EXPECT_EQ(front_->GetCtrlClickProcess(), nullptr);
  Scene().DoClick(3, 3, 1);
  kpProcess* second = front_->GetCtrlClickProcess();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);

  // Removing the dead first process leaves the object knowing the running one.
  Remove(first);
  EXPECT_EQ(front_->GetCtrlClickProcess(), second);
  Scene().DoClick(3, 3, 1);
  EXPECT_EQ(second->GetState(), kpProcess::kDead);
  Remove(second);
  EXPECT_EQ(front_->GetCtrlClickProcess(), nullptr);
}

TEST_F(SceneClicks, CleanUpLeavesNoObjectHoldingAProcess) {
  Scene().DoClick(3, 3, 0);
  Scene().DoClick(3, 3, 1);
  Scene().DoClick(1, 1, 0);
  ASSERT_NE(front_->GetClickProcess(), nullptr);
  ASSERT_NE(front_->GetCtrlClickProcess(), nullptr);
  ASSERT_NE(back_->GetClickProcess(), nullptr);
  const int32_t front_id = front_->GetId();

  RunTime().CleanUpRunTime();
  ASSERT_EQ(Scene().FindObject(front_id), front_);
  EXPECT_EQ(front_->GetClickProcess(), nullptr);
  EXPECT_EQ(front_->GetCtrlClickProcess(), nullptr);
  EXPECT_EQ(back_->GetClickProcess(), nullptr);
  EXPECT_EQ(front_->GetClickProcessName(), "<not currently running>");
}

TEST_F(SceneClicks, ProcessesOutliveAPlaygroundCleanUpSafely) {
  Scene().DoClick(3, 3, 0);
  ASSERT_EQ(RunTime().Processes().size(), 1u);
  Scene().CleanUp();
  // The process's object is gone: removing the process touches nothing.
  Remove(RunTime().Processes().front().get());
  EXPECT_TRUE(RunTime().Processes().empty());
  Scene().DoClick(3, 3, 0);
  EXPECT_TRUE(RunTime().Processes().empty());
}

}  // namespace
