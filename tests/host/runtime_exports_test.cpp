// The run-time exports as a host calls them: set-up, loading, the main
// process, passes, keys, breakpoints, syntax checks, errors and clean-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/process.h"
#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/engine_test_command.h"

namespace {

using kptest::kTestCommandId;
using kptest::kUnassignedCommandId;

// Calls the run-time exports directly and checks their return codes, the message boxes and the
// processes of the one run time behind kpLibraryRunTime(). That run time outlives each test, so
// every test begins with a set-up of its own. The usual order is Start, then LoadMain or LoadSub,
// then Perform for one pass. Programs are made of a test command whose text, such as "sleep",
// "stop" or "error 2", steers the pass. Perform gives 3 for a pass that ran through, 1 at a
// breakpoint, 2 after a run-time error and -4 once the program has ended.
constexpr int32_t kId = kTestCommandId;

// One task's lines as arrays for the exports.
struct Lines {
  std::vector<int32_t> ids;
  std::vector<const char*> texts;
  std::vector<const char*> markers;
  std::vector<int32_t> breaks;

  // Adds to all four arrays at once, so that they stay equally long and Count, taken from ids,
  // holds for each. Only the pointer to the text is kept, so the text must outlive the lines, as
  // literals do.
  Lines& Add(int32_t id, const char* text, int32_t break_flag = 0) {
    ids.push_back(id);
    texts.push_back(text);
    markers.push_back("");
    breaks.push_back(break_flag);
    return *this;
  }
  int32_t Count() const { return static_cast<int32_t>(ids.size()); }
};

class RunTimeExports : public testing::Test {
 protected:
  // Sets the library's run time up with these tasks and the test command.
  int32_t Start(std::vector<const char*> tasks, std::vector<const char*> globals = {}) {
    const int32_t result = rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(),
                                          static_cast<int32_t>(tasks.size()), globals.data(),
                                          static_cast<int32_t>(globals.size()));
    // The test command has to be known before any load, because loading looks up each line's id.
    // The runs and boxes are cleared last, so that a test counts only what it causes itself.
    kptest::InstallTestCommand(kpLibraryRunTime()->GetCommandFactory());
    kptest::ClearRuns();
    boxes_.Clear();
    return result;
  }
  static void LoadMain(Lines& lines) {
    rt_LoadMainTask(lines.ids.data(), lines.texts.data(), lines.markers.data(), lines.breaks.data(), lines.Count(),
                    nullptr, 0);
  }
  static void LoadSub(const char* name, Lines& lines, const char* key) {
    rt_LoadSubTask(name, lines.ids.data(), lines.texts.data(), lines.markers.data(), lines.breaks.data(),
                   lines.Count(), nullptr, nullptr, 0, nullptr, 0, key);
  }
  static int32_t Perform() { return rt_Perform(nullptr, 0, 0, 0, 0, 0); }
  static std::vector<std::string> ProcessNames() {
    std::vector<std::string> names;
    for (const auto& process : kpLibraryRunTime()->Processes()) names.push_back(process->GetName());
    return names;
  }

  platform::MessageBoxRecorder boxes_;
};

TEST_F(RunTimeExports, MainProcessIsNumberZeroAfterEverySetUp) {
  Lines main;
  main.Add(kId, "spawn 1").Add(kId, "sleep");
  Lines worker;
  worker.Add(kId, "sleep");
  for (int round = 0; round < 2; ++round) {
    // "main" is second in the list on purpose: its process must still get number 0, whatever the
    // order of the tasks.
    ASSERT_EQ(Start({"worker", "main"}), 0);
    LoadMain(main);
    LoadSub("worker", worker, "none");
    // Loading the sub-task makes no process; Process #1 appears only when the pass reaches the
    // spawn. The second round sees the same numbers, so counting starts again after a clean-up.
    EXPECT_EQ(ProcessNames(), std::vector<std::string>{"Process #0: Main Process"}) << round;
    EXPECT_EQ(Perform(), 3);
    EXPECT_EQ(ProcessNames(), (std::vector<std::string>{"Process #0: Main Process", "Process #1"})) << round;
    rt_CleanUpRunTime();
    EXPECT_TRUE(kpLibraryRunTime()->Processes().empty());
    EXPECT_EQ(kpLibraryRunTime()->GetTaskCount(), 0);
  }
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(RunTimeExports, MissingMainTask) {
  ASSERT_EQ(Start({"sub"}), 0);
  Lines main;
  main.Add(kId, "");
  LoadMain(main);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "Can't find main task.");
  EXPECT_EQ(boxes_.Calls()[0].caption, "RT Debugging");
  // The failed load leaves no process behind, so the pass that follows has nothing to run and
  // still gives 3.
  EXPECT_TRUE(ProcessNames().empty());
  EXPECT_EQ(Perform(), 3);
}

