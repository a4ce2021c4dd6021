// The manual page docs/kelpie.1: it renders with groff without a single
// warning, and it describes every option that `kelpie --help` lists.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "platform/files.h"
#include "tests/programs/player_process.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kPage = std::string(KP_TEST_SOURCE_DIR) + "/docs/kelpie.1";

TEST(ManualPage, RendersWithoutWarnings) {
  kptest::TempFolder work;
  const kptest::PlayerRun run = kptest::RunProgram(KP_TEST_GROFF, {"-man", "-Tutf8", "-ww", "-z", kPage}, work.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(ManualPage, DescribesEveryOptionOfHelp) {
  kptest::TempFolder work;
  const kptest::PlayerRun help = kptest::RunPlayer({"--help"}, work.path());
  ASSERT_EQ(help.status, 0) << help.err;
  const kptest::PlayerRun page =
      kptest::RunProgram(KP_TEST_GROFF, {"-man", "-Tascii", "-P-cbou", kPage}, work.path());
  ASSERT_EQ(page.status, 0) << page.err;

  // The options of --help: the first word of a line indented by two blanks.
  std::set<std::string> options;
  const std::regex option_line("^  (--[a-z-]+)");
  // The page's described options: a line of the OPTIONS section that starts
  // with the option (after the indent).
  std::set<std::string> described;
  const std::regex described_line("^ +(--[a-z-]+)");
  for (const std::string& line : platform::SplitLines(help.out)) {
    std::smatch match;
    if (std::regex_search(line, match, option_line)) options.insert(match[1]);
  }
  for (const std::string& line : platform::SplitLines(page.out)) {
    std::smatch match;
    if (std::regex_search(line, match, described_line)) described.insert(match[1]);
  }
  ASSERT_FALSE(options.empty()) << help.out;
  for (const std::string& option : options) {
    EXPECT_TRUE(described.count(option)) << option << " is in --help but the manual page does not describe it";
  }
  for (const std::string& option : described) {
    EXPECT_TRUE(options.count(option)) << option << " is in the manual page but not in --help";
  }
}

}  // namespace
