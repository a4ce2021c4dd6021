// The family bases of the command classes. No program creates them (they have
// no command id); each holds what its family's commands share: the operand
// cell where the family has one, and the family's SetParameters where the
// members share it. Every family member derives from its base here.
//
// SetParameters of a family base always parses from the start of the text: a
// cursor, when given, is set to 0 first and left behind the operand.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command.h"
#include "engine/data.h"

// Boolean commands: one operand cell. LOAD, AND and OR BOOLEAN share this
// SetParameters: TRUE, FALSE or a box name.
class kpBoolCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpBoolCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData operand;
};

// Compare commands: one operand cell; the base accepts any text.
class kpCOMPARECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARECommand)

 protected:
  kpData operand;
};

// Number commands: one operand cell. The one-operand members share this
// SetParameters: a number or a box name.
class kpNUMBERCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpNUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData operand;
};

// String commands: nothing shared; the base accepts any text.
class kpSTRINGCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpSTRINGCommand)
};

// Jump and loop commands: the marker cell. The jumps share this
// SetParameters: the whole parameter text must be a marker of the task.
class kpBRANCHCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpBRANCHCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData marker;
};

// File commands: the file-name operand, shared by all five with this
// SetParameters: a double-quoted name or a box name.
class kpFILECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpFILECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData operand;
};

// Gaggle commands: nothing shared; the base's Execute refuses (-2).
class kpGaggleCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpGaggleCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Object commands: nothing shared; the base accepts any text.
class kpObjectCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpObjectCommand)
};

// Playground commands: nothing shared.
class kpPLAYGROUNDCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpPLAYGROUNDCommand)
};

// Sound commands: nothing shared.
class kpSOUNDCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpSOUNDCommand)
};

// Conversation commands: nothing shared.
class kpCONVERSATIONCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCONVERSATIONCommand)
};

// The cursor a family's SetParameters parses with: the caller's, set to 0,
// or `local` when the caller passed none.
inline int32_t* kpStartCursor(int32_t* cursor, int32_t& local) {
  int32_t* used = cursor ? cursor : &local;
  *used = 0;
  return used;
}
