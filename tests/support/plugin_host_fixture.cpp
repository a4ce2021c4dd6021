/*
 * Stages a page for host window tests: SetUp installs the headless window system, redirects the
 * temporary path and makes the recorder, browser and first window. Embed creates an instance,
 * Deliver packs a program to a file and hands it over, and Run then moves the virtual clock.
 */
#include "tests/support/plugin_host_fixture.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace kptest {

void PluginHostFixture::SetUp() {
  platform::headless::Install();
  const auto tmp = platform::MakePrivateFolder(temp_.path(), "tmp");
  ASSERT_TRUE(tmp.has_value());
  temporary_path_ = std::make_unique<TemporaryPathOverride>(*tmp);
  boxes_ = std::make_unique<platform::MessageBoxRecorder>();
  browser_ = std::make_unique<TestBrowser>();
  window_ = NewBrowserWindow();
}

// The browser goes first, while the windows its instances were given still exist. The temporary
// path override goes last, so it still holds during the rest of the teardown.
void PluginHostFixture::TearDown() {
  browser_.reset();
  boxes_.reset();
  platform::headless::DestroyAllWindows();
  temporary_path_.reset();
}

platform::WindowHandle PluginHostFixture::NewBrowserWindow() { return platform::MakeTopLevelWindow(800, 600); }

NPP PluginHostFixture::Embed(const TestBrowser::Attributes& attributes) {
  // Starting from an error value makes the check below fail if New leaves the result unset.
  NPError result = -1;
  NPP instance = browser_->New(attributes, &result);
  EXPECT_EQ(result, NPERR_NO_ERROR);
  EXPECT_EQ(browser_->SetWindow(instance, window_), NPERR_NO_ERROR);
  return instance;
}

void PluginHostFixture::Deliver(NPP instance, const KpzProgram& program) {
  // The counter gives each delivery its own file, content1.kpz, then content2.kpz, so a second
  // program does not overwrite the first.
  const std::string path = temp_.Path("content" + std::to_string(++content_count_) + ".kpz");
  ASSERT_TRUE(program.Write(path));
  browser_->Deliver(instance, path);
}

NPP PluginHostFixture::Play(const KpzProgram& program, const std::string& name) {
  NPP instance = Embed({{"name", name}});
  Deliver(instance, program);
  return instance;
}

kpHostWindow* PluginHostFixture::Host(NPP instance) const {
  kpPluginInstance* record = Record(instance);
  return record != nullptr ? record->host_window() : nullptr;
}

std::string PluginHostFixture::Conversation(NPP instance) const {
  kpHostWindow* host = Host(instance);
  if (host == nullptr || host->conversation() == nullptr) return {};
  return platform::GetWindowCaption(host->conversation()->edit_window());
}

void PluginHostFixture::Run(uint32_t ms) { platform::headless::RunFor(ms); }

std::vector<std::string> PluginHostFixture::TakeMessages() {
  std::vector<std::string> messages;
  for (const platform::MessageBoxCall& call : boxes_->Calls()) {
    messages.push_back("[" + call.caption + "] " + call.text);
  }
  boxes_->Clear();
  return messages;
}

}  // namespace kptest
