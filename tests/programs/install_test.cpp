// The installed system: `cmake --install` of this build into a fresh prefix,
// then the installed player plays an example from there, finding its own
// libraries, and again after the whole prefix has been copied elsewhere and
// the first one removed. The installed headers compile on their own, and the
// desktop files are valid and agree with what the installed plug-in announces.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/plugin/plugin_announcement.h"
#include "platform/files.h"
#include "tests/programs/player_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class InstalledSystem : public testing::Test {
 protected:
  void SetUp() override {
    const kptest::PlayerRun install =
        kptest::RunProgram(KP_TEST_CMAKE, {"--install", KP_TEST_BUILD_DIR, "--prefix", prefix_}, work_.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }

  std::string In(const std::string& prefix, const std::string& relative) const {
    return (fs::path(prefix) / relative).lexically_normal().string();
  }

  // The installed player plays the installed hello example with the answer
  // "Ada", with no $KP_LIBRARY to help it.
  void ExpectPlaysFrom(const std::string& prefix) const {
    const std::string answer = work_.Write("answer.txt", "Ada\n");
    const std::string player = In(prefix, "bin/kelpie");
    const kptest::PlayerRun run = kptest::RunPlayer(
        {"--headless", In(prefix, "share/kelpie/examples/hello.kpz")}, work_.path(), answer, {"KP_LIBRARY="}, player);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "What is your name? Ada\nHello, Ada! Nice to meet you.\nGoodbye, Ada.\n");
    EXPECT_EQ(run.err, "");

    const kptest::PlayerRun version = kptest::RunPlayer({"--version"}, work_.path(), std::nullopt, {"KP_LIBRARY="},
                                                        player);
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_TRUE(Contains(version.out, "npkp32 1.0.0.1 (" + In(prefix, KP_TEST_INSTALL_LIBDIR "/libnpkp32.so") + ")"))
        << version.out;
  }

  kptest::TempFolder work_;
  std::string prefix_ = work_.Path("prefix");
};

TEST_F(InstalledSystem, PlaysFromThePrefixAndFromACopyOfIt) {
  ExpectPlaysFrom(prefix_);

  const std::string moved = work_.Path("moved/elsewhere");
  fs::create_directories(fs::path(moved).parent_path());
  fs::copy(prefix_, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(prefix_);
  ExpectPlaysFrom(moved);
}

TEST_F(InstalledSystem, HeadersCompileOnTheirOwn) {
  const std::string source = work_.Write("host.c",
                                         "#include <kelpie/npkp32.h>\n"
                                         "#include <kelpie/host_api.h>\n"
                                         "int main(void) { return KP_WHOLE_TEXT_SIZE > 0 ? 0 : 1; }\n");
  const kptest::PlayerRun compile = kptest::RunProgram(
      KP_TEST_C_COMPILER, {"-std=c11", "-Wall", "-Werror", "-fsyntax-only", "-I", In(prefix_, KP_TEST_INSTALL_INCLUDEDIR),
                           source},
      work_.path());
  EXPECT_EQ(compile.status, 0) << compile.out << compile.err;
}

TEST_F(InstalledSystem, DesktopEntryAndFileTypeAreValidAndMatchTheAnnouncement) {
  const std::string entry = In(prefix_, KP_TEST_INSTALL_DATADIR "/applications/kelpie.desktop");
  const kptest::PlayerRun validate = kptest::RunProgram(KP_TEST_DESKTOP_FILE_VALIDATE, {entry}, work_.path());
  EXPECT_EQ(validate.status, 0) << validate.out << validate.err;
  EXPECT_EQ(validate.out + validate.err, "");
  const std::string desktop = platform::ReadWholeFile(entry).value_or("");
  EXPECT_TRUE(Contains(desktop, "\nMimeType=application/x-kelpie-program;\n")) << desktop;
  EXPECT_TRUE(Contains(desktop, "\nExec=kelpie %f\n")) << desktop;

  const std::optional<kpPluginAnnouncement> announced = FindPluginAnnouncement(
      platform::ReadWholeFile(In(prefix_, KP_TEST_INSTALL_LIBDIR "/libnpkp32.so")).value_or(""));
  ASSERT_TRUE(announced);
  // The announcement stays the browser's: application/x-zip for *.kpz files.
  EXPECT_EQ(announced->mime_type, "application/x-zip");
  const std::string mime = platform::ReadWholeFile(In(prefix_, KP_TEST_INSTALL_DATADIR "/mime/packages/kelpie.xml"))
                               .value_or("");
  EXPECT_TRUE(Contains(mime, "<mime-type type=\"application/x-kelpie-program\">")) << mime;
  for (const std::string& extension : AnnouncedExtensions(*announced)) {
    EXPECT_TRUE(Contains(mime, "<glob pattern=\"*." + extension + "\"/>")) << mime;
  }
  // Its description is the announced file-open text without the pattern.
  const std::string description = announced->file_open_name.substr(0, announced->file_open_name.find(" ("));
  EXPECT_TRUE(Contains(mime, "<comment>" + description + "</comment>")) << mime;
}

TEST_F(InstalledSystem, ManualPageIsWhereManFindsIt) {
  const kptest::PlayerRun page = kptest::RunProgram(
      KP_TEST_GROFF, {"-man", "-Tascii", "-P-cbou", In(prefix_, KP_TEST_INSTALL_MANDIR "/man1/kelpie.1")}, work_.path());
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_TRUE(Contains(page.out, "kelpie - play a packed Kelpie program")) << page.out;
}

}  // namespace
