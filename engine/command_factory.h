// kpCommandFactory: turns the lines of a task into command objects. A marker
// line is entered in the task's marker table (DefineMarker); an instruction
// line, a command id with a parameter text, becomes an object of the class
// registered for the id (CreateCommand), which then parses its own text with
// the factory's line parser: a tokenizer, box lookup, and one operand parser
// per kind of operand, each turning the next token into a value cell or
// refusing it with a message box titled "Parsing".
//
// The one factory the system uses lives inside the run-time manager. Its
// show-errors flag (on at construction) decides whether the parser's messages
// and the commands' run-time messages are shown at all; results never depend
// on it.
//
// Every parser that takes a cursor reads from it (from position 0 when it is
// null) and moves it past what it read. Parsers return 0, or -2 after their
// message. Every cell a parser makes has scope 1, except a Box value, whose
// scope tells a global box (0) from a box of the task (1).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_ids.h"
#include "engine/diagnostics.h"
#include "platform/window_handle.h"

class kpCommand;
class kpData;
class kpTask;
struct kpCommandClass;

class kpCommandFactory {
 public:
  static constexpr int32_t kIdCount = kpHighestCommandId + 1;  // ids 0 to 101

  // Builds the id table from the registered classes; an id whose class is not
  // registered answers as an unassigned id. The show-errors flag starts at 1.
  kpCommandFactory();
  ~kpCommandFactory();
  kpCommandFactory(const kpCommandFactory&) = delete;
  kpCommandFactory& operator=(const kpCommandFactory&) = delete;

  void SetShowErrors(int32_t flag) { showErrors = flag; }
  // Where the parse errors and the commands' messages are shown: the run
  // time's diagnostics (the default ones until it is set; null sets them back).
  void SetDiagnostics(kpDiagnostics* diagnostics) { diagnostics_ = diagnostics; }
  kpDiagnostics& Diagnostics() const { return diagnostics_ ? *diagnostics_ : kpDiagnostics::Default(); }
  int32_t GetShowErrors() const { return showErrors; }

  // The message box's result while the show-errors flag is on; otherwise
  // shows nothing and returns 0.
  int32_t ErrorBox(platform::WindowHandle owner, std::string_view text, std::string_view title,
                   uint32_t style) const;
  // ErrorBox without owner, exclamation icon and OK, titled "Parsing"
  // (interface string 350): the form of every parser message.
  int32_t ParseError(std::string_view text) const;

  // ---- The id table ----
  // A new object of the class registered for the id, bound to this factory;
  // null for an id outside 1 to 101 or an unassigned id.
  std::unique_ptr<kpCommand> CreateByOpcode(int32_t id);
  // The class name registered for an id; null when none.
  const char* GetCommandClassName(int32_t id) const;
  // Makes the id create objects of another registered class (a test's own
  // class); an empty name, or one that is not registered, leaves the id
  // unassigned. Returns the previous class name ("" when there was none);
  // nothing changes for an id outside 1 to 101.
  std::string SetCommandClass(int32_t id, std::string_view class_name);

  // Creates the command of one line:
  //  - id -1 (a marker line): no command, 0;
  //  - an id with no class: the "Command Parsed that does not exist." box, no command, -2;
  //  - a text that does not parse: the command all the same (marked
  //    unrunnable, line index unset), -2;
  //  - otherwise the command with its line index, 0.
  // The caller owns the command.
  int32_t CreateCommand(kpTask* task, int32_t id, std::string_view text, std::unique_ptr<kpCommand>& command,
                        int32_t line);
  // Enters a marker in the task's marker table: -2 after the "Marker parsed
  // that already exists." box when the name (exact, case-sensitive) is there
  // already (the first definition stays); else 0.
  int32_t DefineMarker(kpTask* task, std::string_view name, int32_t item);

  // ---- Line parser ----
  // The next token of the text (see the implementation for the rules).
  static void NextToken(std::string_view text, std::string& token, int32_t* cursor);
  // -2 when the token does not begin with `quote` (the token unchanged); else
  // the token becomes the text after the opening quotes up to the next quote
  // or the end, and 0.
  static int32_t StripQuotes(std::string& token, char quote);
  // The task's boxes first (local := 1), then the global boxes (local := 0);
  // names compared without regard to case. -2 with index -1, local 0 when neither has it.
  int32_t FindBox(kpTask* task, std::string_view name, int32_t* index, int32_t* local) const;
  // A Box value for the named box; -2 after "Box Used Without Being Defined.".
  int32_t ParseBox(kpTask* task, std::string_view name, kpData* cell) const;
  // The cell of the global box a Box value of scope 0 names, in the global
  // boxes FindBox looked in; null for a local box or when there is none. The
  // run time writes boxes in place, so the cell stays the box's own while
  // the global boxes live.
  kpData* GlobalBoxCell(const kpData& box) const;
  // TRUE, FALSE, a number, a double-quoted text (interned), else a box name.
  int32_t ParseLiteral(kpTask* task, std::string_view token, kpData* cell) const;
  // The argument list of a task call: nothing left at the cursor gives no
  // arguments; else "(" then comma-separated literals. On a refusal the cells
  // are emptied (the count stays) and -2 is returned.
  int32_t ParseArgumentList(kpTask* task, std::string_view text, std::vector<kpData>* cells, int32_t* count,
                            int32_t* cursor) const;

  // ---- Operand parsers ----
  int32_t ParseBoxName(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  // The whole text, unchanged, must be a marker of the task: Marker value
  // (number = the marker's item); -2 after "Marker Used Without Being Defined".
  int32_t ParseMarker(kpTask* task, std::string_view text, kpData* cell) const;
  int32_t ParseBoolean(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  int32_t ParseNumber(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  int32_t ParseString(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  int32_t ParseSound(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  // A quoted picture name gives a String value of the name whose number word
  // is the picture's index.
  int32_t ParsePicture(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  // A quoted object-type name only.
  int32_t ParseObjectType(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  // A quoted object-type name, else a box name.
  int32_t ParseObjectOperand(kpTask* task, std::string_view text, kpData* cell, int32_t* cursor) const;
  // A task name (Task value), then its argument list.
  int32_t ParseTaskCall(kpTask* task, std::string_view text, kpData* cell, std::vector<kpData>* arguments,
                        int32_t* count, int32_t* cursor) const;
  // One of string, picture, sound, number, boolean, object, gaggle (any case):
  // its type code; -2 without a message otherwise.
  int32_t ParseTypeName(kpTask* task, std::string_view text, int32_t* type, int32_t* cursor) const;

 private:
  // Non-zero: parse errors and the commands' run-time messages are shown.
  int32_t showErrors = 1;
  kpDiagnostics* diagnostics_ = nullptr;
  // The class registered for each id (null for 0 and the unassigned ids).
  std::array<const kpCommandClass*, kIdCount> commandClasses{};
};
