// Running commands: a task call's next command (kpActivationRecord::
// ExecuteCommand) and a process's time slice (kpProcess::ExecuteTimeSlice),
// in one file so that the slice's loop runs each command without a call in
// between.
#include <cstdint>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/process.h"
#include "engine/task.h"
#include "engine/work_meter.h"
#include "platform/messages.h"

namespace {

constexpr const char* kDebugCaption = "RT Debugging";

void DebugBox(const char* text) {
  platform::ShowMessageBox(nullptr, text, kDebugCaption, platform::kMbOk);
}

// What ExecuteCommand does, written once and compiled into the slice's loop
// as well.
[[gnu::always_inline]] inline int32_t RunNextCommand(kpActivationRecord& record) {
  const kpTask* task = record.GetTask();
  if (task == nullptr) return kpActivationRecord::kFailed;
  const int32_t current = record.GetLine();
  int32_t line = current;
  kpCommand* command = nullptr;
  if (task->GetCommand(line, command) != 0) {
    const bool walked_off_the_end = current >= 0 && line >= task->GetItemCount();
    record.SetCurrentLine(line);
    // Only marker lines were left: the call has run past its last command.
    return walked_off_the_end ? kpActivationRecord::kFinished : kpActivationRecord::kFailed;
  }
  record.SetCurrentLine(line);
  const int32_t next = command->Run(&record);
  record.SetCurrentLine(next);
  // One comparison for the usual case: a line of the task.
  if (static_cast<uint32_t>(next) < static_cast<uint32_t>(task->GetItemCount())) return kpActivationRecord::kGoOn;
  if (next == -1) return kpActivationRecord::kStopped;
  return next < 0 ? kpActivationRecord::kFailed : kpActivationRecord::kFinished;
}

}  // namespace

int32_t kpActivationRecord::ExecuteCommand() { return RunNextCommand(*this); }

int32_t kpProcess::ExecuteTimeSlice(platform::WindowHandle, kpRunTime*) {
  slice_cut_ = false;
  if (state_ == kRunningSliceEnds) state_ = kRunning;
  // An ended process never runs again; dead, sleeping and listening ones wait.
  if (state_ != kRunning) return 0;
  if (commands_counted_ >= kSliceLength) commands_counted_ = 0;

  for (;;) {
    kpActivationRecord* record = stack_.Top();
    if (record == nullptr) {
      state_ = kDead;
      return 0;
    }
    if (break_reported_ != 0) {
      break_reported_ = 0;
    } else {
      break_reported_ = record->AtBreakpoint() != 0 ? 1 : 0;
      if (break_reported_ != 0) return 1;
    }

    switch (RunNextCommand(*record)) {
      case kpActivationRecord::kFailed:
        DebugBox("Error in kpProcess::ExecuteTimeSlice: activation record execute returned error.");
        state_ = kEnded;
        return 0;
      case kpActivationRecord::kFinished:
        // A call made by the last line of a task is on top now: the caller
        // finishes when control comes back to it.
        if (stack_.Top() != record && stack_.Get(1) == record) break;
        // A read on the last line: its answer is still to reach this call,
        // so the call leaves the stack when the process runs again.
        if (state_ == kListening) break;
        if (stack_.Pop(record) == 0) DebugBox("Error in kpProcess::ExecuteTimeSlice: popping activation record");
        break;
      case kpActivationRecord::kStopped:
        state_ = kEnded;
        return 0;
      default:
        break;
    }

    if (state_ == kRunningSliceEnds) commands_counted_ = kSliceLength;
    if (state_ != kRunning) return 0;
    if (++commands_counted_ >= kSliceLength) return 0;
    if (kpWorkMeter::OverBudget()) {
      slice_cut_ = true;
      return 0;
    }
  }
}
