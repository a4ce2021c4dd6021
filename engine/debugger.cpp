// The debugger's view of a paused program: the processes and their call
// stacks, the global and local boxes, and each call's AC, loop counts, gaggle
// register and c-bit. These operations only read and write what the run time
// holds; they never run a command.
#include "engine/debugger.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/debugger_cells.h"
#include "engine/debugger_text.h"
#include "engine/gaggle_table.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/task.h"

namespace {

// A missing record or task gives an empty name instead of being skipped, so the names listed by
// GetProcessTasks stay lined up with the depths.
std::string TaskNameOf(const kpActivationRecord* record) {
  const kpTask* task = record != nullptr ? record->GetTask() : nullptr;
  return task != nullptr ? task->GetName() : std::string();
}

// Copies names into the host's buffers: while fewer than `maximum` buffers
// have been filled, the next name goes into the next buffer (strncpy-like,
// `length` bytes); *longest becomes the longest name's length. Nothing, and
// *longest 0, without buffers or with a maximum of 0.
class NameCopier {
 public:
  NameCopier(char** names, int32_t maximum, int32_t length, int32_t* longest)
      : names_(names), maximum_(maximum), length_(length), longest_(longest) {
    if (longest_ != nullptr) *longest_ = 0;
  }
  // A negative maximum still counts as active: no buffer is filled, because filled_ is never below
  // it, but the longest length is still measured.
  bool Active() const { return names_ != nullptr && maximum_ != 0; }
  void Add(const std::string& name) {
    if (!Active()) return;
    // Once the buffers are used up, names are still measured, with a null target. With a maximum
    // of 2 and three names, the third finds filled_ at 2, so names_[2] is not touched, yet its
    // length still counts towards the longest.
    const int32_t size = kpCopyText(name, filled_ < maximum_ ? names_[filled_] : nullptr, length_);
    if (filled_ < maximum_) ++filled_;
    if (longest_ != nullptr) *longest_ = std::max(*longest_, size);
  }

 private:
  char** names_;
  int32_t maximum_;
  int32_t length_;
  int32_t* longest_;
  int32_t filled_ = 0;
};

}  // namespace

// Shared lookup for the operations that address a task call. The process is a position in
// processes_, so a number held by the host can mean another process once that list changes. On
// failure *record is left as it was, which is why callers test the result before using it; a null
// record only asks whether the call exists.
int32_t kpRunTime::GetActivationRecord(int32_t process, int32_t depth, kpActivationRecord** record) {
  if (process < 0 || process >= static_cast<int32_t>(processes_.size())) return 0;
  kpActivationRecord* found = std::next(processes_.begin(), process)->get()->GetActivationRecord(depth);
  if (found == nullptr) return 0;
  if (record != nullptr) *record = found;
  return 1;
}

// ---- Processes and call stacks ---------------------------------------------------

int32_t kpRunTime::GetAllProcesses(char** names, int32_t maximum, int32_t length, int32_t* longest) {
  NameCopier copier(names, maximum, length, longest);
  for (const auto& process : processes_) copier.Add(process->GetName());
  // The full count is returned even when fewer names were copied, so a host can tell that its
  // buffers were too few.
  return static_cast<int32_t>(processes_.size());
}

int32_t kpRunTime::GetProcessTasks(int32_t process, char** names, int32_t maximum, int32_t length,
                                   int32_t* longest) {
  // Cleared here as well as in the copier, because the range check below can return before a
  // copier exists.
  if (longest != nullptr) *longest = 0;
  if (process < 0 || process >= static_cast<int32_t>(processes_.size())) return -1;
  const kpProcess& found = **std::next(processes_.begin(), process);
  const int32_t depth = found.GetStack().Depth();
  // Innermost call first, as the call stack is shown.
  NameCopier copier(names, maximum >= 1 ? maximum : 0, length, longest);
  // Position in the buffers equals the depth to pass to the other operations: buffer 0 names the
  // call at depth 0.
  for (int32_t at = 0; at < depth; ++at) copier.Add(TaskNameOf(found.GetActivationRecord(at)));
  return depth;
}

int32_t kpRunTime::GetCurrentProcessID() {
  // Lets the status choose the step process, as rt_Status would.
  char scratch[kpDebuggerWholeTextSize];
  int32_t line = -1;
  // Called for its effect on step_position_; the text and line it delivers are dropped. Reading
  // step_position_ without this call could give an outdated choice.
  Status(scratch, &line);
  if (step_position_ == processes_.end()) return -1;
  // The distance from the start is the same process number that GetActivationRecord takes and the
  // order GetAllProcesses lists.
  return static_cast<int32_t>(std::distance(processes_.begin(), step_position_));
}

// ---- Boxes -------------------------------------------------------------------------

int32_t kpRunTime::GetGlobalBoxes(int32_t* boxes, int32_t maximum) {
  // -1 reports that there is no global box table at all.
  if (global_boxes_ == nullptr) return -1;
  return global_boxes_->GetIndices(boxes, maximum);
}

int32_t kpRunTime::GetTaskBoxes(int32_t process, int32_t depth, int32_t* boxes, int32_t maximum) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return -1;
  return record->GetBoxIndices(boxes, maximum);
}

