// kpRunTime: the run-time manager. It holds everything a running Kelpie
// program consists of (the string table, the tasks, the global boxes, the
// processes, the keys and clicks that start processes) and the long-lived
// managers that the commands reach through it (conversation, playground scene,
// sounds, files, gaggles), with the command factory that turns task lines into
// command objects. Every rt_ and sc_ export is a thin wrapper over one of its
// operations.
//
// It is the value services of kpData (engine/value_services.h) while it lives.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/scene_interface.h"
#include "engine/task_lines.h"
#include "engine/value_services.h"
#include "platform/name_hash.h"
#include "platform/window_handle.h"

class kpActivationRecord;
class kpCommandFactory;
class kpConversationManager;
class kpFileRegistry;
class kpGaggleTable;
class kpHashTable;
class kpNameTable;
class kpProcess;
class kpRuntimeException;
class kpSceneInterface;
class kpSoundManager;
class kpTask;
struct kpDataLocation;
struct kpDebugTypeText;
struct kpObjectInfo;

// One object type as a host hands it to the set-up.
struct kpObjectTypeInput {
  const char* name = nullptr;
  const char* click_task = nullptr;
  const char* ctrl_click_task = nullptr;
  const char* picture = nullptr;
  int32_t x = 0;
  int32_t y = 0;
};

// Everything the set-up (rt_InitRunTime, sc_InitSyntaxCheck) is given.
struct kpRunTimeSetup {
  std::string_view content_folder;
  kpNameList sound_folders;
  kpNameList picture_folders;
  platform::WindowHandle window = nullptr;
  const kpObjectTypeInput* object_types = nullptr;
  int32_t object_type_count = 0;
  kpNameList task_names;
  kpNameList global_box_names;
  int32_t check_flag = 0;  // 1: the scene only names its pictures
};

// What the layer above the engine gives a run time: the maker of its
// playground scene, called each time the run time makes its managers. Without
// one the run time has no scene (an empty playground of 0 by 0, with no
// pictures, object types or objects).
struct kpRunTimeParts {
  kpSceneMaker make_scene;
  // Where the run time reports its program's errors; the default kpDiagnostics when null.
  std::shared_ptr<kpDiagnostics> diagnostics;
};

class kpRunTime : public kpValueServices {
 public:
  using ProcessList = std::list<std::unique_ptr<kpProcess>>;
  using ProcessPosition = ProcessList::iterator;

  // Results of Perform.
  static constexpr int32_t kPassDone = 3;
  static constexpr int32_t kPassBreak = 1;
  static constexpr int32_t kPassError = 2;
  static constexpr int32_t kPassEnded = -4;

  // The empty manager: no tables, no managers (CreateManagers makes them), the
  // first-pass flag set. It becomes the current run time and value services.
  explicit kpRunTime(kpRunTimeParts parts = {});
  ~kpRunTime() override;
  kpRunTime(const kpRunTime&) = delete;
  kpRunTime& operator=(const kpRunTime&) = delete;

  // The run time the commands and values work with: the newest one alive (in
  // the library, the exports' run time); null when none.
  static kpRunTime* Current();

  // ---- Set-up ----
  // Seeds the random numbers from the clock, forgets the tables, replaces the
  // conversation manager, scene, sound manager, file registry and gaggle table
  // with new ones (the old ones are destroyed), clears the step position, the
  // resume flag and the process counter. A run time that still holds a
  // program is cleaned up first. Nothing happens during a scheduler pass.
  void CreateManagers();
  // A run time that still holds a program is cleaned up first. 0, or -2 after
  // a reported run-time error (the run time is cleaned up then), for unusable
  // lists (a negative count, or a null array with a positive count) and
  // during a scheduler pass.
  int32_t InitRunTime(const kpRunTimeSetup& setup);
  void CreateTasks(const kpNameList& names);
  // The slot filled, or -1 when every slot is taken.
  int32_t CreateTask(std::string_view name);
  // Converts the records (task names to indexes) and hands them to the scene.
  void LoadObjectTypes(const kpObjectTypeInput* records, int32_t count, const kpNameList& picture_folders,
                       platform::WindowHandle window, int32_t check_flag);
  // Whether InitRunTime has made the tables (and no clean-up has run since).
  bool IsInitialised() const;
  // Whether tasks, processes or tables are held.
  bool HoldsProgram() const;

