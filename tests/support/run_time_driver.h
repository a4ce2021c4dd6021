// The pieces the program runners of the tests share (tests/support/
// program_runner.h, tests/support/playground_program.h): scheduler passes
// with the conversation output collected, one command run directly, and what
// the recorded message boxes and the global boxes hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/messages.h"

namespace kptest {

// What running one command gave: its result line, or the run-time error that
// left it.
struct CommandStep {
  int32_t next = 0;
  std::optional<kpRuntimeException> error;
};

// Appends the conversation output the run time holds to `output`.
void CollectConversationOutput(kpRunTime& run_time, std::string& output);

// One scheduler pass, its output appended to `output`; the pass's result.
int32_t PerformPass(kpRunTime& run_time, std::string& output);
// Passes until one returns anything but kPassDone, or no process is left that
// could run (none, or each waits for input or sleeps), or `max_passes` have
// run. The last pass's result.
int32_t RunPasses(kpRunTime& run_time, std::string& output, int32_t max_passes);

// Runs the main task's command at `line` once, directly on the main task call
// (which must be alive, e.g. stopped at a breakpoint), and catches a run-time
// error instead of reporting it; the output is appended to `output`. The
// record's current line is left as it was.
CommandStep ExecuteMainLine(kpRunTime& run_time, int32_t line, std::string& output);

// Each recorded box as "[caption] text"; the recorder forgets them.
std::vector<std::string> TakeBoxMessages(platform::MessageBoxRecorder& boxes);
// The detailed text of the run-time error reported (the "Runtime Error" box);
// nothing when none was reported.
std::optional<std::string> ReportedErrorText(const platform::MessageBoxRecorder& boxes);

// The global box of that name; null when there is none.
kpData* FindGlobalBox(kpRunTime& run_time, const std::string& name);

}  // namespace kptest
