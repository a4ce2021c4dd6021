// The jumps: JUMP ALWAYS, the six jumps on the c-bit that the compare
// commands leave, and JUMP TRUE and JUMP FALSE on the Boolean in the AC. A jump
// taken returns its marker's item index; the task call goes on with the first
// command at or after it. Every jump's parameter text is one marker of the
// task, "@" and all (parsed by the family base kpBRANCHCommand).
#pragma once

#include <cstdint>

#include "engine/command_families.h"

class kpClassRegistry;

class kpJUMPALWAYSCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPALWAYSCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is 0.
class kpJUMPEQCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPEQCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is not 0.
class kpJUMPNECommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPNECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is -1.
class kpJUMPLTCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPLTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is 1.
class kpJUMPGTCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPGTCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is not 1.
class kpJUMPLECommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the c-bit is not -1.
class kpJUMPGECommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPGECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the AC holds a Boolean that is not 0.
class kpJUMPTRUECommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPTRUECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Jumps when the AC holds Boolean 0.
class kpJUMPFALSECommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPFALSECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the nine classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterJumpCommands(kpClassRegistry& registry);
