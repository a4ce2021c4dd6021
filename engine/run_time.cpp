// The run-time manager: its life, set-up, clean-up and the value services.
#include "engine/run_time.h"

#include <utility>

#include "engine/activation_record.h"
#include "engine/command_factory.h"
#include "engine/conversation_manager.h"
#include "engine/data.h"
#include "engine/file_registry.h"
#include "engine/gaggle_table.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/runtime_error.h"
#include "engine/scene_interface.h"
#include "engine/sound_manager.h"
#include "engine/string_table.h"
#include "engine/task.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

constexpr int32_t kKeyTaskBuckets = 10;

// Not owned. Each run time remembers the one it replaced, so nested run times form a chain.
kpRunTime* g_current = nullptr;

}  // namespace

kpRunTime::kpRunTime(kpRunTimeParts parts)
    : parts_(std::move(parts)), factory_(std::make_unique<kpCommandFactory>()), step_position_(processes_.end()) {
  // Filled in before the factory gets its raw pointer; parts_ keeps the object alive for as long
  // as the run time holds it.
  if (!parts_.diagnostics) parts_.diagnostics = std::make_shared<kpDiagnostics>();
  factory_->SetDiagnostics(parts_.diagnostics.get());
  // If A is alive when B is made, B becomes current and remembers A; destroying B makes A current
  // again. The value services are handed over the same way.
  previous_current_ = std::exchange(g_current, this);
  previous_services_ = kpValueServices::SetCurrent(this);
}

kpRunTime::~kpRunTime() {
  // Conversation requests and click records refer to processes: they go first.
  CleanUpRunTime();
  DestroyManagers();
  // Restores the predecessor only while this run time is still the current one; if a newer one has
  // taken over, that one stays in place.
  if (g_current == this) g_current = previous_current_;
  if (&kpValueServices::Current() == this) kpValueServices::SetCurrent(previous_services_);
}

kpRunTime* kpRunTime::Current() { return g_current; }

// ---- Set-up -------------------------------------------------------------------

void kpRunTime::DestroyManagers() {
  conversation_.reset();
  scene_.reset();
  sound_manager_.reset();
  file_registry_.reset();
  gaggle_table_.reset();
}

void kpRunTime::CreateManagers() {
  // The running command may be using the managers.
  if (in_pass_) return;
  // The old managers must not outlive the program that used them.
  if (HoldsProgram()) CleanUpRunTime();
  platform::SeedRandomFromClock();
  // With the string table gone, IsInitialised answers false until InitRunTime makes a new one.
  string_table_.reset();
  global_boxes_.reset();
  key_tasks_.reset();
  DestroyManagers();
  conversation_ = std::make_unique<kpConversationManager>();
  if (parts_.make_scene) scene_ = parts_.make_scene();
  sound_manager_ = std::make_unique<kpSoundManager>();
  file_registry_ = std::make_unique<kpFileRegistry>();
  gaggle_table_ = std::make_unique<kpGaggleTable>();
  step_position_ = processes_.end();
  resume_flag_ = 0;
  process_counter_ = 0;
}

bool kpRunTime::IsInitialised() const { return string_table_ != nullptr; }

// Wider than IsInitialised: CreateTasks can be called by itself, which leaves tasks without any
// table, and those need a clean-up too.
bool kpRunTime::HoldsProgram() const {
  return !tasks_.empty() || !processes_.empty() || !click_processes_.empty() || string_table_ != nullptr ||
         global_boxes_ != nullptr || key_tasks_ != nullptr;
}

int32_t kpRunTime::InitRunTime(const kpRunTimeSetup& setup) {
  // A clean-up or set-up inside a pass would free the process that is running.
  if (in_pass_) return -2;
  // The lists are checked before the old program is cleaned up, so a refused set-up leaves that
  // program as it was.
  const bool usable = setup.sound_folders.IsUsable() && setup.picture_folders.IsUsable() &&
                      setup.task_names.IsUsable() && setup.global_box_names.IsUsable() &&
                      setup.object_type_count >= 0 &&
                      (setup.object_type_count == 0 || setup.object_types != nullptr);
  if (!usable) return -2;
  if (HoldsProgram()) CleanUpRunTime();
  try {
    return InitRunTimeSteps(setup);
  } catch (kpRuntimeException& error) {
    // A failed step can leave half a program, which is removed before the error is reported. The
    // clean-up keeps window_, so the report still has its window. Other kinds of exception pass
    // through to the caller.
    CleanUpRunTime();
    ReportRuntimeError(error);
    return -2;
  }
}

