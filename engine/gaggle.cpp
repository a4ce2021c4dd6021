/*
 * Makes one zero-filled block of cells in the constructor, then hands out or overwrites single
 * cells of it. GetItem and SetItem both pass CheckIndex first, so a bad index raises before the
 * block is touched.
 */
#include "engine/gaggle.h"

#include <cstdlib>
#include <new>
#include <type_traits>

#include "engine/gaggle_errors.h"
#include "platform/text.h"
#include "translator/translator.h"

static_assert(std::is_trivially_copyable_v<kpData> && std::is_trivially_destructible_v<kpData>,
              "gaggle cells live in zero-filled memory");

kpGaggle::kpGaggle(int32_t count) : count_(count) {
  // count_ keeps the value given, so with 0 or -3 there is no block and CheckIndex refuses every
  // index.
  if (count_ < 1) return;
  items_.reset(static_cast<kpData*>(std::calloc(static_cast<size_t>(count_), sizeof(kpData))));
  if (!items_) throw std::bad_alloc();
}

void kpGaggle::FreeCells::operator()(kpData* cells) const { std::free(cells); }

void kpGaggle::Delete() { delete this; }

void kpGaggle::CheckIndex(int32_t index) const {
  if (index < 0 || index >= count_) {
    // The language counts items from 1; computed wide so index -1 .. INT32_MAX all fit.
    kpRaiseGaggleError(kpGaggleNoItem, std::to_string(static_cast<int64_t>(index) + 1));
  }
}

kpData* kpGaggle::GetItem(int32_t index) {
  CheckIndex(index);
  return items_.get() + index;
}

int32_t kpGaggle::SetItem(int32_t index, const kpData* cell) {
  CheckIndex(index);
  // Tested after the index, so a bad index raises even when the cell is null.
  if (!cell) return -2;
  items_.get()[index].Copy(*cell);
  return 0;
}

std::string kpGaggle::Describe() const {
  return kpTranslator::InterfaceString(473) + " " + platform::FormatDecimal(count_) + " " +
         kpTranslator::InterfaceString(count_ == 1 ? 474 : 475);
}
