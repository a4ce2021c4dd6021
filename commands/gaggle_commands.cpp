#include "commands/gaggle_commands.h"

#include <limits>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/gaggle_errors.h"
#include "engine/gaggle_table.h"
#include "engine/value_services.h"
#include "platform/text.h"

namespace {

// The run time's gaggle table; null only outside a run time.
kpGaggleTable* Gaggles() { return kpValueServices::Current().GaggleTable(); }

// The 0-based index of item n (counted from 1). The lowest number has no
// index below it: the register's gaggle is checked first (errors 9 and 8),
// then error 10 names the item as the program gave it.
int32_t ItemIndex(kpGaggleTable& gaggles, int32_t gaggle, int32_t n) {
  if (n == std::numeric_limits<int32_t>::min()) {
    gaggles.GetSize(gaggle);
    kpRaiseGaggleError(kpGaggleNoItem, platform::FormatDecimal(n));
  }
  return n - 1;
}

}  // namespace

int32_t kpGaggleNumberCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpGaggleNoParameterCommand::SetParameters(kpTask*, std::string_view text, int32_t* cursor) {
  if (cursor != nullptr) *cursor = 0;
  return text.empty() ? 0 : -2;
}

int32_t kpNEWGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdConstructGaggle, [&] {
    int32_t count = 0;
    if (GetNumberParameter(record, &operand, &count) != 0) return -2;
    kpGaggleTable* gaggles = Gaggles();
    if (gaggles == nullptr) return -2;
    // Errors 11 (out of memory) and 12 (too large) leave the AC as it was.
    const int32_t number = gaggles->NewGaggle(count);
    record->AC().Set(kpTypeGaggle, number, 0, 1);
    return lineIndex + 1;
  });
}

int32_t kpKILLGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdDestroyGaggle, [&] {
    kpGaggleTable* gaggles = Gaggles();
    if (gaggles == nullptr) return -2;
    gaggles->KillGaggle(record->GetGaggleRegister());
    return lineIndex + 1;
  });
}

int32_t kpGETITEMGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdLoadItemGaggle, [&] {
    int32_t n = 0;
    if (GetNumberParameter(record, &operand, &n) != 0) return -2;
    kpGaggleTable* gaggles = Gaggles();
    if (gaggles == nullptr) return -2;
    const int32_t gaggle = record->GetGaggleRegister();
    const kpData* item = gaggles->GetItem(gaggle, ItemIndex(*gaggles, gaggle, n));
    record->AC().Copy(*item);
    return lineIndex + 1;
  });
}

int32_t kpSETITEMGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdStoreItemGaggle, [&] {
    int32_t n = 0;
    if (GetNumberParameter(record, &operand, &n) != 0) return -2;
    kpGaggleTable* gaggles = Gaggles();
    if (gaggles == nullptr) return -2;
    const int32_t gaggle = record->GetGaggleRegister();
    gaggles->SetItem(gaggle, ItemIndex(*gaggles, gaggle, n), &record->AC());
    return lineIndex + 1;
  });
}

int32_t kpSETGAGGLEREGISTERCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoxName(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpSETGAGGLEREGISTERCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdSetGaggleRegister, [&] {
    int32_t number = 0;
    if (GetGaggleParameter(record, &operand, &number) != 0) return -2;
    record->SetGaggleRegister(number);
    return lineIndex + 1;
  });
}

int32_t kpCOUNTGAGGLECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdGetSizeGaggle, [&] {
    kpGaggleTable* gaggles = Gaggles();
    if (gaggles == nullptr) return -2;
    record->AC().Set(kpTypeNumber, 0, gaggles->GetSize(record->GetGaggleRegister()), 1);
    return lineIndex + 1;
  });
}

void kpRegisterGaggleCommands(kpClassRegistry& registry) {
  registry.Register<kpNEWGAGGLECommand>();
  registry.Register<kpKILLGAGGLECommand>();
  registry.Register<kpGETITEMGAGGLECommand>();
  registry.Register<kpSETITEMGAGGLECommand>();
  registry.Register<kpSETGAGGLEREGISTERCommand>();
  registry.Register<kpCOUNTGAGGLECommand>();
}
