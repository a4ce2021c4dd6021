// The headless window system's model (see headless_windows.h for the calls
// that drive it). Internal to the platform layer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_surface.h"
#include "platform/timers.h"
#include "platform/windows_controls.h"
#include "platform/windows_handler.h"
#include "platform/windows_system.h"

namespace platform::headless {

// One line of an edit's text after wrapping: [start, end) are its characters,
// next is where the following line starts (after a CR LF or a wrap).
struct EditLine {
  int32_t start = 0;
  int32_t end = 0;
  int32_t next = 0;
};

// Wraps a text as a multi-line edit does: lines break after CR LF, and when
// columns > 0 also at the last blank that fits in that many columns (or at the
// column when a word is longer). Always at least one line.
std::vector<EditLine> LayoutEditText(const std::string& text, int32_t columns);

struct Window {
  uintptr_t id = 0;
  WindowKind kind = WindowKind::kGeneric;
  std::string text;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  Rect rect;  // parent's client coordinates, or the screen for a top-level window
  uintptr_t parent = 0;
  std::vector<uintptr_t> children;  // top of the z-order first
  int32_t ctrl_id = 0;
  WindowHandler* handler = nullptr;
  bool destroying = false;

  Rect update;  // empty when valid
  bool erase = false;
  int32_t paint_count = 0;
  Rect last_paint;
  Surface surface;

  // Edit controls.
  int32_t limit = kEditDefaultLimit;
  int32_t anchor = 0;  // selection from anchor to caret
  int32_t caret = 0;
  bool format_set = false;
  Rect format;
  int32_t first_line = 0;

  // Buttons.
  ButtonBitmaps bitmaps;
  bool pressed = false;
};

class HeadlessWindowSystem : public WindowSystem {
 public:
  HeadlessWindowSystem();
  ~HeadlessWindowSystem() override;
  std::string_view Name() const override { return "headless"; }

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
  uint64_t TimerClockMs() const override { return now_; }
  int16_t GetKeyState(uint32_t virtual_key) const override;

  // Driving (headless_windows.h).
  bool Tick();
  uint32_t RunFor(uint32_t ms);
  void DispatchPendingPaints();
  void SetKeyDown(uint32_t virtual_key, bool down);
  void ReleaseAllKeys();
  bool KeyDown(uint32_t virtual_key, uint32_t modifiers);
  bool TypeChar(uint8_t character, uint32_t modifiers);
  bool PressKey(uint32_t virtual_key, uint32_t modifiers);
  bool Click(WindowHandle window, Point point, bool right, uint32_t modifiers);
  bool PressButton(WindowHandle button);
  bool ReleaseButton(WindowHandle button);
  int32_t PaintCount(WindowHandle window) const;
  Rect LastPaintRect(WindowHandle window) const;
  uint32_t TimerPeriod(WindowHandle window, uint32_t timer_id) const;
  std::optional<uint64_t> NextTimerDue() const;
  void DestroyAllWindows();

 private:
  struct Timer {
    uintptr_t window = 0;
    uint32_t id = 0;
    uint32_t period = 0;
    uint64_t due = 0;
    uint64_t order = 0;  // when it was set: ties of due time go in this order
  };

  Window* Find(WindowHandle window);
  const Window* Find(WindowHandle window) const;
  Window* FindId(uintptr_t id);
  Window* FindEdit(WindowHandle window);
  const Window* FindEdit(WindowHandle window) const;
  static WindowHandle Handle(uintptr_t id) { return reinterpret_cast<WindowHandle>(id); }
  static WindowHandle Handle(const Window& w) { return Handle(w.id); }

  std::vector<uintptr_t>& Siblings(const Window& w);
  Size ClientSize(const Window& w) const;
  Point ClientOriginOnScreen(const Window& w) const;
  bool TakesInput(const Window& w) const;  // visible and enabled, with every ancestor

  // Moves and sizes a window, sending OnMove/OnSize and invalidating as asked.
  bool Place(Window& w, const Rect& rect, bool repaint);
  // After a change of the client size: the surface and the edit's formatting rectangle follow.
  void ClientSizeChanged(Window& w);
  void Invalidate(Window& w, const Rect* rect, bool erase);
  void Paint(uintptr_t id);
  void PaintTree(uintptr_t id);
  void RenderButton(Window& w);

  // Edits.
  int32_t Columns(const Window& w) const;
  std::vector<EditLine> Lines(const Window& w) const;
  Rect FormatRect(const Window& w) const;
  int32_t VisibleLines(const Window& w) const;
  int32_t LineOf(const std::vector<EditLine>& lines, int32_t position) const;
  void ScrollToCaret(Window& w);
  void ClampFirstLine(Window& w);
  // Replaces the selection with the text; typed input is refused whole when it does not fit.
  bool InsertAtSelection(Window& w, std::string_view text, bool typed);
  void DefaultChar(Window& w, uint8_t character);
  void DefaultKey(Window& w, uint32_t virtual_key);
  void DefaultClick(Window& w, Point point);
  void SetCaret(Window& w, int32_t position, bool extend);

  // Delivers a timer message for the earliest timer due at or before limit; false when none.
  bool FireNextTimer(uint64_t limit);
  void NotifyCommand(uintptr_t button_id);
  bool DeliverChar(uintptr_t target, uint8_t character, uint32_t modifiers);

  std::map<uintptr_t, std::unique_ptr<Window>> windows_;
  std::vector<uintptr_t> top_level_;  // top of the z-order first
  uintptr_t focus_ = 0;
  uintptr_t active_ = 0;
  std::vector<Timer> timers_;
  uint64_t timer_order_ = 0;
  uint64_t now_ = 0;
  uint32_t minimum_period_ = kDefaultMinimumTimerPeriod;
  std::array<bool, 256> keys_{};
};

}  // namespace platform::headless
