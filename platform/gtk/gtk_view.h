// The desktop view's inside (see gtk_desktop.h). Internal to libkpgtk.so.
//
// Each top-level window of the model is a GtkWindow holding one GtkFixed, the
// canvas, whose draw handler draws every window of the tree in the model's
// z-order: frames and captions, client surfaces (shown where they are,
// through cairo image surfaces over the model's pixels), statics and push
// buttons. Only an edit has a widget of its own, a GtkTextView in a
// GtkScrolledWindow placed on the canvas; the canvas draws it in its turn of
// the z-order. All input is taken at the GtkWindow (a capture-phase gesture
// for the mouse, the key events) and handed to the model, whose hit test
// decides where it goes; GTK's widgets never handle it themselves.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/rect.h"
#include "platform/window_model/window_view.h"

namespace platform {
class WindowModel;
struct ModelWindow;
}  // namespace platform

namespace platform::gtk {

// A function as a GLib signal handler (the cast GLib's own macro makes, in
// the form the compiler accepts without a warning).
template <typename F>
GCallback AsCallback(F* function) {
  return reinterpret_cast<GCallback>(reinterpret_cast<void (*)()>(function));
}

class GtkView : public WindowView {
 public:
  GtkView();
  ~GtkView() override;
  GtkView(const GtkView&) = delete;
  GtkView& operator=(const GtkView&) = delete;

  std::string_view Name() const override { return "gtk"; }
  bool RunsRealTime() const override { return true; }
  void Attach(WindowModel& model) override;

  void WindowCreated(WindowHandle window) override;
  void WindowDestroyed(WindowHandle window) override;
  void GeometryChanged(WindowHandle window, const Rect& old_rect) override;
  void StackingChanged(WindowHandle window) override;
  void StateChanged(WindowHandle window) override;
  void TextChanged(WindowHandle window) override;
  void SurfaceWritten(WindowHandle window, const Rect& area) override;
  void FocusChanged(WindowHandle old_focus, WindowHandle new_focus) override;
  void NextTimerChanged(std::optional<uint64_t> due_ms) override;
  void PaintsPending() override;
  // GTK's own loop, for at most max_ms of real time or until done().
  bool RunEvents(WindowModel& model, uint32_t max_ms, const std::function<bool()>& done) override;
  // The same while the caller is busy: input is held until it is over (gtk_desktop.h's RunWhileBusy).
  bool RunBusy(uint32_t max_ms, const std::function<bool()>& done);

  // The view of the current window model, when it is this one.
  static GtkView* Current();

  // The model's clock: milliseconds of the monotonic clock since the view began.
  uint64_t Now() const;
  // Brings the model's clock to now (timers due by then fire), then the host's after-events handler.
  void CatchUp();
  void AfterEvents();

  // The GtkWindow that shows a top-level window of the model (for a message
  // box's owner); null when there is none.
  GtkWindow* WindowOf(WindowHandle window) const;
  GtkWindow* AnyWindow() const;

  void SetCloseHandler(std::function<void(WindowHandle)> handler) { close_handler_ = std::move(handler); }
  void SetAfterEventsHandler(std::function<void()> handler) { after_events_ = std::move(handler); }

 private:
  struct TopLevel {
    GtkWidget* window = nullptr;  // the GtkWindow
    GtkWidget* canvas = nullptr;  // the GtkFixed that draws the model's windows
    GtkIMContext* input_method = nullptr;
    GtkGesture* mouse = nullptr;
  };
  struct Edit {
    uintptr_t top_level = 0;
    GtkWidget* scroller = nullptr;  // the GtkScrolledWindow on the canvas
    GtkWidget* text_view = nullptr;
    std::string mirrored;  // the model's text as last shown
    int32_t caret = -1;    // and its selection
    int32_t anchor = -1;
  };

  const ModelWindow* Find(uintptr_t id) const;
  uintptr_t TopLevelOf(uintptr_t id) const;
  // The window's rectangle and its client area in its top-level's client coordinates.
  Rect CanvasRect(const ModelWindow& w) const;
  Rect CanvasClientRect(const ModelWindow& w) const;
  // Redraws that part of the top-level's canvas.
  void Redraw(uintptr_t top_level, const Rect& canvas_area) const;
  void RedrawWindow(const ModelWindow& w) const;

  void MakeTopLevel(const ModelWindow& w);
  void MakeEdit(const ModelWindow& w);
  void PlaceEdit(uintptr_t id);
  void MirrorEditText(uintptr_t id);

  // The canvas's draw handler and what it draws (gtk_draw.cpp).
  static gboolean OnDraw(GtkWidget* canvas, cairo_t* cr, gpointer view);
  void DrawTree(cairo_t* cr, const ModelWindow& w, const Rect& client_area, const Rect& clip) const;
  void DrawWindow(cairo_t* cr, const ModelWindow& w, const Rect& rect, const Rect& client) const;
  // Input (gtk_input.cpp).
  void ConnectInput(TopLevel& top, uintptr_t id);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer view);
  static void OnPressed(GtkGestureMultiPress* gesture, gint presses, gdouble x, gdouble y, gpointer view);
  static void OnReleased(GtkGestureMultiPress* gesture, gint presses, gdouble x, gdouble y, gpointer view);
  static void OnCommit(GtkIMContext* context, gchar* text, gpointer view);
  static gboolean OnFocusOut(GtkWidget* widget, GdkEventFocus* event, gpointer view);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer view);
  void Mouse(GtkGestureMultiPress* gesture, double x, double y, bool down);
  // Whether input waits: while busy, and after it until the held input has gone.
  bool Holding() const { return busy_ > 0 || (!held_input_.empty() && !replaying_); }
  // Hands an input event to the model now, or after the busy time.
  void Deliver(std::function<void()> event);
  static gboolean OnHeldInput(gpointer view);
  uintptr_t TopLevelOfWidget(GtkWidget* widget) const;

  // The timer source and the paint dispatch (gtk_view.cpp).
  static gboolean OnPaintsIdle(gpointer view);

  WindowModel* model_ = nullptr;
  gint64 start_us_ = 0;
  std::map<uintptr_t, TopLevel> top_levels_;
  std::map<uintptr_t, Edit> edits_;
  GSource* timer_source_ = nullptr;
  guint paints_idle_ = 0;
  std::function<void(WindowHandle)> close_handler_;
  std::function<void()> after_events_;
  int busy_ = 0;  // RunBusy calls under way
  std::deque<std::function<void()>> held_input_;
  bool replaying_ = false;  // the held input is being delivered
  guint held_idle_ = 0;
};

}  // namespace platform::gtk
