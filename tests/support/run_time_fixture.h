// A run-time manager of its own for a test: set up with task slots and global
// boxes, with the engine test command installed and a recorder of message
// boxes. It is the current run time while it lives. It is made with the parts
// given: none (the engine alone: no command classes but the test command's,
// no scene) unless a test passes some, such as the system's
// (tests/support/system_run_time_fixture.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/process.h"
#include "engine/run_time.h"
#include "platform/messages.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/task_builder.h"

namespace kptest {

class RunTimeFixture {
 public:
  explicit RunTimeFixture(const std::vector<std::string>& task_names, const std::vector<std::string>& globals = {},
                          kpRunTimeParts parts = {})
      : run_time_(std::move(parts)) {
    run_time_.CreateManagers();
    InstallTestCommand(run_time_.GetCommandFactory());
    Init(task_names, globals);
    ClearRuns();
  }

  // Sets the run time up again with these task slots and global boxes.
  int32_t Init(const std::vector<std::string>& task_names, const std::vector<std::string>& globals = {},
               platform::WindowHandle window = nullptr) {
    names_.assign(task_names.begin(), task_names.end());
    globals_.assign(globals.begin(), globals.end());
    name_pointers_.clear();
    global_pointers_.clear();
    for (const std::string& name : names_) name_pointers_.push_back(name.c_str());
    for (const std::string& name : globals_) global_pointers_.push_back(name.c_str());
    kpRunTimeSetup setup;
    setup.window = window;
    setup.task_names = {name_pointers_.data(), static_cast<int32_t>(name_pointers_.size())};
    setup.global_box_names = {global_pointers_.data(), static_cast<int32_t>(global_pointers_.size())};
    return run_time_.InitRunTime(setup);
  }

  int32_t LoadMain(TaskBuilder& task) { return run_time_.LoadMainTask("main", task.Lines(), task.Boxes()); }
  int32_t LoadSub(const std::string& name, TaskBuilder& task, const std::string& key = "none") {
    return run_time_.LoadSubTask(name, task.Lines(), task.Parameters(), task.Boxes(), key);
  }

  // The names of the processes in list order.
  std::vector<std::string> ProcessNames() {
    std::vector<std::string> names;
    for (const auto& process : run_time_.Processes()) names.push_back(process->GetName());
    return names;
  }
  kpProcess* Process(size_t position) {
    auto it = run_time_.Processes().begin();
    for (size_t i = 0; i < position && it != run_time_.Processes().end(); ++i) ++it;
    return it != run_time_.Processes().end() ? it->get() : nullptr;
  }
  // The texts of the message boxes shown so far (and forgets them).
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
    boxes_.Clear();
    return texts;
  }

  kpRunTime& RunTime() { return run_time_; }
  platform::MessageBoxRecorder& Boxes() { return boxes_; }

 private:
  platform::MessageBoxRecorder boxes_;
  kpRunTime run_time_;
  std::vector<std::string> names_;
  std::vector<std::string> globals_;
  std::vector<const char*> name_pointers_;
  std::vector<const char*> global_pointers_;
};

}  // namespace kptest
