/*
 * Holds one language's commands and categories and answers lookups by id, index and name. Commands
 * live in a map ordered by id, categories in a vector in the order they were added, with a second
 * map from name to first index. First-section records must be added in file order, since
 * separator_seen_ decides which become top groups, and a category must exist before
 * AddToCategories can name it.
 */
#include "translator/command_catalogue.h"

#include <algorithm>

#include "translator/language_file_reader.h"

namespace {

const kpCatalogueCommand& EmptyCommand() {
  static const kpCatalogueCommand empty;
  return empty;
}

// The most records reserved ahead for an announced count.
constexpr int32_t kMaxReservedCategories = 1024;

}  // namespace

kpCommandCatalogue::kpCommandCatalogue(int32_t highest_command_id) : highest_command_id_(highest_command_id) {}

const kpCatalogueCommand& kpCommandCatalogue::Command(int32_t id) const {
  const auto found = commands_.find(id);
  return found == commands_.end() ? EmptyCommand() : found->second;
}

kpCatalogueCommand* kpCommandCatalogue::MutableCommand(int32_t id) {
  if (id < 0 || id > highest_command_id_) return nullptr;
  // Asking for an id creates its record, with empty texts until the caller fills them in.
  return &commands_[id];
}

int32_t kpCommandCatalogue::FindCommandID(std::string_view name) const {
  // The map runs in id order, so the first match is the lowest id. Ids
  // without a record have the empty name.
  if (name.empty()) {
    // The lowest id without a record, or with an empty name.
    int64_t next = 0;
    // Walks the ids until one is skipped: with named records 0, 1 and 3, next is 2 when 3 comes
    // up, and 2 is returned. The 64-bit next cannot overflow after the largest id.
    for (const auto& [id, command] : commands_) {
      if (id != next) break;
      if (command.name.empty()) return id;
      next = int64_t{id} + 1;
    }
    return next <= highest_command_id_ ? static_cast<int32_t>(next) : -1;
  }
  for (const auto& [id, command] : commands_) {
    if (command.name == name) return id;
  }
  return -1;
}

void kpCommandCatalogue::AddRecord(kpCatalogueCategory record) {
  const int32_t index = NumCategories();
  // try_emplace leaves an existing entry alone, so a repeated name keeps its first index. It has
  // to run before the record is moved from.
  first_category_of_name_.try_emplace(record.name, index);
  categories_.push_back(std::move(record));
}

void kpCommandCatalogue::AddFirstSectionRecord(std::string name) {
  kpCatalogueCategory record;
  if (name.find("____") != std::string::npos) {
    record.separator = 1;
    separator_seen_ = true;
  } else {
    record.top_group = separator_seen_ ? 0 : 1;
  }
  record.name = std::move(name);
  AddRecord(std::move(record));
}

void kpCommandCatalogue::AddSubCategory(std::string name) {
  kpCatalogueCategory record;
  record.sub_category = 1;
  record.name = std::move(name);
  AddRecord(std::move(record));
}

void kpCommandCatalogue::ReserveCategories(int32_t count) {
  categories_.reserve(static_cast<size_t>(std::clamp(count, 0, kMaxReservedCategories)));
}

const kpCatalogueCategory* kpCommandCatalogue::Category(int32_t index) const {
  if (index < 0 || index >= NumCategories()) return nullptr;
  return &categories_[static_cast<size_t>(index)];
}

int32_t kpCommandCatalogue::FindCategory(std::string_view name) const {
  const auto found = first_category_of_name_.find(std::string(name));
  return found == first_category_of_name_.end() ? -1 : found->second;
}

void kpCommandCatalogue::AddToCategories(std::string_view list, int32_t id) {
  // A blank list stops here, or its one empty piece would be looked up as a category name.
  if (TrimBoth(list).empty()) return;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string_view piece = TrimBoth(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
    // An unknown piece gives -1, which AddToCategory ignores. A name listed twice adds the id
    // twice.
    AddToCategory(FindCategory(piece), id);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

void kpCommandCatalogue::AddToCategory(int32_t index, int32_t id) {
  if (index < 0 || index >= NumCategories()) return;
  categories_[static_cast<size_t>(index)].commands.push_back(id);
}
