// The run-time and debugger exports of a loaded libnpkp32.so, found by name,
// with a builder for the parallel arrays of a task and helpers that set a
// program up and read texts back. Header-only.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/npkp32.h"
#include "tests/support/dl/library.h"

namespace kptest {

// One task's lines as the exports take them. Keep it alive and unchanged
// while the arrays are used.
class DlTask {
 public:
  // Appends one line to ids_, texts_, markers_ and breaks_ together, so one index picks the same
  // line in all four. Returning *this lets calls be chained: Command(30, "5").Command(64) gives
  // ids {30, 64}, texts {"5", ""}, two empty markers, breaks {0, 0} and a count() of 2.
  DlTask& Command(int32_t id, std::string text = {}, int32_t break_flag = 0) {
    ids_.push_back(id);
    texts_.push_back(std::move(text));
    // An empty marker name keeps markers_ as long as ids_; without it the markers of later lines
    // would move to lower indexes.
    markers_.emplace_back();
    breaks_.push_back(break_flag);
    return *this;
  }
  // A marker takes up a line of its own, with id -1, an empty text and no break. Added after two
  // commands it gets index 2, and the next command gets index 3.
  DlTask& Marker(std::string name) {
    ids_.push_back(-1);
    texts_.emplace_back();
    markers_.push_back(std::move(name));
    breaks_.push_back(0);
    return *this;
  }
  // Boxes are counted apart from the lines, so they may be added before, between or after them;
  // their own order is the order of the calls.
  DlTask& Box(std::string name) {
    boxes_.push_back(std::move(name));
    return *this;
  }
  // The flag is stored as 1 or 0 in an int32_t because in_out() hands out a plain int32_t array.
  // Names and flags grow together, since parameter_count() covers both.
  DlTask& Parameter(std::string name, bool in_out) {
    parameters_.push_back(std::move(name));
    in_out_.push_back(in_out ? 1 : 0);
    return *this;
  }

  // These point straight into the vectors, so a later Command, Marker or Parameter may reallocate
  // and leave an earlier result dangling. Fetch them after the task is complete.
  const int32_t* ids() const { return ids_.data(); }
  const int32_t* breaks() const { return breaks_.data(); }
  const int32_t* in_out() const { return in_out_.data(); }
  // The text accessors are not const because each call rebuilds its pointer array. Each list has
  // an array of its own, so one export call can take texts(), markers() and boxes() at once,
  // whatever order the arguments are evaluated in.
  const char* const* texts() { return Pointers(texts_, text_pointers_); }
  const char* const* markers() { return Pointers(markers_, marker_pointers_); }
  const char* const* boxes() { return Pointers(boxes_, box_pointers_); }
  const char* const* parameters() { return Pointers(parameters_, parameter_pointers_); }
  int32_t count() const { return static_cast<int32_t>(ids_.size()); }
  int32_t box_count() const { return static_cast<int32_t>(boxes_.size()); }
  int32_t parameter_count() const { return static_cast<int32_t>(parameters_.size()); }

 private:
  // Refills `pointers` with the address of each string, in list order. Rebuilding on every call
  // keeps the array right after lines were added, and also in a copied DlTask, whose copied
  // pointers still lead to the strings of the source.
  static const char* const* Pointers(const std::deque<std::string>& texts, std::vector<const char*>& pointers) {
    pointers.clear();
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    return pointers.data();
  }

