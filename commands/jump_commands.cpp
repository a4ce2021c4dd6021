#include "commands/jump_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_ids.h"
#include "engine/data.h"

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
  return RunStamped(kpCmdJumpTrue, [&] { return JumpOnAC(*this, record, marker, true); });
}

int32_t kpJUMPFALSECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdJumpFalse, [&] { return JumpOnAC(*this, record, marker, false); });
}

void kpRegisterJumpCommands(kpClassRegistry& registry) {
  registry.Register<kpJUMPALWAYSCommand>();
  registry.Register<kpJUMPEQCommand>();
  registry.Register<kpJUMPNECommand>();
  registry.Register<kpJUMPLTCommand>();
  registry.Register<kpJUMPGTCommand>();
  registry.Register<kpJUMPLECommand>();
  registry.Register<kpJUMPGECommand>();
  registry.Register<kpJUMPTRUECommand>();
  registry.Register<kpJUMPFALSECommand>();
}
