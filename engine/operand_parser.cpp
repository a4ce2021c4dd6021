// The box lookup and the operand parsers of the line parser. Most operand
// parsers share one shape: take the next token, turn a literal of their kind
// into its cell, and take anything else as a box name (ParseBox). The box
// fallback accepts a box of any content; the content's type is tested each
// time the command runs. A missing operand (an empty token) therefore ends in
// "Box Used Without Being Defined.".
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_factory.h"
#include "engine/command_ids.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/string_table.h"
#include "engine/task.h"
#include "engine/value_services.h"
#include "platform/text.h"
#include "translator/translator.h"

namespace {

// Interface strings of the parser's messages.
constexpr int32_t kInvalidToken = 353;      // "Invalid Token in Execute Subtask."
constexpr int32_t kInvalidParameter = 354;  // "Invalid Parameter in Execute Subtask."
constexpr int32_t kUndefinedBox = 355;      // "Box Used Without Being Defined."
constexpr int32_t kUndefinedMarker = 357;   // "Marker Used Without Being Defined"
constexpr int32_t kSoundNotFound = 359;     // "Sound file not found."
constexpr int32_t kInvalidPicture = 361;    // "Invalid Picture in Instruction:"
constexpr int32_t kInvalidSubTask = 362;    // "Invalid Sub-Task Executed"
constexpr int32_t kInvalidObjectType = 363; // "Invalid Object Type in Instruction"

const std::string& Interface(int32_t id) { return kpTranslator::InterfaceString(id); }

// Only the first character decides, so "-" alone or "12abc" also goes to ParseDecimal. A box whose
// name begins with a digit or a minus sign can't be reached through ParseNumber or ParseLiteral.
bool StartsNumber(std::string_view token) {
  return !token.empty() && ((token[0] >= '0' && token[0] <= '9') || token[0] == '-');
}

bool IsQuoted(std::string_view token) { return !token.empty() && token[0] == '"'; }

// The text between the quotes of a quoted token.
std::string Unquoted(std::string_view token) {
  // StripQuotes edits its argument in place, so the token is copied first and the caller's text
  // stays as it was.
  std::string text(token);
  kpCommandFactory::StripQuotes(text, '"');
  return text;
}

// "<interface string> <name of EXECUTE SUB-TASK>.": the argument-list messages
// name the sub-task call for both task-call commands.
std::string TaskCallMessage(int32_t id) {
  return Interface(id) + " " + kpTranslator::CommandName(kpCmdExecuteSubTask) + ".";
}

}  // namespace

// The task's own boxes are searched before the global ones, so a local box hides a global box of
// the same name. Returns 0 with the index and a local flag of 1 or 0, or -2 with index -1. It
// reports no error itself; ParseBox adds the message.
int32_t kpCommandFactory::FindBox(kpTask* task, std::string_view name, int32_t* index, int32_t* local) const {
  int32_t unused_index = 0;
  int32_t unused_local = 0;
  // Null outputs are pointed at throwaway variables, so the code below can write through both
  // without testing them again.
  if (!index) index = &unused_index;
  if (!local) local = &unused_local;
  if (task) {
    const int32_t found = task->GetBoxTable().Find(name);
    if (found != -1) {
      *index = found;
      *local = 1;
      return 0;
    }
  }
  // The global table is null until the set-up has made it and again after a clean-up; the lookup
  // then covers just the task's boxes.
  if (const kpNameTable* globals = kpValueServices::Current().GlobalBoxes()) {
    const int32_t found = globals->Find(name);
    if (found != -1) {
      *index = found;
      *local = 0;
      return 0;
    }
  }
  *index = -1;
  *local = 0;
  return -2;
}

// Leaves the cell untouched when the name is unknown, and accepts a null cell for callers that
// just want the name checked.
int32_t kpCommandFactory::ParseBox(kpTask* task, std::string_view name, kpData* cell) const {
  int32_t index = -1;
  int32_t local = 0;
  if (FindBox(task, name, &index, &local) != 0) {
    ParseError(Interface(kUndefinedBox));
    return -2;
  }
  // The cell refers to the box and doesn't hold its value: a global box at index 3 is stored as
  // (kpTypeBox, 3, 0, 0), a local one at index 3 as (kpTypeBox, 3, 0, 1). Without the last number
  // the two couldn't be told apart.
  if (cell) cell->Set(kpTypeBox, index, 0, local);
  return 0;
}

// A local box gives null, because its index counts in a task's table and would pick an unrelated
// cell in the global one.
kpData* kpCommandFactory::GlobalBoxCell(const kpData& box) const {
  if (box.GetType() != kpTypeBox || box.GetScope() != 0) return nullptr;
  const kpNameTable* globals = kpValueServices::Current().GlobalBoxes();
  return globals != nullptr ? globals->GetValue(box.GetIndex()) : nullptr;
}

