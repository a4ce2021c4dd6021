// The one export guard (host/exports/export_guard.h): whatever is thrown
// inside an exported function gives its neutral result, and the library goes
// on working. A message-box handler that throws stands for anything deep
// inside that fails: each export below reaches a message box.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/command_ids.h"
#include "host/npkp32.h"
#include "host/plugin/plugin_instance.h"
#include "host/windows/host_window.h"
#include "host/windows/playground_window.h"
#include "platform/messages.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/kpz_program.h"
#include "tests/support/plugin_host_fixture.h"

namespace {


// Every message box throws while this lives; the texts are kept.
class ThrowingBoxes {
 public:
  ThrowingBoxes()
      : previous_(platform::SetMessageBoxHandler(
            [this](platform::WindowHandle, std::string_view text, std::string_view caption, uint32_t) -> int {
              shown_.push_back("[" + std::string(caption) + "] " + std::string(text));
              throw std::runtime_error("the message box failed");
            })) {}
  ~ThrowingBoxes() { platform::SetMessageBoxHandler(std::move(previous_)); }
  ThrowingBoxes(const ThrowingBoxes&) = delete;
  ThrowingBoxes& operator=(const ThrowingBoxes&) = delete;

  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  std::vector<std::string> shown_;
  platform::MessageBoxHandler previous_;
};

TEST(ExportGuard, ATranslatorExportThatThrowsGivesTheEmptyText) {
  ASSERT_EQ(ml_InitTranslator(""), 1);
  const int32_t language = 1;
  const int32_t missing = 9999;  // an id without text: the "BUG!" box
  char buffer[64];
  {
    ThrowingBoxes boxes;
    std::memset(buffer, 'x', sizeof buffer);
    ml_GetErrorString(&language, &missing, buffer);
    EXPECT_EQ(boxes.Shown(),
              std::vector<std::string>{"[BUG!] Error in Language Files!!!  Please report this bug!\n\rID #9999"});
    EXPECT_STREQ(buffer, "");
  }
  // The translator still answers.
  const int32_t caption = 97;
  ml_GetErrorString(&language, &caption, buffer);
  EXPECT_STREQ(buffer, "RT Debugging");
}

// Writes "hello".
kptest::KpzProgram Hello(const std::string& name) {
  kptest::KpzProgram program(name);
  program.Task("main").Command(kpCmdLoadString, "\"hello\"").Command(kpCmdWriteScreenString);
  return program;
}

class ExportGuardPlugin : public kptest::PluginHostFixture {};

TEST_F(ExportGuardPlugin, AContentExportThatThrowsGivesNothingAndThePageGoesOn) {
  // The main task's line names no command: its load shows the parser's box,
  // which throws inside rt_LoadMainTask, called while the content is loaded.
  kptest::KpzProgram broken("broken");
  broken.Task("main").Command(kptest::kUnassignedCommandId);
  NPP instance = Embed({{"name", "broken"}});
  {
    ThrowingBoxes boxes;
    Deliver(instance, broken);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{"[Parsing] Command Parsed that does not exist."});
  }
  Run(100);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Conversation(instance), "");
  EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);

  // The library plays the next program as if nothing had happened.
  NPP next = Play(Hello("next"), "next");
  Run(100);
  EXPECT_EQ(Conversation(next), "hello");
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(browser_->Destroy(next), NPERR_NO_ERROR);
}

TEST_F(ExportGuardPlugin, APlugInEntryThatThrowsGivesNothing) {
  // An overlong name is refused with a box when the content arrives
  // (NPP_StreamAsFile); the box throws.
  NPP instance = Embed({{"name", std::string(512, 'n')}});
  {
    ThrowingBoxes boxes;
    Deliver(instance, Hello(std::string(512, 'n')));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  EXPECT_FALSE(Host(instance)->playground()->IsRunning());
  EXPECT_EQ(browser_->Destroy(instance), NPERR_NO_ERROR);
}

}  // namespace
