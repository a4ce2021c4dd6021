// The number commands: LOAD NUMBER, the arithmetic on the Number in the AC
// (ADD, SUBTRACT, MULTIPLY, DIVIDE, REMAINDER NUMBER), RANDOM NUMBER, and the
// exchange of numbers with the conversation window (WRITE-SCREEN NUMBER,
// READ-SCREEN NUMBER). Numbers are 32-bit signed; a result outside that range
// raises kNumberOutOfRange, a zero divisor kIllegalDivision.
//
// The one-operand members take a number or a box holding a Number, parsed by
// their family base kpNUMBERCommand.
#include "commands/number_commands.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/conversation_manager.h"
#include "engine/conversation_request.h"
#include "engine/data.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/random.h"

class kpLOADNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpLOADNUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpADDNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpADDNUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The AC minus the operand.
class kpSUBTRACTNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpSUBTRACTNUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpMULTNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpMULTNUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The AC divided by the operand, truncated toward zero.
class kpDIVIDENUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpDIVIDENUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The remainder of that division, with the sign of the AC.
class kpREMAINDERNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpREMAINDERNUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// A number from low to high (either order) drawn from the 15-bit random
// source: low + (r mod the range's size).
class kpRANDOMNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpRANDOMNUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData high;
};

// Queues the AC's number, in decimal, for the conversation output.
class kpWRITENUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpWRITENUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// Asks the conversation window for a number; the process listens until a
// typed line answers, which puts the number into the AC.
class kpREADNUMBERCommand : public kpNUMBERCommand {
 public:
  KP_COMMAND_CLASS(kpREADNUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

constexpr int64_t kMinNumber = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxNumber = std::numeric_limits<int32_t>::max();

std::optional<int32_t> InRange(int64_t exact) {
  if (exact < kMinNumber || exact > kMaxNumber) return std::nullopt;
  return static_cast<int32_t>(exact);
}

void SetNumberAC(kpActivationRecord* record, int32_t n) { record->AC().Set(kpTypeNumber, 0, n, 1); }

using Operation = std::optional<int32_t> (*)(int32_t, int32_t);

// The shape of the arithmetic commands: the operand first (a zero divisor is
// refused before the AC is looked at), then the AC must be a Number; a result
// the Number type cannot hold raises kNumberOutOfRange and leaves the AC unchanged.
int32_t Arithmetic(const kpCommand& command, kpActivationRecord* record, const kpData& operand, Operation operation,
                   bool divides) {
  int32_t n = 0;
  if (command.GetNumberParameter(record, &operand, &n) != 0) return -2;
  if (divides && n == 0) throw kpRuntimeException(kpRuntimeException::kIllegalDivision);
  kpCommand::CheckACType(&record->AC(), kpTypeNumber);
  const std::optional<int32_t> result = operation(record->AC().GetNumber(), n);
  if (!result) throw kpRuntimeException(kpRuntimeException::kNumberOutOfRange);
  SetNumberAC(record, *result);
  return command.GetLineIndex() + 1;
}

// The refusal of WRITE-SCREEN and READ-SCREEN NUMBER: any parameter text at all.
int32_t OnlyEmptyText(std::string_view text) { return text.empty() ? 0 : -2; }

void Queue(kpActivationRecord* record, int32_t mode) {
  kpRunTime* run_time = record->GetRunTime();
  kpConversationManager* conversation = run_time ? run_time->GetConversationManager() : nullptr;
  if (conversation == nullptr) return;
  conversation->AddRequest(std::make_unique<kpConversationRequest>(record, mode));
}

}  // namespace

std::optional<int32_t> kpAddNumbers(int32_t a, int32_t b) { return InRange(int64_t{a} + b); }

std::optional<int32_t> kpSubtractNumbers(int32_t a, int32_t b) { return InRange(int64_t{a} - b); }

std::optional<int32_t> kpMultiplyNumbers(int32_t a, int32_t b) { return InRange(int64_t{a} * b); }

std::optional<int32_t> kpDivideNumbers(int32_t a, int32_t b) {
  if (b == 0) return std::nullopt;
  // In 64 bits the one quotient that leaves the range, -2147483648 / -1, does not trap.
  return InRange(int64_t{a} / b);
}

std::optional<int32_t> kpRemainderNumbers(int32_t a, int32_t b) {
  if (b == 0) return std::nullopt;
  return InRange(int64_t{a} % b);
}

int32_t kpRandomInRange(int32_t low, int32_t high, int32_t r) {
  if (high < low) {
    const int32_t swap = low;
    low = high;
    high = swap;
  }
  const int64_t size = int64_t{high} - low + 1;  // 1 to 4294967296
  return static_cast<int32_t>(low + int64_t{r} % size);
}

int32_t kpLOADNUMBERCommand::Execute(kpActivationRecord* record) {
  int32_t n = 0;
  if (GetNumberParameter(record, &operand, &n) != 0) return -2;
  SetNumberAC(record, n);
  return lineIndex + 1;
}

int32_t kpADDNUMBERCommand::Execute(kpActivationRecord* record) {
  return Arithmetic(*this, record, operand, &kpAddNumbers, false);
}

int32_t kpSUBTRACTNUMBERCommand::Execute(kpActivationRecord* record) {
  return Arithmetic(*this, record, operand, &kpSubtractNumbers, false);
}

int32_t kpMULTNUMBERCommand::Execute(kpActivationRecord* record) {
  return Arithmetic(*this, record, operand, &kpMultiplyNumbers, false);
}

int32_t kpDIVIDENUMBERCommand::Execute(kpActivationRecord* record) {
  return Arithmetic(*this, record, operand, &kpDivideNumbers, true);
}

int32_t kpREMAINDERNUMBERCommand::Execute(kpActivationRecord* record) {
  return Arithmetic(*this, record, operand, &kpRemainderNumbers, true);
}

int32_t kpRANDOMNUMBERCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  int32_t* at = cursor ? cursor : &local;
  if (kpNUMBERCommand::SetParameters(task, text, at) != 0) return -2;
  return GetFactory().ParseNumber(task, text, &high, at);
}

