// The compare commands: COMPARE STRING, COMPARE NUMBER and COMPARE BOOLEAN
// set the c-bit of the task call from a comparison of the AC with an operand
// of the same type; the AC stays as it was. The jumps then branch on the c-bit.
#include "commands/compare_commands.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"

// c-bit := -1, 0 or 1 as the AC's text sorts before, equals or sorts after the
// operand's (bytes compared as unsigned, case-sensitive).
class kpCOMPARESTRINGCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARESTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// c-bit := -1, 0 or 1 by a signed comparison of the AC with the operand.
class kpCOMPARENUMBERCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARENUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// c-bit := 0 when the AC's Boolean equals the operand, else 1 (never -1).
class kpCOMPAREBOOLEANCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPAREBOOLEANCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

int32_t kpCompareTexts(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int32_t kpCOMPARESTRINGCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseString(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpCOMPARESTRINGCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeString);
  std::string a;
  if (GetStringParameter(record, &record->AC(), &a) != 0) return -2;
  std::string b;
  if (GetStringParameter(record, &operand, &b) != 0) return -2;
  record->SetCBit(kpCompareTexts(a, b));
  return lineIndex + 1;
}

int32_t kpCOMPARENUMBERCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpCOMPARENUMBERCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeNumber);
  int32_t a = 0;
  if (GetNumberParameter(record, &record->AC(), &a) != 0) return -2;
  int32_t b = 0;
  if (GetNumberParameter(record, &operand, &b) != 0) return -2;
  record->SetCBit(a > b ? 1 : (a == b ? 0 : -1));
  return lineIndex + 1;
}

int32_t kpCOMPAREBOOLEANCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoolean(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpCOMPAREBOOLEANCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeBoolean);
  int32_t a = 0;
  if (GetBooleanParameter(record, &record->AC(), &a) != 0) return -2;
  int32_t b = 0;
  if (GetBooleanParameter(record, &operand, &b) != 0) return -2;
  // The words themselves are compared: a Boolean holding 2 differs from TRUE.
  record->SetCBit(a == b ? 0 : 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Compare, kpCOMPARESTRINGCommand)
KP_COMMAND_MAKER(Compare, kpCOMPARENUMBERCommand)
KP_COMMAND_MAKER(Compare, kpCOMPAREBOOLEANCommand)
