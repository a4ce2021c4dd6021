// The task calls: EXECUTE SUB-TASK calls a task in the same process (the
// caller resumes after the call when the sub-task's record is popped),
// EXECUTE PROCESS-TASK starts a task as a new process, and END SUB-TASK ends
// a sub-task, copying its in/out parameters and its AC back to the caller.
//
// A call's parameter text is a task name, then optionally its arguments in
// parentheses, separated by commas: box names, TRUE, FALSE, numbers or
// double-quoted texts. The argument count is checked against the task's
// parameters when the call runs.
//
// The calls need the process of the record they run on; in a record without
// one (the goal check) they return -2.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/activation_record.h"
#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/command_families.h"
#include "engine/command_ids.h"
#include "engine/data.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "platform/messages.h"
#include "translator/translator.h"

// What both task calls hold: the Task operand and the argument cells.
class kpTaskCallCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  // The called task, after the argument count was checked against its
  // parameters: null with -2 in *result (after the "Too many" or "Too few"
  // message, while messages are on) when they differ or the operand is
  // refused; null with line + 1 in *result when the index names no task.
  kpTask* CalledTask(kpActivationRecord* record, int32_t too_many_id, int32_t too_few_id, int32_t* result) const;
  // The argument cells; null when there are none.
  const kpData* Arguments() const { return arguments.empty() ? nullptr : arguments.data(); }
  // Whether the parse left a cell for every argument.
  bool HasArgumentCells() const { return argumentCount >= 0 && arguments.size() >= static_cast<size_t>(argumentCount); }

  kpData taskCell;
  std::vector<kpData> arguments;
  int32_t argumentCount = 0;
};

