// The rt_ and sc_ exports of set-up, loading, syntax checks, the scheduler
// pass, breakpoints and keys. Each is a thin entry over the process-wide
// run-time manager; without one, each gives the result a host can live with
// and touches nothing. No exception leaves the library.
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task_lines.h"
#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"

namespace {

// Turns a host's C-style arrays, counts and handles into the structures that the run-time manager
// takes, and hands back its results. Set-up comes first: InitRunTime and rt_InitKP obtain the
// manager through kpCreateLibraryRunTime, while the load, check, pass, breakpoint and key exports
// only look for an existing one through kpLibraryRunTime. Task data goes through Lines, which
// bundles parallel arrays under one count, and names that may be null go through TextOf. Each
// export with work to do runs inside a guard that supplies its fallback result if something
// throws.
platform::WindowHandle ToWindow(kpHWND window) { return reinterpret_cast<platform::WindowHandle>(window); }

// Null becomes an empty view, because building a string_view from a null pointer is undefined. The
// view copies nothing, so the host's text must stay in place while the view is in use.
std::string_view TextOf(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Common set-up behind rt_InitRunTime, which passes check_flag 0, and sc_InitSyntaxCheck, which
// passes 1. It has no guard of its own, so it must be called from inside one.
int32_t InitRunTime(const char* content_folder, const char* const* sound_folders, int32_t sound_folder_count,
                    const char* const* picture_folders, int32_t picture_folder_count, kpHWND playground,
                    const kpObjectTypeRecord* object_types, int32_t object_type_count, const char* const* task_names,
                    int32_t task_count, const char* const* global_box_names, int32_t global_box_count,
                    int32_t check_flag) {
  kpRunTime& run_time = kpCreateLibraryRunTime();
  kpRunTimeSetup setup;
  setup.content_folder = TextOf(content_folder);
  // Each array travels with its own count and neither is tested here, so a null array with a
  // positive count reaches the manager as it stands.
  setup.sound_folders = {sound_folders, sound_folder_count};
  setup.picture_folders = {picture_folders, picture_folder_count};
  setup.window = ToWindow(playground);
  setup.task_names = {task_names, task_count};
  setup.global_box_names = {global_box_names, global_box_count};
  setup.check_flag = check_flag;

  // The records are converted only when the host's count and array agree;
  // otherwise the set-up refuses them unread.
  std::vector<kpObjectTypeInput> types;
  // The count is stored even when the array is not usable, so that the manager can see the
  // disagreement. With a count of 3 and a null array, the block below is skipped and setup carries
  // 3 with no converted records.
  setup.object_type_count = object_type_count;
  if (object_type_count > 0 && object_types != nullptr) {
    // The test above has already ruled out negative counts, which this cast would turn into
    // enormous sizes.
    types.reserve(static_cast<size_t>(object_type_count));
    for (int32_t i = 0; i < object_type_count; ++i) {
      const kpObjectTypeRecord& record = object_types[i];
      // The values are matched to kpObjectTypeInput by position, so their order must follow that
      // type's own order of fields.
      types.push_back({record.name, record.click_task, record.ctrl_click_task, record.picture, record.x, record.y});
    }
    // The address is taken after the loop, when the vector no longer grows and its storage cannot
    // move. The vector dies when this function returns, so the pointer is good only during the
    // call below.
    setup.object_types = types.data();
  }
  return run_time.InitRunTime(setup);
}

// One item_count covers all the parallel arrays, so each array that is given needs that many
// entries. The syntax checks pass null for break_flags.
kpTaskLines Lines(const int32_t* command_ids, const char* const* parameters, const char* const* markers,
                  const int32_t* break_flags, int32_t item_count) {
  return kpTaskLines{command_ids, parameters, markers, break_flags, item_count};
}

}  // namespace

// The text argument is ignored. The result is 1 in every case, even when the guard has stopped an
// exception, so it tells the host nothing about success.
KP_EXPORT int32_t KP_CALLCONV rt_InitKP(const char*) {
  kpGuardExport<kpOutOfMemory::kEndRun>([] {
    if (kpRunTime* run_time = kpLibraryRunTime()) {
      // An existing manager object is kept and reset in place. The clean-up has to come first,
      // since running it after CreateManagers would act on what had just been created.
      run_time->CleanUpRunTime();
      run_time->CreateManagers();
    } else {
      kpCreateLibraryRunTime();
    }
  });
  return 1;
}

// Passes the manager's own set-up result to the host. An exception on the way gives -2 instead.
KP_EXPORT int32_t KP_CALLCONV rt_InitRunTime(const char* content_folder, const char* const* sound_folders,
                                             int32_t sound_folder_count, const char* const* picture_folders,
                                             int32_t picture_folder_count, kpHWND playground,
                                             const kpObjectTypeRecord* object_types, int32_t object_type_count,
                                             const char* const* task_names, int32_t task_count, const char* const* global_box_names,
                                             int32_t global_box_count) {
  return kpGuardExport<kpOutOfMemory::kEndRun>(int32_t{-2}, [&] {
    return InitRunTime(content_folder, sound_folders, sound_folder_count, picture_folders, picture_folder_count,
                       playground, object_types, object_type_count, task_names, task_count, global_box_names,
                       global_box_count, 0);
  });
}

// Takes the same path as rt_InitRunTime but with the check flag set. The result of the set-up is
// dropped, so the host gets 1 even if the set-up refused its input.
KP_EXPORT int32_t KP_CALLCONV sc_InitSyntaxCheck(const char* content_folder, const char* const* sound_folders,
                                                 int32_t sound_folder_count, const char* const* picture_folders,
                                                 int32_t picture_folder_count, kpHWND playground,
                                                 const kpObjectTypeRecord* object_types, int32_t object_type_count,
                                                 const char* const* task_names, int32_t task_count,
                                                 const char* const* global_box_names, int32_t global_box_count) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    InitRunTime(content_folder, sound_folders, sound_folder_count, picture_folders, picture_folder_count, playground,
                object_types, object_type_count, task_names, task_count, global_box_names, global_box_count, 1);
  });
  return 1;
}