// The literal kinds are tried before the box lookup, so a box named TRUE can't be reached here. A
// quoted token becomes a plain string even if it names a sound or picture. The cell is written
// only on success.
int32_t kpCommandFactory::ParseLiteral(kpTask* task, std::string_view token, kpData* cell) const {
  kpData parsed;
  if (token == "TRUE") {
    // Booleans and numbers travel in the third argument of Set, while a string travels in the
    // second, as its handle in the string table.
    parsed.Set(kpTypeBoolean, 0, 1, 1);
  } else if (token == "FALSE") {
    parsed.Set(kpTypeBoolean, 0, 0, 1);
  } else if (StartsNumber(token)) {
    parsed.Set(kpTypeNumber, 0, platform::ParseDecimal(token), 1);
  } else if (IsQuoted(token)) {
    parsed.Set(kpTypeString, kpStringTable::Intern(Unquoted(token)), 0, 1);
  } else {
    return ParseBox(task, token, cell);
  }
  if (cell) *cell = parsed;
  return 0;
}

// Works in two passes over the same text: the first counts the tokens, the second parses them into
// a list of exactly that size. The cursor must stand on the opening parenthesis; blanks before it
// are not skipped here.
int32_t kpCommandFactory::ParseArgumentList(kpTask* task, std::string_view text, std::vector<kpData>* cells,
                                            int32_t* count, int32_t* cursor) const {
  std::vector<kpData> unused_cells;
  int32_t unused_count = 0;
  int32_t local_cursor = 0;
  if (!cells) cells = &unused_cells;
  if (!count) count = &unused_count;
  if (!cursor) cursor = &local_cursor;
  // The cursor indexes the text directly below, so a negative one is raised to the start.
  if (*cursor < 0) *cursor = 0;

  // Emptied before the first return, so that a call without arguments doesn't leave the results of
  // an earlier call behind.
  cells->clear();
  *count = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  if (*cursor >= length) return 0;  // a call without arguments

  if (text[*cursor] != '(') {
    ParseError(TaskCallMessage(kInvalidToken));
    return -2;
  }
  const int32_t first = *cursor + 1;

  // Every token up to the end counts, an empty one too, and so does any token
  // after the closing parenthesis.
  std::string token;
  int32_t counted = 0;
  *cursor = first;
  // The loop ends because NextToken moves the cursor on for each token, an empty one included; a
  // NextToken that stood still would keep it running for ever.
  while (*cursor < length) {
    NextToken(text, token, cursor);
    ++counted;
  }

  *cursor = first;
  *count = counted;
  cells->assign(static_cast<size_t>(counted), kpData());
  for (kpData& cell : *cells) {
    NextToken(text, token, cursor);
    if (ParseLiteral(task, token, &cell) != 0) {
      // ParseLiteral can fail only in ParseBox, which has already reported the undefined box; this
      // second message adds which command the bad argument belongs to.
      ParseError(TaskCallMessage(kInvalidParameter));
      cells->clear();
      return -2;
    }
  }
  return 0;
}

// For operands that must be a box: there is no literal test, so TRUE or 5 is looked up as a box
// name like any other token.
int32_t kpCommandFactory::ParseBoxName(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  return ParseBox(task, token, cell);
}

// The whole text is the marker's name; it is not split into tokens and there is no cursor to move.
// Markers belong to a task, so a null task always ends in the error.
int32_t kpCommandFactory::ParseMarker(kpTask* task, std::string_view text, kpData* cell) const {
  const int32_t handle = task ? task->GetMarkerTable().Find(text) : -1;
  if (handle == -1) {
    ParseError(Interface(kUndefinedMarker));
    return -2;
  }
  // Find gives a position in the marker table; the cell needs the item stored there, not the
  // position.
  const auto item = static_cast<int32_t>(task->GetMarkerTable().GetValue(handle));
  if (cell) cell->Set(kpTypeMarker, 0, item, 1);
  return 0;
}

