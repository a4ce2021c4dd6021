// A page with embedded Kelpie programs for tests of the host window and its
// children, on the headless window system: a browser window (800 by 600), a
// test browser, the temporary path of the test's own (so every content folder
// can be seen), and a recorder of message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/plugin/plugin_instance.h"
#include "host/windows/host_window.h"
#include "platform/messages.h"
#include "platform/window_handle.h"
#include "tests/support/kpz_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temporary_path.h"
#include "tests/support/test_browser.h"

namespace kptest {

class PluginHostFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new browser window of the page.
  platform::WindowHandle NewBrowserWindow();
  // An instance with those attributes and the page's first window.
  NPP Embed(const TestBrowser::Attributes& attributes = {{"name", "game"}});
  // Packs the program and hands it to the instance as its content.
  void Deliver(NPP instance, const KpzProgram& program);
  // Embed("name" = the program's name) and Deliver.
  NPP Play(const KpzProgram& program, const std::string& name = "game");

  kpPluginInstance* Record(NPP instance) const { return TestBrowser::Record(instance); }
  kpHostWindow* Host(NPP instance) const;
  // The conversation window's whole text (line breaks as CR LF).
  std::string Conversation(NPP instance) const;
  // Runs the virtual clock (every timer due on the way).
  void Run(uint32_t ms);
  // The message boxes as "[caption] text", and forgets them.
  std::vector<std::string> TakeMessages();

  TempFolder temp_;
  std::unique_ptr<platform::MessageBoxRecorder> boxes_;
  std::unique_ptr<TestBrowser> browser_;
  platform::WindowHandle window_ = nullptr;

 private:
  std::unique_ptr<TemporaryPathOverride> temporary_path_;
  int32_t content_count_ = 0;
};

}  // namespace kptest
