// The headless player ended from outside: a stop signal while it runs or
// while it waits for a line, and a reader of its stdout that goes away. In
// every case the run ends the normal way, so the content folder it unpacked
// into the temporary folder is gone afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "tests/programs/player_process.h"
#include "tests/support/child_process.h"
#include "tests/support/kpz_program.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int32_t kJumpAlways = 17;
constexpr int32_t kLoadString = 32;
constexpr int32_t kReadString = 47;
constexpr int32_t kWriteString = 62;

namespace fs = std::filesystem;

// The entries of the player's temporary folder.
int EntriesIn(const std::string& folder) {
  std::error_code error;
  int count = 0;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); ++it) ++count;
  return count;
}

// Waits until the player has unpacked its content (its folder is there).
bool WaitForContentFolder(const std::string& tmp) {
  for (int i = 0; i < 1000 && EntriesIn(tmp) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return EntriesIn(tmp) > 0;
}

std::string Packed(const kptest::TempFolder& work, kptest::KpzProgram& program) {
  const std::string path = work.Path("endless.kpz");
  program.Write(path);
  return path;
}

// A program that never ends by itself: main jumps to itself for ever.
std::string Endless(const kptest::TempFolder& work) {
  kptest::KpzProgram program("endless");
  program.Task("main").Label("top").Command(kJumpAlways, "@top");
  return Packed(work, program);
}

struct StopCase {
  int number;
  const char* name;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << "SIG" << c.name; }
};

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunAndRemovesTheContentFolder) {
  const StopCase c = GetParam();
  kptest::TempFolder work;
  const std::string content = Endless(work);
  kptest::ChildOptions options;
  options.environment = kptest::PlayerEnvironment(work.path());
  kptest::ChildProcess player(kptest::PlayerPath(), {"--headless", content}, work.path(), options);
  ASSERT_TRUE(player.Started()) << player.StartError();
  ASSERT_TRUE(WaitForContentFolder(work.Path("tmp"))) << player.Stderr();
  player.Signal(c.number);
  const std::optional<int> status = player.Wait(20000);
  ASSERT_TRUE(status) << "the player did not end";
  // Ended by the signal itself, as its default action would (SIGQUIT, whose
  // default dumps core, exits with 128 + its number instead).
  if (c.number == SIGQUIT) {
    EXPECT_EQ(kptest::DescribeWaitStatus(*status), "exit " + std::to_string(128 + SIGQUIT));
  } else {
    EXPECT_EQ(kptest::DescribeWaitStatus(*status), "signal " + std::to_string(c.number));
  }
  EXPECT_EQ(EntriesIn(work.Path("tmp")), 0) << "the content folder is left behind";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         testing::Values(StopCase{SIGINT, "INT"}, StopCase{SIGTERM, "TERM"}, StopCase{SIGHUP, "HUP"},
                                         StopCase{SIGQUIT, "QUIT"}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(StopSignalWhileWaiting, ASignalEndsTheWaitForALine) {
  // The program waits for a line on stdin, which stays open and says nothing.
  kptest::TempFolder work;
  kptest::KpzProgram program("endless");
  program.Task("main").Box("name").Command(kReadString).Label("top").Command(kJumpAlways, "@top");
  const std::string content = Packed(work, program);
  kptest::ChildOptions options;
  options.environment = kptest::PlayerEnvironment(work.path());
  options.stdin_pipe = true;
  kptest::ChildProcess player(kptest::PlayerPath(), {"--headless", content}, work.path(), options);
  ASSERT_TRUE(player.Started()) << player.StartError();
  ASSERT_TRUE(WaitForContentFolder(work.Path("tmp")));
  player.Signal(SIGINT);
  const std::optional<int> status = player.Wait(20000);
  ASSERT_TRUE(status) << "the player still waits for its line";
  EXPECT_EQ(kptest::DescribeWaitStatus(*status), "signal " + std::to_string(SIGINT));
  EXPECT_EQ(EntriesIn(work.Path("tmp")), 0);
  EXPECT_EQ(player.Stderr().find("the input has ended"), std::string::npos) << "a signal is no end of the input";
}

TEST(StdoutReaderGone, TheRunEndsWhenStdoutCannotBeWritten) {
  // As `kelpie --headless endless.kpz | head -1`: the program writes lines for ever.
  kptest::TempFolder work;
  kptest::KpzProgram program("endless");
  program.Task("main").Label("top").Command(kLoadString, "\"line\\\"").Command(kWriteString).Command(kJumpAlways,
                                                                                                         "@top");
  const std::string content = Packed(work, program);
  kptest::ChildOptions options;
  options.environment = kptest::PlayerEnvironment(work.path());
  options.stdout_pipe = true;
  kptest::ChildProcess player(kptest::PlayerPath(), {"--headless", content}, work.path(), options);
  ASSERT_TRUE(player.Started()) << player.StartError();
  EXPECT_EQ(player.ReadStdoutLine(20000), "line\n");
  player.CloseStdout();
  const std::optional<int> status = player.Wait(20000);
  ASSERT_TRUE(status) << "the player went on writing to nobody";
  EXPECT_EQ(kptest::DescribeWaitStatus(*status), "exit 1") << "not killed by SIGPIPE: it ends by itself";
  EXPECT_EQ(EntriesIn(work.Path("tmp")), 0);
}

}  // namespace
