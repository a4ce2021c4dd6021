/*
 * Checks where a runtime error report ends up when it is raised for a child window. The fixture
 * builds a host window with a playground inside it, and the test registers an opener per host,
 * reports errors against child windows, then compares the openers' log with the recorded message
 * boxes. Removing a registration moves later reports from the opener to a box.
 */
#include "host/windows/error_window_hosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime_error.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/runtime_error_recorder.h"

namespace {

class ErrorWindowHosts : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = platform::MakeTopLevelWindow(400, 300, "host");
    platform::WindowCreateParams params;
    params.parent = host_;
    params.rect = platform::Rect{0, 0, 100, 100};
    playground_ = platform::MakeWindow(params);
    ASSERT_NE(host_, nullptr);
    ASSERT_NE(playground_, nullptr);
  }
  // The test body may already have unregistered host_, so this call can be a repeat.
  void TearDown() override {
    kpUnregisterErrorWindowHost(host_);
    platform::DestroyWindow(host_);
  }

  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle playground_ = nullptr;
  platform::MessageBoxRecorder boxes_;
};

TEST_F(ErrorWindowHosts, PluginRoleOpensTheRegisteredHostWindowOnly) {
  kpHostDiagnostics diagnostics;
  kptest::RuntimeErrorRecorder details;
  std::vector<std::string> opened;
  kpRegisterErrorWindowHost(host_, [&] { opened.push_back("host"); });
  const platform::WindowHandle other_host = platform::MakeTopLevelWindow(50, 50, "other");
  kpRegisterErrorWindowHost(other_host, [&] { opened.push_back("other"); });

  // The report names the child, not host_, so the opener has to be found through the window's
  // parent.
  diagnostics.ReportRuntimeError(kpRuntimeException(kpRuntimeException::kGaggleKilled), playground_);
  diagnostics.ReportRuntimeError(kpRuntimeException(99), playground_);
  EXPECT_EQ(opened, (std::vector<std::string>{"host", "host"}));
  EXPECT_TRUE(boxes_.Calls().empty());
  // The host is handed each error's detailed text.
  ASSERT_EQ(details.Texts().size(), 2u);
  EXPECT_EQ(details.Texts()[1], "Error in kpRuntimeException.");

  // Once the host has gone, the report falls back to the message box.
  kpUnregisterErrorWindowHost(host_);
  // other_host is still registered here, so the box also shows that a report never strays to
  // another host's opener.
  diagnostics.ReportRuntimeError(kpRuntimeException(kpRuntimeException::kGaggleKilled), playground_);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(boxes_.Calls().size(), 1u);

  // An empty opener removes a registration too.
  kpRegisterErrorWindowHost(other_host, {});
  platform::WindowCreateParams params;
  params.parent = other_host;
  const platform::WindowHandle child = platform::MakeWindow(params);
  // The opener count stays at 2 and the boxes go from 1 to 2.
  diagnostics.ReportRuntimeError(kpRuntimeException(kpRuntimeException::kGaggleKilled), child);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(boxes_.Calls().size(), 2u);
  platform::DestroyWindow(other_host);
}

}  // namespace
