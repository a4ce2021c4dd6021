/*
 * Runs small programs on a run time set up without a window or object types. The constructor
 * creates the managers and calls InitRunTime, the loaders pass on a caller's TaskBuilder, and Pass
 * or Run executes commands while output_ gathers the conversation text. Answer feeds a line to the
 * conversation between passes, and ExecuteLine runs one main task line directly.
 */
#include "tests/support/program_runner.h"

#include "engine/activation_record.h"
#include "engine/command_ids.h"
#include "engine/conversation_manager.h"
#include "engine/string_table.h"
#include "platform/text.h"

namespace kptest {

ProgramRunner::ProgramRunner(const std::vector<std::string>& task_names, const std::vector<std::string>& globals,
                             const std::string& content_folder)
    : names_(task_names), globals_(globals), content_folder_(content_folder) {
  run_time_.CreateManagers();
  // The pointers are taken from the member copies, not the arguments, so they stay valid after the
  // constructor returns. The name lists must not change from here on, as growing one could move
  // its strings.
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

// The 1 marks the line with a breakpoint, so a run stops at it with the main task still
// unfinished.
TaskBuilder& ProgramRunner::Halt(TaskBuilder& task) { return task.Command(kpCmdLoadNumber, "0", 1); }

int32_t ProgramRunner::Pass() { return PerformPass(run_time_, output_); }

int32_t ProgramRunner::Run(int32_t max_passes) { return RunPasses(run_time_, output_, max_passes); }

void ProgramRunner::Answer(const std::string& line) {
  if (kpConversationManager* conversation = run_time_.GetConversationManager()) {
    // Output is collected right after the line is delivered, so text this produces reaches output_
    // without another pass. With no conversation manager the line is dropped.
    conversation->FinishListen(line);
    CollectConversationOutput(run_time_, output_);
  }
}

ProgramRunner::Step ProgramRunner::ExecuteLine(int32_t line) { return ExecuteMainLine(run_time_, line, output_); }

std::vector<std::string> ProgramRunner::TakeMessages() { return TakeBoxMessages(boxes_); }

std::optional<std::string> ProgramRunner::ReportedError() const { return ReportedErrorText(boxes_); }

kpActivationRecord* ProgramRunner::MainRecord() const { return run_time_.GetMainActivationRecord(); }

kpData* ProgramRunner::GlobalBox(const std::string& name) { return FindGlobalBox(run_time_, name); }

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
    // Types without a case, Sound and Object among them, show their raw fields, as nothing here
    // resolves them to names.
    default:
      return "Type " + platform::FormatDecimal(value.GetType()) + " index " +
             platform::FormatDecimal(value.GetIndex()) + " number " + platform::FormatDecimal(value.GetNumber());
  }
}

}  // namespace kptest
