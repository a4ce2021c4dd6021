/*
 * Hands out texts by number and language, loading language tables on demand and keeping the valid
 * ones in a vector indexed by language number. A typical lookup first settles the language, which
 * may change the current one for later calls, then picks that language's table or falls back to
 * language 1, and finally asks the table. The static lookups go through the process-wide object
 * once it exists and through a separate built-in table before that. String lookups report a
 * missing text in a message box, while command and category lookups quietly return an empty or
 * out-of-range value.
 */
#include "translator/translator.h"

#include "platform/messages.h"
#include "platform/text.h"
#include "translator/language_table.h"

namespace {

// Compared for exact equality, which works because the version read from a file is also rounded to
// single precision: "0.04" and "0.040" both match, "0.05" does not.
constexpr float kSupportedVersion = 0.04f;
// This and the next two are error string ids, used by LanguageIsSupported for its message box.
constexpr int32_t kAlertCaption = 96;
constexpr int32_t kOldVersionText = 115;
constexpr int32_t kNotSupportedText = 116;

// Assigned only after the constructor has returned, so a static lookup made during construction
// still uses the built-in table.
kpTranslator* g_translator = nullptr;

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

// The built-in table used for the run time's messages before the translator exists.
const kpLanguageTable& BuiltinTable() {
  // Built on first use and separate from the language 1 table that the translator stores for
  // itself.
  static const kpLanguageTable table;
  return table;
}

// The box for a string id without text; afterwards the caller has no text.
void ReportMissingText(int32_t id) {
  const std::string text =
      "Error in Language Files!!!  Please report this bug!" + std::string("\n\rID #") + platform::FormatDecimal(id);
  platform::ShowMessageBox(nullptr, text, "BUG!", platform::kMbOk | platform::kMbIconExclamation);
}

// Passes the text through unchanged, null included. Nothing is remembered, so the box appears
// again on each request for the same missing id.
const std::string* WithReport(const std::string* text, int32_t id) {
  if (text == nullptr) ReportMissingText(id);
  return text;
}

}  // namespace

kpTranslator::kpTranslator(std::string_view install_folder)
    : language_folder_(std::string(install_folder) + "/language") {
  // Fills the slot of language 1 from built-in data, without touching the folder, so that the
  // fallback finds it ready.
  LoadLanguage(1);
  current_language_ = 1;
}

// Defined here because destroying the stored tables needs the complete kpLanguageTable, which the
// header only declares.
kpTranslator::~kpTranslator() = default;

kpTranslator* kpTranslator::Instance() { return g_translator; }

kpTranslator& kpTranslator::Create(std::string_view install_folder) {
  // Never deleted: texts handed out stay valid for the life of the process.
  if (g_translator == nullptr) g_translator = new kpTranslator(install_folder);
  return *g_translator;
}

// ---- The run time's own texts ----

const std::string& kpTranslator::ErrorString(int32_t id) {
  // The member function reports a missing text itself, so only the built-in branch needs
  // WithReport. Either way there is one box.
  const std::string* text = g_translator ? g_translator->GetErrorString(id, kCurrentLanguage)
                                         : WithReport(BuiltinTable().GetErrorString(id), id);
  return text ? *text : EmptyText();
}

const std::string& kpTranslator::InterfaceString(int32_t id) {
  const std::string* text = g_translator ? g_translator->GetInterfaceString(id, kCurrentLanguage)
                                         : WithReport(BuiltinTable().GetInterfaceString(id), id);
  return text ? *text : EmptyText();
}

const std::string& kpTranslator::CommandName(int32_t id) {
  if (g_translator) return g_translator->GetCommandName(id, kCurrentLanguage);
  // Applies the same lower bound as CommandTable, so id 0 gives the empty text before and after
  // the translator exists.
  return id < 1 ? EmptyText() : BuiltinTable().GetCommandName(id);
}

// ---- Languages ----

int32_t kpTranslator::TakeLanguage(int32_t language) {
  if (language == kCurrentLanguage) return current_language_;
  // Stored before anyone knows whether the language loads. After a request for language 7, the
  // current language is 7 although the texts come from language 1.
  current_language_ = language;
  return language;
}

// Decides which languages can be loaded at all, since LoadLanguage refuses a number that gives
// null. The empty name of language 1 is not null and so passes.
const char* kpTranslator::GetLanguageFolderName(int32_t language) {
  switch (language) {
    case 1:
      return "";
    case 2:
      return "spanish";
    default:
      return nullptr;
  }
}

std::string kpTranslator::GetLanguageFolder(int32_t language) const {
  const char* name = GetLanguageFolderName(language);
  if (name == nullptr) return std::string();
  // With the install folder "/app", language 2 gives "/app/language/spanish".
  return language_folder_ + "/" + name;
}

const kpLanguageTable* kpTranslator::GetLanguage(int32_t language) {
  // The range is tested before the cast, as a negative number would become a huge index. The
  // number is taken literally: -1 does not mean the current language here and ends in null.
  if (language >= 0 && language <= highest_stored_ && tables_[static_cast<size_t>(language)]) {
    return tables_[static_cast<size_t>(language)].get();
  }
  return LoadLanguage(language);
}

