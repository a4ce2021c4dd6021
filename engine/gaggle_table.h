// kpGaggleTable: the run time's live gaggles by number. A gaggle's number is
// the handle of its entry in a one-bucket owning kpHashTable, all entries under
// the empty key. Killing a gaggle deletes it but keeps its entry without a
// value, so a number is never given twice and a killed number stays
// recognisable. Number 0 means no gaggle. The table recognises only numbers
// that it gave.
//
// Failures are run-time errors (kpRuntimeException), raised before anything
// changes: 9 for number 0, 8 for a number that names no live gaggle, 10 for an
// item outside the gaggle, 11 when memory runs out, 12 for a gaggle of more
// than kpGaggle::kMaxCount items or one that would take the live gaggles of
// the run past kMaxLiveItems items in all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/data.h"
#include "engine/gaggle.h"
#include "engine/hash_table.h"

class kpGaggleTable {
 public:
  // The items all live gaggles of a run may hold together (one gaggle of the
  // largest size, or many smaller ones); a killed gaggle gives its items back.
  static constexpr int64_t kMaxLiveItems = 16777216;

  kpGaggleTable() = default;  // no table until Create
  ~kpGaggleTable();
  kpGaggleTable(const kpGaggleTable&) = delete;
  kpGaggleTable& operator=(const kpGaggleTable&) = delete;

  // A new, empty table (an old one is destroyed first, with its gaggles).
  void Create();
  // Destroys the table and every gaggle still alive; no table afterwards.
  void Destroy();
  bool HasTable() const { return table_ != nullptr; }
  // The items of the live gaggles.
  int64_t LiveItems() const { return live_items_; }

  // 0 for a count below 1 (nothing made); else the new gaggle's number.
  int32_t NewGaggle(int32_t count);
  // Destroys the gaggle; 0.
  int32_t KillGaggle(int32_t number);
  kpData* GetItem(int32_t number, int32_t index);
  int32_t SetItem(int32_t number, int32_t index, const kpData* cell);
  int32_t GetSize(int32_t number);
  // The live gaggle's description; "<Unknown>" (error string 80 in the current
  // language between "<" and ">") for any other number. Raises nothing.
  std::string Describe(int32_t number) const;
  // The description of a number that names no live gaggle.
  static std::string UnknownDescription();

  // The live gaggle of a number; null when it names none. Raises nothing.
  kpGaggle* Find(int32_t number) const;

 private:
  // The live gaggle, after kGaggleRegisterEmpty and kGaggleKilled.
  kpGaggle& Get(int32_t number) const;

  std::unique_ptr<kpHashTable> table_;
  int64_t live_items_ = 0;
};
