// kpData: the value cell of the run time. The AC of every task call, every box,
// every gaggle item, every parameter binding and every parsed operand is one.
// Four signed 32-bit words: scope (for a Box value: 0 global box, any other
// value a local box of the task call given to the operation), the type code
// (kpDataType), a handle or index, and a number; what the last two mean
// depends on the type (engine/data_type.h).
//
// A cell owns nothing: the texts, sounds, boxes, tasks, objects and gaggles it
// names belong to their tables. A box is looked up in the boxes of the task
// call given (its global boxes for scope 0); the other tables through the
// current kpValueServices (engine/value_services.h). Without them every such
// lookup answers as for an unknown index. No operation of the cell throws or
// shows a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data_type.h"

class kpActivationRecord;
class kpStringEntry;

class kpData {
 public:
  // All four words 0: the empty value.
  kpData() = default;
  kpData(int32_t type, int32_t index, int32_t number, int32_t scope)
      : scope_(scope), type_(type), index_(index), number_(number) {}

  // Writes all four words (scope last). Boolean true: Set(8, 0, 1, 1); a Number n: Set(5, 0, n, 1).
  void Set(int32_t type, int32_t index, int32_t number, int32_t scope) {
    scope_ = scope;
    type_ = type;
    index_ = index;
    number_ = number;
  }
  // Copies all four words of another cell.
  void Copy(const kpData& other) { *this = other; }

  int32_t GetType() const { return type_; }
  int32_t GetIndex() const { return index_; }
  int32_t GetScope() const { return scope_; }
  int32_t GetNumber() const { return number_; }

  // The number word of a String value (the picture index of a picture
  // operand); -1 for any other type.
  int32_t GetStringExtra(const kpActivationRecord* record = nullptr) const;

  // ---- The value in the form the commands use ----
  // The one-word value: the index word of a Sound, Task or ObjectType; the
  // number word of a Number, Boolean, Marker or Object. -1 for every other
  // type: a String, Picture or Box value is read with GetText, GetPictureName
  // or GetBoxValue; a gaggle's number with GetIndex.
  int32_t GetValue(const kpActivationRecord* record = nullptr) const;
  // String: the string-table entry of the handle; null for any other type or
  // when the handle names no entry (or no run time is there).
  kpStringEntry* GetStringEntry() const;
  // String: the entry's text; null as for GetStringEntry.
  const std::string* GetText() const;
  // Picture: the name of the picture at that index; null for any other type or
  // an index that names no picture.
  const std::string* GetPictureName() const;
  // Box: the box's own value cell (not resolved further); the record's global
  // boxes for scope 0 (the current services' without a record), else the
  // record's local boxes. Null for any other type, an index that names no
  // box, or a local box without a record.
  kpData* GetBoxValue(kpActivationRecord* record) const;

  // The debugger's change of type: 1 makes the value the empty text; 5 and 8
  // change only the type word; any other code changes nothing.
  void SetType(int32_t type);

  // The display text of the value (debugger: boxes, AC, gaggle items).
  std::string ToString() const;
  // Sets the value from a text by the cell's current type; the type never changes.
  void FromString(std::string_view text);

  friend bool operator==(const kpData&, const kpData&) = default;

 private:
  int32_t scope_ = 0;
  int32_t type_ = 0;
  int32_t index_ = 0;
  int32_t number_ = 0;
};
