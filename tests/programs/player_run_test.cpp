// The player as a user runs it: its options, refusals and exit statuses, and
// the files it writes at exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/programs/player_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

// Starts the player as a child process and compares its exit status, stdout and stderr with what a
// user would see. Every test makes its own TempFolder for the scripts, answers and outputs it
// needs, so the tests can run in any order. The content is mostly the packed examples from the
// build folder, which must be built first. Tests of how the plug-in is found run a copy made by
// CopyPlayer, because there the test decides what lies beside the player. They also pass their own
// KP_LIBRARY entry, which follows the one RunPlayer sets and has to win over it.
std::string Example(const std::string& name) { return std::string(KP_TEST_BUILD_DIR) + "/examples/" + name + ".kpz"; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The help text is matched only in parts, so an option can be added without touching this test,
// while stderr must be exactly empty.
TEST(PlayerRun, HelpListsTheOptionsAndSucceeds) {
  kptest::TempFolder work;
  const kptest::PlayerRun run = kptest::RunPlayer({"--help"}, work.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.out, "Usage: kelpie [options] FILE.kpz"));
  EXPECT_TRUE(Contains(run.out, "--screenshot FILE"));
  EXPECT_EQ(run.err, "");
}

// Goes through command lines that must end before anything is played: status 1, the reason on
// stderr and an empty stdout.
TEST(PlayerRun, RefusesWhatCannotBePlayedWithStatusOne) {
  kptest::TempFolder work;
  // The bytes are those of a good archive, so the file name is the only ground for refusing it.
  const std::string zip_named_wrong = work.Write("hello.zip", platform::ReadWholeFile(Example("hello")).value_or(""));
  // The second line goes back from tick 1 to tick 0. The script also serves the row without
  // --headless, where the complaint must be about the clock and not about the script.
  const std::string bad_script = work.Write("bad.script", "1 click 1,2\n0 play\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The expected texts are parts of stderr, not the whole of it. The row with nothing but a
  // content file depends on the build: with the desktop library the missing display is the reason,
  // without it the missing window support.
  const Case cases[] = {
      {{}, "kelpie: no content file given"},
      {{"--bogus", Example("hello")}, "kelpie: unknown option --bogus"},
#ifdef KP_TEST_DESKTOP_LIBRARY
      {{Example("hello")},
       "kelpie: cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); play with "
       "--headless"},
#else
      {{Example("hello")}, "kelpie: this player was built without the desktop window (GTK 3); play with --headless"},
#endif
      {{"--input", bad_script, Example("hello")}, "kelpie: --input plays on the virtual clock: it needs --headless"},
      {{"--ticks", "5", Example("hello")}, "kelpie: --ticks plays on the virtual clock: it needs --headless"},
      {{"--headless", work.Path("missing.kpz")}, "kelpie: " + work.Path("missing.kpz") + ": no such file"},
      {{"--headless", work.path()},
       "kelpie: " + work.path() + " is a folder, not a content file: give the packed program (FILE.kpz)"},
      {{"--headless", "--screenshot", work.Path("out.jpg"), Example("hello")},
       "kelpie: --screenshot writes a PNG file: its name must end in .png"},
      {{"--headless", zip_named_wrong},
       "kelpie: " + zip_named_wrong + " is no content for this plug-in: it plays Kelpie Plug-In File (*.kpz)"},
      {{"--headless", "--input", bad_script, Example("hello")},
       "kelpie: " + bad_script + ": line 2: tick 0 comes before the tick 1"},
      {{"--headless", "--input", work.Path("none.script"), Example("hello")},
       "kelpie: cannot read the input script " + work.Path("none.script")},
  };
  for (const Case& c : cases) {
    // No display: a window can't be opened.
    const kptest::PlayerRun run =
        kptest::RunPlayer(c.args, work.path(), std::nullopt, {"DISPLAY=", "WAYLAND_DISPLAY="});
    // These are EXPECT checks, so one failing row doesn't hide the rows after it; the expected
    // error in the message tells which row failed.
    EXPECT_EQ(run.status, 1) << c.error;
    EXPECT_TRUE(Contains(run.err, c.error)) << "expected " << c.error << "\nbut stderr was:\n" << run.err;
    EXPECT_EQ(run.out, "") << c.error;
  }
}

// A copy of the player in `folder`/bin with the platform library (and the
// desktop view's, where the build has one) in `folder`/lib, and the plug-in
// there too when asked; the path of the copy.
std::string CopyPlayer(const std::string& folder, bool with_plugin) {
  namespace fs = std::filesystem;
  // bin and lib must be siblings: the player looks for its plug-in in the lib folder next to its
  // own bin folder.
  fs::create_directories(fs::path(folder) / "bin");
  fs::create_directories(fs::path(folder) / "lib");
  const fs::path player = fs::path(folder) / "bin" / "kelpie";
  // copy_file throws when the target exists, so a folder can take only one copy of the player.
  fs::copy_file(KP_TEST_PLAYER, player);
  // Replaces the permissions as a whole: the owner may read, write and run the copy, and nobody
  // else may do anything with it.
  fs::permissions(player, fs::perms::owner_all);
  fs::copy_file(KP_TEST_PLATFORM_LIBRARY, fs::path(folder) / "lib" / fs::path(KP_TEST_PLATFORM_LIBRARY).filename());
#ifdef KP_TEST_DESKTOP_LIBRARY
  fs::copy_file(KP_TEST_DESKTOP_LIBRARY, fs::path(folder) / "lib" / fs::path(KP_TEST_DESKTOP_LIBRARY).filename());
#endif
  // The plug-in gets this fixed name whatever the built file is called, since it is the name the
  // player searches for.
  if (with_plugin) fs::copy_file(KP_TEST_LIBRARY, fs::path(folder) / "lib" / "libnpkp32.so");
  return player.string();
}

TEST(PlayerRun, FindsThePlugInBesideItselfWhereverItIsCopied) {
  kptest::TempFolder work;
  const std::string player = CopyPlayer(work.Path("copy"), true);
  const std::string answer = work.Write("answer.txt", "Kim\n");
  // $KP_LIBRARY names a file that is no plug-in: the one beside the player comes first.
  const std::string fake = work.Write("fake.so", "not a plug-in at all");
  // If the variable were taken first, this run would end with status 1, as it does in
  // RefusesALibraryThatIsNoKelpiePlugIn.
  const kptest::PlayerRun run =
      kptest::RunPlayer({"--headless", Example("hello")}, work.path(), answer, {"KP_LIBRARY=" + fake}, player);
  EXPECT_EQ(run.status, 0) << run.err;
  // The answer read from stdin shows up in stdout behind the question, so the text reads like a
  // session at a terminal.
  EXPECT_EQ(run.out, "What is your name? Kim\nHello, Kim! Nice to meet you.\nGoodbye, Kim.\n");
}

// Three runs of one copy that has no plug-in beside it: with KP_LIBRARY empty, naming a file that
// doesn't exist, and naming the real library.
TEST(PlayerRun, WithoutAPlugInBesideItTakesKpLibraryAndNamesEveryPlaceTried) {
  kptest::TempFolder work;
  const std::string player = CopyPlayer(work.Path("copy"), false);
  const std::string beside = work.Path("copy/lib/libnpkp32.so");

  // An empty value counts as not set. Leaving the entry out would not do, because RunPlayer would
  // then hand over the built library.
  const kptest::PlayerRun unset =
      kptest::RunPlayer({"--headless", Example("hello")}, work.path(), std::nullopt, {"KP_LIBRARY="}, player);
  EXPECT_EQ(unset.status, 1);
  EXPECT_TRUE(Contains(unset.err, "kelpie: cannot find the plug-in libnpkp32.so; looked for ")) << unset.err;
  EXPECT_TRUE(Contains(unset.err, beside)) << unset.err;
  EXPECT_TRUE(Contains(unset.err, "($KP_LIBRARY is not set)")) << unset.err;

  const std::string elsewhere = work.Path("elsewhere/libnpkp32.so");
  const kptest::PlayerRun missing = kptest::RunPlayer({"--headless", Example("hello")}, work.path(), std::nullopt,
                                                      {"KP_LIBRARY=" + elsewhere}, player);
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Contains(missing.err, beside)) << missing.err;
  EXPECT_TRUE(Contains(missing.err, elsewhere)) << missing.err;

  // With no stdin file the run gets as far as the question and still ends with status 0, which is
  // enough to show that the plug-in was loaded.
  const kptest::PlayerRun found = kptest::RunPlayer({"--headless", "--ticks", "5", Example("hello")}, work.path(),
                                                    std::nullopt, {std::string("KP_LIBRARY=") + KP_TEST_LIBRARY}, player);
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "What is your name? ");
}

