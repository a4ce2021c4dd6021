// The debugger's view of gaggles: the gaggle a box, the AC or the gaggle
// register names, and the items of a gaggle by number (items from 0). A
// number that names no live gaggle (0, a killed one, any after clean-up) and
// an item outside the gaggle give the missing results; no run-time error
// leaves these operations.
#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/debugger.h"
#include "engine/debugger_cells.h"
#include "engine/debugger_text.h"
#include "engine/gaggle.h"
#include "engine/gaggle_table.h"
#include "engine/run_time.h"
#include "engine/scene_interface.h"

namespace {

kpGaggle* LiveGaggle(kpGaggleTable* gaggles, int32_t number) {
  return gaggles != nullptr ? gaggles->Find(number) : nullptr;
}

kpData* Item(kpGaggleTable* gaggles, int32_t number, int32_t item) {
  kpGaggle* gaggle = LiveGaggle(gaggles, number);
  if (gaggle == nullptr || item < 0 || item >= gaggle->GetCount()) return nullptr;
  return gaggle->GetItem(item);
}

// The gaggle number that a kind names in the call: -2 the gaggle register;
// 1, 0 and -1 a box or the AC holding a Gaggle value. False when the call is
// missing or the kind names no gaggle value.
bool GaggleNumberOf(kpRunTime& run_time, int32_t process, int32_t depth, int32_t box, int32_t kind,
                    int32_t* number) {
  kpActivationRecord* record = nullptr;
  if (run_time.GetActivationRecord(process, depth, &record) == 0) return false;
  if (kind == kpKindGaggleRegister) {
    *number = record->GetGaggleRegister();
    return true;
  }
  const kpData* cell = kpFindKindCell(run_time, process, depth, box, kind);
  if (cell == nullptr || cell->GetType() != kpTypeGaggle) return false;
  *number = cell->GetIndex();
  return true;
}

}  // namespace

int32_t kpRunTime::GetGaggleInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                        kpDebugTypeText* pairs, int32_t maximum) {
  int32_t number = 0;
  if (!GaggleNumberOf(*this, process, depth, box, kind, &number) || number == 0) return 0;
  kpGaggle* gaggle = LiveGaggle(gaggle_table_.get(), number);
  if (gaggle == nullptr) return 0;
  const int32_t count = gaggle->GetCount();
  if (pairs != nullptr && maximum != 0) {
    for (int32_t item = 0; item < count && item < maximum; ++item) {
      const kpData& cell = *gaggle->GetItem(item);
      pairs[item].type = cell.GetType();
      kpCopyWholeText(cell.ToString(), pairs[item].text);
    }
  }
  return count;
}

int32_t kpRunTime::GetGaggleFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* gaggle,
                                    int32_t* count) {
  int32_t number = 0;
  if (!GaggleNumberOf(*this, process, depth, box, kind, &number)) return 0;
  if (gaggle != nullptr) *gaggle = number;
  const kpGaggle* found = number != 0 ? LiveGaggle(gaggle_table_.get(), number) : nullptr;
  if (found == nullptr) return 0;
  if (count != nullptr) *count = found->GetCount();
  return found->GetCount();
}

int32_t kpRunTime::GetGaggleItemValue(int32_t gaggle, int32_t item, char* buffer, int32_t length) {
  kpPrefillUnknown(buffer, length);
  const kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  return cell != nullptr ? kpCopyText(cell->ToString(), buffer, length) : 0;
}

int32_t kpRunTime::GetGaggleItemType(int32_t gaggle, int32_t item) {
  const kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  return cell != nullptr ? cell->GetType() : -1;
}

int32_t kpRunTime::SetGaggleItemValue(int32_t gaggle, int32_t item, const char* text) {
  kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  return cell != nullptr ? kpSetCellFromText(*cell, text) : 0;
}

int32_t kpRunTime::SetGaggleItemType(int32_t gaggle, int32_t item, int32_t type) {
  kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  return cell != nullptr ? kpSetCellType(*cell, type) : 0;
}

int32_t kpRunTime::GetGaggleItemGaggle(int32_t gaggle, int32_t item, int32_t* inner, int32_t* inner_count) {
  const kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  if (cell == nullptr || cell->GetType() != kpTypeGaggle) return 0;
  const int32_t number = cell->GetIndex();
  if (inner != nullptr) *inner = number;
  const kpGaggle* found = number != 0 ? LiveGaggle(gaggle_table_.get(), number) : nullptr;
  if (found == nullptr) return 0;
  if (inner_count != nullptr) *inner_count = found->GetCount();
  return found->GetCount();
}

int32_t kpRunTime::GetGaggleItemObject(int32_t gaggle, int32_t item, int32_t* object) {
  const kpData* cell = Item(gaggle_table_.get(), gaggle, item);
  if (cell == nullptr || cell->GetType() != kpTypeObject) return 0;
  const int32_t id = cell->GetNumber();
  if (!SceneForDebugger().HasObject(id)) return 0;
  if (object != nullptr) *object = id;
  return id;
}