// Does nothing when there is no manager, and does not create one just to clean it up.
KP_EXPORT void KP_CALLCONV rt_CleanUpRunTime(void) {
  kpGuardExport<kpOutOfMemory::kEndRun>([] {
    if (kpRunTime* run_time = kpLibraryRunTime()) run_time->CleanUpRunTime();
  });
}

// Checking and running share one manager, so one clean-up serves both.
KP_EXPORT void KP_CALLCONV sc_CleanUpSyntaxCheck(void) { rt_CleanUpRunTime(); }

// The main task goes in under the fixed name "main" and has boxes but neither parameters nor a
// key. Before any set-up the call is dropped without a sign to the host.
KP_EXPORT void KP_CALLCONV rt_LoadMainTask(const int32_t* command_ids, const char* const* parameters, const char* const* markers,
                                           const int32_t* break_flags, int32_t item_count, const char* const* box_names,
                                           int32_t box_count) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    if (kpRunTime* run_time = kpLibraryRunTime()) {
      run_time->LoadMainTask("main", Lines(command_ids, parameters, markers, break_flags, item_count),
                             {box_names, box_count});
    }
  });
}

// parameter_names and parameter_in_out are parallel arrays that share parameter_count. A null task
// name is passed as empty text. A null key name becomes "none", whereas an empty key name is
// passed on as empty, so the two are not the same to the manager.
KP_EXPORT void KP_CALLCONV rt_LoadSubTask(const char* task_name, const int32_t* command_ids, const char* const* parameters,
                                          const char* const* markers, const int32_t* break_flags, int32_t item_count,
                                          const char* const* parameter_names, const int32_t* parameter_in_out,
                                          int32_t parameter_count, const char* const* box_names, int32_t box_count,
                                          const char* key_name) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    if (kpRunTime* run_time = kpLibraryRunTime()) {
      // A missing key name binds no key.
      run_time->LoadSubTask(TextOf(task_name), Lines(command_ids, parameters, markers, break_flags, item_count),
                            {parameter_names, parameter_in_out, parameter_count}, {box_names, box_count},
                            key_name != nullptr ? std::string_view(key_name) : std::string_view("none"));
    }
  });
}

