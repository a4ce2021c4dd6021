#include "engine/activation_record.h"

#include <algorithm>
#include <string_view>

#include "engine/command.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "engine/value_services.h"
#include "platform/messages.h"
#include "platform/text.h"

// ---- kpLoopStack ------------------------------------------------------------

void kpLoopStack::Push(int32_t count) {
  if (count < 1) {
    kpRuntimeException error(kpRuntimeException::kLoopCountTooSmall);
    error.SetName(platform::FormatDecimal(count));
    throw error;
  }
  if (counts_.size() >= kMaxDepth) throw kpRuntimeException(kpRuntimeException::kLowMemory);
  counts_.push_back(count);
}

int32_t kpLoopStack::DecrementTop() {
  if (counts_.empty()) return 0;
  const int32_t left = --counts_.back();
  if (left <= 0) counts_.pop_back();
  return std::max(left, 0);
}

int32_t kpLoopStack::Top() const { return counts_.empty() ? 0 : counts_.back(); }

int32_t kpLoopStack::SetTop(int32_t count) {
  if (counts_.empty() || count < 1) return 0;
  counts_.back() = count;
  return 1;
}

int32_t kpLoopStack::GetCounts(int32_t* counts, int32_t maximum) const {
  const auto total = static_cast<int32_t>(counts_.size());
  if (counts != nullptr && maximum > 0) {
    int32_t written = 0;
    for (auto it = counts_.rbegin(); it != counts_.rend() && written < maximum; ++it) counts[written++] = *it;
  }
  return total;
}

// ---- kpActivationRecord -----------------------------------------------------

namespace {

// The name of the box a Box reference names, as seen from `record` (the
// global boxes for scope 0, the record's local boxes otherwise).
std::string BoxNameIn(const kpActivationRecord* record, const kpData& box) {
  if (box.GetScope() == 0) {
    const kpNameTable* globals = kpValueServices::Current().GlobalBoxes();
    return globals != nullptr ? globals->GetName(box.GetIndex()) : std::string("<unknown>");
  }
  if (record == nullptr) return "<unknown>";
  return record->LocalBoxes().GetName(box.GetIndex());
}

}  // namespace

kpActivationRecord::kpActivationRecord() : ac_(std::make_unique<kpData>()), local_boxes_(std::make_unique<kpNameTable>(0)) {}

kpActivationRecord::~kpActivationRecord() = default;

void kpActivationRecord::InitActivationRecord(kpTask* task, kpProcess* process, kpActivationRecord* caller) {
  task_ = task;
  process_ = process;
  ac_ = std::make_unique<kpData>();
  loop_stack_ = kpLoopStack();
  c_bit_ = 0;
  current_line_ = 0;
  gaggle_register_ = 0;

  local_boxes_ = std::make_unique<kpNameTable>(0);
  if (task_ != nullptr && task_->GetBoxTable().CopyInto(*local_boxes_) == 0) {
    platform::ShowMessageBox(nullptr, "Error in kpActivationRecord::InitActivationRecord: bad copy of box table.",
                         "RT Debugging", platform::kMbOk);
  }

  parameter_count_ = task_ != nullptr ? task_->GetParameterCount() : 0;
  parameter_box_numbers_.clear();
  bindings_.clear();
  if (parameter_count_ > 0) {
    parameter_box_numbers_.assign(task_->GetParameterBoxNumbers(), task_->GetParameterBoxNumbers() + parameter_count_);
    bindings_.assign(static_cast<size_t>(parameter_count_), kpData());
  }
  caller_ = caller;
}

int32_t kpActivationRecord::ExecuteCommand() {
  if (task_ == nullptr) return kFailed;
  int32_t line = current_line_;
  kpCommand* command = nullptr;
  if (task_->GetCommand(line, command) != 0 || command == nullptr) {
    const bool walked_off_the_end = current_line_ >= 0 && line >= task_->GetItemCount();
    current_line_ = line;
    // Only marker lines were left: the call has run past its last command.
    return walked_off_the_end ? kFinished : kFailed;
  }
  current_line_ = line;
  const int32_t next = command->Run(this);
  current_line_ = next;
  if (next == -1) return kStopped;
  if (next >= task_->GetItemCount()) return kFinished;
  if (next < 0) return kFailed;
  return kGoOn;
}

