/*
 * Interprets the four words of a value cell by its type word: the index word serves as a key into
 * a table, the number word is the value itself. Tables are looked up anew on each call and nothing
 * is cached in the cell, so the same cell can answer differently once other services are current.
 * ToString and FromString are the display and entry forms of a value, and FromString changes at
 * most the one word its type uses.
 */
#include "engine/data.h"

#include "engine/activation_record.h"
#include "engine/gaggle_table.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/string_table.h"
#include "engine/value_services.h"
#include "platform/text.h"

namespace {

// The box table a Box value of that scope names: the task call's own global
// or local boxes; without a call only the global boxes of the current services.
kpNameTable* BoxTableOf(int32_t scope, kpActivationRecord* record) {
  if (record != nullptr) return scope == 0 ? record->GlobalBoxes() : &record->LocalBoxes();
  return scope == 0 ? kpValueServices::Current().GlobalBoxes() : nullptr;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace

int32_t kpData::GetStringExtra(const kpActivationRecord*) const { return type_ == kpTypeString ? number_ : -1; }

// A Number holding -1 gives the same result as a type without a one-word value, so a caller that
// must tell them apart has to check the type as well.
int32_t kpData::GetValue(const kpActivationRecord*) const {
  switch (type_) {
    case kpTypeSound:
    case kpTypeTask:
    case kpTypeObjectType:
      return index_;
    case kpTypeNumber:
    case kpTypeBoolean:
    case kpTypeMarker:
    case kpTypeObject:
      return number_;
    default:
      return -1;
  }
}

kpStringEntry* kpData::GetStringEntry() const {
  if (type_ != kpTypeString) return nullptr;
  const kpHashTable* table = kpValueServices::Current().StringTable();
  return table ? kpStringTable::Entry(*table, index_) : nullptr;
}

const std::string* kpData::GetText() const {
  const kpStringEntry* entry = GetStringEntry();
  return entry ? &entry->text : nullptr;
}

const std::string* kpData::GetPictureName() const {
  if (type_ != kpTypePicture) return nullptr;
  return kpValueServices::Current().PictureName(index_);
}

kpData* kpData::GetBoxValue(kpActivationRecord* record) const {
  if (type_ != kpTypeBox) return nullptr;
  kpNameTable* boxes = BoxTableOf(scope_, record);
  return boxes ? boxes->GetValue(index_) : nullptr;
}

void kpData::SetType(int32_t type) {
  switch (type) {
    case kpTypeString: {
      // Without a string table there is no handle to give: the value stays as it was.
      const int32_t handle = kpStringTable::Intern("");
      if (handle == -1) return;
      type_ = kpTypeString;
      index_ = handle;
      break;
    }
    case kpTypeNumber:
    case kpTypeBoolean:
      // The other words stay, so the number word is simply read in a new way: a Boolean with
      // number 1 becomes the Number 1, and a former String shows whatever its number word held.
      type_ = type;
      break;
    default:
      break;
  }
}

std::string kpData::ToString() const {
  kpValueServices& services = kpValueServices::Current();
  switch (type_) {
    case kpTypeString: {
      const std::string* text = GetText();
      // Quotes inside the text are not escaped; FromString allows for this by taking the last
      // quote as the closing one.
      return text ? Quoted(*text) : std::string("<unknown>");
    }
    case kpTypePicture: {
      const std::string* name = services.PictureName(index_);
      return name ? Quoted(*name) : std::string("<unknown>");
    }
    case kpTypeSound:
      return Quoted(services.SoundName(index_));
    case kpTypeBox:
      return "Some box.";
    case kpTypeNumber:
      return platform::FormatDecimal(number_);
    case kpTypeBoolean:
      return number_ != 0 ? "TRUE" : "FALSE";
    case kpTypeMarker:
      return "Some label.";
    case kpTypeTask:
      return "Some task.";
    case kpTypeObject:
      return "Some object.";
    case kpTypeObjectType: {
      const std::string* name = services.ObjectTypeName(index_);
      return name ? *name : std::string("<unknown>");
    }
    case kpTypeGaggle: {
      const kpGaggleTable* gaggles = services.GaggleTable();
      return gaggles ? gaggles->Describe(index_) : kpGaggleTable::UnknownDescription();
    }
    default:
      return "<unknown>";
  }
}

void kpData::FromString(std::string_view text) {
  kpValueServices& services = kpValueServices::Current();
  switch (type_) {
    case kpTypeString: {
      if (text.empty() || text.front() != '"') return;
      // Text after the last quote is ignored and inner quotes are kept: for "a"b" x the last quote
      // is at position 4, so substr(1, 3) yields a"b.
      const size_t closing = text.find_last_of('"');
      // Position 0 means the opening quote is the only one; the old value is then kept. An empty
      // pair of quotes has its closing quote at 1 and gives the empty text.
      if (closing == 0) return;
      const int32_t handle = kpStringTable::Intern(text.substr(1, closing - 1));
      if (handle != -1) index_ = handle;
      break;
    }
    case kpTypePicture:
      index_ = services.FindPicture(text);
      break;
    case kpTypeSound: {
      int32_t handle = 0;
      // A result of 0 counts as found. Otherwise the old handle is not kept but replaced by 0,
      // which stands for no sound.
      index_ = services.FindSound(text, &handle) == 0 ? handle : 0;
      break;
    }
    case kpTypeNumber:
      number_ = platform::ParseDecimal(text);
      break;
    case kpTypeBoolean:
      // The match is exact and case-sensitive; any other text leaves the number word as it was.
      if (text == "TRUE") {
        number_ = 1;
      } else if (text == "FALSE") {
        number_ = 0;
      }
      break;
    case kpTypeTask:
      index_ = services.FindTask(text);
      break;
    case kpTypeObjectType:
      index_ = services.FindObjectType(text);
      break;
    default:
      break;
  }
}