// Works like rt_LoadMainTask, with the fixed name "tadah" and the manager's separate loading
// method.
KP_EXPORT void KP_CALLCONV rt_LoadTadahTask(const int32_t* command_ids, const char* const* parameters, const char* const* markers,
                                            const int32_t* break_flags, int32_t item_count, const char* const* box_names,
                                            int32_t box_count) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    if (kpRunTime* run_time = kpLibraryRunTime()) {
      run_time->LoadTadahTask("tadah", Lines(command_ids, parameters, markers, break_flags, item_count),
                              {box_names, box_count});
    }
  });
}

// Does nothing with its arguments; object types reach the manager through the set-up's
// object_types array.
KP_EXPORT void KP_CALLCONV rt_LoadObject(const char*, const char*, const char*, int32_t, int32_t, const char*) {}

// Takes no break flags, so Lines gets null for them. A result of -2 covers both a missing manager
// and a stopped exception, and the host cannot tell these apart by the number alone.
KP_EXPORT int32_t KP_CALLCONV sc_CheckMainTask(const int32_t* command_ids, const char* const* parameters,
                                               const char* const* markers, int32_t item_count, const char* const* box_names,
                                               int32_t box_count) {
  return kpGuardExport<kpOutOfMemory::kEndRun>(int32_t{-2}, [&] {
    kpRunTime* run_time = kpLibraryRunTime();
    if (run_time == nullptr) return -2;
    return run_time->CheckMainTask("main", Lines(command_ids, parameters, markers, nullptr, item_count),
                                   {box_names, box_count});
  });
}

// The last argument is ignored, and the manager is given a constant 1 whatever the host sends. As
// in sc_CheckMainTask, -2 stands for a missing manager or an exception.
KP_EXPORT int32_t KP_CALLCONV sc_CheckSubTask(const char* task_name, const int32_t* command_ids, const char* const* parameters,
                                              const char* const* markers, int32_t item_count, const char* const* parameter_names,
                                              const int32_t* parameter_in_out, int32_t parameter_count,
                                              const char* const* box_names, int32_t box_count, int32_t) {
  return kpGuardExport<kpOutOfMemory::kEndRun>(int32_t{-2}, [&] {
    kpRunTime* run_time = kpLibraryRunTime();
    if (run_time == nullptr) return -2;
    return run_time->CheckSubTask(TextOf(task_name), Lines(command_ids, parameters, markers, nullptr, item_count),
                                  {parameter_names, parameter_in_out, parameter_count}, {box_names, box_count}, 1);
  });
}

// Only the window is used; the five integers are ignored. Without a manager, or after an
// exception, the host is told that the pass has ended, which is a result it must handle anyway.
KP_EXPORT int32_t KP_CALLCONV rt_Perform(kpHWND playground, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return kpGuardExport<kpOutOfMemory::kEndRun>(int32_t{kpRunTime::kPassEnded}, [&] {
    kpRunTime* run_time = kpLibraryRunTime();
    if (run_time == nullptr) return kpRunTime::kPassEnded;
    return run_time->Perform(ToWindow(playground));
  });
}

// A null task name is looked up as empty text, and item and flag go to the manager without a range
// check here.
KP_EXPORT void KP_CALLCONV rt_SetBreak(const char* task_name, int32_t item, int32_t flag) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    if (kpRunTime* run_time = kpLibraryRunTime()) run_time->SetBreak(TextOf(task_name), item, flag);
  });
}

// A null key name drops the key press altogether, unlike the task names elsewhere, which turn into
// empty text.
KP_EXPORT void KP_CALLCONV rt_DoKeyDown(const char* key_name) {
  kpGuardExport<kpOutOfMemory::kEndRun>([&] {
    kpRunTime* run_time = kpLibraryRunTime();
    if (run_time != nullptr && key_name != nullptr) run_time->DoKeyDown(key_name);
  });
}

// The host shows and hides its windows itself.
KP_EXPORT void KP_CALLCONV rt_ShowConversation(void) {}
KP_EXPORT void KP_CALLCONV rt_ShowPlayground(void) {}
KP_EXPORT void KP_CALLCONV rt_HideConversation(void) {}
KP_EXPORT void KP_CALLCONV rt_HidePlayground(void) {}
