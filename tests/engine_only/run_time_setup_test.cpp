// The run-time manager's set-up, task slots, loaders' messages and clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/scene_interface.h"
#include "engine/string_table.h"
#include "engine/task.h"
#include "engine/value_services.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using kptest::RunTimeFixture;
using kptest::TaskBuilder;

constexpr int32_t kId = kTestCommandId;

// Walks slots 0 up to GetTaskCount() in order, so a name's position in the result is its slot
// number. The pointer from GetTask is used unchecked, which holds only inside that range: outside
// it GetTask answers null.
std::vector<std::string> TaskNames(kpRunTime& rt) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < rt.GetTaskCount(); ++i) names.push_back(rt.GetTask(i)->GetName());
  return names;
}

TEST(RunTimeSetUp, MainTakesSlotZeroAndNamesMatchIgnoringCase) {
  struct SlotCase {
    std::vector<std::string> listed;
    std::vector<std::string> slots;
  };
  // In the first row the lower-case "main", listed third, moves to slot 0, and the other two keep
  // their order one slot further on. Without such a name, as in {"b", "a"}, the listed order is
  // the slot order.
  const SlotCase cases[] = {
      {{"sub", "Main", "main"}, {"main", "sub", "Main"}},
      {{"b", "a"}, {"b", "a"}},
      {{"x", "x"}, {"x", "x"}},  // duplicates are not detected
      {{}, {}},
  };
  for (const SlotCase& c : cases) {
    RunTimeFixture f(c.listed);
    EXPECT_EQ(TaskNames(f.RunTime()), c.slots);
  }
  // The slots are now main, sub, Main. FindTask ignores case and answers the lowest matching slot,
  // so "Main" gives 0 although slot 2 has exactly that spelling. Looking up a duplicate by name
  // therefore never reaches the later slot here.
  RunTimeFixture f({"sub", "Main", "main"});
  EXPECT_EQ(f.RunTime().FindTask("Main"), 0);
  EXPECT_EQ(f.RunTime().FindTask("MAIN"), 0);
  EXPECT_EQ(f.RunTime().FindTask("SUB"), 1);
  EXPECT_EQ(f.RunTime().FindTask("other"), -1);
  EXPECT_EQ(f.RunTime().GetTask(3), nullptr);
  EXPECT_EQ(f.RunTime().GetTask(-1), nullptr);
  EXPECT_EQ(f.RunTime().CreateTask("extra"), -1);  // every slot is taken
}

TEST(RunTimeSetUp, GlobalBoxListedTwiceIsOneBox) {
  RunTimeFixture f({"main"}, {"score", "lives", "SCORE"});
  kpNameTable* globals = f.RunTime().GlobalBoxes();
  ASSERT_NE(globals, nullptr);
  // With no buffer and a size of 0, GetIndices answers how many boxes there are. Three names make
  // two boxes because "SCORE" matches "score" ignoring case, and the repeat takes no index:
  // "lives" stays at 1.
  EXPECT_EQ(globals->GetIndices(nullptr, 0), 2);
  EXPECT_EQ(globals->Find("Score"), 0);
  EXPECT_EQ(globals->Find("lives"), 1);
  EXPECT_EQ(globals->GetValue(1)->GetType(), kpTypeEmpty);
  // The run time is the values' services: global boxes and interned texts reach it.
  EXPECT_EQ(kpValueServices::Current().GlobalBoxes(), globals);
  EXPECT_EQ(kpStringTable::Intern("hello"), kpStringTable::Intern("hello"));
}

// Loaders and checks that find no task: the message, its caption, and -2.
struct MissingCase {
  // Becomes the last part of the test's name through the generator at the end of the
  // instantiation, so it must be unique and made of characters GoogleTest accepts there; a space
  // or hyphen would be rejected.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; the run time
  // and the builder they work on arrive as arguments.
  int32_t (*call)(kpRunTime&, TaskBuilder&);
  const char* text;
  const char* caption;
};

class MissingTask : public testing::TestWithParam<MissingCase> {};

