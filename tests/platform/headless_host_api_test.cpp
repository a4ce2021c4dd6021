// The platform layer's C interface, looked up in the process's dynamic
// symbols as a host that loads the run time would find it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host_api.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "tests/support/window_events.h"

namespace {

// Checks the C functions a host calls: that each listed one is exported by the shared library, and
// that what they do agrees with the C++ platform calls, since both take the same window handles.
// Every test runs on a headless system newly selected in SetUp, and the clock expectations count
// from 0. The clock there is virtual, so timers fire only when a call such as kpplat_RunFor,
// kpplat_Tick or kpplat_RunEvents moves it on. Message boxes are answered and kept by a recorder,
// which a test installs itself and which TearDown takes off again.
template <typename F>
F* Export(const char* name) {
  // The signature is the caller's word: dlsym returns a bare address, so a wrong F compiles and
  // fails only when called. The result is null when the name is not found.
  return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
}

class HostApiTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kpplat_SelectBackend("headless"), 1); }
  // The result is ignored because it is 0 in the tests that install no recorder. Removing here
  // also covers a test that stopped at a failed ASSERT.
  void TearDown() override { kpplat_RemoveMessageBoxRecorder(); }
};

TEST_F(HostApiTest, EveryCallIsExportedFromThePlatformLibrary) {
  // The list is kept by hand, so a function added to the interface is checked only once its name
  // is put here.
  for (const char* name :
       {"kpplat_SelectBackend", "kpplat_CreateWindow", "kpplat_CreateChildWindow", "kpplat_DestroyWindow",
        "kpplat_IsWindow", "kpplat_MoveWindow", "kpplat_ShowWindow", "kpplat_GetWindowRect", "kpplat_GetClientSize",
        "kpplat_GetWindowStyle", "kpplat_GetWindowCaption", "kpplat_GetParent", "kpplat_GetChildWindows",
        "kpplat_GetPixel", "kpplat_RunFor", "kpplat_Tick", "kpplat_Now", "kpplat_FixClocks", "kpplat_UseRealClocks",
        "kpplat_InstallMessageBoxRecorder", "kpplat_RemoveMessageBoxRecorder", "kpplat_MessageBoxCount",
        "kpplat_GetMessageBox", "kpplat_ClearMessageBoxes", "kpplat_SetMessageBoxAnswer", "kpplat_SoundCallCount",
        "kpplat_GetSoundCall", "kpplat_ClearSoundCalls", "kpplat_GetClientOrigin", "kpplat_MouseDown",
        "kpplat_MouseUp", "kpplat_KeyDown", "kpplat_KeyUp", "kpplat_TypeCharacter", "kpplat_SetFocus",
        "kpplat_RunEvents"}) {
    Dl_info info{};
    void* address = dlsym(RTLD_DEFAULT, name);
    // Finding the name is not enough, because RTLD_DEFAULT searches the whole process, the test
    // program included. dladdr then tells which loaded object holds the address; it returns 0 on
    // failure.
    ASSERT_NE(address, nullptr) << name;
    ASSERT_NE(dladdr(address, &info), 0) << name;
    // A substring is looked for because the loader may report the library with its directory or a
    // version suffix.
    EXPECT_NE(std::string(info.dli_fname).find("libkpplatform.so"), std::string::npos) << name;
  }
}