TEST_F(RunTimeExports, RunTimeErrorEndsThePassWithTheDetailedReport) {
  ASSERT_EQ(Start({"main"}), 0);
  Lines main;
  // The first line runs normally and the second raises the error, so the pass ends there. The
  // report joins the heading and the explanation with a line break in one box.
  main.Add(kId, "").Add(kId, "error 2");
  LoadMain(main);
  EXPECT_EQ(Perform(), 2);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].caption, "Runtime Error");
  EXPECT_EQ(boxes_.Calls()[0].text, "ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0.");
}

TEST_F(RunTimeExports, KeysBreakpointsAndTheEndOfTheProgram) {
  ASSERT_EQ(Start({"main", "keyed"}), 0);
  Lines main;
  main.Add(kId, "sleep");
  Lines keyed;
  keyed.Add(kId, "").Add(kId, "").Add(kId, "stop");
  LoadMain(main);
  LoadSub("keyed", keyed, "ctrl-x");
  // The task name matches in any case. Lines count from 0, so this breaks before the second of the
  // three lines.
  rt_SetBreak("KEYED", 1, 1);
  EXPECT_EQ(Perform(), 3);
  rt_DoKeyDown("ctrl-y");  // bound to nothing
  // The key only makes the process; its first line waits for the next pass.
  rt_DoKeyDown("ctrl-x");
  EXPECT_EQ(ProcessNames(),
            (std::vector<std::string>{"Process #0: Main Process", "Process #1: Key task \"ctrl-x\""}));
  EXPECT_EQ(Perform(), 1);   // before line 1 of the key task
  // Going on from the breakpoint does not stop at it again, otherwise this pass would give 1 once
  // more.
  EXPECT_EQ(Perform(), -4);  // line 1, then the stop
  EXPECT_EQ(Perform(), -4);  // the program has ended
  EXPECT_EQ(kptest::Runs().size(), 4u);
}