TEST(PlayerRun, RefusesALibraryThatIsNoKelpiePlugIn) {
  kptest::TempFolder work;
  const std::string player = CopyPlayer(work.Path("copy"), false);
  // The file exists and has the right name, so only its bytes are wrong. The message must
  // therefore differ from the one for a plug-in that can't be found.
  const std::string fake = work.Write("libnpkp32.so", "not a plug-in at all");
  const kptest::PlayerRun run =
      kptest::RunPlayer({"--headless", Example("hello")}, work.path(), std::nullopt, {"KP_LIBRARY=" + fake}, player);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "kelpie: " + fake + " is not a Kelpie plug-in")) << run.err;
}

TEST(PlayerRun, VersionNamesThePlayerAndThePlugIn) {
  kptest::TempFolder work;
  const kptest::PlayerRun run = kptest::RunPlayer({"--version"}, work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // The player prints a tidied path, so the expected one is tidied too: a/b/../c.so becomes
  // a/c.so, worked out on the text alone without looking at the disk.
  const std::string library = std::filesystem::path(KP_TEST_LIBRARY).lexically_normal().string();
  EXPECT_EQ(run.out, std::string("kelpie ") + KP_TEST_PLAYER_VERSION + "\nnpkp32 1.0.0.1 (" + library + ")\n");

  const std::string player = CopyPlayer(work.Path("copy"), false);
  // Without a plug-in the player's own version line still goes to stdout, and only then does the
  // run fail.
  const kptest::PlayerRun lost = kptest::RunPlayer({"--version"}, work.path(), std::nullopt, {"KP_LIBRARY="}, player);
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.out, std::string("kelpie ") + KP_TEST_PLAYER_VERSION + "\n");
  EXPECT_TRUE(Contains(lost.err, "kelpie: cannot find the plug-in libnpkp32.so")) << lost.err;
}

