/*
 * Builds the texts of one language, either from compiled-in data or from three text files, and
 * then answers lookups by number. Both ways fill the same members, two sparse string tables and a
 * command catalogue, so the lookups need not know where a table came from. The file route reads
 * each file front to back, one meaningful line at a time, and records a failure in the valid flag
 * without stopping the other files. The catalogue object has to exist before categories or
 * commands are added, and the lookups cope with its absence.
 */
#include "translator/language_table.h"

#include "platform/files.h"
#include "translator/builtin_catalogue.h"
#include "translator/builtin_strings.h"
#include "translator/language_file_reader.h"

namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

constexpr std::string_view kErrorFile = "runtime.txt";
constexpr std::string_view kInterfaceFile = "intrface.txt";
constexpr std::string_view kCatalogueFile = "IWiz.txt";
// The end markers must match a whole line once trailing white space is gone, case and leading
// blanks included. "End of Categories" would be stored as a category name.
constexpr std::string_view kEndOfCategories = "END OF CATEGORIES";
constexpr std::string_view kEndOfSubCategories = "END OF SUB-CATEGORIES";
constexpr std::string_view kEndOfCommands = "END OF INSTRUCTION WIZARD COMMANDS";

// Opens a file of the language folder, its name found without regard to case.
std::unique_ptr<std::istream> OpenLanguageFile(const std::string& folder, std::string_view name) {
  const std::optional<std::string> path = platform::FindFileNoCase(folder, name);
  if (!path) return nullptr;
  return OpenTextFile(*path);
}

}  // namespace

// ---- kpStringSlots ----

void kpStringSlots::Reset(int32_t count) {
  count_ = count;
  texts_.clear();
}

void kpStringSlots::Set(int32_t id, std::string text) {
  if (id < 0 || id >= count_) return;
  // A repeated id overwrites the earlier text, so the last of two pairs in a file wins.
  texts_[id] = std::move(text);
}

const std::string* kpStringSlots::Find(int32_t id) const {
  if (id < 0 || id >= count_) return nullptr;
  const auto found = texts_.find(id);
  // The pointer leads into the map. Adding other ids does not move the string, but Reset destroys
  // it.
  return found == texts_.end() ? nullptr : &found->second;
}

// ---- The built-in table ----

kpLanguageTable::kpLanguageTable() {
  BuildErrorStrings();
  BuildInterfaceStrings();
  // Both catalogue steps below dereference this object, so it has to be made first.
  catalogue_ = std::make_unique<kpCommandCatalogue>(kBuiltinHighestCommandID);
  BuildCategories();
  BuildCommands();
  language_ = 1;
}

void kpLanguageTable::BuildErrorStrings() {
  error_strings_.Reset(kBuiltinErrorSlots);
  for (const kpBuiltinText& entry : BuiltinErrorStrings()) error_strings_.Set(entry.id, entry.text);
}

void kpLanguageTable::BuildInterfaceStrings() {
  interface_strings_.Reset(kBuiltinInterfaceSlots);
  for (const kpBuiltinText& entry : BuiltinInterfaceStrings()) interface_strings_.Set(entry.id, entry.text);
}

void kpLanguageTable::BuildCategories() {
  catalogue_->ReserveCategories(static_cast<int32_t>(BuiltinCategories().size()));
  for (const kpBuiltinCategory& category : BuiltinCategories()) {
    if (category.sub_category) {
      catalogue_->AddSubCategory(category.name);
    } else {
      catalogue_->AddFirstSectionRecord(category.name);
    }
  }
}

void kpLanguageTable::BuildCommands() {
  catalogue_->SetVersion(kBuiltinCatalogueVersion);
  for (const kpBuiltinCommand& entry : BuiltinCommands()) {
    // The result is used unchecked, so each built-in id must have a record within
    // kBuiltinHighestCommandID. ReadCommands does test for null, because its ids come from a file.
    kpCatalogueCommand* command = catalogue_->MutableCommand(entry.id);
    *command = {entry.name,   entry.what_it_does, entry.ac_is,  entry.data_it_needs,
                entry.label1, entry.label2,       entry.example};
    for (const int8_t category : entry.categories) {
      // The first negative entry ends the list: 3, 7, -1 puts the command into categories 3 and 7.
      if (category < 0) break;
      catalogue_->AddToCategory(category, entry.id);
    }
  }
}

