// The compare commands: COMPARE STRING, COMPARE NUMBER and COMPARE BOOLEAN
// set the c-bit of the task call from a comparison of the AC with an operand
// of the same type; the AC stays as it was. The jumps then branch on the c-bit.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"

class kpClassRegistry;

// c-bit := -1, 0 or 1 as the AC's text sorts before, equals or sorts after the
// operand's (bytes compared as unsigned, case-sensitive).
class kpCOMPARESTRINGCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARESTRINGCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// c-bit := -1, 0 or 1 by a signed comparison of the AC with the operand.
class kpCOMPARENUMBERCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARENUMBERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// c-bit := 0 when the AC's Boolean equals the operand, else 1 (never -1).
class kpCOMPAREBOOLEANCommand : public kpCOMPARECommand {
 public:
  KP_COMMAND_CLASS(kpCOMPAREBOOLEANCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// -1, 0 or 1 as `a` sorts before, equals or sorts after `b`, byte by byte as
// unsigned values; a text sorts before every longer text it begins.
int32_t kpCompareTexts(std::string_view a, std::string_view b);

// Registers the three classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterCompareCommands(kpClassRegistry& registry);
