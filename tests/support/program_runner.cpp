#include "tests/support/program_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/string_table.h"
#include "engine/task.h"
#include "platform/text.h"

namespace kptest {

namespace {

// The caption of the report of a run-time error in the library role.
constexpr const char* kErrorCaption = "Runtime Error";

}  // namespace

ProgramRunner::ProgramRunner(const std::vector<std::string>& task_names, const std::vector<std::string>& globals,
                             const std::string& content_folder)
    : names_(task_names), globals_(globals), content_folder_(content_folder) {
  run_time_.CreateManagers();
  for (const std::string& name : names_) name_pointers_.push_back(name.c_str());
  for (const std::string& name : globals_) global_pointers_.push_back(name.c_str());
  kpRunTimeSetup setup;
  setup.content_folder = content_folder_;
  setup.task_names = {name_pointers_.data(), static_cast<int32_t>(name_pointers_.size())};
  setup.global_box_names = {global_pointers_.data(), static_cast<int32_t>(global_pointers_.size())};
  run_time_.InitRunTime(setup);
}

ProgramRunner::~ProgramRunner() = default;

int32_t ProgramRunner::LoadMain(TaskBuilder& task) {
  return run_time_.LoadMainTask("main", task.Lines(), task.Boxes());
}

int32_t ProgramRunner::LoadSub(const std::string& name, TaskBuilder& task, const std::string& key) {
  return run_time_.LoadSubTask(name, task.Lines(), task.Parameters(), task.Boxes(), key);
}

TaskBuilder& ProgramRunner::Halt(TaskBuilder& task) { return task.Command(kpCmdLoadNumber, "0", 1); }

int32_t ProgramRunner::Pass() {
  const int32_t result = run_time_.Perform(run_time_.GetWindow());
  CollectOutput();
  return result;
}

int32_t ProgramRunner::Run(int32_t max_passes) {
  int32_t result = kpRunTime::kPassDone;
  for (int32_t pass = 0; pass < max_passes; ++pass) {
    result = Pass();
    if (result != kpRunTime::kPassDone) break;
    const auto& processes = run_time_.Processes();
    const bool can_run = std::any_of(processes.begin(), processes.end(), [](const auto& process) {
      return process->GetState() == kpProcess::kRunning || process->GetState() == kpProcess::kRunningSliceEnds;
    });
    if (!can_run) break;
  }
  return result;
}

void ProgramRunner::Answer(const std::string& line) {
  if (kpConversationManager* conversation = run_time_.GetConversationManager()) {
    conversation->FinishListen(line);
    CollectOutput();
  }
}

ProgramRunner::Step ProgramRunner::ExecuteLine(int32_t line) {
  Step step;
  kpActivationRecord* record = MainRecord();
  kpCommand* command = record != nullptr ? record->GetTask()->GetItem(line) : nullptr;
  if (command == nullptr) {
    ADD_FAILURE() << "no main task call, or no command at line " << line;
    step.next = -2;
    return step;
  }
  try {
    step.next = command->Execute(record);
  } catch (kpRuntimeException& error) {
    step.error = error;
  }
  CollectOutput();
  return step;
}

void ProgramRunner::CollectOutput() {
  if (kpConversationManager* conversation = run_time_.GetConversationManager()) {
    const char* text = conversation->GetIOBuffer();
    if (text != nullptr) output_ += text;
  }
}

std::vector<std::string> ProgramRunner::TakeMessages() {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back("[" + call.caption + "] " + call.text);
  boxes_.Clear();
  return texts;
}

std::optional<std::string> ProgramRunner::ReportedError() const {
  for (const auto& call : boxes_.Calls()) {
    if (call.caption == kErrorCaption) return call.text;
  }
  return std::nullopt;
}

kpActivationRecord* ProgramRunner::MainRecord() const { return run_time_.GetMainActivationRecord(); }

kpData* ProgramRunner::GlobalBox(const std::string& name) {
  kpNameTable* globals = run_time_.GlobalBoxes();
  if (globals == nullptr) return nullptr;
  const int32_t index = globals->Find(name);
  return index < 0 ? nullptr : globals->GetValue(index);
}

std::string ProgramRunner::Describe(const kpData& value) {
  switch (value.GetType()) {
    case kpTypeEmpty:
      return "Empty";
    case kpTypeNumber:
      return "Number " + platform::FormatDecimal(value.GetNumber());
    case kpTypeBoolean:
      return "Boolean " + platform::FormatDecimal(value.GetNumber());
    case kpTypeMarker:
      return "Marker " + platform::FormatDecimal(value.GetNumber());
    case kpTypeString: {
      const std::string* text = kpStringTable::Text(value.GetIndex());
      return text != nullptr ? "String \"" + *text + "\"" : "String <no entry>";
    }
    default:
      return "Type " + platform::FormatDecimal(value.GetType()) + " index " +
             platform::FormatDecimal(value.GetIndex()) + " number " + platform::FormatDecimal(value.GetNumber());
  }
}

}  // namespace kptest