TEST_F(HostApiTest, WindowsAreMadeReadAndDestroyed) {
  auto* create = Export<void*(int32_t, int32_t)>("kpplat_CreateWindow");
  void* window = create(80, 60);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(kpplat_IsWindow(window), 1);
  platform::Rect client;
  ASSERT_TRUE(platform::GetClientRect(static_cast<platform::WindowHandle>(window), &client));
  EXPECT_EQ(client, (platform::Rect{0, 0, 80, 60}));
  EXPECT_EQ(create(-1, 5), nullptr);

  struct Case {
    int32_t x, y;
    int32_t result;
  };
  // The client area is 80 by 60, so (79, 59) is its last pixel, and 80 and 60 are each one past
  // the edge.
  const Case cases[] = {{0, 0, 1}, {79, 59, 1}, {80, 0, 0}, {0, 60, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    // A value no pixel here has: a refused read must leave the output as it was, while a good one
    // gives the white of a new window.
    uint32_t color = 0xABCDEF;
    EXPECT_EQ(kpplat_GetPixel(window, c.x, c.y, &color), c.result) << c.x << "," << c.y;
    EXPECT_EQ(color, c.result ? 0xFFFFFFu : 0xABCDEFu);
  }
  EXPECT_EQ(kpplat_GetPixel(window, 0, 0, nullptr), 0);

  EXPECT_EQ(kpplat_DestroyWindow(window), 1);
  // A handle that has been destroyed is answered with 0, as is one that was never given out,
  // further down.
  EXPECT_EQ(kpplat_DestroyWindow(window), 0);
  EXPECT_EQ(kpplat_IsWindow(window), 0);
  uint32_t color = 0;
  EXPECT_EQ(kpplat_GetPixel(window, 0, 0, &color), 0);
  EXPECT_EQ(kpplat_DestroyWindow(reinterpret_cast<void*>(0x1234)), 0);
}

TEST_F(HostApiTest, TheVirtualClockRunsTimers) {
  kptest::WindowEvents events;
  void* window = kpplat_CreateWindow(10, 10);
  platform::SetWindowHandler(static_cast<platform::WindowHandle>(window), &events);
  EXPECT_EQ(kpplat_Tick(), 0) << "no timer yet";
  // The period of 1 ms is raised to 10 ms, so 35 ms bring ticks at 10, 20 and 30.
  platform::SetTimer(static_cast<platform::WindowHandle>(window), 1002, 1);
  EXPECT_EQ(kpplat_Now(), 0);
  EXPECT_EQ(kpplat_RunFor(35), 3);
  EXPECT_EQ(kpplat_Now(), 35);
  // A tick jumps to the next due time: from 35 the clock moves 5 ms to 40 and runs one timer.
  EXPECT_EQ(kpplat_Tick(), 1);
  EXPECT_EQ(kpplat_Now(), 40);
  EXPECT_EQ(kpplat_RunFor(-5), 0);
  EXPECT_EQ(events.events.size(), 4u);
  // The window goes before the handler on this stack frame does, as the window still refers to it.
  kpplat_DestroyWindow(window);
}

int32_t AfterThreeTimers(void* context) { return static_cast<kptest::WindowEvents*>(context)->events.size() >= 3; }

TEST_F(HostApiTest, TheEventLoopRunsTheVirtualClockForATimeOrUntilDone) {
  EXPECT_EQ(kpplat_RunEvents(30, nullptr, nullptr), 0);
  EXPECT_EQ(kpplat_Now(), 30) << "with no timer the time still passes";
  kptest::WindowEvents events;
  void* window = kpplat_CreateWindow(10, 10);
  platform::SetWindowHandler(static_cast<platform::WindowHandle>(window), &events);
  platform::SetTimer(static_cast<platform::WindowHandle>(window), 1002, 1);  // every 10 ms
  // The timer was set at 30, so it fires at 40, 50 and 60. The function is then satisfied and the
  // loop stops there, leaving the rest of the 1000 ms unused.
  EXPECT_EQ(kpplat_RunEvents(1000, AfterThreeTimers, &events), 1);
  EXPECT_EQ(events.events.size(), 3u);
  EXPECT_EQ(kpplat_Now(), 60);
  EXPECT_EQ(kpplat_RunEvents(1000, AfterThreeTimers, &events), 1) << "done already: nothing runs";
  EXPECT_EQ(kpplat_Now(), 60);
  // With no function to say it is done, the loop uses its full time and returns 0: from 60 it
  // passes the ticks at 70 and 80 and ends at 85.
  EXPECT_EQ(kpplat_RunEvents(25, nullptr, nullptr), 0);
  EXPECT_EQ(kpplat_Now(), 85);
  EXPECT_EQ(events.events.size(), 5u);
  EXPECT_EQ(kpplat_RunEvents(0, nullptr, nullptr), 0);
  EXPECT_EQ(kpplat_RunEvents(-5, nullptr, nullptr), 0);
  EXPECT_EQ(kpplat_Now(), 85);
  kpplat_DestroyWindow(window);
}

TEST_F(HostApiTest, BackendsAreChosenByName) {
  void* window = kpplat_CreateWindow(10, 10);
  EXPECT_EQ(kpplat_SelectBackend("no such backend"), 0);
  EXPECT_EQ(kpplat_SelectBackend(nullptr), 0);
  EXPECT_EQ(kpplat_IsWindow(window), 1) << "a refused choice changes nothing";
  // Choosing the backend already in use still replaces the system, which is what SetUp relies on.
  EXPECT_EQ(kpplat_SelectBackend("headless"), 1);
  EXPECT_EQ(kpplat_IsWindow(window), 0) << "a new system starts empty";
  void* fresh = kpplat_CreateWindow(10, 10);
  // If an id came back, a handle kept from the old system would name a stranger's window.
  EXPECT_NE(fresh, window) << "ids are not reused by the next system";
  EXPECT_EQ(kpplat_IsWindow(window), 0);
}

TEST_F(HostApiTest, MessageBoxesAreRecordedInOrderAndReadBack) {
  EXPECT_EQ(kpplat_MessageBoxCount(), 0);
  EXPECT_EQ(kpplat_RemoveMessageBoxRecorder(), 0);
  ASSERT_EQ(kpplat_InstallMessageBoxRecorder(platform::kIdCancel, 0), 1);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "Can't find main task.", "RT Debugging", platform::kMbOk),
            platform::kIdCancel);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "second", "Parsing", platform::kMbIconExclamation), platform::kIdCancel);
  ASSERT_EQ(kpplat_MessageBoxCount(), 2);

  char text[64], caption[64];
  uint32_t style = 99;
  // The result counts the characters of the text without the terminator.
  EXPECT_EQ(kpplat_GetMessageBox(0, text, sizeof text, caption, sizeof caption, &style), 21);
  EXPECT_STREQ(text, "Can't find main task.");
  EXPECT_STREQ(caption, "RT Debugging");
  EXPECT_EQ(style, platform::kMbOk);
  EXPECT_EQ(kpplat_GetMessageBox(1, text, sizeof text, nullptr, 0, &style), 6);
  EXPECT_EQ(style, platform::kMbIconExclamation);
  // A short buffer takes what fits and is always terminated; the result is the full length.
  char small[5];
  // The filling makes a missing terminator show: five bytes hold four characters and the zero.
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(kpplat_GetMessageBox(0, small, sizeof small, nullptr, 0, nullptr), 21);
  EXPECT_STREQ(small, "Can'");
  // Two boxes are recorded, so index 2 is the first one past the end.
  for (int32_t bad : {-1, 2, 1000})
    EXPECT_EQ(kpplat_GetMessageBox(bad, text, sizeof text, caption, sizeof caption, nullptr), -1);

  EXPECT_EQ(kpplat_ClearMessageBoxes(), 1);
  EXPECT_EQ(kpplat_MessageBoxCount(), 0);
  EXPECT_EQ(kpplat_RemoveMessageBoxRecorder(), 1);
  EXPECT_EQ(kpplat_MessageBoxCount(), 0);
  // Without the recorder the box is written to stderr, so the output is captured to see which
  // handler ran.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "after", "Cap", platform::kMbOk), platform::kIdOk);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Cap] after\n") << "the previous handler is back";
}

