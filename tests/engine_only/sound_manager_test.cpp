/*
 * Checks how a sound name becomes a handle, a file path and a playing sound, using real files in
 * temporary folders. A manager first gets its folders, which also gives it a table; a name is then
 * looked up in them in order and turned into a handle, and playing takes that handle. A recorder
 * stands by in each test and keeps the sound calls, so the tests compare kind, path and order
 * instead of listening. Clean-up voids the handles, and folders must be set again before a name
 * can be found.
 */
#include "engine/sound_manager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_file.h"

namespace {

using Kind = platform::SoundCall::Kind;

// Two sound folders below one temporary folder: first/ and second/.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    kptest::MakeFolder(root_.Path("first"));
    kptest::MakeFolder(root_.Path("second"));
    first_ = root_.Path("first");
    second_ = root_.Path("second");
  }

  std::string WriteWave(const std::string& relative) {
    // The wave has 800 samples at 8000 a second, which gives the 100 ms that the first test
    // expects.
    return root_.Write(relative, kptest::MakeWave({1, 1, 8000, 16, 800, false}));
  }

  kptest::TempFolder root_;
  std::string first_;
  std::string second_;
  // It is not handed to the manager. It records what reaches the platform's sound layer while the
  // test runs.
  platform::SoundRecorder sounds_;
};

TEST_F(SoundManagerTest, FindsTheSoundInTheSecondFolderAndKeepsOneHandle) {
  // Gives the first folder a file of another name, so the search has to go on to the second.
  root_.Write("first/Other.wav", "x");
  const std::string path = WriteWave("second/Hello.wav");
  kpSoundManager manager;
  const char* folders[] = {first_.c_str(), second_.c_str()};
  EXPECT_EQ(manager.SetFolders(folders, 2), 0);
  int32_t handle = 0;
  ASSERT_EQ(manager.FindSound("Hello.wav", &handle), 0);
  EXPECT_NE(handle, 0);
  EXPECT_NE(handle, -1);
  int32_t again = 0;
  ASSERT_EQ(manager.FindSound("Hello.wav", &again), 0);
  // Asking twice for one name must not add a second entry.
  EXPECT_EQ(again, handle);
  EXPECT_EQ(manager.GetSoundName(handle), "Hello.wav");
  // The file is matched without regard to case, and the path comes back with the spelling on disk.
  EXPECT_EQ(manager.FindFile("hello.WAV"), path);
  EXPECT_EQ(manager.Play(handle), 0);
  ASSERT_EQ(sounds_.Calls().size(), 1u);
  EXPECT_EQ(sounds_.Calls()[0].kind, Kind::kAsync);
  EXPECT_EQ(sounds_.Calls()[0].path, path);
  EXPECT_EQ(sounds_.Calls()[0].duration_ms, 100);
}

// Handles go by the exact name asked for, files by the name without regard to case. Two handles
// therefore keep their own spellings but lead to the same path.
TEST_F(SoundManagerTest, NamesThatDifferInCaseAreTwoSoundsOfOneFile) {
  const std::string path = WriteWave("first/Hello.wav");
  kpSoundManager manager;
  manager.SetFolders({first_});
  int32_t exact = 0;
  int32_t upper = 0;
  ASSERT_EQ(manager.FindSound("Hello.wav", &exact), 0);
  ASSERT_EQ(manager.FindSound("HELLO.WAV", &upper), 0);
  EXPECT_NE(exact, upper);
  EXPECT_EQ(manager.GetSoundName(exact), "Hello.wav");
  EXPECT_EQ(manager.GetSoundName(upper), "HELLO.WAV");
  manager.Play(exact);
  manager.PlayAndWait(upper, nullptr);
  ASSERT_EQ(sounds_.Calls().size(), 2u);
  EXPECT_EQ(sounds_.Calls()[0].path, path);
  EXPECT_EQ(sounds_.Calls()[1].path, path);
  EXPECT_EQ(sounds_.Calls()[1].kind, Kind::kSync);
}

