/*
 * Fills slots in index order, finds them by name without regard to case, and copies whole tables.
 * Remove empties a slot but leaves last_index_ alone, so the other entries keep their indexes. The
 * name index is built by the first Find; after that Add extends it and Remove rebuilds it.
 */
#include "engine/name_table.h"

#include "engine/work_meter.h"
#include "platform/text.h"

kpNameTable::kpNameTable(int32_t capacity) { Init(capacity); }

kpNameTable::~kpNameTable() = default;

void kpNameTable::Init(int32_t capacity) {
  if (capacity < 1 || !slots_.empty()) return;
  slots_.resize(static_cast<size_t>(capacity));
}

int32_t kpNameTable::Add(std::string_view name, kpData* cell) {
  const int32_t index = last_index_ + 1;
  if (index >= GetCapacity()) return -1;
  auto slot = std::make_unique<Slot>();
  slot->value.reset(cell ? cell : new kpData());
  slot->name.assign(name);
  if (index_built_) index_.emplace(platform::ToLower(slot->name), index);  // an earlier entry keeps the name
  slots_[static_cast<size_t>(index)] = std::move(slot);
  last_index_ = index;
  return index;
}

std::string kpNameTable::GetName(int32_t index) const {
  const Slot* slot = SlotAt(index);
  return slot ? slot->name : std::string("<unknown>");
}

void kpNameTable::BuildIndex() const {
  index_.clear();
  for (int32_t i = 0; i <= last_index_ && i < GetCapacity(); ++i) {
    // Going upward, emplace keeps the first index entered for a name, so the lowest one wins.
    if (const Slot* slot = slots_[static_cast<size_t>(i)].get()) index_.emplace(platform::ToLower(slot->name), i);
  }
  index_built_ = true;
}

int32_t kpNameTable::Find(std::string_view name) const {
  if (!index_built_) BuildIndex();
  const auto it = index_.find(platform::ToLower(name));
  return it == index_.end() ? -1 : it->second;
}

int32_t kpNameTable::Remove(int32_t index) {
  if (!SlotAt(index)) return 0;
  slots_[static_cast<size_t>(index)].reset();
  if (index_built_) BuildIndex();  // a later entry of the same name may take over the name
  return 1;
}

int32_t kpNameTable::GetIndices(int32_t* indices, int32_t maximum) const {
  // Removed entries are counted and listed too; a small maximum shortens only the list, not the
  // result.
  const int32_t count = last_index_ + 1;
  if (indices) {
    for (int32_t i = 0; i < count && i < maximum; ++i) indices[i] = i;
  }
  return count;
}

int32_t kpNameTable::CopyInto(kpNameTable& destination) const {
  kpWorkMeter::Add(static_cast<uint64_t>(GetCapacity()) * kpWorkMeter::kCellUnits);
  destination.Init(GetCapacity());
  if (GetCapacity() < 1) return 1;
  for (int32_t i = 0; i <= last_index_; ++i) {
    const Slot* slot = slots_[static_cast<size_t>(i)].get();
    // With entry 1 of 0 to 2 removed, last_index_ is moved to 1 here, so the next Add lands at 2.
    if (!slot) {
      // A removed entry: its slot stays empty in the copy too.
      if (destination.last_index_ + 1 != i || i >= destination.GetCapacity()) return 0;
      destination.last_index_ = i;
      continue;
    }
    kpWorkMeter::Add(slot->name.size());
    auto cell = std::make_unique<kpData>(*slot->value);
    const int32_t added = destination.Add(slot->name, cell.get());
    if (added != -1) cell.release();  // the destination owns it now
    // A destination that already held entries gives another index, or -1 when full, and the copy
    // stops.
    if (added != i) return 0;
  }
  return 1;
}
