// What the built-in catalogue of language 1 must hold: its 43 category
// records (flags and command lists) and the names of its 94 commands.
#pragma once

#include <cstdint>
#include <vector>

namespace kptest {

// A name alone does not identify a row, since both separators share theirs. At most one of the
// three flags is set in the rows below; a row with none, such as "Box", is a plain category.
struct ExpectedCategory {
  // Points to a string literal, so compare the characters, for example through std::string; == on
  // two const char* compares addresses.
  const char* name;
  // 1 only for the two underscore rows, whose command list is empty. An empty list alone does not
  // make a separator: "Just Starting - File" has no commands either and holds 0 here.
  int32_t separator;
  // 1 for the 24 rows that pair "Just Starting" and "Been Around" with each of the 12 subjects
  // from "Boolean" to "Miscellaneous".
  int32_t sub_category;
  // 1 for the first three rows, which widen step by step: each command of "Just Starting" is in
  // "Been Around", and each of those in "All Commands".
  int32_t top_group;
  // Ids as in ExpectedBuiltinCommands, not sorted by number. One id may stand in several rows: 5
  // is under both "Compare/Jump/Loop" and "Number". "All Commands" lacks 89, 90 and 93, which
  // appear only under ".Tadah".
  std::vector<int32_t> commands;
};

// The rows for a level and a subject mostly hold what the two have in common, but they cannot be
// computed that way: 43 is in both "Been Around" and "Miscellaneous", yet "Been Around -
// Miscellaneous" leaves it out. A change to one list therefore has to be carried to the related
// rows by hand.
inline const std::vector<ExpectedCategory>& ExpectedBuiltinCategories() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  // The plain subjects run Sound, String and the sub-categories String, Sound, so the two parts
  // cannot be walked in step.
  static const std::vector<ExpectedCategory> categories = {
      {"Just Starting", 0, 0, 1, {87, 36, 64, 66, 10, 65, 15, 97, 16, 17, 19, 24, 29, 31, 32, 3, 34, 39, 41, 42, 51, 88, 53, 54, 55, 56, 74, 62}},
      {"Been Around", 0, 0, 1, {1, 71, 87, 5, 73, 6, 36, 8, 9, 64, 66, 10, 65, 11, 67, 12, 68, 7, 92, 13, 14, 70, 69, 15, 97, 16, 17, 19, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 3, 34, 35, 48, 39, 40, 41, 42, 72, 43, 46, 47, 50, 83, 51, 88, 53, 54, 55, 56, 57, 74, 63, 61, 62, 98, 99, 100, 101}},
      {"All Commands", 0, 0, 1, {1, 2, 80, 71, 87, 4, 5, 73, 6, 36, 81, 27, 8, 9, 64, 66, 10, 65, 11, 67, 12, 68, 7, 79, 92, 13, 77, 82, 14, 70, 69, 15, 97, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 76, 30, 31, 32, 33, 3, 34, 35, 37, 38, 48, 39, 40, 41, 42, 72, 43, 44, 45, 46, 47, 49, 50, 83, 51, 52, 88, 78, 53, 54, 55, 56, 75, 57, 74, 63, 58, 59, 60, 61, 62, 98, 99, 100, 101}},
      {"_______________", 1, 0, 0, {}},
      {"Load/Store", 0, 0, 0, {28, 29, 30, 31, 32, 56}},
      {"Read/Write", 0, 0, 0, {44, 45, 46, 47, 59, 60, 61, 62}},
      {"_______________", 1, 0, 0, {}},
      {"Boolean", 0, 0, 0, {2, 4, 18, 20, 28, 37, 38}},
      {"Box", 0, 0, 0, {29, 56}},
      {"Compare/Jump/Loop", 0, 0, 0, {4, 5, 73, 6, 79, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 53, 74}},
      {"File", 0, 0, 0, {44, 45, 52, 59, 60}},
      {"Gaggle", 0, 0, 0, {80, 81, 77, 76, 78, 75}},
      {"Number", 0, 0, 0, {1, 5, 9, 30, 35, 43, 44, 46, 50, 57, 59, 61}},
      {"Object", 0, 0, 0, {87, 73, 36, 27, 11, 12, 92, 13, 14, 15, 97, 3, 34, 39, 88, 54, 74}},
      {"Sound", 0, 0, 0, {31, 41, 42, 49}},
      {"String", 0, 0, 0, {71, 6, 8, 7, 32, 33, 72, 45, 47, 63, 60, 62}},
      {"Window", 0, 0, 0, {67, 68, 70, 69, 16, 48, 40, 83, 51, 98, 99, 100, 101}},
      {".Tadah", 0, 0, 0, {89, 90, 93}},
      {"Miscellaneous", 0, 0, 0, {64, 66, 10, 65, 82, 43, 55, 58}},
      {"Just Starting - Boolean", 0, 1, 0, {}},
      {"Been Around - Boolean", 0, 1, 0, {}},
      {"Just Starting - Box", 0, 1, 0, {29, 56}},
      {"Been Around - Box", 0, 1, 0, {29, 56}},
      {"Just Starting - Compare/Jump/Loop", 0, 1, 0, {17, 19, 24, 53, 74}},
      {"Been Around - Compare/Jump/Loop", 0, 1, 0, {5, 73, 6, 17, 19, 21, 22, 23, 24, 25, 26, 53, 74}},
      {"Just Starting - File", 0, 1, 0, {}},
      {"Been Around - File", 0, 1, 0, {}},
      {"Just Starting - Gaggle", 0, 1, 0, {}},
      {"Been Around - Gaggle", 0, 1, 0, {}},
      {"Just Starting - Number", 0, 1, 0, {}},
      {"Been Around - Number", 0, 1, 0, {1, 5, 9, 30, 35, 43, 46, 50, 57, 61}},
      {"Just Starting - Object", 0, 1, 0, {87, 36, 15, 97, 3, 34, 39, 88, 54, 74}},
      {"Been Around - Object", 0, 1, 0, {87, 73, 36, 11, 12, 92, 13, 14, 15, 97, 3, 34, 39, 88, 54, 74}},
      {"Just Starting - String", 0, 1, 0, {32, 62}},
      {"Been Around - String", 0, 1, 0, {71, 6, 8, 7, 32, 33, 72, 47, 63, 62}},
      {"Just Starting - Sound", 0, 1, 0, {31, 41, 42}},
      {"Been Around - Sound", 0, 1, 0, {31, 41, 42}},
      {"Just Starting - Window", 0, 1, 0, {16, 51}},
      {"Been Around - Window", 0, 1, 0, {67, 68, 70, 69, 16, 48, 40, 83, 51, 98, 99, 100, 101}},
      {"Just Starting - Miscellaneous", 0, 1, 0, {64, 66, 10, 65, 55}},
      {"Been Around - Miscellaneous", 0, 1, 0, {64, 66, 10, 65, 55}},
      {"Just Starting - .Tadah", 0, 1, 0, {}},
      {"Been Around - .Tadah", 0, 1, 0, {}},
  };
  return categories;
}

