// The debugger's data locations: six words that name a local or global box,
// the AC, the gaggle register or the loop register of a task call, or an item
// of a gaggle; their types and display texts, and copies between them.
#include <string>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/debugger.h"
#include "engine/debugger_text.h"
#include "engine/gaggle.h"
#include "engine/gaggle_table.h"
#include "engine/name_table.h"
#include "engine/run_time.h"
#include "platform/text.h"

namespace {

// The item's cell of a live gaggle; null for a number that names none (0, a
// killed gaggle, any gaggle after clean-up) and for an item outside it.
kpData* GaggleItem(kpGaggleTable* gaggles, int32_t number, int32_t item) {
  kpGaggle* gaggle = gaggles != nullptr ? gaggles->Find(number) : nullptr;
  if (gaggle == nullptr || item < 0 || item >= gaggle->GetCount()) return nullptr;
  return gaggle->GetItem(item);
}

}  // namespace

int32_t kpRunTime::ResolveDataLocation(const kpDataLocation& location, kpData** cell, int32_t* number) {
  if (cell != nullptr) *cell = nullptr;
  if (number != nullptr) *number = 0;
  kpActivationRecord* record = nullptr;
  if (location.kind != kpKindGaggleItem && GetActivationRecord(location.process, location.depth, &record) == 0) {
    return 0;
  }

  kpData* found = nullptr;
  switch (location.kind) {
    case kpKindGaggleItem:
      found = GaggleItem(gaggle_table_.get(), location.gaggle, location.item);
      break;
    case kpKindLoopRegister:
      if (number != nullptr) *number = record->GetLoopRegister();
      return 1;
    case kpKindGaggleRegister:
      if (number != nullptr) *number = record->GetGaggleRegister();
      return 1;
    case kpKindAC:
      found = &record->AC();
      break;
    case kpKindGlobalBox:
      found = global_boxes_ != nullptr ? global_boxes_->GetValue(location.box) : nullptr;
      break;
    case kpKindLocalBox:
      found = record->GetBoxValue(location.box);
      break;
    default:
      return 0;
  }
  if (cell != nullptr) *cell = found;
  return found != nullptr ? 1 : 0;
}

int32_t kpRunTime::GetDataType(const kpDataLocation& location) {
  kpData* cell = nullptr;
  int32_t number = 0;
  if (ResolveDataLocation(location, &cell, &number) == 0) return -1;
  switch (location.kind) {
    case kpKindLoopRegister:
      return number >= 1 ? kpTypeNumber : -1;
    case kpKindGaggleRegister:
      return number != 0 ? kpTypeGaggle : -1;
    default:
      return cell->GetType();
  }
}

int32_t kpRunTime::GetDataValue(const kpDataLocation& location, char* buffer, int32_t length) {
  kpData* cell = nullptr;
  int32_t number = 0;
  if (ResolveDataLocation(location, &cell, &number) == 0) return 0;
  std::string text;
  switch (location.kind) {
    case kpKindLoopRegister:
      text = platform::FormatDecimal(number);
      break;
    case kpKindGaggleRegister:
      // An empty register reads "<Unknown>" here.
      text = gaggle_table_ != nullptr ? gaggle_table_->Describe(number) : kpGaggleTable::UnknownDescription();
      break;
    default:
      text = cell->ToString();
      break;
  }
  return kpCopyText(text, buffer, length);
}

int32_t kpRunTime::CopyData(const kpDataLocation& destination, const kpDataLocation& source) {
  kpData* to = nullptr;
  kpData* from = nullptr;
  int32_t to_number = 0;
  int32_t from_number = 0;
  if (ResolveDataLocation(destination, &to, &to_number) == 0) return 0;
  if (ResolveDataLocation(source, &from, &from_number) == 0) return 0;
  if (to != nullptr && from != nullptr) {
    to->Copy(*from);
    return 1;
  }

  // A register as the source becomes a value of its own.
  kpData value;
  if (source.kind == kpKindLoopRegister) {
    value.Set(kpTypeNumber, 0, from_number, 1);
  } else if (source.kind == kpKindGaggleRegister) {
    value.Set(kpTypeGaggle, from_number, 0, 1);
  } else {
    value.Copy(*from);
  }

  if (destination.kind == kpKindLoopRegister || destination.kind == kpKindGaggleRegister) {
    kpActivationRecord* record = nullptr;
    GetActivationRecord(destination.process, destination.depth, &record);
    if (destination.kind == kpKindLoopRegister) {
      return value.GetType() == kpTypeNumber ? record->SetLoopRegister(value.GetNumber()) : 0;
    }
    if (value.GetType() != kpTypeGaggle) return 0;
    record->SetGaggleRegister(value.GetIndex());
    return 1;
  }
  to->Copy(value);
  return 1;
}
