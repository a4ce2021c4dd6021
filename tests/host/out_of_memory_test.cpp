// Memory that runs out where the library's code runs for a window or a host:
// the allocations of this test program can be made to fail, and a failure in
// a window handler, in the scheduler's pass or in an export ends the run as a
// run-time error of the system (kLowMemory) does, and leaves the
// host able to play again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "host/npkp32.h"
#include "host/windows/host_window.h"
#include "host/windows/playground_window.h"
#include "platform/headless/headless_windows.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"
#include "tests/support/runtime_error_recorder.h"

namespace {

// While armed, the next allocation of at least g_fail_from bytes fails, once.
size_t g_fail_from = static_cast<size_t>(-1);

void* Allocate(size_t size) {
  if (size >= g_fail_from) {
    g_fail_from = static_cast<size_t>(-1);
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

// Makes the next allocation of `bytes` or more fail (memory runs out there
// and is there again once the failed work has let go of what it held).
class FailingAllocation {
 public:
  explicit FailingAllocation(size_t bytes) { g_fail_from = bytes; }
  ~FailingAllocation() { g_fail_from = static_cast<size_t>(-1); }
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  bool Failed() const { return g_fail_from == static_cast<size_t>(-1); }
};

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using kptest::KpzProgram;

// Fills the conversation window with about 24,000 characters, then writes one
// character a pass for ever.
KpzProgram FillsTheConversation() {
  KpzProgram program("oom");
  program.Task("main")
      .Command(kpCmdSetLoop, "60")
      .Label("fill")
      .Command(kpCmdLoadString, "\"" + std::string(398, 'a') + "\\\"")
      .Command(kpCmdWriteScreenString)
      .Command(kpCmdJumpLoop, "@fill")
      .Label("tick")
      .Command(kpCmdLoadString, "\"x\"")
      .Command(kpCmdWriteScreenString)
      .Command(kpCmdSetLoop, "48")
      .Label("spin")
      .Command(kpCmdJumpLoop, "@spin")
      .Command(kpCmdJumpAlways, "@tick");
  return program;
}

class OutOfMemory : public kptest::PluginHostFixture {
 protected:
  kptest::RuntimeErrorRecorder errors_;
};

const char kLowMemoryText[] = "You're low on memory.  Try closing other applications.";

TEST_F(OutOfMemory, InTheConversationWindowsUpdateTheRunEndsWithErrorTwentyTwo) {
  NPP instance = Play(FillsTheConversation(), "oom");
  Run(50);
  kpHostWindow* host = Host(instance);
  ASSERT_TRUE(host->playground()->IsRunning());
  ASSERT_GT(Conversation(instance).size(), 20000u) << ::testing::PrintToString(TakeMessages());
  {
    // The pass allocates only small pieces; showing the output reads the
    // window's whole text, which no longer fits.
    FailingAllocation failing(16 * 1024);
    Run(10);
    ASSERT_TRUE(failing.Failed());
  }
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_NE(host->error_window(), nullptr);
  EXPECT_EQ(errors_.Texts(), std::vector<std::string>{kLowMemoryText});
  // Play closes the error window and plays the program again from its start.
  platform::headless::Click(host->play_button(), {5, 5});
  EXPECT_EQ(host->error_window(), nullptr);
  EXPECT_TRUE(host->playground()->IsRunning());
  Run(50);
  EXPECT_EQ(Conversation(instance).substr(0, 398), std::string(398, 'a'));
  EXPECT_TRUE(host->playground()->IsRunning());
}

TEST_F(OutOfMemory, InThePassTheRunEndsWithErrorTwentyTwo) {
  // A text that doubles until it takes more than the memory there is.
  KpzProgram program("oom");
  program.Task("main")
      .Box("s")
      .Command(kpCmdLoadString, "\"" + std::string(400, 'a') + "\"")
      .Command(kpCmdStoreBox, "s")
      .Label("double")
      .Command(kpCmdAppendString, "s")
      .Command(kpCmdStoreBox, "s")
      .Command(kpCmdJumpAlways, "@double");
  NPP instance = Play(program, "oom");
  kpHostWindow* host = Host(instance);
  {
    FailingAllocation failing(64 * 1024);
    Run(10);
    ASSERT_TRUE(failing.Failed());
  }
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_NE(host->error_window(), nullptr);
  EXPECT_EQ(errors_.Texts(), std::vector<std::string>{kLowMemoryText});
}

TEST_F(OutOfMemory, ATranslatorExportGivesAnEmptyText) {
  ml_InitTranslator(temp_.path().c_str());
  char buffer[256] = "unchanged";
  const int32_t id = 97;
  const int32_t english = 1;
  const int32_t spanish = 2;  // its files are looked for on first use
  {
    FailingAllocation failing(0);
    ml_GetErrorString(&spanish, &id, buffer);
    ASSERT_TRUE(failing.Failed());
  }
  EXPECT_EQ(std::string(buffer), "");
  ml_GetErrorString(&english, &id, buffer);
  EXPECT_EQ(std::string(buffer), "RT Debugging");
}

}  // namespace
