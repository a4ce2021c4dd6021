// Processes: creation and names, click processes and their objects, keys,
// and what goes with a process when it is removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/activation_record.h"
#include "engine/conversation_manager.h"
#include "engine/conversation_request.h"
#include "engine/data.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/scene_interface.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using kptest::RunTimeFixture;
using kptest::TaskBuilder;

constexpr int32_t kId = kTestCommandId;

// A scene that only records which objects were told their click process ended.
struct EndedClick {
  int32_t object;
  int32_t ctrl;
  // Lets the tests compare whole vectors, so the order and the number of notices are checked along
  // with their contents.
  friend bool operator==(const EndedClick&, const EndedClick&) = default;
};

class RecordingScene : public kpSceneInterface {
 public:
  // The run time owns the scene, so the notices go to a vector kept outside it, which must outlive
  // the scene.
  explicit RecordingScene(std::vector<EndedClick>* ended) : ended_(ended) {}
  void ClickProcessEnded(int32_t object_id, int32_t ctrl) override { ended_->push_back({object_id, ctrl}); }

 private:
  std::vector<EndedClick>* ended_;
};

// The recording scene for the run times made with its parts.
class SceneScope {
 public:
  kpRunTimeParts Parts() {
    kpRunTimeParts parts;
    // The factory captures this scope's address. The scope must stay in place and outlive the run
    // time, so the tests declare it before the fixture; a scene told of an ended click during
    // destruction then still has a vector to write to.
    parts.make_scene = [this] { return std::make_unique<RecordingScene>(&ended_); };
    return parts;
  }
  std::vector<EndedClick>& Ended() { return ended_; }

 private:
  std::vector<EndedClick> ended_;
};

TEST(Processes, StartedProcessesAreNamedByRole) {
  RunTimeFixture f({"main", "clicked"});
  TaskBuilder main;
  main.Command(kId, "sleep");
  TaskBuilder clicked;
  clicked.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("clicked", clicked, "shift-a"), 0);
  kpRunTime& rt = f.RunTime();

  // The arguments are task slot, object id and ctrl flag. A non-zero object makes a click process,
  // and the flag chooses its name; object 0 below makes a plain process with no role in its name.
  kpProcess* click = rt.StartTaskProcess(1, 41, 0);
  kpProcess* ctrl_click = rt.StartTaskProcess(1, 42, 1);
  kpProcess* plain = rt.StartTaskProcess(1, 0, 0);
  rt.DoKeyDown("shift-a");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(ctrl_click, nullptr);
  ASSERT_NE(plain, nullptr);
  // Only slots 0 and 1 exist, so 7 and -1 start nothing, even when an object is given. The list
  // below still has just five processes.
  EXPECT_EQ(rt.StartTaskProcess(7, 0, 0), nullptr);
  EXPECT_EQ(rt.StartTaskProcess(-1, 5, 0), nullptr);

  // The main process comes first and the others follow newest first, so a position in this list is
  // not the process number: #4 stands second.
  EXPECT_EQ(f.ProcessNames(), (std::vector<std::string>{"Process #0: Main Process",
                                                        "Process #4: Key task \"shift-a\"", "Process #3",
                                                        "Process #2: Ctrl-Click Process",
                                                        "Process #1: Click Process"}));
  for (kpProcess* p : {click, ctrl_click, plain}) EXPECT_EQ(p->GetState(), kpProcess::kRunning);

  // A click process starts with its object in the AC; the others with an empty AC.
  const kpData& ac = click->GetTopRecord()->AC();
  EXPECT_EQ(ac.GetType(), kpTypeObject);
  // The object is stored in the AC by its id, the 41 passed to StartTaskProcess.
  EXPECT_EQ(ac.GetNumber(), 41);
  EXPECT_EQ(plain->GetTopRecord()->AC().GetType(), kpTypeEmpty);
}

TEST(Processes, KeysStartTheTaskBoundLast) {
  struct KeyCase {
    const char* key;
    size_t processes_started;
  };
  // Slot 0 is "alpha" (no task is called "main"): a key bound to it starts nothing.
  RunTimeFixture f({"alpha", "beta", "gamma"});
  // One builder serves all four loads below, since only the task name and the key matter here.
  TaskBuilder body;
  body.Command(kId, "sleep");
  ASSERT_EQ(f.LoadSub("alpha", body, "a"), 0);
  ASSERT_EQ(f.LoadSub("beta", body, "b"), 0);
  ASSERT_EQ(f.LoadSub("gamma", body, "b"), 0);  // bound twice: the latest binding wins
  ASSERT_EQ(f.LoadSub("gamma", body, "none"), 0);  // "none" binds nothing
  // Keys match by exact case, unlike task names: "b" starts a process and "B" does not.
  const KeyCase cases[] = {{"a", 0}, {"b", 1}, {"B", 0}, {"none", 0}, {"c", 0}};
  for (const KeyCase& c : cases) {
    // The started process stays in the list, so each row compares with the count just before its
    // key and not with zero.
    const size_t before = f.RunTime().Processes().size();
    f.RunTime().DoKeyDown(c.key);
    EXPECT_EQ(f.RunTime().Processes().size() - before, c.processes_started) << c.key;
  }
  EXPECT_EQ(f.RunTime().FindKeyTask("b"), 2);
  // A key bound to slot 0 is answered like an unbound one, although alpha was loaded with "a".
  EXPECT_EQ(f.RunTime().FindKeyTask("a"), -1);
  EXPECT_EQ(f.Process(0)->GetCurrentTaskName(), "gamma");
}