// The fixture lists only "sub" and "other", while the rows ask for "main", "nothing" and "tadah".
// Each call therefore fails at the name lookup, whatever the builder holds, and must leave no
// process behind.
TEST_P(MissingTask, BoxAndMinusTwo) {
  const MissingCase& c = GetParam();
  RunTimeFixture f({"sub", "other"});
  f.RunTime().GetCommandFactory().SetShowErrors(0);  // these boxes appear all the same
  TaskBuilder t;
  t.Command(kId);
  EXPECT_EQ(c.call(f.RunTime(), t), -2);
  ASSERT_EQ(f.Boxes().Calls().size(), 1u);
  EXPECT_EQ(f.Boxes().Calls()[0].text, c.text);
  EXPECT_EQ(f.Boxes().Calls()[0].caption, c.caption);
  EXPECT_EQ(f.Boxes().Calls()[0].owner, nullptr);
  EXPECT_EQ(f.Boxes().Calls()[0].style, platform::kMbOk);
  EXPECT_TRUE(f.RunTime().Processes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    RunTimeSetUp, MissingTask,
    testing::Values(
        MissingCase{"Main", [](kpRunTime& rt, TaskBuilder& t) { return rt.LoadMainTask("main", t.Lines(), t.Boxes()); },
                    "Can't find main task.", "RT Debugging"},
        MissingCase{"Sub",
                    [](kpRunTime& rt, TaskBuilder& t) {
                      // The last argument is the key to bind, "a" here. CheckSubTask takes a
                      // number in that place instead, so the two calls are not interchangeable.
                      return rt.LoadSubTask("nothing", t.Lines(), t.Parameters(), t.Boxes(), "a");
                    },
                    "Can't find sub-task.", "RT Debugging"},
        MissingCase{"Tadah", [](kpRunTime& rt, TaskBuilder& t) { return rt.LoadTadahTask("tadah", t.Lines(), t.Boxes()); },
                    "Can't find Tadah task.", "RT Debugging"},
        MissingCase{"CheckMain",
                    [](kpRunTime& rt, TaskBuilder& t) { return rt.CheckMainTask("main", t.Lines(), t.Boxes()); },
                    "Can't find main task.", "SC Debugging"},
        MissingCase{"CheckSub",
                    [](kpRunTime& rt, TaskBuilder& t) {
                      return rt.CheckSubTask("nothing", t.Lines(), t.Parameters(), t.Boxes(), 1);
                    },
                    "Can't find sub-task.", "RT Debugging"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

TEST(RunTimeSetUp, MainProcessOfAFreshRunIsNumberZero) {
  RunTimeFixture f({"main", "sub"});
  TaskBuilder main;
  main.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.ProcessNames(), std::vector<std::string>{"Process #0: Main Process"});
  kpProcess* process = f.Process(0);
  EXPECT_EQ(process->GetState(), kpProcess::kRunning);
  EXPECT_EQ(process->GetCurrentTaskName(), "main");
  EXPECT_EQ(process->GetCurrentLine(), 0);
  EXPECT_EQ(f.RunTime().GetMainActivationRecord(), process->GetTopRecord());
  EXPECT_EQ(f.RunTime().GetMainProcess(), process);
}

TEST(RunTimeSetUp, FailedMainTaskMakesNoProcess) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  // The test command fails to load when its text is "refuse". The task name is found this time, so
  // the -2 comes from the task's contents, and neither a process nor a main activation record may
  // remain.
  main.Command(kId, "refuse");
  EXPECT_EQ(f.LoadMain(main), -2);
  EXPECT_TRUE(f.RunTime().Processes().empty());
  EXPECT_EQ(f.RunTime().GetMainActivationRecord(), nullptr);
}

TEST(RunTimeSetUp, CleanUpEmptiesTheRunAndNumbersFromZeroAgain) {
  RunTimeFixture f({"main", "sub"}, {"g"});
  TaskBuilder main;
  // "spawn 1" starts a process for slot 1, the task "sub", when the pass below runs it. That gives
  // the clean-up two processes to remove and moves the process numbering past 0.
  main.Command(kId, "spawn 1").Command(kId, "sleep");
  TaskBuilder sub;
  sub.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(main), 0);
  // Binds the key "x" to sub, so the DoKeyDown("x") after the clean-up presses a key that did have
  // a task before.
  ASSERT_EQ(f.LoadSub("sub", sub, "x"), 0);
  f.RunTime().Perform(nullptr);
  ASSERT_EQ(f.RunTime().Processes().size(), 2u);

  f.RunTime().CleanUpRunTime();
  // Clean-up empties the run-time object but does not replace it, so this reference can still be
  // used for the checks and for the new set-up below.
  kpRunTime& rt = f.RunTime();
  EXPECT_EQ(rt.GetMainActivationRecord(), nullptr);
  EXPECT_EQ(rt.GetTaskCount(), 0);
  EXPECT_TRUE(rt.Processes().empty());
  EXPECT_EQ(rt.StringTable(), nullptr);
  EXPECT_EQ(rt.GlobalBoxes(), nullptr);
  EXPECT_EQ(rt.GetKeyTaskTable(), nullptr);
  EXPECT_EQ(rt.GetStepPosition(), rt.NoPosition());
  EXPECT_FALSE(rt.HoldsProgram());
  rt.DoKeyDown("x");  // no key table: nothing happens
  EXPECT_TRUE(rt.Processes().empty());

  // The managers stay; a new set-up numbers processes from 0 again.
  EXPECT_NE(rt.GetConversationManager(), nullptr);
  // The same builder is loaded again. Its "spawn 1" names a slot the one-task list does not have,
  // which does not matter because no pass follows. Numbers 0 and 1 were used before the clean-up,
  // so a counter carried over would give "Process #2" here.
  ASSERT_EQ(f.Init({"main"}), 0);
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.ProcessNames(), std::vector<std::string>{"Process #0: Main Process"});
}

