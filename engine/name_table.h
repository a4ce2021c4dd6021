// kpNameTable: a fixed number of slots, each a name with a value cell, filled
// in index order by Add and addressed by index. The global boxes, each task's
// box table and each task call's local boxes are name tables.
//
// The table owns its cells. A filled slot always holds a cell (Add with no cell
// gives the slot a new empty one), so a null answer from GetValue always means
// "no such box". Boxes are written in place, in the cell GetValue gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data.h"
#include "platform/name_hash.h"

class kpNameTable {
 public:
  // capacity > 0: that many empty slots; otherwise none.
  explicit kpNameTable(int32_t capacity = 0);
  ~kpNameTable();
  kpNameTable(const kpNameTable&) = delete;
  kpNameTable& operator=(const kpNameTable&) = delete;

  // Gives a table without slots `capacity` empty slots; nothing when capacity
  // < 1 or the table already has slots.
  void Init(int32_t capacity);

  // Index of the new entry (last index + 1); the table takes the cell. -1 when
  // the table is full: nothing is stored and the caller keeps the cell.
  int32_t Add(std::string_view name, kpData* cell);
  // The cell of the entry; null for an index that names no entry.
  kpData* GetValue(int32_t index) const {
    const Slot* slot = SlotAt(index);
    return slot ? slot->value.get() : nullptr;
  }
  // Copy of the entry's name; "<unknown>" for an index that names no entry.
  std::string GetName(int32_t index) const;
  // Index of the first entry whose name equals `name` ignoring case; -1 when none.
  int32_t Find(std::string_view name) const;
  // 1 after deleting the entry's cell and emptying its slot (the index is not
  // reused); 0 for an index that names no entry.
  int32_t Remove(int32_t index);
  // Number of entries (last index + 1); with an array also writes 0, 1, 2 ...
  // into at most `maximum` of its elements.
  int32_t GetIndices(int32_t* indices, int32_t maximum) const;
  // Fills an empty destination with copies of this table's entries at the same
  // indexes (separate cells). 1 on success, 0 when an entry could not land at
  // its index (the destination keeps what was added so far).
  int32_t CopyInto(kpNameTable& destination) const;

  int32_t GetCapacity() const { return static_cast<int32_t>(slots_.size()); }
  int32_t GetLastIndex() const { return last_index_; }

 private:
  struct Slot {
    std::unique_ptr<kpData> value;
    std::string name;
  };
  const Slot* SlotAt(int32_t index) const {
    if (index < 0 || index > last_index_ || index >= GetCapacity()) return nullptr;
    return slots_[static_cast<size_t>(index)].get();
  }
  // Makes the index of names on the first Find: the tables that task calls
  // copy are never searched by name, so they don't pay for one.
  void BuildIndex() const;

  int32_t last_index_ = -1;
  std::vector<std::unique_ptr<Slot>> slots_;
  // Lower-cased name -> the lowest index of an entry of that name, while
  // index_built_; kept up to date by Add and Remove from then on.
  mutable platform::NameMap<int32_t> index_;
  mutable bool index_built_ = false;
};
