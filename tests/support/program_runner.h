// Runs whole small Kelpie programs for tests: a run-time manager of its own,
// set up with task slots and global boxes, the program's tasks loaded from
// their lines (tests/support/task_builder.h) as a host hands them over, and
// scheduler passes run until the program is over, stops at a breakpoint or
// reports an error. The conversation output of every pass is collected, and
// every message box shown is recorded.
//
// To look at a task call's registers once the program has got somewhere, put
// a breakpoint on a line (TaskBuilder's break flag, or Halt below): Run stops
// with kpRunTime::kPassBreak before that line runs, and MainRecord() shows the
// AC, the c-bit and the loop register as they are then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "host/exports/system_parts.h"
#include "platform/messages.h"
#include "tests/support/run_time_driver.h"
#include "tests/support/task_builder.h"

class kpActivationRecord;

namespace kptest {

class ProgramRunner {
 public:
  // A run time with these task slots and global boxes; text files of the
  // program live in `content_folder` (none when empty).
  explicit ProgramRunner(const std::vector<std::string>& task_names = {"main"},
                         const std::vector<std::string>& globals = {}, const std::string& content_folder = {});
  ~ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // The loaders of the run time: 0, or -2 when the task did not load.
  int32_t LoadMain(TaskBuilder& task);
  int32_t LoadSub(const std::string& name, TaskBuilder& task, const std::string& key = "none");

  // Appends a line that never runs but stops the run before it: a breakpoint
  // on a harmless command (LOAD NUMBER 0).
  static TaskBuilder& Halt(TaskBuilder& task);

  // One scheduler pass; its result. The output it produced is collected.
  int32_t Pass();
  // Passes until one returns anything but kPassDone, or no process is left
  // that could run (none, or each waits for input or sleeps), or `max_passes`
  // have run. The last pass's result.
  int32_t Run(int32_t max_passes = 100000);
  // Answers the conversation read being waited on with a typed line.
  void Answer(const std::string& line);

  // What running one command gave: its result line, or the run-time error
  // that left it.
  using Step = CommandStep;
  // Runs the main task's command at `line` once, directly on the main task
  // call (which must be alive, e.g. stopped at a breakpoint), and catches a
  // run-time error instead of reporting it. The record's current line is
  // left as it was.
  Step ExecuteLine(int32_t line);

  // Everything the program has written to the conversation so far.
  const std::string& Output() const { return output_; }
  // The message boxes shown so far, in order.
  const std::vector<platform::MessageBoxCall>& Boxes() const { return boxes_.Calls(); }
  // Each box as "[caption] text" (and forgets them).
  std::vector<std::string> TakeMessages();
  // The detailed text of the run-time error reported (the "Runtime Error"
  // box); nothing when none was reported.
  std::optional<std::string> ReportedError() const;

  // The main process's first task call while it is alive; null otherwise.
  kpActivationRecord* MainRecord() const;
  // The global box of that name; null when there is none.
  kpData* GlobalBox(const std::string& name);
  // A value for a test to read: "Empty", "Number 55", "Boolean 1",
  // "String \"text\"", "Marker 3", or "Type N index I number M" for the rest.
  static std::string Describe(const kpData& value);

  kpRunTime& RunTime() { return run_time_; }

 private:
  platform::MessageBoxRecorder boxes_;
  kpRunTime run_time_{kpSystemParts()};
  std::vector<std::string> names_;
  std::vector<std::string> globals_;
  std::vector<const char*> name_pointers_;
  std::vector<const char*> global_pointers_;
  std::string content_folder_;
  std::string output_;
};

}  // namespace kptest
