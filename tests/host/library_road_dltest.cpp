// The library road through the built libnpkp32.so, as an outside host takes
// it: every function the plug-in itself calls is found by name, and a program
// is set up, loaded, run pass by pass with the conversation served in between,
// and cleaned up, in the order a host follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/exports/export_table.h"
#include "host/npkp32.h"
#include "platform/headless/headless_windows.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/dl/library.h"

namespace {

// The exports the plug-in's own windows and content package call.
constexpr const char* kPluginRoad[] = {
    "rt_InitRunTime",     "ml_InitTranslator",   "rt_LoadMainTask",       "rt_LoadSubTask",
    "rt_Perform",         "pw_DrawThePlayground", "pw_DoClick",           "rt_DoKeyDown",
    "rt_CleanUpRunTime",  "rt_CleanUpPlayground", "pw_RefreshThePlayground", "pw_SetPGWindowHandle",
    "cw_GetListen",       "cw_GetIOBuffer",      "cw_FinishListen",       "cw_PositionWindow",
};

TEST(LibraryRoadExports, EveryFunctionThePlugInCallsIsExported) {
  kptest::Library library;
  for (const char* name : kPluginRoad) {
    EXPECT_NE(FindExport(name), nullptr) << name;
    EXPECT_NE(library.Find(name), nullptr) << name;
  }
}

// The parallel arrays of one task as a host hands them over.
struct Lines {
  std::vector<int32_t> ids;
  std::vector<const char*> texts;
  std::vector<const char*> markers;
  std::vector<int32_t> breaks;

