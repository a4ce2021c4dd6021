// The sound commands: LOAD SOUND puts a named sound into the AC, PLAY SOUND
// plays the AC's sound without waiting (a sound still playing is cut off),
// PLAY-N-WAIT SOUND plays it to its end while the whole thread waits and then
// goes on with the next line, and RECORD SOUND, for which there is no
// recorder, ends the program. Sounds that cannot be played stay silent.
#include <cstdint>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/run_time.h"
#include "engine/sound_manager.h"

// PLAY SOUND: the AC must hold a Sound. Any parameter text is ignored.
class kpPLAYSOUNDCommand : public kpSOUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPLAYSOUNDCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// PLAY-N-WAIT SOUND: the AC must hold a Sound.
class kpPLAYWAITSOUNDCommand : public kpSOUNDCommand {
 public:
  KP_COMMAND_CLASS(kpPLAYWAITSOUNDCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// RECORD SOUND: -1, the program ends; the AC stays as it was.
class kpRECORDSOUNDCommand : public kpSOUNDCommand {
 public:
  KP_COMMAND_CLASS(kpRECORDSOUNDCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// LOAD SOUND "file name" or a box holding a Sound: AC := that Sound. A quoted
// name that no sound folder holds refuses the line when the task loads.
class kpLOADSOUNDCommand : public kpSOUNDCommand {
 public:
  KP_COMMAND_CLASS(kpLOADSOUNDCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

namespace {

kpSoundManager* Sounds(const kpActivationRecord* record) {
  kpRunTime* run_time = record->GetRunTime();
  return run_time != nullptr ? run_time->GetSoundManager() : nullptr;
}

}  // namespace

int32_t kpPLAYSOUNDCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeSound);
  int32_t handle = 0;
  if (GetSoundParameter(record, &record->AC(), &handle) != 0) return -2;
  // A handle of no sound plays nothing; the program goes on.
  if (kpSoundManager* sounds = Sounds(record)) sounds->Play(handle);
  return lineIndex + 1;
}

int32_t kpPLAYWAITSOUNDCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeSound);
  int32_t handle = 0;
  if (GetSoundParameter(record, &record->AC(), &handle) != 0) return -2;
  // Returns when the sound has played to its end; the process then simply
  // goes on with the next line.
  if (kpSoundManager* sounds = Sounds(record)) sounds->PlayAndWait(handle, record->GetProcess());
  return lineIndex + 1;
}

int32_t kpRECORDSOUNDCommand::Execute(kpActivationRecord* record) {
  kpSoundManager* sounds = Sounds(record);
  return sounds != nullptr ? sounds->Record() : -1;
}

int32_t kpLOADSOUNDCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseSound(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpLOADSOUNDCommand::Execute(kpActivationRecord* record) {
  int32_t handle = 0;
  if (GetSoundParameter(record, &operand, &handle) != 0) return -2;
  record->AC().Set(kpTypeSound, handle, 0, 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Sound, kpPLAYSOUNDCommand)
KP_COMMAND_MAKER(Sound, kpPLAYWAITSOUNDCommand)
KP_COMMAND_MAKER(Sound, kpRECORDSOUNDCommand)
KP_COMMAND_MAKER(Sound, kpLOADSOUNDCommand)
