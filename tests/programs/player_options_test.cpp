// The player's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kelpie/options.h"

namespace kelpie {
namespace {

// Values are given both as the next argument and after an equals sign. The toolbar's -5,30 also
// shows that a value may start with a dash without being taken for an option.
TEST(PlayerOptions, ReadsEveryOptionInBothForms) {
  const ParsedOptions parsed =
      ParseOptions({"--headless", "--input", "in.script", "--ticks=250", "--transcript", "out.txt",
                    "--screenshot=shot.png", "--name", "Game", "--toolbar", "-5,30", "--size=640x480", "game.kpz"});
  // Stops the test here when parsing failed, because the next line dereferences the options.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const PlayerOptions& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.content, "game.kpz");
  EXPECT_EQ(o.input, "in.script");
  EXPECT_EQ(o.ticks, 250);
  EXPECT_EQ(o.transcript, "out.txt");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.name, "Game");
  EXPECT_EQ(o.toolbar_x, -5);
  EXPECT_EQ(o.toolbar_y, 30);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
}

TEST(PlayerOptions, DefaultsAndLaterOptionsWin) {
  const ParsedOptions plain = ParseOptions({"game.kpz"});
  ASSERT_TRUE(plain.options) << plain.error;
  EXPECT_FALSE(plain.options->headless);
  EXPECT_FALSE(plain.options->ticks);
  EXPECT_FALSE(plain.options->toolbar_x);
  EXPECT_EQ(plain.options->width, 800);
  EXPECT_EQ(plain.options->height, 600);

  // The second --ticks replaces the first, so 7 wins over 5. After the bare -- a leading dash no
  // longer marks an option, which lets -odd name.kpz be the content file.
  const ParsedOptions twice = ParseOptions({"--ticks", "5", "--ticks", "7", "--", "-odd name.kpz"});
  ASSERT_TRUE(twice.options) << twice.error;
  EXPECT_EQ(twice.options->ticks, 7);
  EXPECT_EQ(twice.options->content, "-odd name.kpz");
}

// An empty command line is refused for lack of a content file, so the help flag itself must lift
// that requirement.
TEST(PlayerOptions, HelpNeedsNoFile) {
  for (const char* flag : {"--help", "-h"}) {
    const ParsedOptions parsed = ParseOptions({flag});
    ASSERT_TRUE(parsed.options) << flag;
    EXPECT_TRUE(parsed.options->help);
  }
}

TEST(PlayerOptions, VersionNeedsNoFile) {
  const ParsedOptions parsed = ParseOptions({"--version"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->version);
  EXPECT_FALSE(parsed.options->help);
}

// The ending is matched without regard to case, while the name is kept exactly as typed.
TEST(PlayerOptions, ScreenshotNamesAPngFile) {
  for (const char* name : {"shot.png", "dir/Shot.PNG"}) {
    const ParsedOptions parsed = ParseOptions({"--screenshot", name, "a.kpz"});
    ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
    EXPECT_EQ(parsed.options->screenshot, name);
  }
}

// A refusal means no options at all plus an error text. Only a telling part of that text is
// compared, so the rest of the wording can change freely.
TEST(PlayerOptions, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string error_part;
  };
  // Several cases sit just past a limit: 2147483648 is one more than the largest tick count, and
  // 4097 one more than the largest side. In 0x10 the x separates width 0 from height 10, so it
  // fails the minimum of 1. The -1 after --ticks is read as its value and refused by range, not as
  // an unknown option. A bare .png is refused because nothing stands before the ending.
  const Case cases[] = {
      {{}, "no content file"},
      {{"a.kpz", "b.kpz"}, "one content file only"},
      {{"--frobnicate", "a.kpz"}, "unknown option --frobnicate"},
      {{"a.kpz", "--ticks"}, "--ticks needs"},
      {{"--ticks", "-1", "a.kpz"}, "from 0 to 2147483647"},
      {{"--ticks", "12x", "a.kpz"}, "\"12x\""},
      {{"--ticks", "+3", "a.kpz"}, "\"+3\""},
      {{"--ticks", "2147483648", "a.kpz"}, "\"2147483648\""},
      {{"--toolbar", "10", "a.kpz"}, "X,Y"},
      {{"--toolbar", "10,y", "a.kpz"}, "\"10,y\""},
      {{"--toolbar", "1,2147483648", "a.kpz"}, "two whole numbers"},
      {{"--size", "0x10", "a.kpz"}, "from 1 to 4096"},
      {{"--size", "4097x10", "a.kpz"}, "from 1 to 4096"},
      {{"--size", "800", "a.kpz"}, "WxH"},
      {{"--name=", "a.kpz"}, "not empty"},
      {{"--headless=yes", "a.kpz"}, "takes no value"},
      {{"--input"}, "--input needs a value"},
      {{"--version=1"}, "--version takes no value"},
      {{"--screenshot", "out.jpg", "a.kpz"}, "its name must end in .png, not \"out.jpg\""},
      {{"--screenshot=out", "a.kpz"}, "must end in .png"},
      {{"--screenshot", ".png", "a.kpz"}, "must end in .png"},
      {{"--screenshot", "out.png.txt", "a.kpz"}, "must end in .png"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    std::string joined;
    // The brackets keep argument boundaries visible in a failure message, even where a value
    // contains spaces.
    for (const std::string& a : c.args) joined += "[" + a + "]";
    EXPECT_FALSE(parsed.options) << joined;
    EXPECT_NE(parsed.error.find(c.error_part), std::string::npos) << joined << ": " << parsed.error;
  }
}

// Options that take a value are searched for together with their placeholder, so renaming a
// placeholder in the usage text fails here too.
TEST(PlayerOptions, HelpListsEveryOption) {
  const std::string usage = UsageText();
  for (const char* option : {"--headless", "--input FILE", "--ticks N", "--transcript FILE", "--screenshot FILE",
                             "--name NAME", "--toolbar X,Y", "--size WxH", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// The folders go first, then only the last extension: x.tar.kpz keeps x.tar. The dot in the folder
// b.c does not count, and a dot that starts the name, as in .hidden, does not begin an extension,
// so the result is not empty.
TEST(PlayerOptions, DefaultContentNameIsTheBaseName) {
  const std::pair<std::string, std::string> cases[] = {
      {"games/Guess.kpz", "Guess"}, {"hello.kpz", "hello"},         {"/a/b.c/game", "game"},
      {"x.tar.kpz", "x.tar"},       {"folder/.hidden", ".hidden"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(DefaultContentName(path), name) << path;
}

}  // namespace
}  // namespace kelpie
