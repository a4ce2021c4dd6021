// Through the library's exports, in a process where no run time exists yet:
// every export whose row says what it does without one is called and gives
// that row's result, touching nothing else. (One test only: once made, the
// run time lives as long as the process.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/exports/export_table.h"
#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/dl/library.h"

namespace {

// Calls the library's exports by name and records each name asked for, so the finished record can
// be held against the export table. The calls that must work without a run time come first,
// because rt_InitRunTime near the end creates one and it then stays. Output variables start with
// marker values, and the queries that should write nothing share them, so one group of checks
// after those calls covers them all. The final loop accepts a table row only if its name was asked
// for or is in the short list of exports that need a run time.
class Exports {
 public:
  explicit Exports(const kptest::Library& library) : library_(library) {}

  template <class F>
  F* Get(const char* name) {
    // Recorded before the lookup, so a missing export is reported once, here, and not a second
    // time as uncalled by the table loop.
    called_.insert(name);
    F* function = library_.As<F>(name);
    // ADD_FAILURE is used because a fatal assertion can't stand in a function that returns a
    // value. The test is marked failed and the null pointer is still returned.
    if (function == nullptr) ADD_FAILURE() << "missing export " << name;
    return function;
  }
  const std::set<std::string>& called() const { return called_; }

 private:
  // Held by reference, so the library must outlive this object. The test declares it first, and
  // locals are destroyed in reverse order.
  const kptest::Library& library_;
  std::set<std::string> called_;
};

// Takes the function's type from its declaration in the header and its name as text, so a call is
// checked by the compiler while the address comes from the loaded library. It needs a local
// variable named exports, and the arguments follow in a second pair of parentheses.
#define KP_CALL(name) exports.Get<decltype(::name)>(#name)

// Counts pixels that differ from white, so 0 means a blank window and a positive count means
// something was drawn.
int32_t NonWhitePixels(platform::WindowHandle window) {
  const std::vector<platform::Color>& pixels = platform::WindowSurface(window)->Pixels();
  return static_cast<int32_t>(std::count_if(pixels.begin(), pixels.end(), [](platform::Color c) {
    return c != platform::kWhite;
  }));
}

TEST(DebuggerExportsLoaded, EveryExportWithoutARunTime) {
  kptest::Library library;
  Exports exports(library);
  platform::MessageBoxRecorder boxes;
  const platform::WindowHandle window = platform::MakeTopLevelWindow(120, 120, "Host");
  const auto hwnd = reinterpret_cast<kpHWND>(window);

  // ---- Plug-in entry points ----
  EXPECT_EQ(KP_CALL(NP_GetEntryPoints)(nullptr), 3);
  EXPECT_EQ(KP_CALL(NP_Initialize)(nullptr), 3);
  EXPECT_EQ(KP_CALL(NP_Shutdown)(), 0);

  // ---- Run-time control ----
  KP_CALL(rt_CleanUpRunTime)();
  KP_CALL(sc_CleanUpSyntaxCheck)();
  KP_CALL(rt_CleanUpPlayground)();
  EXPECT_EQ(KP_CALL(rt_RestorePalettes)(), nullptr);
  KP_CALL(rt_LoadObject)("ball", "none", "none", 1, 2, "ball.bmp");
  EXPECT_EQ(KP_CALL(rt_Perform)(hwnd, 0, 0, 0, 0, 0), -4);
  EXPECT_EQ(KP_CALL(rt_Pause)(), 0);
  EXPECT_EQ(KP_CALL(rt_Step)(), -4);
  KP_CALL(rt_SetBreak)("main", 0, 1);
  // Both outputs start with values the export should not give, so the empty text and -1 below
  // prove that it wrote them. This differs from the debugger queries further down, which must
  // leave their outputs alone.
  char status[8] = "junk";
  int32_t line = 5;
  KP_CALL(rt_Status)(status, &line);
  EXPECT_EQ(std::string(status), "");
  EXPECT_EQ(line, -1);
  EXPECT_EQ(KP_CALL(rt_PerformTadah)(), 0);
  KP_CALL(rt_DoKeyDown)("left arrow");
  KP_CALL(rt_ShowConversation)();
  KP_CALL(rt_ShowPlayground)();
  KP_CALL(rt_HideConversation)();
  KP_CALL(rt_HidePlayground)();

  // ---- Playground, windows and the debugging stubs ----
  kpRect shown{7, 7, 7, 7};
  KP_CALL(pw_DrawThePlayground)(hwnd, &shown);
  // Four sevens make 28, the sum expected when the rectangle was not written.
  EXPECT_EQ(shown.left + shown.top + shown.right + shown.bottom, 28);
  // The window is made non-white first. Without this, a refresh that painted nothing could pass on
  // a window that was white already.
  platform::WindowSurface(window)->Fill(0x00FF00);
  KP_CALL(pw_RefreshThePlayground)(hwnd);  // painted white
  EXPECT_EQ(NonWhitePixels(window), 0);
  KP_CALL(pw_SetPGWindowHandle)(hwnd);
  EXPECT_EQ(KP_CALL(kp_InvalidateRect)(hwnd, 1), 1);
  KP_CALL(rt_DrawCircle)(hwnd);
  // The refresh left no coloured pixel, so any found now was drawn after it.
  EXPECT_GT(NonWhitePixels(window), 0);
  // Nothing before this point may raise a box. That also makes entry 0 below the one from
  // rt_SendPlayClick.
  ASSERT_TRUE(boxes.Calls().empty());
  KP_CALL(rt_SendPlayClick)(0, 0, hwnd);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "In rt_SendPlayClick()");
  EXPECT_EQ(boxes.Calls()[0].caption, "RT Debugging");
  // Emptied so that the check near the end speaks only for the calls from here on.
  boxes.Clear();