int32_t kpActivationRecord::GetCurrentLine() {
  if (task_ == nullptr) return current_line_;
  kpCommand* command = nullptr;
  task_->GetCommand(current_line_, command);
  return current_line_;
}

int32_t kpActivationRecord::AtBreakpoint() {
  if (task_ == nullptr) return 0;
  return task_->GetCommandBreakFlag(current_line_);
}

int32_t kpActivationRecord::CanStepOver() {
  if (task_ == nullptr) return 0;
  kpCommand* command = nullptr;
  if (task_->GetCommand(current_line_, command) != 0 || command == nullptr) return 0;
  return command->HasFlag(kpNotSteppedOver) ? 0 : 1;
}

kpData* kpActivationRecord::GetBoxValue(int32_t index) { return local_boxes_->GetValue(index); }

kpData* kpActivationRecord::SetBoxValue(int32_t index, kpData* cell) { return local_boxes_->SetValue(index, cell); }

std::string kpActivationRecord::GetBoxName(const kpData& box_reference) const {
  if (box_reference.GetScope() == 1) return local_boxes_->GetName(box_reference.GetIndex());
  const kpNameTable* globals = kpValueServices::Current().GlobalBoxes();
  return globals != nullptr ? globals->GetName(box_reference.GetIndex()) : std::string("<unknown>");
}

int32_t kpActivationRecord::GetBoxIndices(int32_t* indices, int32_t maximum) const {
  return local_boxes_->GetIndices(indices, maximum);
}

int32_t kpActivationRecord::BindArguments(const kpData* arguments, int32_t count, kpActivationRecord* resolve_in) {
  if (count > 0 && arguments == nullptr) return -2;
  kpActivationRecord* resolve = resolve_in != nullptr ? resolve_in : caller_;
  const int32_t bound = std::min(count, parameter_count_);
  for (int32_t i = 0; i < bound; ++i) {
    const kpData& argument = arguments[i];
    auto cell = std::make_unique<kpData>();
    if (argument.GetType() == kpTypeBox) {
      const kpData* content = argument.GetBoxValue(resolve);
      if (content == nullptr) {
        kpRuntimeException error(kpRuntimeException::kBoxNotDefined);
        error.SetName(BoxNameIn(resolve, argument));
        throw error;
      }
      cell->Copy(*content);
    } else {
      cell->Copy(argument);
    }

    kpData* previous = SetBoxValue(parameter_box_numbers_[static_cast<size_t>(i)], cell.get());
    if (previous != nullptr) {
      cell.release();  // the box holds it now
      delete previous;
    }

    kpData& binding = bindings_[static_cast<size_t>(i)];
    if (task_->GetInOutFlag(i) != 0) {
      if (argument.GetType() != kpTypeBox) {
        kpRuntimeException error(kpRuntimeException::kInOutNotABox);
        error.SetTypes(argument.GetType(), kpTypeBox);
        throw error;
      }
      binding.Copy(argument);
    } else {
      binding.Set(kpTypeNoBinding, 0, 0, 1);
    }
  }
  return 0;
}

void kpActivationRecord::CopyBackParameters() {
  if (caller_ == nullptr) return;
  for (int32_t i = 0; i < parameter_count_; ++i) {
    const kpData& binding = bindings_[static_cast<size_t>(i)];
    if (binding.GetType() == kpTypeNoBinding) continue;
    const kpData* content = GetBoxValue(parameter_box_numbers_[static_cast<size_t>(i)]);
    if (content == nullptr) continue;
    auto cell = std::make_unique<kpData>(*content);
    kpData* previous = binding.StoreInBox(cell.get(), caller_);
    if (previous != nullptr) {
      cell.release();  // the caller's box holds it now
      delete previous;
    }
  }
}

const kpData* kpActivationRecord::GetBinding(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(bindings_.size())) return nullptr;
  return &bindings_[static_cast<size_t>(i)];
}
