// Input from a host through the platform layer's C interface, as the plug-in
// plays a program in the host's window (the player's browser side drives the
// plug-in): a click by point at the host window reaches the playground child
// and the object under the point (through a transparent part of one object to
// the one behind), a key reaches the key task, typed characters reach the
// input line (answering a read, or starting a key task while none waits), and
// the event loop runs until the program has answered. Both libraries are
// loaded with dlopen and reached through their C declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kelpie/browser.h"
#include "apps/kelpie/plugin_library.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/host_api_calls.h"
#include "tests/support/kpz_program.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kptest::dl_command;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// A 40 by 40 picture: its left half white (transparent), its right half red.
std::string HalfWhiteBmp() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) pixels.push_back(x < 20 ? 0xFFFFFFu : kRed);
  }
  kptest::BmpShape shape;
  shape.width = 40;
  shape.height = 40;
  return kptest::MakeBmp(shape, pixels);
}

// A task that writes its text and a line break, and ends.
void Writes(kptest::KpzTask& task, const std::string& text) {
  task.Command(kLoadString, "\"" + text + "\\\"").Command(kWriteScreenString).Command(kEndSubTask);
}

// Stops the event loop once the conversation holds a text at or after a place.
struct Waiting {
  const kptest::HostApi* api;
  void* input_line;
  std::string text;
  size_t from;
};
int32_t ConversationHolds(void* context) {
  auto* waiting = static_cast<Waiting*>(context);
  return waiting->api->Caption(waiting->input_line).find(waiting->text, waiting->from) != std::string::npos ? 1 : 0;
}

class HostInput : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(api_.kpplat_SelectBackend(KP_TEST_BACKEND), 1);
    ASSERT_EQ(api_.kpplat_InstallMessageBoxRecorder(KPPLAT_ANSWER_OK, 0), 1);
    host_ = api_.kpplat_CreateWindow(640, 480);

    // main shows the blue Back at (0, 0) and the half-white Front at (20, 20)
    // in front of it, says it is ready and reads a line; the objects' click
    // tasks and the key tasks say who ran.
    kptest::KpzProgram program("inputs");
    program.ObjectType({"Back", "back", "none", 0, 0, "back.bmp"});
    program.ObjectType({"Front", "front", "none", 20, 20, "front.bmp"});
    program.File("back.bmp", kptest::SolidBmp(60, kBlue));
    program.File("front.bmp", HalfWhiteBmp());
    program.Task("main")
        .Command(kConstructObject, "\"Back\"")
        .Command(kShowObject)
        .Command(kConstructObject, "\"Front\"")
        .Command(kShowObject)
        .Command(kLoadString, "\"ready\\\"")
        .Command(kWriteScreenString)
        .Command(kReadScreenString)
        .Command(kPrependString, "\"got \"")
        .Command(kWriteScreenString)
        .Command(kLoadString, "\"\\\"")
        .Command(kWriteScreenString);
    Writes(program.Task("back"), "back");
    Writes(program.Task("front"), "front");
    Writes(program.Task("letter", "A"), "letter A");
    Writes(program.Task("big", "shift-A"), "shift-A");
    const std::string content = folder_.Path("inputs.kpz");
    ASSERT_TRUE(program.Write(content));

    std::string error;
    ASSERT_TRUE(library_.Open(KP_TEST_LIBRARY, &error)) << error;
    browser_ = std::make_unique<kelpie::Browser>(library_);
    ASSERT_TRUE(browser_->Start(&error) && browser_->NewInstance({{"name", "inputs"}}, &error) &&
                browser_->SetWindow(host_, 640, 480, &error) && browser_->DeliverFile(content, &error))
        << error;
    playground_ = api_.ChildCalled(host_, "Playground Window");
    void* conversation = api_.ChildCalled(host_, "Conversation Window");
    ASSERT_NE(playground_, nullptr);
    ASSERT_NE(conversation, nullptr);
    ASSERT_EQ(api_.Children(conversation).size(), 1u);
    input_line_ = api_.Children(conversation).front();
  }
  void TearDown() override {
    if (browser_) {
      browser_->DestroyInstance();
      browser_->Shutdown();
    }
    api_.kpplat_RemoveMessageBoxRecorder();
  }

  // Runs the event loop until the conversation holds the text at or after
  // from (at most 10 s of the virtual or the real clock).
  bool RunUntilSaid(const std::string& text, size_t from = 0) {
    Waiting waiting{&api_, input_line_, text, from};
    return api_.kpplat_RunEvents(10000, ConversationHolds, &waiting) == 1;
  }
  std::string Conversation() const { return api_.Caption(input_line_); }
  // A left click (down and up) at a point of the playground's client area, given at the host window.
  void ClickPlayground(int32_t x, int32_t y, int32_t modifiers = 0) {
    int32_t left = 0, top = 0;
    ASSERT_EQ(api_.kpplat_GetClientOrigin(playground_, &left, &top), 1);
    EXPECT_EQ(api_.kpplat_MouseDown(host_, left + x, top + y, KPPLAT_BUTTON_LEFT, modifiers), 1);
    EXPECT_EQ(api_.kpplat_MouseUp(host_, left + x, top + y, KPPLAT_BUTTON_LEFT, modifiers), 1);
  }

  kptest::HostApi api_;
  kptest::TempFolder folder_;
  kelpie::PluginLibrary library_;
  std::unique_ptr<kelpie::Browser> browser_;
  void* host_ = nullptr;
  void* playground_ = nullptr;
  void* input_line_ = nullptr;
};

