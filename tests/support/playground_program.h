// Runs whole small Kelpie programs that use the playground, its objects and
// sounds, as the plug-in runs them on the headless backend: a host window
// with the playground as its child window, a picture folder and two sound
// folders filled by the test, a run-time manager of its own set up with
// object types, task slots and global boxes, scheduler passes, draws of the
// playground and clicks on it. Every message box is recorded.
//
// ProbeLine runs one command of a program once and reports what it did (its
// result, the error it raised with all fields, the AC, the c-bit and whether
// it ended its process's slice), for tables of cases.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "host/exports/system_parts.h"
#include "platform/messages.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "tests/support/command_probe.h"
#include "tests/support/run_time_driver.h"
#include "tests/support/task_builder.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

class kpActivationRecord;
class kpObject;
class kpProcess;
class kpScene;

namespace kptest {

class PlaygroundProgram {
 public:
  // The host window's client size and where the playground window lies in it.
  static constexpr int32_t kHostWidth = 400;
  static constexpr int32_t kHostHeight = 300;
  static constexpr platform::Rect kPlaygroundRect{20, 30, 220, 180};

  PlaygroundProgram();
  ~PlaygroundProgram();
  PlaygroundProgram(const PlaygroundProgram&) = delete;
  PlaygroundProgram& operator=(const PlaygroundProgram&) = delete;

  // Writes a picture (rows of letters, tests/support/scene_fixture.h) into
  // the picture folder, or a file into sound folder 0 or 1.
  void Picture(const std::string& file, const std::vector<std::string>& rows);
  std::string SoundFile(int32_t folder, const std::string& file, const std::string& bytes);
  const std::string& SoundFolder(int32_t folder) const;

  // Sets the run time up: 0, or -2.
  int32_t Init(const std::vector<SceneType>& types, const std::vector<std::string>& tasks = {"main"},
               const std::vector<std::string>& globals = {});

  // The loaders: 0, or -2 when the task did not load. The builders are kept.
  int32_t LoadMain(const std::vector<Line>& lines, const std::vector<std::string>& boxes = {});
  int32_t LoadMain(TaskBuilder& task);
  int32_t LoadSub(const std::string& name, const std::vector<Line>& lines, const std::string& key = "none");
  int32_t LoadTadah(const std::string& name, const std::vector<Line>& lines);

  // One scheduler pass; its result. (The playground is drawn only by Draw.)
  int32_t Pass();
  // Passes until one returns anything but kPassDone, or no process could run,
  // or `max_passes` have run; the last pass's result.
  int32_t Run(int32_t max_passes = 10000);
  // A click at a point of the playground's client area.
  void Click(int32_t x, int32_t y, int32_t ctrl = 0);
  // The partial draw (pending geometry applied first).
  void Draw();

  // Runs the goal-check task as the goal check does: to its end in a task
  // call without a process. 1 when it ended with a Boolean TRUE in its AC.
  int32_t GoalCheck();

  // What running one command of the main task directly gave.
  using Step = CommandStep;
  Step ExecuteLine(int32_t line);

  const std::string& Output();
  // Each box as "[caption] text" (and forgets them).
  std::vector<std::string> TakeMessages();
  // The detailed text of the run-time error reported; nothing when none was.
  std::optional<std::string> ReportedError() const;

  kpActivationRecord* MainRecord() const;
  kpProcess* MainProcess() const;
  kpData* GlobalBox(const std::string& name);
  // The AC in the form of ProgramRunner::Describe, but an Object as
  // "Object N" (N its position in the stacking order, 0 the back) or
  // "Object none", and a Sound as "Sound \"name\"" ("<unknown>" for a
  // handle of no sound).
  std::string Describe(const kpData& value);

  kpRunTime& RunTime() { return run_time_; }
  kpScene& Scene();
  // The playground's object at that position (0 the back); null outside.
  kpObject* ObjectAt(int32_t position);
  platform::WindowHandle Window() const { return window_; }
  platform::WindowHandle Host() const { return host_; }

 private:
  platform::MessageBoxRecorder boxes_;
  TempFolder pictures_;
  TempFolder sounds_a_;
  TempFolder sounds_b_;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle window_ = nullptr;
  kpRunTime run_time_{kpSystemParts()};
  std::deque<TaskBuilder> tasks_;
  std::string output_;
};

// ---- One command, probed -----------------------------------------------------------

struct LineProbe {
  int32_t load = 0;  // the main task's load result
  int32_t next = 0;  // the probed command's result
  std::optional<kpRuntimeException> error;
  std::string ac_before;
  std::string ac;
  int32_t c_bit_before = 0;
  int32_t c_bit = 0;
  bool slice_ended = false;  // the main process was left in state 6
  std::vector<std::string> setup_messages;  // the boxes shown before the probed command ran
  std::vector<std::string> messages;        // those it showed
};

// The main task runs the set-up lines up to the probed line (stopped there by
// a breakpoint); `prepare` may then change the program; the probed command
// runs once, directly. The program's tasks are "main" with the boxes `boxes`.
using ProbeSetUp = std::function<void(PlaygroundProgram&)>;
LineProbe ProbeLine(const std::vector<SceneType>& types, const std::vector<Line>& setup,
                    const Line& probed, const std::vector<std::string>& boxes = {},
                    const ProbeSetUp& before_init = {}, const ProbeSetUp& prepare = {});

}  // namespace kptest
