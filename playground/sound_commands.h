// The sound commands: LOAD SOUND puts a named sound into the AC, PLAY SOUND
// plays the AC's sound without waiting (a sound still playing is cut off),
// PLAY-N-WAIT SOUND plays it to its end while the whole thread waits and then
// goes on with the next line, and RECORD SOUND, for which there is no
// recorder, ends the program. Sounds that cannot be played stay silent.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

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

// Registers the four classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterSoundCommands(kpClassRegistry& registry);
