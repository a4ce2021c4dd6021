#include "engine/process.h"

#include <utility>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/task.h"
#include "engine/work_meter.h"
#include "platform/messages.h"

namespace {

constexpr const char* kDebugCaption = "RT Debugging";

void DebugBox(const char* text) {
  platform::ShowMessageBox(nullptr, text, kDebugCaption, platform::kMbOk);
}

}  // namespace

kpProcess::kpProcess() = default;

kpProcess::~kpProcess() = default;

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

    switch (record->ExecuteCommand()) {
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

std::string kpProcess::GetCurrentTaskName() const {
  const kpActivationRecord* record = stack_.Top();
  if (record == nullptr || record->GetTask() == nullptr) return std::string();
  return record->GetTask()->GetName();
}

int32_t kpProcess::GetCurrentLine() {
  kpActivationRecord* record = stack_.Top();
  return record != nullptr ? record->GetCurrentLine() : -1;
}

void kpProcess::StartActivationRecord(std::unique_ptr<kpActivationRecord> record, const kpData* value) {
  if (record == nullptr) return;
  if (value != nullptr) {
    record->AC().Copy(*value);
  } else {
    record->AC() = kpData();
  }
  stack_.Push(std::move(record));
}

void kpProcess::PushActivationRecord(std::unique_ptr<kpActivationRecord> record) { stack_.Push(std::move(record)); }
