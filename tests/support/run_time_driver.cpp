/*
 * Drives a run time on behalf of a test. Scheduler passes go through PerformPass, which runs one
 * pass and then appends the conversation buffer to the caller's string; RunPasses repeats it under
 * a limit. ExecuteMainLine goes round the scheduler and runs a single command on the main record.
 * The rest read back recorded message boxes and global boxes. No state is kept here: the run time,
 * the output string and the recorder all belong to the caller.
 */
#include "tests/support/run_time_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/conversation_manager.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/task.h"

namespace kptest {

namespace {

// The caption of the report of a run-time error in the library role.
constexpr const char* kErrorCaption = "Runtime Error";

}  // namespace

void CollectConversationOutput(kpRunTime& run_time, std::string& output) {
  if (kpConversationManager* conversation = run_time.GetConversationManager()) {
    const char* text = conversation->GetIOBuffer();
    if (text != nullptr) output += text;
  }
}

int32_t PerformPass(kpRunTime& run_time, std::string& output) {
  const int32_t result = run_time.Perform(run_time.GetWindow());
  CollectConversationOutput(run_time, output);
  return result;
}

int32_t RunPasses(kpRunTime& run_time, std::string& output, int32_t max_passes) {
  int32_t result = kpRunTime::kPassDone;
  // With max_passes at 0 or below, nothing runs and the result is kPassDone.
  for (int32_t pass = 0; pass < max_passes; ++pass) {
    result = PerformPass(run_time, output);
    if (result != kpRunTime::kPassDone) break;
    const auto& processes = run_time.Processes();
    const bool can_run = std::any_of(processes.begin(), processes.end(), [](const auto& process) {
      return process->GetState() == kpProcess::kRunning || process->GetState() == kpProcess::kRunningSliceEnds;
    });
    // any_of is false for an empty list, so a finished program stops here too. The result is then
    // still kPassDone, the same as when the limit is reached.
    if (!can_run) break;
  }
  return result;
}

CommandStep ExecuteMainLine(kpRunTime& run_time, int32_t line, std::string& output) {
  CommandStep step;
  kpActivationRecord* record = run_time.GetMainActivationRecord();
  kpCommand* command = record != nullptr ? record->GetTask()->GetItem(line) : nullptr;
  if (command == nullptr) {
    ADD_FAILURE() << "no main task call, or no command at line " << line;
    step.next = -2;
    return step;
  }
  try {
    step.next = command->Run(record);
  } catch (kpRuntimeException& error) {
    // After a throw the assignment to next has not happened, so it still holds 0; look at error
    // before trusting next.
    step.error = error;
  }
  CollectConversationOutput(run_time, output);
  return step;
}

std::vector<std::string> TakeBoxMessages(platform::MessageBoxRecorder& boxes) {
  std::vector<std::string> texts;
  for (const auto& call : boxes.Calls()) texts.push_back("[" + call.caption + "] " + call.text);
  boxes.Clear();
  return texts;
}

std::optional<std::string> ReportedErrorText(const platform::MessageBoxRecorder& boxes) {
  for (const auto& call : boxes.Calls()) {
    if (call.caption == kErrorCaption) return call.text;
  }
  return std::nullopt;
}

kpData* FindGlobalBox(kpRunTime& run_time, const std::string& name) {
  kpNameTable* globals = run_time.GlobalBoxes();
  if (globals == nullptr) return nullptr;
  const int32_t index = globals->Find(name);
  return index < 0 ? nullptr : globals->GetValue(index);
}

}  // namespace kptest
