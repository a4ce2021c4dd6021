// The Win32 window system behind the platform's window calls: real windows
// and controls of Windows, messages routed to the handlers, the surfaces the
// software graphics draw into shown on the screen, bitmap buttons, timers and
// windows of a host's that the system stands in front of. Needs a display
// (under Wine, an X server).
#include "platform/win32/win32_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_handler.h"
#include "platform/windows_input.h"

namespace {

using platform::WindowHandle;

// The platform's handle is the HWND itself under another type, so this is only a cast in either
// direction and looks nothing up.
HWND Native(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// Records the messages its windows get.
struct Recorder : platform::WindowHandler {
  // In order of arrival, as short texts. Only the messages overridden below are recorded, so an
  // exact comparison is not upset by paints or activation.
  std::vector<std::string> events;
  // The return value of OnChar: true keeps the character from the control, false passes it on.
  bool take_chars = true;

  bool OnTimer(WindowHandle, uint32_t id) override {
    events.push_back("timer " + std::to_string(id));
    return true;
  }
  bool OnLButtonDown(WindowHandle, uint32_t flags, platform::Point point) override {
    events.push_back("left " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    return true;
  }
  bool OnKeyDown(WindowHandle, uint32_t key, uint32_t, uint32_t) override {
    events.push_back("key " + std::to_string(key));
    return true;
  }
  bool OnChar(WindowHandle, uint32_t character, uint32_t, uint32_t) override {
    events.push_back("char " + std::to_string(character));
    return take_chars;
  }
  bool OnCommand(WindowHandle, int32_t id, uint32_t code, WindowHandle) override {
    events.push_back("command " + std::to_string(id) + " " + std::to_string(code));
    return true;
  }
  // The caption can still be read at this point, which lets a test see which window went. False
  // leaves the message to the usual handling.
  bool OnDestroy(WindowHandle window) override {
    events.push_back("destroy " + platform::GetWindowCaption(window));
    return false;
  }
};

// The window system is process-wide, so each test installs the Win32 one before it makes its first
// window and hands the headless one back at the end.
class Win32Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetWindowSystem(platform::win32::MakeWindowSystem());
    top_ = platform::MakeTopLevelWindow(300, 200, "top");
    ASSERT_NE(top_, nullptr);
  }
  // Without this, later tests in the same process would open real windows.
  void TearDown() override { platform::SelectWindowSystem("headless"); }

  // Makes a visible child of top_. The child style is not passed in; the system adds it because
  // there is a parent, as the first test checks.
  WindowHandle Child(platform::WindowKind kind, const char* caption, platform::Rect rect, int32_t id,
                     platform::WindowHandler* handler, uint32_t style = 0) {
    platform::WindowCreateParams params;
    params.kind = kind;
    params.caption = caption;
    params.style = platform::kWsVisible | style;
    params.rect = rect;
    params.parent = top_;
    params.id = id;
    params.handler = handler;
    return platform::MakeWindow(params);
  }

  // Dispatches the messages waiting now (and paints).
  static void Pump() {
    // A null window takes the messages of every window of this thread. PeekMessage does not wait,
    // so the loop ends as soon as the queue is empty.
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }

  // The colour the screen shows at a point of a window's client area.
  static platform::Color ScreenPixel(WindowHandle window, int x, int y) {
    // Reads from the window's own device context and not from the platform's surface, so it proves
    // what has really reached the screen.
    const HDC dc = ::GetDC(Native(window));
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(Native(window), dc);
    // COLORREF keeps red in the lowest byte, while the platform's colours have it in the highest.
    // Without taking the parts out, the red 0xFF0000 would be compared as 0x0000FF, which is blue.
    return platform::MakeColor(GetRValue(color), GetGValue(color), GetBValue(color));
  }

  WindowHandle top_ = nullptr;
};

TEST_F(Win32Windows, WindowsAreWindowsOfWindowsWithTheirIdsAndTexts) {
  Recorder recorder;
  // The rectangle gives edges and not a size: 10 to 110 and 20 to 70 make the client area of 100
  // by 50 that is expected below.
  const WindowHandle child = Child(platform::WindowKind::kGeneric, "Caf\xE9 \x80", {10, 20, 110, 70}, 1001, &recorder);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(::IsWindow(Native(child)));
  EXPECT_EQ(platform::GetParent(child), top_);
  EXPECT_EQ(platform::GetParent(top_), nullptr);
  EXPECT_EQ(platform::GetDlgCtrlID(child), 1001);
  EXPECT_EQ(platform::GetDlgItem(top_, 1001), child);
  EXPECT_EQ(platform::GetWindowCaption(child), "Caf\xE9 \x80");  // code page 1252 both ways
  wchar_t wide[16] = {};
  ::GetWindowTextW(Native(child), wide, 16);
  // Asking Windows directly shows that the title is stored as Unicode: byte 0x80 has become
  // U+20AC. The round trip through the platform alone would not reveal a wrong conversion.
  EXPECT_EQ(std::wstring(wide), L"Caf\u00E9 \u20AC");
  EXPECT_EQ(platform::GetWindowStyle(child) & (platform::kWsChild | platform::kWsVisible),
            platform::kWsChild | platform::kWsVisible);
  platform::Rect client;
  ASSERT_TRUE(platform::GetClientRect(child, &client));
  EXPECT_EQ(client, (platform::Rect{0, 0, 100, 50}));
  EXPECT_EQ(platform::GetChildWindows(top_), std::vector<WindowHandle>{child});

  // A handle value that no window is expected to have. The calls must answer false or empty for
  // it.
  const WindowHandle forged = reinterpret_cast<WindowHandle>(uintptr_t{0x7FFF0});
  EXPECT_FALSE(platform::IsWindow(forged));
  EXPECT_EQ(platform::GetWindowCaption(forged), "");
  EXPECT_TRUE(platform::DestroyWindow(top_));
  EXPECT_FALSE(platform::IsWindow(child));
  // Destroying the parent takes the child with it. top_ has no handler, so the child's message is
  // the only one recorded.
  EXPECT_EQ(recorder.events, std::vector<std::string>{"destroy Caf\xE9 \x80"});
}

TEST_F(Win32Windows, MessagesReachTheHandlerAndWhatItLeavesGoesToTheControl) {
  Recorder recorder;
  const WindowHandle pane = Child(platform::WindowKind::kGeneric, "pane", {0, 0, 100, 100}, 1, &recorder);
  ::SendMessageW(Native(pane), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(12, 34));
  ::SendMessageW(Native(pane), WM_KEYDOWN, VK_LEFT, 1);
  ::SendMessageW(Native(pane), WM_CHAR, 0x20AC, 1);  // the euro sign: byte 0x80 of 1252
  // The flags are passed on as they come: MK_LBUTTON (1) plus MK_CONTROL (8) is 9. VK_LEFT is 37,
  // and the euro sign arrives as its code page byte, 128.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"left 9 12,34", "key 37", "char 128"}));

  // An edit takes the characters its handler leaves to it.
  Recorder edit_recorder;
  const WindowHandle edit =
      Child(platform::WindowKind::kEdit, "", {0, 100, 200, 150}, 2, &edit_recorder, platform::kEsMultiline);
  ASSERT_EQ(platform::GetWindowKind(edit), platform::WindowKind::kEdit);
  // The handler sees both characters, but only 'a' is left to the edit. 'b' is taken by the
  // handler, so the text stays "a" while both events are recorded.
  edit_recorder.take_chars = false;
  ::SendMessageW(Native(edit), WM_CHAR, 'a', 1);
  edit_recorder.take_chars = true;
  ::SendMessageW(Native(edit), WM_CHAR, 'b', 1);
  EXPECT_EQ(platform::GetWindowCaption(edit), "a");
  EXPECT_EQ(edit_recorder.events, (std::vector<std::string>{"char 97", "char 98"}));

  // A push button's click is its parent's command.
  Recorder parent;
  platform::SetWindowHandler(top_, &parent);
  // The button has no handler of its own. Its click goes to top_ as a command with id 1010 and
  // code 0 (BN_CLICKED).
  const WindowHandle button = Child(platform::WindowKind::kPushButton, "OK", {200, 0, 250, 30}, 1010, nullptr);
  EXPECT_TRUE(platform::ClickButton(button));
  platform::EnableWindow(button, false);
  // The call returns true here as well, so its result only tells that the window is a button. The
  // single event below shows that the second click had no effect.
  EXPECT_TRUE(platform::ClickButton(button));  // a disabled button says nothing
  EXPECT_EQ(parent.events, std::vector<std::string>{"command 1010 0"});
  // top_ lives on until after the test body, but the recorder is a local, so the handler is taken
  // off before the recorder goes.
  platform::SetWindowHandler(top_, nullptr);
}

TEST_F(Win32Windows, EditOperationsAreThoseOfTheEditControl) {
  const WindowHandle edit = Child(platform::WindowKind::kEdit, "", {0, 0, 200, 100}, 3, nullptr,
                                  platform::kEsMultiline | platform::kEsAutoVScroll | platform::kEsWantReturn);
  // A line break counts as two characters: "Hello" (5), "\r\n" (2) and "world" (5) fill the limit
  // of 12 exactly, and the rest is dropped.
  ASSERT_TRUE(platform::EditSetLimitText(edit, 12));
  EXPECT_EQ(platform::EditGetLimitText(edit), 12);
  ASSERT_TRUE(platform::EditReplaceSel(edit, "Hello\r\nworld, and more"));
  EXPECT_EQ(platform::GetWindowCaption(edit), "Hello\r\nworld");  // what fits under the limit
  EXPECT_EQ(platform::EditGetLineCount(edit), 2);
  EXPECT_EQ(platform::EditLineFromChar(edit, 8), 1);
  ASSERT_TRUE(platform::EditSetSel(edit, 0, 5));
  // Starting at -1 makes it visible if the call returns true without setting the values.
  int32_t start = -1;
  int32_t end = -1;
  ASSERT_TRUE(platform::EditGetSel(edit, &start, &end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  // Replaces the selected "Hello", because the end of the selection, 5, is exclusive and leaves
  // the line break alone.
  platform::EditReplaceSel(edit, "Hi");
  EXPECT_EQ(platform::GetWindowCaption(edit), "Hi\r\nworld");
  EXPECT_FALSE(platform::IsScrollBarShown(edit));
  platform::ShowScrollBar(edit, true);
  EXPECT_TRUE(platform::IsScrollBarShown(edit));
  EXPECT_GE(platform::EditGetVisibleLineCount(edit), 1);
  // Edit calls on another kind of window do nothing.
  EXPECT_FALSE(platform::EditReplaceSel(top_, "x"));
}

TEST_F(Win32Windows, DrawingShowsOnTheScreenAndPaintsShowTheSurface) {
  const WindowHandle pane = Child(platform::WindowKind::kGeneric, "", {20, 20, 120, 100}, 4, nullptr);
  // The first paint is still waiting as a message, so it has to be dispatched before the screen
  // shows the surface.
  Pump();
  EXPECT_EQ(ScreenPixel(pane, 5, 5), platform::kWhite);  // a new surface is white
  {
    // The block closes the DC before the screen is read. No message is dispatched in between, so
    // the red below cannot come from a paint. The rectangle covers x 0 to 49, which leaves the
    // point at 60 white.
    const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(pane);
    ASSERT_NE(dc, nullptr);
    platform::FillRect(*dc, {0, 0, 50, 40}, 0xFF0000);
  }
  EXPECT_EQ(ScreenPixel(pane, 10, 10), platform::Color{0xFF0000});  // at once, without a paint
  EXPECT_EQ(ScreenPixel(pane, 60, 10), platform::kWhite);
  // What the surface holds comes back when the window is painted again.
  platform::WindowSurface(pane)->SetPixel(70, 30, 0x0000FF);
  ::InvalidateRect(Native(pane), nullptr, TRUE);
  ::UpdateWindow(Native(pane));
  // This pixel was written straight into the surface, past any DC. InvalidateRect marks the window
  // and UpdateWindow paints it at once, without the message queue. The red filled in earlier has
  // to survive that paint as well.
  EXPECT_EQ(ScreenPixel(pane, 70, 30), platform::Color{0x0000FF});
  EXPECT_EQ(ScreenPixel(pane, 10, 10), platform::Color{0xFF0000});
}

TEST_F(Win32Windows, BitmapButtonsShowThePictureOfTheirState) {
  Recorder parent;
  platform::SetWindowHandler(top_, &parent);
  // The bitmap has to be changeable to be filled, and is then handed out as const. Each picture
  // has one colour, so one pixel tells which of them is shown.
  auto picture = [](platform::Color color) {
    auto bitmap = std::make_shared<platform::Bitmap>(20, 20, 32);
    bitmap->Fill(color);
    return std::shared_ptr<const platform::Bitmap>(bitmap);
  };
  platform::ButtonBitmaps bitmaps;
  bitmaps.up = picture(0x00FF00);
  bitmaps.down = picture(0x0000FF);
  bitmaps.disabled = picture(0x808080);
  const WindowHandle button =
      Child(platform::WindowKind::kBitmapButton, "", {10, 10, 30, 30}, 1005, nullptr, platform::kBsOwnerDraw);
  ASSERT_TRUE(platform::SetButtonBitmaps(button, bitmaps));
  ASSERT_TRUE(platform::SizeButtonToContent(button));
  platform::Rect client;
  platform::GetClientRect(button, &client);
  EXPECT_EQ(client, (platform::Rect{0, 0, 20, 20}));
  ::UpdateWindow(Native(button));
  EXPECT_EQ(platform::GetButtonImage(button), platform::ButtonImage::kUp);
  EXPECT_EQ(ScreenPixel(button, 5, 5), platform::Color{0x00FF00});
  // Disabling has to mark the button for painting by itself, since the test only calls
  // UpdateWindow, which does nothing when there is nothing to paint.
  platform::EnableWindow(button, false);
  ::UpdateWindow(Native(button));
  EXPECT_EQ(platform::GetButtonImage(button), platform::ButtonImage::kDisabled);
  EXPECT_EQ(ScreenPixel(button, 5, 5), platform::Color{0x808080});
  platform::EnableWindow(button, true);
  EXPECT_TRUE(platform::ClickButton(button));
  // Enabled again, the button reports its click to the parent just as a push button does.
  EXPECT_EQ(parent.events, std::vector<std::string>{"command 1005 0"});
  platform::SetWindowHandler(top_, nullptr);
}

TEST_F(Win32Windows, TimersComeAsMessagesOfTheWindow) {
  Recorder recorder;
  const WindowHandle pane = Child(platform::WindowKind::kGeneric, "", {0, 0, 10, 10}, 5, &recorder);
  EXPECT_EQ(platform::SetTimer(pane, 1002, 1), 1002u);
  // Id 0 is refused, and the refusal is the return value 0. A successful call returns the id it
  // was given.
  EXPECT_EQ(platform::SetTimer(pane, 0, 1), 0u);
  // Ends the wait after five seconds if no timer message comes. The unsigned subtraction stays
  // right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives 32.
  const DWORD start = ::GetTickCount();
  MSG message{};
  while (recorder.events.empty() && ::GetTickCount() - start < 5000) {
    // GetMessage would block while no message is there, and the time limit would then not be
    // looked at.
    if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&message);
    } else {
      ::Sleep(1);
    }
  }
  // The loop stops at the first event, so there is exactly one although the timer goes on until it
  // is killed.
  EXPECT_EQ(recorder.events, std::vector<std::string>{"timer 1002"});
  EXPECT_TRUE(platform::KillTimer(pane, 1002));
  EXPECT_EQ(platform::MinimumTimerPeriod(), platform::kDefaultMinimumTimerPeriod);
}

TEST_F(Win32Windows, AHostsWindowGetsItsOwnProcedureBackWithoutAHandler) {
  // This window is made with the plain Windows calls, so the platform first hears of it when a
  // handler is set.
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &::DefWindowProcW;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"KelpieTestHostWindow";
  ::RegisterClassW(&window_class);
  const HWND host = ::CreateWindowExW(0, L"KelpieTestHostWindow", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                      nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  // The procedure is read back through the same call as later on, so equal values mean that the
  // original is in place again.
  const LONG_PTR own = ::GetWindowLongPtrW(host, GWLP_WNDPROC);
  Recorder recorder;
  const WindowHandle handle = reinterpret_cast<WindowHandle>(host);
  // SetWindowHandler returns the handler that was there before: null the first time, and &recorder
  // when it is taken off.
  EXPECT_EQ(platform::SetWindowHandler(handle, &recorder), nullptr);
  EXPECT_NE(::GetWindowLongPtrW(host, GWLP_WNDPROC), own);
  ::SendMessageW(host, WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"key 65"});
  EXPECT_EQ(platform::SetWindowHandler(handle, nullptr), &recorder);
  EXPECT_EQ(::GetWindowLongPtrW(host, GWLP_WNDPROC), own);
  ::SendMessageW(host, WM_KEYDOWN, 'B', 1);
  // The second key reached only the host's own procedure, so the count stays at one.
  EXPECT_EQ(recorder.events.size(), 1u);
  ::DestroyWindow(host);
}

TEST_F(Win32Windows, OnlyASiblingCanBeTheWindowToGoBehind) {
  const WindowHandle a = Child(platform::WindowKind::kGeneric, "a", {0, 0, 50, 50}, 1, nullptr);
  const WindowHandle b = Child(platform::WindowKind::kGeneric, "b", {10, 10, 60, 60}, 2, nullptr);
  EXPECT_EQ(platform::GetChildWindows(top_), (std::vector<WindowHandle>{b, a}));  // the newest on top
  const uint32_t keep = platform::kSwpNoMove | platform::kSwpNoSize;
  // Puts b directly behind a. The two flags switch off moving and sizing, so the four zeros are
  // ignored.
  EXPECT_TRUE(platform::SetWindowPos(b, a, 0, 0, 0, 0, keep));
  EXPECT_EQ(platform::GetChildWindows(top_), (std::vector<WindowHandle>{a, b}));
  // top_ is the parent of b and not its sibling, so the call fails and the order stays as it is.
  EXPECT_FALSE(platform::SetWindowPos(b, top_, 0, 0, 0, 0, keep));
  EXPECT_TRUE(platform::BringWindowToTop(b));
  EXPECT_EQ(platform::GetChildWindows(top_), (std::vector<WindowHandle>{b, a}));
  EXPECT_EQ(platform::ChildWindowFromPoint(top_, {5, 5}), a);
  // The point (20, 20) lies in both windows, and the upper one, b, wins. (5, 5) lies in a alone,
  // and x = 400 is outside the 300 wide parent, which gives null.
  EXPECT_EQ(platform::ChildWindowFromPoint(top_, {20, 20}), b);
  EXPECT_EQ(platform::ChildWindowFromPoint(top_, {400, 5}), nullptr);
}

}  // namespace
