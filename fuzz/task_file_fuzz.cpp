// Reads arbitrary bytes as each of the program's text formats: nothing may
// crash, every line stays within its length, and the parallel item arrays
// stay parallel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/content/program_files.h"
#include "host/content/program_text_file.h"

namespace {

// The arrays are indexed by one item number. Their sizes are compared first because the loop takes
// its bound from ids alone and indexes texts and labels with it.
void CheckItems(const kpTaskItems& items) {
  const size_t n = items.ids.size();
  if (items.texts.size() != n || items.labels.size() != n || items.break_flags.size() != n) std::abort();
  for (size_t i = 0; i < n; ++i) {
    // A label may be one character longer than a line, a text may not.
    if (items.texts[i].size() > kMaxLineLength || items.labels[i].size() > kMaxLineLength + 1) std::abort();
  }
}

void CheckTask(const kpTaskFile& task) {
  CheckItems(task.items);
  if (task.parameter_names.size() != task.parameter_modes.size()) std::abort();
  for (int32_t mode : task.parameter_modes) {
    if (mode != 0 && mode != 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // Each block builds its own file from the text, so no reader starts where another stopped.
    kpProgramTextFile file = kpProgramTextFile::FromText(text);
    size_t total = 0;
    // A text of n bytes has at most n line ends and so n + 1 lines: three bare line ends take four
    // reads. Shorter counts make the remaining calls read past the end, which must also hold.
    for (size_t i = 0; i <= size; ++i) {
      const std::string line = ReadLine(file);
      if (line.size() > kMaxLineLength) std::abort();
      total += line.size();
    }
    // Lines may drop bytes, such as their ends, but never add or repeat them.
    if (total > size) std::abort();
  }
  {
    kpProgramTextFile file = kpProgramTextFile::FromText(text);
    for (const std::string& name : ParseProgramFile(file)) {
      if (name.find_first_of("\\/") != std::string::npos) std::abort();
    }
  }
  {
    kpProgramTextFile file = kpProgramTextFile::FromText(text);
    std::vector<std::string> boxes;
    std::vector<kpObjectTypeEntry> types;
    ParseObjectsFile(file, boxes, types);
  }
  {
    kpProgramTextFile file = kpProgramTextFile::FromText(text);
    CheckTask(ParseMainTaskFile(file));
  }
  {
    kpProgramTextFile file = kpProgramTextFile::FromText(text);
    CheckTask(ParseSubTaskFile(file));
  }
  return 0;
}
