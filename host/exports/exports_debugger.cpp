// The debugger's exports: pause, step, status and the goal check, and every
// rt_Get... and rt_Set... function over the processes, task calls, boxes,
// registers, data locations, objects and gaggles of the process-wide run
// time. Each is a thin entry; without a run time each gives the result of its
// row of the export table and touches nothing. No exception leaves the library.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/debugger.h"
#include "engine/debugger_text.h"
#include "engine/run_time.h"
#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "playground/object.h"

// Some buffers come without a length, such as task_name in rt_Status, so a host can size them only
// by the public constant. If the engine's bound grew alone, its copies could run past such a
// buffer; a mismatch stops the build instead.
static_assert(KP_WHOLE_TEXT_SIZE == kpDebuggerWholeTextSize, "the public bound of whole texts is the engine's");

namespace {

// Runs the body on the run time; without one, or when anything is thrown
// inside, gives `fallback`.
template <class Result, class Body>
Result WithRunTime(Result fallback, Body&& body) {
  // Both ways of failing end in the same value: a missing run time picks `fallback` below, and an
  // exception makes kpGuardExport return its own copy. The guard is used with its default,
  // kNeutralResult, so running out of memory here does not end the run.
  return kpGuardExport(fallback, [&] {
    kpRunTime* run_time = kpLibraryRunTime();
    return run_time != nullptr ? body(*run_time) : fallback;
  });
}

// Object handles are the objects' ids; a value that is no id names no object.
int32_t IdOf(kpObjectHandle handle) {
  // The range is checked on the unsigned value before it is narrowed: a handle of value 7 gives id
  // 7, while 0x80000000, which would become a negative id, gives 0. The exports can therefore pass
  // IdOf(object) on without a check of their own.
  const auto value = reinterpret_cast<uintptr_t>(handle);
  return value <= static_cast<uintptr_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(value) : 0;
}

// The reverse of IdOf for ids above 0: id 7 becomes a handle of value 7, and IdOf gives 7 again.
// The handle is a number in the form of a pointer and must not be dereferenced. Without the check,
// -1 would widen to a huge pointer value.
kpObjectHandle HandleOf(int32_t id) {
  return id > 0 ? reinterpret_cast<kpObjectHandle>(static_cast<uintptr_t>(id)) : nullptr;
}

// Hands an object id out as a handle: into *object when the id names one.
kpObjectHandle ObjectResult(int32_t id, kpObjectHandle* object) {
  // *object keeps its old content here, so only the returned null tells the host that no object
  // was found.
  if (id <= 0) return nullptr;
  if (object != nullptr) *object = HandleOf(id);
  return HandleOf(id);
}

// The six integers look alike to the compiler, so a swapped pair would build without a warning.
// Callers must keep this order; setting the fields by name makes the layout of kpDataLocation
// irrelevant.
kpDataLocation Location(int32_t process, int32_t depth, int32_t kind, int32_t box, int32_t gaggle, int32_t item) {
  kpDataLocation location;
  location.process = process;
  location.depth = depth;
  location.kind = kind;
  location.box = box;
  location.gaggle = gaggle;
  location.item = item;
  return location;
}

}  // namespace

// ---- Pause, step, status, goal check ---------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_Pause(void) {
  return WithRunTime<int32_t>(0, [](kpRunTime& run_time) { return run_time.Pause(); });
}

KP_EXPORT int32_t KP_CALLCONV rt_Step(void) {
  // The fallback is -4 here, not the 0 of rt_Pause, and a step that throws gives it too.
  return WithRunTime<int32_t>(-4, [](kpRunTime& run_time) { return run_time.Step(); });
}

KP_EXPORT void KP_CALLCONV rt_Status(char* task_name, int32_t* line) {
  // Status answers through the two pointers, so the body returns 1 as a mark that it ran to its
  // end. 0 is left when there is no run time or Status threw.
  const int32_t found = WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    run_time.Status(task_name, line);
    return 1;
  });
  // This also covers a throw in the middle of Status: what it had written by then is replaced by
  // an empty name and line -1.
  if (found == 0) {
    kpCopyWholeText("", task_name);
    if (line != nullptr) *line = -1;
  }
}

