// The four text formats of a packed program, read by position, line by line:
// the program file (.kpp), the objects files (.kpg), the main task file and
// the sub-task files (.kpt). No reader checks a format: text in a place that
// is not interpreted is ignored, and every list also ends at the end of its file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/content/program_text_file.h"

// One object type of an objects file, in the order the run time takes it.
struct kpObjectTypeEntry {
  std::string name;
  std::string click_task;
  std::string ctrl_click_task;
  std::string picture;
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const kpObjectTypeEntry&) const = default;
};

// The parallel item arrays of one task: item i at index i of each.
struct kpTaskItems {
  std::vector<int32_t> ids;          // command id, -1 for a marker or an empty instruction
  std::vector<std::string> texts;    // parameter text
  std::vector<std::string> labels;   // "@" + marker name, or ""
  std::vector<int32_t> break_flags;  // always 0: the plug-in sets no breakpoints

  void Add(int32_t id, std::string text, std::string label);
  size_t Count() const { return ids.size(); }
};

// What a task file gives: its items and box names, and for a sub-task its
// parameters (mode 1 in/out, 0 by value) and trigger key name.
struct kpTaskFile {
  kpTaskItems items;
  std::vector<std::string> box_names;
  std::vector<std::string> parameter_names;
  std::vector<int32_t> parameter_modes;
  std::string key_name;
};

// Program file: lines 1-3 not interpreted, then one task name a line (each
// through StripDirectory) up to an empty line.
std::vector<std::string> ParseProgramFile(kpProgramTextFile& file);

// Objects file: lines 1-3 not interpreted, global box names up to an empty
// line, one line not interpreted, then object types of six lines each (name,
// click task, ctrl-click task, x, y, picture) up to an empty line in the place
// of a name. Appends to the two lists.
void ParseObjectsFile(kpProgramTextFile& file, std::vector<std::string>& global_box_names,
                      std::vector<kpObjectTypeEntry>& object_types);

// Main task file: lines 1-8 not interpreted, box names up to an empty line,
// one line not interpreted, then the items.
kpTaskFile ParseMainTaskFile(kpProgramTextFile& file);

// Sub-task file: lines 1-3 not interpreted, line 4 the trigger key, lines 5-6
// not interpreted, parameters of two lines each (name; "True" for in/out, any
// other text by value) up to an empty name, one line not interpreted, box
// names up to an empty line, one line not interpreted, then the items.
kpTaskFile ParseSubTaskFile(kpProgramTextFile& file);

// Items of three lines each (a leading line, a kind line "INSTRUCTION" or
// "LABEL", a content line) up to an empty line in the place of a leading line.
// An instruction's content is the command id, a blank and the parameter text;
// a label's content is a marker name; other kinds are dropped.
void ParseItems(kpProgramTextFile& file, kpTaskItems& items);
