// The boolean commands: LOAD BOOLEAN loads a boolean into the AC; AND, OR and
// NOT BOOLEAN combine the Boolean in the AC with an operand (NOT with none).
// LOAD, AND and OR take TRUE, FALSE or a box holding a Boolean, parsed by
// their family base kpBoolCommand.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"

class kpClassRegistry;

class kpLOADBOOLCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpLOADBOOLCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpANDCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpANDCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpORCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpORCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Takes no operand: its parameter text is ignored and its cell stays empty.
class kpNOTCommand : public kpBoolCommand {
 public:
  KP_COMMAND_CLASS(kpNOTCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the four classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterBooleanCommands(kpClassRegistry& registry);