// The host's function answers each box; the answer is what the box returns.
int32_t AnswerByCaption(void* context, const char* caption, const char* text, uint32_t style) {
  static_cast<std::string*>(context)->append(std::string(caption) + ":" + text + ":" + std::to_string(style) + ";");
  return std::string(caption) == "Ask" ? KPPLAT_ANSWER_CANCEL : KPPLAT_ANSWER_YES;
}

TEST_F(HostApiTest, AHostsFunctionAnswersEachBox) {
  std::string seen;
  EXPECT_EQ(kpplat_SetMessageBoxAnswer(AnswerByCaption, &seen), 0) << "no recorder yet";
  ASSERT_EQ(kpplat_InstallMessageBoxRecorder(platform::kIdOk, 0), 1);
  // The function takes precedence over the fixed answer given at installation, kIdOk, until it is
  // taken away with null below.
  ASSERT_EQ(kpplat_SetMessageBoxAnswer(AnswerByCaption, &seen), 1);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "Go on?", "Ask", platform::kMbOkCancel), platform::kIdCancel);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "Sure?", "Check", platform::kMbYesNo), platform::kIdYes);
  EXPECT_EQ(seen, "Ask:Go on?:1;Check:Sure?:4;");
  EXPECT_EQ(kpplat_MessageBoxCount(), 2) << "answered boxes are recorded too";
  ASSERT_EQ(kpplat_SetMessageBoxAnswer(nullptr, nullptr), 1);
  EXPECT_EQ(platform::ShowMessageBox(nullptr, "Go on?", "Ask", platform::kMbOkCancel), platform::kIdOk);
  EXPECT_EQ(seen, "Ask:Go on?:1;Check:Sure?:4;");
}

TEST_F(HostApiTest, TheRecorderRunsTheClockWhileABoxIsOpen) {
  kptest::WindowEvents events;
  void* window = kpplat_CreateWindow(10, 10);
  platform::SetWindowHandler(static_cast<platform::WindowHandle>(window), &events);
  platform::SetTimer(static_cast<platform::WindowHandle>(window), 1002, 1);
  // The box stays open for 50 ms of virtual time, which includes the tick due exactly at its end:
  // 10, 20, 30, 40 and 50 make five.
  ASSERT_EQ(kpplat_InstallMessageBoxRecorder(platform::kIdOk, 50), 1);
  platform::ShowMessageBox(nullptr, "open", "Box", platform::kMbOk);
  EXPECT_EQ(events.events.size(), 5u);
  EXPECT_EQ(kpplat_Now(), 50);
  kpplat_DestroyWindow(window);
}

}  // namespace