  // ---- Conversation ----
  EXPECT_EQ(KP_CALL(cw_GetListen)(), 0);
  // The export must return a real, empty text even now, since a std::string can't be built from a
  // null pointer.
  EXPECT_EQ(std::string(KP_CALL(cw_GetIOBuffer)()), "");
  KP_CALL(cw_FinishListen)("typed");
  KP_CALL(cw_PositionWindow)(hwnd);
  KP_CALL(cw_ResizeConversation)(hwnd);

  // ---- Debugger: the values of their rows, nothing written ----
  char text[8] = "#######";
  // The name list points at the same marker text, so a name copied by either list export would
  // show up in the shared check below.
  char* names[] = {text};
  int32_t integers[2] = {-7, -7};
  int32_t out = -7;
  int32_t second = -7;
  // Real room is offered, one name of 8 characters, so an untouched buffer is not just the effect
  // of a zero size.
  EXPECT_EQ(KP_CALL(rt_GetAllProcesses)(names, 1, 8, &out), 0);
  EXPECT_EQ(KP_CALL(rt_GetProcessTasks)(0, names, 1, 8, &out), 0);
  EXPECT_EQ(KP_CALL(rt_GetGlobalBoxes)(integers, 2), 0);
  EXPECT_EQ(KP_CALL(rt_GetTaskBoxes)(0, 0, integers, 2), 0);
  EXPECT_EQ(KP_CALL(rt_GetCurrentProcessID)(), -1);
  EXPECT_EQ(KP_CALL(rt_GetBoxName)(0, 0, 0, 1, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetBoxType)(0, 0, 0, 1), 0);
  EXPECT_EQ(KP_CALL(rt_SetBoxType)(0, 0, 0, 1, 5), 0);
  EXPECT_EQ(KP_CALL(rt_SetBoxValue)(0, 0, 0, 1, "5"), 0);
  EXPECT_EQ(KP_CALL(rt_GetACType)(0, 0), 0);
  EXPECT_EQ(KP_CALL(rt_SetACType)(0, 0, 5), 0);
  EXPECT_EQ(KP_CALL(rt_GetACValue)(0, 0, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_SetACValue)(0, 0, "5"), 0);
  EXPECT_EQ(KP_CALL(rt_SetACFromBox)(0, 0, 0, 1), 0);
  EXPECT_EQ(KP_CALL(rt_GetLoopCounts)(0, 0, integers, 2), 0);
  EXPECT_EQ(KP_CALL(rt_SetLoopRegister)(0, 0, 5), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleRegister)(0, 0, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_SetGaggleRegisterByBox)(0, 0, 0, 1), 0);
  EXPECT_EQ(KP_CALL(rt_GetCBit)(0, 0), 0);
  EXPECT_EQ(KP_CALL(rt_SetCBit)(0, 0, 1), 0);
  EXPECT_EQ(KP_CALL(rt_CopyData)(0, 0, 1, 0, 0, 0, 0, 0, -3, 0, 0, 0), 0);
  EXPECT_EQ(KP_CALL(rt_GetDataValue)(0, 0, -3, 0, 0, 0, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetDataType)(0, 0, -3, 0, 0, 0), 0);
  // All six text pointers lead to the same buffer, and both numbers start at -7.
  kpObjectInfoRecord info{text, text, text, text, text, -7, -7, text};
  EXPECT_EQ(KP_CALL(rt_GetObjectInfoFromBox)(0, 0, 0, 1, &info), 0);
  kpObjectHandle object = nullptr;
  EXPECT_EQ(KP_CALL(rt_GetObjectFromBox)(0, 0, 0, 1, &object), nullptr);
  // A non-null handle that belongs to no object, so the zeros below are not merely the answer to a
  // null handle.
  const auto handle = reinterpret_cast<kpObjectHandle>(static_cast<uintptr_t>(1));
  EXPECT_EQ(KP_CALL(rt_GetObjectType)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectPicture)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectClickTask)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectClickProcess)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectCtrlClickTask)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectCtrlClickProcess)(handle, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectXLoc)(handle, &out), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectYLoc)(handle, &out), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectIsVisible)(handle, &out), 0);
  EXPECT_EQ(KP_CALL(rt_GetObjectIsKilled)(handle, &out), 0);
  EXPECT_EQ(KP_CALL(rt_SetObjectPicture)(handle, "ball.bmp"), 0);
  EXPECT_EQ(KP_CALL(rt_SetObjectXLoc)(handle, 1), 0);
  EXPECT_EQ(KP_CALL(rt_SetObjectYLoc)(handle, 1), 0);
  EXPECT_EQ(KP_CALL(rt_SetObjectIsVisible)(handle, 1), 0);
  EXPECT_EQ(KP_CALL(rt_SetObjectIsKilled)(handle, 1), 0);
  kpTypeTextPair pairs[1] = {{-7, text}};
  EXPECT_EQ(KP_CALL(rt_GetGaggleInfoFromBox)(0, 0, 0, -2, pairs, 1), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleFromBox)(0, 0, 0, -2, &out, &second), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleItemValue)(1, 0, text, 8), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleItemType)(1, 0), 0);
  EXPECT_EQ(KP_CALL(rt_SetGaggleItemValue)(1, 0, "5"), 0);
  EXPECT_EQ(KP_CALL(rt_SetGaggleItemType)(1, 0, 5), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleItemGaggle)(1, 0, &out, &second), 0);
  EXPECT_EQ(KP_CALL(rt_GetGaggleItemObject)(1, 0, &object), nullptr);
  // These checks must come before rt_GetBoxValue, which does write to text. Each number started at
  // -7, so two untouched ones add up to -14 and three to -21.
  EXPECT_EQ(std::string(text), "#######");
  EXPECT_EQ(integers[0] + integers[1], -14);
  EXPECT_EQ(out + second, -14);
  EXPECT_EQ(info.left + info.top + pairs[0].type, -21);
  EXPECT_EQ(object, nullptr);
  // The one row that writes: the box value's buffer is cleared.
  EXPECT_EQ(KP_CALL(rt_GetBoxValue)(0, 0, 0, 1, text, 8), 0);
  EXPECT_EQ(text[0], '\0');
  // Only the first character was replaced: the buffer got an empty string and was not filled with
  // zeros.
  EXPECT_EQ(text[1], '#');

  // ---- Translator: made by its own first call ----
  EXPECT_EQ(KP_CALL(ml_InitTranslator)(""), 1);
  int32_t language = 1;
  int32_t id = 97;
  // Filled with marks, so the text read back ends at the terminator written by the export.
  std::string buffer(1024, '#');
  KP_CALL(ml_GetErrorString)(&language, &id, buffer.data());
  EXPECT_EQ(std::string(buffer.c_str()), "RT Debugging");
  id = 376;
  KP_CALL(ml_GetInterfaceString)(&language, &id, buffer.data());
  EXPECT_EQ(std::string(buffer.c_str()), "You tried to step through the program when it wasn't paused.");
  EXPECT_EQ(KP_CALL(ml_LanguageIsSupported)(&language), 1);
  id = 30;
  KP_CALL(ml_GetCommandName)(&language, &id, buffer.data());
  const std::string command = buffer.c_str();
  // The name found for id 30 must lead back to 30.
  EXPECT_EQ(KP_CALL(ml_GetCommandID)(&language, command.c_str()), 30);
  for (const char* name : {"ml_GetCommandWhatItDoes", "ml_GetCommandACIs", "ml_GetCommandExample",
                           "ml_GetCommandDataItNeeds", "ml_GetCommandLabel1", "ml_GetCommandLabel2"}) {
    // These six exports share one signature, so the type of the first serves for all. Get is
    // called directly because KP_CALL needs the name as a token, not a variable.
    auto* text_of = exports.Get<decltype(ml_GetCommandWhatItDoes)>(name);
    // Refilled for each name, so a terminator from the previous export can't satisfy the check.
    // The search covers only the 1024 characters, not the string's own terminator, and an empty
    // text passes.
    buffer.assign(1024, '#');
    text_of(&language, &id, buffer.data());
    EXPECT_NE(buffer.find('\0'), std::string::npos) << name;
  }
  const int32_t categories = KP_CALL(ml_GetNumCategories)(&language);
  EXPECT_GT(categories, 0);
  // Category and position both count from 0.
  int32_t category = 0;
  int32_t position = 0;
  EXPECT_GT(KP_CALL(ml_GetNumCommandsInCategory)(&language, &category), 0);
  EXPECT_GT(KP_CALL(ml_GetIthCommandInCategory)(&language, &category, &position), 0);
  buffer.assign(1024, '#');
  KP_CALL(ml_GetCategoryName)(&language, &category, buffer.data());
  EXPECT_GT(std::string(buffer.c_str()).size(), 0u);

  // ---- What makes the run time: the first call creates it ----
  const char* tasks[] = {"main"};
  EXPECT_EQ(KP_CALL(rt_InitRunTime)("", nullptr, 0, nullptr, 0, hwnd, nullptr, 0, tasks, 1, nullptr, 0), 0);
  // The same call gave -4 above; the changed result shows that a run time now exists.
  EXPECT_EQ(KP_CALL(rt_Perform)(hwnd, 0, 0, 0, 0, 0), 3);
  // Answers 1 where rt_InitRunTime answers 0 for the same arguments, so the two results can't be
  // read by one rule.
  EXPECT_EQ(KP_CALL(sc_InitSyntaxCheck)("", nullptr, 0, nullptr, 0, hwnd, nullptr, 0, tasks, 1, nullptr, 0), 1);
  EXPECT_EQ(KP_CALL(rt_InitKP)(nullptr), 1);
  EXPECT_TRUE(boxes.Calls().empty());

  // Every export of the table but those a host must not call before the run
  // time exists (they have no behaviour without one).
  const std::set<std::string> required = {"rt_LoadMainTask", "rt_LoadSubTask", "rt_LoadTadahTask",
                                          "sc_CheckMainTask", "sc_CheckSubTask", "pw_DoClick"};
  for (const kpExportRow& row : ExportTable()) {
    const std::string name(row.name);
    // A row added to the table fails here until it is called above or listed as needing a run
    // time.
    EXPECT_NE(exports.called().count(name) + required.count(name), 0u) << name << " was not called";
  }
  // The run time was given this window, so it is destroyed only after the last export call.
  platform::DestroyWindow(window);
}

}  // namespace