int32_t kpRunTime::GetBoxName(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                              int32_t length) {
  // For a global box the process and depth are not looked at, so they need not name an existing
  // call.
  const kpNameTable* table = global_boxes_.get();
  if (local != 0) {
    kpActivationRecord* record = nullptr;
    if (GetActivationRecord(process, depth, &record) == 0) return -1;
    table = &record->LocalBoxes();
  }
  // An index that names no box has no name.
  if (table == nullptr || table->GetValue(box) == nullptr) return -1;
  return kpCopyText(table->GetName(box), buffer, length);
}

int32_t kpRunTime::GetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local) {
  const kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  // -1 means no such box, while 0 is the type of an existing box that is empty.
  return cell != nullptr ? cell->GetType() : -1;
}

int32_t kpRunTime::SetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local, int32_t type) {
  kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  return cell != nullptr ? kpSetCellType(*cell, type) : 0;
}

int32_t kpRunTime::GetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                               int32_t length) {
  // Filled in before the lookup, so the buffer already has its default content when the box is not
  // found and 0 is returned.
  kpPrefillUnknown(buffer, length);
  const kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  return cell != nullptr ? kpCopyText(cell->ToString(), buffer, length) : 0;
}

int32_t kpRunTime::SetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, const char* text) {
  // Tested before the cell is touched, so a null text leaves the box unchanged.
  if (text == nullptr) return 0;
  kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  return cell != nullptr ? kpSetCellFromText(*cell, text) : 0;
}

// ---- AC, registers and c-bit ---------------------------------------------------------

int32_t kpRunTime::GetACType(int32_t process, int32_t depth) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return -1;
  return record->AC().GetType();
}

int32_t kpRunTime::SetACType(int32_t process, int32_t depth, int32_t type) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  return kpSetCellType(record->AC(), type);
}

int32_t kpRunTime::GetACValue(int32_t process, int32_t depth, char* buffer, int32_t length) {
  kpPrefillUnknown(buffer, length);
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  return kpCopyText(record->AC().ToString(), buffer, length);
}

int32_t kpRunTime::SetACValue(int32_t process, int32_t depth, const char* text) {
  kpActivationRecord* record = nullptr;
  // The null test comes first and ends the condition early, so record is used below only after a
  // successful lookup.
  if (text == nullptr || GetActivationRecord(process, depth, &record) == 0) return 0;
  return kpSetCellFromText(record->AC(), text);
}

int32_t kpRunTime::SetACFromBox(int32_t process, int32_t depth, int32_t box, int32_t local) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  const kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  if (cell == nullptr) return 0;
  // All four words are copied, type and scope included. The AC is then independent of the box as a
  // cell, but a handle in it still names the same table entry, such as the same gaggle.
  record->AC().Copy(*cell);
  return 1;
}

int32_t kpRunTime::GetLoopCounts(int32_t process, int32_t depth, int32_t* counts, int32_t maximum) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return -1;
  // Here -1 stands for a call that does not exist.
  return record->GetLoopCounts(counts, maximum);
}

int32_t kpRunTime::SetLoopRegister(int32_t process, int32_t depth, int32_t value) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  return record->SetLoopRegister(value);
}

int32_t kpRunTime::GetGaggleRegister(int32_t process, int32_t depth, char* buffer, int32_t length) {
  kpPrefillUnknown(buffer, length);
  kpActivationRecord* record = nullptr;
  // Register 0 means no gaggle, so it is answered like a missing call: 0 is returned and the
  // buffer keeps its prefilled content.
  if (GetActivationRecord(process, depth, &record) == 0 || record->GetGaggleRegister() == 0) return 0;
  const int32_t number = record->GetGaggleRegister();
  const std::string text =
      gaggle_table_ != nullptr ? gaggle_table_->Describe(number) : kpGaggleTable::UnknownDescription();
  return kpCopyText(text, buffer, length);
}

int32_t kpRunTime::SetGaggleRegisterByBox(int32_t process, int32_t depth, int32_t box, int32_t local) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  const kpData* cell = kpFindBoxCell(*this, process, depth, box, local);
  // The type must be checked before the index is used: in a String or Sound cell the same word is
  // a handle into another table and would select an unrelated gaggle.
  if (cell == nullptr || cell->GetType() != kpTypeGaggle) return 0;
  record->SetGaggleRegister(cell->GetIndex());
  return 1;
}

int32_t kpRunTime::GetCBit(int32_t process, int32_t depth) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  const int32_t c_bit = record->GetCBit();
  // A stored value outside -1..1 is reported as 0, which is also the answer for a missing call, so
  // 0 alone does not prove that the call exists.
  return c_bit >= -1 && c_bit <= 1 ? c_bit : 0;
}

int32_t kpRunTime::SetCBit(int32_t process, int32_t depth, int32_t value) {
  kpActivationRecord* record = nullptr;
  if (GetActivationRecord(process, depth, &record) == 0) return 0;
  // Out-of-range input is pulled to the nearest limit rather than refused: 5 is stored as 1 and -7
  // as -1, both with result 1. This keeps the value within the range that GetCBit passes through
  // unchanged.
  record->SetCBit(std::clamp(value, -1, 1));
  return 1;
}