TEST(RunTimeSetUp, SettingUpALoadedRunTimeCleansItUpFirst) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(main), 0);
  // No CleanUpRunTime comes before this call: the set-up itself must drop the old process and
  // tasks.
  ASSERT_EQ(f.Init({"main", "second"}, {"a"}), 0);
  EXPECT_TRUE(f.RunTime().Processes().empty());
  EXPECT_EQ(TaskNames(f.RunTime()), (std::vector<std::string>{"main", "second"}));
  // A set-up only names the slots; the commands come with a loader. Slot 0 is called "main" again
  // but has lost the "sleep" loaded before, so the main task has to be loaded once more.
  EXPECT_EQ(f.RunTime().GetTask(0)->GetItemCount(), 0);
  ASSERT_EQ(f.LoadMain(main), 0);
  EXPECT_EQ(f.ProcessNames(), std::vector<std::string>{"Process #0: Main Process"});
}

TEST(RunTimeSetUp, NewManagersReplaceTheOldOnes) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(main), 0);
  // Called while a program is loaded. Afterwards the run time needs a new InitRunTime before it
  // can hold a program again, which the last check shows the fresh managers accept.
  f.RunTime().CreateManagers();
  // The program that used the old managers has gone with them.
  EXPECT_FALSE(f.RunTime().HoldsProgram());
  EXPECT_NE(f.RunTime().GetConversationManager(), nullptr);
  EXPECT_NE(f.RunTime().GaggleTable(), nullptr);
  EXPECT_NE(f.RunTime().GetSoundManager(), nullptr);
  EXPECT_NE(f.RunTime().GetFileRegistry(), nullptr);
  EXPECT_EQ(f.Init({"main"}), 0);
}

TEST(RunTimeSetUp, UnusableListsAreRefused) {
  RunTimeFixture f({"main"});
  const char* names[] = {"main"};
  struct ListCase {
    const char* name;
    // Turns a usable set-up into an unusable one by changing a single list, so a row that is not
    // refused points at the check for that list.
    void (*spoil)(kpRunTimeSetup&);
  };
  // Two kinds of bad list appear: a count above zero with no array behind it, such as {nullptr,
  // 2}, and a count below zero. The object types keep pointer and count in separate fields, so
  // those rows change only the count.
  const ListCase cases[] = {
      {"task names", [](kpRunTimeSetup& s) { s.task_names = {nullptr, 2}; }},
      {"negative task count", [](kpRunTimeSetup& s) { s.task_names.count = -1; }},
      {"global boxes", [](kpRunTimeSetup& s) { s.global_box_names = {nullptr, 1}; }},
      {"sound folders", [](kpRunTimeSetup& s) { s.sound_folders = {nullptr, 3}; }},
      {"picture folders", [](kpRunTimeSetup& s) { s.picture_folders = {nullptr, 1}; }},
      {"object types", [](kpRunTimeSetup& s) { s.object_type_count = 2; }},
      {"negative object types", [](kpRunTimeSetup& s) { s.object_type_count = -1; }},
  };
  TaskBuilder main;
  main.Command(kId, "sleep");
  // The loaded program is the witness. The -2 alone would not tell a refusal made before the old
  // program is cleaned up from one made after it.
  ASSERT_EQ(f.LoadMain(main), 0);
  for (const ListCase& c : cases) {
    // A fresh set-up for each row keeps one row's damage from reaching the next.
    kpRunTimeSetup setup;
    setup.task_names = {names, 1};
    c.spoil(setup);
    EXPECT_EQ(f.RunTime().InitRunTime(setup), -2) << c.name;
    // Refused unread: the program already loaded is left alone.
    EXPECT_EQ(f.RunTime().Processes().size(), 1u) << c.name;
  }
}

