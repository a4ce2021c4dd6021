// The run-time manager's scheduler: the pass over the process list, process
// creation, the click-process registry and the keys that start tasks.
#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "engine/activation_record.h"
#include "engine/conversation_manager.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/scene_interface.h"
#include "engine/work_meter.h"
#include "platform/text.h"
#include "platform/windows.h"

namespace {

// Style bit that the first pass sets on the playground window (the window
// clips its children from then on).
constexpr int32_t kFirstPassStyle = 0x2000;

// Marks the life of a pass, so that a pass started inside it (a timer tick
// in a modal message loop) runs nothing.
class PassGuard {
 public:
  // The destructor puts the flag back to false on each way out of the scope, including an
  // exception that RunPass doesn't catch, so a failed pass can't block later ones. The guard holds
  // a reference, so the flag must outlive it.
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Runs one pass: refuses to nest, refuses a program that has ended, then lets RunPass give out
// time slices within the work budget and records how much work was done.
int32_t kpRunTime::Perform(platform::WindowHandle window) {
  // A nested call gets kPassDone, the same answer as an ordinary finished pass, so the caller
  // can't tell that nothing ran.
  if (in_pass_) return kPassDone;
  if (first_pass_ != 0) {
    platform::SetWindowField(window, platform::kGwlStyle,
                            platform::GetWindowField(window, platform::kGwlStyle) | kFirstPassStyle);
    first_pass_ = 0;
  }
  // A program that has ended stays ended: nothing of it runs again.
  if (AnyProcessEnded()) return kPassEnded;

  int32_t result;
  {
    // The inner block ends the guard's life before the clean-up check below, so CleanUpRunTime
    // runs with in_pass_ already false.
    PassGuard guard(in_pass_);
    kpWorkMeter::StartPass(pass_work_budget_);
    result = RunPass();
    last_pass_work_ = kpWorkMeter::Done();
    kpWorkMeter::EndPass();
  }
  // Clean-up asked for during a pass waits until here, when RunPass no longer holds list positions
  // or a process reference. Its kPassEnded replaces whatever the pass returned.
  if (clean_up_pending_) {
    CleanUpRunTime();
    result = kPassEnded;
  }
  return result;
}

bool kpRunTime::AnyProcessEnded() const {
  return std::any_of(processes_.begin(), processes_.end(),
                     [](const std::unique_ptr<kpProcess>& p) { return p->GetState() == kpProcess::kEnded; });
}

void kpRunTime::ForgetContinuation() { continuation_ = Continuation{}; }

// Goes through the process list from one of three starting points: the process stopped at a
// breakpoint, the place where the last pass ran out of budget, or the front of the list.
int32_t kpRunTime::RunPass() {
  ProcessPosition at = processes_.begin();
  bool resumes_slice = false;
  ProcessPosition resumed_next = processes_.end();
  // A breakpoint position wins over a continuation. Whichever is used, the continuation is
  // forgotten before the loop, so it can't be followed twice.
  if (resume_flag_ != 0 && step_position_ != processes_.end()) {
    at = step_position_;
  } else if (continuation_.pending) {
    at = continuation_.at;
    resumes_slice = continuation_.mid_slice;
    resumed_next = continuation_.next;
  }
  ForgetContinuation();
  while (at != processes_.end()) {
    resume_flag_ = 0;
    step_position_ = processes_.end();
    // The successor is fixed before the slice runs. If A in the list A, B starts C, the list
    // becomes A, C, B, but the pass goes on to B and C waits for a later pass. A resumed slice
    // takes its saved successor, so processes made in its first part still wait.
    const ProcessPosition next = resumes_slice ? resumed_next : std::next(at);
    resumes_slice = false;
    kpProcess& process = **at;
    if (process.GetState() == kpProcess::kListening) {
      at = next;
      continue;
    }

    try {
      process.ExecuteTimeSlice(window_, this);
    } catch (kpRuntimeException& error) {
      ReportRuntimeError(error);
      // The failed process stays in the list and its position is kept, but resume_flag_ is still 0
      // here. Unless the flag is set before the next pass, that pass won't start from this
      // position.
      step_position_ = at;
      return kPassError;
    } catch (const std::bad_alloc&) {
      kpRuntimeException error(kpRuntimeException::kLowMemory);
      ReportRuntimeError(error);
      step_position_ = at;
      return kPassError;
    }

    // Read now because RemoveProcess below may destroy the process, after which the reference is
    // no longer valid.
    const bool cut = process.GetSliceCut();
    if (process.GetState() == kpProcess::kDead) {
      RemoveProcess(at);
    } else if (process.GetState() == kpProcess::kEnded) {
      // The ended process is left in the list on purpose: AnyProcessEnded finds it there and keeps
      // later passes from running anything.
      return kPassEnded;
    } else if (process.GetBreakReported() != 0) {
      resume_flag_ = 1;
      step_position_ = at;
      return kPassBreak;
    }
    // The budget is tested after a slice, not before, so even a tiny budget lets one process that
    // isn't listening have its turn.
    if (kpWorkMeter::OverBudget()) {
      // The pass has done its work: the next one goes on from here.
      if (cut) {
        continuation_ = Continuation{true, true, at, next};
      } else if (next != processes_.end()) {
        // With no successor nothing is left pending, and the next pass starts at the front again.
        continuation_ = Continuation{true, false, next, processes_.end()};
      }
      return kPassDone;
    }
    at = next;
  }
  return kPassDone;
}

void kpRunTime::ReportRuntimeError(kpRuntimeException& error) { parts_.diagnostics->ReportRuntimeError(error, window_); }

// ---- Processes ------------------------------------------------------------------

kpProcess* kpRunTime::NewProcess() {
  if (processes_.size() >= kMaxProcesses) return nullptr;
  auto process = std::make_unique<kpProcess>();
  process->SetName("Process #" + platform::FormatDecimal(NextProcessNumber()));
  kpProcess* made = process.get();
  // The first process stays first; every later one goes right after it.
  if (processes_.empty()) {
    processes_.push_back(std::move(process));
  } else {
    processes_.insert(std::next(processes_.begin()), std::move(process));
  }
  return made;
}

// Makes a process whose first call is the given task and sets it running; its code runs when a
// pass reaches it. Returns null for an unknown task or a full list. An object_id of 0 means there
// is no clicked object, so the process isn't put in the click registry.
kpProcess* kpRunTime::StartTaskProcess(int32_t task_index, int32_t object_id, int32_t ctrl) {
  kpTask* task = GetTask(task_index);
  if (task == nullptr) return nullptr;
  kpProcess* process = NewProcess();
  if (process == nullptr) return nullptr;
  auto record = std::make_unique<kpActivationRecord>();
  record->InitActivationRecord(this, task, process, nullptr);
  if (object_id != 0) {
    const kpData object(kpTypeObject, 0, object_id, 1);
    process->StartActivationRecord(std::move(record), &object);
    process->AppendToName(ctrl != 0 ? ": Ctrl-Click Process" : ": Click Process");
    RegisterClickProcess(process, object_id, ctrl);
  } else {
    process->StartActivationRecord(std::move(record), nullptr);
  }
  process->SetState(kpProcess::kRunning);
  return process;
}

// Gives end() for a process that isn't in the list, which RemoveProcess accepts and ignores.
kpRunTime::ProcessPosition kpRunTime::FindProcess(const kpProcess* process) {
  return std::find_if(processes_.begin(), processes_.end(),
                      [process](const std::unique_ptr<kpProcess>& p) { return p.get() == process; });
}

// Clears the places that still refer to the process, then erases it, which destroys it. The order
// matters: the click registry, the scene and the conversation are all handed its pointer while it
// is still alive.
kpRunTime::ProcessPosition kpRunTime::RemoveProcess(ProcessPosition position) {
  if (position == processes_.end()) return position;
  kpProcess* process = position->get();
  UnregisterClickProcess(process);
  // Its pending reads refer to its task calls, which go with it.
  if (conversation_ != nullptr) conversation_->Withdraw(process);
  if (process == main_process_) {
    main_process_ = nullptr;
    main_record_ = nullptr;
  }
  // A position kept past the erase would refer to a removed element, so it falls back to end(),
  // which RunPass reads as no breakpoint to resume.
  if (step_position_ == position) step_position_ = processes_.end();
  const ProcessPosition after = std::next(position);
  if (continuation_.pending) {
    // A process removed between passes (by the debugger) gives its turn on.
    if (continuation_.next == position) continuation_.next = after;
    if (continuation_.at == position) {
      // With A, B, C in the list and B cut in mid-slice before C, removing B makes C the starting
      // point with a fresh slice. The saved successor was corrected just above, so it can't be the
      // element being removed. If nothing follows, the continuation is dropped and the next pass
      // starts at the front.
      continuation_.at = continuation_.mid_slice ? continuation_.next : after;
      continuation_.mid_slice = false;
      continuation_.pending = continuation_.at != processes_.end();
    }
  }
  return processes_.erase(position);
}

// ---- Click processes --------------------------------------------------------------

void kpRunTime::RegisterClickProcess(kpProcess* process, int32_t object_id, int32_t ctrl) {
  if (process == nullptr || object_id == 0) return;
  click_processes_.insert(click_processes_.begin(), ClickRecord{process, object_id, ctrl});
}

void kpRunTime::UnregisterClickProcess(kpProcess* process) {
  const auto found = std::find_if(click_processes_.begin(), click_processes_.end(),
                                  [process](const ClickRecord& record) { return record.process == process; });
  if (found == click_processes_.end()) return;
  // Copied because the erase invalidates the element, while the scene still needs its values. The
  // record leaves the registry before the scene is told, so the scene's handler no longer finds it
  // there.
  const ClickRecord record = *found;
  click_processes_.erase(found);
  if (scene_ != nullptr && record.object_id != 0) {
    scene_->ClickProcessRemoved(record.object_id, record.ctrl != 0 ? 1 : 0, record.process);
  }
}

// ---- Keys ---------------------------------------------------------------------------

int32_t kpRunTime::SetKeyTask(std::string_view key_name, int32_t task_index) {
  if (key_name == "none") return 1;
  if (key_tasks_ == nullptr) return 0;
  return key_tasks_->Add(key_name, task_index) != -1 ? 1 : 0;
}

int32_t kpRunTime::FindKeyTask(std::string_view key_name) const {
  if (key_tasks_ == nullptr) return -1;
  const int32_t handle = key_tasks_->Find(key_name);
  if (handle == -1) return -1;
  const auto index = static_cast<int32_t>(key_tasks_->GetValue(handle));
  // A stored 0 is treated as no task, so callers have just -1 to test for.
  return index == 0 ? -1 : index;
}

// Each key press starts a separate process, even if one from the same key is still running. Its
// name ends up like: Process #4: Key task "a".
void kpRunTime::DoKeyDown(std::string_view key_name) {
  const int32_t index = FindKeyTask(key_name);
  if (index == -1) return;
  kpProcess* process = StartTaskProcess(index, 0, 0);
  if (process == nullptr) return;
  std::string suffix = ": Key task \"";
  suffix += key_name;
  suffix += '"';
  process->AppendToName(suffix);
}
