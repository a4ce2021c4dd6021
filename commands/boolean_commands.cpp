#include "commands/boolean_commands.h"

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_ids.h"
#include "engine/data.h"

namespace {

// AC := Boolean 1 for true, 0 for false.
void SetBooleanAC(kpActivationRecord* record, bool value) { record->AC().Set(kpTypeBoolean, 0, value ? 1 : 0, 1); }

// AND and OR: the operand is read before the AC is checked, so a refused
// operand wins over a wrong AC.
template <class Combine>
int32_t CombineWithAC(const kpCommand& command, kpActivationRecord* record, const kpData& operand, Combine combine) {
  int32_t b = 0;
  if (command.GetBooleanParameter(record, &operand, &b) != 0) return -2;
  kpCommand::CheckACType(&record->AC(), kpTypeBoolean);
  const int32_t a = record->AC().GetNumber();
  SetBooleanAC(record, combine(a != 0, b != 0));
  return command.GetLineIndex() + 1;
}

}  // namespace

int32_t kpLOADBOOLCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdLoadBoolean, [&] {
    int32_t b = 0;
    if (GetBooleanParameter(record, &operand, &b) != 0) return -2;
    SetBooleanAC(record, b != 0);
    return lineIndex + 1;
  });
}

int32_t kpANDCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdAndBoolean,
                    [&] { return CombineWithAC(*this, record, operand, [](bool a, bool b) { return a && b; }); });
}

int32_t kpORCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdOrBoolean,
                    [&] { return CombineWithAC(*this, record, operand, [](bool a, bool b) { return a || b; }); });
}

int32_t kpNOTCommand::SetParameters(kpTask*, std::string_view, int32_t*) { return 0; }

int32_t kpNOTCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdNotBoolean, [&] {
    CheckACType(&record->AC(), kpTypeBoolean);
    SetBooleanAC(record, record->AC().GetNumber() == 0);
    return lineIndex + 1;
  });
}

void kpRegisterBooleanCommands(kpClassRegistry& registry) {
  registry.Register<kpLOADBOOLCommand>();
  registry.Register<kpANDCommand>();
  registry.Register<kpORCommand>();
  registry.Register<kpNOTCommand>();
}
