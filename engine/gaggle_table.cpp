/*
 * Hands out gaggles by number and keeps a running total of their items against kMaxLiveItems.
 * Calls that need a live gaggle go through Get, which raises; Describe uses Find, which answers
 * null instead. NewGaggle makes nothing until Create has run.
 */
#include "engine/gaggle_table.h"

#include <new>

#include "engine/gaggle_errors.h"
#include "platform/text.h"
#include "translator/translator.h"

namespace {

// Every gaggle is entered under the same key.
constexpr std::string_view kGaggleKey;

}  // namespace

kpGaggleTable::~kpGaggleTable() = default;

void kpGaggleTable::Create() {
  table_ = std::make_unique<kpHashTable>(1, kpOwnItems);
  live_items_ = 0;
}

void kpGaggleTable::Destroy() {
  table_.reset();
  live_items_ = 0;
}

kpGaggle* kpGaggleTable::Find(int32_t number) const {
  if (!table_ || number == 0) return nullptr;
  // A killed entry holds value 0, so it gives null just as a number never given does.
  return static_cast<kpGaggle*>(table_->GetItem(number));
}

kpGaggle& kpGaggleTable::Get(int32_t number) const {
  if (number == 0) kpRaiseGaggleError(kpGaggleRegisterEmpty);
  kpGaggle* gaggle = Find(number);
  if (!gaggle) kpRaiseGaggleError(kpGaggleKilled);
  return *gaggle;
}

int32_t kpGaggleTable::NewGaggle(int32_t count) {
  if (count < 1 || !table_) return 0;
  // Compared with the room left: with 16777000 items live, 216 remain, so a count of 300 raises.
  if (count > kpGaggle::kMaxCount || count > kMaxLiveItems - live_items_) kpRaiseGaggleError(kpGaggleTooLarge);
  int32_t number = -1;
  try {
    // The pointer owns the gaggle until Add has stored it, so running out of memory inside Add
    // still frees it.
    std::unique_ptr<kpGaggle, kpTableItemDeleter> gaggle(new kpGaggle(count));
    number = table_->Add(kGaggleKey, kpHashTable::ItemValue(gaggle.get()));
    gaggle.release();
  } catch (const std::bad_alloc&) {
    kpRaiseGaggleError(kpGaggleNoMemory);
  }
  live_items_ += count;
  return number;
}

int32_t kpGaggleTable::KillGaggle(int32_t number) {
  kpGaggle& gaggle = Get(number);
  // The entry stays, without a value, so the number stays recognisable as killed.
  table_->SetValue(number, 0);
  // SetValue did not release the old value, so the gaggle is still readable here and must be
  // deleted by hand, after its count is taken.
  live_items_ -= gaggle.GetCount();
  gaggle.Delete();
  return 0;
}

kpData* kpGaggleTable::GetItem(int32_t number, int32_t index) { return Get(number).GetItem(index); }

int32_t kpGaggleTable::SetItem(int32_t number, int32_t index, const kpData* cell) {
  return Get(number).SetItem(index, cell);
}

int32_t kpGaggleTable::GetSize(int32_t number) { return Get(number).GetCount(); }

std::string kpGaggleTable::Describe(int32_t number) const {
  const kpGaggle* gaggle = Find(number);
  return gaggle ? gaggle->Describe() : UnknownDescription();
}

std::string kpGaggleTable::UnknownDescription() { return "<" + kpTranslator::ErrorString(80) + ">"; }
