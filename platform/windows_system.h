// The window system behind the calls of platform/windows.h,
// windows_controls.h, windows_input.h and timers.h: one interface, one
// implementation per backend. On Linux the window model
// (platform/window_model/) implements it, shown by a view (headless, GTK); a
// platform's own window system may implement it directly. Each backend
// registers itself by name; one of them is the default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

namespace platform {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual std::string_view Name() const = 0;

  // Creation and identity.
  virtual WindowHandle MakeWindow(const WindowCreateParams& params) = 0;
  virtual bool DestroyWindow(WindowHandle window) = 0;
  virtual bool IsWindow(WindowHandle window) const = 0;
  virtual WindowHandle GetParent(WindowHandle window) const = 0;
  virtual int32_t GetDlgCtrlID(WindowHandle window) const = 0;
  virtual WindowHandle GetDlgItem(WindowHandle parent, int32_t id) const = 0;
  virtual WindowKind GetWindowKind(WindowHandle window) const = 0;
  virtual WindowHandler* SetWindowHandler(WindowHandle window, WindowHandler* handler) = 0;
  virtual WindowHandler* GetWindowHandler(WindowHandle window) const = 0;

  // Texts and styles.
  virtual bool SetWindowCaption(WindowHandle window, std::string_view text) = 0;
  virtual std::string GetWindowCaption(WindowHandle window) const = 0;
  virtual int32_t GetWindowField(WindowHandle window, int index) const = 0;
  virtual int32_t SetWindowField(WindowHandle window, int index, int32_t value) = 0;

  // Geometry.
  virtual bool GetWindowRect(WindowHandle window, Rect* rect) const = 0;
  virtual bool GetClientRect(WindowHandle window, Rect* rect) const = 0;
  virtual bool ScreenToClient(WindowHandle window, Point* point) const = 0;
  virtual bool ClientToScreen(WindowHandle window, Point* point) const = 0;
  virtual bool MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) = 0;
  virtual bool SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint32_t flags) = 0;
  virtual bool BringWindowToTop(WindowHandle window) = 0;
  virtual std::vector<WindowHandle> GetChildWindows(WindowHandle parent) const = 0;
  virtual WindowHandle ChildWindowFromPoint(WindowHandle window, Point client_point) const = 0;

  // State.
  virtual bool ShowWindow(WindowHandle window, bool show) = 0;
  virtual bool IsWindowVisible(WindowHandle window) const = 0;
  virtual bool EnableWindow(WindowHandle window, bool enable) = 0;
  virtual bool IsWindowEnabled(WindowHandle window) const = 0;
  virtual WindowHandle SetFocus(WindowHandle window) = 0;
  virtual WindowHandle GetFocus() const = 0;
  virtual WindowHandle SetActiveWindow(WindowHandle window) = 0;
  virtual WindowHandle GetActiveWindow() const = 0;

  // Painting.
  virtual bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase) = 0;
  virtual bool ValidateRect(WindowHandle window, const Rect* rect) = 0;
  virtual bool GetUpdateRect(WindowHandle window, Rect* rect) const = 0;
  virtual bool UpdateWindow(WindowHandle window) = 0;
  virtual bool RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags) = 0;
  virtual PaintInfo BeginPaint(WindowHandle window) = 0;
  virtual void EndPaint(WindowHandle window, const PaintInfo& info) = 0;
  // The window's client surface (32-bit, client size); null for a stale handle.
  virtual Bitmap* WindowSurface(WindowHandle window) = 0;
  // Pixels of the surface changed inside the area (client coordinates): a
  // backend that shows surfaces shows them there. The drawing calls tell it.
  virtual void SurfaceWritten(WindowHandle /*window*/, const Rect& /*area*/) {}

  // Controls.
  virtual bool EditSetLimitText(WindowHandle edit, int32_t limit) = 0;
  virtual int32_t EditGetLimitText(WindowHandle edit) const = 0;
  virtual bool EditSetSel(WindowHandle edit, int32_t start, int32_t end) = 0;
  virtual bool EditGetSel(WindowHandle edit, int32_t* start, int32_t* end) const = 0;
  virtual int32_t EditGetCaret(WindowHandle edit) const = 0;
  virtual bool EditReplaceSel(WindowHandle edit, std::string_view text) = 0;
  virtual bool EditScrollCaret(WindowHandle edit) = 0;
  virtual bool EditSetReadOnly(WindowHandle edit, bool read_only) = 0;
  virtual bool EditIsReadOnly(WindowHandle edit) const = 0;
  virtual bool EditSetRectNP(WindowHandle edit, const Rect& rect) = 0;
  virtual bool EditGetRect(WindowHandle edit, Rect* rect) const = 0;
  virtual int32_t EditGetLineCount(WindowHandle edit) const = 0;
  virtual int32_t EditGetFirstVisibleLine(WindowHandle edit) const = 0;
  virtual int32_t EditGetVisibleLineCount(WindowHandle edit) const = 0;
  virtual int32_t EditLineFromChar(WindowHandle edit, int32_t position) const = 0;
  virtual bool ShowScrollBar(WindowHandle window, bool show) = 0;
  virtual bool IsScrollBarShown(WindowHandle window) const = 0;
  virtual bool IsScrollBarActive(WindowHandle window) const = 0;
  virtual bool ClickButton(WindowHandle button) = 0;
  virtual bool SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps) = 0;
  virtual bool SizeButtonToContent(WindowHandle button) = 0;
  virtual ButtonImage GetButtonImage(WindowHandle button) const = 0;

  // Timers and keys.
  virtual uint32_t SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) = 0;
  virtual bool KillTimer(WindowHandle window, uint32_t timer_id) = 0;
  virtual void SetMinimumTimerPeriod(uint32_t period_ms) = 0;
  virtual uint32_t MinimumTimerPeriod() const = 0;
  virtual uint64_t TimerClockMs() const = 0;
  virtual int16_t GetKeyState(uint32_t virtual_key) const = 0;

  // The event loop, for a host that has none of its own: handles the window
  // system's events (input, paints, timers) for at most max_ms of its clock,
  // or until done() is true (asked before each event and at the end); returns
  // done(). A window system without a loop of its own handles nothing here.
  virtual bool RunEvents(uint32_t /*max_ms*/, const std::function<bool()>& done) { return done(); }
};

// The current window system; the default backend's is made on first use.
WindowSystem& CurrentWindowSystem();
// Replaces the current window system. The old one and its windows are gone,
// without any handler being called (handlers may no longer exist by then).
void SetWindowSystem(std::unique_ptr<WindowSystem> system);

// Backends by name. Each registers a factory when its library is loaded (the
// headless one, the default, with the platform library itself). One backend
// of a build registers itself as the default (a build whose own window
// system is the default registers the headless one as kOther, or leaves it
// out). A factory may give null when its backend cannot work here (no display).
using WindowSystemFactory = std::function<std::unique_ptr<WindowSystem>()>;
enum class WindowSystemRole { kOther, kDefault };
void RegisterWindowSystem(std::string name, WindowSystemFactory factory,
                          WindowSystemRole role = WindowSystemRole::kOther);
// Makes a new system of that name current; false (nothing changed) for an
// unknown name or a factory that gave none.
bool SelectWindowSystem(std::string_view name);

}  // namespace platform
