// What a program's file commands may do to its own content: the files the run
// time loads are never rewritten (so Play runs the program as it was packed),
// and a file name with a NUL byte in the task file is refused, not cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "host/plugin/plugin_instance.h"
#include "host/windows/host_window.h"
#include "platform/files.h"
#include "platform/headless/headless_windows.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"
#include "tests/support/runtime_error_recorder.h"

namespace {

using kptest::KpzProgram;

// Runs packed programs whose own commands read or write files in their unpacked content folder,
// then compares the files on disk, the recorded error headings and the conversation. ContentFolder
// takes the path from the instance's record, so it must be called while the instance lives; file
// names are appended to it directly. errors_ gathers headings across a whole test, so a test that
// runs several programs clears it between them.
class ProgramOwnFiles : public kptest::PluginHostFixture {
 protected:
  std::string ContentFolder(NPP instance) { return Record(instance)->content_package()->temporary_folder(); }

  kptest::RuntimeErrorRecorder errors_;
};

TEST_F(ProgramOwnFiles, AWriteToItsOwnTaskFileIsRefusedAndPlayRunsTheProgramAsPacked) {
  // The third command loads text laid out like a task file and the fourth writes it over the task
  // file. The name is in lower case while the file on disk is MAIN.KPT, so the refusal must ignore
  // case.
  KpzProgram program("game");
  program.Task("main")
      .Command(kpCmdLoadString, "\"as packed\\\"")
      .Command(kpCmdWriteScreenString)
      .Command(kpCmdLoadString, "\"item\\INSTRUCTION\\32 \"\"rewritten\"\"\\\"")
      .Command(kpCmdWriteFileString, "\"main.kpt\"");
  NPP instance = Play(program);
  const std::string task_file = ContentFolder(instance) + "MAIN.KPT";
  // Read before Run lets the program attempt the write, so it holds the packed bytes to compare
  // with.
  const auto packed = platform::ReadWholeFile(task_file);
  ASSERT_TRUE(packed.has_value());
  Run(50);
  kpHostWindow* host = Host(instance);
  EXPECT_FALSE(host->playground()->IsRunning());
  EXPECT_EQ(errors_.Headings(), std::vector<std::string>{"FILE COULD NOT BE WRITTEN!"});
  EXPECT_EQ(platform::ReadWholeFile(task_file), packed);
  platform::headless::Click(host->play_button(), {5, 5});
  Run(50);
  EXPECT_EQ(Conversation(instance), "as packed\r\n");
}

TEST_F(ProgramOwnFiles, AFileNameWithANulByteIsRefusedNotCutShort) {
  struct Case {
    const char* what;
    int32_t command;
    std::string heading;
  };
  const Case cases[] = {
      {"write", kpCmdWriteFileString, "FILE COULD NOT BE WRITTEN!"},
      {"read", kpCmdReadFileString, "FILE COULD NOT BE READ!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.Clear();
    KpzProgram program("game");
    program.File("DATA.TXT", "the data\n");
    // The length 15 is given because a plain literal would end at the NUL: two quotes, eight
    // characters of data.txt, the NUL and four of .bak.
    program.Task("main")
        .Command(kpCmdLoadString, "\"written\"")
        .Command(c.command, std::string("\"data.txt\0.bak\"", 15));
    NPP instance = Play(program);
    const std::string folder = ContentFolder(instance);
    Run(50);
    EXPECT_EQ(errors_.Headings(), std::vector<std::string>{c.heading});
    // Cut at the NUL, the name would be data.txt: the write would replace this text and the read
    // would succeed without an error. The listing below also rules out a new file.
    EXPECT_EQ(platform::ReadWholeFile(folder + "DATA.TXT"), "the data\n");
    EXPECT_EQ(platform::ListRegularFiles(folder), (std::vector<std::string>{"DATA.TXT", "GAME.KPG", "GAME.KPP",
                                                                            "MAIN.KPT"}));
    EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
  }
}

}  // namespace
