// The gaggle commands: the arrays of the language. CONSTRUCT GAGGLE makes a
// gaggle and leaves it in the AC; SET GAGGLE-REGISTER points the task call's
// gaggle register at the gaggle held in a box; LOAD-ITEM, STORE-ITEM and
// GET-SIZE GAGGLE read an item into the AC, store the AC into an item and
// count the items of the register's gaggle; DESTROY GAGGLE destroys it.
// Items are numbered from 1. The gaggles live in the run time's gaggle table,
// which raises the gaggle errors (8 to 12); every command stamps its own name
// into an error that passes through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/command_families.h"
#include "engine/data.h"

class kpClassRegistry;

// The number operand (a number or a box name) of CONSTRUCT, LOAD-ITEM and STORE-ITEM.
class kpGaggleNumberCommand : public kpGaggleCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  kpData operand;
};

// DESTROY and GET-SIZE take no parameter text at all (not even a blank).
class kpGaggleNoParameterCommand : public kpGaggleCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
};

// AC := Gaggle value of a new gaggle of n items; number 0 (no gaggle) for n < 1.
class kpNEWGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpNEWGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The register keeps the number of the destroyed gaggle.
class kpKILLGAGGLECommand : public kpGaggleNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpKILLGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// AC := a copy of item n (empty for an item never stored).
class kpGETITEMGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpGETITEMGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Item n := a copy of the AC, whatever its type.
class kpSETITEMGAGGLECommand : public kpGaggleNumberCommand {
 public:
  KP_COMMAND_CLASS(kpSETITEMGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Register := the gaggle number held in a box.
class kpSETGAGGLEREGISTERCommand : public kpGaggleCommand {
 public:
  KP_COMMAND_CLASS(kpSETGAGGLEREGISTERCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  kpData operand;
};

// AC := Number of items of the register's gaggle.
class kpCOUNTGAGGLECommand : public kpGaggleNoParameterCommand {
 public:
  KP_COMMAND_CLASS(kpCOUNTGAGGLECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the six classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterGaggleCommands(kpClassRegistry& registry);
