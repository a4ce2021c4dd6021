#include "commands/misc_commands.h"

#include <memory>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/command_ids.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "platform/clock.h"

namespace {

// The main process: the process of the main task's first call; null before a
// main task is loaded and once that process is gone.
kpProcess* MainProcess() {
  kpRunTime* run_time = kpRunTime::Current();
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
  if (process != MainProcess()) throw kpRuntimeException(kpRuntimeException::kSleepMainFromSecondary);
  // The slice ends after this command; the scheduler skips main until WAKE MAIN.
  process->SetState(kpProcess::kSleeping);
  return lineIndex + 1;
}

int32_t kpWAKEMAINCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  if (process == nullptr) return -2;
  kpProcess* main = MainProcess();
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
  return GetFactory().ParseBoxName(task, text, &box, kpStartCursor(cursor, local));
}

int32_t kpSTOREBOXCommand::Execute(kpActivationRecord* record) {
  if (box.GetBoxValue(record) == nullptr) {
    // The reference names no box (the run's boxes are not those it was parsed against).
    kpRuntimeException error(kpRuntimeException::kBoxNotDefined);
    error.SetName(BoxName(record, box));
    throw error;
  }
  auto cell = std::make_unique<kpData>(record->AC());
  // The box holds the new cell now; its previous content is destroyed.
  std::unique_ptr<kpData> previous(box.StoreInBox(cell.get(), record));
  if (previous != nullptr) cell.release();
  return lineIndex + 1;
}

int32_t kpLOADBOXCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdLoadBox, [&] {
    const kpData* content = box.GetBoxValue(record);
    // Wanting the content's own type leaves only "not defined" and "empty" to fail.
    GetBoxOfType(record, &box, content != nullptr ? content->GetType() : kpTypeEmpty);
    record->AC().Copy(*content);
    return lineIndex + 1;
  });
}

void kpRegisterMiscCommands(kpClassRegistry& registry) {
  registry.Register<kpSLEEPMAINCommand>();
  registry.Register<kpWAKEMAINCommand>();
  registry.Register<kpEXITPROGRAMCommand>();
  registry.Register<kpGETTICKSCommand>();
  registry.Register<kpSTOREBOXCommand>();
  registry.Register<kpLOADBOXCommand>();
}
