// The goal-check commands, with which a puzzle's goal-check task inspects the
// program's state (they run in any task): COMPARE TYPE tests the type of the
// AC, GET-SIZE OBJECT-GAGGLE counts the playground's objects and LOAD-ITEM
// OBJECT-GAGGLE fetches one of them by its place in the stacking order.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command.h"
#include "engine/data.h"

class kpClassRegistry;

// COMPARE TYPE string|picture|sound|number|boolean|object|gaggle (any case):
// c-bit := 0 when the AC holds that type, else 1 (never -1). Another name
// refuses the line without a message.
class kpCOMPARETYPECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCOMPARETYPECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  int32_t wantedType = 0;
};

// GET-SIZE OBJECT-GAGGLE: AC := the number of objects made in this run,
// hidden and destroyed ones included. Any parameter text refuses the line
// without a message.
class kpCOUNTOBJECTGAGGLECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpCOUNTOBJECTGAGGLECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// LOAD-ITEM OBJECT-GAGGLE position (a number or a box): AC := the object at
// that position, 0 the furthest back. Outside the list the AC's Object names
// no object, which the object commands refuse as a killed one.
class kpGETITEMOBJECTGAGGLECommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpGETITEMOBJECTGAGGLECommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// Registers the three classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterGoalCommands(kpClassRegistry& registry);
