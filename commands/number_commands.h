// The number commands: LOAD NUMBER, the arithmetic on the Number in the AC
// (ADD, SUBTRACT, MULTIPLY, DIVIDE, REMAINDER NUMBER), RANDOM NUMBER, and the
// exchange of numbers with the conversation window (WRITE-SCREEN NUMBER,
// READ-SCREEN NUMBER). Numbers are 32-bit signed; a result outside that range
// raises run-time error 24, a zero divisor error 2.
//
// The one-operand members take a number or a box holding a Number, parsed by
// their family base kpNUMBERCommand.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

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

// The arithmetic rules, on exact results: nothing when the result leaves the
// 32-bit range, or for a zero divisor (DIVIDE, REMAINDER).
std::optional<int32_t> kpAddNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpSubtractNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpMultiplyNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpDivideNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpRemainderNumbers(int32_t a, int32_t b);
// low + (r mod size of low..high), the bounds taken in either order.
int32_t kpRandomInRange(int32_t low, int32_t high, int32_t r);

// Registers the nine classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterNumberCommands(kpClassRegistry& registry);
