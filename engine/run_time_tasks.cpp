// The run-time manager's tasks: lookup, loading, syntax checks and breakpoints.
#include <memory>
#include <utility>

#include "engine/activation_record.h"
#include "engine/command_factory.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "translator/translator.h"

namespace {

// Error strings of the loaders' messages.
constexpr int32_t kDebugCaption = 97;       // "RT Debugging"
constexpr int32_t kNoMainTask = 98;         // "Can't find main task."
constexpr int32_t kNoSubTask = 99;          // "Can't find sub-task."
constexpr int32_t kNoTadahTask = 100;       // "Can't find Tadah task."
constexpr int32_t kCheckCaption = 472;      // interface string "SC Debugging"

void MissingTaskBox(kpDiagnostics& diagnostics, int32_t text_id, const std::string& caption) {
  diagnostics.ShowMessage(nullptr, kpTranslator::ErrorString(text_id), caption, platform::kMbOk);
}

}  // namespace

// Names are matched without regard to case, because the index holds them in lower case. The -1 for
// an unknown name can go straight into GetTask, which turns it into null.
int32_t kpRunTime::FindTask(std::string_view name) {
  const auto it = task_index_.find(platform::ToLower(name));
  return it == task_index_.end() ? -1 : it->second;
}

// Brings the name index up to date after a task found under one name was loaded under another.
// Names that differ only in case share an index key, so nothing needs doing. Otherwise the whole
// index is rebuilt from the names the tasks report now.
void kpRunTime::IndexTaskNames(std::string_view found_as, std::string_view given) {
  if (platform::EqualsNoCase(found_as, given)) return;
  task_index_.clear();
  for (size_t slot = 0; slot < tasks_.size(); ++slot) {
    // Empty slots are skipped but still counted, so the index keeps giving true positions in
    // tasks_. If two tasks share a name, emplace keeps the first, so the lower slot wins.
    if (tasks_[slot] != nullptr) task_index_.emplace(platform::ToLower(tasks_[slot]->GetName()), static_cast<int32_t>(slot));
  }
}

// Null means either an index out of range or an empty slot; callers treat both as a missing task.
kpTask* kpRunTime::GetTask(int32_t index) const {
  if (index < 0 || index >= GetTaskCount()) return nullptr;
  return tasks_[static_cast<size_t>(index)].get();
}

// Loads the task indexed as "main" and starts the main process on it. Returns 0, or -2 if the task
// is missing, fails to load or gets no process.
int32_t kpRunTime::LoadMainTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes) {
  kpTask* task = GetTask(FindTask("main"));
  if (task == nullptr) {
    MissingTaskBox(*parts_.diagnostics, kNoMainTask, kpTranslator::ErrorString(kDebugCaption));
    return -2;
  }
  const int32_t loaded = task->LoadMain(*factory_, name, lines, boxes);
  // Done before the result is tested, so the index matches the task names even after a failed
  // load.
  IndexTaskNames("main", name);
  if (loaded != 0) return -2;

  kpProcess* process = NewProcess();
  if (process == nullptr) return -2;  // a host that loads main tasks into a full run
  process->AppendToName(": Main Process");
  auto record = std::make_unique<kpActivationRecord>();
  record->InitActivationRecord(this, task, process, nullptr);
  // The raw pointer has to be taken before the record is moved into the process, which leaves the
  // local one empty. RemoveProcess clears both main pointers when this process goes.
  main_record_ = record.get();
  main_process_ = process;
  process->StartActivationRecord(std::move(record), nullptr);
  process->SetState(kpProcess::kRunning);
  return 0;
}

int32_t kpRunTime::LoadSubTask(std::string_view name, const kpTaskLines& lines, const kpParameterList& parameters,
                               const kpNameList& boxes, std::string_view key_name) {
  const int32_t index = FindTask(name);
  kpTask* task = GetTask(index);
  if (task == nullptr) {
    MissingTaskBox(*parts_.diagnostics, kNoSubTask, kpTranslator::ErrorString(kDebugCaption));
    return -2;
  }
  if (task->LoadSub(*factory_, name, lines, parameters, boxes) != 0) return -2;
  // The key is bound after a good load, so a task that failed to load can't be started by it. The
  // result isn't checked: a key that can't be bound doesn't fail the load.
  SetKeyTask(key_name, index);
  return 0;
}

// Loads the goal check, which a program may do without: missing lines give 0 and no task, while a
// missing task or a failed load gives -2. After either failed load or missing lines, tadah_task_
// is null.
int32_t kpRunTime::LoadTadahTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes) {
  if (lines.command_ids == nullptr || lines.parameters == nullptr) {
    tadah_task_ = nullptr;  // a program without a goal check
    return 0;
  }
  kpTask* task = GetTask(FindTask("tadah"));
  if (task == nullptr) {
    MissingTaskBox(*parts_.diagnostics, kNoTadahTask, kpTranslator::ErrorString(kDebugCaption));
    return -2;
  }
  tadah_task_ = task;
  int32_t result = -2;
  try {
    result = task->LoadTadah(*factory_, name, lines, boxes);
  } catch (kpRuntimeException&) {
    // Not reported: the goal check is only dropped.
    result = -2;
  }
  IndexTaskNames("tadah", name);
  if (result != 0) {
    tadah_task_ = nullptr;
    return -2;
  }
  return 0;
}

// Looks up and re-indexes the task as LoadMainTask does, but creates no process and hands back the
// checker's own result.
int32_t kpRunTime::CheckMainTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes) {
  kpTask* task = GetTask(FindTask("main"));
  if (task == nullptr) {
    MissingTaskBox(*parts_.diagnostics, kNoMainTask, kpTranslator::InterfaceString(kCheckCaption));
    return -2;
  }
  const int32_t checked = task->CheckMain(*factory_, name, lines, boxes);
  IndexTaskNames("main", name);
  return checked;
}

int32_t kpRunTime::CheckSubTask(std::string_view name, const kpTaskLines& lines, const kpParameterList& parameters,
                                const kpNameList& boxes, int32_t show_errors) {
  // Set on the shared factory before the lookup and not put back afterwards, so the setting
  // outlives this call.
  factory_->SetShowErrors(show_errors);
  kpTask* task = GetTask(FindTask(name));
  if (task == nullptr) {
    MissingTaskBox(*parts_.diagnostics, kNoSubTask, kpTranslator::ErrorString(kDebugCaption));
    return -2;
  }
  return task->CheckSub(*factory_, name, lines, parameters, boxes);
}

// An unknown task name is ignored without a message.
void kpRunTime::SetBreak(std::string_view task_name, int32_t line, int32_t flag) {
  kpTask* task = GetTask(FindTask(task_name));
  if (task != nullptr) task->SetBreakFlag(line, flag);
}

int32_t kpRunTime::LoadObject(std::string_view, std::string_view, std::string_view, int32_t, int32_t,
                              std::string_view) {
  return 0;
}

kpActivationRecord* kpRunTime::GetMainActivationRecord() const {
  // Once the main process has finished its first call, that record is gone.
  if (main_process_ == nullptr || main_process_->GetStack().Bottom() != main_record_) return nullptr;
  return main_record_;
}
