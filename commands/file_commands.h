// The file commands: READ-FILE STRING and READ-FILE NUMBER read the next line
// of a text file into the AC, WRITE-FILE STRING and WRITE-FILE NUMBER append
// the AC to a file, and REWIND FILE closes a file so that its next use starts
// at its beginning. The file is named by the operand (a double-quoted name or
// a box holding a String, parsed by the family base kpFILECommand) and kept
// open by the run time's file registry (engine/file_registry.h), which
// raises the file errors 13, 14 and 15; every command stamps its own name into
// an error that passes through it. A read that fails leaves the AC as it was.
#pragma once

#include <cstdint>

#include "engine/command_families.h"

class kpClassRegistry;

class kpREADFILESTRINGCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpREADFILESTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpREADFILENUMBERCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpREADFILENUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The AC must hold a String (else error 1; nothing is opened).
class kpWRITEFILESTRINGCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpWRITEFILESTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The AC must hold a Number (else error 1; nothing is opened).
class kpWRITEFILENUMBERCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpWRITEFILENUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// A name never used before is only checked to be readable (error 13 if not).
class kpREWINDFILECommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpREWINDFILECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the five classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterFileCommands(kpClassRegistry& registry);
