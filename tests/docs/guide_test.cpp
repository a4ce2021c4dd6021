// The guide docs/writing-programs.md: its command list is the one the
// built-in catalogue makes, and its example program is the one kept in
// tests/programs/guide_example/ (which the program tests play); packed with
// the guide's own command and played with the guide's own command line, it
// prints what the guide shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tests/programs/player_process.h"
#include "tests/support/temp_folder.h"
#include "tools/command_list/command_list.h"

namespace {

namespace fs = std::filesystem;

const std::string kGuidePath = std::string(KP_TEST_SOURCE_DIR) + "/docs/writing-programs.md";
const std::string kCaseFolder = std::string(KP_TEST_SOURCE_DIR) + "/tests/programs/guide_example";
constexpr std::string_view kExampleMark = "<!-- guide example: ";

std::string Guide() { return platform::ReadWholeFile(kGuidePath).value_or(""); }

// The fenced blocks that follow a line "<!-- guide example: NAME -->", by NAME
// (the block's lines without the fences, each with its line feed).
std::map<std::string, std::string> ExampleBlocks(const std::string& guide, std::string* problem) {
  std::map<std::string, std::string> blocks;
  const std::vector<std::string> lines = platform::SplitLines(guide);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(kExampleMark, 0) != 0) continue;
    const size_t end = line.find(" -->");
    const std::string name = line.substr(kExampleMark.size(), end - kExampleMark.size());
    if (end == std::string::npos || i + 1 >= lines.size() || lines[i + 1].rfind("```", 0) != 0) {
      *problem = "the mark of " + name + " is not followed by a fenced block";
      return {};
    }
    std::string body;
    size_t j = i + 2;
    for (; j < lines.size() && lines[j] != "```"; ++j) body += lines[j] + "\n";
    if (j == lines.size()) {
      *problem = "the block of " + name + " is not closed";
      return {};
    }
    if (!blocks.emplace(name, body).second) {
      *problem = name + " is shown twice";
      return {};
    }
    i = j;
  }
  return blocks;
}

TEST(Guide, CommandListIsTheCatalogues) {
  const std::optional<std::string> section = kelpie::CommandListSection(Guide());
  ASSERT_TRUE(section) << kGuidePath << " lacks the command list's marker lines";
  EXPECT_EQ(*section, kelpie::CommandListMarkdown())
      << "The command list of " << kGuidePath << " is not the catalogue's: write it anew with\n"
      << "  cmake --build --preset release --target kp_update_guide";
}

TEST(Guide, ExampleProgramIsTheOneKeptAsATest) {
  std::string problem;
  const std::map<std::string, std::string> blocks = ExampleBlocks(Guide(), &problem);
  ASSERT_TRUE(problem.empty()) << problem;

  const std::string program = kCaseFolder + "/program";
  const std::vector<std::string> files = platform::ListRegularFiles(program);
  ASSERT_FALSE(files.empty()) << program;
  for (const std::string& file : files) {
    const auto shown = blocks.find("ladybug/" + file);
    ASSERT_NE(shown, blocks.end()) << "the guide does not show " << file;
    EXPECT_EQ(shown->second, platform::ReadWholeFile(program + "/" + file)) << file;
  }
  for (const auto& [name, body] : blocks) {
    if (name.rfind("ladybug/", 0) == 0) {
      EXPECT_TRUE(platform::IsRegularFile(program + "/" + name.substr(8))) << name << " is not kept as a test";
    }
  }
  ASSERT_TRUE(blocks.count("ladybug.script") && blocks.count("output"));
  EXPECT_EQ(blocks.at("ladybug.script"), platform::ReadWholeFile(kCaseFolder + "/input.script"));
  EXPECT_EQ(blocks.at("output"), platform::ReadWholeFile(kCaseFolder + "/transcript.txt"));
}

TEST(Guide, ExamplePacksAndPlaysWithTheGuidesCommands) {
  std::string problem;
  const std::map<std::string, std::string> blocks = ExampleBlocks(Guide(), &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  ASSERT_TRUE(blocks.count("pack") && blocks.count("play") && blocks.count("ladybug.script") &&
              blocks.count("output"));

  // The reader's folder: the program's files as the guide shows them, and a
  // picture of a ladybug.
  kptest::TempFolder work;
  fs::create_directories(work.Path("reader/ladybug"));
  for (const auto& [name, body] : blocks) {
    if (name.rfind("ladybug/", 0) == 0) work.Write("reader/" + name, body);
  }
  fs::copy_file(std::string(KP_TEST_BUILD_DIR) + "/examples/pictures/bug.bmp", work.Path("reader/ladybug/bug.bmp"));
  work.Write("reader/ladybug.script", blocks.at("ladybug.script"));
  const std::string commands = work.Write("reader/commands.sh", blocks.at("pack") + blocks.at("play"));

  // The reader's shell finds kelpie and zip on the path, in the reader's folder.
  const std::string path = fs::path(KP_TEST_PLAYER).parent_path().string() + ":" + std::getenv("PATH");
  const kptest::PlayerRun run = kptest::RunProgram(
      "/bin/sh", {"-c", "cd \"$1\" && . ./commands.sh", "sh", work.Path("reader")}, work.path(), std::nullopt,
      {"PATH=" + path});
  EXPECT_EQ(run.status, 0) << run.err;
  // zip names the files it adds; the program's conversation follows.
  const size_t conversation = run.out.find("What is your name?");
  ASSERT_NE(conversation, std::string::npos) << run.out << run.err;
  EXPECT_EQ(run.out.substr(conversation), blocks.at("output")) << run.out << run.err;
  EXPECT_TRUE(platform::IsRegularFile(work.Path("reader/ladybug.kpz")));
}

}  // namespace
