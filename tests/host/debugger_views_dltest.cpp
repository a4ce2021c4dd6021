// Through the library's exports, as an authoring environment shows a paused
// program: the processes and a call stack inside a sub-task, global and local
// boxes by index with their names, types and values, the AC, c-bit and loop
// counts of each call, copies between data locations, an object's record and
// the setters that move it, and the items of a gaggle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/dl/debugger_api.h"
#include "tests/support/dl/library.h"
#include "tests/support/temp_folder.h"

namespace {

using kptest::DebuggerApi;
using kptest::DlTask;
namespace cmd = kptest::dl_command;

// Global boxes, then main's and inner's local boxes, by index.
constexpr int32_t kScore = 0;
constexpr int32_t kItems = 1;
// Indexes start again at 0 in each scope: Score, count and flag are all 0. An index therefore
// means something only together with a depth and the local flag.
constexpr int32_t kCount = 0;
constexpr int32_t kName = 1;
constexpr int32_t kBall = 2;
constexpr int32_t kFlag = 0;
// Parameters are numbered along with the boxes, in the order declared, so n follows flag.
constexpr int32_t kN = 1;

// A 24-bit .bmp of width by height pixels, all red.
std::string RedBmp(int32_t width, int32_t height) {
  // Rows of a .bmp are padded to a multiple of 4 bytes. A width of 3 needs 9 bytes and gets 12; a
  // width of 4 needs exactly 12.
  const int32_t stride = (width * 3 + 3) / 4 * 4;
  std::string file;
  // The format is little-endian, so the low byte goes first, and u32 likewise writes its low half
  // first.
  const auto u16 = [&](uint32_t v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  file += "BM";
  // The two headers take 14 + 40 = 54 bytes, so a 4 by 4 picture gives 54 + 12 * 4 = 102. The 54
  // two lines down is where the pixels begin.
  u32(static_cast<uint32_t>(54 + stride * height));
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(24);
  // Six zero fields of 4 bytes complete the 40-byte header; the first of them marks the pixels as
  // uncompressed.
  for (int i = 0; i < 6; ++i) u32(0);
  for (int32_t y = 0; y < height; ++y) {
    std::string row;
    // A braced list of characters keeps the zero bytes, where a plain string literal would end at
    // the first one.
    for (int32_t x = 0; x < width; ++x) row += std::string{'\0', '\0', '\xFF'};  // blue, green, red
    row.resize(static_cast<size_t>(stride), '\0');
    file += row;
  }
  return file;
}

// Main has called inner, which stopped at its breakpoint:
//   process 0, depth 0: inner (flag = TRUE, n = 7; AC 1; c-bit -1; loops 2 over 4)
//   process 0, depth 1: main (count = 7, name = "hi", ball = the ball at (5, 6);
//                       AC "hi"; loops 3; gaggle register: Items)
//   globals: Score empty, Items a gaggle of 2 (42, "x")
class PausedProgram : public testing::Test {
 protected:
  void SetUp() override {
    window_ = platform::MakeTopLevelWindow(40, 30, "Playground");
    // Stored in upper case while the object type asks for ball.bmp, so the picture is found only
    // if the lookup ignores case or the file system does.
    folder_.Write("BALL.BMP", RedBmp(4, 4));
    const char* folders[] = {folder_.path().c_str()};
    const kpObjectTypeRecord types[] = {{"ball", "none", "none", "ball.bmp", 0, 0}};
    const char* tasks[] = {"main", "inner"};
    const char* globals[] = {"Score", "Items"};
    ASSERT_EQ(api_.rt_InitRunTime(folder_.path().c_str(), nullptr, 0, folders, 1, Window(), types, 1, tasks, 2,
                                  globals, 2),
              0);
    // The order of these boxes is what kCount, kName and kBall rely on.
    main_.Box("count").Box("name").Box("ball");
    main_.Command(cmd::kConstructObject, "\"ball\"").Command(cmd::kShowObject).Command(cmd::kPlaceObject, "5, 6");
    main_.Command(cmd::kStoreBox, "ball");
    main_.Command(cmd::kConstructGaggle, "2").Command(cmd::kStoreBox, "Items").Command(cmd::kSetGaggleRegister, "Items");
    // Commands number the items from 1, while the debugger exports number them from 0: this 42 is
    // item 0 in the tests.
    main_.Command(cmd::kLoadNumber, "42").Command(cmd::kStoreItemGaggle, "1");
    main_.Command(cmd::kLoadString, "\"x\"").Command(cmd::kStoreItemGaggle, "2");
    main_.Command(cmd::kLoadNumber, "7").Command(cmd::kStoreBox, "count");
    // The last value loaded before the call, which is why main's AC reads "hi" while inner runs.
    main_.Command(cmd::kLoadString, "\"hi\"").Command(cmd::kStoreBox, "name");
    main_.Command(cmd::kSetLoop, "3").Command(cmd::kExecuteSubTask, "inner (count)");
    main_.Command(cmd::kWriteScreenNumber);
    inner_.Box("flag").Parameter("n", false);
    inner_.Command(cmd::kLoadBoolean, "TRUE").Command(cmd::kStoreBox, "flag");
    // Loop counts stack up. The 2 set last is on top and is reported before the 4.
    inner_.Command(cmd::kSetLoop, "4").Command(cmd::kSetLoop, "2");
    // Comparing 1 with 5 leaves the c-bit at -1, for less.
    inner_.Command(cmd::kLoadNumber, "1").Command(cmd::kCompareNumber, "5");
    inner_.Command(cmd::kLoadNumber, "9", 1).Command(cmd::kEndSubTask);
    api_.LoadMain(main_);
    api_.LoadSub("inner", inner_);
    // The object commands end their slices: pass until the breakpoint.
    int32_t result = 3;
    // A result of 3 means the pass ended without a stop, and 1 means the breakpoint was hit. The
    // limit of 10 keeps a broken program from looping here for ever.
    for (int i = 0; i < 10 && result == 3; ++i) result = api_.rt_Perform(Window(), 0, 0, 0, 0, 0);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(api_.rt_Pause(), 1);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(boxes_.Calls().empty()) << boxes_.Calls().front().text;
  }
  void TearDown() override {
    // The window goes last because the run time was given its handle. The object test has already
    // cleared the playground once, so clearing it again must do no harm.
    api_.rt_CleanUpRunTime();
    api_.rt_CleanUpPlayground();
    platform::DestroyWindow(window_);
  }

  kpHWND Window() const { return reinterpret_cast<kpHWND>(window_); }
  // Reads from process 0. With local set to 1 the box belongs to the call at that depth, and with
  // 0 it is a global box. The export's own result is left in result_.
  std::string BoxName(int32_t depth, int32_t box, int32_t local, int32_t length = 16) {
    return DebuggerApi::Text(length, [&](char* b, int32_t n) {
      result_ = api_.rt_GetBoxName(0, depth, box, local, b, n);
    });
  }
  std::string BoxValue(int32_t depth, int32_t box, int32_t local, int32_t length = 32) {
    return DebuggerApi::Text(length, [&](char* b, int32_t n) {
      result_ = api_.rt_GetBoxValue(0, depth, box, local, b, n);
    });
  }

  // Must stay above api_, which is built from it; members are initialised in the order they are
  // declared.
  kptest::Library library_;
  DebuggerApi api_{library_};
  platform::MessageBoxRecorder boxes_;
  kptest::TempFolder folder_;
  platform::WindowHandle window_ = nullptr;
  DlTask main_;
  DlTask inner_;
  // Result of the latest helper call. The next helper overwrites it, so check it straight away.
  int32_t result_ = 0;
};

TEST_F(PausedProgram, ProcessesAndTheCallStack) {
  // Names copied strncpy-like: a buffer of 4 gets the first 4 characters, no terminator.
  std::vector<char> name(5, '#');
  char* names[] = {name.data()};
  int32_t longest = -1;
  EXPECT_EQ(api_.rt_GetAllProcesses(names, 1, 4, &longest), 1);
  // The fifth character is a guard beyond the 4 offered, and it must survive.
  EXPECT_EQ(std::string(name.data(), 5), "Proc#");
  // The full length of the name, not the 4 characters that fitted, so a caller can size a buffer
  // from it.
  EXPECT_EQ(longest, 24);
  EXPECT_EQ(api_.rt_GetAllProcesses(nullptr, 1, 4, &longest), 1);
  // Without a name list the processes are still counted, but no length is measured.
  EXPECT_EQ(longest, 0);

  std::vector<char> first(8, '#');
  std::vector<char> second(8, '#');
  char* tasks[] = {first.data(), second.data()};
  EXPECT_EQ(api_.rt_GetProcessTasks(0, tasks, 2, 8, &longest), 2);
  // The innermost call comes first, so a task's position in this list is the depth the other
  // exports take.
  EXPECT_EQ(std::string(first.data()), "inner");
  EXPECT_EQ(std::string(second.data()), "main");
  EXPECT_EQ(longest, 5);
  first.assign(8, '#');
  second.assign(8, '#');
  // Room for one name of 3 characters: only that much is written, yet the call count of 2 and the
  // longest length of 5 are still reported in full.
  EXPECT_EQ(api_.rt_GetProcessTasks(0, tasks, 1, 3, &longest), 2);
  EXPECT_EQ(std::string(first.data(), 4), "inn#");
  EXPECT_EQ(std::string(second.data(), 8), "########");
  EXPECT_EQ(longest, 5);
  // Only process 0 exists, so an index on either side of it gives -1.
  EXPECT_EQ(api_.rt_GetProcessTasks(1, tasks, 2, 8, &longest), -1);
  EXPECT_EQ(api_.rt_GetProcessTasks(-1, tasks, 2, 8, &longest), -1);
  EXPECT_EQ(api_.rt_GetCurrentProcessID(), 0);
  EXPECT_EQ(api_.Status(), "inner:6");
}

TEST_F(PausedProgram, BoxesByIndexWithNamesTypesAndValues) {
  int32_t indexes[4] = {-1, -1, -1, -1};
  EXPECT_EQ(api_.rt_GetGlobalBoxes(indexes, 4), 2);
  // The third slot keeps its -1, so no more than the two indexes were written.
  EXPECT_EQ(std::vector<int32_t>(indexes, indexes + 3), (std::vector<int32_t>{0, 1, -1}));
  EXPECT_EQ(api_.rt_GetTaskBoxes(0, 0, indexes, 4), 2);
  EXPECT_EQ(api_.rt_GetTaskBoxes(0, 1, indexes, 4), 3);
  // Two calls are active, so depth 2 names none. It answers -1, which can't be mistaken for a call
  // without boxes.
  EXPECT_EQ(api_.rt_GetTaskBoxes(0, 2, indexes, 4), -1);

  struct Case {
    int32_t depth;
    int32_t box;
    int32_t local;
    const char* name;
    int32_t type;
    const char* value;
  };
  const Case cases[] = {
      {0, kScore, 0, "Score", 0, "<unknown>"},
      {0, kItems, 0, "Items", 13, "A gaggle of 2 elements"},
      {0, kFlag, 1, "flag", 8, "TRUE"},
      {0, kN, 1, "n", 5, "7"},
      {1, kCount, 1, "count", 5, "7"},
      {1, kName, 1, "name", 1, "\"hi\""},
      {1, kBall, 1, "ball", 11, "Some object."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxName(c.depth, c.box, c.local), c.name);
    // Checked before BoxValue replaces result_.
    EXPECT_EQ(result_, static_cast<int32_t>(std::string(c.name).size()));
    EXPECT_EQ(api_.rt_GetBoxType(0, c.depth, c.box, c.local), c.type);
    EXPECT_EQ(BoxValue(c.depth, c.box, c.local), c.value);
  }
  // Missing boxes and calls.
  EXPECT_EQ(BoxName(0, 5, 1), "################");
  // The three queries report a missing box or call differently: the name gives -1 and leaves the
  // buffer alone, the type gives -1, and the value writes "<unknown>" and returns 0.
  EXPECT_EQ(result_, -1);
  EXPECT_EQ(api_.rt_GetBoxType(0, 2, kCount, 1), -1);
  EXPECT_EQ(BoxValue(0, 5, 1), "<unknown>");
  EXPECT_EQ(result_, 0);
}

TEST_F(PausedProgram, ValuesSetFromText) {
  // A text read by the value's type changes it; one it cannot read changes nothing.
  EXPECT_EQ(api_.rt_SetBoxValue(0, 1, kCount, 1, "12"), 1);
  EXPECT_EQ(BoxValue(1, kCount, 1), "12");
  EXPECT_EQ(api_.rt_SetBoxValue(0, 1, kName, 1, "\"bye\""), 1);
  EXPECT_EQ(BoxValue(1, kName, 1), "\"bye\"");
  // A String is read only with its quotes, so this text is refused and the old value stays.
  EXPECT_EQ(api_.rt_SetBoxValue(0, 1, kName, 1, "no quotes"), 0);
  EXPECT_EQ(BoxValue(1, kName, 1), "\"bye\"");
  EXPECT_EQ(api_.rt_SetBoxValue(0, 0, kFlag, 1, "maybe"), 0);
  EXPECT_EQ(BoxValue(0, kFlag, 1), "TRUE");
  EXPECT_EQ(api_.rt_SetBoxValue(0, 0, kScore, 0, "3"), 0);  // an empty box takes no text
  // Giving the empty box the Number type gives it a way to read text, so the "3" refused above is
  // now accepted.
  EXPECT_EQ(api_.rt_SetBoxType(0, 0, kScore, 0, 5), 1);
  EXPECT_EQ(api_.rt_SetBoxValue(0, 0, kScore, 0, "3"), 1);
  EXPECT_EQ(BoxValue(0, kScore, 0), "3");
  EXPECT_EQ(api_.rt_SetBoxType(0, 0, kScore, 0, 2), 0);  // a type code the set-up of types ignores
  EXPECT_EQ(api_.rt_GetBoxType(0, 0, kScore, 0), 5);
  // Main's AC holds a String, so the missing quotes make this fail, while inner's Number takes -4
  // below.
  EXPECT_EQ(api_.rt_SetACValue(0, 1, "hi"), 0);
  EXPECT_EQ(api_.rt_SetACValue(0, 0, "-4"), 1);
  EXPECT_EQ(api_.rt_SetACFromBox(0, 1, kName, 1), 1);
  EXPECT_EQ(DebuggerApi::Text(16, [&](char* b, int32_t n) { api_.rt_GetACValue(0, 1, b, n); }), "\"bye\"");

  // The program goes on with what was set: inner's END SUB-TASK hands its AC back.
  EXPECT_EQ(api_.rt_Step(), 0);
  EXPECT_EQ(api_.rt_SetACValue(0, 0, "5"), 1);
  EXPECT_EQ(api_.rt_Step(), 0);
  EXPECT_EQ(DebuggerApi::Text(16, [&](char* b, int32_t n) { api_.rt_GetACValue(0, 0, b, n); }), "5");
  EXPECT_EQ(api_.rt_GetProcessTasks(0, nullptr, 0, 0, nullptr), 1);
}

TEST_F(PausedProgram, TheACAndCBitOfEachCall) {
  const auto ac = [&](int32_t depth) {
    return DebuggerApi::Text(8, [&](char* b, int32_t n) { result_ = api_.rt_GetACValue(0, depth, b, n); });
  };
  EXPECT_EQ(ac(0), "1");
  EXPECT_EQ(api_.rt_GetACType(0, 0), 5);
  EXPECT_EQ(ac(1), "\"hi\"");
  // The length counts the quotes: two letters and two quotes make 4.
  EXPECT_EQ(result_, 4);
  EXPECT_EQ(api_.rt_GetACType(0, 1), 1);
  EXPECT_EQ(api_.rt_GetACType(0, 5), -1);
  EXPECT_EQ(api_.rt_GetCBit(0, 0), -1);
  EXPECT_EQ(api_.rt_GetCBit(0, 1), 0);
  // A missing call reads as 0, the same as main's c-bit, so this result can't tell whether the
  // call exists.
  EXPECT_EQ(api_.rt_GetCBit(0, 5), 0);
  EXPECT_EQ(api_.rt_SetCBit(0, 0, 7), 1);
  // Only the sign of the number is kept: 7 becomes 1, and -9 becomes -1 below.
  EXPECT_EQ(api_.rt_GetCBit(0, 0), 1);
  EXPECT_EQ(api_.rt_SetCBit(0, 1, -9), 1);
  EXPECT_EQ(api_.rt_GetCBit(0, 1), -1);
  EXPECT_EQ(api_.rt_SetACType(0, 0, 8), 1);
  // The change of type converts the value: the Number 1 becomes TRUE.
  EXPECT_EQ(ac(0), "TRUE");
  EXPECT_EQ(api_.rt_SetACType(0, 0, 13), 0);
}

TEST_F(PausedProgram, LoopCountsAndCopies) {
  int32_t counts[4] = {-1, -1, -1, -1};
  EXPECT_EQ(api_.rt_GetLoopCounts(0, 0, counts, 4), 2);
  // Top of the stack first: 2 was set after 4.
  EXPECT_EQ(std::vector<int32_t>(counts, counts + 3), (std::vector<int32_t>{2, 4, -1}));
  EXPECT_EQ(api_.rt_GetLoopCounts(0, 1, counts, 4), 1);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(api_.rt_GetLoopCounts(0, 2, counts, 4), -1);
  // In the place argument, -3 stands for the loop register.
  EXPECT_EQ(api_.rt_GetDataType(0, 1, -3, 0, 0, 0), 5);
  EXPECT_EQ(DebuggerApi::Text(8, [&](char* b, int32_t n) { api_.rt_GetDataValue(0, 1, -3, 0, 0, 0, b, n); }), "3");

  // The loop register of inner into its box flag: a Number holding the top count.
  EXPECT_EQ(api_.rt_CopyData(0, 0, 1, kFlag, 0, 0, 0, 0, -3, 0, 0, 0), 1);
  // A copy brings its type along: flag was a Boolean and is now a Number.
  EXPECT_EQ(api_.rt_GetBoxType(0, 0, kFlag, 1), 5);
  EXPECT_EQ(BoxValue(0, kFlag, 1), "2");
  // A String is no loop count; a Number is.
  EXPECT_EQ(api_.rt_CopyData(0, 0, -3, 0, 0, 0, 0, 1, 1, kName, 0, 0), 0);
  // The first six arguments name the destination and the last six the source, each as process,
  // depth, place, box, gaggle and item. Here main's count, 7, goes to inner's loop register.
  EXPECT_EQ(api_.rt_CopyData(0, 0, -3, 0, 0, 0, 0, 1, 1, kCount, 0, 0), 1);
  // Still two counts, so the copy replaced the top one and did not add another. The result is the
  // full number even though there is room for one.
  EXPECT_EQ(api_.rt_GetLoopCounts(0, 0, counts, 1), 2);
  EXPECT_EQ(counts[0], 7);
  // Zero is refused as a loop count, while 9 is taken.
  EXPECT_EQ(api_.rt_SetLoopRegister(0, 0, 0), 0);
  EXPECT_EQ(api_.rt_SetLoopRegister(0, 1, 9), 1);
  EXPECT_EQ(api_.rt_GetLoopCounts(0, 1, counts, 1), 1);
  EXPECT_EQ(counts[0], 9);
}

TEST_F(PausedProgram, AnObjectsRecordAndTheSettersThatMoveIt) {
  kpObjectHandle ball = nullptr;
  const kpObjectHandle found = api_.rt_GetObjectFromBox(0, 1, kBall, 1, &ball);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, ball);
  EXPECT_EQ(api_.rt_GetObjectFromBox(0, 1, kName, 1, &ball), nullptr);
  // A box without an object leaves the output as it was, so the handle can be used for the rest of
  // the test.
  EXPECT_EQ(ball, found);

  // The record has no length fields, so each of its texts gets a buffer of the full size.
  std::vector<std::vector<char>> texts(6, std::vector<char>(KP_WHOLE_TEXT_SIZE, '#'));
  kpObjectInfoRecord info{texts[0].data(), texts[1].data(), texts[2].data(), texts[3].data(),
                          texts[4].data(), -1,              -1,              texts[5].data()};
  ASSERT_EQ(api_.rt_GetObjectInfoFromBox(0, 1, kBall, 1, &info), 1);
  std::vector<std::string> names;
  for (const auto& text : texts) names.emplace_back(text.data());
  EXPECT_EQ(names, (std::vector<std::string>{"ball", "<none>", "<not currently running>", "<none>",
                                             "<not currently running>", "ball.bmp"}));
  EXPECT_EQ(info.left, 5);
  EXPECT_EQ(info.top, 6);
  EXPECT_EQ(api_.rt_GetObjectInfoFromBox(0, 1, kCount, 1, &info), 0);

  EXPECT_EQ(DebuggerApi::Text(4, [&](char* b, int32_t n) { result_ = api_.rt_GetObjectPicture(ball, b, n); }),
            "ball");
  // The whole name, ball.bmp, has 8 characters although only 4 were copied.
  EXPECT_EQ(result_, 8);

  // Moving it: the playground shows it at its new place after the next draw.
  EXPECT_EQ(api_.rt_SetObjectXLoc(ball, 20), 1);
  EXPECT_EQ(api_.rt_SetObjectYLoc(ball, 12), 1);
  int32_t x = -1;
  int32_t y = -1;
  EXPECT_EQ(api_.rt_GetObjectXLoc(ball, &x), 1);
  EXPECT_EQ(api_.rt_GetObjectYLoc(ball, &y), 1);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 12);
  auto* draw = library_.As<decltype(pw_DrawThePlayground)>("pw_DrawThePlayground");
  ASSERT_NE(draw, nullptr);
  kpRect shown{};
  draw(Window(), &shown);
  // The 4 by 4 picture now covers 20 to 23 across and 12 to 15 down, so this point lies inside it.
  // The next one, (6, 7), lay inside the old place at (5, 6) and must be white again.
  EXPECT_EQ(platform::WindowSurface(window_)->Pixel(21, 13), platform::Color{0xFF0000});
  EXPECT_EQ(platform::WindowSurface(window_)->Pixel(6, 7), platform::kWhite);

