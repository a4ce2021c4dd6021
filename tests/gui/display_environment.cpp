// Before any test, an X server of the process's own, named in the process's
// environment, and the desktop view's library loaded as a host loads it, so
// that a test can select the window system "gtk" itself.
#include <gtest/gtest.h>

#include <memory>

#include "platform/windows_system.h"
#include "tests/gui/x_display.h"
#include "tests/support/dl/library.h"

namespace {

class DisplayEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    display_ = std::make_unique<kptest::gui::XDisplay>();
    ASSERT_TRUE(display_->ok()) << display_->error();
    display_->ExportEnvironment();
    desktop_ = std::make_unique<kptest::Library>(KP_TEST_DESKTOP_LIBRARY);
  }
  // The windows a test left go before their X server does.
  void TearDown() override { platform::SetWindowSystem(nullptr); }

 private:
  std::unique_ptr<kptest::gui::XDisplay> display_;
  std::unique_ptr<kptest::Library> desktop_;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new DisplayEnvironment);

}  // namespace
