// The window model: the record of every window, shared by every view that
// shows windows on Linux (headless, GTK). It implements the window system's
// calls (windows_system.h) with every semantic the run time relies on: ids
// never reused, stale handles refused, fixed frame metrics, synchronous move,
// size and paint notifications, retained 32-bit client surfaces, z-order,
// focus and the active window, enabled and visible state, edits, buttons and
// statics, the timer queue and the key state.
//
// Events from outside come in through one entry point, the input calls below:
// a mouse button at a point of a top-level window (the model's own hit test
// picks the window, as a real mouse does), a key down or up, a typed
// character, and time advanced to a given millisecond. A view (window_view.h)
// is told of every change and mirrors it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/timers.h"
#include "platform/window_model/window_surface.h"
#include "platform/window_model/window_view.h"
#include "platform/windows_controls.h"
#include "platform/windows_handler.h"
#include "platform/windows_system.h"

namespace platform {

// Modifier keys held during one input event.
inline constexpr uint32_t kModShift = 0x1;
inline constexpr uint32_t kModControl = 0x2;

enum class MouseButton { kLeft, kRight };

inline bool IsButtonKind(WindowKind kind) { return kind == WindowKind::kPushButton || kind == WindowKind::kBitmapButton; }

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

// One window of the model. Views read these; only the model writes them.
struct ModelWindow {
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

class WindowModel : public WindowSystem {
 public:
  explicit WindowModel(std::unique_ptr<WindowView> view);
  // Drops every window without calling a handler: at this point handlers may be gone.
  ~WindowModel() override;
  std::string_view Name() const override { return view_->Name(); }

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
  uint64_t TimerClockMs() const override { return now_; }
  int16_t GetKeyState(uint32_t virtual_key) const override;
  // On the virtual clock: runs it timer by timer until done() or max_ms (with
  // no timer left, the clock still moves to the end); on real time: the view's loop.
  bool RunEvents(uint32_t max_ms, const std::function<bool()>& done) override;

  // --- Input: the one way events from outside reach the windows -------------
  //
  // The modifiers given with an event (kModShift, kModControl) are what the
  // key state reports while the event is delivered; afterwards the shift and
  // control keys are as their own KeyDown and KeyUp left them. Each call
  // returns false when the event reached no window that takes input.

  // A mouse button went down or up at a point of a top-level window's client
  // area. The deepest visible, enabled window under the point gets it (statics
  // let it through to what lies beneath them); a
  // left press on a button presses it and the release clicks it when the
  // pointer is still on it; a left press on an edit gives the edit the focus
  // and places its caret. The button's key is down from MouseDown to MouseUp.
  bool MouseDown(WindowHandle top_level, Point client_point, MouseButton button, uint32_t modifiers);
  bool MouseUp(WindowHandle top_level, Point client_point, MouseButton button, uint32_t modifiers);
  // A key went down (OnKeyDown at the focus window, then an edit's own
  // handling of the key) or up (it is up in the key state from then on).
  bool KeyDown(uint32_t virtual_key, uint32_t modifiers);
  bool KeyUp(uint32_t virtual_key, uint32_t modifiers);
  // A character was typed (a code page 1252 byte): OnChar at the window that
  // got the key that typed it while that key is down, else at the focus
  // window; then an edit's own handling of it.
  bool TypeCharacter(uint8_t character, uint32_t modifiers);
  // The clock has reached now_ms (it never goes back): pending paints are
  // delivered, then each timer due by then fires once, in order of due time,
  // and comes due again one period after now_ms, as timer messages of a busy
  // message queue coalesce. Returns the number of timer messages delivered.
  uint32_t AdvanceTime(uint64_t now_ms);

  // --- For the clock that drives the model and for views ---------------------

  // Delivers one timer message: the earliest timer due at or before limit
  // (ties in the order they were set); the clock moves to its due time if it
  // was earlier, and the timer comes due again one period after that. The
  // next due time is set before the handler runs, so that a nested loop in it
  // sees the timer come due again. False when none is due by then.
  bool DeliverNextTimer(uint64_t limit);
  std::optional<uint64_t> NextTimerDue() const;
  // Paints every visible window whose update area is not empty (windows in the
  // order they were made), as a message loop does when nothing else is queued.
  void DispatchPendingPaints();