TEST_F(RunTimeExports, SyntaxChecks) {
  std::vector<const char*> tasks = {"main", "sub"};
  // Success is 1 here, while rt_InitRunTime gives 0 for it.
  EXPECT_EQ(sc_InitSyntaxCheck("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(), 2, nullptr, 0), 1);
  kptest::InstallTestCommand(kpLibraryRunTime()->GetCommandFactory());
  boxes_.Clear();
  Lines good;
  good.Add(kId, "").Add(-1, "");
  Lines bad;
  // The unknown command is at index 2, which is the value the checks return for these lines; -1
  // means that no error was found.
  bad.Add(kId, "").Add(kId, "").Add(kUnassignedCommandId, "");
  // Box names are compared without regard to case, so these two are duplicates.
  const char* boxes[] = {"x", "X"};
  EXPECT_EQ(sc_CheckMainTask(good.ids.data(), good.texts.data(), good.markers.data(), 2, nullptr, 0), -1);
  EXPECT_EQ(sc_CheckMainTask(bad.ids.data(), bad.texts.data(), bad.markers.data(), 3, nullptr, 0), 2);
  EXPECT_EQ(sc_CheckMainTask(good.ids.data(), good.texts.data(), good.markers.data(), 2, boxes, 2), 1);
  EXPECT_EQ(sc_CheckSubTask("sub", bad.ids.data(), bad.texts.data(), bad.markers.data(), 3, nullptr, nullptr, 0,
                            nullptr, 0, 0),
            2);
  EXPECT_EQ(sc_CheckSubTask("none", good.ids.data(), good.texts.data(), good.markers.data(), 2, nullptr, nullptr, 0,
                            nullptr, 0, 0),
            -2);
  // Arrays that do not match their counts are refused unread.
  EXPECT_EQ(sc_CheckMainTask(nullptr, good.texts.data(), good.markers.data(), 2, nullptr, 0), -2);
  EXPECT_EQ(sc_CheckMainTask(good.ids.data(), good.texts.data(), good.markers.data(), -1, nullptr, 0), -2);
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  // Each entry belongs to one failed check, in order. The two calls with mismatched arrays also
  // give -2, like the unknown sub-task, but they show no box.
  EXPECT_EQ(texts, (std::vector<std::string>{"Command Parsed that does not exist.", "Duplicate box(es) in main.",
                                             "Command Parsed that does not exist.", "Can't find sub-task."}));
  sc_CleanUpSyntaxCheck();
  EXPECT_FALSE(kpLibraryRunTime()->HoldsProgram());
}

TEST_F(RunTimeExports, InitKPOnALiveRunTimeStartsOver) {
  ASSERT_EQ(Start({"main"}, {"g"}), 0);
  Lines main;
  main.Add(kId, "sleep");
  LoadMain(main);
  // Kept to show that rt_InitKP renews the contents of the same object, so pointers to the run
  // time stay valid while its program is dropped.
  kpRunTime* run_time = kpLibraryRunTime();
  EXPECT_EQ(rt_InitKP("folder"), 1);
  EXPECT_EQ(kpLibraryRunTime(), run_time);
  EXPECT_FALSE(run_time->HoldsProgram());
  EXPECT_NE(run_time->GetConversationManager(), nullptr);
  EXPECT_NE(run_time->GaggleTable(), nullptr);
  EXPECT_EQ(Perform(), 3);
}

TEST_F(RunTimeExports, InitKPMakesAFreshSceneWhereACleanUpKeepsTheOldOne) {
  // A clean-up keeps the scene's contents (a refresh still paints them); the
  // managers that rt_InitKP makes again start with an empty scene.
  const platform::WindowHandle window = platform::MakeTopLevelWindow(40, 30, "Playground");
  platform::Bitmap* surface = platform::WindowSurface(window);
  const char* tasks[] = {"main"};
  struct Case {
    const char* what;
    void (*between)();
    platform::Color after_refresh;
  };
  const Case cases[] = {
      {"clean-up", [] { rt_CleanUpRunTime(); }, platform::kWhite},
      {"rt_InitKP", [] { rt_InitKP(""); }, 0x00FF00},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, reinterpret_cast<kpHWND>(window), nullptr, 0, tasks, 1,
                             nullptr, 0),
              0)
        << c.what;
    c.between();
    // The green fill tells whether the refresh painted: white in the middle means the old scene
    // was drawn over it, and green left as it was means the scene had nothing to draw.
    surface->Fill(0x00FF00);
    pw_RefreshThePlayground(reinterpret_cast<kpHWND>(window));
    EXPECT_EQ(surface->Pixel(20, 15), c.after_refresh) << c.what;
  }
  platform::DestroyWindow(window);
}

TEST_F(RunTimeExports, SetUpRefusesListsThatDoNotMatchTheirCounts) {
  ASSERT_EQ(Start({"main"}), 0);
  const char* tasks[] = {"main"};
  // Each of these calls has one fault: a null list with a count of 3, 2 or 4, or a negative count.
  // Set-up answers -2 without a message box. The last call, with one type and a count of 1, shows
  // that a refusal does not block a later set-up.
  EXPECT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, 3, nullptr, 0), -2);
  EXPECT_EQ(rt_InitRunTime("", nullptr, 2, nullptr, 0, nullptr, nullptr, 0, tasks, 1, nullptr, 0), -2);
  EXPECT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 4, tasks, 1, nullptr, 0), -2);
  EXPECT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks, 1, nullptr, -1), -2);
  const kpObjectTypeRecord types[] = {{"Ball", "main", "none", "ball.bmp", 3, 4}};
  EXPECT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, types, 1, tasks, 1, nullptr, 0), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(RunTimeExports, SubTaskWithoutAKeyNameBindsNoKey) {
  ASSERT_EQ(Start({"main", "sub"}), 0);
  Lines sub;
  sub.Add(kId, "sleep");
  LoadSub("sub", sub, nullptr);
  // If a null key name were stored as an empty one, this press would start the sub-task. No main
  // task is loaded, so any process in the list would have to come from a key.
  rt_DoKeyDown("");
  rt_DoKeyDown(nullptr);
  EXPECT_TRUE(ProcessNames().empty());
}

}  // namespace
