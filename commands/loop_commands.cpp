#include "commands/loop_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"

int32_t kpJUMPLOOPCommand::Execute(kpActivationRecord* record) {
  int32_t target = 0;
  if (GetMarkerParameter(record, &marker, &target) != 0) return -2;
  // With no loop set nothing changes and the result is 0.
  return record->DecrementLoopRegister() > 0 ? target : lineIndex + 1;
}

int32_t kpSETLOOPCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &count, kpStartCursor(cursor, local));
}

int32_t kpSETLOOPCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdSetLoop, [&] {
    int32_t n = 0;
    if (GetNumberParameter(record, &count, &n) != 0) return -2;
    // A count below 1 raises error 16 naming it, and pushes nothing.
    record->PushLoopCount(n);
    return lineIndex + 1;
  });
}

int32_t kpGETLOOPCommand::SetParameters(kpTask*, std::string_view text, int32_t*) { return text.empty() ? 0 : -2; }

int32_t kpGETLOOPCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, record->GetLoopRegister(), 1);
  return lineIndex + 1;
}

void kpRegisterLoopCommands(kpClassRegistry& registry) {
  registry.Register<kpJUMPLOOPCommand>();
  registry.Register<kpSETLOOPCommand>();
  registry.Register<kpGETLOOPCommand>();
}