TEST_F(SoundManagerTest, OnlyPlainFileNamesOfRegularFilesAreFound) {
  WriteWave("outside.wav");
  WriteWave("second/Hello.wav");
  kptest::MakeFolder(root_.Path("first/sub"));
  // This file and outside.wav really exist, so refusing the names that lead to them cannot be put
  // down to a missing file.
  WriteWave("first/sub/in.wav");
  kptest::MakeFolder(root_.Path("first/Hello.wav"));  // a folder in the way
  // Where the system makes no links (Wine), link.wav is simply missing.
  EXPECT_TRUE(kptest::MakeLink(root_.Path("outside.wav"), root_.Path("first/link.wav")) || !kptest::kLinksAlwaysMade);
  kpSoundManager manager;
  manager.SetFolders({first_, second_});
  const std::string refused[] = {
      "../outside.wav", root_.Path("outside.wav"), "sub/in.wav", "sub\\in.wav", "link.wav",
      "missing.wav",    ".",                       "..",         "",           "in\n.wav",
  };
  for (const std::string& name : refused) {
    // Starts at a value other than 0, so the check below proves that a failed search writes 0.
    int32_t handle = 77;
    EXPECT_EQ(manager.FindSound(name, &handle), -2) << name;
    EXPECT_EQ(handle, 0) << name;
    EXPECT_EQ(manager.FindFile(name), "") << name;
  }
  // The folder of the same name in the first folder is passed over.
  EXPECT_EQ(manager.FindFile("Hello.wav"), root_.Path("second/Hello.wav"));
}

TEST_F(SoundManagerTest, WithoutATableNothingIsFoundOrPlayed) {
  WriteWave("first/Hello.wav");
  kpSoundManager manager;
  int32_t handle = 55;
  EXPECT_EQ(manager.FindSound("Hello.wav", &handle), -2);
  // Without a table the output is left untouched, whereas a failed search in a manager with
  // folders sets it to 0.
  EXPECT_EQ(handle, 55);
  EXPECT_EQ(manager.GetSoundName(1), "<unknown>");
  manager.SetFolders({first_});
  EXPECT_EQ(manager.FindSound("Hello.wav", nullptr), -2);
  ASSERT_EQ(manager.FindSound("Hello.wav", &handle), 0);
  // Covers both values that are never handles and a number that has not been given out.
  const int32_t unknown[] = {0, -1, handle + 1000};
  for (int32_t h : unknown) {
    EXPECT_EQ(manager.Play(h), -2) << h;
    EXPECT_EQ(manager.PlayAndWait(h, nullptr), -2) << h;
    EXPECT_EQ(manager.GetSoundName(h), "<unknown>") << h;
  }
  EXPECT_TRUE(sounds_.Calls().empty());
}

TEST_F(SoundManagerTest, CleanUpVoidsHandlesThenClosesMusicAndStops) {
  const std::string path = WriteWave("first/Hello.wav");
  auto manager = std::make_unique<kpSoundManager>();
  manager->SetFolders({first_});
  int32_t handle = 0;
  ASSERT_EQ(manager->FindSound("Hello.wav", &handle), 0);
  EXPECT_EQ(manager->Record(), -1);
  EXPECT_EQ(manager->Stop(), 0);
  manager->CleanUp();
  EXPECT_EQ(manager->GetSoundName(handle), "<unknown>");
  EXPECT_EQ(manager->Play(handle), -2);
  int32_t found = 0;
  EXPECT_EQ(manager->FindSound("Hello.wav", &found), -2);
  // A new set-up starts a new table: the old handle names nothing in it.
  manager->SetFolders({first_});
  ASSERT_EQ(manager->FindSound("Hello.wav", &found), 0);
  // Numbers are not used again after a clean-up, so a handle kept from before cannot play a sound
  // of the new table by mistake.
  EXPECT_NE(found, handle);
  EXPECT_EQ(manager->GetSoundName(handle), "<unknown>");
  EXPECT_EQ(manager->GetSoundName(found), "Hello.wav");
  // Destroyed before the comparison, so the list covers the manager's whole life. The refused Play
  // would show up in it as an extra kAsync entry.
  manager.reset();
  const Kind expected[] = {Kind::kPurge, Kind::kCloseMusic, Kind::kPurge, Kind::kCloseMusic};
  ASSERT_EQ(sounds_.Calls().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sounds_.Calls()[i].kind, expected[i]) << i;
}

}  // namespace
