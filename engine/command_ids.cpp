/*
 * Builds an array from id to table row at compile time, so a lookup by id is a range check and one
 * index. The assertions stop the build when the rows, the class names or the built-in catalogue
 * disagree.
 */
#include "engine/command_ids.h"

#include <array>
#include <iterator>

#include "translator/builtin_commands.h"

namespace {

constexpr std::array<const kpCommandRow*, kpHighestCommandId + 1> MakeIndex() {
  std::array<const kpCommandRow*, kpHighestCommandId + 1> index{};
  // Ids without a row keep the null of the empty array.
  for (const kpCommandRow& row : kpCommandRows) index[static_cast<size_t>(row.id)] = &row;
  return index;
}

constexpr std::array<const kpCommandRow*, kpHighestCommandId + 1> kIndex = MakeIndex();

constexpr bool RowsAreInIdOrderWithinRange() {
  int32_t previous = 0;
  for (const kpCommandRow& row : kpCommandRows) {
    // Starting from 0, this refuses id 0, negative ids and repeats: a second row with id 3 fails
    // because 3 <= 3.
    if (row.id <= previous || row.id > kpHighestCommandId) return false;
    previous = row.id;
  }
  return true;
}
static_assert(RowsAreInIdOrderWithinRange(), "the command table's rows go by rising id, from 1 to 101");

constexpr bool EachClassHasOneRow() {
  for (const kpCommandRow& row : kpCommandRows) {
    // The lookup returns the first row with the name, so a second row of the same class gets
    // another row's address and fails.
    if (kpCommandRowOfClass(row.class_name) != &row) return false;
  }
  return true;
}
static_assert(EachClassHasOneRow(), "each command class makes the command of one id");

constexpr bool CatalogueDescribes(int32_t id) {
  for (const kpBuiltinCommand& command : kBuiltinCommands) {
    if (command.id == id) return true;
  }
  return false;
}

// The catalogue describes exactly the ids that have a command, each once.
constexpr bool TableMatchesCatalogue() {
  for (const kpCommandRow& row : kpCommandRows) {
    if (!CatalogueDescribes(row.id)) return false;
  }
  for (const kpBuiltinCommand& command : kBuiltinCommands) {
    if (command.id < 1 || command.id > kpHighestCommandId || kIndex[static_cast<size_t>(command.id)] == nullptr) {
      return false;
    }
  }
  // The loops test membership only. Row ids are distinct, so equal sizes rule out an id listed
  // twice in the catalogue.
  return std::size(kBuiltinCommands) == std::size(kpCommandRows);
}
static_assert(TableMatchesCatalogue(), "the command table and the built-in catalogue name the same command ids");

}  // namespace

const kpCommandRow* kpCommandRowOfId(int32_t id) {
  // Tested before the cast, which would turn -1 into a huge index.
  if (id < 1 || id > kpHighestCommandId) return nullptr;
  return kIndex[static_cast<size_t>(id)];
}

const char* kpCommandClassNameForId(int32_t id) {
  const kpCommandRow* row = kpCommandRowOfId(id);
  return row != nullptr ? row->class_name : nullptr;
}
