// The playground through the library's exports, as a host would load it: a
// program constructs, shows and moves two overlapping objects; after each
// pass the dirty part is drawn into a headless window, and its rectangle and
// pixels are checked. Clicks then start the front object's click task and a
// second click ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/npkp32.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/dl/library.h"
#include "tests/support/temp_folder.h"

namespace {

// Command ids.
constexpr int32_t kJumpAlways = 17;
constexpr int32_t kMoveObject = 34;
constexpr int32_t kConstructObject = 36;
constexpr int32_t kLoadString = 32;
constexpr int32_t kShowObject = 54;
constexpr int32_t kWriteString = 62;

constexpr platform::Color kRed = 0xFF0000;
constexpr platform::Color kBlue = 0x0000FF;

// One task's lines as the exports take them.
struct Lines {
  std::vector<int32_t> ids;
  std::vector<std::string> texts;
  std::vector<std::string> markers;
  std::vector<int32_t> breaks;
  std::vector<const char*> text_pointers;
  std::vector<const char*> marker_pointers;

  Lines& Command(int32_t id, std::string text = {}) {
    ids.push_back(id);
    texts.push_back(std::move(text));
    markers.emplace_back();
    breaks.push_back(0);
    return *this;
  }
  Lines& Marker(std::string name) {
    ids.push_back(-1);
    texts.emplace_back();
    markers.push_back(std::move(name));
    breaks.push_back(0);
    return *this;
  }
  void Point() {
    text_pointers.clear();
    marker_pointers.clear();
    for (const std::string& text : texts) text_pointers.push_back(text.c_str());
    for (const std::string& marker : markers) marker_pointers.push_back(marker.c_str());
  }
  int32_t Count() const { return static_cast<int32_t>(ids.size()); }
};

// 24-bit bottom-up .bmp of the rows: '.' white, 'R' red, 'B' blue.
std::string Bmp(const std::vector<std::string>& rows) {
  const int32_t width = static_cast<int32_t>(rows.front().size());
  const int32_t height = static_cast<int32_t>(rows.size());
  const int32_t stride = (width * 3 + 3) / 4 * 4;
  const int32_t image = stride * height;
  std::string file;
  const auto u16 = [&](uint32_t v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  file += "BM";
  u32(static_cast<uint32_t>(54 + image));
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(24);
  u32(0);
  u32(static_cast<uint32_t>(image));
  u32(0);
  u32(0);
  u32(0);
  u32(0);
  for (int32_t y = height - 1; y >= 0; --y) {
    std::string row;
    for (const char c : rows[static_cast<size_t>(y)]) {
      const platform::Color color = c == 'R' ? kRed : c == 'B' ? kBlue : platform::kWhite;
      row.push_back(static_cast<char>(platform::BlueOf(color)));
      row.push_back(static_cast<char>(platform::GreenOf(color)));
      row.push_back(static_cast<char>(platform::RedOf(color)));
    }
    row.resize(static_cast<size_t>(stride), '\0');
    file += row;
  }
  return file;
}

bool Same(const kpRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

class PlaygroundLoaded : public testing::Test {
 protected:
  template <typename F>
  F* Get(const char* name) {
    F* function = library_.As<F>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  void SetUp() override {
    window_ = platform::MakeTopLevelWindow(40, 30, "Playground");
    folder_.Write("BACK.BMP", Bmp(std::vector<std::string>(10, std::string(10, 'R'))));
    std::vector<std::string> frame;
    for (int y = 0; y < 10; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) row += (x < 2 || x > 7 || y < 2 || y > 7) ? 'B' : '.';
      frame.push_back(row);
    }
    folder_.Write("FRAME.BMP", Bmp(frame));
  }
  void TearDown() override {
    if (auto* clean_up = Get<decltype(rt_CleanUpRunTime)>("rt_CleanUpRunTime")) clean_up();
    if (auto* clean_up = Get<decltype(rt_CleanUpPlayground)>("rt_CleanUpPlayground")) clean_up();
    platform::DestroyWindow(window_);
  }

  kpHWND Window() const { return reinterpret_cast<kpHWND>(window_); }
  platform::Color Pixel(int32_t x, int32_t y) const { return platform::WindowSurface(window_)->Pixel(x, y); }

  kptest::Library library_;
  platform::MessageBoxRecorder boxes_;
  kptest::TempFolder folder_;
  platform::WindowHandle window_ = nullptr;
};

TEST_F(PlaygroundLoaded, AProgramsObjectsAreDrawnDirtyPartByDirtyPartAndTakeClicks) {
  auto* init = Get<decltype(rt_InitRunTime)>("rt_InitRunTime");
  auto* load_main = Get<decltype(rt_LoadMainTask)>("rt_LoadMainTask");
  auto* load_sub = Get<decltype(rt_LoadSubTask)>("rt_LoadSubTask");
  auto* perform = Get<decltype(rt_Perform)>("rt_Perform");
  auto* draw = Get<decltype(pw_DrawThePlayground)>("pw_DrawThePlayground");
  auto* refresh = Get<decltype(pw_RefreshThePlayground)>("pw_RefreshThePlayground");
  auto* click = Get<decltype(pw_DoClick)>("pw_DoClick");
  auto* output = Get<decltype(cw_GetIOBuffer)>("cw_GetIOBuffer");
  ASSERT_FALSE(HasFailure());

  const char* folders[] = {folder_.path().c_str()};
  const kpObjectTypeRecord types[] = {{"back", "none", "none", "Back.bmp", 0, 0},
                                      {"front", "spin", "none", "frame.BMP", 5, 5}};
  const char* tasks[] = {"main", "spin"};
  ASSERT_EQ(init(folder_.path().c_str(), nullptr, 0, folders, 1, Window(), types, 2, tasks, 2, nullptr, 0), 0);

  Lines main;
  main.Command(kConstructObject, "\"back\"")
      .Command(kShowObject)
      .Command(kConstructObject, "\"front\"")
      .Command(kShowObject)
      .Command(kMoveObject, "10 0");
  main.Point();
  load_main(main.ids.data(), main.text_pointers.data(), main.marker_pointers.data(), main.breaks.data(),
            main.Count(), nullptr, 0);
  Lines spin;
  spin.Command(kLoadString, "\"started \"").Command(kWriteString).Marker("@again").Command(kJumpAlways, "@again");
  spin.Point();
  load_sub("spin", spin.ids.data(), spin.text_pointers.data(), spin.marker_pointers.data(), spin.breaks.data(),
           spin.Count(), nullptr, nullptr, 0, nullptr, 0, "none");
  ASSERT_TRUE(boxes_.Calls().empty()) << boxes_.Calls().front().text;

  // Each SHOW and the MOVE end their pass; the draw after it shows that part.
  kpRect shown;
  ASSERT_EQ(perform(Window(), 0, 0, 0, 0, 0), 3);
  draw(Window(), &shown);
  EXPECT_TRUE(Same(shown, 0, 0, 10, 10));
  EXPECT_EQ(Pixel(8, 8), kRed);
  EXPECT_EQ(Pixel(12, 12), platform::kWhite);

  ASSERT_EQ(perform(Window(), 0, 0, 0, 0, 0), 3);
  draw(Window(), &shown);
  EXPECT_TRUE(Same(shown, 5, 5, 15, 15));
  EXPECT_EQ(Pixel(6, 6), kBlue);   // the front frame over the back object
  EXPECT_EQ(Pixel(8, 8), kRed);    // its transparent inside shows the back one
  EXPECT_EQ(Pixel(12, 12), platform::kWhite);
  EXPECT_EQ(Pixel(14, 14), kBlue);

  ASSERT_EQ(perform(Window(), 0, 0, 0, 0, 0), 3);
  draw(Window(), &shown);
  EXPECT_TRUE(Same(shown, 4, 4, 26, 16));
  EXPECT_EQ(Pixel(6, 6), kRed);  // uncovered
  EXPECT_EQ(Pixel(16, 6), kBlue);
  EXPECT_EQ(Pixel(19, 9), platform::kWhite);
  draw(Window(), &shown);
  EXPECT_TRUE(Same(shown, 0, 0, 0, 0));

  // The main task ends in the next pass. A click on the frame's inside, with
  // nothing behind it, starts nothing; a click on the frame starts its click
  // task, which says so and spins until a second click ends it.
  ASSERT_EQ(perform(Window(), 0, 0, 0, 0, 0), 3);
  std::string said;
  const auto passes = [&](int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      ASSERT_EQ(perform(Window(), 0, 0, 0, 0, 0), 3);
      said += output();
    }
  };
  click(20, 10, 0);
  passes(2);
  EXPECT_EQ(said, "");
  click(15, 5, 0);
  passes(3);
  EXPECT_EQ(said, "started ");
  click(24, 14, 0);
  passes(3);
  EXPECT_EQ(said, "started ");
  click(15, 5, 0);
  passes(1);
  EXPECT_EQ(said, "started started ");

  // The full draw shows the whole composite.
  platform::WindowSurface(window_)->Fill(0x00FF00);
  refresh(Window());
  EXPECT_EQ(Pixel(6, 6), kRed);
  EXPECT_EQ(Pixel(16, 6), kBlue);
  EXPECT_EQ(Pixel(39, 29), platform::kWhite);
  for (const auto& box : boxes_.Calls()) ADD_FAILURE() << "[" << box.caption << "] " << box.text;
}

}  // namespace