TEST_F(HostInput, TypedCharactersAnswerTheReadInTheInputLine) {
  ASSERT_TRUE(RunUntilSaid("ready"));
  EXPECT_EQ(api_.kpplat_TypeCharacter('h', 0), 1);
  EXPECT_EQ(api_.kpplat_TypeCharacter('i', 0), 1);
  EXPECT_NE(Conversation().find("ready\r\nhi"), std::string::npos) << "the input line shows what is typed";
  EXPECT_EQ(api_.kpplat_TypeCharacter(13, 0), 1);
  EXPECT_TRUE(RunUntilSaid("got hi")) << Conversation();
}

TEST_F(HostInput, KeysReachTheKeyTasksThroughThePlaygroundAndTheInputLine) {
  ASSERT_TRUE(RunUntilSaid("ready"));
  // A key down at the playground, which has the focus: its key task runs.
  ASSERT_EQ(api_.kpplat_SetFocus(playground_), 1);
  EXPECT_EQ(api_.kpplat_KeyDown('A', 0), 1);
  EXPECT_EQ(api_.kpplat_KeyUp('A', 0), 1);
  EXPECT_EQ(api_.kpplat_KeyDown('A', KPPLAT_SHIFT), 1);
  EXPECT_EQ(api_.kpplat_KeyUp('A', KPPLAT_SHIFT), 1);
  // What the key tasks write waits behind main's read; answer it.
  ASSERT_EQ(api_.kpplat_SetFocus(input_line_), 1);
  for (const char c : std::string("x\r")) api_.kpplat_TypeCharacter(c, 0);
  ASSERT_TRUE(RunUntilSaid("letter A")) << Conversation();
  // The newer process runs first in a pass.
  EXPECT_EQ(Conversation(), "ready\r\nx\r\ngot x\r\nshift-A\r\nletter A\r\n");

  // While no read waits, a character typed into the input line starts the key
  // task of its name; the focus went back to the playground with the answer.
  const size_t before = Conversation().size();
  ASSERT_EQ(api_.kpplat_SetFocus(input_line_), 1);
  EXPECT_EQ(api_.kpplat_TypeCharacter('A', KPPLAT_SHIFT), 1);
  ASSERT_TRUE(RunUntilSaid("shift-A", before)) << Conversation();
  EXPECT_EQ(Conversation().substr(before), "shift-A\r\n");
}

TEST_F(HostInput, AClickByPointReachesTheObjectUnderItOrThroughItsTransparentPart) {
  ASSERT_TRUE(RunUntilSaid("ready"));
  ASSERT_EQ(api_.kpplat_SetFocus(input_line_), 1);
  for (const char c : std::string("x\r")) api_.kpplat_TypeCharacter(c, 0);
  ASSERT_TRUE(RunUntilSaid("got x"));

  ClickPlayground(50, 30);  // Front's red half
  ASSERT_TRUE(RunUntilSaid("front")) << Conversation();
  EXPECT_EQ(Conversation().find("back"), std::string::npos);
  ClickPlayground(30, 30);  // Front's white half, over Back
  ASSERT_TRUE(RunUntilSaid("back")) << Conversation();
}

TEST_F(HostInput, EventsThatReachNoWindowAreRefused) {
  EXPECT_EQ(api_.kpplat_MouseDown(playground_, 5, 5, KPPLAT_BUTTON_LEFT, 0), 0) << "a child is not top-level";
  EXPECT_EQ(api_.kpplat_MouseDown(host_, 5, 5, 7, 0), 0) << "no such button";
  EXPECT_EQ(api_.kpplat_MouseDown(host_, 640, 5, KPPLAT_BUTTON_LEFT, 0), 0) << "outside the client area";
  EXPECT_EQ(api_.kpplat_MouseUp(nullptr, 5, 5, KPPLAT_BUTTON_LEFT, 0), 0);
  EXPECT_EQ(api_.kpplat_MouseDown(reinterpret_cast<void*>(0x1234), 5, 5, KPPLAT_BUTTON_LEFT, 0), 0);
  for (int32_t key : {0, 256, -1}) {
    EXPECT_EQ(api_.kpplat_KeyDown(key, 0), 0) << key;
    EXPECT_EQ(api_.kpplat_KeyUp(key, 0), 0) << key;
    EXPECT_EQ(api_.kpplat_TypeCharacter(key, 0), 0) << key;
  }
  EXPECT_EQ(api_.kpplat_SetFocus(nullptr), 0);
  EXPECT_EQ(api_.kpplat_SetFocus(reinterpret_cast<void*>(0x1234)), 0);
}

}  // namespace