  std::vector<int32_t> ids_;
  // In a deque, appending at the end leaves the existing strings where they are, so their c_str()
  // addresses hold. A growing vector would move them, and short texts stored inside the string
  // object would change address.
  std::deque<std::string> texts_;
  std::deque<std::string> markers_;
  std::vector<int32_t> breaks_;
  std::deque<std::string> boxes_;
  std::deque<std::string> parameters_;
  std::vector<int32_t> in_out_;
  // Scratch arrays for Pointers; their contents count only after the matching accessor has run.
  std::vector<const char*> text_pointers_;
  std::vector<const char*> marker_pointers_;
  std::vector<const char*> box_pointers_;
  std::vector<const char*> parameter_pointers_;
};

// Command ids the debugger tests use.
namespace dl_command {
// None of these is -1, the id DlTask::Marker stores, so a line's id tells a command from a marker.
inline constexpr int32_t kAddNumber = 1;
inline constexpr int32_t kCompareNumber = 5;
inline constexpr int32_t kDivideNumber = 9;
inline constexpr int32_t kExecuteSubTask = 10;
inline constexpr int32_t kJumpAlways = 17;
inline constexpr int32_t kJumpLoop = 19;
inline constexpr int32_t kLoadBoolean = 28;
inline constexpr int32_t kLoadBox = 29;
inline constexpr int32_t kLoadNumber = 30;
inline constexpr int32_t kLoadString = 32;
inline constexpr int32_t kConstructObject = 36;
inline constexpr int32_t kPlaceObject = 39;
inline constexpr int32_t kReadScreenString = 47;
inline constexpr int32_t kSetLoop = 53;
inline constexpr int32_t kShowObject = 54;
inline constexpr int32_t kStoreBox = 56;
inline constexpr int32_t kWriteScreenNumber = 61;
inline constexpr int32_t kWriteScreenString = 62;
inline constexpr int32_t kPrependString = 72;
inline constexpr int32_t kEndSubTask = 64;
inline constexpr int32_t kExecuteProcessTask = 66;
inline constexpr int32_t kStoreItemGaggle = 75;
inline constexpr int32_t kSetGaggleRegister = 78;
inline constexpr int32_t kConstructGaggle = 80;
}  // namespace dl_command

// Calls the exports through pointers taken from one Library. Inside the class an unqualified name
// such as rt_Perform finds the member pointer before the global declaration, so the helpers reach
// the loaded library and not a linked function.
class DebuggerApi {
 public:
  // The lookups happen here, through the default initializers of the export members at the end of
  // the class. One name that is not exported makes the constructor throw.
  explicit DebuggerApi(const Library& library) : library_(library) {}

  // A text result through a buffer of `length` bytes (filled with '#' first,
  // one guard byte more): the bytes up to the first zero, or all `length`.
  template <class Call>
  static std::string Text(int32_t length, Call&& call) {
    // With a length of 4, a call that writes "abcd" and no terminator leaves "abcd#" and yields
    // "abcd". If it also writes a zero, that lands on the guard byte and Text throws. The length
    // must not be negative.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '#');
    call(buffer.data(), length);
    if (buffer.back() != '#') throw std::runtime_error("a byte past the length was written");
    // strnlen stops at `length` because a text that fills the buffer has no zero to find.
    return std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(length)));
  }

  // The set-up with these tasks and global boxes (no folders, objects or window).
  int32_t Init(std::vector<const char*> tasks, std::vector<const char*> globals = {}) {
    // The vectors are parameters by value, so the pointer arrays last until this call returns.
    // Without globals the count passed is 0.
    return rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(),
                          static_cast<int32_t>(tasks.size()), globals.data(), static_cast<int32_t>(globals.size()));
  }
  void LoadMain(DlTask& task) {
    rt_LoadMainTask(task.ids(), task.texts(), task.markers(), task.breaks(), task.count(), task.boxes(),
                    task.box_count());
  }
  // Parameter names and flags share one count and go between the lines and the boxes, an order
  // that differs from LoadMain.
  void LoadSub(const char* name, DlTask& task, const char* key = "none") {
    rt_LoadSubTask(name, task.ids(), task.texts(), task.markers(), task.breaks(), task.count(), task.parameters(),
                   task.in_out(), task.parameter_count(), task.boxes(), task.box_count(), key);
  }
  void LoadTadah(DlTask& task) {
    rt_LoadTadahTask(task.ids(), task.texts(), task.markers(), task.breaks(), task.count(), task.boxes(),
                     task.box_count());
  }
  int32_t Perform() { return rt_Perform(nullptr, 0, 0, 0, 0, 0); }
  // The task name and line rt_Status reports, as "name:line".
  std::string Status() {
    // rt_Status is given no length, so the buffer has the full size the header's constant names.
    std::vector<char> name(KP_WHOLE_TEXT_SIZE, '#');
    // If the export leaves the line unwritten, the result ends in ":-9" and the comparison in a
    // test shows it.
    int32_t line = -9;
    rt_Status(name.data(), &line);
    return std::string(name.data()) + ":" + std::to_string(line);
  }

 private:
  // Must stay declared before the export members: members are initialized in declaration order,
  // and each of those initializers reads library_.
  const Library& library_;

 public:
