// The jumps: JUMP ALWAYS, the six jumps on the c-bit that the compare
// commands leave, and JUMP TRUE and JUMP FALSE on the Boolean in the AC. A jump
// taken returns its marker's item index; the task call goes on with the first
// command at or after it. Every jump's parameter text is one marker of the
// task, "@" and all (parsed by the family base kpBRANCHCommand).
#include <cstdint>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_families.h"
#include "engine/data.h"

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

namespace {

// The c-bit jumps: the marker's item when `taken` holds for the c-bit, else
// the next line. The AC is neither checked nor changed.
template <class Test>
int32_t JumpOnCBit(const kpCommand& command, kpActivationRecord* record, const kpData& marker, Test taken) {
  int32_t target = 0;
  if (command.GetMarkerParameter(record, &marker, &target) != 0) return -2;
  return taken(record->GetCBit()) ? target : command.GetLineIndex() + 1;
}

// JUMP TRUE and JUMP FALSE: the AC must be a Boolean; then the marker.
int32_t JumpOnAC(const kpCommand& command, kpActivationRecord* record, const kpData& marker, bool when_true) {
  kpCommand::CheckACType(&record->AC(), kpTypeBoolean);
  int32_t value = 0;
  if (command.GetBooleanParameter(record, &record->AC(), &value) != 0) return -2;
  int32_t target = 0;
  if (command.GetMarkerParameter(record, &marker, &target) != 0) return -2;
  return (value != 0) == when_true ? target : command.GetLineIndex() + 1;
}

}  // namespace

int32_t kpJUMPALWAYSCommand::Execute(kpActivationRecord* record) {
  int32_t target = 0;
  if (GetMarkerParameter(record, &marker, &target) != 0) return -2;
  return target;
}

int32_t kpJUMPEQCommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c == 0; });
}

int32_t kpJUMPNECommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c != 0; });
}

int32_t kpJUMPLTCommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c == -1; });
}

int32_t kpJUMPGTCommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c == 1; });
}

int32_t kpJUMPLECommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c != 1; });
}

int32_t kpJUMPGECommand::Execute(kpActivationRecord* record) {
  return JumpOnCBit(*this, record, marker, [](int32_t c) { return c != -1; });
}

int32_t kpJUMPTRUECommand::Execute(kpActivationRecord* record) {
  return JumpOnAC(*this, record, marker, true);
}

int32_t kpJUMPFALSECommand::Execute(kpActivationRecord* record) {
  return JumpOnAC(*this, record, marker, false);
}

KP_COMMAND_MAKER(Jump, kpJUMPALWAYSCommand)
KP_COMMAND_MAKER(Jump, kpJUMPEQCommand)
KP_COMMAND_MAKER(Jump, kpJUMPNECommand)
KP_COMMAND_MAKER(Jump, kpJUMPLTCommand)
KP_COMMAND_MAKER(Jump, kpJUMPGTCommand)
KP_COMMAND_MAKER(Jump, kpJUMPLECommand)
KP_COMMAND_MAKER(Jump, kpJUMPGECommand)
KP_COMMAND_MAKER(Jump, kpJUMPTRUECommand)
KP_COMMAND_MAKER(Jump, kpJUMPFALSECommand)
