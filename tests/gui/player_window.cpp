/*
 * Runs the player as a child process on a private X server and hands tests its window, output, end
 * status and temporary files. SetUp must bring the server up first, because Start passes the
 * server's environment to the child, finds the window by title and stores its origin, which later
 * turns window points into screen points for Capture. The waits share one time limit. RunHeadless
 * needs neither server nor window and plays in a folder of its own.
 */
#include "tests/gui/player_window.h"

#include <filesystem>

#include "platform/files.h"
#include "tests/programs/player_process.h"

namespace kptest::gui {

void PlayerWindowTest::SetUp() {
  x_ = std::make_unique<XDisplay>();
  ASSERT_TRUE(x_->ok()) << x_->error();
}

void PlayerWindowTest::Start(const std::string& content, const std::string& title,
                             const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  std::vector<std::string> entries = x_->Environment();
  // The caller's entries follow this one so that a test can name another driver, as the sound
  // tests do.
  entries.push_back("SDL_AUDIODRIVER=dummy");
  entries.insert(entries.end(), environment.begin(), environment.end());
  ChildOptions options;
  options.environment = PlayerEnvironment(work_.path(), entries);
  std::vector<std::string> all = args;
  all.push_back(content);
  player_ = std::make_unique<ChildProcess>(PlayerPath(), all, work_.path(), options);
  ASSERT_TRUE(player_->Started()) << player_->StartError();
  window_ = x_->WaitForWindow(title, kLimitMs);
  ASSERT_NE(window_, 0u) << "no window \"" << title << "\"; stderr:\n" << player_->Stderr();
  // Read once, so points are wrong if the window moves later.
  origin_ = x_->Origin(window_);
  // Keys go where the window's input is, as after a click on its title.
  x_->Focus(window_);
}

std::vector<uint32_t> PlayerWindowTest::Capture(int x, int y, int width, int height) const {
  return x_->Capture(At(x, y), width, height);
}

bool PlayerWindowTest::WaitForOutput(const std::string& text) const {
  return WaitUntil([&] { return player_->Stdout().find(text) != std::string::npos; }, kLimitMs);
}

std::optional<int> PlayerWindowTest::WaitForEnd() { return player_->Wait(kLimitMs); }

int PlayerWindowTest::TemporaryEntries() const {
  std::error_code error;
  int count = 0;
  // A folder that cannot be opened counts as 0, the same as an empty one.
  for (auto it = std::filesystem::directory_iterator(work_.Path("tmp"), error);
       !error && it != std::filesystem::directory_iterator(); ++it) {
    ++count;
  }
  return count;
}

std::string PlayerWindowTest::RunHeadless(const std::string& content, const std::vector<std::string>& args,
                                          const std::optional<std::string>& stdin_path) {
  std::vector<std::string> all = {"--headless"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(content);
  TempFolder headless_work;
  const PlayerRun run = RunPlayer(all, headless_work.path(), stdin_path);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

}  // namespace kptest::gui