// ---- A table read from files ----

kpLanguageTable::kpLanguageTable(int32_t language, const std::string& folder) {
  // All three loads run even when an earlier one fails, so an invalid table can still be partly
  // filled.
  valid_ = 1;
  LoadStringFile(folder, kErrorFile, error_strings_);
  LoadStringFile(folder, kInterfaceFile, interface_strings_);
  LoadCommandCatalogue(folder);
  language_ = language;
}

void kpLanguageTable::LoadStringFile(const std::string& folder, std::string_view file_name, kpStringSlots& slots) {
  const std::unique_ptr<std::istream> file = OpenLanguageFile(folder, file_name);
  if (!file) {
    valid_ = 0;
    return;
  }
  // The reader keeps only a reference to the stream, so the file object must outlive it.
  kpLanguageFileReader reader(*file);
  ReadStringPairs(reader, slots);
}

// Reads a count line, then an id line and a text line in turn. The count limits both the ids and
// the number of pairs: with 3, at most three pairs are read and only ids 0 to 2 are kept. Blank
// lines are skipped, so a text left empty in the file would be replaced by the next meaningful
// line.
void kpLanguageTable::ReadStringPairs(kpLanguageFileReader& reader, kpStringSlots& slots) {
  // A file without its count line, or with a negative count, is broken.
  const std::optional<int32_t> count = reader.ReadNumberLine();
  if (!count || *count < 0) {
    valid_ = 0;
    return;
  }
  slots.Reset(*count);
  for (int32_t pair = 0; pair < *count; ++pair) {
    const std::optional<int32_t> id = reader.ReadNumberLine();
    if (!id) return;  // the end where an id is due: the rest stays empty
    std::optional<std::string> text = reader.ReadStringLine();
    if (!text) {
      valid_ = 0;  // the end where a text is due
      return;
    }
    // A pair whose id is out of range is dropped here but still uses up one of the counted pairs.
    slots.Set(*id, std::move(*text));
  }
}

void kpLanguageTable::LoadCommandCatalogue(const std::string& folder) {
  const std::unique_ptr<std::istream> file = OpenLanguageFile(folder, kCatalogueFile);
  if (!file) {
    valid_ = 0;
    return;
  }
  kpLanguageFileReader reader(*file);
  if (!ReadCatalogue(reader)) valid_ = 0;
}

// The order is that of the file, since each step goes on where the last one stopped. The header
// step creates the catalogue, and the short circuit keeps the later steps from running without it.
bool kpLanguageTable::ReadCatalogue(kpLanguageFileReader& reader) {
  return ReadCatalogueHeader(reader) && ReadCategories(reader) && ReadSubCategories(reader) && ReadCommands(reader);
}

bool kpLanguageTable::ReadCatalogueHeader(kpLanguageFileReader& reader) {
  // All six lines must be present, but only the third (index 2, the name) and the fifth (index 4,
  // the version) are used.
  std::optional<std::string> lines[6];
  for (auto& line : lines) {
    line = reader.ReadStringLine();
    if (!line) return false;
  }
  const std::optional<int32_t> highest = reader.ReadNumberLine();
  // A negative highest command id leaves no room for any command.
  if (!highest || *highest < 0) return false;
  // Created only after the whole header has been read, so a broken header leaves no catalogue,
  // while a failure further on leaves a partial one.
  catalogue_ = std::make_unique<kpCommandCatalogue>(*highest);
  catalogue_->SetHeaderName(std::move(*lines[2]));
  catalogue_->SetVersion(ParseVersion(*lines[4]));
  return true;
}

