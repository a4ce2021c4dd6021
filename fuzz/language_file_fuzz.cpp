// Fuzzes the reader of the language files. The input is cut at the first two
// lines "====" into "runtime.txt", "intrface.txt" and "IWiz.txt" (a part
// that is missing is a missing file); the table is read and queried.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "translator/language_table.h"

namespace {

volatile size_t g_sink = 0;

const std::string& Folder() {
  static const std::string folder = [] {
    const auto made = platform::MakeUniqueFolder(platform::TemporaryPath(), "kpfuzz-language-");
    if (!made) std::abort();
    return *made;
  }();
  return folder;
}

void WriteOrRemove(const std::string& name, const std::string_view* contents) {
  const std::string path = platform::JoinPath(Folder(), name);
  if (contents != nullptr) {
    platform::WriteWholeFile(path, *contents);
  } else {
    std::remove(path.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  size_t count = 0;
  size_t start = 0;
  constexpr std::string_view kCut = "\n====\n";
  while (count < 2) {
    const size_t cut = input.find(kCut, start);
    if (cut == std::string_view::npos) break;
    parts[count++] = input.substr(start, cut - start);
    start = cut + kCut.size();
  }
  parts[count++] = input.substr(start);
  const char* const names[] = {"runtime.txt", "intrface.txt", "IWiz.txt"};
  for (size_t i = 0; i < 3; ++i) WriteOrRemove(names[i], i < count ? &parts[i] : nullptr);

  const kpLanguageTable table(2, Folder());
  size_t sink = 0;
  for (int32_t id = -1; id < 140; ++id) {
    if (const std::string* text = table.GetErrorString(id)) sink += text->size();
    if (const std::string* text = table.GetInterfaceString(id)) sink += text->size();
    sink += table.GetCommandName(id).size() + table.GetCommandExample(id).size();
  }
  for (int32_t category = -1; category <= table.GetNumCategories(); ++category) {
    sink += table.GetCategoryName(category).size();
    const int32_t commands = table.GetNumCommandsInCategory(category);
    for (int32_t position = 0; position < commands && position < 64; ++position) {
      sink += static_cast<size_t>(table.GetIthCommandInCategory(category, position));
    }
  }
  sink += static_cast<size_t>(table.FindCommandID("ADD NUMBER") + table.FindCommandID(""));
  sink += static_cast<size_t>(table.GetVersion() == 0.04f);
  g_sink = sink;
  return 0;
}
