// What the window model tells its view: a view mirrors only what it hears,
// so a change that goes untold is never shown, and a change told when nothing
// changed costs a redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/window_model/virtual_clock.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_system.h"

namespace {

using platform::Rect;
using platform::WindowHandle;

// One notification, compared over all three fields. For some kinds the area carries a plain number
// and no rectangle: left is 1 for a "destroyed" window that still exists, and right is the due
// time of a "timer" note.
struct Note {
  std::string what;
  WindowHandle window = nullptr;
  Rect area;
  friend bool operator==(const Note&, const Note&) = default;
};

class RecordingView : public platform::WindowView {
 public:
  // The vector is borrowed. The view is handed to the window model, while the notes stay with the
  // fixture and must outlive it.
  explicit RecordingView(std::vector<Note>* notes) : notes_(notes) {}
  std::string_view Name() const override { return "recording"; }
  bool RunsRealTime() const override { return false; }
  void WindowCreated(WindowHandle w) override { notes_->push_back({"created", w, {}}); }
  // A destroyed window is told while it still exists (left 1).
  void WindowDestroyed(WindowHandle w) override { notes_->push_back({"destroyed", w, {platform::IsWindow(w), 0, 0, 0}}); }
  void GeometryChanged(WindowHandle w, const Rect& old_rect) override { notes_->push_back({"geometry", w, old_rect}); }
  void StackingChanged(WindowHandle w) override { notes_->push_back({"stacking", w, {}}); }
  void StateChanged(WindowHandle w) override { notes_->push_back({"state", w, {}}); }
  void TextChanged(WindowHandle w) override { notes_->push_back({"text", w, {}}); }
  void SurfaceWritten(WindowHandle w, const Rect& area) override { notes_->push_back({"surface", w, area}); }
  void FocusChanged(WindowHandle, WindowHandle now) override { notes_->push_back({"focus", now, {}}); }
  // An empty optional becomes -1, so "no timer" can't be confused with a timer due at 0. The
  // narrowing to 32 bits is harmless for the small times used here.
  void NextTimerChanged(std::optional<uint64_t> due) override {
    notes_->push_back({"timer", nullptr, {0, 0, due ? static_cast<int32_t>(*due) : -1, 0}});
  }
  void PaintsPending() override { notes_->push_back({"paints", nullptr, {}}); }

 private:
  std::vector<Note>* notes_;
};

class ModelView : public testing::Test {
 protected:
  // The three windows are validated before the notes are cleared, so a test starts with no update
  // area and no notes from the setup. Without that, a later "paints" note would depend on what
  // creation left pending. other_ is made last and so starts above child_.
  void SetUp() override {
    platform::SetWindowSystem(std::make_unique<platform::WindowModel>(std::make_unique<RecordingView>(&notes_)));
    top_ = platform::MakeTopLevelWindow(400, 300);
    child_ = Child({0, 100, 200, 200}, 1);
    other_ = Child({200, 100, 300, 200}, 2);
    platform::ValidateRect(top_, nullptr);
    platform::ValidateRect(child_, nullptr);
    platform::ValidateRect(other_, nullptr);
    notes_.clear();
  }
  // Runs before the fixture's members are destroyed, so the view is taken out of use while notes_
  // still exists.
  void TearDown() override { platform::SetWindowSystem(nullptr); }

  // The style gives a visible child with a caption, so the client area is smaller than the
  // rectangle: 200 x 100 less a frame of 3 on each side and a caption of 18 leaves 194 x 76.
  WindowHandle Child(Rect rect, int32_t id, platform::WindowKind kind = platform::WindowKind::kGeneric) {
    platform::WindowCreateParams p;
    p.kind = kind;
    p.style = 0x50C00000;
    p.rect = rect;
    p.parent = top_;
    p.id = id;
    return platform::MakeWindow(p);
  }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Note& n : notes_) kinds.push_back(n.what);
    return kinds;
  }

  std::vector<Note> notes_;
  WindowHandle top_ = nullptr;
  WindowHandle child_ = nullptr;
  WindowHandle other_ = nullptr;
};

// Each drawing call is told once, in client coordinates and after clipping: {-50, 50, 600, 500}
// shrinks to {0, 50, 194, 76}. The blit's position and size become a rectangle, so 100, 5, 16, 16
// is told as {100, 5, 116, 21}. Comparing the whole list also proves that the last two blits add
// nothing.
TEST_F(ModelView, DrawingOnAWindowTellsWhichPixelsChanged) {
  const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(child_);
  ASSERT_NE(dc, nullptr);
  platform::FillRect(*dc, {10, 10, 30, 20}, 0x123456);
  platform::FillRect(*dc, {-50, 50, 600, 500}, 0x654321);  // clipped to the client area (194 x 76)
  platform::Ellipse(*dc, {0, 0, 8, 8});
  auto memory = platform::DC::CreateCompatible(dc.get());
  memory->SelectBitmap(platform::CreateCompatibleBitmap(*dc, 16, 16));
  platform::BitBlt(*dc, 100, 5, 16, 16, memory.get(), 0, 0, platform::kSrcCopy);
  platform::BitBlt(*memory, 0, 0, 16, 16, dc.get(), 0, 0, platform::kSrcCopy);  // onto memory: nothing told
  platform::BitBlt(*dc, 500, 500, 16, 16, memory.get(), 0, 0, platform::kSrcCopy);  // all outside: nothing
  const std::vector<Note> expected = {
      {"surface", child_, {10, 10, 30, 20}},
      {"surface", child_, {0, 50, 194, 76}},
      {"surface", child_, {0, 0, 8, 8}},
      {"surface", child_, {100, 5, 116, 21}},
  };
  EXPECT_EQ(notes_, expected);
}