bool kpLanguageTable::ReadCategories(kpLanguageFileReader& reader) {
  // This line has to be there, but its text is ignored.
  if (!reader.ReadStringLine()) return false;
  const std::optional<int32_t> count = reader.ReadNumberLine();
  if (!count || *count < 0) return false;
  // The count serves only to reserve. The end marker alone stops the loop, so a count of 5
  // followed by 7 names still adds all 7.
  catalogue_->ReserveCategories(*count);
  while (true) {
    std::optional<std::string> line = reader.ReadStringLine();
    if (!line) return false;
    if (*line == kEndOfCategories) return true;
    catalogue_->AddFirstSectionRecord(std::move(*line));
  }
}

// Unlike the categories, this section has neither a leading line nor a count; names simply follow
// until the marker.
bool kpLanguageTable::ReadSubCategories(kpLanguageFileReader& reader) {
  while (true) {
    std::optional<std::string> line = reader.ReadStringLine();
    if (!line) return false;
    if (*line == kEndOfSubCategories) return true;
    catalogue_->AddSubCategory(std::move(*line));
  }
}

// Each command takes nine meaningful lines: name, id, category list and six help texts. The end
// marker is recognised only where a name is due. If a group lacks one line, the next group's name
// is taken as its last text and everything after it shifts.
bool kpLanguageTable::ReadCommands(kpLanguageFileReader& reader) {
  while (true) {
    std::optional<std::string> name = reader.ReadStringLine();
    if (!name) return false;
    if (*name == kEndOfCommands) return true;
    const std::optional<int32_t> id = reader.ReadNumberLine();
    if (!id) return false;
    std::optional<std::string> texts[7];  // category list, then the six help texts
    for (auto& text : texts) {
      text = reader.ReadStringLine();
      if (!text) return false;
    }
    // A group whose id lies outside 0 to the highest command id is read and dropped.
    kpCatalogueCommand* command = catalogue_->MutableCommand(*id);
    // Skipping is possible only now that all nine lines are consumed; the next read then starts at
    // a name.
    if (command == nullptr) continue;
    *command = {std::move(*name),     std::move(*texts[1]), std::move(*texts[2]), std::move(*texts[3]),
                std::move(*texts[4]), std::move(*texts[5]), std::move(*texts[6])};
    // Reached only for an id with a record, so a dropped group leaves no trace in the category
    // lists.
    catalogue_->AddToCategories(*texts[0], *id);
  }
}

// ---- Lookups ----

float kpLanguageTable::GetVersion() const { return catalogue_ ? catalogue_->Version() : -1.0f; }

// The shared empty record is static because the getters return references to its fields.
const kpCatalogueCommand& kpLanguageTable::Command(int32_t id) const {
  static const kpCatalogueCommand empty;
  return catalogue_ ? catalogue_->Command(id) : empty;
}

int32_t kpLanguageTable::FindCommandID(std::string_view name) const {
  return catalogue_ ? catalogue_->FindCommandID(name) : -1;
}

// Without a catalogue the -1 makes every id from 1 up count as too high for callers that compare
// against it.
int32_t kpLanguageTable::HighestCommandID() const { return catalogue_ ? catalogue_->HighestCommandID() : -1; }

int32_t kpLanguageTable::GetNumCategories() const { return catalogue_ ? catalogue_->NumCategories() : 0; }

const std::string& kpLanguageTable::GetCategoryName(int32_t category) const {
  const kpCatalogueCategory* record = catalogue_ ? catalogue_->Category(category) : nullptr;
  return record ? record->name : EmptyText();
}

int32_t kpLanguageTable::GetNumCommandsInCategory(int32_t category) const {
  const kpCatalogueCategory* record = catalogue_ ? catalogue_->Category(category) : nullptr;
  return record ? record->CommandCount() : 0;
}

int32_t kpLanguageTable::GetIthCommandInCategory(int32_t category, int32_t position) const {
  const kpCatalogueCategory* record = catalogue_ ? catalogue_->Category(category) : nullptr;
  // Positions count from 0: in a category of three commands, 0 to 2 are answered and 3 gives -1.
  if (record == nullptr || position < 0 || position >= record->CommandCount()) return -1;
  return record->commands[static_cast<size_t>(position)];
}
