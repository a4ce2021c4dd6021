// The ml_ exports of a loaded libnpkp32.so, found by name, with helpers that
// pass integers by pointer and read the texts back. Header-only.
#pragma once

#include <stdexcept>
#include <string>

#include "host/npkp32.h"
#include "tests/support/dl/library.h"

namespace kptest {

// Keeps one function pointer per export, filled once by the constructor. The methods take plain
// integers and pass their addresses on, because the exports expect pointers.
class TranslatorApi {
 public:
  // Room for any text of the translator (texts are copied whole).
  static constexpr size_t kBufferSize = 4096;

  // Every lookup goes through Library::Need, so a single missing export makes construction throw.
  // The constructor only finds ml_InitTranslator; calling it through `init` is left to the user of
  // the class.
  explicit TranslatorApi(const Library& library)
      : init(Get<decltype(ml_InitTranslator)>(library, "ml_InitTranslator")),
        error_string(Get<decltype(ml_GetErrorString)>(library, "ml_GetErrorString")),
        interface_string(Get<decltype(ml_GetInterfaceString)>(library, "ml_GetInterfaceString")),
        language_is_supported(Get<decltype(ml_LanguageIsSupported)>(library, "ml_LanguageIsSupported")),
        command_name(Get<decltype(ml_GetCommandName)>(library, "ml_GetCommandName")),
        command_id(Get<decltype(ml_GetCommandID)>(library, "ml_GetCommandID")),
        what_it_does(Get<decltype(ml_GetCommandWhatItDoes)>(library, "ml_GetCommandWhatItDoes")),
        ac_is(Get<decltype(ml_GetCommandACIs)>(library, "ml_GetCommandACIs")),
        example(Get<decltype(ml_GetCommandExample)>(library, "ml_GetCommandExample")),
        data_it_needs(Get<decltype(ml_GetCommandDataItNeeds)>(library, "ml_GetCommandDataItNeeds")),
        label1(Get<decltype(ml_GetCommandLabel1)>(library, "ml_GetCommandLabel1")),
        label2(Get<decltype(ml_GetCommandLabel2)>(library, "ml_GetCommandLabel2")),
        commands_in_category(Get<decltype(ml_GetNumCommandsInCategory)>(library, "ml_GetNumCommandsInCategory")),
        ith_command(Get<decltype(ml_GetIthCommandInCategory)>(library, "ml_GetIthCommandInCategory")),
        num_categories(Get<decltype(ml_GetNumCategories)>(library, "ml_GetNumCategories")),
        category_name(Get<decltype(ml_GetCategoryName)>(library, "ml_GetCategoryName")) {}

  using TextOf = void(const int32_t*, const int32_t*, char*);

  // Calls a text export with a buffer filled with '#' first, so that a
  // missing terminator shows.
  static std::string Text(TextOf* function, int32_t language, int32_t id) {
    // The buffer's whole size is filled, so the first zero found in it was written by the export.
    // An export that writes "Add" and a zero yields "Add"; one that writes nothing leaves only '#'
    // and Text throws. The function gets no length, so its text and terminator must fit in
    // kBufferSize.
    std::string buffer(kBufferSize, '#');
    // language and id are by-value parameters, so their addresses are good only during this call.
    function(&language, &id, buffer.data());
    const size_t end = buffer.find('\0');
    if (end == std::string::npos) throw std::runtime_error("text without terminator");
    return buffer.substr(0, end);
  }

  std::string ErrorString(int32_t language, int32_t id) const { return Text(error_string, language, id); }
  std::string InterfaceString(int32_t language, int32_t id) const { return Text(interface_string, language, id); }
  std::string CommandName(int32_t language, int32_t id) const { return Text(command_name, language, id); }
  // The reverse direction of CommandName: here the name goes in as a C string and the id comes
  // back as the return value, so Text is not involved.
  int32_t CommandID(int32_t language, const char* name) const { return command_id(&language, name); }
  int32_t LanguageIsSupported(int32_t language) const { return language_is_supported(&language); }
  int32_t NumCategories(int32_t language) const { return num_categories(&language); }
  std::string CategoryName(int32_t language, int32_t category) const {
    return Text(category_name, language, category);
  }
  int32_t CommandsInCategory(int32_t language, int32_t category) const {
    return commands_in_category(&language, &category);
  }
  // The position is passed on unchanged, with no range check here.
  int32_t IthCommand(int32_t language, int32_t category, int32_t position) const {
    return ith_command(&language, &category, &position);
  }

  decltype(&ml_InitTranslator) init;
  // Assigning the looked-up pointer to a TextOf* compiles only while the header declares that
  // export with exactly this signature, which is what lets Text serve them all.
  TextOf* error_string;
  TextOf* interface_string;
  decltype(&ml_LanguageIsSupported) language_is_supported;
  TextOf* command_name;
  decltype(&ml_GetCommandID) command_id;
  // This and the next five have no method of their own; call them as Text(api.label1, language,
  // id).
  TextOf* what_it_does;
  TextOf* ac_is;
  TextOf* example;
  TextOf* data_it_needs;
  TextOf* label1;
  TextOf* label2;
  decltype(&ml_GetNumCommandsInCategory) commands_in_category;
  decltype(&ml_GetIthCommandInCategory) ith_command;
  decltype(&ml_GetNumCategories) num_categories;
  TextOf* category_name;

 private:
  // Static, because it runs in the constructor's initializer list, before the object is complete.
  // F is the function type, not a pointer to it.
  template <typename F>
  static F* Get(const Library& library, const char* name) {
    return library.Need<F>(name);
  }
};

}  // namespace kptest
