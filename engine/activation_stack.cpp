/*
 * Keeps the nested task calls of a process in a vector whose back is the innermost call. Push
 * takes ownership, and Pop gives a record up only while it is on top, so calls must end in the
 * reverse order of their start.
 */
#include "engine/activation_stack.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/activation_record.h"
#include "engine/runtime_error.h"
#include "engine/task.h"

kpActivationStack::kpActivationStack() = default;

kpActivationStack::~kpActivationStack() {
  // Innermost call first, as popping one by one would.
  while (!records_.empty()) records_.pop_back();
}

void kpActivationStack::Push(std::unique_ptr<kpActivationRecord> record) {
  if (record == nullptr) return;
  if (Depth() >= kMaxDepth) {
    // The record goes with `record`; the program learns it is out of room.
    throw kpRuntimeException(kpRuntimeException::kLowMemory);
  }
  records_.push_back(std::move(record));
}

int32_t kpActivationStack::Pop(kpActivationRecord* record) {
  if (records_.empty() || records_.back().get() != record) return 0;
  records_.pop_back();
  return 1;
}

kpActivationRecord* kpActivationStack::Get(int32_t depth) const {
  if (depth < 0 || depth >= Depth()) return nullptr;
  // Depth counts from the back: with 3 records, 0 gives index 2 and 2 gives index 0.
  return records_[records_.size() - 1 - static_cast<size_t>(depth)].get();
}

kpActivationRecord* kpActivationStack::Bottom() const { return records_.empty() ? nullptr : records_.front().get(); }

int32_t kpActivationStack::GetTaskNames(char** buffers, int32_t maximum, int32_t length, int32_t* longest) const {
  if (longest != nullptr) *longest = 0;
  if (buffers == nullptr || maximum < 1) return Depth();
  int32_t written = 0;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    const kpTask* task = (*it)->GetTask();
    const std::string name = task != nullptr ? task->GetName() : std::string();
    const auto name_length = static_cast<int32_t>(name.size());
    // Measured on the full name of every record, even those past `maximum` or cut to fit.
    if (longest != nullptr) *longest = std::max(*longest, name_length);
    if (written < maximum) {
      // A null buffer still uses up its place, which keeps names and slots in step.
      char* buffer = buffers[written++];
      if (buffer != nullptr && length >= 1) {
        // One byte is kept for the zero: a 10-letter name with length 8 gives 7 letters.
        const size_t n = static_cast<size_t>(std::min(name_length, length - 1));
        std::memcpy(buffer, name.data(), n);
        buffer[n] = '\0';
      }
    }
  }
  return Depth();
}