struct ExpectedCommand {
  int32_t id;
  const char* name;
};

// Listed by ascending id with gaps: 84 to 86, 91 and 94 to 96 are not used. Up to 83 an id's
// position is id - 1, but 87 stands at position 83, so look a command up by its id instead of
// indexing with it.
inline const std::vector<ExpectedCommand>& ExpectedBuiltinCommands() {
  static const std::vector<ExpectedCommand> commands = {
      {1, "ADD NUMBER"},
      {2, "AND BOOLEAN"},
      {3, "MORPH OBJECT"},
      {4, "COMPARE BOOLEAN"},
      {5, "COMPARE NUMBER"},
      {6, "COMPARE STRING"},
      {7, "GET-LENGTH STRING"},
      {8, "DISSECT STRING"},
      {9, "DIVIDE NUMBER"},
      {10, "EXECUTE SUB-TASK"},
      {11, "GET-BOTTOM OBJECT"},
      {12, "GET-LEFT OBJECT"},
      {13, "GET-RIGHT OBJECT"},
      {14, "GET-TOP OBJECT"},
      {15, "HIDE OBJECT"},
      {16, "INSTALL BACKGROUND"},
      {17, "JUMP ALWAYS"},
      {18, "JUMP FALSE"},
      {19, "JUMP LOOP"},
      {20, "JUMP TRUE"},
      {21, "JUMP <>"},
      {22, "JUMP >="},
      {23, "JUMP <="},
      {24, "JUMP ="},
      {25, "JUMP >"},
      {26, "JUMP <"},
      {27, "DESTROY OBJECT"},
      {28, "LOAD BOOLEAN"},
      {29, "LOAD BOX"},
      {30, "LOAD NUMBER"},
      {31, "LOAD SOUND"},
      {32, "LOAD STRING"},
      {33, "LOWERCASE STRING"},
      {34, "MOVE OBJECT"},
      {35, "MULTIPLY NUMBER"},
      {36, "CONSTRUCT OBJECT"},
      {37, "NOT BOOLEAN"},
      {38, "OR BOOLEAN"},
      {39, "PLACE OBJECT"},
      {40, "PLACE PLAYGROUND"},
      {41, "PLAY SOUND"},
      {42, "PLAY-N-WAIT SOUND"},
      {43, "RANDOM NUMBER"},
      {44, "READ-FILE NUMBER"},
      {45, "READ-FILE STRING"},
      {46, "READ-SCREEN NUMBER"},
      {47, "READ-SCREEN STRING"},
      {48, "PLACE CONVERSATION"},
      {49, "RECORD SOUND"},
      {50, "REMAINDER NUMBER"},
      {51, "RESIZE PLAYGROUND"},
      {52, "REWIND FILE"},
      {53, "SET LOOP"},
      {54, "SHOW OBJECT"},
      {55, "SLEEP MAIN"},
      {56, "STORE BOX"},
      {57, "SUBTRACT NUMBER"},
      {58, "WAKE MAIN"},
      {59, "WRITE-FILE NUMBER"},
      {60, "WRITE-FILE STRING"},
      {61, "WRITE-SCREEN NUMBER"},
      {62, "WRITE-SCREEN STRING"},
      {63, "UPPERCASE STRING"},
      {64, "END SUB-TASK"},
      {65, "EXIT PROGRAM"},
      {66, "EXECUTE PROCESS-TASK"},
      {67, "GET-HEIGHT PLAYGROUND"},
      {68, "GET-LEFT PLAYGROUND"},
      {69, "GET-WIDTH PLAYGROUND"},
      {70, "GET-TOP PLAYGROUND"},
      {71, "APPEND STRING"},
      {72, "PREPEND STRING"},
      {73, "COMPARE OBJECT"},
      {74, "TOUCHING OBJECT"},
      {75, "STORE-ITEM GAGGLE"},
      {76, "LOAD-ITEM GAGGLE"},
      {77, "GET-SIZE GAGGLE"},
      {78, "SET GAGGLE-REGISTER"},
      {79, "GET LOOP"},
      {80, "CONSTRUCT GAGGLE"},
      {81, "DESTROY GAGGLE"},
      {82, "GET TICKS"},
      {83, "RESIZE CONVERSATION"},
      {87, "BRING-FRONT OBJECT"},
      {88, "SEND-BACK OBJECT"},
      {89, "COMPARE TYPE"},
      {90, "GET-SIZE OBJECT-GAGGLE"},
      {92, "GET-PICTURE OBJECT"},
      {93, "LOAD-ITEM OBJECT-GAGGLE"},
      {97, "IMPRINT OBJECT"},
      {98, "GET-TOP CONVERSATION"},
      {99, "GET-LEFT CONVERSATION"},
      {100, "GET-HEIGHT CONVERSATION"},
      {101, "GET-WIDTH CONVERSATION"},
  };
  return commands;
}

// The order in which the catalogue defines its commands.
inline const std::vector<int32_t>& BuiltinDefinitionOrder() {
  // Holds the same 94 ids as the command list, each once. It is the "All Commands" row with three
  // insertions: 89 after 6, 90 after 77 and 93 after 76. A new command needs an entry here, in
  // ExpectedBuiltinCommands and in each category that shows it.
  static const std::vector<int32_t> order = {1, 2, 80, 71, 87, 4, 5, 73, 6, 89, 36, 81, 27, 8, 9, 64, 66, 10, 65, 11, 67, 12, 68, 7, 79, 92, 13, 77, 90, 82, 14, 70, 69, 15, 97, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 76, 93, 30, 31, 32, 33, 3, 34, 35, 37, 38, 48, 39, 40, 41, 42, 72, 43, 44, 45, 46, 47, 49, 50, 83, 51, 52, 88, 78, 53, 54, 55, 56, 75, 57, 74, 63, 58, 59, 60, 61, 62, 98, 99, 100, 101};
  return order;
}

}  // namespace kptest