  int32_t flag = -1;
  EXPECT_EQ(api_.rt_SetObjectIsVisible(ball, 0), 1);
  EXPECT_EQ(api_.rt_GetObjectIsVisible(ball, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(api_.rt_SetObjectIsKilled(ball, 1), 1);
  EXPECT_EQ(api_.rt_GetObjectIsKilled(ball, &flag), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(api_.rt_SetObjectXLoc(ball, 1), 0);  // a killed object stays where it is
  EXPECT_EQ(api_.rt_GetObjectXLoc(ball, &x), 1);
  // Reading still works on a killed object; x is the 20 set earlier, not the refused 1.
  EXPECT_EQ(x, 20);

  // A handle that names no live object answers as none.
  const auto forged = reinterpret_cast<kpObjectHandle>(static_cast<uintptr_t>(0x7fff0000));
  for (const kpObjectHandle object : {static_cast<kpObjectHandle>(nullptr), forged}) {
    EXPECT_EQ(DebuggerApi::Text(4, [&](char* b, int32_t n) { result_ = api_.rt_GetObjectType(object, b, n); }), "");
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(api_.rt_GetObjectXLoc(object, &x), 0);
    EXPECT_EQ(api_.rt_SetObjectIsVisible(object, 1), 0);
  }
  api_.rt_CleanUpPlayground();
  // The handle was valid until the playground was cleared. It now answers like an unknown one, and
  // the box no longer yields an object.
  EXPECT_EQ(api_.rt_GetObjectXLoc(ball, &x), 0);
  EXPECT_EQ(api_.rt_GetObjectFromBox(0, 1, kBall, 1, nullptr), nullptr);
}

TEST_F(PausedProgram, GaggleItemsReadAndSet) {
  int32_t gaggle = -1;
  int32_t count = -1;
  EXPECT_EQ(api_.rt_GetGaggleFromBox(0, 0, kItems, 0, &gaggle, &count), 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(DebuggerApi::Text(32, [&](char* b, int32_t n) { result_ = api_.rt_GetGaggleRegister(0, 1, b, n); }),
            "A gaggle of 2 elements");
  EXPECT_EQ(result_, 22);
  // The register belongs to the call: main set its own, and inner's is still empty.
  EXPECT_EQ(DebuggerApi::Text(16, [&](char* b, int32_t n) { result_ = api_.rt_GetGaggleRegister(0, 0, b, n); }),
            "<unknown>");
  EXPECT_EQ(result_, 0);

  std::vector<std::vector<char>> texts(3, std::vector<char>(KP_WHOLE_TEXT_SIZE, '#'));
  kpTypeTextPair pairs[3] = {{-9, texts[0].data()}, {-9, texts[1].data()}, {-9, texts[2].data()}};
  // A place of -2 means the gaggle register, here that of main at depth 1.
  EXPECT_EQ(api_.rt_GetGaggleInfoFromBox(0, 1, 0, -2, pairs, 3), 2);
  EXPECT_EQ(pairs[0].type, 5);
  EXPECT_EQ(std::string(pairs[0].text), "42");
  EXPECT_EQ(pairs[1].type, 1);
  EXPECT_EQ(std::string(pairs[1].text), "\"x\"");
  // The gaggle has two items, so the third pair is left untouched.
  EXPECT_EQ(pairs[2].type, -9);
  EXPECT_EQ(api_.rt_GetGaggleInfoFromBox(0, 1, kCount, 1, pairs, 3), 0);

  const auto item = [&](int32_t index) {
    return DebuggerApi::Text(16, [&](char* b, int32_t n) { result_ = api_.rt_GetGaggleItemValue(gaggle, index, b, n); });
  };
  EXPECT_EQ(item(0), "42");
  EXPECT_EQ(api_.rt_SetGaggleItemValue(gaggle, 0, "43"), 1);
  EXPECT_EQ(item(0), "43");
  EXPECT_EQ(api_.rt_SetGaggleItemValue(gaggle, 1, "y"), 0);
  EXPECT_EQ(item(1), "\"x\"");
  EXPECT_EQ(api_.rt_SetGaggleItemValue(gaggle, 1, "\"y\""), 1);
  EXPECT_EQ(item(1), "\"y\"");
  // The Number 43 becomes a Boolean, which is why the copy at the end puts TRUE in the AC.
  EXPECT_EQ(api_.rt_SetGaggleItemType(gaggle, 0, 8), 1);
  EXPECT_EQ(api_.rt_GetGaggleItemType(gaggle, 0), 8);
  EXPECT_EQ(api_.rt_SetGaggleItemType(gaggle, 0, 11), 0);
  // Index 2 is one past the last item: its type is -1, and its value reads "<unknown>" with a
  // length of 0.
  EXPECT_EQ(api_.rt_GetGaggleItemType(gaggle, 2), -1);
  EXPECT_EQ(item(2), "<unknown>");
  EXPECT_EQ(result_, 0);
  // Item 0 is no gaggle, so nothing is found. The same variable is both input and output here, and
  // the calls below still read the right items through it.
  EXPECT_EQ(api_.rt_GetGaggleItemGaggle(gaggle, 0, &gaggle, &count), 0);
  kpObjectHandle object = nullptr;
  EXPECT_EQ(api_.rt_GetGaggleItemObject(gaggle, 1, &object), nullptr);
  // A place of -4 means an item of a gaggle, chosen by the last two location arguments.
  EXPECT_EQ(DebuggerApi::Text(16, [&](char* b, int32_t n) { api_.rt_GetDataValue(0, 0, -4, 0, gaggle, 1, b, n); }),
            "\"y\"");
  // Copied into the AC of inner, then its register from the box Items.
  EXPECT_EQ(api_.rt_CopyData(0, 0, -1, 0, 0, 0, 7, 7, -4, 0, gaggle, 0), 1);
  // The copy named process 7 and depth 7 as its source, and neither exists. A gaggle item is found
  // by its gaggle and index alone.
  EXPECT_EQ(DebuggerApi::Text(16, [&](char* b, int32_t n) { api_.rt_GetACValue(0, 0, b, n); }), "TRUE");
  EXPECT_EQ(api_.rt_SetGaggleRegisterByBox(0, 0, kItems, 0), 1);
  // Inner's register read "<unknown>" before; it now has the gaggle type, 13.
  EXPECT_EQ(api_.rt_GetDataType(0, 0, -2, 0, 0, 0), 13);
}

}  // namespace
