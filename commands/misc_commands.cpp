// The commands that reach past the AC into the run time: SLEEP MAIN and WAKE
// MAIN put the main process to sleep and wake it, EXIT PROGRAM ends the whole
// program, STORE BOX and LOAD BOX move values between the AC and a box, and
// GET TICKS reads the clock.
//
// SLEEP MAIN, WAKE MAIN and EXIT PROGRAM need the process of the record they
// run on; in a record without one (the goal check) they return -2.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "platform/clock.h"

// A command that takes no parameter text at all: anything else is refused
// with -2 and no message.
class kpNoParameterCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
};

// Only the main process (also inside a sub-task it called) may sleep: any
// other process raises kSleepMainFromSecondary, as does every process once main is gone.
class kpSLEEPMAINCommand : public kpNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpSLEEPMAINCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Wakes main when it sleeps; the main process itself raises kWakeMainFromMain. Once
// main is gone nothing happens.
class kpWAKEMAINCommand : public kpNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpWAKEMAINCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpEXITPROGRAMCommand : public kpNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpEXITPROGRAMCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := Number of sixtieths of a second since local midnight.
class kpGETTICKSCommand : public kpNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpGETTICKSCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The box operand of STORE BOX and LOAD BOX: a box of the task or a global
// box. A global box is found once, when the line is parsed: its cell.
class kpBoxOperandCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  // The box's cell in this call; null when the reference names no box.
  kpData* Cell(kpActivationRecord* record) const {
    return global_cell_ != nullptr ? global_cell_ : record->BoxCell(box);
  }

  kpData box;

 private:
  kpData* global_cell_ = nullptr;
};

// A copy of the AC (of any type, also the empty AC) becomes the box's content.
class kpSTOREBOXCommand : public kpBoxOperandCommand {
 public:
  KP_COMMAND_CLASS(kpSTOREBOXCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := a copy of the box's content; kBoxNotDefined when there is no such box, kBoxIsEmpty
// when it is empty.
class kpLOADBOXCommand : public kpBoxOperandCommand {
 public:
  KP_COMMAND_CLASS(kpLOADBOXCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

// The main process: the process of the main task's first call; null before a
// main task is loaded and once that process is gone.
kpProcess* MainProcess(const kpActivationRecord* record) {
  kpRunTime* run_time = record->GetRunTime();
  kpActivationRecord* main = run_time != nullptr ? run_time->GetMainActivationRecord() : nullptr;
  return main != nullptr ? main->GetProcess() : nullptr;
}

}  // namespace

int32_t kpNoParameterCommand::SetParameters(kpTask*, std::string_view text, int32_t* cursor) {
  if (cursor != nullptr) *cursor = 0;
  return text.empty() ? 0 : -2;
}

// ---- SLEEP MAIN, WAKE MAIN, EXIT PROGRAM ---------------------------------------

int32_t kpSLEEPMAINCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  if (process == nullptr) return -2;
  if (process != MainProcess(record)) throw kpRuntimeException(kpRuntimeException::kSleepMainFromSecondary);
  // The slice ends after this command; the scheduler skips main until WAKE MAIN.
  process->SetState(kpProcess::kSleeping);
  return lineIndex + 1;
}

int32_t kpWAKEMAINCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  if (process == nullptr) return -2;
  kpProcess* main = MainProcess(record);
  if (process == main) throw kpRuntimeException(kpRuntimeException::kWakeMainFromMain);
  // Only a sleeping main wakes: one that listens, or is gone, stays as it is.
  if (main != nullptr && main->GetState() == kpProcess::kSleeping) main->SetState(kpProcess::kRunning);
  return lineIndex + 1;
}

int32_t kpEXITPROGRAMCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  if (process == nullptr) return -2;
  // The scheduler ends the whole run, whichever process and task got here.
  process->SetState(kpProcess::kEnded);
  return record->GetTask()->GetItemCount();
}

// ---- GET TICKS -----------------------------------------------------------------

int32_t kpGETTICKSCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, platform::TicksOfDay(platform::LocalTimeOfDay()), 1);
  return lineIndex + 1;
}

// ---- STORE BOX, LOAD BOX -------------------------------------------------------

int32_t kpBoxOperandCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  const int32_t result = GetFactory().ParseBoxName(task, text, &box, kpStartCursor(cursor, local));
  global_cell_ = result == 0 ? GetFactory().GlobalBoxCell(box) : nullptr;
  return result;
}

int32_t kpSTOREBOXCommand::Execute(kpActivationRecord* record) {
  kpData* cell = Cell(record);
  if (cell == nullptr) {
    // The reference names no box (the run's boxes are not those it was parsed against).
    kpRuntimeException error(kpRuntimeException::kBoxNotDefined);
    error.SetName(BoxName(record, box));
    throw error;
  }
  // The box keeps its cell: the AC is copied into it.
  cell->Copy(record->AC());
  return lineIndex + 1;
}

int32_t kpLOADBOXCommand::Execute(kpActivationRecord* record) {
  const kpData* content = Cell(record);
  // Wanting the content's own type leaves only "not defined" and "empty" to fail.
  if (content == nullptr || content->GetType() == kpTypeEmpty) {
    GetBoxOfType(record, &box, content != nullptr ? content->GetType() : kpTypeEmpty);
  }
  record->AC().Copy(*content);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Misc, kpSLEEPMAINCommand)
KP_COMMAND_MAKER(Misc, kpWAKEMAINCommand)
KP_COMMAND_MAKER(Misc, kpEXITPROGRAMCommand)
KP_COMMAND_MAKER(Misc, kpGETTICKSCommand)
KP_COMMAND_MAKER(Misc, kpSTOREBOXCommand)
KP_COMMAND_MAKER(Misc, kpLOADBOXCommand)
