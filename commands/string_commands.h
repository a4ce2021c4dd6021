// The string commands: the String in the AC is loaded (LOAD STRING), measured
// (GET-LENGTH STRING), re-cased (UPPERCASE, LOWERCASE STRING), cut (DISSECT
// STRING), joined (PREPEND, APPEND STRING) and exchanged with the conversation
// window (WRITE-SCREEN, READ-SCREEN STRING). Every text a command builds is
// interned in the run time's string table, so equal texts share one handle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

// Queues the AC's text for the conversation output ("\" becomes a line break there).
class kpWRITESTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpWRITESTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Asks the conversation window for a line; the process listens until it is
// typed, and the text becomes a String in the AC.
class kpREADSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpREADSTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := the number of bytes of the AC's text.
class kpCOUNTSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpCOUNTSTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpUPPERSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpUPPERSTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpLOWERSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpLOWERSTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The characters between two positions of the AC's text (see kpDissectText).
class kpDISSECTSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpDISSECTSTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData first;
  kpData second;
};

// LOAD, PREPEND and APPEND STRING take one operand: a double-quoted text or a
// box holding a String.
class kpLOADSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpLOADSTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// AC := the operand's text followed by the AC's.
class kpPREPENDSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpPREPENDSTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// AC := the AC's text followed by the operand's.
class kpAPPENDSTRINGCommand : public kpSTRINGCommand {
 public:
  KP_COMMAND_CLASS(kpAPPENDSTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// The longest text PREPEND and APPEND STRING build; a longer one raises
// run-time error 22 (low memory) instead of growing without bound.
inline constexpr size_t kpMaxStringLength = size_t{16} * 1024 * 1024;

// DISSECT STRING's rule, positions counted from 1: the empty text when both
// positions lie below 1, or both beyond the text's end (or the text is
// empty); else each is clamped to the text, and the characters from `a` to
// `b` are given, in reverse order when b < a.
std::string kpDissectText(std::string_view text, int32_t a, int32_t b);

// Registers the nine classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterStringCommands(kpClassRegistry& registry);
