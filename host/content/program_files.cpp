/*
 * Turns the lines of a packed program's files into lists and records. The parsers share the file's
 * read position, so the order of their calls is the format: one line too many or too few shifts
 * everything after it. The end of a file reads as empty lines, which is why each loop stops on a
 * short file and fields cut off there come out of empty text.
 */
#include "host/content/program_files.h"

#include <utility>

#include "platform/text.h"

namespace {

void SkipLines(kpProgramTextFile& file, int count) {
  for (int i = 0; i < count; ++i) ReadLine(file);
}

// Lines up to (not including) the next empty line.
void ReadList(kpProgramTextFile& file, std::vector<std::string>& list) {
  for (std::string line = ReadLine(file); !line.empty(); line = ReadLine(file)) list.push_back(std::move(line));
}

}  // namespace

// Appends to all four arrays, so that one index keeps naming the same item in each.
void kpTaskItems::Add(int32_t id, std::string text, std::string label) {
  ids.push_back(id);
  texts.push_back(std::move(text));
  labels.push_back(std::move(label));
  break_flags.push_back(0);
}

std::vector<std::string> ParseProgramFile(kpProgramTextFile& file) {
  SkipLines(file, 3);
  std::vector<std::string> names;
  ReadList(file, names);
  for (std::string& name : names) StripDirectory(name);
  return names;
}

void ParseObjectsFile(kpProgramTextFile& file, std::vector<std::string>& global_box_names,
                      std::vector<kpObjectTypeEntry>& object_types) {
  SkipLines(file, 3);
  ReadList(file, global_box_names);
  SkipLines(file, 1);
  for (std::string name = ReadLine(file); !name.empty(); name = ReadLine(file)) {
    kpObjectTypeEntry entry;
    entry.name = std::move(name);
    // Only the name's place ends the list; an empty line in one of these five places is just an
    // empty field.
    entry.click_task = ReadLine(file);
    entry.ctrl_click_task = ReadLine(file);
    entry.x = platform::ParseDecimal(ReadLine(file));
    entry.y = platform::ParseDecimal(ReadLine(file));
    entry.picture = ReadLine(file);
    object_types.push_back(std::move(entry));
  }
}

kpTaskFile ParseMainTaskFile(kpProgramTextFile& file) {
  kpTaskFile task;
  SkipLines(file, 8);
  ReadList(file, task.box_names);
  SkipLines(file, 1);
  ParseItems(file, task.items);
  return task;
}

kpTaskFile ParseSubTaskFile(kpProgramTextFile& file) {
  kpTaskFile task;
  SkipLines(file, 3);
  task.key_name = ReadLine(file);
  SkipLines(file, 2);
  for (std::string name = ReadLine(file); !name.empty(); name = ReadLine(file)) {
    task.parameter_names.push_back(std::move(name));
    // The match is exact: "true" or "True " gives 0.
    task.parameter_modes.push_back(ReadLine(file) == "True" ? 1 : 0);
  }
  SkipLines(file, 1);
  ReadList(file, task.box_names);
  SkipLines(file, 1);
  ParseItems(file, task.items);
  return task;
}

void ParseItems(kpProgramTextFile& file, kpTaskItems& items) {
  while (!ReadLine(file).empty()) {
    const std::string kind = ReadLine(file);
    std::string content = ReadLine(file);
    if (kind == "INSTRUCTION") {
      const size_t blank = content.find(' ');
      if (blank != std::string::npos) {
        // Cut at the first blank only: "12 say hello" gives id 12 and the text "say hello".
        items.Add(platform::ParseDecimal(std::string_view(content).substr(0, blank)), content.substr(blank + 1), "");
      } else if (!content.empty()) {
        items.Add(platform::ParseDecimal(content), "", "");
      } else {
        // An empty instruction still takes a place, so the items after it keep their indexes.
        items.Add(-1, "", "");
      }
    } else if (kind == "LABEL") {
      // Content "start" gives the label "@start" with id -1.
      items.Add(-1, "", "@" + content);
    }
  }
}