TEST(PlayerRun, SaysWhyItEndedWhenAReadCannotBeAnsweredOrAtTheTickLimit) {
  kptest::TempFolder work;
  // No stdin file is given, so the first read meets the end of the input. That counts as a normal
  // end: status 0, with the reason on stderr.
  const kptest::PlayerRun unanswered = kptest::RunPlayer({"--headless", Example("hello")}, work.path());
  EXPECT_EQ(unanswered.status, 0);
  EXPECT_EQ(unanswered.out, "What is your name? ");
  EXPECT_EQ(unanswered.err, "kelpie: ended: the program waits for a line, but the input has ended\n");

  // The script still has an event to give when the limit comes.
  const std::string later = work.Write("later.script", "100 key space\n");
  const kptest::PlayerRun limited =
      kptest::RunPlayer({"--headless", "--input", later, "--ticks", "3", Example("garden")}, work.path());
  EXPECT_EQ(limited.status, 0);
  EXPECT_EQ(limited.err, "kelpie: ended at the --ticks limit of 3 ticks\n");

  // A run that ends by itself before the limit says nothing of it.
  const std::string answer = work.Write("answer.txt", "Kim\n");
  // The limit is far beyond what this short dialogue needs, and the answer lets it finish by
  // itself.
  const kptest::PlayerRun ended =
      kptest::RunPlayer({"--headless", "--ticks", "20000", Example("hello")}, work.path(), answer);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.err, "");
}

TEST(PlayerRun, ContentThePlugInRefusesEndsWithStatusOne) {
  kptest::TempFolder work;
  const std::string garbage = work.Write("garbage.kpz", "this is no zip archive");
  // A program that lists its main task but holds no file of it.
  const std::string no_main = work.Path("nomain.kpz");
  // Checked with ASSERT because without the archive the player would refuse a missing file, which
  // is another case.
  ASSERT_TRUE(kptest::WriteKpz(no_main, {{"nomain.kpp", "Kelpie program\r\nnomain\r\nTasks:\r\nmain\r\n\r\n"}}));
  struct Case {
    std::string content;
    std::string message;  // what the plug-in's message box says, in part
  };
  // For the garbage file only the opening bracket of the message box's title is expected; its
  // wording is left open.
  for (const Case& c : {Case{garbage, "["}, Case{no_main, "[Kelpie] This program has no main task file (main.kpt)"}}) {
    const kptest::PlayerRun run = kptest::RunPlayer({"--headless", c.content}, work.path());
    EXPECT_EQ(run.status, 1) << c.content;
    const std::vector<std::string> lines = platform::SplitLines(run.err);
    // Two lines are needed: front and back are undefined on an empty list, and a single line would
    // stand for both the message box and the player's own closing line.
    ASSERT_GE(lines.size(), 2u) << run.err;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    EXPECT_EQ(lines.front().rfind(c.message, 0), 0u) << "the plug-in's message box comes first:\n" << run.err;
    EXPECT_EQ(lines.back(), "kelpie: " + c.content + " could not be played");
  }
}

