// The limit on the objects of one run: objects are never removed before the
// clean-up, so a program that keeps constructing them meets kLowGraphicsMemory
// instead of exhausting memory, and what it made stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/runtime_error.h"
#include "playground/object.h"
#include "playground/scene.h"
#include "tests/support/playground_program.h"

namespace {

using kptest::Line;
using kptest::PlaygroundProgram;
using kptest::SceneType;

const std::vector<SceneType> kTypes = {{"ball", "ball.bmp", "none", "none", 10, 20}};

void Pictures(PlaygroundProgram& program) { program.Picture("ball.bmp", {"RR", "RR"}); }

// Fills the playground up to one object short of the limit (the set-up line
// made the first).
void FillToTheLimit(PlaygroundProgram& program) {
  kpScene& scene = program.Scene();
  const int32_t type = scene.FindObjectType("ball");
  while (scene.CountObjects() < kpScene::kMaxObjects) scene.NewObject(type);
}

TEST(SceneObjectLimit, ConstructObjectPastTheLimitRaisesErrorTwentyThree) {
  const kptest::LineProbe probe = kptest::ProbeLine(kTypes, {{kpCmdLoadNumber, "7"}},
                                                    {kpCmdConstructObject, "\"ball\""}, {}, Pictures, FillToTheLimit);
  ASSERT_EQ(probe.load, 0);
  ASSERT_TRUE(probe.error.has_value());
  EXPECT_EQ(probe.error->GetCode(), kpRuntimeException::kLowGraphicsMemory);
  EXPECT_EQ(probe.error->GetCommandName(), "CONSTRUCT OBJECT");
  // The AC keeps what it held.
  EXPECT_EQ(probe.ac, "Number 7");
}

TEST(SceneObjectLimit, TheObjectsMadeStayAndTheLastSlotCanBeFilled) {
  PlaygroundProgram program;
  Pictures(program);
  ASSERT_EQ(program.Init(kTypes), 0);
  kpScene& scene = program.Scene();
  const int32_t type = scene.FindObjectType("ball");
  kpObject* first = scene.NewObject(type);
  ASSERT_NE(first, nullptr);
  while (scene.CountObjects() < kpScene::kMaxObjects - 1) scene.NewObject(type);
  kpObject* last = scene.NewObject(type);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(scene.CountObjects(), kpScene::kMaxObjects);

  try {
    scene.NewObject(type);
    ADD_FAILURE() << "no error past the limit";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), kpRuntimeException::kLowGraphicsMemory);
  }
  EXPECT_EQ(scene.CountObjects(), kpScene::kMaxObjects);
  EXPECT_EQ(scene.GetObjectAt(0), first);
  EXPECT_EQ(scene.GetObjectAt(kpScene::kMaxObjects - 1), last);
  EXPECT_EQ(scene.FindObject(last->GetId()), last);
  // An index outside the object types is still no object, not an error.
  EXPECT_EQ(scene.NewObject(5), nullptr);
}

}  // namespace
