// The ml_ exports: the translator's texts and catalogue for a host. Integers
// come by pointer; a null language pointer counts as -1 (the current
// language). Before ml_InitTranslator has run, every function gives the empty
// text, 0 or -1 and creates nothing.
#include <cstring>
#include <string>

#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/npkp32.h"
#include "translator/translator.h"

namespace {

// Answers a host's questions about languages, commands and categories from the single kpTranslator
// instance that ml_InitTranslator creates. Each request fetches that instance, checks the pointers
// it needs before reading them, and puts the translator's answer in a return value or in the
// caller's buffer. Texts leave through the two CopyOut overloads, and the text exports run inside
// GuardedText so that an exception also ends in an empty text. Buffers come without a size, so the
// caller must provide room for the longest text and its terminator.
int32_t LanguageOf(const int32_t* language) { return language ? *language : kpTranslator::kCurrentLanguage; }

// Copies a text whole, with its terminator, into the caller's buffer.
void CopyOut(const std::string& text, char* buffer) {
  // A caller that passes no buffer gets nothing, and the text is dropped quietly.
  if (buffer == nullptr) return;
  // The extra byte is the terminator that c_str() guarantees: a text of 4 characters copies 5
  // bytes. An empty text still writes 1 byte.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

// Null stands for "no text" and writes only a terminator. A literal nullptr picks this overload,
// because converting it to a pointer ranks above building a std::string from it.
void CopyOut(const std::string* text, char* buffer) {
  if (buffer == nullptr) return;
  if (text == nullptr) {
    buffer[0] = '\0';
  } else {
    // Dereferencing selects the reference overload above, so this is not a recursive call.
    CopyOut(*text, buffer);
  }
}

using CommandGetter = const std::string& (kpTranslator::*)(int32_t, int32_t);

// Shared body of the exports that fetch one text of a command; the member pointer says which text.
// The getters take the command first and the language second, the reverse of the exports' order.
void CopyCommandText(CommandGetter getter, const int32_t* language, const int32_t* command, char* buffer) {
  kpTranslator* translator = kpTranslator::Instance();
  // The command has no default, so a null pointer gives the empty text, whereas a null language
  // falls back through LanguageOf.
  if (translator == nullptr || command == nullptr) {
    CopyOut(nullptr, buffer);
    return;
  }
  CopyOut((translator->*getter)(*command, LanguageOf(language)), buffer);
}

// A text export's neutral result is the empty text in the buffer.
template <class Body>
void GuardedText(char* buffer, Body&& body) {
  // The fallback is false and the body's last act is to return true, so done is false exactly when
  // the body was cut short by an exception.
  const bool done = kpGuardExport(false, [&] {
    body();
    return true;
  });
  // Puts a terminator at the start of the buffer, so the host does not read what was in it before
  // the call.
  if (!done) CopyOut(nullptr, buffer);
}

}  // namespace

// A null folder is passed as empty text. The result is 1 whenever Create returns and 0 if it
// throws; it does not report what was found in the folder.
KP_EXPORT int32_t KP_CALLCONV ml_InitTranslator(const char* folder) {
  return kpGuardExport(int32_t{0}, [&] {
    kpTranslator::Create(folder ? folder : "");
    return 1;
  });
}

// GetErrorString gives a pointer, so a null from the translator ends as the empty text, just as a
// missing translator or a null id does.
KP_EXPORT void KP_CALLCONV ml_GetErrorString(const int32_t* language, const int32_t* id, char* buffer) {
  GuardedText(buffer, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    CopyOut(translator && id ? translator->GetErrorString(*id, LanguageOf(language)) : nullptr, buffer);
  });
}

KP_EXPORT void KP_CALLCONV ml_GetInterfaceString(const int32_t* language, const int32_t* id, char* buffer) {
  GuardedText(buffer, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    CopyOut(translator && id ? translator->GetInterfaceString(*id, LanguageOf(language)) : nullptr, buffer);
  });
}

// A null pointer asks about language -1, and the translator decides what to answer for it.
KP_EXPORT int32_t KP_CALLCONV ml_LanguageIsSupported(const int32_t* language) {
  return kpGuardExport(int32_t{0}, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    if (translator == nullptr) return 0;
    return translator->LanguageIsSupported(LanguageOf(language));
  });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandName(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandName, language, command, buffer); });
}

// A null name is looked up as empty text rather than refused. A missing translator or an exception
// gives -1.
KP_EXPORT int32_t KP_CALLCONV ml_GetCommandID(const int32_t* language, const char* name) {
  return kpGuardExport(int32_t{-1}, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    if (translator == nullptr) return -1;
    return translator->GetCommandID(name ? name : "", LanguageOf(language));
  });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandWhatItDoes(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandWhatItDoes, language, command, buffer); });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandACIs(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandACIs, language, command, buffer); });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandExample(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandExample, language, command, buffer); });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandDataItNeeds(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandDataItNeeds, language, command, buffer); });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandLabel1(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandLabel1, language, command, buffer); });
}

KP_EXPORT void KP_CALLCONV ml_GetCommandLabel2(const int32_t* language, const int32_t* command, char* buffer) {
  GuardedText(buffer, [&] { CopyCommandText(&kpTranslator::GetCommandLabel2, language, command, buffer); });
}

// A null category counts as having no commands, so a host that loops up to this number makes no
// passes.
KP_EXPORT int32_t KP_CALLCONV ml_GetNumCommandsInCategory(const int32_t* language, const int32_t* category) {
  return kpGuardExport(int32_t{0}, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    if (translator == nullptr || category == nullptr) return 0;
    return translator->GetNumCommandsInCategory(*category, LanguageOf(language));
  });
}

// All of category, position and translator must be present or the result is -1. The position goes
// to the translator unchanged, with no range check here.
KP_EXPORT int32_t KP_CALLCONV ml_GetIthCommandInCategory(const int32_t* language, const int32_t* category,
                                                         const int32_t* position) {
  return kpGuardExport(int32_t{-1}, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    if (translator == nullptr || category == nullptr || position == nullptr) return -1;
    return translator->GetIthCommandInCategory(*category, *position, LanguageOf(language));
  });
}

KP_EXPORT int32_t KP_CALLCONV ml_GetNumCategories(const int32_t* language) {
  return kpGuardExport(int32_t{0}, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    if (translator == nullptr) return 0;
    return translator->GetNumCategories(LanguageOf(language));
  });
}

// GetCategoryName gives a reference, unlike the error and interface getters, so its address is
// taken to make both arms of the choice pointers. This also avoids copying the string before
// CopyOut does.
KP_EXPORT void KP_CALLCONV ml_GetCategoryName(const int32_t* language, const int32_t* category, char* buffer) {
  GuardedText(buffer, [&] {
    kpTranslator* translator = kpTranslator::Instance();
    CopyOut(translator && category ? &translator->GetCategoryName(*category, LanguageOf(language)) : nullptr, buffer);
  });
}
