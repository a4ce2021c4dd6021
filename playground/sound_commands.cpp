#include "playground/sound_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "engine/sound_manager.h"

namespace {

kpSoundManager* Sounds() {
  kpRunTime* run_time = kpRunTime::Current();
  return run_time != nullptr ? run_time->GetSoundManager() : nullptr;
}

}  // namespace

int32_t kpPLAYSOUNDCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdPlaySound, [&] {
    CheckACType(&record->AC(), kpTypeSound);
    int32_t handle = 0;
    if (GetSoundParameter(record, &record->AC(), &handle) != 0) return -2;
    // A handle of no sound plays nothing; the program goes on.
    if (kpSoundManager* sounds = Sounds()) sounds->Play(handle);
    return lineIndex + 1;
  });
}

int32_t kpPLAYWAITSOUNDCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdPlayAndWaitSound, [&] {
    CheckACType(&record->AC(), kpTypeSound);
    int32_t handle = 0;
    if (GetSoundParameter(record, &record->AC(), &handle) != 0) return -2;
    // Returns when the sound has played to its end; the process then simply
    // goes on with the next line.
    if (kpSoundManager* sounds = Sounds()) sounds->PlayAndWait(handle, record->GetProcess());
    return lineIndex + 1;
  });
}

int32_t kpRECORDSOUNDCommand::Execute(kpActivationRecord*) {
  return RunStamped(kpCmdRecordSound, [&] {
    kpSoundManager* sounds = Sounds();
    return sounds != nullptr ? sounds->Record() : -1;
  });
}

int32_t kpLOADSOUNDCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseSound(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpLOADSOUNDCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdLoadSound, [&] {
    int32_t handle = 0;
    if (GetSoundParameter(record, &operand, &handle) != 0) return -2;
    record->AC().Set(kpTypeSound, handle, 0, 1);
    return lineIndex + 1;
  });
}

void kpRegisterSoundCommands(kpClassRegistry& registry) {
  registry.Register<kpPLAYSOUNDCommand>();
  registry.Register<kpPLAYWAITSOUNDCommand>();
  registry.Register<kpRECORDSOUNDCommand>();
  registry.Register<kpLOADSOUNDCommand>();
}
