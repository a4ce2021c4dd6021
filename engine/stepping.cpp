// The debugger's control of a program that the host no longer runs pass by
// pass: choosing the process to step, stepping it one command at a time while
// the other processes still get their slices, asking where it stands, and the
// goal check, which runs the program's tadah task on a record of its own.
//
// A step or a goal check runs commands as a pass does, and counts as one for
// re-entry: a message box's modal loop inside it may call the run time again,
// and while it runs a pass or a step started there runs nothing and a clean-up
// waits until it returns.
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/debugger_text.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "platform/messages.h"
#include "translator/translator.h"

namespace {

constexpr int32_t kNotPausedText = 376;  // interface string: "You tried to step through the program when it wasn't paused."
constexpr int32_t kDebugCaptionText = 97;  // error string: "RT Debugging"

// The step's own debugging boxes and their captions.
constexpr const char* kCantStepText =
    "Error in kpProcess::ExecuteOneCommand - can't step through a process that is dead, sleeping, or listening.";
constexpr const char* kNoRecordText = "Error in kpProcess::ExecuteOneCommand - no activation record for current process.";
constexpr const char* kNoSenseText =
    "Stepping over the next command does not make sense.  If you would like to return to this process when "
    "execution return to it, put a break point at the next line.";
constexpr const char* kPoppingText = "Error in kpProcess::ExecuteTimeSlice popping activation record";
constexpr const char* kFailedText = "Error in kpProcess::ExecuteTimeSlice: activation record execute returned error.";
constexpr const char* kListeningText = "Error in kpProcess::ExecuteTimeSlice: can't be listening while stepping";
constexpr const char* kStepCaption = "RTDebugging";
constexpr const char* kNoRecordCaption = "RTDebugging.";
constexpr const char* kSliceCaption = "RT Debugging";

void Box(const char* text, const char* caption) { platform::ShowMessageBox(nullptr, text, caption, platform::kMbOk); }

// Marks the run time busy (as in a pass) while it lives; restores what was there.
class BusyGuard {
 public:
  explicit BusyGuard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~BusyGuard() { flag_ = previous_; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

// Whether the call has run past its last command: a call made by its last
// line has returned to it (or only marker lines are left). Running it then
// finishes the call, as a time slice does.
bool CallHasEnded(kpActivationRecord& record) {
  const kpTask* task = record.GetTask();
  return task != nullptr && record.GetCurrentLine() >= task->GetItemCount();
}

bool Skipped(int32_t state, bool sleeping_counts) {
  return state == kpProcess::kListening || state == kpProcess::kDead || state == kpProcess::kEnded ||
         (!sleeping_counts && state == kpProcess::kSleeping);
}

}  // namespace

// ---- Choosing the process ---------------------------------------------------------

int32_t kpRunTime::Pause() {
  // A position left by a breakpoint (or an earlier pause) stays.
  if (step_position_ != processes_.end()) return 1;
  for (ProcessPosition at = processes_.begin(); at != processes_.end(); ++at) {
    if (!Skipped((*at)->GetState(), false)) {
      step_position_ = at;
      return 1;
    }
  }
  step_position_ = processes_.begin();
  return 0;
}

void kpRunTime::Status(char* task_name, int32_t* line) {
  if (step_position_ == processes_.end()) {
    // Unlike a pause, a sleeping process counts here.
    ProcessPosition at = processes_.begin();
    while (at != processes_.end() && Skipped((*at)->GetState(), true)) ++at;
    step_position_ = at != processes_.end() ? at : processes_.begin();
  }
  if (step_position_ == processes_.end()) {
    // Every process has finished: there is nothing to report.
    kpCopyWholeText("", task_name);
    if (line != nullptr) *line = -1;
    return;
  }
  kpProcess& process = **step_position_;
  kpCopyWholeText(process.GetCurrentTaskName(), task_name);
  const int32_t current = process.GetCurrentLine();
  if (line != nullptr) *line = current;
}

// ---- Stepping ----------------------------------------------------------------------

int32_t kpRunTime::Step() {
  // The pass owns the process list while it runs.
  if (in_pass_) return kPassEnded;
  if (step_position_ == processes_.end()) {
    parts_.diagnostics->ShowMessage(nullptr, kpTranslator::InterfaceString(kNotPausedText),
                                    kpTranslator::ErrorString(kDebugCaptionText), platform::kMbOk);
    return kPassEnded;
  }
  // A program that has ended stays ended: nothing of it runs again.
  if (AnyProcessEnded()) return kPassEnded;

  const ProcessPosition stepped = step_position_;
  kpProcess* process = stepped->get();
  int32_t result = 0;
  bool failed = false;
  {
    BusyGuard guard(in_pass_);
    try {
      result = process->ExecuteOneCommand();
    } catch (kpRuntimeException& error) {
      ReportRuntimeError(error);
      failed = true;
    } catch (const std::bad_alloc&) {
      kpRuntimeException error(kpRuntimeException::kLowMemory);
      ReportRuntimeError(error);
      failed = true;
    }
  }
  if (clean_up_pending_) {
    CleanUpRunTime();
    return kPassEnded;
  }
  if (failed) return kPassError;

  // A process of the other processes' turn stopped at a breakpoint and took the position.
  if (step_position_ != stepped) return result;

  if (process->GetState() == kpProcess::kDead) {
    // The successor is found now: the turn may have removed the node that
    // followed before the step.
    const ProcessPosition next = RemoveProcess(stepped);
    step_position_ = next != processes_.end() ? next : processes_.begin();
    return 6;
  }
  if (process->GetState() == kpProcess::kEnded) return kPassEnded;
  return result;
}

int32_t kpRunTime::RunOtherProcesses() {
  if (step_position_ == processes_.end()) return kPassDone;
  const ProcessPosition stepped = step_position_;

  // The processes there are now, from the one after the stepped one, round
  // the end of the list to the one before it. A process made during the turn
  // first runs in the next one.
  std::vector<ProcessPosition> turn;
  for (ProcessPosition at = std::next(stepped); at != processes_.end(); ++at) turn.push_back(at);
  for (ProcessPosition at = processes_.begin(); at != stepped; ++at) turn.push_back(at);

  for (const ProcessPosition at : turn) {
    kpProcess& process = **at;
    if (process.GetState() == kpProcess::kListening) continue;
    try {
      process.ExecuteTimeSlice(nullptr, nullptr);
    } catch (kpRuntimeException& error) {
      ReportRuntimeError(error);
      return kPassError;
    } catch (const std::bad_alloc&) {
      kpRuntimeException error(kpRuntimeException::kLowMemory);
      ReportRuntimeError(error);
      return kPassError;
    }
    if (process.GetState() == kpProcess::kDead) {
      RemoveProcess(at);
    } else if (process.GetState() == kpProcess::kEnded) {
      return kPassEnded;
    } else if (process.GetBreakReported() != 0) {
      resume_flag_ = 1;
      step_position_ = at;
      return kPassBreak;
    }
  }
  return kPassDone;
}

int32_t kpProcess::ExecuteOneCommand() {
  if (state_ == kRunningSliceEnds) state_ = kRunning;
  if (state_ == kDead || state_ == kSleeping || state_ == kListening) {
    Box(kCantStepText, kStepCaption);
    return 2;
  }
  kpActivationRecord* record = stack_.Top();
  if (record == nullptr) {
    Box(kNoRecordText, kNoRecordCaption);
    state_ = kDead;
    return -4;
  }
  if (!CallHasEnded(*record) && record->CanStepOver() == 0) {
    Box(kNoSenseText, kStepCaption);
    return 1;
  }

  if (commands_counted_ >= kSliceLength) {
    kpRunTime* run_time = record->GetRunTime();
    const int32_t turn = run_time != nullptr ? run_time->RunOtherProcesses() : kpRunTime::kPassDone;
    if (turn != kpRunTime::kPassDone) return turn;
    commands_counted_ = 0;
  }

  ++commands_counted_;
  // The command a breakpoint stopped at runs now: the next slice checks the
  // breakpoint of the line it then stands at instead of running it unchecked.
  break_reported_ = 0;
  switch (record->ExecuteCommand()) {
    case kpActivationRecord::kFinished:
      // A call made by the last line of a task is on top now: the caller
      // finishes when control comes back to it.
      if (stack_.Top() != record && stack_.Get(1) == record) break;
      if (stack_.Pop(record) == 0) {
        Box(kPoppingText, kSliceCaption);
      } else {
        // Control is back in the caller: when the call was its last line, it
        // has finished too.
        while (kpActivationRecord* caller = stack_.Top()) {
          if (!CallHasEnded(*caller)) break;
          stack_.Pop(caller);
        }
      }
      if (stack_.IsEmpty() && state_ != kEnded) state_ = kDead;
      break;
    case kpActivationRecord::kFailed:
      // Only the stepped process dies; the program goes on.
      Box(kFailedText, kSliceCaption);
      state_ = kDead;
      return 2;
    case kpActivationRecord::kStopped:
      state_ = kEnded;
      break;
    default:
      break;
  }

  if (state_ == kListening) {
    Box(kListeningText, kSliceCaption);
    return 2;
  }
  // The next step first gives the other processes their turn.
  if (state_ == kRunningSliceEnds) commands_counted_ = kSliceLength;
  return 0;
}

// ---- The goal check ------------------------------------------------------------------

int32_t kpRunTime::PerformTadah() {
  if (tadah_task_ == nullptr) return 0;
  int32_t met = 0;
  {
    BusyGuard guard(in_pass_);
    try {
      // A call of its own, with no process and no caller: the program's
      // processes, their states and the step position stay as they are.
      kpActivationRecord record;
      record.InitActivationRecord(this, tadah_task_, nullptr, nullptr);
      int32_t report = kpActivationRecord::kGoOn;
      for (int32_t run = 0; run < kMaxGoalCheckCommands && report == kpActivationRecord::kGoOn; ++run) {
        report = record.ExecuteCommand();
      }
      const kpData& ac = record.AC();
      met = report == kpActivationRecord::kFinished && ac.GetType() == kpTypeBoolean && ac.GetNumber() != 0 ? 1 : 0;
    } catch (kpRuntimeException&) {
      // A goal check that fails is not met; the error is not reported.
      met = 0;
    } catch (const std::bad_alloc&) {
      met = 0;
    }
  }
  if (clean_up_pending_ && !in_pass_) CleanUpRunTime();
  return met;
}
