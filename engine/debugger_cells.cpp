#include "engine/debugger_cells.h"

#include <string_view>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/debugger.h"
#include "engine/name_table.h"
#include "engine/run_time.h"

namespace {

bool Readable(int32_t type, std::string_view text) {
  switch (type) {
    case kpTypeString:
      // An opening double quote and a closing one after it.
      return !text.empty() && text.front() == '"' && text.find_last_of('"') != 0;
    case kpTypeBoolean:
      return text == "TRUE" || text == "FALSE";
    case kpTypePicture:
    case kpTypeSound:
    case kpTypeNumber:
    case kpTypeTask:
    case kpTypeObjectType:
      // Read whatever the text says (a name that names nothing included).
      return true;
    default:
      return false;
  }
}

}  // namespace

kpData* kpFindBoxCell(kpRunTime& run_time, int32_t process, int32_t depth, int32_t box, int32_t local) {
  if (local != 0) {
    kpActivationRecord* record = nullptr;
    if (run_time.GetActivationRecord(process, depth, &record) == 0) return nullptr;
    return record->GetBoxValue(box);
  }
  kpNameTable* globals = run_time.GlobalBoxes();
  return globals != nullptr ? globals->GetValue(box) : nullptr;
}

kpData* kpFindKindCell(kpRunTime& run_time, int32_t process, int32_t depth, int32_t box, int32_t kind) {
  kpActivationRecord* record = nullptr;
  if (run_time.GetActivationRecord(process, depth, &record) == 0) return nullptr;
  switch (kind) {
    case kpKindLocalBox:
      return record->GetBoxValue(box);
    case kpKindGlobalBox: {
      kpNameTable* globals = run_time.GlobalBoxes();
      return globals != nullptr ? globals->GetValue(box) : nullptr;
    }
    case kpKindAC:
      return &record->AC();
    default:
      return nullptr;
  }
}

int32_t kpSetCellType(kpData& cell, int32_t type) {
  if (type != kpTypeString && type != kpTypeNumber && type != kpTypeBoolean) return 0;
  cell.SetType(type);
  // Without a string table a String cannot be made: the value stays as it was.
  return cell.GetType() == type ? 1 : 0;
}

int32_t kpSetCellFromText(kpData& cell, const char* text) {
  if (text == nullptr || !Readable(cell.GetType(), text)) return 0;
  cell.FromString(text);
  // Without a string table a String's text cannot be entered: it stays as it was.
  return cell.GetType() == kpTypeString && cell.GetText() == nullptr ? 0 : 1;
}
