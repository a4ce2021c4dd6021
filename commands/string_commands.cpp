// The string commands: the String in the AC is loaded (LOAD STRING), measured
// (GET-LENGTH STRING), re-cased (UPPERCASE, LOWERCASE STRING), cut (DISSECT
// STRING), joined (PREPEND, APPEND STRING) and exchanged with the conversation
// window (WRITE-SCREEN, READ-SCREEN STRING). Every text a command builds is
// interned in the run time's string table, so equal texts share one handle.
#include "commands/string_commands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/conversation_manager.h"
#include "engine/conversation_request.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "platform/text.h"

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

namespace {

// AC := the interned text as a String.
void SetStringAC(kpActivationRecord* record, std::string_view text) {
  record->AC().Set(kpTypeString, kpStringTable::Intern(text), 0, 1);
}

// The AC must be a String; its text.
int32_t ReadACText(const kpCommand& command, kpActivationRecord* record, std::string* text) {
  kpCommand::CheckACType(&record->AC(), kpTypeString);
  return command.GetStringParameter(record, &record->AC(), text);
}

int32_t ParseStringOperand(const kpCommand& command, kpTask* task, std::string_view text, kpData* operand,
                           int32_t* cursor) {
  int32_t local = 0;
  return command.GetFactory().ParseString(task, text, operand, kpStartCursor(cursor, local));
}

// PREPEND and APPEND: the operand first, then the AC; the joined text becomes the AC.
int32_t Join(const kpCommand& command, kpActivationRecord* record, const kpData& operand, bool operand_first) {
  std::string piece;
  if (command.GetStringParameter(record, &operand, &piece) != 0) return -2;
  std::string text;
  if (ReadACText(command, record, &text) != 0) return -2;
  const size_t length = text.size() + piece.size();
  if (length > kpMaxStringLength || !kpStringTable::HasRoomFor(length)) {
    throw kpRuntimeException(kpRuntimeException::kLowMemory);
  }
  SetStringAC(record, operand_first ? piece + text : text + piece);
  return command.GetLineIndex() + 1;
}

void Queue(kpActivationRecord* record, int32_t mode) {
  kpRunTime* run_time = record->GetRunTime();
  kpConversationManager* conversation = run_time ? run_time->GetConversationManager() : nullptr;
  if (conversation == nullptr) return;
  conversation->AddRequest(std::make_unique<kpConversationRequest>(record, mode));
}

}  // namespace

std::string kpDissectText(std::string_view text, int32_t a, int32_t b) {
  const int64_t n = static_cast<int64_t>(text.size());
  if (n == 0 || (a < 1 && b < 1) || (a > n && b > n)) return {};
  const int64_t from = std::clamp<int64_t>(a, 1, n);
  const int64_t to = std::clamp<int64_t>(b, 1, n);
  if (from <= to) return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
  std::string reversed(text.substr(static_cast<size_t>(to - 1), static_cast<size_t>(from - to + 1)));
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

int32_t kpWRITESTRINGCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeString);
  Queue(record, kpConversationRequest::kWriteString);
  return lineIndex + 1;
}

int32_t kpREADSTRINGCommand::Execute(kpActivationRecord* record) {
  // No AC check: the answer replaces the AC when the typed line arrives.
  // A record without a process (the goal check) has nobody to wait for it.
  if (record->GetProcess() == nullptr) return -2;
  Queue(record, kpConversationRequest::kReadString);
  return lineIndex + 1;
}

int32_t kpCOUNTSTRINGCommand::Execute(kpActivationRecord* record) {
  std::string text;
  if (ReadACText(*this, record, &text) != 0) return -2;
  const size_t length = std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max());
  record->AC().Set(kpTypeNumber, 0, static_cast<int32_t>(length), 1);
  return lineIndex + 1;
}

int32_t kpUPPERSTRINGCommand::Execute(kpActivationRecord* record) {
  std::string text;
  if (ReadACText(*this, record, &text) != 0) return -2;
  SetStringAC(record, platform::ToUpper(text));
  return lineIndex + 1;
}

int32_t kpLOWERSTRINGCommand::Execute(kpActivationRecord* record) {
  std::string text;
  if (ReadACText(*this, record, &text) != 0) return -2;
  SetStringAC(record, platform::ToLower(text));
  return lineIndex + 1;
}

int32_t kpDISSECTSTRINGCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseTwoNumbers(task, text, cursor, &first, &second);
}

int32_t kpDISSECTSTRINGCommand::Execute(kpActivationRecord* record) {
  int32_t a = 0;
  int32_t b = 0;
  if (GetNumberParameters(record, &first, &second, &a, &b) != 0) return -2;
  std::string text;
  if (ReadACText(*this, record, &text) != 0) return -2;
  SetStringAC(record, kpDissectText(text, a, b));
  return lineIndex + 1;
}

int32_t kpLOADSTRINGCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseStringOperand(*this, task, text, &operand, cursor);
}

int32_t kpLOADSTRINGCommand::Execute(kpActivationRecord* record) {
  const kpData* cell = nullptr;
  if (GetStringCell(record, &operand, &cell) != 0) return -2;
  // Every text is interned once, so the handle the value holds is its text's
  // entry (a literal's was made at load time). A handle that names no entry
  // is a broken value: it is taken as the empty text, missing unless interned.
  int32_t handle = cell->GetIndex();
  if (cell->GetStringEntry() == nullptr) {
    const kpHashTable* strings = record->GetRunTime() != nullptr ? record->GetRunTime()->StringTable() : nullptr;
    handle = strings ? strings->Find("") : -1;
  }
  if (handle == -1) return -2;
  record->AC().Set(kpTypeString, handle, 0, 1);
  return lineIndex + 1;
}

int32_t kpPREPENDSTRINGCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseStringOperand(*this, task, text, &operand, cursor);
}

int32_t kpPREPENDSTRINGCommand::Execute(kpActivationRecord* record) {
  return Join(*this, record, operand, true);
}

int32_t kpAPPENDSTRINGCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  return ParseStringOperand(*this, task, text, &operand, cursor);
}

int32_t kpAPPENDSTRINGCommand::Execute(kpActivationRecord* record) {
  return Join(*this, record, operand, false);
}

KP_COMMAND_MAKER(String, kpWRITESTRINGCommand)
KP_COMMAND_MAKER(String, kpREADSTRINGCommand)
KP_COMMAND_MAKER(String, kpCOUNTSTRINGCommand)
KP_COMMAND_MAKER(String, kpUPPERSTRINGCommand)
KP_COMMAND_MAKER(String, kpLOWERSTRINGCommand)
KP_COMMAND_MAKER(String, kpDISSECTSTRINGCommand)
KP_COMMAND_MAKER(String, kpLOADSTRINGCommand)
KP_COMMAND_MAKER(String, kpPREPENDSTRINGCommand)
KP_COMMAND_MAKER(String, kpAPPENDSTRINGCommand)
