// kpGaggle: an array of a fixed number of value cells (the Kelpie language's
// gaggles), owned by the gaggle table. Items are counted from 0 here; the
// language counts them from 1 and the commands subtract 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/data.h"
#include "engine/hash_table.h"

class kpGaggle final : public kpTableItem {
 public:
  // The largest gaggle a program may make; a larger one raises kGaggleTooLarge.
  static constexpr int32_t kMaxCount = 16777216;

  // count empty cells (none for a count below 1). Throws std::bad_alloc when
  // memory runs out; what was made is freed.
  explicit kpGaggle(int32_t count);

  // The item's cell for 0 <= index < count; otherwise raises kGaggleItemMissing with
  // the name index + 1 in decimal.
  kpData* GetItem(int32_t index);
  // Copies the cell into the item: 0, or -2 for a null cell. An index outside
  // the items raises kGaggleItemMissing as GetItem.
  int32_t SetItem(int32_t index, const kpData* cell);
  int32_t GetCount() const { return count_; }
  // "A gaggle of", a blank, the count, a blank, "element" or "elements"
  // (interface strings 473, 474, 475 in the current language).
  std::string Describe() const;

  void Delete() override;

 private:
  ~kpGaggle() override = default;
  void CheckIndex(int32_t index) const;

  struct FreeCells {
    void operator()(kpData* cells) const;
  };

  int32_t count_;
  // One block of cells: item pointers stay valid for the gaggle's life. It
  // is zero-filled memory (the empty value is all zero words) that the
  // system gives page by page as items are used, so making a large gaggle
  // costs little until its items are stored.
  std::unique_ptr<kpData, FreeCells> items_;
};