int32_t kpRANDOMNUMBERCommand::Execute(kpActivationRecord* record) {
  int32_t low = 0;
  int32_t top = 0;
  if (GetNumberParameters(record, &operand, &high, &low, &top) != 0) return -2;
  SetNumberAC(record, kpRandomInRange(low, top, platform::NextRandom()));
  return lineIndex + 1;
}

int32_t kpWRITENUMBERCommand::SetParameters(kpTask*, std::string_view text, int32_t*) { return OnlyEmptyText(text); }

int32_t kpWRITENUMBERCommand::Execute(kpActivationRecord* record) {
  CheckACType(&record->AC(), kpTypeNumber);
  Queue(record, kpConversationRequest::kWriteNumber);
  return lineIndex + 1;
}

int32_t kpREADNUMBERCommand::SetParameters(kpTask*, std::string_view text, int32_t*) { return OnlyEmptyText(text); }

int32_t kpREADNUMBERCommand::Execute(kpActivationRecord* record) {
  // No AC check and nothing raised: the answer arrives later, through the
  // conversation manager, while the process listens. A record without a
  // process (the goal check) has nobody to wait for it.
  if (record->GetProcess() == nullptr) return -2;
  Queue(record, kpConversationRequest::kReadNumber);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(Number, kpLOADNUMBERCommand)
KP_COMMAND_MAKER(Number, kpADDNUMBERCommand)
KP_COMMAND_MAKER(Number, kpSUBTRACTNUMBERCommand)
KP_COMMAND_MAKER(Number, kpMULTNUMBERCommand)
KP_COMMAND_MAKER(Number, kpDIVIDENUMBERCommand)
KP_COMMAND_MAKER(Number, kpREMAINDERNUMBERCommand)
KP_COMMAND_MAKER(Number, kpRANDOMNUMBERCommand)
KP_COMMAND_MAKER(Number, kpWRITENUMBERCommand)
KP_COMMAND_MAKER(Number, kpREADNUMBERCommand)
