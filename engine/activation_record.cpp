/*
 * Holds the state of one running call of a task: its AC, its own copy of the task's boxes, its
 * loop counts and the link to its caller. A record is first initialised for a task, then its
 * arguments are bound into the parameter boxes, and the command that makes the call copies the AC
 * in afterwards. At the call's end the in/out parameters travel back through the bindings noted at
 * bind time. Local boxes belong to one record, while global boxes come from a table outside it.
 */
#include "engine/activation_record.h"

#include <algorithm>
#include <string_view>

#include "engine/command.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "engine/value_services.h"
#include "platform/messages.h"
#include "platform/text.h"

// ---- kpLoopStack ------------------------------------------------------------

void kpLoopStack::Push(int32_t count) {
  // Each stored count is at least 1, so an entry on the stack means passes are still left; zero or
  // less is refused with the number as the error's name.
  if (count < 1) {
    kpRuntimeException error(kpRuntimeException::kLoopCountTooSmall);
    error.SetName(platform::FormatDecimal(count));
    throw error;
  }
  if (counts_.size() >= kMaxDepth) throw kpRuntimeException(kpRuntimeException::kLowMemory);
  counts_.push_back(count);
}

// Gives the passes left. A count of 2 yields 1, then 0, and at 0 the entry is popped so the
// enclosing loop is on top again. An empty stack also yields 0.
int32_t kpLoopStack::DecrementTop() {
  if (counts_.empty()) return 0;
  const int32_t left = --counts_.back();
  if (left <= 0) counts_.pop_back();
  return std::max(left, 0);
}

int32_t kpLoopStack::Top() const { return counts_.empty() ? 0 : counts_.back(); }

int32_t kpLoopStack::SetTop(int32_t count) {
  // Refusing a count below 1 keeps Push's rule; a loop ends through DecrementTop instead.
  if (counts_.empty() || count < 1) return 0;
  counts_.back() = count;
  return 1;
}

// Writes innermost first but returns the full depth, even when fewer fit: after Push(5) and
// Push(3), a maximum of 1 writes 3 and returns 2.
int32_t kpLoopStack::GetCounts(int32_t* counts, int32_t maximum) const {
  const auto total = static_cast<int32_t>(counts_.size());
  if (counts != nullptr && maximum > 0) {
    int32_t written = 0;
    for (auto it = counts_.rbegin(); it != counts_.rend() && written < maximum; ++it) counts[written++] = *it;
  }
  return total;
}

// ---- kpActivationRecord -----------------------------------------------------

kpActivationRecord::kpActivationRecord() : ac_(std::make_unique<kpData>()), local_boxes_(std::make_unique<kpNameTable>(0)) {}

kpActivationRecord::~kpActivationRecord() = default;

void kpActivationRecord::InitActivationRecord(kpRunTime* run_time, kpTask* task, kpProcess* process,
                                              kpActivationRecord* caller) {
  run_time_ = run_time;
  global_boxes_ = run_time != nullptr ? run_time->GlobalBoxes() : kpValueServices::Current().GlobalBoxes();
  task_ = task;
  process_ = process;
  // The AC starts fresh here, so a caller's AC has to be copied in after this call.
  ac_ = std::make_unique<kpData>();
  loop_stack_ = kpLoopStack();
  c_bit_ = 0;
  current_line_ = 0;
  gaggle_register_ = 0;

  // A separate copy per record keeps a task that calls itself from overwriting the boxes of its
  // outer call.
  local_boxes_ = std::make_unique<kpNameTable>(0);
  if (task_ != nullptr && task_->GetBoxTable().CopyInto(*local_boxes_) == 0) {
    platform::ShowMessageBox(nullptr, "Error in kpActivationRecord::InitActivationRecord: bad copy of box table.",
                         "RT Debugging", platform::kMbOk);
  }

  parameter_count_ = task_ != nullptr ? task_->GetParameterCount() : 0;
  // Both vectors are sized to the parameter count, so one parameter index is valid in each.
  parameter_box_numbers_.clear();
  bindings_.clear();
  if (parameter_count_ > 0) {
    parameter_box_numbers_.assign(task_->GetParameterBoxNumbers(), task_->GetParameterBoxNumbers() + parameter_count_);
    bindings_.assign(static_cast<size_t>(parameter_count_), kpData());
  }
  caller_ = caller;
}

