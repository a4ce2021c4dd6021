// The player in its desktop window on an X server of the test's own: started
// on a content file, its window found by its title (the content's name), and
// the places a user clicks given in the window's own coordinates. The player
// runs with a private temporary folder (`work`/tmp), so a test can see its
// content folder come and go.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/gui/x_display.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace kptest::gui {

// How long a test waits for the player to show or do something.
inline constexpr int kLimitMs = 20000;

class PlayerWindowTest : public testing::Test {
 protected:
  void SetUp() override;

  // Starts `kelpie [args] content` in a window (with the environment changes
  // given) and waits for its window, whose title is `title`.
  void Start(const std::string& content, const std::string& title, const std::vector<std::string>& args = {},
             const std::vector<std::string>& environment = {});
  // A point of the window's client area on the screen.
  ScreenPoint At(int x, int y) const { return {origin_.x + x, origin_.y + y}; }
  // The pixels of a rectangle of the window's client area.
  std::vector<uint32_t> Capture(int x, int y, int width, int height) const;
  // Waits until stdout holds the text.
  bool WaitForOutput(const std::string& text) const;
  // The player's wait status once it has ended (or nothing within the limit).
  std::optional<int> WaitForEnd();
  // The entries of the player's temporary folder (its content folder while it plays).
  int TemporaryEntries() const;

  // The headless player on the same content and input, for comparison: its
  // stdout (args: more options, such as --input, --screenshot, --transcript).
  std::string RunHeadless(const std::string& content, const std::vector<std::string>& args,
                          const std::optional<std::string>& stdin_path = std::nullopt);

  TempFolder work_;
  std::unique_ptr<XDisplay> x_;
  std::unique_ptr<ChildProcess> player_;
  Window window_ = 0;
  ScreenPoint origin_;
};

}  // namespace kptest::gui