int32_t kpRunTime::InitRunTimeSteps(const kpRunTimeSetup& setup) {
  // Tasks come first because LoadObjectTypes turns click-task names into task indexes; with no
  // tasks yet, every name would become -1.
  CreateTasks(setup.task_names);
  string_table_ = kpStringTable::Make();
  global_boxes_ = std::make_unique<kpNameTable>(0);
  key_tasks_ = std::make_unique<kpHashTable>(kKeyTaskBuckets, kpOwnNothing);
  window_ = setup.window;
  content_folder_ = setup.content_folder;
  // The managers exist only after CreateManagers, so the set-up also works without them and skips
  // their part.
  if (file_registry_ != nullptr) file_registry_->Reset(content_folder_);
  if (sound_manager_ != nullptr) sound_manager_->SetFolders(setup.sound_folders.names, setup.sound_folders.count);
  if (gaggle_table_ != nullptr) gaggle_table_->Create();
  LoadObjectTypes(setup.object_types, setup.object_type_count, setup.picture_folders, setup.window,
                  setup.check_flag);

  global_boxes_->Init(setup.global_box_names.count);
  for (int32_t i = 0; i < setup.global_box_names.count; ++i) {
    const std::string_view name = setup.global_box_names.Name(i);
    if (global_boxes_->Find(name) != -1) continue;  // a name listed twice is one box
    auto cell = std::make_unique<kpData>();
    // The unique_ptr owns the cell until the table has accepted it. When Add refuses, release is
    // not called and the cell is freed here.
    if (global_boxes_->Add(name, cell.get()) != -1) cell.release();
  }

  step_position_ = processes_.end();
  resume_flag_ = 0;
  process_counter_ = 0;
  return 0;
}

// Puts the task named exactly "main" in slot 0 and keeps the others in their given order: draw,
// main, beep become main 0, draw 1, beep 2. FindKeyTask counts index 0 as no binding, so the main
// task's slot is never started by a key.
void kpRunTime::CreateTasks(const kpNameList& names) {
  tasks_.clear();
  task_index_.clear();
  first_free_task_ = 0;
  // One empty slot per name, so each CreateTask call below finds room.
  tasks_.resize(static_cast<size_t>(names.count));
  int32_t main_at = -1;
  for (int32_t i = 0; i < names.count && main_at == -1; ++i) {
    if (names.Name(i) == "main") main_at = i;
  }
  if (main_at != -1) CreateTask("main");
  for (int32_t i = 0; i < names.count; ++i) {
    if (i != main_at) CreateTask(names.Name(i));
  }
}

int32_t kpRunTime::CreateTask(std::string_view name) {
  // Slots are filled from the first one on and only emptied all at once, so
  // every slot below first_free_task_ is taken.
  for (size_t slot = first_free_task_; slot < tasks_.size(); ++slot) {
    if (tasks_[slot] != nullptr) continue;
    tasks_[slot] = std::make_unique<kpTask>();
    tasks_[slot]->SetName(name);
    first_free_task_ = slot + 1;
    task_index_.emplace(platform::ToLower(name), static_cast<int32_t>(slot));  // a name given twice: the first slot
    return static_cast<int32_t>(slot);
  }
  // Remembers that the table is full, so later calls return -1 without scanning it again.
  first_free_task_ = tasks_.size();
  return -1;
}

void kpRunTime::LoadObjectTypes(const kpObjectTypeInput* records, int32_t count, const kpNameList& picture_folders,
                                platform::WindowHandle window, int32_t check_flag) {
  // A string_view must not be built from a null pointer, so a null field of the host's record is
  // read as empty text.
  const auto text = [](const char* t) { return t != nullptr ? std::string_view(t) : std::string_view(); };
  std::vector<kpObjectTypeSetup> converted;
  // A negative count cast to size_t would ask for an enormous reserve; it is treated as 0, and the
  // loop then doesn't run either.
  converted.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t i = 0; i < count; ++i) {
    const kpObjectTypeInput& record = records[i];
    kpObjectTypeSetup setup;
    setup.name = text(record.name);
    // A name that no task has becomes -1, so a misspelt click task is not reported here.
    setup.click_task = FindTask(text(record.click_task));
    setup.ctrl_click_task = FindTask(text(record.ctrl_click_task));
    setup.picture = text(record.picture);
    setup.x = record.x;
    setup.y = record.y;
    converted.push_back(std::move(setup));
  }
  std::vector<std::string> folders;
  for (int32_t i = 0; i < picture_folders.count; ++i) folders.emplace_back(picture_folders.Name(i));
  if (scene_ != nullptr) scene_->Init(converted, folders, window, check_flag);
}