TEST(Processes, FinishedClickProcessIsRemovedAndItsObjectTold) {
  SceneScope scene;
  RunTimeFixture f({"main", "clicked"}, {}, scene.Parts());
  TaskBuilder main;
  // "click 1 77" starts the task in slot 1 as a click process for object 77, from inside a running
  // pass. The process is still there after the first pass; the second one brings it to its "end",
  // removes it and tells the scene, once and with ctrl 0.
  main.Command(kId, "click 1 77").Command(kId, "sleep");
  TaskBuilder clicked;
  clicked.Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("clicked", clicked), 0);

  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(f.ProcessNames(), (std::vector<std::string>{"Process #0: Main Process", "Process #1: Click Process"}));
  EXPECT_TRUE(scene.Ended().empty());
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(f.ProcessNames(), std::vector<std::string>{"Process #0: Main Process"});
  EXPECT_EQ(scene.Ended(), (std::vector<EndedClick>{{77, 0}}));
}

TEST(Processes, DeadProcessIsRemovedByTheNextPass) {
  SceneScope scene;
  RunTimeFixture f({"main", "clicked"}, {}, scene.Parts());
  TaskBuilder main;
  main.Command(kId, "sleep");
  TaskBuilder clicked;
  clicked.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("clicked", clicked), 0);
  kpProcess* ctrl_click = f.RunTime().StartTaskProcess(1, 9, 1);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  // This only marks the process; the next pass removes it and tells the scene. The pointer is not
  // used after that pass.
  ctrl_click->SetState(kpProcess::kDead);  // a second click on its object
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(f.RunTime().Processes().size(), 1u);
  EXPECT_EQ(scene.Ended(), (std::vector<EndedClick>{{9, 1}}));
  // A new click starts a new process.
  EXPECT_NE(f.RunTime().StartTaskProcess(1, 9, 1), nullptr);
  // Main had number 0 and the removed process 1. Numbers are not given out again within a run, so
  // the new click gets 2.
  EXPECT_EQ(f.ProcessNames().back(), "Process #2: Ctrl-Click Process");
}

TEST(Processes, CleanUpTellsEveryObjectItsClickProcessIsGone) {
  SceneScope scene;
  RunTimeFixture f({"main", "clicked"}, {}, scene.Parts());
  TaskBuilder body;
  body.Command(kId, "sleep");
  ASSERT_EQ(f.LoadMain(body), 0);
  ASSERT_EQ(f.LoadSub("clicked", body), 0);
  f.RunTime().StartTaskProcess(1, 5, 0);
  f.RunTime().StartTaskProcess(1, 6, 1);
  f.RunTime().CleanUpRunTime();
  // The notices come newest first, object 6 before object 5, and the main process adds none
  // because it has no object.
  EXPECT_EQ(scene.Ended(), (std::vector<EndedClick>{{6, 1}, {5, 0}}));
  EXPECT_TRUE(f.RunTime().Processes().empty());
}

TEST(Processes, RemovedProcessWithdrawsItsPendingRead) {
  RunTimeFixture f({"main", "reader"});
  TaskBuilder main;
  main.Command(kId, "sleep");
  TaskBuilder reader;
  reader.Command(kId).Command(kId, "jump 0");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("reader", reader), 0);
  kpProcess* process = f.RunTime().StartTaskProcess(1, 0, 0);
  kpConversationManager* conversation = f.RunTime().GetConversationManager();
  ASSERT_NE(conversation, nullptr);
  // The manager takes over the request, while the request points at the process's top record. If
  // it stayed behind after the process was removed, a later answer would be delivered to a record
  // that is gone. Adding it also moves the process to the listening state.
  conversation->AddRequest(
      std::make_unique<kpConversationRequest>(process->GetTopRecord(), kpConversationRequest::kReadString));
  EXPECT_EQ(conversation->GetListen(), 1);
  EXPECT_EQ(process->GetState(), kpProcess::kListening);

  // Overwrites the listening state, so the process is removed while its read is still unanswered.
  process->SetState(kpProcess::kDead);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_EQ(f.RunTime().Processes().size(), 1u);
  EXPECT_EQ(conversation->GetListen(), 0);
  conversation->FinishListen("late answer");  // nothing is waiting any more
  EXPECT_EQ(conversation->GetListen(), 0);
}

TEST(Processes, AnsweredReadRunsTheProcessAgain) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  kpProcess* process = f.Process(0);
  kpConversationManager* conversation = f.RunTime().GetConversationManager();
  conversation->AddRequest(
      std::make_unique<kpConversationRequest>(process->GetTopRecord(), kpConversationRequest::kReadNumber));
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  EXPECT_TRUE(kptest::Runs().empty());  // listening: skipped
  // The text is turned into a number because the request was kReadNumber. It lands in the AC of
  // the waiting record, and the process is running again before any pass.
  conversation->FinishListen("12");
  EXPECT_EQ(process->GetState(), kpProcess::kRunning);
  EXPECT_EQ(process->GetTopRecord()->AC().GetNumber(), 12);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  // The skipped pass used up no command: both lines, the plain one and "end", run in this single
  // pass.
  EXPECT_EQ(kptest::Runs().size(), 2u);
}

}  // namespace
