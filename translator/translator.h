// kpTranslator: every text of the system by number and language (error
// strings, interface strings and the command catalogue). Language 1 is built
// in; other languages are read on demand from their language folder. There is
// one translator per process, created by ml_InitTranslator and never deleted.
//
// The rest of the run time asks for its own messages through the static
// lookups ErrorString, InterfaceString and CommandName: they use the current
// language, and before the translator exists they answer from the built-in
// language without creating it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class kpLanguageTable;

class kpTranslator {
 public:
  // The language number that means "the current language".
  static constexpr int32_t kCurrentLanguage = -1;

  explicit kpTranslator(std::string_view install_folder);
  ~kpTranslator();
  kpTranslator(const kpTranslator&) = delete;
  kpTranslator& operator=(const kpTranslator&) = delete;

  // ---- The process-wide translator ----
  // Null until Create has run.
  static kpTranslator* Instance();
  // Creates the translator with the install folder on the first call; later
  // calls return the one already made and change nothing.
  static kpTranslator& Create(std::string_view install_folder);

  // ---- The run time's own texts, in the current language ----
  // The empty text stands for "no text" (after the "BUG!" box for string ids).
  static const std::string& ErrorString(int32_t id);
  static const std::string& InterfaceString(int32_t id);
  static const std::string& CommandName(int32_t id);

  // ---- Lookups by language (the language rule: -1 the current language,
  // any other number becomes the current one) ----
  // Null when the id has no text; the "BUG!" box has been shown then.
  const std::string* GetErrorString(int32_t id, int32_t language);
  const std::string* GetInterfaceString(int32_t id, int32_t language);
  // The empty text for an id without a command.
  const std::string& GetCommandName(int32_t id, int32_t language);
  const std::string& GetCommandWhatItDoes(int32_t id, int32_t language);
  const std::string& GetCommandACIs(int32_t id, int32_t language);
  const std::string& GetCommandDataItNeeds(int32_t id, int32_t language);
  const std::string& GetCommandLabel1(int32_t id, int32_t language);
  const std::string& GetCommandLabel2(int32_t id, int32_t language);
  const std::string& GetCommandExample(int32_t id, int32_t language);
  // The lowest id whose name equals `name` byte for byte, or -1.
  int32_t GetCommandID(std::string_view name, int32_t language);
  int32_t GetNumCategories(int32_t language);
  // Out of range: the empty text, 0 and -1.
  const std::string& GetCategoryName(int32_t category, int32_t language);
  int32_t GetNumCommandsInCategory(int32_t category, int32_t language);
  int32_t GetIthCommandInCategory(int32_t category, int32_t position, int32_t language);

  // 1 when the language loads and its catalogue version is 0.04; else 0 after
  // a message box. Takes the number as it is and leaves the current language.
  int32_t LanguageIsSupported(int32_t language);

  // The table of a language, loading it if need be; null when it cannot be loaded.
  const kpLanguageTable* GetLanguage(int32_t language);
  // Loads, and stores when valid, the table of a language; null when not valid.
  const kpLanguageTable* LoadLanguage(int32_t language);
  // The language folder + "/" + the language's folder name; empty when the
  // number has no folder (every number but 1 and 2).
  std::string GetLanguageFolder(int32_t language) const;
  // "" for 1, "spanish" for 2, null for any other number.
  static const char* GetLanguageFolderName(int32_t language);

  int32_t CurrentLanguage() const { return current_language_; }
  const std::string& LanguageFolder() const { return language_folder_; }

 private:
  // Applies the language rule and returns the language to use for this call.
  int32_t TakeLanguage(int32_t language);
  // The table of a language, or the built-in one when it cannot be loaded.
  const kpLanguageTable& TableWithFallback(int32_t language);
  // The language rule, then the table for a command id; null for an id below
  // 1 or above the catalogue's highest command id.
  const kpLanguageTable* CommandTable(int32_t id, int32_t language);

  std::vector<std::unique_ptr<kpLanguageTable>> tables_;
  int32_t highest_stored_ = -1;
  std::string language_folder_;
  int32_t current_language_ = 1;
};