TEST(PlayerRun, NameAttributeNamesTheProgramFile) {
  // The content name is the archive's base name unless --name gives another:
  // it names the program file inside.
  kptest::TempFolder work;
  // The archive is now called renamed, but the program file inside is still hello's, so the name
  // taken from the archive leads nowhere.
  const std::string renamed = work.Write("renamed.kpz", platform::ReadWholeFile(Example("hello")).value_or(""));
  const std::string answer = work.Write("answer.txt", "Kim\n");

  const kptest::PlayerRun unnamed = kptest::RunPlayer({"--headless", "--ticks", "100", renamed}, work.path(), answer);
  EXPECT_EQ(unnamed.status, 1) << unnamed.err;
  EXPECT_TRUE(Contains(unnamed.err, "could not be played")) << unnamed.err;

  const kptest::PlayerRun named =
      kptest::RunPlayer({"--headless", "--ticks", "100", "--name", "hello", renamed}, work.path(), answer);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "What is your name? Kim\nHello, Kim! Nice to meet you.\nGoodbye, Kim.\n");
}

TEST(PlayerRun, ScreenshotHoldsThePlaygroundAtExit) {
  kptest::TempFolder work;
  // The ladybug stands at (100, 80) and is 32 by 32; two steps right move it to 120.
  const std::string script = work.Write("garden.script",
                                        "2 key right arrow\n"
                                        "3 key right arrow\n"
                                        "6 key space\n");
  const std::string shot = work.Path("garden.png");
  const kptest::PlayerRun run =
      kptest::RunPlayer({"--headless", "--input", script, "--screenshot", shot, Example("garden")}, work.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::optional<kptest::Png> png = kptest::ReadPng(shot);
  ASSERT_TRUE(png) << "no PNG at " << shot;
  // The playground window's client area: its 493 by 250 window less the caption frame.
  EXPECT_EQ(png->width, 487u);
  // The frame takes 6 from the width (493 - 487) and 24 from the height (250 - 226).
  EXPECT_EQ(png->height, 226u);
  const uint32_t red = 0xD02020;
  const uint32_t black = 0x000000;
  struct Probe {
    uint32_t x, y, colour;
    const char* what;
  };
  // Points on the ladybug are its corner plus an offset inside its 32 by 32 picture: 120 + 6, 80 +
  // 12 is (126, 92). The old and new places overlap from x = 120 on, so the probe for the
  // uncovered sky uses x = 106, which lies left of the new place.
  const Probe probes[] = {
      {120 + 6, 80 + 12, red, "the ladybug's left wing where it stands now"},
      {120 + 14, 80 + 4, black, "the ladybug's head"},
      {100 + 6, 80 + 12, 0x90D0F0, "the sky where it stood before"},
      {120 + 1, 80 + 1, 0x90D0F0, "the sky through the ladybug's transparent corner"},
      {5, 5, 0x90D0F0, "the sky in the corner"},
      {10, 220, 0x80D870, "the grass at the bottom"},
  };
  for (const Probe& p : probes) {
    // The values are compared as numbers, which gtest prints in decimal; the message adds the
    // colour found in hex.
    EXPECT_EQ(png->At(p.x, p.y), p.colour) << p.what << std::hex << " got 0x" << png->At(p.x, p.y);
  }
}

TEST(PlayerRun, OutputFilesThatCannotBeWrittenGiveStatusOne) {
  kptest::TempFolder work;
  const std::string answer = work.Write("answer.txt", "Kim\n");
  const std::string nowhere = work.Path("no/such/folder/out");
  // Both outputs are bad in one run, and both must be reported: the first complaint may not hide
  // the second.
  const kptest::PlayerRun run = kptest::RunPlayer(
      {"--headless", "--transcript", nowhere + ".txt", "--screenshot", nowhere + ".png", Example("hello")},
      work.path(), answer);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "kelpie: cannot write the transcript " + nowhere + ".txt")) << run.err;
  EXPECT_TRUE(Contains(run.err, "kelpie: cannot write the screenshot " + nowhere + ".png")) << run.err;
  EXPECT_FALSE(platform::IsRegularFile(nowhere + ".png"));
  // Both are named before the run: the program never started.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Contains(run.err, "the folder " + work.Path("no/such/folder") + " does not exist")) << run.err;
}

TEST(PlayerRun, AnOutputPathThatIsAFolderIsRefusedBeforeTheRun) {
  kptest::TempFolder work;
  // The folder's name ends in .png, so it passes the check of the file name and is refused for
  // being a folder.
  const std::string folder = work.Path("shots.png");
  std::filesystem::create_directories(folder);
  const kptest::PlayerRun run = kptest::RunPlayer({"--headless", "--screenshot", folder, Example("hello")}, work.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kelpie: cannot write the screenshot " + folder + ": it is a folder\n");
}

}  // namespace