TEST_F(ModelView, RestackingTellsOnlyWhenTheOrderChanges) {
  // other_ is on top already: raising it again changes nothing and tells nothing,
  // as the conversation window raises the playground on every tick.
  for (int i = 0; i < 3; ++i) platform::BringWindowToTop(other_);
  EXPECT_TRUE(notes_.empty()) << Kinds().size();
  platform::BringWindowToTop(child_);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"paints", "stacking"}));
  EXPECT_EQ(notes_.back().window, child_);
  notes_.clear();
  // Puts child_ directly below other_ again; the two flags make the zeros for place and size count
  // for nothing. Clearing the notes did not validate anything, so the update area from the raise
  // is still pending and no second "paints" is told.
  platform::SetWindowPos(child_, other_, 0, 0, 0, 0, platform::kSwpNoMove | platform::kSwpNoSize);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"stacking"})) << "the update area was already there";
}

// Calls are repeated with the same arguments to show that only a real change is told. MoveWindow
// takes a width and height, so the move is from {0, 100, 200, 200} to {10, 110, 210, 210}, and the
// note holds the rectangle before it.
TEST_F(ModelView, MovesStateTextFocusAndTimersAreTold) {
  platform::MoveWindow(child_, 10, 110, 200, 100, false);
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0], (Note{"geometry", child_, {0, 100, 200, 200}})) << "with the old place";
  platform::MoveWindow(child_, 10, 110, 200, 100, false);
  EXPECT_EQ(notes_.size(), 1u) << "no move, nothing told";

  notes_.clear();
  platform::EnableWindow(child_, false);
  platform::EnableWindow(child_, false);
  platform::ShowWindow(other_, false);
  platform::SetFocus(child_);
  platform::SetFocus(child_);
  // Five calls, three changes: the second EnableWindow and the second SetFocus leave no note.
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"paints", "state", "paints", "state", "focus"}));

  const WindowHandle edit = Child({0, 200, 200, 300}, 3, platform::WindowKind::kEdit);
  notes_.clear();
  platform::EditReplaceSel(edit, "Hello");
  platform::EditSetSel(edit, 1, 3);
  platform::SetWindowCaption(other_, "Caption");
  // Other kinds of note may come in between, so only the text notes are counted. There is one for
  // each of the three calls: a changed selection is told as a text change too, although the
  // characters stay the same.
  std::vector<Note> texts;
  for (const Note& n : notes_) {
    if (n.what == "text") texts.push_back(n);
  }
  EXPECT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts.back().window, other_);

  notes_.clear();
  // The clock stands at 0, so a period is also the first due time. The 20 ms timer takes over from
  // the 30 ms one, and destroying its window removes it, which brings 30 back without any call to
  // KillTimer.
  platform::SetTimer(child_, 5, 30);
  platform::SetTimer(other_, 6, 20);
  platform::DestroyWindow(other_);
  std::vector<int32_t> dues;
  for (const Note& n : notes_) {
    if (n.what == "timer") dues.push_back(n.area.right);
  }
  EXPECT_EQ(dues, (std::vector<int32_t>{30, 20, 30})) << "the earliest timer after each change";
  EXPECT_EQ(notes_.back().what, "timer");
  const std::vector<std::string> kinds = Kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "destroyed"), 1);
  platform::KillTimer(child_, 5);
  EXPECT_EQ(notes_.back().area.right, -1) << "no timer left";
}

// The left value of 1 shows that IsWindow was still true for both windows during their notes, so a
// view can still look a window up while it drops its mirror. A child goes before its parent, and
// the sibling other_ is left alone.
TEST_F(ModelView, DestroyingTellsChildrenFirstWhileTheyStillExist) {
  platform::WindowCreateParams p;
  p.parent = child_;
  p.style = 0x50000000;
  p.rect = {0, 0, 10, 10};
  const WindowHandle inner = platform::MakeWindow(p);
  notes_.clear();
  platform::DestroyWindow(child_);
  const std::vector<Note> expected = {{"destroyed", inner, {1, 0, 0, 0}}, {"destroyed", child_, {1, 0, 0, 0}}};
  EXPECT_EQ(notes_, expected);
  EXPECT_FALSE(platform::IsWindow(inner));
  EXPECT_TRUE(platform::IsWindow(other_));
}

}  // namespace
