// The gaggle commands: the arrays of the language. CONSTRUCT GAGGLE makes a
// gaggle and leaves it in the AC; SET GAGGLE-REGISTER points the task call's
// gaggle register at the gaggle held in a box; LOAD-ITEM, STORE-ITEM and
// GET-SIZE GAGGLE read an item into the AC, store the AC into an item and
// count the items of the register's gaggle; DESTROY GAGGLE destroys it.
// Items are numbered from 1. The gaggles live in the run time's gaggle table,
// which raises the gaggle errors (kGaggleKilled to kGaggleTooLarge); every command stamps its own name
// into an error that passes through it.
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/data.h"
#include "engine/gaggle_errors.h"
#include "engine/gaggle_table.h"
#include "engine/run_time.h"
#include "platform/text.h"

// The number operand (a number or a box name) of CONSTRUCT, LOAD-ITEM and STORE-ITEM.
class kpGaggleNumberCommand : public kpGaggleCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData operand;
};

// DESTROY and GET-SIZE take no parameter text at all (not even a blank).
class kpGaggleNoParameterCommand : public kpGaggleCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
};

// AC := Gaggle value of a new gaggle of n items; number 0 (no gaggle) for n < 1.
class kpNEWGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpNEWGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The register keeps the number of the destroyed gaggle.
class kpKILLGAGGLECommand : public kpGaggleNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpKILLGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := a copy of item n (empty for an item never stored).
class kpGETITEMGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpGETITEMGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Item n := a copy of the AC, whatever its type.
class kpSETITEMGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpSETITEMGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Register := the gaggle number held in a box.
class kpSETGAGGLEREGISTERCommand : public kpGaggleCommand {
 public:
  KP_COMMAND_CLASS(kpSETGAGGLEREGISTERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// AC := Number of items of the register's gaggle.
class kpCOUNTGAGGLECommand : public kpGaggleNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpCOUNTGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

// The run time's gaggle table; null only outside a run time.
kpGaggleTable* Gaggles(const kpActivationRecord* record) {
  kpRunTime* run_time = record->GetRunTime();
  return run_time != nullptr ? run_time->GaggleTable() : nullptr;
}

// The 0-based index of item n (counted from 1). The lowest number has no
// index below it: the register's gaggle is checked first (kGaggleRegisterEmpty and kGaggleKilled),
// then kGaggleItemMissing names the item as the program gave it.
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
  int32_t count = 0;
  if (GetNumberParameter(record, &operand, &count) != 0) return -2;
  kpGaggleTable* gaggles = Gaggles(record);
  if (gaggles == nullptr) return -2;
  // Errors 11 (out of memory) and 12 (too large) leave the AC as it was.
  const int32_t number = gaggles->NewGaggle(count);
  record->AC().Set(kpTypeGaggle, number, 0, 1);
  return lineIndex + 1;
}

int32_t kpKILLGAGGLECommand::Execute(kpActivationRecord* record) {
  kpGaggleTable* gaggles = Gaggles(record);
  if (gaggles == nullptr) return -2;
  gaggles->KillGaggle(record->GetGaggleRegister());
  return lineIndex + 1;
}

int32_t kpGETITEMGAGGLECommand::Execute(kpActivationRecord* record) {
  int32_t n = 0;
  if (GetNumberParameter(record, &operand, &n) != 0) return -2;
  kpGaggleTable* gaggles = Gaggles(record);
  if (gaggles == nullptr) return -2;
  const int32_t gaggle = record->GetGaggleRegister();
  const kpData* item = gaggles->GetItem(gaggle, ItemIndex(*gaggles, gaggle, n));
  record->AC().Copy(*item);
  return lineIndex + 1;
}

int32_t kpSETITEMGAGGLECommand::Execute(kpActivationRecord* record) {
  int32_t n = 0;
  if (GetNumberParameter(record, &operand, &n) != 0) return -2;
  kpGaggleTable* gaggles = Gaggles(record);
  if (gaggles == nullptr) return -2;
  const int32_t gaggle = record->GetGaggleRegister();
  gaggles->SetItem(gaggle, ItemIndex(*gaggles, gaggle, n), &record->AC());
  return lineIndex + 1;
}

int32_t kpSETGAGGLEREGISTERCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoxName(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpSETGAGGLEREGISTERCommand::Execute(kpActivationRecord* record) {
  int32_t number = 0;
  if (GetGaggleParameter(record, &operand, &number) != 0) return -2;
  record->SetGaggleRegister(number);
  return lineIndex + 1;
}

int32_t kpCOUNTGAGGLECommand::Execute(kpActivationRecord* record) {
  kpGaggleTable* gaggles = Gaggles(record);
  if (gaggles == nullptr) return -2;
  record->AC().Set(kpTypeNumber, 0, gaggles->GetSize(record->GetGaggleRegister()), 1);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Gaggle, kpNEWGAGGLECommand)
KP_COMMAND_MAKER(Gaggle, kpKILLGAGGLECommand)
KP_COMMAND_MAKER(Gaggle, kpGETITEMGAGGLECommand)
KP_COMMAND_MAKER(Gaggle, kpSETITEMGAGGLECommand)
KP_COMMAND_MAKER(Gaggle, kpSETGAGGLEREGISTERCommand)
KP_COMMAND_MAKER(Gaggle, kpCOUNTGAGGLECommand)
