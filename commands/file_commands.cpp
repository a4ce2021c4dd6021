// The file commands: READ-FILE STRING and READ-FILE NUMBER read the next line
// of a text file into the AC, WRITE-FILE STRING and WRITE-FILE NUMBER append
// the AC to a file, and REWIND FILE closes a file so that its next use starts
// at its beginning. The file is named by the operand (a double-quoted name or
// a box holding a String, parsed by the family base kpFILECommand) and kept
// open by the run time's file registry (engine/file_registry.h), which
// raises kFileNotReadable, kFileNotWritable and kEndOfFile; every command stamps its own name into
// an error that passes through it. A read that fails leaves the AC as it was.
#include <cstdint>
#include <string>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_families.h"
#include "engine/file_registry.h"
#include "engine/run_time.h"
#include "engine/string_table.h"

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

// The AC must hold a String (else kWrongACType; nothing is opened).
class kpWRITEFILESTRINGCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpWRITEFILESTRINGCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// The AC must hold a Number (else kWrongACType; nothing is opened).
class kpWRITEFILENUMBERCommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpWRITEFILENUMBERCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// A name never used before is only checked to be readable (kFileNotReadable if not).
class kpREWINDFILECommand : public kpFILECommand {
 public:
  KP_COMMAND_CLASS(kpREWINDFILECommand)
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

// The run time's file registry; null only outside a run time.
kpFileRegistry* Files(const kpActivationRecord* record) {
  kpRunTime* run_time = record->GetRunTime();
  return run_time != nullptr ? run_time->GetFileRegistry() : nullptr;
}

}  // namespace

int32_t kpREADFILESTRINGCommand::Execute(kpActivationRecord* record) {
  std::string name;
  if (GetStringParameter(record, &operand, &name) != 0) return -2;
  kpFileRegistry* files = Files(record);
  if (files == nullptr) return -2;
  std::string line;
  files->ReadString(name, line);  // kFileNotReadable and kEndOfFile leave the AC alone
  record->AC().Set(kpTypeString, kpStringTable::Intern(line), 0, 1);
  return lineIndex + 1;
}

int32_t kpREADFILENUMBERCommand::Execute(kpActivationRecord* record) {
  std::string name;
  if (GetStringParameter(record, &operand, &name) != 0) return -2;
  kpFileRegistry* files = Files(record);
  if (files == nullptr) return -2;
  int32_t number = 0;
  files->ReadNumber(name, number);
  record->AC().Set(kpTypeNumber, 0, number, 1);
  return lineIndex + 1;
}

int32_t kpWRITEFILESTRINGCommand::Execute(kpActivationRecord* record) {
  std::string name;
  if (GetStringParameter(record, &operand, &name) != 0) return -2;
  CheckACType(&record->AC(), kpTypeString);
  std::string text;
  if (GetStringParameter(record, &record->AC(), &text) != 0) return -2;
  kpFileRegistry* files = Files(record);
  if (files == nullptr) return -2;
  files->WriteString(name, text);
  return lineIndex + 1;
}

int32_t kpWRITEFILENUMBERCommand::Execute(kpActivationRecord* record) {
  std::string name;
  if (GetStringParameter(record, &operand, &name) != 0) return -2;
  CheckACType(&record->AC(), kpTypeNumber);
  kpFileRegistry* files = Files(record);
  if (files == nullptr) return -2;
  files->WriteNumber(name, record->AC().GetNumber());
  return lineIndex + 1;
}

int32_t kpREWINDFILECommand::Execute(kpActivationRecord* record) {
  std::string name;
  if (GetStringParameter(record, &operand, &name) != 0) return -2;
  kpFileRegistry* files = Files(record);
  if (files == nullptr) return -2;
  files->Close(name);
  return lineIndex + 1;
}

KP_COMMAND_MAKER(File, kpREADFILESTRINGCommand)
KP_COMMAND_MAKER(File, kpREADFILENUMBERCommand)
KP_COMMAND_MAKER(File, kpWRITEFILESTRINGCommand)
KP_COMMAND_MAKER(File, kpWRITEFILENUMBERCommand)
KP_COMMAND_MAKER(File, kpREWINDFILECommand)
