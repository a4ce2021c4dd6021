// kpLanguageTable: all texts of one language: error strings, interface
// strings and the command catalogue. The table of language 1 is built in; any
// other language is read from "runtime.txt", "intrface.txt" and "IWiz.txt" in
// its folder (file names found without regard to case).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "translator/command_catalogue.h"

class kpLanguageFileReader;

// One string table: a number of slots, some of which hold a text. Stored
// sparsely, so a file's slot count never drives an allocation.
class kpStringSlots {
 public:
  int32_t Count() const { return count_; }
  void Reset(int32_t count);
  // Sets the slot's text; an id outside 0 to count - 1 is dropped.
  void Set(int32_t id, std::string text);
  // The slot's text, or null for an empty slot or an id outside the slots.
  const std::string* Find(int32_t id) const;

 private:
  int32_t count_ = 0;
  std::unordered_map<int32_t, std::string> texts_;
};

class kpLanguageTable {
 public:
  // The built-in table of language 1, always valid.
  kpLanguageTable();
  // Reads the three files of `folder`; invalid when any is missing or broken.
  kpLanguageTable(int32_t language, const std::string& folder);

  bool IsValid() const { return valid_ != 0; }
  int32_t Language() const { return language_; }

  const std::string* GetErrorString(int32_t id) const { return error_strings_.Find(id); }
  const std::string* GetInterfaceString(int32_t id) const { return interface_strings_.Find(id); }
  int32_t NumErrorStrings() const { return error_strings_.Count(); }
  int32_t NumInterfaceStrings() const { return interface_strings_.Count(); }

  // Null when "IWiz.txt" was not found (such a table is never valid).
  const kpCommandCatalogue* Catalogue() const { return catalogue_.get(); }
  // The catalogue's version, or -1.0 without a catalogue.
  float GetVersion() const;

  // The command getters: the field of the record of that id ("" without one).
  const std::string& GetCommandName(int32_t id) const { return Command(id).name; }
  const std::string& GetCommandWhatItDoes(int32_t id) const { return Command(id).what_it_does; }
  const std::string& GetCommandACIs(int32_t id) const { return Command(id).ac_is; }
  const std::string& GetCommandDataItNeeds(int32_t id) const { return Command(id).data_it_needs; }
  const std::string& GetCommandLabel1(int32_t id) const { return Command(id).label1; }
  const std::string& GetCommandLabel2(int32_t id) const { return Command(id).label2; }
  const std::string& GetCommandExample(int32_t id) const { return Command(id).example; }
  int32_t FindCommandID(std::string_view name) const;
  int32_t HighestCommandID() const;

  int32_t GetNumCategories() const;
  // Outside the range: "", 0 and -1.
  const std::string& GetCategoryName(int32_t category) const;
  int32_t GetNumCommandsInCategory(int32_t category) const;
  int32_t GetIthCommandInCategory(int32_t category, int32_t position) const;

 private:
  const kpCatalogueCommand& Command(int32_t id) const;

  void BuildErrorStrings();
  void BuildInterfaceStrings();
  void BuildCategories();
  void BuildCommands();

  // Each reader step clears the valid flag on failure; nothing sets it back.
  void LoadStringFile(const std::string& folder, std::string_view file_name, kpStringSlots& slots);
  void ReadStringPairs(kpLanguageFileReader& reader, kpStringSlots& slots);
  void LoadCommandCatalogue(const std::string& folder);
  bool ReadCatalogue(kpLanguageFileReader& reader);
  bool ReadCatalogueHeader(kpLanguageFileReader& reader);
  bool ReadCategories(kpLanguageFileReader& reader);
  bool ReadSubCategories(kpLanguageFileReader& reader);
  bool ReadCommands(kpLanguageFileReader& reader);

  int32_t language_ = 1;
  kpStringSlots error_strings_;
  kpStringSlots interface_strings_;
  std::unique_ptr<kpCommandCatalogue> catalogue_;
  int32_t valid_ = 1;
};