KP_EXPORT int32_t KP_CALLCONV rt_PerformTadah(void) {
  return WithRunTime<int32_t>(0, [](kpRunTime& run_time) { return run_time.PerformTadah(); });
}

// ---- Processes, call stacks and boxes ---------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_GetAllProcesses(char** names, int32_t max, int32_t length, int32_t* longest) {
  // Without a run time neither the names nor *longest is written, so a host has to look at the
  // result before it reads them.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetAllProcesses(names, max, length, longest); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetProcessTasks(int32_t process, char** names, int32_t max, int32_t length, int32_t* longest) {
  // The process number is passed on unchecked, as are process and depth in the entries below; what
  // an unknown one gives is decided in the engine.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetProcessTasks(process, names, max, length, longest); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGlobalBoxes(int32_t* boxes, int32_t max) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetGlobalBoxes(boxes, max); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetTaskBoxes(int32_t process, int32_t depth, int32_t* boxes, int32_t max) {
  return WithRunTime<int32_t>(0,
                              [&](kpRunTime& run_time) { return run_time.GetTaskBoxes(process, depth, boxes, max); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetCurrentProcessID(void) {
  // With -1 as the fallback, a result of 0 comes from the run time itself and is not the sign of a
  // missing one.
  return WithRunTime<int32_t>(-1, [](kpRunTime& run_time) { return run_time.GetCurrentProcessID(); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetBoxName(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                                            int32_t length) {
  // Without a run time the buffer keeps its old content, unlike in rt_GetBoxValue.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetBoxName(process, depth, box, local, buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetBoxType(process, depth, box, local); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetBoxType(int32_t process, int32_t depth, int32_t box, int32_t local, int32_t type) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.SetBoxType(process, depth, box, local, type); });
}

// The clearing stands before the guarded call and is skipped for a null buffer or a length below
// 1. It covers the missing run time only: when the engine's call throws, the result is 0 as well,
// but the buffer holds whatever was in it at that moment.
KP_EXPORT int32_t KP_CALLCONV rt_GetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, char* buffer,
                                             int32_t length) {
  // Without a run time the buffer's first byte is cleared.
  if (kpLibraryRunTime() == nullptr && buffer != nullptr && length > 0) buffer[0] = '\0';
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetBoxValue(process, depth, box, local, buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetBoxValue(int32_t process, int32_t depth, int32_t box, int32_t local, const char* text) {
  // The text goes on as the host gave it, null included, so the rule for null belongs to the
  // engine's SetBoxValue.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.SetBoxValue(process, depth, box, local, text); });
}

// ---- AC, registers and c-bit ----------------------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_GetACType(int32_t process, int32_t depth) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetACType(process, depth); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetACType(int32_t process, int32_t depth, int32_t type) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetACType(process, depth, type); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetACValue(int32_t process, int32_t depth, char* buffer, int32_t length) {
  // Nothing is cleared here without a run time: the host gets 0 and finds its old text in the
  // buffer.
  return WithRunTime<int32_t>(0,
                              [&](kpRunTime& run_time) { return run_time.GetACValue(process, depth, buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetACValue(int32_t process, int32_t depth, const char* text) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetACValue(process, depth, text); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetACFromBox(int32_t process, int32_t depth, int32_t box, int32_t local) {
  return WithRunTime<int32_t>(0,
                              [&](kpRunTime& run_time) { return run_time.SetACFromBox(process, depth, box, local); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetLoopCounts(int32_t process, int32_t depth, int32_t* counts, int32_t max) {
  // On the fallback the array is untouched, and the returned 0 says that no count in it may be
  // read.
  return WithRunTime<int32_t>(0,
                              [&](kpRunTime& run_time) { return run_time.GetLoopCounts(process, depth, counts, max); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetLoopRegister(int32_t process, int32_t depth, int32_t value) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetLoopRegister(process, depth, value); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleRegister(int32_t process, int32_t depth, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetGaggleRegister(process, depth, buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetGaggleRegisterByBox(int32_t process, int32_t depth, int32_t box, int32_t local) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.SetGaggleRegisterByBox(process, depth, box, local); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetCBit(int32_t process, int32_t depth) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetCBit(process, depth); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetCBit(int32_t process, int32_t depth, int32_t value) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetCBit(process, depth, value); });
}

// ---- Data locations -----------------------------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_CopyData(int32_t to_process, int32_t to_depth, int32_t to_kind, int32_t to_box, int32_t to_gaggle,
                                          int32_t to_item, int32_t from_process, int32_t from_depth, int32_t from_kind,
                                          int32_t from_box, int32_t from_gaggle, int32_t from_item) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    // The destination comes first and the source second, both in the export's arguments and in
    // CopyData. Swapping the two groups would still compile and copy the wrong way round.
    return run_time.CopyData(Location(to_process, to_depth, to_kind, to_box, to_gaggle, to_item),
                             Location(from_process, from_depth, from_kind, from_box, from_gaggle, from_item));
  });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetDataValue(int32_t process, int32_t depth, int32_t kind, int32_t box, int32_t gaggle,
                                              int32_t item, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    // The six numbers name a place in the same form as one group of rt_CopyData, so a place read
    // here can be given there as source or destination unchanged.
    return run_time.GetDataValue(Location(process, depth, kind, box, gaggle, item), buffer, length);
  });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetDataType(int32_t process, int32_t depth, int32_t kind, int32_t box, int32_t gaggle,
                                             int32_t item) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetDataType(Location(process, depth, kind, box, gaggle, item)); });
}

// ---- Objects --------------------------------------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                                      kpObjectInfoRecord* info) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    // A null record gives the same 0 as a failed lookup, before anything is looked up.
    if (info == nullptr) return 0;
    kpObjectInfo record;
    // The six text fields are copied as pointers, not as texts. The engine's record thus refers to
    // the host's own buffers, and what is stored through them needs no copy back.
    record.type_name = info->type_name;
    record.click_task = info->click_task;
    record.click_process = info->click_process;
    record.ctrl_click_task = info->ctrl_click_task;
    record.ctrl_click_process = info->ctrl_click_process;
    record.picture = info->picture;
    // These two are plain values, so they go in here and come back below. Copying them in means
    // that one the engine leaves alone returns as the host had it.
    record.left = info->left;
    record.top = info->top;
    // On 0 the host's left and top stay as they were. Any other result is given to the host as 1.
    if (run_time.GetObjectInfoFromBox(process, depth, box, kind, &record) == 0) return 0;
    info->left = record.left;
    info->top = record.top;
    return 1;
  });
}

KP_EXPORT kpObjectHandle KP_CALLCONV rt_GetObjectFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                                         kpObjectHandle* object) {
  // The result type has to be spelled out: from a bare nullptr it would be deduced as
  // std::nullptr_t, and the body's handle could not be returned as that.
  return WithRunTime<kpObjectHandle>(nullptr, [&](kpRunTime& run_time) {
    // The engine's returned id is all that is used, hence the null for its last argument. The
    // host's variable takes a handle, not an id, so ObjectResult fills it.
    return ObjectResult(run_time.GetObjectFromBox(process, depth, box, kind, nullptr), object);
  });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectType(kpObjectHandle object, char* buffer, int32_t length) {
  // A handle whose value is out of range arrives in the engine as id 0, here and in the other
  // object entries.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectType(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectPicture(kpObjectHandle object, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectPicture(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectClickTask(kpObjectHandle object, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectClickTask(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectClickProcess(kpObjectHandle object, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectClickProcess(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectCtrlClickTask(kpObjectHandle object, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectCtrlClickTask(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectCtrlClickProcess(kpObjectHandle object, char* buffer, int32_t length) {
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetObjectCtrlClickProcess(IdOf(object), buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectXLoc(kpObjectHandle object, int32_t* x) {
  // Only the engine writes *x; on the fallback it keeps its old value, and the same holds for the
  // y and flag pointers below.
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetObjectXLoc(IdOf(object), x); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectYLoc(kpObjectHandle object, int32_t* y) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetObjectYLoc(IdOf(object), y); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectIsVisible(kpObjectHandle object, int32_t* flag) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetObjectIsVisible(IdOf(object), flag); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetObjectIsKilled(kpObjectHandle object, int32_t* flag) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetObjectIsKilled(IdOf(object), flag); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetObjectPicture(kpObjectHandle object, const char* picture) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetObjectPicture(IdOf(object), picture); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetObjectXLoc(kpObjectHandle object, int32_t x) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetObjectXLoc(IdOf(object), x); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetObjectYLoc(kpObjectHandle object, int32_t y) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetObjectYLoc(IdOf(object), y); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetObjectIsVisible(kpObjectHandle object, int32_t flag) {
  // The flag is passed on as given, not reduced to 0 or 1 first.
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetObjectIsVisible(IdOf(object), flag); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetObjectIsKilled(kpObjectHandle object, int32_t flag) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetObjectIsKilled(IdOf(object), flag); });
}

// ---- Gaggles ----------------------------------------------------------------------------

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleInfoFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind,
                                                      kpTypeTextPair* pairs, int32_t max) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    // The first call offers no room and serves to learn the number of items, which bounds the
    // array made below.
    const int32_t count = run_time.GetGaggleInfoFromBox(process, depth, box, kind, nullptr, 0);
    // A negative maximum fills nothing, as one of 0 does.
    if (pairs == nullptr || max <= 0 || count <= 0) return count;
    // Only as many pairs as there are items, and no more than the host gave.
    const int32_t filled = std::min(max, count);
    // With 5 items and a maximum of 3, three pairs are filled and 5 is returned, which tells the
    // host how much room it would need. If this allocation throws, the result is 0 and no pair has
    // been touched yet.
    std::vector<kpDebugTypeText> items(static_cast<size_t>(filled));
    // Each engine item borrows the text pointer of the host's pair, so these must be set before
    // the second call; a new item has no host buffer to refer to.
    for (int32_t i = 0; i < filled; ++i) items[static_cast<size_t>(i)].text = pairs[i].text;
    run_time.GetGaggleInfoFromBox(process, depth, box, kind, items.data(), filled);
    // Only the type is a value of the engine's own item and needs copying back. Pairs from
    // `filled` on are left as they were.
    for (int32_t i = 0; i < filled; ++i) pairs[i].type = items[static_cast<size_t>(i)].type;
    return count;
  });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleFromBox(int32_t process, int32_t depth, int32_t box, int32_t kind, int32_t* gaggle,
                                                  int32_t* item_count) {
  // Without a run time neither *gaggle nor *item_count is written, so the returned 0 must be
  // looked at first.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetGaggleFromBox(process, depth, box, kind, gaggle, item_count); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleItemValue(int32_t gaggle, int32_t item, char* buffer, int32_t length) {
  // The gaggle is named by its number alone, without a process or depth. rt_GetGaggleFromBox has a
  // pointer for such a number.
  return WithRunTime<int32_t>(
      0, [&](kpRunTime& run_time) { return run_time.GetGaggleItemValue(gaggle, item, buffer, length); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleItemType(int32_t gaggle, int32_t item) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.GetGaggleItemType(gaggle, item); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetGaggleItemValue(int32_t gaggle, int32_t item, const char* text) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetGaggleItemValue(gaggle, item, text); });
}

KP_EXPORT int32_t KP_CALLCONV rt_SetGaggleItemType(int32_t gaggle, int32_t item, int32_t type) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) { return run_time.SetGaggleItemType(gaggle, item, type); });
}

KP_EXPORT int32_t KP_CALLCONV rt_GetGaggleItemGaggle(int32_t gaggle, int32_t item, int32_t* inner_gaggle,
                                                     int32_t* inner_item_count) {
  return WithRunTime<int32_t>(0, [&](kpRunTime& run_time) {
    // The inner gaggle comes out in the same form, so a host can go down level by level by passing
    // *inner_gaggle as the next call's gaggle.
    return run_time.GetGaggleItemGaggle(gaggle, item, inner_gaggle, inner_item_count);
  });
}

KP_EXPORT kpObjectHandle KP_CALLCONV rt_GetGaggleItemObject(int32_t gaggle, int32_t item, kpObjectHandle* object) {
  return WithRunTime<kpObjectHandle>(nullptr, [&](kpRunTime& run_time) {
    // As in rt_GetObjectFromBox, the engine's id becomes a handle here, and *object is written
    // only when the item gives an id above 0.
    return ObjectResult(run_time.GetGaggleItemObject(gaggle, item, nullptr), object);
  });
}
