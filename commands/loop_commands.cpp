// The counted loops on the loop register, the top of the task call's stack
// of loop counts: SET LOOP pushes a count, JUMP LOOP counts the top down and
// jumps to its marker while the count left is above 0 (popping it at 0), GET
// LOOP reads the top count. A loop is SET LOOP n, a marker, the body, JUMP
// LOOP to that marker: the body runs n times.
#include <cstdint>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"

class kpJUMPLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPLOOPCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Pushes its count, a number or a box holding a Number; a count below 1
// raises kLoopCountTooSmall. The marker cell stays empty.
class kpSETLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpSETLOOPCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData count;
};

// AC := Number of the top loop count, 0 when no loop is set. Takes no
// parameter text at all.
class kpGETLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpGETLOOPCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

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
  int32_t n = 0;
  if (GetNumberParameter(record, &count, &n) != 0) return -2;
  // A count below 1 raises kLoopCountTooSmall naming it, and pushes nothing.
  record->PushLoopCount(n);
  return lineIndex + 1;
}

int32_t kpGETLOOPCommand::SetParameters(kpTask*, std::string_view text, int32_t*) { return text.empty() ? 0 : -2; }

int32_t kpGETLOOPCommand::Execute(kpActivationRecord* record) {
  record->AC().Set(kpTypeNumber, 0, record->GetLoopRegister(), 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Loop, kpJUMPLOOPCommand)
KP_COMMAND_MAKER(Loop, kpSETLOOPCommand)
KP_COMMAND_MAKER(Loop, kpGETLOOPCommand)
