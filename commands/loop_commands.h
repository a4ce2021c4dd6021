// The counted loops on the loop register, the top of the task call's stack
// of loop counts: SET LOOP pushes a count, JUMP LOOP counts the top down and
// jumps to its marker while the count left is above 0 (popping it at 0), GET
// LOOP reads the top count. A loop is SET LOOP n, a marker, the body, JUMP
// LOOP to that marker: the body runs n times.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

class kpJUMPLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpJUMPLOOPCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Pushes its count, a number or a box holding a Number; a count below 1
// raises run-time error 16. The marker cell stays empty.
class kpSETLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpSETLOOPCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData count;
};

// AC := Number of the top loop count, 0 when no loop is set. Takes no
// parameter text at all.
class kpGETLOOPCommand : public kpBRANCHCommand {
 public:
  KP_COMMAND_CLASS(kpGETLOOPCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the three classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterLoopCommands(kpClassRegistry& registry);
