// Runs the window tests of tests/platform on the desktop view: before any
// test, an X server of the process's own and the GTK view's window model,
// so that every window the tests make is also a GTK window, widget or
// drawing, told of each change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gtk/gtk_desktop.h"
#include "platform/windows_system.h"
#include "tests/gui/gtk_model_environment.h"
#include "tests/gui/x_display.h"

namespace {

kptest::gui::XDisplay* g_display = nullptr;

class DesktopViewEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    display_ = std::make_unique<kptest::gui::XDisplay>();
    ASSERT_TRUE(display_->ok()) << display_->error();
    g_display = display_.get();
    display_->ExportEnvironment();
    std::string error;
    ASSERT_TRUE(platform::gtk::Install(&error)) << error;
    ASSERT_EQ(platform::CurrentWindowSystem().Name(), "gtk");
  }
  void TearDown() override { platform::SetWindowSystem(nullptr); }

 private:
  std::unique_ptr<kptest::gui::XDisplay> display_;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new DesktopViewEnvironment);

}  // namespace

namespace kptest::gui {

XDisplay& EnvironmentDisplay() { return *g_display; }

}  // namespace kptest::gui