// Only the upper-case words are literals. A number or quoted text falls through to ParseBox and is
// reported as an undefined box unless a box has that name.
int32_t kpCommandFactory::ParseBoolean(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  if (token == "TRUE" || token == "FALSE") {
    if (cell) cell->Set(kpTypeBoolean, 0, token == "TRUE" ? 1 : 0, 1);
    return 0;
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParseNumber(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  if (StartsNumber(token)) {
    if (cell) cell->Set(kpTypeNumber, 0, platform::ParseDecimal(token), 1);
    return 0;
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParseString(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  if (IsQuoted(token)) {
    // Interned before the cell is tested, so the text reaches the string table even when the
    // caller passes no cell.
    const int32_t handle = kpStringTable::Intern(Unquoted(token));
    if (cell) cell->Set(kpTypeString, handle, 0, 1);
    return 0;
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParseSound(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  if (IsQuoted(token)) {
    int32_t handle = 0;
    // The name is resolved while the line is parsed, so the sound must be findable by then. Any
    // result but 0 counts as not found, including the -2 a run time without a sound manager gives.
    if (kpValueServices::Current().FindSound(Unquoted(token), &handle) != 0) {
      ParseError(Interface(kSoundNotFound));
      return -2;
    }
    if (cell) cell->Set(kpTypeSound, handle, 0, 1);
    return 0;
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParsePicture(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  // Tested before the box fallback, so a missing picture gets the picture message and not the
  // undefined-box one.
  if (token.empty()) {
    ParseError(Interface(kInvalidPicture));
    return -2;
  }
  if (IsQuoted(token)) {
    const std::string name = Unquoted(token);
    const int32_t picture = kpValueServices::Current().FindPicture(name);
    if (picture < 0) {
      // The string itself ends in a colon, so the message holds two in a row.
      ParseError(Interface(kInvalidPicture) + ": " + name + ".");
      return -2;
    }
    // The cell is a string that carries both forms: the handle of the name as index and the
    // picture's number as value. A name found as picture 4 is stored with value 4.
    if (cell) cell->Set(kpTypeString, kpStringTable::Intern(name), picture, 1);
    return 0;
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParseObjectType(kpTask*, std::string_view text, kpData* cell, int32_t* cursor) const {
  std::string token;
  NextToken(text, token, cursor);
  // There is no box fallback: an unquoted token becomes -1 and shares the error of an unknown type
  // name.
  const int32_t type = IsQuoted(token) ? kpValueServices::Current().FindObjectType(Unquoted(token)) : -1;
  if (type < 0) {
    ParseError(Interface(kInvalidObjectType));
    return -2;
  }
  if (cell) cell->Set(kpTypeObjectType, type, 0, 1);
  return 0;
}

int32_t kpCommandFactory::ParseObjectOperand(kpTask* task, std::string_view text, kpData* cell,
                                             int32_t* cursor) const {
  int32_t local = 0;
  // The start must be remembered and restored below, so a real cursor is needed even when the
  // caller gives none.
  if (!cursor) cursor = &local;
  const int32_t start = *cursor;
  std::string token;
  NextToken(text, token, cursor);
  if (IsQuoted(token)) {
    *cursor = start;
    // The token was read only to see its kind. With the cursor put back, ParseObjectType reads the
    // same token again and leaves the cursor after it.
    return ParseObjectType(task, text, cell, cursor);
  }
  return ParseBox(task, token, cell);
}

int32_t kpCommandFactory::ParseTaskCall(kpTask* task, std::string_view text, kpData* cell,
                                        std::vector<kpData>* arguments, int32_t* count, int32_t* cursor) const {
  int32_t local = 0;
  // Both steps must share one cursor: ParseArgumentList goes on where the task name ended. With a
  // null cursor passed on, it would start again at the task name and reject it for not being a
  // parenthesis.
  if (!cursor) cursor = &local;
  if (arguments) arguments->clear();
  if (count) *count = 0;
  std::string token;
  NextToken(text, token, cursor);
  // The called task needs only its slot and name at this point, not its lines, so tasks can call
  // each other whatever order they are loaded in.
  const int32_t called = kpValueServices::Current().FindTask(token);
  if (called < 0) {
    ParseError(Interface(kInvalidSubTask));
    return -2;
  }
  // Set before the arguments are parsed, so the cell already names the task when a bad argument
  // makes the call fail.
  if (cell) cell->Set(kpTypeTask, called, 0, 1);
  return ParseArgumentList(task, text, arguments, count, cursor);
}

int32_t kpCommandFactory::ParseTypeName(kpTask*, std::string_view text, int32_t* type, int32_t* cursor) const {
  struct TypeWord {
    const char* word;
    int32_t type;
  };
  static constexpr TypeWord kWords[] = {
      {"string", kpTypeString}, {"picture", kpTypePicture}, {"sound", kpTypeSound},   {"number", kpTypeNumber},
      {"boolean", kpTypeBoolean}, {"object", kpTypeObject}, {"gaggle", kpTypeGaggle},
  };
  std::string token;
  NextToken(text, token, cursor);
  for (const TypeWord& word : kWords) {
    // Type names match in any case, unlike TRUE and FALSE. An unknown word returns -2 without a
    // message, so reporting it is left to the caller.
    if (platform::EqualsNoCase(token, word.word)) {
      if (type) *type = word.type;
      return 0;
    }
  }
  return -2;
}
