/*
 * Tells where a process stands and adds task calls to its stack. Both queries read the top record,
 * so each first deals with an empty stack.
 */
#include "engine/process.h"

#include <utility>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/task.h"

kpProcess::kpProcess() = default;

kpProcess::~kpProcess() = default;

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
  // The AC is filled before the push, because the move hands the record to the stack and leaves
  // this pointer null.
  if (value != nullptr) {
    record->AC().Copy(*value);
  } else {
    record->AC() = kpData();
  }
  stack_.Push(std::move(record));
}

void kpProcess::PushActivationRecord(std::unique_ptr<kpActivationRecord> record) { stack_.Push(std::move(record)); }
