// The program tests: every folder beside this file is one Kelpie program
// played by the player, headless, as a browser would play it; what it wrote
// is compared with what the folder expects. README.md describes a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "program_cases.h"  // KP_PROGRAM_CASES: the case folders, listed by the build
#include "tests/programs/player_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

// Ends a run that would otherwise go on for ever (virtual ticks, not time).
constexpr const char* kDefaultTickLimit = "20000";

std::vector<std::string> Lines(const std::string& text) { return platform::SplitLines(text); }

std::string CaseFolder(const std::string& name) {
  return platform::JoinPath(platform::JoinPath(KP_TEST_SOURCE_DIR, "tests/programs"), name);
}

std::optional<std::string> ReadCaseFile(const std::string& folder, const char* name) {
  return platform::ReadWholeFile(platform::JoinPath(folder, name));
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

// The archive to play: an example the build packed, or the case's program/
// folder packed here, named after its program file (the content name is the
// archive's base name).
std::optional<std::string> ContentFor(const std::string& folder, const kptest::TempFolder& work, std::string* why) {
  if (const auto example = ReadCaseFile(folder, "example.txt")) {
    const std::string path = std::string(KP_TEST_BUILD_DIR) + "/examples/" + Trimmed(*example) + ".kpz";
    if (!platform::IsRegularFile(path)) {
      *why = "the example " + path + " has not been built";
      return std::nullopt;
    }
    return path;
  }
  const std::string program = platform::JoinPath(folder, "program");
  const std::vector<std::string> files = platform::ListRegularFiles(program);
  std::string archive_name;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& file : files) {
    entries.emplace_back(file, platform::ReadWholeFile(platform::JoinPath(program, file)).value_or(""));
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".kpp") == 0) archive_name = file.substr(0, file.size() - 4);
  }
  // Pictures are not kept in the repository: pictures.txt names those that
  // scripts/make_example_bitmaps.sh drew into the build folder.
  if (const auto pictures = ReadCaseFile(folder, "pictures.txt")) {
    const std::string drawn = std::string(KP_TEST_BUILD_DIR) + "/examples/pictures";
    for (const std::string& picture : Lines(*pictures)) {
      if (picture.empty()) continue;
      const auto bytes = platform::ReadWholeFile(platform::JoinPath(drawn, picture));
      if (!bytes) {
        *why = "the picture " + picture + " has not been drawn into " + drawn;
        return std::nullopt;
      }
      entries.emplace_back(picture, *bytes);
    }
  }
  if (archive_name.empty()) {
    *why = "the case has neither example.txt nor a program/ folder with a .kpp file";
    return std::nullopt;
  }
  const std::string path = work.Path(archive_name + ".kpz");
  if (!kptest::WriteKpz(path, entries)) {
    *why = "cannot pack " + path;
    return std::nullopt;
  }
  return path;
}

class ProgramTest : public testing::TestWithParam<std::string> {};

TEST_P(ProgramTest, PlaysAsExpected) {
  const std::string folder = CaseFolder(GetParam());
  kptest::TempFolder work;
  std::string why;
  const std::optional<std::string> content = ContentFor(folder, work, &why);
  ASSERT_TRUE(content) << why;

  const std::string transcript_path = work.Path("transcript.txt");
  std::vector<std::string> args = {"--headless", "--ticks", kDefaultTickLimit, "--transcript", transcript_path};
  if (platform::IsRegularFile(platform::JoinPath(folder, "input.script"))) {
    args.push_back("--input");
    args.push_back(platform::JoinPath(folder, "input.script"));
  }
  // The case's own options come later and so win.
  if (const auto extra = ReadCaseFile(folder, "args.txt")) {
    for (const std::string& arg : Lines(*extra)) {
      if (!arg.empty()) args.push_back(arg);
    }
  }
  args.push_back(*content);
  std::optional<std::string> stdin_path;
  if (platform::IsRegularFile(platform::JoinPath(folder, "stdin.txt"))) stdin_path = platform::JoinPath(folder, "stdin.txt");

  const kptest::PlayerRun run = kptest::RunPlayer(args, work.path(), stdin_path);

  const int expected_status = platform::ParseDecimal(ReadCaseFile(folder, "status.txt").value_or("0"));
  EXPECT_EQ(run.status, expected_status) << "stderr:\n" << run.err;
  const std::optional<std::string> expected_transcript = ReadCaseFile(folder, "transcript.txt");
  ASSERT_TRUE(expected_transcript) << "the case has no transcript.txt";
  EXPECT_EQ(platform::ReadWholeFile(transcript_path).value_or("<no transcript written>"), *expected_transcript);
  EXPECT_EQ(Lines(run.err), Lines(ReadCaseFile(folder, "stderr.txt").value_or("")));
  if (const auto expected_stdout = ReadCaseFile(folder, "stdout.txt")) {
    EXPECT_EQ(run.out, *expected_stdout);
  } else {
    // Without a run restarted by Play, stdout shows what the window holds at the end.
    EXPECT_EQ(run.out, *expected_transcript);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, testing::ValuesIn(std::vector<std::string>{KP_PROGRAM_CASES}),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(
                               static_cast<unsigned char>(c)); }, '_');
                           return name;
                         });

}  // namespace
