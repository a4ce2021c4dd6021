// The commands that reach past the AC into the run time: SLEEP MAIN and WAKE
// MAIN put the main process to sleep and wake it, EXIT PROGRAM ends the whole
// program, STORE BOX and LOAD BOX move values between the AC and a box, and
// GET TICKS reads the clock.
//
// SLEEP MAIN, WAKE MAIN and EXIT PROGRAM need the process of the record they
// run on; in a record without one (the goal check) they return -2.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command.h"
#include "engine/data.h"

class kpClassRegistry;

// A command that takes no parameter text at all: anything else is refused
// with -2 and no message.
class kpNoParameterCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
};

// Only the main process (also inside a sub-task it called) may sleep: any
// other process raises error 19, as does every process once main is gone.
class kpSLEEPMAINCommand : public kpNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpSLEEPMAINCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Wakes main when it sleeps; the main process itself raises error 18. Once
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

// The box operand of STORE BOX and LOAD BOX: a box of the task or a global box.
class kpBoxOperandCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData box;
};

// A copy of the AC (of any type, also the empty AC) becomes the box's content.
class kpSTOREBOXCommand : public kpBoxOperandCommand {
 public:
  KP_COMMAND_CLASS(kpSTOREBOXCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := a copy of the box's content; error 4 when there is no such box, 5
// when it is empty.
class kpLOADBOXCommand : public kpBoxOperandCommand {
 public:
  KP_COMMAND_CLASS(kpLOADBOXCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the six classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterMiscCommands(kpClassRegistry& registry);