  Lines& Add(int32_t id, const char* text = "") {
    ids.push_back(id);
    texts.push_back(text);
    markers.push_back("");
    breaks.push_back(0);
    return *this;
  }
  int32_t Count() const { return static_cast<int32_t>(ids.size()); }
};

// Command ids of the program below.
constexpr int32_t kLoadString = 32;
constexpr int32_t kWriteScreenString = 62;
constexpr int32_t kReadScreenString = 47;
constexpr int32_t kPrependString = 72;
constexpr int32_t kExecuteSubTask = 10;
constexpr int32_t kEndSubTask = 64;
constexpr int32_t kExitProgram = 65;
constexpr int32_t kPlaceConversation = 48;
constexpr int32_t kLoadBox = 29;

class LibraryRoadLoaded : public ::testing::Test {
 protected:
  template <typename F>
  F* Get(const char* name) {
    F* function = library_.As<F>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  void SetUp() override {
    platform::headless::Install();
    host_ = platform::MakeTopLevelWindow(640, 480, "host");
    platform::WindowCreateParams params;
    params.style = platform::kWsChild | platform::kWsVisible;
    params.parent = host_;
    params.rect = platform::MakeRect(0, 0, 320, 240);
    params.id = 1001;
    playground_ = platform::MakeWindow(params);
    params.rect = platform::MakeRect(0, 300, 400, 400);
    params.id = 1000;
    conversation_ = platform::MakeWindow(params);
    ASSERT_NE(playground_, nullptr);
    ASSERT_NE(conversation_, nullptr);
  }
  void TearDown() override { platform::headless::DestroyAllWindows(); }

  kpHWND Handle(platform::WindowHandle window) const { return reinterpret_cast<kpHWND>(window); }

  kptest::Library library_;
  platform::MessageBoxRecorder boxes_;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle playground_ = nullptr;
  platform::WindowHandle conversation_ = nullptr;
};

TEST_F(LibraryRoadLoaded, ProgramRunsWithItsConversationServedBetweenPasses) {
  auto* init_translator = Get<decltype(ml_InitTranslator)>("ml_InitTranslator");
  auto* init = Get<decltype(rt_InitRunTime)>("rt_InitRunTime");
  auto* set_window = Get<decltype(pw_SetPGWindowHandle)>("pw_SetPGWindowHandle");
  auto* load_main = Get<decltype(rt_LoadMainTask)>("rt_LoadMainTask");
  auto* load_sub = Get<decltype(rt_LoadSubTask)>("rt_LoadSubTask");
  auto* perform = Get<decltype(rt_Perform)>("rt_Perform");
  auto* position = Get<decltype(cw_PositionWindow)>("cw_PositionWindow");
  auto* io_buffer = Get<decltype(cw_GetIOBuffer)>("cw_GetIOBuffer");
  auto* listen = Get<decltype(cw_GetListen)>("cw_GetListen");
  auto* finish = Get<decltype(cw_FinishListen)>("cw_FinishListen");
  auto* draw = Get<decltype(pw_DrawThePlayground)>("pw_DrawThePlayground");
  auto* key_down = Get<decltype(rt_DoKeyDown)>("rt_DoKeyDown");
  auto* clean_up = Get<decltype(rt_CleanUpRunTime)>("rt_CleanUpRunTime");
  auto* clean_up_playground = Get<decltype(rt_CleanUpPlayground)>("rt_CleanUpPlayground");
  ASSERT_FALSE(HasFailure());

  EXPECT_EQ(init_translator(""), 1);
  const char* tasks[] = {"main", "cheer", "arrow"};
  const char* globals[] = {"Name"};
  ASSERT_EQ(init("", nullptr, 0, nullptr, 0, Handle(playground_), nullptr, 0, tasks, 3, globals, 1), 0);
  set_window(Handle(playground_));

  // main: place the conversation, ask, read, greet, call cheer, end.
  Lines main;
  main.Add(kPlaceConversation, "10, 20")
      .Add(kLoadString, "\"Name?\"")
      .Add(kWriteScreenString)
      .Add(kReadScreenString)
      .Add(kPrependString, "\"Hi \"")
      .Add(kWriteScreenString)
      .Add(kExecuteSubTask, "cheer (\"!\")")
      .Add(kExitProgram);
  load_main(main.ids.data(), main.texts.data(), main.markers.data(), main.breaks.data(), main.Count(), nullptr, 0);
  // cheer (what by value): writes it.
  Lines cheer;
  cheer.Add(kLoadBox, "what").Add(kWriteScreenString).Add(kEndSubTask);
  const char* cheer_parameters[] = {"what"};
  const int32_t cheer_modes[] = {0};
  load_sub("cheer", cheer.ids.data(), cheer.texts.data(), cheer.markers.data(), cheer.breaks.data(), cheer.Count(),
           cheer_parameters, cheer_modes, 1, nullptr, 0, "none");
  // arrow, started by its key: writes a mark.
  Lines arrow;
  arrow.Add(kLoadString, "\"<key>\"").Add(kWriteScreenString);
  load_sub("arrow", arrow.ids.data(), arrow.texts.data(), arrow.markers.data(), arrow.breaks.data(), arrow.Count(),
           nullptr, nullptr, 0, nullptr, 0, "left arrow");
  ASSERT_TRUE(boxes_.Calls().empty()) << boxes_.Calls().front().text;

  std::string conversation;
  kpRect shown{};
  auto tick = [&] {
    const int32_t result = perform(Handle(playground_), 0, 0, 0, -240, 320);
    position(Handle(conversation_));
    conversation += io_buffer();
    const int32_t listening = listen();
    draw(Handle(playground_), &shown);
    return std::make_pair(result, listening);
  };

  // The first pass runs main up to its read.
  EXPECT_EQ(tick(), std::make_pair(3, 1));
  EXPECT_EQ(conversation, "Name?");
  // The wanted place went to the conversation window: its left edge at 10 and
  // its bottom edge 20 above the bottom of the host's client area.
  platform::Rect placed;
  ASSERT_TRUE(platform::GetWindowRect(conversation_, &placed));
  EXPECT_EQ(placed, platform::MakeRect(10, 360, 410, 460));

  // A key starts its task; what it writes waits behind the pending read.
  key_down("left arrow");
  EXPECT_EQ(tick(), std::make_pair(3, 1));
  EXPECT_EQ(conversation, "Name?");

  finish("Zed");
  EXPECT_EQ(listen(), 0);
  const auto [result, listening] = tick();
  EXPECT_EQ(result, -4);
  EXPECT_EQ(listening, 0);
  EXPECT_EQ(conversation, "Name?<key>Hi Zed!");
  EXPECT_TRUE(boxes_.Calls().empty()) << boxes_.Calls().front().text;

  clean_up();
  clean_up_playground();
  EXPECT_EQ(perform(Handle(playground_), 0, 0, 0, 0, 0), 3);  // a run time without processes
  EXPECT_STREQ(io_buffer(), "");
  EXPECT_EQ(listen(), 0);
}

}  // namespace
