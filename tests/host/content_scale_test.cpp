// Contents as large as the archive's caps let them be still load and play:
// as many task files as an archive may hold, and tasks with tens of
// thousands of boxes, global boxes and markers. How long such loads take is
// measured by bench/load_bench.cpp; here they only have to play right.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/command_ids.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"
#include "tests/support/zip_builder.h"

namespace {

using kptest::KpzProgram;

constexpr int32_t kArchiveEntries = 10000;

class ContentScale : public kptest::PluginHostFixture {
 protected:
  // Packs the program without its objects file (so that one more task file
  // fits under the cap on entries) and plays it for a second.
  std::string PlayWithoutObjectsFile(const KpzProgram& program) {
    std::vector<std::pair<std::string, std::string>> files = program.Files();
    std::erase_if(files, [](const auto& file) { return file.first.ends_with(".kpg"); });
    EXPECT_LE(files.size(), static_cast<size_t>(kArchiveEntries));
    const std::string archive = temp_.Path("content.kpz");
    EXPECT_TRUE(kptest::WriteKpz(archive, files));
    NPP instance = Embed({{"name", "many"}});
    browser_->Deliver(instance, archive);
    Run(1000);
    return Conversation(instance);
  }
};

TEST_F(ContentScale, AsManyTaskFilesAsAnArchiveHoldsLoadAndPlay) {
  KpzProgram program("many");
  const int32_t sub_tasks = kArchiveEntries - 2;  // with the program file and main.kpt
  program.Task("main")
      .Command(kpCmdExecuteSubTask, "T" + std::to_string(sub_tasks - 1))  // found without regard to case
      .Command(kpCmdExecuteSubTask, "t0");
  for (int32_t i = 0; i < sub_tasks; ++i) {
    program.Task("t" + std::to_string(i)).Command(kpCmdLoadNumber, std::to_string(i)).Command(kpCmdWriteScreenNumber);
  }
  EXPECT_EQ(PlayWithoutObjectsFile(program), std::to_string(sub_tasks - 1) + "0");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST_F(ContentScale, FiftyThousandBoxesGlobalBoxesAndMarkersLoadAndPlay) {
  constexpr int32_t kCount = 50000;
    KpzProgram program("many");
  kptest::KpzTask& main = program.Task("main");
  for (int32_t i = 0; i < kCount; ++i) {
    main.Box("b" + std::to_string(i));
    program.Global("g" + std::to_string(i));
  }
  main.Command(kpCmdJumpAlways, "@m" + std::to_string(kCount - 1));
  for (int32_t i = 0; i < kCount; ++i) main.Label("m" + std::to_string(i));
  main.Command(kpCmdLoadNumber, "7")
      .Command(kpCmdStoreBox, "B" + std::to_string(kCount - 1))
      .Command(kpCmdLoadNumber, "8")
      .Command(kpCmdStoreBox, "G" + std::to_string(kCount - 1))
      .Command(kpCmdLoadBox, "b" + std::to_string(kCount - 1))
      .Command(kpCmdWriteScreenNumber)
      .Command(kpCmdLoadBox, "g" + std::to_string(kCount - 1))
      .Command(kpCmdWriteScreenNumber);
  NPP instance = Play(program, "many");
  Run(1000);
  EXPECT_EQ(Conversation(instance), "78");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

}  // namespace