// Declares a constant pointer with the type of the header's declaration and looks it up by the
// same spelling, so name and type cannot drift apart. For rt_Step it asks Need for "rt_Step". The
// leading :: picks the global function, since the member being declared has the same name.
#define KP_DL_EXPORT(name) decltype(::name)* const name = library_.Need<decltype(::name)>(#name);
  KP_DL_EXPORT(rt_InitKP)
  KP_DL_EXPORT(rt_InitRunTime)
  KP_DL_EXPORT(rt_CleanUpRunTime)
  KP_DL_EXPORT(rt_CleanUpPlayground)
  KP_DL_EXPORT(rt_LoadMainTask)
  KP_DL_EXPORT(rt_LoadSubTask)
  KP_DL_EXPORT(rt_LoadTadahTask)
  KP_DL_EXPORT(rt_Perform)
  KP_DL_EXPORT(rt_SetBreak)
  KP_DL_EXPORT(rt_Pause)
  KP_DL_EXPORT(rt_Step)
  KP_DL_EXPORT(rt_Status)
  KP_DL_EXPORT(rt_PerformTadah)
  KP_DL_EXPORT(cw_GetIOBuffer)
  KP_DL_EXPORT(cw_GetListen)
  KP_DL_EXPORT(rt_GetAllProcesses)
  KP_DL_EXPORT(rt_GetProcessTasks)
  KP_DL_EXPORT(rt_GetGlobalBoxes)
  KP_DL_EXPORT(rt_GetTaskBoxes)
  KP_DL_EXPORT(rt_GetCurrentProcessID)
  KP_DL_EXPORT(rt_GetBoxName)
  KP_DL_EXPORT(rt_GetBoxType)
  KP_DL_EXPORT(rt_SetBoxType)
  KP_DL_EXPORT(rt_GetBoxValue)
  KP_DL_EXPORT(rt_SetBoxValue)
  KP_DL_EXPORT(rt_GetACType)
  KP_DL_EXPORT(rt_SetACType)
  KP_DL_EXPORT(rt_GetACValue)
  KP_DL_EXPORT(rt_SetACValue)
  KP_DL_EXPORT(rt_SetACFromBox)
  KP_DL_EXPORT(rt_GetLoopCounts)
  KP_DL_EXPORT(rt_SetLoopRegister)
  KP_DL_EXPORT(rt_GetGaggleRegister)
  KP_DL_EXPORT(rt_SetGaggleRegisterByBox)
  KP_DL_EXPORT(rt_GetCBit)
  KP_DL_EXPORT(rt_SetCBit)
  KP_DL_EXPORT(rt_CopyData)
  KP_DL_EXPORT(rt_GetDataValue)
  KP_DL_EXPORT(rt_GetDataType)
  KP_DL_EXPORT(rt_GetObjectInfoFromBox)
  KP_DL_EXPORT(rt_GetObjectFromBox)
  KP_DL_EXPORT(rt_GetObjectType)
  KP_DL_EXPORT(rt_GetObjectPicture)
  KP_DL_EXPORT(rt_GetObjectClickTask)
  KP_DL_EXPORT(rt_GetObjectClickProcess)
  KP_DL_EXPORT(rt_GetObjectCtrlClickTask)
  KP_DL_EXPORT(rt_GetObjectCtrlClickProcess)
  KP_DL_EXPORT(rt_GetObjectXLoc)
  KP_DL_EXPORT(rt_GetObjectYLoc)
  KP_DL_EXPORT(rt_GetObjectIsVisible)
  KP_DL_EXPORT(rt_GetObjectIsKilled)
  KP_DL_EXPORT(rt_SetObjectPicture)
  KP_DL_EXPORT(rt_SetObjectXLoc)
  KP_DL_EXPORT(rt_SetObjectYLoc)
  KP_DL_EXPORT(rt_SetObjectIsVisible)
  KP_DL_EXPORT(rt_SetObjectIsKilled)
  KP_DL_EXPORT(rt_GetGaggleInfoFromBox)
  KP_DL_EXPORT(rt_GetGaggleFromBox)
  KP_DL_EXPORT(rt_GetGaggleItemValue)
  KP_DL_EXPORT(rt_GetGaggleItemType)
  KP_DL_EXPORT(rt_SetGaggleItemValue)
  KP_DL_EXPORT(rt_SetGaggleItemType)
  KP_DL_EXPORT(rt_GetGaggleItemGaggle)
  KP_DL_EXPORT(rt_GetGaggleItemObject)
#undef KP_DL_EXPORT
};

}  // namespace kptest
