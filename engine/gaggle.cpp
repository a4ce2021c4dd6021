#include "engine/gaggle.h"

#include "engine/gaggle_errors.h"
#include "platform/text.h"
#include "translator/translator.h"

kpGaggle::kpGaggle(int32_t count) : count_(count) {
  if (count_ >= 1) items_ = std::make_unique<kpData[]>(static_cast<size_t>(count_));
}

void kpGaggle::Delete() { delete this; }

void kpGaggle::CheckIndex(int32_t index) const {
  if (index < 0 || index >= count_) {
    // The language counts items from 1; computed wide so index -1 .. INT32_MAX all fit.
    kpRaiseGaggleError(kpGaggleNoItem, std::to_string(static_cast<int64_t>(index) + 1));
  }
}

kpData* kpGaggle::GetItem(int32_t index) {
  CheckIndex(index);
  return &items_[static_cast<size_t>(index)];
}

int32_t kpGaggle::SetItem(int32_t index, const kpData* cell) {
  CheckIndex(index);
  if (!cell) return -2;
  items_[static_cast<size_t>(index)].Copy(*cell);
  return 0;
}

std::string kpGaggle::Describe() const {
  return kpTranslator::InterfaceString(473) + " " + platform::FormatDecimal(count_) + " " +
         kpTranslator::InterfaceString(count_ == 1 ? 474 : 475);
}
