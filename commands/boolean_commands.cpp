// The boolean commands: LOAD BOOLEAN loads a boolean into the AC; AND, OR and
// NOT BOOLEAN combine the Boolean in the AC with an operand (NOT with none).
// LOAD, AND and OR take TRUE, FALSE or a box holding a Boolean, parsed by
// their family base kpBoolCommand.
#include <cstdint>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_families.h"
#include "engine/data.h"

class kpLOADBOOLCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpLOADBOOLCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpANDCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpANDCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpORCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpORCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Takes no operand: its parameter text is ignored and its cell stays empty.
class kpNOTCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpNOTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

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
  int32_t b = 0;
  if (GetBooleanParameter(record, &operand, &b) != 0) return -2;
  SetBooleanAC(record, b != 0);
  return lineIndex + 1;
}

int32_t kpANDCommand::Execute(kpActivationRecord* record) {
  return CombineWithAC(*this, record, operand, [](bool a, bool b) { return a && b; });
}

int32_t kpORCommand::Execute(kpActivationRecord* record) {
  return CombineWithAC(*this, record, operand, [](bool a, bool b) { return a || b; });
}

int32_t kpNOTCommand::SetParameters(kpTask*, std::string_view, int32_t*) { return 0; }

int32_t kpNOTCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeBoolean);
  SetBooleanAC(record, record->AC().GetNumber() == 0);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Boolean, kpLOADBOOLCommand)
KP_COMMAND_MAKER(Boolean, kpANDCommand)
KP_COMMAND_MAKER(Boolean, kpORCommand)
KP_COMMAND_MAKER(Boolean, kpNOTCommand)