  WindowView& View() { return *view_; }
  const WindowView& View() const { return *view_; }
  // The record of a window; null for a stale handle.
  const ModelWindow* WindowRecord(WindowHandle window) const { return Find(window); }
  // The top-level windows from the top of the z-order to the bottom.
  const std::vector<uintptr_t>& TopLevelIds() const { return top_level_; }
  // Where the window's client area starts on the screen, and its size.
  Point ClientOrigin(const ModelWindow& w) const { return ClientOriginOnScreen(w); }
  Size ClientSize(const ModelWindow& w) const;
  static WindowHandle Handle(uintptr_t id) { return reinterpret_cast<WindowHandle>(id); }

  // --- Test support: messages straight to a window, and inspection ----------

  // The messages of a click (button down, then up) delivered to the window
  // itself, whatever covers it; the point is in its client coordinates.
  bool SendClick(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers);
  // Presses a button (it shows its down picture) or releases it; releasing a
  // pressed button clicks it.
  bool PressButton(WindowHandle button);
  bool ReleaseButton(WindowHandle button);
  void SetKeyDown(uint32_t virtual_key, bool down);
  void ReleaseAllKeys();
  int32_t PaintCount(WindowHandle window) const;
  Rect LastPaintRect(WindowHandle window) const;
  uint32_t TimerPeriod(WindowHandle window, uint32_t timer_id) const;
  void DestroyAllWindows();

 private:
  struct Timer {
    uintptr_t window = 0;
    uint32_t id = 0;
    uint32_t period = 0;
    uint64_t due = 0;
    uint64_t order = 0;  // when it was set: ties of due time go in this order
  };
  using Window = ModelWindow;

  Window* Find(WindowHandle window);
  const Window* Find(WindowHandle window) const;
  Window* FindId(uintptr_t id);
  const Window* FindId(uintptr_t id) const;
  Window* FindEdit(WindowHandle window);
  const Window* FindEdit(WindowHandle window) const;
  static WindowHandle Handle(const Window& w) { return Handle(w.id); }

  std::vector<uintptr_t>& Siblings(const Window& w);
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
  // A button went down or came up: it shows so.
  void ButtonPressChanged(Window& w);
  void TimersChanged();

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

  // Input.
  // The window a mouse event at a point of a top-level client area reaches,
  // and the point in its client coordinates; 0 for none.
  uintptr_t MouseTarget(uintptr_t top_level, Point point, Point* client_point) const;
  uintptr_t MouseTargetIn(const Window& w, Point point, Point* client_point) const;
  bool DeliverMouseDown(uintptr_t target, Point point, MouseButton button, uint32_t modifiers);
  // Ends a press of the left button on a button window; clicks it when the release is on it.
  void EndButtonPress(bool on_button);
  void NotifyCommand(uintptr_t button_id);
  bool DeliverChar(uintptr_t target, uint8_t character, uint32_t modifiers);

  std::unique_ptr<WindowView> view_;
  std::map<uintptr_t, std::unique_ptr<Window>> windows_;
  std::vector<uintptr_t> top_level_;  // top of the z-order first
  uintptr_t focus_ = 0;
  uintptr_t active_ = 0;
  uintptr_t pressed_button_ = 0;  // the button a left press went to, until the release
  uint32_t key_ = 0;              // the last key that went down
  uintptr_t key_window_ = 0;      // the window that got it, while it is down
  bool paints_pending_ = false;  // an update area may be waiting for its paint
  std::vector<Timer> timers_;
  uint64_t timer_order_ = 0;
  uint64_t now_ = 0;
  uint32_t minimum_period_ = kDefaultMinimumTimerPeriod;
  std::array<bool, 256> keys_{};
};

// The current window system as a window model; null when the backend is not
// one (a platform's own window system).
WindowModel* CurrentWindowModel();

}  // namespace platform