int32_t kpActivationRecord::GetCurrentLine() {
  if (task_ == nullptr) return current_line_;
  kpCommand* command = nullptr;
  task_->GetCommand(current_line_, command);
  return current_line_;
}

int32_t kpActivationRecord::CanStepOver() {
  if (task_ == nullptr) return 0;
  kpCommand* command = nullptr;
  if (task_->GetCommand(current_line_, command) != 0 || command == nullptr) return 0;
  return command->HasFlag(kpNotSteppedOver) ? 0 : 1;
}

kpData* kpActivationRecord::GetBoxValue(int32_t index) { return local_boxes_->GetValue(index); }

std::string kpActivationRecord::GetBoxName(const kpData& box_reference) const {
  if (box_reference.GetScope() != 0) return local_boxes_->GetName(box_reference.GetIndex());
  return global_boxes_ != nullptr ? global_boxes_->GetName(box_reference.GetIndex()) : std::string("<unknown>");
}

int32_t kpActivationRecord::GetBoxIndices(int32_t* indices, int32_t maximum) const {
  return local_boxes_->GetIndices(indices, maximum);
}

int32_t kpActivationRecord::BindArguments(const kpData* arguments, int32_t count, kpActivationRecord* resolve_in) {
  if (count > 0 && arguments == nullptr) return -2;
  kpActivationRecord* resolve = resolve_in != nullptr ? resolve_in : caller_;
  // Surplus arguments are ignored: 3 arguments for 2 parameters bind 2. A bound above zero also
  // implies that the task is not null.
  const int32_t bound = std::min(count, parameter_count_);
  for (int32_t i = 0; i < bound; ++i) {
    const kpData& argument = arguments[i];
    kpData value = argument;
    if (argument.GetType() == kpTypeBox) {
      // A global box is the same for every call; a local one is the resolving call's.
      const bool global = argument.GetScope() == 0;
      const kpData* content = global ? BoxCell(argument) : resolve != nullptr ? resolve->BoxCell(argument) : nullptr;
      if (content == nullptr) {
        kpRuntimeException error(kpRuntimeException::kBoxNotDefined);
        std::string name = "<unknown>";
        if (global) {
          name = GetBoxName(argument);
        } else if (resolve != nullptr) {
          name = resolve->GetBoxName(argument);
        }
        error.SetName(name);
        throw error;
      }
      value = *content;
    }
    // The parameter's box takes the value in its own cell.
    if (kpData* box = GetBoxValue(parameter_box_numbers_[static_cast<size_t>(i)])) *box = value;

    kpData& binding = bindings_[static_cast<size_t>(i)];
    if (task_->GetInOutFlag(i) != 0) {
      if (argument.GetType() != kpTypeBox) {
        kpRuntimeException error(kpRuntimeException::kInOutNotABox);
        error.SetTypes(argument.GetType(), kpTypeBox);
        throw error;
      }
      // Keeps the box reference, not its value, so CopyBackParameters can find the caller's cell
      // later.
      binding.Copy(argument);
    } else {
      binding.Set(kpTypeNoBinding, 0, 0, 1);
    }
  }
  return 0;
}

void kpActivationRecord::CopyBackParameters() {
  // The first record of a process has no caller, so nothing is copied back.
  if (caller_ == nullptr) return;
  // Runs in parameter order: when one box was passed for two in/out parameters, the later one's
  // value stays.
  for (int32_t i = 0; i < parameter_count_; ++i) {
    const kpData& binding = bindings_[static_cast<size_t>(i)];
    if (binding.GetType() == kpTypeNoBinding) continue;
    const kpData* content = GetBoxValue(parameter_box_numbers_[static_cast<size_t>(i)]);
    if (content == nullptr) continue;
    // Written into the box's own cell, which the commands that name it hold.
    if (kpData* box = caller_->BoxCell(binding)) *box = *content;
  }
}

// The pointer leads into the record's own vector, so initialising the record again invalidates it.
const kpData* kpActivationRecord::GetBinding(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(bindings_.size())) return nullptr;
  return &bindings_[static_cast<size_t>(i)];
}