const kpLanguageTable* kpTranslator::LoadLanguage(int32_t language) {
  // Only 1 and 2 get past this line, which keeps the slot number below valid and the vector small.
  if (GetLanguageFolderName(language) == nullptr) return nullptr;
  std::unique_ptr<kpLanguageTable> table = language == 1
                                               ? std::make_unique<kpLanguageTable>()
                                               : std::make_unique<kpLanguageTable>(language, GetLanguageFolder(language));
  if (!table->IsValid()) return nullptr;  // nothing stored: the next request reads the files again
  const size_t slot = static_cast<size_t>(language);
  // Storing language 2 needs three slots, and slot 0 stays empty. Growing moves only the owning
  // pointers, so table addresses already handed out remain good.
  if (tables_.size() < slot + 1) tables_.resize(slot + 1);
  tables_[slot] = std::move(table);
  if (language > highest_stored_) highest_stored_ = language;
  return tables_[slot].get();
}

const kpLanguageTable& kpTranslator::TableWithFallback(int32_t language) {
  const kpLanguageTable* table = GetLanguage(language);
  if (table == nullptr) table = GetLanguage(1);
  // The last resort lets the function return a reference in every case.
  return table ? *table : BuiltinTable();
}

// ---- Strings ----

const std::string* kpTranslator::GetErrorString(int32_t id, int32_t language) {
  // The fallback works for whole tables, not single texts: an id missing from a loaded language 2
  // is reported, not looked up in language 1.
  const kpLanguageTable& table = TableWithFallback(TakeLanguage(language));
  return WithReport(table.GetErrorString(id), id);
}

const std::string* kpTranslator::GetInterfaceString(int32_t id, int32_t language) {
  const kpLanguageTable& table = TableWithFallback(TakeLanguage(language));
  return WithReport(table.GetInterfaceString(id), id);
}

// ---- Commands ----

const kpLanguageTable* kpTranslator::CommandTable(int32_t id, int32_t language) {
  // Comes before the id test, so even a call with a bad id changes the current language.
  const int32_t used = TakeLanguage(language);
  if (id < 1) return nullptr;
  const kpLanguageTable& table = TableWithFallback(used);
  // The limit is that of the table in use, which after a fallback is language 1. With a highest id
  // of 200, 200 passes and 201 gives null.
  return id > table.HighestCommandID() ? nullptr : &table;
}

// This getter and the six after it differ only in the field they return. The reference points into
// the stored table or to the shared empty text, so callers should copy it if they want to change
// it.
const std::string& kpTranslator::GetCommandName(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandName(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandWhatItDoes(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandWhatItDoes(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandACIs(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandACIs(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandDataItNeeds(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandDataItNeeds(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandLabel1(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandLabel1(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandLabel2(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandLabel2(id) : EmptyText();
}

const std::string& kpTranslator::GetCommandExample(int32_t id, int32_t language) {
  const kpLanguageTable* table = CommandTable(id, language);
  return table ? table->GetCommandExample(id) : EmptyText();
}

int32_t kpTranslator::GetCommandID(std::string_view name, int32_t language) {
  const int32_t used = TakeLanguage(language);
  // An empty name is answered here and never reaches the catalogue's search, but the language has
  // already been switched.
  if (name.empty()) return -1;
  return TableWithFallback(used).FindCommandID(name);
}

// ---- Categories ----

int32_t kpTranslator::GetNumCategories(int32_t language) {
  // The category lookups pass their numbers on untested, because the table does the range checks.
  return TableWithFallback(TakeLanguage(language)).GetNumCategories();
}

const std::string& kpTranslator::GetCategoryName(int32_t category, int32_t language) {
  return TableWithFallback(TakeLanguage(language)).GetCategoryName(category);
}

int32_t kpTranslator::GetNumCommandsInCategory(int32_t category, int32_t language) {
  return TableWithFallback(TakeLanguage(language)).GetNumCommandsInCategory(category);
}

int32_t kpTranslator::GetIthCommandInCategory(int32_t category, int32_t position, int32_t language) {
  return TableWithFallback(TakeLanguage(language)).GetIthCommandInCategory(category, position);
}

// ---- The language check ----

int32_t kpTranslator::LanguageIsSupported(int32_t language) {
  // Asks GetLanguage rather than TableWithFallback, which would hide a failed load behind language
  // 1.
  const kpLanguageTable* table = GetLanguage(language);
  int32_t problem = 0;
  if (table == nullptr) {
    problem = kNotSupportedText;
  } else if (table->GetVersion() != kSupportedVersion) {
    problem = kOldVersionText;
  }
  if (problem == 0) return 1;
  // The message uses the current language, since the one being checked may have no table.
  const std::string* text = GetErrorString(problem, kCurrentLanguage);
  const std::string* caption = GetErrorString(kAlertCaption, kCurrentLanguage);
  platform::ShowMessageBox(nullptr, text ? *text : EmptyText(), caption ? *caption : EmptyText(), platform::kMbOk);
  return 0;
}
