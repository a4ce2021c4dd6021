/*
 * Implements a command whose parameter text scripts its behaviour, so that tests can drive the
 * engine into chosen states. SetParameters splits the text into an action and its operands;
 * Execute logs the run, acts, and returns the next line or a special value. Both logs last as long
 * as the program, so a test that counts runs has to call ClearRuns first.
 */
#include "tests/support/engine_test_command.h"

#include <memory>
#include <sstream>

#include "engine/activation_record.h"
#include "engine/class_registry.h"
#include "engine/command_factory.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"

namespace kptest {

std::vector<CommandRun>& Runs() {
  static std::vector<CommandRun> runs;
  return runs;
}

void ClearRuns() {
  Runs().clear();
  NestedResults().clear();
}

std::vector<int32_t>& NestedResults() {
  static std::vector<int32_t> results;
  return results;
}

void InstallTestCommand(kpCommandFactory& factory, int32_t id) {
  // The factory is given only the class name, so the class is registered under it first.
  kpClassRegistry::Instance().Register<EngineTestCommand>();
  factory.SetCommandClass(id, EngineTestCommand::kClassName);
}

int32_t EngineTestCommand::SetParameters(kpTask* task, std::string_view text, int32_t*) {
  std::istringstream in{std::string(text)};
  in >> action_;
  if (action_.empty()) action_ = "count";
  if (action_ == "refuse") return -2;
  if (action_ == "goto") {
    std::string marker;
    in >> marker;
    return GetFactory().ParseMarker(task, marker, &marker_);
  }
  // Takes the rest of the line, so a key name may contain spaces: "key Page Up" stores "Page Up".
  if (action_ == "key") {
    in >> std::ws;
    std::getline(in, name_);
    return 0;
  }
  in >> argument_ >> second_;
  return 0;
}

int32_t EngineTestCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  // Logging comes first so that runs which throw or stop are recorded too. A record without a
  // process logs an empty name.
  Runs().push_back({record->GetTask()->GetName(), lineIndex, process != nullptr ? process->GetName() : ""});
  kpRunTime* run_time = record->GetRunTime();
  // Worked out before acting, so that the return after "clean-up" reads no member of this command.
  const int32_t next = lineIndex + 1;

  if (action_ == "listen") {
    process->SetState(kpProcess::kListening);
  } else if (action_ == "slice-end") {
    process->SetState(kpProcess::kRunningSliceEnds);
  } else if (action_ == "sleep") {
    process->SetState(kpProcess::kSleeping);
  } else if (action_ == "stop") {
    return -1;
  } else if (action_ == "fail") {
    return -2;
  } else if (action_ == "end") {
    return record->GetTask()->GetItemCount();
  } else if (action_ == "jump") {
    return argument_;
  } else if (action_ == "goto") {
    return marker_.GetNumber();
  } else if (action_ == "error") {
    throw kpRuntimeException(argument_);
  } else if (action_ == "call") {
    auto callee = std::make_unique<kpActivationRecord>();
    callee->InitActivationRecord(run_time, run_time->GetTask(argument_), process, record);
    record->SetCurrentLine(next);
    process->PushActivationRecord(std::move(callee));
  } else if (action_ == "spawn") {
    run_time->StartTaskProcess(argument_, 0, 0);
  } else if (action_ == "click") {
    run_time->StartTaskProcess(argument_, second_, 0);
  } else if (action_ == "key") {
    run_time->DoKeyDown(name_);
  } else if (action_ == "nested") {
    NestedResults().push_back(run_time->Perform(nullptr));
  } else if (action_ == "clean-up") {
    run_time->CleanUpRunTime();
    NestedResults().push_back(run_time->InitRunTime(kpRunTimeSetup{}));
  }
  return next;
}

}  // namespace kptest