// ---- Clean-up -----------------------------------------------------------------

void kpRunTime::CleanUpRunTime() {
  if (in_pass_) {
    // The running process must not be freed under its own command: the pass
    // cleans up when it returns.
    clean_up_pending_ = true;
    return;
  }
  clean_up_pending_ = false;
  tasks_.clear();
  task_index_.clear();
  first_free_task_ = 0;

  // Every object forgets its click process before the processes go.
  for (const ClickRecord& record : click_processes_) {
    // Object id 0 means the process was started without an object, so there is nothing in the
    // scene to notify.
    if (scene_ != nullptr && record.object_id != 0) {
      scene_->ClickProcessRemoved(record.object_id, record.ctrl, record.process);
    }
  }
  click_processes_.clear();

  // Pending reads refer to the task calls of the processes.
  if (conversation_ != nullptr) conversation_->Reset();
  // These are plain pointers into the process list and its records; they are cleared before the
  // processes are destroyed so that none outlives its target.
  main_record_ = nullptr;
  main_process_ = nullptr;
  // Iterators to removed list nodes become invalid, while the end position of a std::list stays
  // good. The continuation also holds positions and is forgotten for the same reason.
  step_position_ = processes_.end();
  ForgetContinuation();
  while (!processes_.empty()) processes_.pop_front();

  string_table_.reset();
  global_boxes_.reset();
  key_tasks_.reset();

  // The managers are emptied but kept, so InitRunTime can load another program without a new
  // CreateManagers.
  if (file_registry_ != nullptr) file_registry_->CloseAll();
  if (gaggle_table_ != nullptr) gaggle_table_->Destroy();
  if (sound_manager_ != nullptr) sound_manager_->CleanUp();

  tadah_task_ = nullptr;
  resume_flag_ = 0;
  process_counter_ = 0;
}

void kpRunTime::CleanUpPlayground() {
  if (scene_ != nullptr) scene_->CleanUp();
}

void* kpRunTime::RestorePalettes() { return scene_ != nullptr ? scene_->RestorePalettes() : nullptr; }

// ---- Value services -------------------------------------------------------------

const std::string* kpRunTime::PictureName(int32_t index) {
  return scene_ != nullptr ? scene_->GetPictureName(index) : nullptr;
}

// Without a scene each name is unknown; the -1 makes ParsePicture report a quoted picture name as
// invalid.
int32_t kpRunTime::FindPicture(std::string_view name) { return scene_ != nullptr ? scene_->FindPicture(name) : -1; }

const std::string* kpRunTime::ObjectTypeName(int32_t index) {
  return scene_ != nullptr ? scene_->GetObjectTypeName(index) : nullptr;
}

int32_t kpRunTime::FindObjectType(std::string_view name) {
  return scene_ != nullptr ? scene_->FindObjectType(name) : -1;
}

std::string kpRunTime::SoundName(int32_t handle) {
  return sound_manager_ != nullptr ? sound_manager_->GetSoundName(handle) : std::string("<unknown>");
}

int32_t kpRunTime::FindSound(std::string_view name, int32_t* handle) {
  // Without a sound manager the handle is not written, so callers must test the result before they
  // use it.
  return sound_manager_ != nullptr ? sound_manager_->FindSound(std::string(name), handle) : -2;
}

// Points into the record itself, so the pointer is good only while that record lives.
kpData* kpRunTime::ACOf(kpActivationRecord* record) { return record != nullptr ? &record->AC() : nullptr; }

kpProcess* kpRunTime::ProcessOf(kpActivationRecord* record) {
  return record != nullptr ? record->GetProcess() : nullptr;
}

void kpRunTime::SetListening(kpActivationRecord* record, bool listening) {
  kpProcess* process = ProcessOf(record);
  if (process == nullptr) return;
  if (listening) {
    process->SetState(kpProcess::kListening);
  } else if (process->GetState() == kpProcess::kListening) {
    // Only a listening process goes back to running: one that died while it
    // waited stays dead.
    process->SetState(kpProcess::kRunning);
  }
}
