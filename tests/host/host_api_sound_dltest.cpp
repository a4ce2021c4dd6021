// What a program asked of the sound backend, read back by a host through the
// platform layer's C interface from the headless backend's record; both
// libraries loaded with dlopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/host_api_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_file.h"

namespace {

using kptest::DlTask;

// The numbers are passed to DlTask::Command as command codes, so they have to match what the
// engine in the loaded library understands.
constexpr int32_t kLoadSound = 31;
constexpr int32_t kPlaySound = 41;
constexpr int32_t kPlayAndWait = 42;
constexpr int32_t kExitProgram = 65;

class SoundRecord : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(host_.kpplat_SelectBackend("headless"), 1); }
  void TearDown() override { run_time_.rt_CleanUpRunTime(); }

  // The record as "kind path" lines.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    const int32_t count = host_.kpplat_SoundCallCount();
    for (int32_t i = 0; i < count; ++i) {
      int32_t kind = 0;
      // The null buffer asks for the length alone. The second call then gets one byte more for the
      // terminator, and the resize drops that byte again. The '#' filling would show up in the
      // path if the call left characters unwritten.
      const int32_t length = host_.kpplat_GetSoundCall(i, &kind, nullptr, 0);
      std::string path(static_cast<size_t>(length) + 1, '#');
      EXPECT_EQ(host_.kpplat_GetSoundCall(i, nullptr, path.data(), length + 1), length);
      path.resize(static_cast<size_t>(length));
      calls.push_back(std::to_string(kind) + " " + path);
    }
    return calls;
  }

  kptest::HostApi host_;
  // Declared before run_time_, which is built from it: members are initialised in declaration
  // order.
  kptest::Library library_;
  kptest::DebuggerApi run_time_{library_};
  kptest::TempFolder folder_;
};

TEST_F(SoundRecord, AProgramThatLoadsPlaysPlaysAndWaitsAndIsCleanedUp) {
  const std::string ding = folder_.Write("ding.wav", kptest::MakeWave({}));
  const char* sound_folders[] = {folder_.path().c_str()};
  const char* tasks[] = {"main"};
  ASSERT_EQ(run_time_.rt_InitRunTime("", sound_folders, 1, nullptr, 0, nullptr, nullptr, 0, tasks, 1, nullptr, 0), 0);
  DlTask main;
  main.Command(kLoadSound, "\"ding.wav\"").Command(kPlaySound).Command(kPlayAndWait).Command(kExitProgram);
  run_time_.LoadMain(main);
  // Emptied after set-up, so that the record checked below holds only what Perform and the
  // clean-up add.
  EXPECT_EQ(host_.kpplat_ClearSoundCalls(), 1);
  EXPECT_EQ(host_.kpplat_SoundCallCount(), 0);

  EXPECT_EQ(run_time_.Perform(), -4);
  // Three sound commands leave two records: loading adds none, playing adds kind 1, and playing
  // and waiting adds kind 2.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"1 " + ding, "2 " + ding}));
  run_time_.rt_CleanUpRunTime();
  // The last two records have an empty path, which is why their lines end in a space.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"1 " + ding, "2 " + ding, "4 ", "3 "}))
      << "clean-up closes the music device and stops what plays";

  // A short buffer takes what fits, terminated; the result is the full length.
  char cut[5];
  int32_t kind = 0;
  EXPECT_EQ(host_.kpplat_GetSoundCall(0, &kind, cut, sizeof cut), static_cast<int32_t>(ding.size()));
  EXPECT_EQ(std::string(cut), ding.substr(0, 4));
  EXPECT_EQ(kind, KPPLAT_SOUND_ASYNC);
  // The record holds four calls, so 3 is the last valid index and 4 the first one past the end.
  // The preset 99 shows that a refused call leaves the kind alone.
  for (int32_t bad : {-1, 4, 1000}) {
    kind = 99;
    EXPECT_EQ(host_.kpplat_GetSoundCall(bad, &kind, cut, sizeof cut), -1) << bad;
    EXPECT_EQ(kind, 99);
  }
  EXPECT_EQ(host_.kpplat_ClearSoundCalls(), 1);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
