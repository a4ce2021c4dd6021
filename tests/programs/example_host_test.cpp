// The example authoring host (examples/host/host.c) debugs its program: what
// it prints is what the run time and the platform layer gave it.
#include <gtest/gtest.h>

#include <string>

#include "tests/programs/player_process.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ExampleHost, DebugsTheShopProgramAndChecksATaskWithAMistake) {
  kptest::TempFolder work;
  const kptest::PlayerRun run = kptest::RunProgram(
      KP_TEST_EXAMPLE_HOST, {KP_TEST_SOURCE_DIR "/examples/host/shop", "main", "4", "tally"}, work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "program in " KP_TEST_SOURCE_DIR "/examples/host/shop: 2 tasks, 0 global boxes, 0 object types\n"
            // Stopped before item 4, the call of total: the boxes of main.
            "breakpoint: 1, at main line 4\n"
            "  box price = 3 (type 5)\n"
            "  box count = 4 (type 5)\n"
            "  box cost = <unknown> (type 0)\n"
            // The first step makes the call, the second runs its first line.
            "step: 0, at total line 0\n"
            "step: 0, at total line 1\n"
            "  box each = 3 (type 5)\n"
            "  box many = 4 (type 5)\n"
            "  box sum = <unknown> (type 0)\n"
            "resumed: -4\n"
            "conversation:\n"
            "4 apples at 3 cost 12.\n"
            "syntax check of tally:\n"
            "  message: [Parsing] Box Used Without Being Defined.\n"
            "  first bad item: 1\n");
}

TEST(ExampleHost, SaysHowToCallItAndRefusesAFolderWithoutAProgram) {
  kptest::TempFolder work;
  const kptest::PlayerRun usage = kptest::RunProgram(KP_TEST_EXAMPLE_HOST, {}, work.path());
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.err, "usage: example_host FOLDER TASK LINE CHECK\n");
  const kptest::PlayerRun empty = kptest::RunProgram(KP_TEST_EXAMPLE_HOST, {work.path(), "main", "0", "x"}, work.path());
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
}

}  // namespace
