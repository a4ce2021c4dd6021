// The command catalogue of the built-in language 1: 43 category records and
// the help texts of the 94 commands (translator/builtin_commands.h).
#include "translator/builtin_catalogue.h"

#include "translator/builtin_commands.h"

namespace {

// A record's position is the index that kpBuiltinCommand::categories holds, and separators take a
// position too: "All Commands" is 2, the first separator 3, "Load/Store" 4. Inserting, removing or
// moving a record therefore shifts what the commands' lists mean. The first section fills 0 to 18,
// the sub-categories 19 to 42, well within the int8_t that stores an index.
constexpr kpBuiltinCategory kCategories[] = {
    {"Just Starting", false},
    {"Been Around", false},
    {"All Commands", false},
    {"_______________", false},
    {"Load/Store", false},
    {"Read/Write", false},
    {"_______________", false},
    {"Boolean", false},
    {"Box", false},
    {"Compare/Jump/Loop", false},
    {"File", false},
    {"Gaggle", false},
    {"Number", false},
    {"Object", false},
    {"Sound", false},
    {"String", false},
    {"Window", false},
    {".Tadah", false},
    {"Miscellaneous", false},
    {"Just Starting - Boolean", true},
    {"Been Around - Boolean", true},
    {"Just Starting - Box", true},
    {"Been Around - Box", true},
    {"Just Starting - Compare/Jump/Loop", true},
    {"Been Around - Compare/Jump/Loop", true},
    {"Just Starting - File", true},
    {"Been Around - File", true},
    {"Just Starting - Gaggle", true},
    {"Been Around - Gaggle", true},
    {"Just Starting - Number", true},
    {"Been Around - Number", true},
    {"Just Starting - Object", true},
    {"Been Around - Object", true},
    {"Just Starting - String", true},
    {"Been Around - String", true},
    {"Just Starting - Sound", true},
    {"Been Around - Sound", true},
    {"Just Starting - Window", true},
    {"Been Around - Window", true},
    {"Just Starting - Miscellaneous", true},
    {"Been Around - Miscellaneous", true},
    {"Just Starting - .Tadah", true},
    {"Been Around - .Tadah", true},
};

}  // namespace

// The span views the table itself, which lives as long as the program, so callers may keep it and
// references to its records.
std::span<const kpBuiltinCategory> BuiltinCategories() { return kCategories; }
// Each record carries its own id, so look a command up by that id and not by its position in the
// span.
std::span<const kpBuiltinCommand> BuiltinCommands() { return kBuiltinCommands; }
