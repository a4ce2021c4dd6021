#include "commands/file_commands.h"

#include <string>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_ids.h"
#include "engine/file_registry.h"
#include "engine/run_time.h"
#include "engine/string_table.h"

namespace {

// The run time's file registry; null only outside a run time.
kpFileRegistry* Files() {
  kpRunTime* run_time = kpRunTime::Current();
  return run_time != nullptr ? run_time->GetFileRegistry() : nullptr;
}

}  // namespace

int32_t kpREADFILESTRINGCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdReadFileString, [&] {
    std::string name;
    if (GetStringParameter(record, &operand, &name) != 0) return -2;
    kpFileRegistry* files = Files();
    if (files == nullptr) return -2;
    std::string line;
    files->ReadString(name, line);  // errors 13 and 15 leave the AC alone
    record->AC().Set(kpTypeString, kpStringTable::Intern(line), 0, 1);
    return lineIndex + 1;
  });
}

int32_t kpREADFILENUMBERCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdReadFileNumber, [&] {
    std::string name;
    if (GetStringParameter(record, &operand, &name) != 0) return -2;
    kpFileRegistry* files = Files();
    if (files == nullptr) return -2;
    int32_t number = 0;
    files->ReadNumber(name, number);
    record->AC().Set(kpTypeNumber, 0, number, 1);
    return lineIndex + 1;
  });
}

int32_t kpWRITEFILESTRINGCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdWriteFileString, [&] {
    std::string name;
    if (GetStringParameter(record, &operand, &name) != 0) return -2;
    CheckACType(&record->AC(), kpTypeString);
    std::string text;
    if (GetStringParameter(record, &record->AC(), &text) != 0) return -2;
    kpFileRegistry* files = Files();
    if (files == nullptr) return -2;
    files->WriteString(name, text);
    return lineIndex + 1;
  });
}

int32_t kpWRITEFILENUMBERCommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdWriteFileNumber, [&] {
    std::string name;
    if (GetStringParameter(record, &operand, &name) != 0) return -2;
    CheckACType(&record->AC(), kpTypeNumber);
    kpFileRegistry* files = Files();
    if (files == nullptr) return -2;
    files->WriteNumber(name, record->AC().GetNumber());
    return lineIndex + 1;
  });
}

int32_t kpREWINDFILECommand::Execute(kpActivationRecord* record) {
  return RunStamped(kpCmdRewindFile, [&] {
    std::string name;
    if (GetStringParameter(record, &operand, &name) != 0) return -2;
    kpFileRegistry* files = Files();
    if (files == nullptr) return -2;
    files->Close(name);
    return lineIndex + 1;
  });
}

void kpRegisterFileCommands(kpClassRegistry& registry) {
  registry.Register<kpREADFILESTRINGCommand>();
  registry.Register<kpREADFILENUMBERCommand>();
  registry.Register<kpWRITEFILESTRINGCommand>();
  registry.Register<kpWRITEFILENUMBERCommand>();
  registry.Register<kpREWINDFILECommand>();
}