class kpEXECUTESUBTASKCommand : public kpTaskCallCommand {
 public:
  KP_COMMAND_CLASS(kpEXECUTESUBTASKCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpEXECUTEOBJECTTASKCommand : public kpTaskCallCommand {
 public:
  KP_COMMAND_CLASS(kpEXECUTEOBJECTTASKCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Refused (with its message, while messages are on) in the task "main"; in
// any other task its parameter text is ignored.
class kpENDSUBTASKCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpENDSUBTASKCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

namespace {

// Error strings of the argument-count messages and their caption.
constexpr int32_t kTooManyForSubTask = 105;  // "Too many parameters passed to sub-task!"
constexpr int32_t kTooFewForSubTask = 106;   // "Too few parameters passed to sub-task!"
constexpr int32_t kTooManyForProcess = 107;  // "Too many parameters passes to process-task!"
constexpr int32_t kTooFewForProcess = 108;   // "Too few parameters passed to process-task!"
constexpr int32_t kCalledFromMain = 110;     // "called from main task."
constexpr int32_t kDebugCaption = 97;        // "RT Debugging"
constexpr int32_t kParsingCaption = 350;     // interface string "Parsing"

constexpr uint32_t kMessageStyle = platform::kMbOk | platform::kMbIconExclamation;

}  // namespace

// ---- kpTaskCallCommand ---------------------------------------------------------

int32_t kpTaskCallCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseTaskCall(task, text, &taskCell, &arguments, &argumentCount, kpStartCursor(cursor, local));
}

kpTask* kpTaskCallCommand::CalledTask(kpActivationRecord* record, int32_t too_many_id, int32_t too_few_id,
                                      int32_t* result) const {
  *result = -2;
  int32_t index = 0;
  if (GetTaskParameter(record, &taskCell, &index) != 0) return nullptr;
  kpRunTime* run_time = record->GetRunTime();
  kpTask* task = run_time != nullptr ? run_time->GetTask(index) : nullptr;
  if (task == nullptr) {
    *result = lineIndex + 1;  // an index that names no task: nothing happens
    return nullptr;
  }
  const int32_t parameters = task->GetParameterCount();
  if (argumentCount != parameters) {
    const int32_t message = argumentCount > parameters ? too_many_id : too_few_id;
    ShowRunTimeMessage(nullptr, kpTranslator::ErrorString(message), kpTranslator::ErrorString(kDebugCaption),
                       kMessageStyle);
    return nullptr;
  }
  return task;
}

// ---- EXECUTE SUB-TASK ----------------------------------------------------------

int32_t kpEXECUTESUBTASKCommand::Execute(kpActivationRecord* record) {
  kpProcess* process = record->GetProcess();
  if (process == nullptr || !HasArgumentCells()) return -2;
  int32_t result = 0;
  kpTask* task = CalledTask(record, kTooManyForSubTask, kTooFewForSubTask, &result);
  if (task == nullptr) return result;

  auto call = std::make_unique<kpActivationRecord>();
  call->InitActivationRecord(record->GetRunTime(), task, process, record);
  // Box arguments are read in the caller; a non-box for an in/out parameter
  // raises kInOutNotABox before anything is pushed.
  if (call->BindArguments(Arguments(), argumentCount, nullptr) != 0) return -2;
  call->AC().Copy(record->AC());
  // The caller resumes at the line after this one once the call is popped;
  // the sub-task's first command runs next in this slice.
  process->PushActivationRecord(std::move(call));
  return lineIndex + 1;
}

// ---- EXECUTE PROCESS-TASK ------------------------------------------------------

int32_t kpEXECUTEOBJECTTASKCommand::Execute(kpActivationRecord* record) {
  if (record->GetProcess() == nullptr || !HasArgumentCells()) return -2;
  int32_t result = 0;
  kpTask* task = CalledTask(record, kTooManyForProcess, kTooFewForProcess, &result);
  if (task == nullptr) return result;
  if (task->HasInOutParameters()) {
    kpRuntimeException error(kpRuntimeException::kProcessTaskWithInOut);
    error.SetName(task->GetName());
    throw error;
  }

  kpRunTime* run_time = record->GetRunTime();
  kpProcess* process = run_time->NewProcess();
  if (process == nullptr) throw kpRuntimeException(kpRuntimeException::kLowMemory);
  try {
    auto first = std::make_unique<kpActivationRecord>();
    first->InitActivationRecord(run_time, task, process, nullptr);
    // The new record has no caller: box arguments are read in this record.
    if (first->BindArguments(Arguments(), argumentCount, record) != 0) {
      run_time->RemoveProcess(run_time->FindProcess(process));
      return -2;
    }
    first->AC().Copy(record->AC());
    process->StartActivationRecord(std::move(first), &record->AC());
  } catch (...) {
    // A call that failed leaves no half-made process behind.
    run_time->RemoveProcess(run_time->FindProcess(process));
    throw;
  }
  process->SetState(kpProcess::kRunning);
  return lineIndex + 1;
}

// ---- END SUB-TASK --------------------------------------------------------------

int32_t kpENDSUBTASKCommand::SetParameters(kpTask* task, std::string_view, int32_t* cursor) {
  if (cursor != nullptr) *cursor = 0;
  if (task != nullptr && task->GetName() == "main") {
    ShowRunTimeMessage(nullptr,
                       kpTranslator::CommandName(kpCmdEndSubTask) + " " + kpTranslator::ErrorString(kCalledFromMain),
                       kpTranslator::InterfaceString(kParsingCaption), kMessageStyle);
    return -2;
  }
  return 0;
}

int32_t kpENDSUBTASKCommand::Execute(kpActivationRecord* record) {
  record->CopyBackParameters();
  if (kpActivationRecord* caller = record->GetCaller()) caller->AC().Copy(record->AC());
  return record->GetTask()->GetItemCount();
}

KP_COMMAND_MAKER(Task, kpEXECUTESUBTASKCommand)
KP_COMMAND_MAKER(Task, kpEXECUTEOBJECTTASKCommand)
KP_COMMAND_MAKER(Task, kpENDSUBTASKCommand)
