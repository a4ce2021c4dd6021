// Fuzzes the reader of the language files. The input is cut at the first two
// lines "====" into "runtime.txt", "intrface.txt" and "IWiz.txt" (a part
// that is missing is a missing file); the table is read and queried.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "translator/language_table.h"

namespace {

volatile size_t g_sink = 0;

// A folder of its own for each input, removed with its files afterwards, so
// that no run leaves anything in the temporary folder.
class InputFolder {
 public:
  InputFolder() {
    const auto made = platform::MakeUniqueFolder(platform::TemporaryPath(), "kpfuzz-language-");
    if (!made) std::abort();
    path_ = *made;
  }
  ~InputFolder() { platform::RemoveTree(path_); }
  InputFolder(const InputFolder&) = delete;
  InputFolder& operator=(const InputFolder&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, std::string_view contents) const {
    if (!platform::WriteWholeFile(platform::JoinPath(path_, name), contents)) std::abort();
  }

 private:
  std::string path_;
};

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
  const InputFolder folder;
  const char* const names[] = {"runtime.txt", "intrface.txt", "IWiz.txt"};
  for (size_t i = 0; i < count; ++i) folder.Write(names[i], parts[i]);  // a part that is missing is no file

  const kpLanguageTable table(2, folder.path());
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
