// The command catalogue of one language: a name and six help texts per
// command id, and the category records (categories, separators and
// sub-categories) that group the commands.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The seven texts of one command id; all empty for an id the catalogue does not define.
struct kpCatalogueCommand {
  std::string name;
  std::string what_it_does;
  std::string ac_is;
  std::string data_it_needs;
  std::string label1;
  std::string label2;
  std::string example;
};

struct kpCatalogueCategory {
  std::string name;
  int32_t separator = 0;     // 1 for a first-section record whose name contains "____"
  int32_t sub_category = 0;  // 1 for a record of the second section
  int32_t top_group = 0;     // 1 for a first-section category before the section's first separator
  std::vector<int32_t> commands;  // in the order the commands were added

  int32_t CommandCount() const { return static_cast<int32_t>(commands.size()); }
};

class kpCommandCatalogue {
 public:
  explicit kpCommandCatalogue(int32_t highest_command_id);

  int32_t HighestCommandID() const { return highest_command_id_; }
  float Version() const { return version_; }
  void SetVersion(float version) { version_ = version; }
  const std::string& HeaderName() const { return header_name_; }
  void SetHeaderName(std::string name) { header_name_ = std::move(name); }

  // The record of an id; the empty record for an id without texts or outside
  // 0 to the highest command id.
  const kpCatalogueCommand& Command(int32_t id) const;
  // The record of an id in 0 to the highest command id, made when missing; null outside.
  kpCatalogueCommand* MutableCommand(int32_t id);
  // The lowest id whose name equals the name byte for byte, or -1.
  int32_t FindCommandID(std::string_view name) const;

  // Adds a record of the first section: a separator when its name contains
  // "____", else a category, a top group while no separator has come yet.
  void AddFirstSectionRecord(std::string name);
  // Adds a record of the second section (a sub-category).
  void AddSubCategory(std::string name);
  // Room for the announced number of records (the reservation is capped;
  // records beyond it are still kept).
  void ReserveCategories(int32_t count);

  int32_t NumCategories() const { return static_cast<int32_t>(categories_.size()); }
  // The record at an index, or null outside 0 to count - 1.
  const kpCatalogueCategory* Category(int32_t index) const;
  // The index of the first record whose name equals the name byte for byte, or -1.
  int32_t FindCategory(std::string_view name) const;
  // Cuts the list at its commas and appends the id to every record that a
  // piece (white space trimmed on both sides) names; other pieces are ignored.
  void AddToCategories(std::string_view list, int32_t id);
  // Appends the id to the record at an index (ignored outside the range).
  void AddToCategory(int32_t index, int32_t id);

 private:
  void AddRecord(kpCatalogueCategory record);

  std::string header_name_;
  float version_ = 0.0f;
  int32_t highest_command_id_;
  // Stored sparsely: a file's highest command id never drives an allocation.
  std::map<int32_t, kpCatalogueCommand> commands_;
  std::vector<kpCatalogueCategory> categories_;
  std::unordered_map<std::string, int32_t> first_category_of_name_;
  bool separator_seen_ = false;
};
