// cw_PositionWindow and cw_ResizeConversation on the headless windows: the
// place and size a program asked for are applied to the conversation window,
// and the window's own place and size can be taken as the stored ones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/conversation_manager.h"
#include "engine/run_time.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/messages.h"
#include "platform/rect.h"
#include "platform/windows.h"

namespace {

kpHWND Handle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

class ConversationWindow : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<const char*> tasks = {"main"};
    ASSERT_EQ(rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks.data(), 1, nullptr, 0), 0);
    conversation_ = kpLibraryRunTime()->GetConversationManager();
    ASSERT_NE(conversation_, nullptr);
    host_ = platform::MakeTopLevelWindow(493, 550);
    platform::WindowCreateParams params;
    params.style = platform::kWsVisible | platform::kWsBorder;
    params.rect = platform::MakeRect(5, 5, 105, 55);
    params.parent = host_;
    params.id = 1000;
    window_ = platform::MakeWindow(params);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    platform::DestroyWindow(host_);
    rt_CleanUpRunTime();
  }

  // The window's rectangle in the host's client coordinates (the host has no
  // frame and sits at the screen origin).
  platform::Rect WindowRect() const {
    platform::Rect r;
    EXPECT_TRUE(platform::GetWindowRect(window_, &r));
    return r;
  }
  platform::Rect ClientRect() const {
    platform::Rect r;
    EXPECT_TRUE(platform::GetClientRect(window_, &r));
    return r;
  }

  platform::MessageBoxRecorder boxes_;
  kpConversationManager* conversation_ = nullptr;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle window_ = nullptr;
};

TEST_F(ConversationWindow, PlaceCountsUpFromTheBottomOfTheHost) {
  conversation_->SetPlace(10, 20);
  cw_PositionWindow(Handle(window_));
  EXPECT_EQ(WindowRect(), platform::MakeRect(10, 480, 110, 530));
  EXPECT_FALSE(conversation_->IsPlacePending());
  // Applied once: moving the window by hand is not undone by the next call.
  platform::MoveWindow(window_, 0, 0, 100, 50, true);
  cw_PositionWindow(Handle(window_));
  EXPECT_EQ(WindowRect(), platform::MakeRect(0, 0, 100, 50));
}

TEST_F(ConversationWindow, SizeSetsTheClientAreaAndKeepsTheFrame) {
  conversation_->SetPlace(10, 20);
  conversation_->SetSize(300, 80);
  cw_PositionWindow(Handle(window_));
  // The place first (bottom edge at 530), then the size from the same top-left corner.
  EXPECT_EQ(ClientRect(), platform::MakeRect(0, 0, 300, 80));
  EXPECT_EQ(WindowRect(), platform::MakeRect(10, 480, 312, 562));
  EXPECT_FALSE(conversation_->IsSizePending());
}

TEST_F(ConversationWindow, AStaleHandleMovesNothingAndKeepsThePlacePending) {
  conversation_->SetPlace(10, 20);
  platform::WindowHandle gone = platform::MakeTopLevelWindow(10, 10);
  platform::DestroyWindow(gone);
  cw_PositionWindow(Handle(gone));
  cw_PositionWindow(nullptr);
  EXPECT_TRUE(conversation_->IsPlacePending());
  EXPECT_EQ(WindowRect(), platform::MakeRect(5, 5, 105, 55));
  cw_PositionWindow(Handle(window_));
  EXPECT_EQ(WindowRect(), platform::MakeRect(10, 480, 110, 530));
}

TEST_F(ConversationWindow, ResizeConversationTakesTheWindowsPlaceAndClientSize) {
  conversation_->SetPlace(1, 2);
  conversation_->SetSize(3, 4);
  platform::MoveWindow(window_, 40, 60, 202, 102, true);
  cw_ResizeConversation(Handle(window_));
  // left x, bottom y (the window's top on the screen), width and height of the client area.
  platform::Rect stored;
  conversation_->GetRect(&stored);
  EXPECT_EQ(stored.left, 40);
  EXPECT_EQ(stored.bottom, 60);
  EXPECT_EQ(stored.right - stored.left, 200);
  EXPECT_EQ(stored.bottom - stored.top, 100);
  // The pending requests are left as they were; a null window changes nothing.
  EXPECT_TRUE(conversation_->IsPlacePending());
  EXPECT_TRUE(conversation_->IsSizePending());
  cw_ResizeConversation(nullptr);
  platform::Rect again;
  conversation_->GetRect(&again);
  EXPECT_EQ(again, stored);
}

}  // namespace
