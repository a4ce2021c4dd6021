// kpCommand: the base of every command of the language. One command object
// stands for one instruction line of a task: the factory creates it by command
// id, lets it parse the line's parameter text once (SetParameters) and gives
// it its line index; the activation record then runs it (Execute) each time
// the line is reached.
//
// What all commands share lives here: the typed operand getters with which an
// Execute reads its operands, the check of the AC's type and of a box's
// content, the gated message box for run-time messages, and what the
// command's row of the command table (engine/command_table.def) says of it:
// its catalogue name stamped into a run-time error that passes through it,
// and the end of its process's slice.
//
// Every creatable class names itself with KP_COMMAND_CLASS(ClassName) in its
// body and is registered by name in the class registry
// (engine/class_registry.h); GetClassName tells the class of an object. The
// classes of the table are made creatable with KP_COMMAND_MAKER.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/data.h"
#include "engine/runtime_error.h"
#include "platform/window_handle.h"

class kpCommandFactory;
class kpTask;

// Put in the public part of a creatable command class: its class name, asked
// for by GetClassName and used to register the class.
#define KP_COMMAND_CLASS(ClassName)                          \
  static constexpr const char* kClassName = #ClassName;      \
  const char* GetClassName() const override { return kClassName; }

// Put in a family's .cpp after a command class of the command table
// (engine/command_table.def): the function through which the system
// registers the class (host/exports/system_parts.cpp). The compiler checks that the
// table has a row for the class in that family; the linker, that every row's
// class has its maker.
#define KP_COMMAND_MAKER(Family, ClassName)                                                              \
  static_assert(kpCommandRowOfClass(#ClassName) != nullptr &&                                           \
                    kpCommandRowOfClass(#ClassName)->family == kpCommandFamily::Family,                  \
                #ClassName " has a row of the " #Family " family in the command table");                 \
  std::unique_ptr<kpCommand> kpMake##ClassName();                                                        \
  std::unique_ptr<kpCommand> kpMake##ClassName() { return std::make_unique<ClassName>(); }

class kpCommand {
 public:
  static constexpr const char* kClassName = "kpCommand";

  kpCommand() = default;
  virtual ~kpCommand();
  kpCommand(const kpCommand&) = delete;
  kpCommand& operator=(const kpCommand&) = delete;

  // The name of the object's class ("kpCommand", "kpADDNUMBERCommand", ...).
  virtual const char* GetClassName() const { return kClassName; }

  // Parses the line's parameter text once, when the task is loaded or
  // checked: 0 when accepted, -2 when a parser refused it (after its message,
  // while messages are on). `cursor` is null when the caller has none (then
  // parsing starts at 0); a command that reads several operands keeps its own.
  // The base accepts any text.
  virtual int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor);

  // Runs the command on a task call and returns the next item to run: the
  // line index + 1, a marker's item for a jump taken, the task's item count to
  // end the call, -1 to stop the program, or -2 when an operand was refused.
  // Program errors are thrown as kpRuntimeException. The base returns 0.
  virtual int32_t Execute(kpActivationRecord* record);
  // What the activation record calls: Execute; a run-time error that leaves
  // it gets the catalogue name of the command's id (current language) when
  // its class's row says kpStampsName, and is thrown on.
  int32_t Run(kpActivationRecord* record) {
    try {
      return Execute(record);
    } catch (kpRuntimeException& error) {
      if (HasFlag(kpStampsName)) StampName(error);
      throw;
    }
  }

  // The id the factory made the command for (0 for one made outside a
  // factory), and the flags of its class's row (kpCommandFlag; 0 for a class
  // that has no row).
  int32_t GetId() const { return id_; }
  bool HasFlag(kpCommandFlag flag) const { return (flags_ & flag) != 0; }
  void SetIdentity(int32_t id, uint32_t flags) {
    id_ = id;
    flags_ = flags;
  }

  // The command's item index in its task; -1 until the factory has set it
  // (it is left so for a command whose text did not parse).
  int32_t GetLineIndex() const { return lineIndex; }
  void SetLineIndex(int32_t line) { lineIndex = line; }

  // False for a command whose parameter text was refused: such a command is
  // kept by its task but must never run (reaching it is reaching no command).
  bool IsRunnable() const { return runnable_; }
  void MarkUnrunnable() { runnable_ = false; }

  // The factory that made the command (the run-time manager's): its parsers,
  // and its show-errors flag that gates ShowRunTimeMessage. A command made
  // outside a factory uses a detached factory of its own kind (messages on).
  kpCommandFactory& GetFactory() const;
  void SetFactory(kpCommandFactory* factory) { factory_ = factory; }

  // Parses two number operands in a row (a box name or a literal each), with
  // the caller's cursor or one of its own: 0, or -2 at the first refusal.
  int32_t ParseTwoNumbers(kpTask* task, std::string_view text, int32_t* cursor, kpData* first,
                          kpData* second) const;

  // ---- Typed operand getters, for Execute bodies ----
  // Each takes (record, operand cell, result) and returns 0 with the result
  // set, or -2: at once without a message for a null operand or result; after
  // the "Error: Expecting <Type> type." box (caption "RT Debugging", while
  // messages are on) for an operand of another type. A Box operand (for the
  // getters that take one) is checked by GetBoxOfType, which throws, and the
  // result is then read from the box's own cell.
  int32_t GetNumberParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
    // The usual operands, a literal Number or a box holding one, are read in line.
    if (operand != nullptr && result != nullptr) {
      if (operand->GetType() == kpTypeNumber) {
        *result = operand->GetNumber();
        return 0;
      }
      if (operand->GetType() == kpTypeBox) {
        *result = BoxOfType(record, *operand, kpTypeNumber)->GetNumber();
        return 0;
      }
    }
    return RefuseOperandOfType(operand, result, kpTypeNumber);
  }
  // Two numbers, the first read first: -2 as soon as one is refused.
  int32_t GetNumberParameters(kpActivationRecord* record, const kpData* first, const kpData* second,
                              int32_t* first_result, int32_t* second_result) const;
  // The boolean's number word (0 or 1).
  int32_t GetBooleanParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const;
  // The marker's item index; a literal Marker only.
  int32_t GetMarkerParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const {
    (void)record;
    if (operand != nullptr && result != nullptr && operand->GetType() == kpTypeMarker) {
      *result = operand->GetNumber();
      return 0;
    }
    return RefuseOperandOfType(operand, result, kpTypeMarker);
  }
  // The task index; a literal Task only.
  int32_t GetTaskParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const;
  // The text of the value's string-table entry (empty when there is none).
  // For a literal also its number word (a picture operand's picture index)
  // into `extra` when given; a box leaves `extra` untouched.
  int32_t GetStringParameter(kpActivationRecord* record, const kpData* operand, std::string* result,
                             int32_t* extra = nullptr) const;
  // The cell that holds the String: the operand itself for a literal, the
  // box's cell for a box.
  int32_t GetStringCell(kpActivationRecord* record, const kpData* operand, const kpData** result) const;
  // The sound handle.
  int32_t GetSoundParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const;
  // The cell that holds the Object: the operand itself for a literal, the
  // box's cell for a box.
  int32_t GetObjectParameter(kpActivationRecord* record, const kpData* operand, const kpData** result) const;
  // An ObjectType literal (the operand itself) or a box holding an Object (the box's cell).
  int32_t GetObjectOrTypeParameter(kpActivationRecord* record, const kpData* operand,
                                   const kpData** result) const;
  // The object-type index; a literal ObjectType only.
  int32_t GetObjectTypeParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const;
  // The gaggle number.
  int32_t GetGaggleParameter(kpActivationRecord* record, const kpData* operand, int32_t* result) const;

  // Shows a message box only while the factory's show-errors flag is on and
  // returns its result; otherwise shows nothing and returns 0.
  int32_t ShowRunTimeMessage(platform::WindowHandle owner, std::string_view text, std::string_view caption,
                             uint32_t style) const;

  // Throws kpRuntimeException code 1 (with the AC's type and the wanted type)
  // when the AC cell is missing or of another type.
  static void CheckACType(const kpData* ac, int32_t wanted_type) {
    if (ac == nullptr || ac->GetType() != wanted_type) RaiseACType(ac, wanted_type);
  }
  // Checks the box that a Box reference names: throws code 4 when it names no
  // box, 5 when the box is empty, 3 when it holds another type (all with the
  // box's name). Checked in that order.
  static void GetBoxOfType(kpActivationRecord* record, const kpData* box, int32_t wanted_type);
  // The same check; the box's cell when it passes.
  static kpData* BoxOfType(kpActivationRecord* record, const kpData& box, int32_t wanted_type) {
    kpData* cell = record->BoxCell(box);
    if (cell == nullptr || cell->GetType() != wanted_type || wanted_type == kpTypeEmpty) {
      RaiseBoxError(record, box, cell, wanted_type);
    }
    return cell;
  }
  // The name of the box a Box reference names: the record's local boxes for
  // scope 1, the global boxes for scope 0; "<unknown>" when there is none.
  static std::string BoxName(kpActivationRecord* record, const kpData& box);

  // The task call's process ends its slice after this command (state 6),
  // when the command's row says kpEndsSlice; a call without a process (the
  // goal check) is left alone.
  void EndSlice(kpActivationRecord* record) const;

 protected:
  // The item index in the task (marker items count as items).
  int32_t lineIndex = -1;

 private:
  // Gives a run-time error the command's catalogue name.
  void StampName(kpRuntimeException& error) const;
  // -2 at once for a null operand or result; otherwise the "Error: Expecting
  // <Type> type." box of the wanted type, then -2.
  int32_t RefuseOperandOfType(const kpData* operand, const int32_t* result, int32_t wanted_type) const;
  // Throws the error of an AC that failed CheckACType's check.
  [[noreturn]] static void RaiseACType(const kpData* ac, int32_t wanted_type);
  // Throws the error of a box that failed BoxOfType's check.
  [[noreturn]] static void RaiseBoxError(kpActivationRecord* record, const kpData& box, const kpData* cell,
                                         int32_t wanted_type);
  // The "Error: Expecting ... type." box, then -2.
  int32_t RefuseOperand(std::string_view type_text) const;
  // Reads a literal or a box's cell of the accepted type: 0 with *cell set
  // (the operand itself or the box's cell), -2 after the message.
  int32_t TypedCell(kpActivationRecord* record, const kpData* operand, int32_t type, bool accepts_box,
                    int32_t type_name_id, const kpData** cell) const;

  kpCommandFactory* factory_ = nullptr;
  int32_t id_ = 0;
  uint32_t flags_ = 0;
  bool runnable_ = true;
};
