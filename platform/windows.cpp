// The window calls, each handed to the current window system.
#include "platform/windows.h"

#include "platform/timers.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"
#include "platform/windows_system.h"

namespace platform {
namespace {

// Gives callers plain functions over whichever window system is current. Nearly every function
// passes its arguments on and returns the answer unchanged, so checks and state belong to that
// system. It is looked up again on each call and not kept here. The exceptions are WindowFrame,
// which works out frame widths from style bits alone, and MakeTopLevelWindow, which builds the
// creation parameters itself.
WindowSystem& Sys() { return CurrentWindowSystem(); }

}  // namespace

// Gives the space between a window's outer rectangle and its client area on each side. The cases
// exclude each other and the first match wins, so a caption outranks a dialog frame, and that
// outranks a plain border. With none of them, the insets keep their initial values.
FrameInsets WindowFrame(uint32_t style) {
  FrameInsets f;
  // The caption style is compared as a whole mask: a style holding only part of its bits must fall
  // through to the cases below.
  if ((style & kWsCaption) == kWsCaption) {
    // The caption's height is added to the top inset only; the other three sides get the bare
    // dialog frame.
    f = {kDialogFrameWidth, kDialogFrameWidth + kCaptionHeight, kDialogFrameWidth, kDialogFrameWidth};
  } else if (style & kWsDlgFrame) {
    f = {kDialogFrameWidth, kDialogFrameWidth, kDialogFrameWidth, kDialogFrameWidth};
  } else if (style & kWsBorder) {
    f = {kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
  }
  // Added to whatever the frame gave, so a scroll bar narrows the client area from the right even
  // in a window without a frame.
  if (style & kWsVScroll) f.right += kScrollBarWidth;
  return f;
}

WindowHandle MakeWindow(const WindowCreateParams& params) { return Sys().MakeWindow(params); }
WindowHandle MakeTopLevelWindow(int32_t client_width, int32_t client_height, std::string_view caption) {
  // Negative sides are refused here, before the window system is asked; zero is let through.
  if (client_width < 0 || client_height < 0) return nullptr;
  WindowCreateParams params;
  params.caption = std::string(caption);
  // Asks for no caption, border or scroll bar, so the client size can serve directly as the
  // window's rectangle.
  params.style = kWsPopup | kWsVisible;
  params.rect = {0, 0, client_width, client_height};
  return Sys().MakeWindow(params);
}
bool DestroyWindow(WindowHandle window) { return Sys().DestroyWindow(window); }
bool IsWindow(WindowHandle window) { return Sys().IsWindow(window); }
WindowHandle GetParent(WindowHandle window) { return Sys().GetParent(window); }
int32_t GetDlgCtrlID(WindowHandle window) { return Sys().GetDlgCtrlID(window); }
WindowHandle GetDlgItem(WindowHandle parent, int32_t id) { return Sys().GetDlgItem(parent, id); }
WindowKind GetWindowKind(WindowHandle window) { return Sys().GetWindowKind(window); }
WindowHandler* SetWindowHandler(WindowHandle window, WindowHandler* handler) {
  return Sys().SetWindowHandler(window, handler);
}
WindowHandler* GetWindowHandler(WindowHandle window) { return Sys().GetWindowHandler(window); }

bool SetWindowCaption(WindowHandle window, std::string_view text) { return Sys().SetWindowCaption(window, text); }
// The text comes back as a string of the caller's own, so it stays usable after the caption
// changes or the window goes.
std::string GetWindowCaption(WindowHandle window) { return Sys().GetWindowCaption(window); }
int32_t GetWindowField(WindowHandle window, int index) { return Sys().GetWindowField(window, index); }
int32_t SetWindowField(WindowHandle window, int index, int32_t value) {
  return Sys().SetWindowField(window, index, value);
}
// Fields travel as signed 32-bit values; the cast back to unsigned keeps every bit, so a style
// with its top bit set can be tested with masks as usual.
uint32_t GetWindowStyle(WindowHandle window) { return static_cast<uint32_t>(GetWindowField(window, kGwlStyle)); }
uint32_t GetWindowExStyle(WindowHandle window) { return static_cast<uint32_t>(GetWindowField(window, kGwlExStyle)); }

bool GetWindowRect(WindowHandle window, Rect* rect) { return Sys().GetWindowRect(window, rect); }
bool GetClientRect(WindowHandle window, Rect* rect) { return Sys().GetClientRect(window, rect); }
bool ScreenToClient(WindowHandle window, Point* point) { return Sys().ScreenToClient(window, point); }
bool ClientToScreen(WindowHandle window, Point* point) { return Sys().ClientToScreen(window, point); }
// Unlike MakeTopLevelWindow, this does not check the width and height before passing them on.
bool MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
  return Sys().MoveWindow(window, x, y, width, height, repaint);
}
bool SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags) {
  return Sys().SetWindowPos(window, insert_after, x, y, width, height, flags);
}
bool BringWindowToTop(WindowHandle window) { return Sys().BringWindowToTop(window); }
// The list is the caller's own, so a loop over it is not upset when windows are made or destroyed
// on the way. A handle in it may then be out of date, which IsWindow can tell.
std::vector<WindowHandle> GetChildWindows(WindowHandle parent) { return Sys().GetChildWindows(parent); }
WindowHandle ChildWindowFromPoint(WindowHandle window, Point client_point) {
  return Sys().ChildWindowFromPoint(window, client_point);
}