  // ---- Tasks ----
  // Index of the first task whose name equals `name` ignoring case; -1 when none.
  int32_t FindTask(std::string_view name) override;
  kpTask* GetTask(int32_t index) const;
  int32_t GetTaskCount() const { return static_cast<int32_t>(tasks_.size()); }
  // Loaders: 0 or -2. Lines and lists that are unusable (a negative count, or
  // a null array with a positive count) refuse the load with -2, unread.
  int32_t LoadMainTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes);
  int32_t LoadSubTask(std::string_view name, const kpTaskLines& lines, const kpParameterList& parameters,
                      const kpNameList& boxes, std::string_view key_name);
  int32_t LoadTadahTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes);
  // Checks: -1 all well, the index of the first failing element, -2 no such
  // task (or unusable arrays).
  int32_t CheckMainTask(std::string_view name, const kpTaskLines& lines, const kpNameList& boxes);
  int32_t CheckSubTask(std::string_view name, const kpTaskLines& lines, const kpParameterList& parameters,
                       const kpNameList& boxes, int32_t show_errors);
  void SetBreak(std::string_view task_name, int32_t line, int32_t flag);
  int32_t LoadObject(std::string_view name, std::string_view click_task, std::string_view ctrl_click_task,
                     int32_t x, int32_t y, std::string_view picture);
  // The main process's first record while that process still holds it; null
  // before a main task is loaded and once it has been destroyed.
  kpActivationRecord* GetMainActivationRecord() const;
  // The main process while it is in the process list; null otherwise.
  kpProcess* GetMainProcess() const { return main_process_; }
  kpTask* GetTadahTask() const { return tadah_task_; }

  // ---- Clean-up ----
  // Asked for during a scheduler pass (from a modal message loop), the
  // clean-up waits until the pass returns; the pass then returns kPassEnded.
  void CleanUpRunTime();
  void CleanUpPlayground();
  void* RestorePalettes();

  // ---- Scheduler and processes ----
  // One scheduler pass: kPassDone, kPassBreak, kPassError or kPassEnded. A
  // pass started while another is running (a timer tick inside a modal box)
  // returns kPassDone at once and runs nothing. While a process has ended the
  // program, every pass returns kPassEnded and runs nothing.
  //
  // A pass also ends, with kPassDone, once it has done its budget of work
  // (kpWorkMeter), so that however dear the commands, the host gets its turn
  // often enough to answer Stop and the window at once. The next pass goes on
  // where that one ended: with the rest of the slice of the process it was
  // in, then the processes after it. So every process still runs its slices
  // of 100 commands in the same order as without the budget, only spread over
  // more passes, and a run goes the same way on every machine.
  int32_t Perform(platform::WindowHandle window);
  // The work a pass may do, in kpWorkMeter units: about a tenth of a second.
  static constexpr uint64_t kPassWorkBudget = uint64_t{32} << 20;
  // Another budget (tests); 0 ends every pass after its first command.
  void SetPassWorkBudget(uint64_t units) { pass_work_budget_ = units; }
  // The work the last pass did.
  uint64_t GetLastPassWork() const { return last_pass_work_; }
  // The processes a run may hold at once. A program that starts more (a task
  // that starts itself) would take memory without bound: EXECUTE
  // PROCESS-TASK past it raises kLowMemory, and a click or key
  // starts nothing.
  static constexpr size_t kMaxProcesses = 10000;
  // A new process in state 2, named "Process #" + its number, in the list;
  // null when the run holds kMaxProcesses already.
  kpProcess* NewProcess();
  int32_t NextProcessNumber() { return process_counter_++; }
  // A new running process for the task with an empty AC, or with the object
  // (an object id, 0 for none) in its AC and registered as its click process.
  // Null when no task has that index or no process can be made.
  kpProcess* StartTaskProcess(int32_t task_index, int32_t object_id, int32_t ctrl);
  void RegisterClickProcess(kpProcess* process, int32_t object_id, int32_t ctrl);
  void UnregisterClickProcess(kpProcess* process);
  // 1 (0 only when the table refuses the entry); "none" binds nothing.
  int32_t SetKeyTask(std::string_view key_name, int32_t task_index);
  // The task index bound to the key; -1 when none or when it is 0.
  int32_t FindKeyTask(std::string_view key_name) const;
  void DoKeyDown(std::string_view key_name);

  // The process list in scheduling order, and the position shared by the
  // scheduler's resume point and the debugger's step target (NoPosition()
  // for none).
  ProcessList& Processes() { return processes_; }
  ProcessPosition NoPosition() { return processes_.end(); }
  ProcessPosition GetStepPosition() const { return step_position_; }
  void SetStepPosition(ProcessPosition position) { step_position_ = position; }
  int32_t GetResumeFlag() const { return resume_flag_; }
  // Unregisters the process's click record, withdraws its conversation
  // requests, forgets it as the main process, removes it from the list and
  // destroys it. The step position, when it was this node, becomes none.
  // Returns the position after it.
  ProcessPosition RemoveProcess(ProcessPosition position);
  // The position of a process in the list; NoPosition() when it is not there.
  ProcessPosition FindProcess(const kpProcess* process);
  // Reports a caught run-time error, with the run time's window, through its diagnostics.
  void ReportRuntimeError(kpRuntimeException& error);

  // ---- Stepping, status and goal check (engine/stepping.cpp) ----
  // The goal check counts as not met once its task has run this many commands.
  static constexpr int32_t kMaxGoalCheckCommands = 1000000;
  // Chooses the process to step: 1 when one is chosen (or was already), else 0.
  int32_t Pause();
  // One command of the process at the step position: 0, 1, 2, 6 or -4 (see
  // engine/stepping.cpp). Refused (-4) during a scheduler pass.
  int32_t Step();
  // The step process's task name (copied whole, cut to
  // kpDebuggerWholeTextSize - 1 characters) and current line; the empty text
  // and -1 when no process is left.
  void Status(char* task_name, int32_t* line);
  // One slice of every process but the stepped one: 3, 1, 2 or -4.
  int32_t RunOtherProcesses();
  // 1 when the goal-check task runs to its end with Boolean TRUE in its AC, else 0.
  int32_t PerformTadah();

  // ---- Debugger access (engine/debugger*.cpp) ----
  // Processes by list position (from 0), task calls by depth (0 the innermost).
  // 1 and the record, or 0 when the process or the record does not exist.
  int32_t GetActivationRecord(int32_t process, int32_t depth, kpActivationRecord** record);
  int32_t GetAllProcesses(char** names, int32_t maximum, int32_t length, int32_t* longest);
  int32_t GetProcessTasks(int32_t process, char** names, int32_t maximum, int32_t length, int32_t* longest);
  int32_t GetCurrentProcessID();
  int32_t GetGlobalBoxes(int32_t* boxes, int32_t maximum);
  int32_t GetTaskBoxes(int32_t process, int32_t depth, int32_t* boxes, int32_t maximum);
  int32_t GetBoxName(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer, int32_t length);
  int32_t GetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local);
  int32_t SetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local, int32_t type);
  int32_t GetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer, int32_t length);
  int32_t SetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, const char* text);
  int32_t GetACType(int32_t process, int32_t depth);
  int32_t SetACType(int32_t process, int32_t depth, int32_t type);
  int32_t GetACValue(int32_t process, int32_t depth, char* buffer, int32_t length);
  int32_t SetACValue(int32_t process, int32_t depth, const char* text);
  int32_t SetACFromBox(int32_t process, int32_t depth, int32_t box, int32_t local);
  int32_t GetLoopCounts(int32_t process, int32_t depth, int32_t* counts, int32_t maximum);
  int32_t SetLoopRegister(int32_t process, int32_t depth, int32_t value);
  int32_t GetGaggleRegister(int32_t process, int32_t depth, char* buffer, int32_t length);
  int32_t SetGaggleRegisterByBox(int32_t process, int32_t depth, int32_t box, int32_t local);
  int32_t GetCBit(int32_t process, int32_t depth);
  int32_t SetCBit(int32_t process, int32_t depth, int32_t value);
  int32_t ResolveDataLocation(const kpDataLocation& location, kpData** cell, int32_t* number);
  int32_t GetDataType(const kpDataLocation& location);
  int32_t GetDataValue(const kpDataLocation& location, char* buffer, int32_t length);
  int32_t CopyData(const kpDataLocation& destination, const kpDataLocation& source);
  // Objects are named by their ids; an id that names no live object of the
  // scene answers as a null object.
  int32_t GetObjectInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, kpObjectInfo* info);
  int32_t GetObjectFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* object);
  int32_t GetObjectPicture(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectType(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectClickTask(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectClickProcess(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectCtrlClickTask(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectCtrlClickProcess(int32_t object, char* buffer, int32_t length);
  int32_t GetObjectXLoc(int32_t object, int32_t* x);
  int32_t GetObjectYLoc(int32_t object, int32_t* y);
  int32_t GetObjectIsKilled(int32_t object, int32_t* flag);
  int32_t GetObjectIsVisible(int32_t object, int32_t* flag);
  int32_t SetObjectPicture(int32_t object, const char* picture);
  int32_t SetObjectXLoc(int32_t object, int32_t x);
  int32_t SetObjectYLoc(int32_t object, int32_t y);
  int32_t SetObjectIsVisible(int32_t object, int32_t flag);
  int32_t SetObjectIsKilled(int32_t object, int32_t flag);
  // Gaggles by number, items from 0.
  int32_t GetGaggleInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, kpDebugTypeText* pairs,
                               int32_t maximum);
  int32_t GetGaggleFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* gaggle,
                           int32_t* count);
  int32_t GetGaggleItemValue(int32_t gaggle, int32_t item, char* buffer, int32_t length);
  int32_t GetGaggleItemType(int32_t gaggle, int32_t item);
  int32_t SetGaggleItemValue(int32_t gaggle, int32_t item, const char* text);
  int32_t SetGaggleItemType(int32_t gaggle, int32_t item, int32_t type);
  int32_t GetGaggleItemGaggle(int32_t gaggle, int32_t item, int32_t* inner, int32_t* inner_count);
  int32_t GetGaggleItemObject(int32_t gaggle, int32_t item, int32_t* object);

  // ---- Managers and tables ----
  kpHashTable* StringTable() override { return string_table_.get(); }
  kpNameTable* GlobalBoxes() override { return global_boxes_.get(); }
  kpGaggleTable* GaggleTable() override { return gaggle_table_.get(); }
  kpHashTable* GetKeyTaskTable() const { return key_tasks_.get(); }
  platform::WindowHandle GetWindow() const { return window_; }
  kpConversationManager* GetConversationManager() const { return conversation_.get(); }
  kpSceneInterface* GetScene() const { return scene_.get(); }
  kpSoundManager* GetSoundManager() const { return sound_manager_.get(); }
  kpFileRegistry* GetFileRegistry() const { return file_registry_.get(); }
  kpCommandFactory& GetCommandFactory() { return *factory_; }
  const std::string& GetContentFolder() const { return content_folder_; }

  // ---- Value services ----
  const std::string* PictureName(int32_t index) override;
  int32_t FindPicture(std::string_view name) override;
  const std::string* ObjectTypeName(int32_t index) override;
  int32_t FindObjectType(std::string_view name) override;
  std::string SoundName(int32_t handle) override;
  int32_t FindSound(std::string_view name, int32_t* handle) override;
  kpData* ACOf(kpActivationRecord* record) override;
  kpProcess* ProcessOf(kpActivationRecord* record) override;
  void SetListening(kpActivationRecord* record, bool listening) override;

 private:
  struct ClickRecord {
    kpProcess* process;
    int32_t object_id;
    int32_t ctrl;
  };

  int32_t InitRunTimeSteps(const kpRunTimeSetup& setup);
  // No pass is to be continued.
  void ForgetContinuation();
  // The loaders and checks rename the task they found to the name they were
  // given: when that is not the name it was found by, the task index is made
  // again from the tasks' names.
  void IndexTaskNames(std::string_view found_as, std::string_view given);
  // The scene, or an empty one when there is none (engine/debugger_objects.cpp).
  const kpSceneInterface& SceneForDebugger() const;
  bool AnyProcessEnded() const;
  int32_t RunPass();
  void DestroyManagers();

  std::unique_ptr<kpHashTable> string_table_;
  std::vector<std::unique_ptr<kpTask>> tasks_;
  platform::NameMap<int32_t> task_index_;  // lower-cased name -> the first slot made with it
  size_t first_free_task_ = 0;
  std::unique_ptr<kpNameTable> global_boxes_;
  std::vector<ClickRecord> click_processes_;  // newest first
  std::unique_ptr<kpHashTable> key_tasks_;
  kpRunTimeParts parts_;
  platform::WindowHandle window_ = nullptr;
  std::unique_ptr<kpConversationManager> conversation_;
  std::unique_ptr<kpSceneInterface> scene_;
  std::unique_ptr<kpSoundManager> sound_manager_;
  std::unique_ptr<kpFileRegistry> file_registry_;
  std::unique_ptr<kpGaggleTable> gaggle_table_;
  std::unique_ptr<kpCommandFactory> factory_;
  ProcessList processes_;
  kpActivationRecord* main_record_ = nullptr;
  kpProcess* main_process_ = nullptr;
  ProcessPosition step_position_;
  int32_t resume_flag_ = 0;
  int32_t process_counter_ = 0;
  kpTask* tadah_task_ = nullptr;
  int32_t first_pass_ = 1;
  bool in_pass_ = false;
  // Where the next pass goes on after a pass that did its budget: the process
  // to run next, and when it is in the middle of its slice (mid_slice), the
  // process that comes after it, as remembered when its slice began.
  struct Continuation {
    bool pending = false;
    bool mid_slice = false;
    ProcessPosition at;
    ProcessPosition next;
  };
  Continuation continuation_;
  uint64_t pass_work_budget_ = kPassWorkBudget;
  uint64_t last_pass_work_ = 0;
  bool clean_up_pending_ = false;
  std::string content_folder_;
  kpRunTime* previous_current_ = nullptr;
  kpValueServices* previous_services_ = nullptr;
};