// A scene that records what the set-up hands it, and can refuse it with a run-time error.
struct SceneLog {
  std::vector<kpObjectTypeSetup> types;
  std::vector<std::string> folders;
  // Starts at a value the test does not pass, so the 1 it expects can only have come through Init.
  int32_t check_flag = -1;
  bool refuse = false;
};

// The run time owns the scene through a unique_ptr, so the test reads the results from a log
// outside it. The scene keeps a bare pointer, and the log must outlive it.
class SetUpScene : public kpSceneInterface {
 public:
  explicit SetUpScene(SceneLog* log) : log_(log) {}
  void Init(const std::vector<kpObjectTypeSetup>& types, const std::vector<std::string>& folders,
            platform::WindowHandle, int32_t check_flag) override {
    // The fields are assigned, not appended to, so the log shows the latest set-up only. They are
    // filled before the throw, so a refused set-up is recorded too.
    log_->types = types;
    log_->folders = folders;
    log_->check_flag = check_flag;
    if (log_->refuse) {
      kpRuntimeException error(kpRuntimeException::kPictureNotFound);
      error.SetName("ghost.bmp");
      throw error;
    }
  }

 private:
  SceneLog* log_;
};

TEST(RunTimeSetUp, ObjectTypesReachTheSceneWithTaskIndexes) {
  SceneLog log;
  kpRunTimeParts parts;
  // The factory holds the log by reference and the scene holds its address. The log is declared
  // outside the block that owns the fixture, so it is still there when the run time is destroyed.
  parts.make_scene = [&log] { return std::make_unique<SetUpScene>(&log); };
  {
    RunTimeFixture f({"main"}, {}, parts);
    const char* names[] = {"main", "bounce", "Spin"};
    const char* folders[] = {"/pictures/", nullptr};
    // Click tasks are given by name and reach the scene as slot numbers, matched ignoring case.
    // "BOUNCE" finds "bounce" in slot 1, "spin" finds "Spin" in slot 2, and "none" becomes -1.
    // Null texts arrive as empty strings, for the second type's name and the second folder alike.
    const kpObjectTypeInput types[] = {{"Ball", "BOUNCE", "none", "ball.bmp", 10, 20},
                                       {nullptr, "spin", nullptr, nullptr, -1, 7}};
    kpRunTimeSetup setup;
    setup.task_names = {names, 3};
    setup.picture_folders = {folders, 2};
    setup.object_types = types;
    setup.object_type_count = 2;
    setup.check_flag = 1;
    ASSERT_EQ(f.RunTime().InitRunTime(setup), 0);
    ASSERT_EQ(log.types.size(), 2u);
    EXPECT_EQ(log.types[0].name, "Ball");
    EXPECT_EQ(log.types[0].click_task, 1);
    EXPECT_EQ(log.types[0].ctrl_click_task, -1);
    EXPECT_EQ(log.types[0].picture, "ball.bmp");
    EXPECT_EQ(log.types[0].x, 10);
    EXPECT_EQ(log.types[0].y, 20);
    EXPECT_EQ(log.types[1].name, "");
    EXPECT_EQ(log.types[1].click_task, 2);
    EXPECT_EQ(log.types[1].y, 7);
    EXPECT_EQ(log.folders, (std::vector<std::string>{"/pictures/", ""}));
    EXPECT_EQ(log.check_flag, 1);

    // A run-time error of the scene cleans the run time up and is reported.
    log.refuse = true;
    // Empties the recorder so that the one box counted below is the one raised by the scene's
    // error.
    f.Boxes().Clear();
    EXPECT_EQ(f.RunTime().InitRunTime(setup), -2);
    EXPECT_FALSE(f.RunTime().HoldsProgram());
    ASSERT_EQ(f.Boxes().Calls().size(), 1u);
    EXPECT_EQ(f.Boxes().Calls()[0].text, "PICTURE NOT FOUND!\r\nThe picture \"ghost.bmp\" could not be found.");
  }
}

TEST(RunTimeSetUp, BreakpointsAndLoadObject) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId).Command(kId);
  ASSERT_EQ(f.LoadMain(main), 0);
  f.RunTime().SetBreak("MAIN", 1, 1);
  f.RunTime().SetBreak("nothing", 0, 1);
  f.RunTime().SetBreak("main", 5, 1);
  EXPECT_EQ(f.RunTime().GetTask(0)->GetBreakFlag(0), 0);
  EXPECT_EQ(f.RunTime().GetTask(0)->GetBreakFlag(1), 1);
  EXPECT_EQ(f.RunTime().LoadObject("Ball", "a", "b", 1, 2, "ball.bmp"), 0);
  EXPECT_EQ(f.RunTime().GetTaskCount(), 1);
}

}  // namespace