bool ShowWindow(WindowHandle window, bool show) { return Sys().ShowWindow(window, show); }
bool IsWindowVisible(WindowHandle window) { return Sys().IsWindowVisible(window); }
bool EnableWindow(WindowHandle window, bool enable) { return Sys().EnableWindow(window, enable); }
bool IsWindowEnabled(WindowHandle window) { return Sys().IsWindowEnabled(window); }
WindowHandle SetFocus(WindowHandle window) { return Sys().SetFocus(window); }
WindowHandle GetFocus() { return Sys().GetFocus(); }
WindowHandle SetActiveWindow(WindowHandle window) { return Sys().SetActiveWindow(window); }
WindowHandle GetActiveWindow() { return Sys().GetActiveWindow(); }

bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
  return Sys().InvalidateRect(window, rect, erase);
}
bool ValidateRect(WindowHandle window, const Rect* rect) { return Sys().ValidateRect(window, rect); }
bool GetUpdateRect(WindowHandle window, Rect* rect) { return Sys().GetUpdateRect(window, rect); }
bool UpdateWindow(WindowHandle window) { return Sys().UpdateWindow(window); }
bool RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags) {
  return Sys().RedrawWindow(window, rect, flags);
}
// The returned PaintInfo is the caller's to keep until it is handed to EndPaint for the same
// window; nothing is remembered here between the two calls.
PaintInfo BeginPaint(WindowHandle window) { return Sys().BeginPaint(window); }
void EndPaint(WindowHandle window, const PaintInfo& info) { Sys().EndPaint(window, info); }
Bitmap* WindowSurface(WindowHandle window) { return Sys().WindowSurface(window); }

bool EditSetLimitText(WindowHandle edit, int32_t limit) { return Sys().EditSetLimitText(edit, limit); }
int32_t EditGetLimitText(WindowHandle edit) { return Sys().EditGetLimitText(edit); }
bool EditSetSel(WindowHandle edit, int32_t start, int32_t end) { return Sys().EditSetSel(edit, start, end); }
bool EditGetSel(WindowHandle edit, int32_t* start, int32_t* end) { return Sys().EditGetSel(edit, start, end); }
int32_t EditGetCaret(WindowHandle edit) { return Sys().EditGetCaret(edit); }
// The text is passed on as a view without a copy, so its characters must stay alive and unchanged
// until the call returns.
bool EditReplaceSel(WindowHandle edit, std::string_view text) { return Sys().EditReplaceSel(edit, text); }
bool EditScrollCaret(WindowHandle edit) { return Sys().EditScrollCaret(edit); }
bool EditSetReadOnly(WindowHandle edit, bool read_only) { return Sys().EditSetReadOnly(edit, read_only); }
bool EditIsReadOnly(WindowHandle edit) { return Sys().EditIsReadOnly(edit); }
// Takes the rectangle by reference, so there is always one to set, while EditGetRect fills one
// through a pointer.
bool EditSetRectNP(WindowHandle edit, const Rect& rect) { return Sys().EditSetRectNP(edit, rect); }
bool EditGetRect(WindowHandle edit, Rect* rect) { return Sys().EditGetRect(edit, rect); }
int32_t EditGetLineCount(WindowHandle edit) { return Sys().EditGetLineCount(edit); }
int32_t EditGetFirstVisibleLine(WindowHandle edit) { return Sys().EditGetFirstVisibleLine(edit); }
int32_t EditGetVisibleLineCount(WindowHandle edit) { return Sys().EditGetVisibleLineCount(edit); }
int32_t EditLineFromChar(WindowHandle edit, int32_t position) { return Sys().EditLineFromChar(edit, position); }
bool ShowScrollBar(WindowHandle window, bool show) { return Sys().ShowScrollBar(window, show); }
bool IsScrollBarShown(WindowHandle window) { return Sys().IsScrollBarShown(window); }
bool IsScrollBarActive(WindowHandle window) { return Sys().IsScrollBarActive(window); }
bool ClickButton(WindowHandle button) { return Sys().ClickButton(button); }
bool SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps) {
  return Sys().SetButtonBitmaps(button, bitmaps);
}
bool SizeButtonToContent(WindowHandle button) { return Sys().SizeButtonToContent(button); }
ButtonImage GetButtonImage(WindowHandle button) { return Sys().GetButtonImage(button); }

// The window model answers -128 for a key that is down and 0 otherwise, so callers should test the
// sign or the high bit and not compare with 1.
int16_t GetKeyState(uint32_t virtual_key) { return Sys().GetKeyState(virtual_key); }

}  // namespace platform
