/*
 * Maps command ids to registered classes and builds a line's command object from that map. The
 * constructor fills the table once from the class registry; after that only SetCommandClass
 * changes a slot. CreateCommand gets an object from CreateByOpcode, which binds it to this
 * factory, and then lets the object parse its text. DefineMarker creates no object and writes only
 * to the task's marker table.
 */
#include "engine/command_factory.h"

#include "engine/class_registry.h"
#include "engine/command.h"
#include "engine/command_ids.h"
#include "engine/hash_table.h"
#include "engine/task.h"
#include "platform/messages.h"
#include "translator/translator.h"

namespace {

constexpr int32_t kParsingCaption = 350;    // "Parsing"
constexpr int32_t kDuplicateMarker = 351;   // "Marker parsed that already exists."
constexpr int32_t kUnknownCommand = 352;    // "Command Parsed that does not exist."

// Slot 0 exists in the array but counts as outside: with 101 as the highest id, 0 and 102 are
// refused, 1 and 101 pass.
bool InTable(int32_t id) { return id >= 1 && id < kpCommandFactory::kIdCount; }

}  // namespace

kpCommandFactory::kpCommandFactory() {
  const kpClassRegistry& registry = kpClassRegistry::Instance();
  for (int32_t id = 1; id < kIdCount; ++id) {
    const char* name = kpCommandClassNameForId(id);
    // An id without a row and a class that is not registered both end as null, so one null test
    // covers both later.
    commandClasses[id] = name ? registry.Find(name) : nullptr;
  }
}

kpCommandFactory::~kpCommandFactory() = default;

int32_t kpCommandFactory::ErrorBox(platform::WindowHandle owner, std::string_view text, std::string_view title,
                                   uint32_t style) const {
  if (showErrors == 0) return 0;
  return Diagnostics().ShowMessage(owner, text, title, style);
}

int32_t kpCommandFactory::ParseError(std::string_view text) const {
  return ErrorBox(nullptr, text, kpTranslator::InterfaceString(kParsingCaption),
                  platform::kMbOk | platform::kMbIconExclamation);
}

std::unique_ptr<kpCommand> kpCommandFactory::CreateByOpcode(int32_t id) {
  if (!InTable(id) || commandClasses[id] == nullptr) return nullptr;
  std::unique_ptr<kpCommand> command = commandClasses[id]->create();
  if (command) {
    command->SetFactory(this);
    // The flags come from the class in the slot, not from the id's table row, so a class put in by
    // SetCommandClass brings its own.
    command->SetIdentity(id, commandClasses[id]->flags);
  }
  return command;
}

const char* kpCommandFactory::GetCommandClassName(int32_t id) const {
  if (!InTable(id) || commandClasses[id] == nullptr) return nullptr;
  return commandClasses[id]->name.c_str();
}

std::string kpCommandFactory::SetCommandClass(int32_t id, std::string_view class_name) {
  if (!InTable(id)) return std::string();
  std::string previous = commandClasses[id] ? commandClasses[id]->name : std::string();
  commandClasses[id] = class_name.empty() ? nullptr : kpClassRegistry::Instance().Find(class_name);
  return previous;
}

int32_t kpCommandFactory::CreateCommand(kpTask* task, int32_t id, std::string_view text,
                                        std::unique_ptr<kpCommand>& command, int32_t line) {
  // Emptied first, so a marker line or an unknown id cannot leave the caller holding the command
  // of an earlier line.
  command.reset();
  if (id == kpCmdMarkerLine) return 0;
  std::unique_ptr<kpCommand> made = CreateByOpcode(id);
  if (!made) {
    ParseError(kpTranslator::InterfaceString(kUnknownCommand));
    return -2;
  }
  // The command parses its own copy of the text, from the start. Anything but
  // 0 is a refusal.
  const std::string parameters(text);
  if (made->SetParameters(task, parameters, nullptr) != 0) {
    // A refused command is handed over too, so the caller has to look at the return code, not at
    // whether an object came back.
    made->MarkUnrunnable();
    command = std::move(made);
    return -2;
  }
  made->SetLineIndex(line);
  command = std::move(made);
  return 0;
}

int32_t kpCommandFactory::DefineMarker(kpTask* task, std::string_view name, int32_t item) {
  if (!task) return -2;
  kpHashTable& markers = task->GetMarkerTable();
  // Only -1 means absent; a result of 0 counts as a marker already there.
  if (markers.Find(name) != -1) {
    ParseError(kpTranslator::InterfaceString(kDuplicateMarker));
    return -2;
  }
  markers.Add(name, item);
  return 0;
}
