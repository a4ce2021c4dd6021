// The command ids of the language and what the system knows of each: its
// command class, its family and its flags, all made from the one command
// table, engine/command_table.def. A marker line (and an empty instruction
// line) carries the id -1.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// What a command's row says of it (combined with |).
enum kpCommandFlag : uint32_t {
  kpStampsName = 1,      // a run-time error that leaves the command names it
  kpNotSteppedOver = 2,  // the debugger's step refuses it (it waits for the program's input or wakes)
  kpEndsSlice = 4,       // it ends its process's slice when it changes what the playground shows
};

// The families of commands, named after the files that hold them.
enum class kpCommandFamily : int32_t {
  Boolean,
  Compare,
  Number,
  String,
  Jump,
  Loop,
  Task,
  Misc,
  Gaggle,
  File,
  Playground,
  Object,
  Sound,
  Conversation,
  Goal,
};

enum kpCommandId : int32_t {
  kpCmdMarkerLine = -1,
#define KP_COMMAND_ROW(id, name, class_name, family, flags) kpCmd##name = id,
#include "engine/command_table.def"
#undef KP_COMMAND_ROW
};

struct kpCommandRow {
  int32_t id;
  const char* class_name;
  kpCommandFamily family;
  uint32_t flags;
};

// The rows of the table, in id order.
inline constexpr kpCommandRow kpCommandRows[] = {
#define KP_COMMAND_ROW(id, name, class_name, family, flags) {id, #class_name, kpCommandFamily::family, flags},
#include "engine/command_table.def"
#undef KP_COMMAND_ROW
};

// The highest id of the table: the factory's id table runs from 0 to it.
inline constexpr int32_t kpHighestCommandId = kpCommandRows[std::size(kpCommandRows) - 1].id;

// The row of the class of that name; null when no row names it.
constexpr const kpCommandRow* kpCommandRowOfClass(std::string_view class_name) {
  for (const kpCommandRow& row : kpCommandRows) {
    if (class_name == row.class_name) return &row;
  }
  return nullptr;
}

// The row of an id; null for id 0, an unassigned id and any number outside 1 to 101.
const kpCommandRow* kpCommandRowOfId(int32_t id);

// The name of the command class registered for an id; null when the id has no row.
const char* kpCommandClassNameForId(int32_t id);
