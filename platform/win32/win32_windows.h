// The window system of Windows behind the platform's window interface: every
// window is a real window of Windows (an HWND is the handle), the controls
// are Windows' own EDIT, BUTTON and STATIC, and timers, focus, z-order and
// key states are Windows'. What the interface adds is kept beside the
// windows: the handler of each window (messages are routed to it by a window
// procedure of ours, in front of the control's or the foreign window's own),
// each window's client surface that the software graphics draw into
// (presented with SetDIBitsToDevice in WM_PAINT and as soon as a drawing
// call has written it), and the pictures of bitmap buttons. Internal to the
// platform layer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/timers.h"
#include "platform/window_model/window_surface.h"
#include "platform/windows_controls.h"
#include "platform/windows_handler.h"
#include "platform/windows_system.h"

namespace platform::win32 {

class Win32WindowSystem : public WindowSystem {
 public:
  Win32WindowSystem();
  ~Win32WindowSystem() override;
  std::string_view Name() const override { return "win32"; }

  WindowHandle MakeWindow(const WindowCreateParams& params) override;
  bool DestroyWindow(WindowHandle window) override;
  bool IsWindow(WindowHandle window) const override;
  WindowHandle GetParent(WindowHandle window) const override;
  int32_t GetDlgCtrlID(WindowHandle window) const override;
  WindowHandle GetDlgItem(WindowHandle parent, int32_t id) const override;
  WindowKind GetWindowKind(WindowHandle window) const override;
  WindowHandler* SetWindowHandler(WindowHandle window, WindowHandler* handler) override;
  WindowHandler* GetWindowHandler(WindowHandle window) const override;

  bool SetWindowCaption(WindowHandle window, std::string_view text) override;
  std::string GetWindowCaption(WindowHandle window) const override;
  int32_t GetWindowField(WindowHandle window, int index) const override;
  int32_t SetWindowField(WindowHandle window, int index, int32_t value) override;

  bool GetWindowRect(WindowHandle window, Rect* rect) const override;
  bool GetClientRect(WindowHandle window, Rect* rect) const override;
  bool ScreenToClient(WindowHandle window, Point* point) const override;
  bool ClientToScreen(WindowHandle window, Point* point) const override;
  bool MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override;
  bool SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t flags) override;
  bool BringWindowToTop(WindowHandle window) override;
  std::vector<WindowHandle> GetChildWindows(WindowHandle parent) const override;
  WindowHandle ChildWindowFromPoint(WindowHandle window, Point client_point) const override;

  bool ShowWindow(WindowHandle window, bool show) override;
  bool IsWindowVisible(WindowHandle window) const override;
  bool EnableWindow(WindowHandle window, bool enable) override;
  bool IsWindowEnabled(WindowHandle window) const override;
  WindowHandle SetFocus(WindowHandle window) override;
  WindowHandle GetFocus() const override;
  WindowHandle SetActiveWindow(WindowHandle window) override;
  WindowHandle GetActiveWindow() const override;

  bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase) override;
  bool ValidateRect(WindowHandle window, const Rect* rect) override;
  bool GetUpdateRect(WindowHandle window, Rect* rect) const override;
  bool UpdateWindow(WindowHandle window) override;
  bool RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags) override;
  PaintInfo BeginPaint(WindowHandle window) override;
  void EndPaint(WindowHandle window, const PaintInfo& info) override;
  Bitmap* WindowSurface(WindowHandle window) override;
  void SurfaceWritten(WindowHandle window, const Rect& area) override;

  bool EditSetLimitText(WindowHandle edit, int32_t limit) override;
  int32_t EditGetLimitText(WindowHandle edit) const override;
  bool EditSetSel(WindowHandle edit, int32_t start, int32_t end) override;
  bool EditGetSel(WindowHandle edit, int32_t* start, int32_t* end) const override;
  int32_t EditGetCaret(WindowHandle edit) const override;
  bool EditReplaceSel(WindowHandle edit, std::string_view text) override;
  bool EditScrollCaret(WindowHandle edit) override;
  bool EditSetReadOnly(WindowHandle edit, bool read_only) override;
  bool EditIsReadOnly(WindowHandle edit) const override;
  bool EditSetRectNP(WindowHandle edit, const Rect& rect) override;
  bool EditGetRect(WindowHandle edit, Rect* rect) const override;
  int32_t EditGetLineCount(WindowHandle edit) const override;
  int32_t EditGetFirstVisibleLine(WindowHandle edit) const override;
  int32_t EditGetVisibleLineCount(WindowHandle edit) const override;
  int32_t EditLineFromChar(WindowHandle edit, int32_t position) const override;
  bool ShowScrollBar(WindowHandle window, bool show) override;
  bool IsScrollBarShown(WindowHandle window) const override;
  bool IsScrollBarActive(WindowHandle window) const override;
  bool ClickButton(WindowHandle button) override;
  bool SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps) override;
  bool SizeButtonToContent(WindowHandle button) override;
  ButtonImage GetButtonImage(WindowHandle button) const override;

  uint32_t SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) override;
  bool KillTimer(WindowHandle window, uint32_t timer_id) override;
  void SetMinimumTimerPeriod(uint32_t period_ms) override;
  uint32_t MinimumTimerPeriod() const override { return minimum_period_; }
  uint64_t TimerClockMs() const override;
  int16_t GetKeyState(uint32_t virtual_key) const override;
  // The thread's message loop for at most max_ms or until done().
  bool RunEvents(uint32_t max_ms, const std::function<bool()>& done) override;

  // The window procedure's work (every window with a record comes here).
  LRESULT Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // What the interface keeps beside a window of Windows.
  struct Record {
    WindowKind kind = WindowKind::kGeneric;
    bool made_here = false;      // made by MakeWindow (else a window of the host's)
    WNDPROC previous = nullptr;  // the procedure ours stands in front of (null: DefWindowProc)
    WindowHandler* handler = nullptr;
    Surface surface;
    ButtonBitmaps bitmaps;
    // Inside WM_PAINT: the paint begun by BeginPaint (the handler's or ours).
    bool painting = false;
    bool paint_begun = false;
    PAINTSTRUCT paint{};
  };

  Record* Find(HWND window);
  const Record* Find(HWND window) const;
  // The record of a window, made (our procedure put in front of the window's
  // own) for a window of the host's the first time it is needed.
  Record* Ensure(HWND window);
  // A window of that kind (an edit for the Edit calls), or null.
  HWND Control(WindowHandle window, WindowKind kind) const;
  void RegisterClassOnce();

  // The surface at the window's client size (kept when the size is the same).
  Bitmap* SizedSurface(HWND window, Record& record);
  // Copies the surface to the window's device context within the area.
  void Present(HWND window, Record& record, HDC dc, const RECT& area);
  LRESULT Paint(HWND window, Record& record, UINT message, WPARAM wparam, LPARAM lparam);
  bool DrawButton(const DRAWITEMSTRUCT& item);
  LRESULT CallPrevious(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  std::map<HWND, std::unique_ptr<Record>> records_;
  ATOM window_class_ = 0;
  uint32_t minimum_period_ = kDefaultMinimumTimerPeriod;
  uint64_t started_ms_ = 0;
};

// A new Win32 window system (not yet current).
std::unique_ptr<WindowSystem> MakeWindowSystem();

}  // namespace platform::win32
