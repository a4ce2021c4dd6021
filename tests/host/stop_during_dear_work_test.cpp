// Stop and the window answer on the next turn of the host however dear the
// program's commands: each tick's pass ends once it has done its budget of
// work, counted here in passes on the headless clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/windows/host_window.h"
#include "platform/headless/headless_windows.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"

namespace {

using kptest::KpzProgram;

// Main doubles a text to 8 MiB, then starts 40 processes that each append a
// letter to it for ever: every append copies and interns the whole text.
KpzProgram FortyAppenders() {
  KpzProgram program("dear");
  program.Global("big");
  program.Task("main")
      .Command(kpCmdLoadString, "\"" + std::string(256, 'k') + "\"")
      .Command(kpCmdStoreBox, "big")
      .Command(kpCmdSetLoop, "15")
      .Label("double")
      .Command(kpCmdLoadBox, "big")
      .Command(kpCmdAppendString, "big")
      .Command(kpCmdStoreBox, "big")
      .Command(kpCmdJumpLoop, "@double")
      .Command(kpCmdSetLoop, "40")
      .Label("start")
      .Command(kpCmdExecuteProcessTask, "append")
      .Command(kpCmdJumpLoop, "@start")
      .Label("wait")
      .Command(kpCmdJumpAlways, "@wait");
  program.Task("append").Label("again").Command(kpCmdLoadBox, "big").Command(kpCmdAppendString, "\"x\"").Command(
      kpCmdJumpAlways, "@again");
  return program;
}

class StopDuringDearWork : public kptest::PluginHostFixture {};

TEST_F(StopDuringDearWork, EveryTickDoesAtMostItsBudgetAndStopEndsTheRunAtOnce) {
  NPP instance = Play(FortyAppenders(), "dear");
  kpHostWindow* host = Host(instance);
  constexpr uint64_t kDearest = (uint64_t{8} << 20) * 2 + 1024;  // one append's copy and interning
  for (int32_t tick = 0; tick < 8; ++tick) {
    Run(10);
    ASSERT_TRUE(host->playground()->IsRunning()) << tick;
    EXPECT_LT(kpLibraryRunTime()->GetLastPassWork(), kpRunTime::kPassWorkBudget + kDearest) << tick;
  }
  platform::headless::Click(host->stop_button(), {5, 5});
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

}  // namespace
