// The desktop view: what the model tells it, the windows and edit widgets it
// keeps, the timer source, the main loop and the view's registration.
#include "platform/gtk/gtk_view.h"

#include <glib-unix.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gtk/edit_mirror.h"
#include "platform/gtk/gtk_desktop.h"
#include "platform/gtk/gtk_message_box.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"
#include "platform/windows_system.h"

namespace platform::gtk {
namespace {

// The edit's look: a fixed-pitch font whose cells come near the model's
// metrics of an edit (8 by 16 pixels a character), so that the model's line
// wrapping and the text view's agree closely.
constexpr char kEditCss[] = "textview, textview text { font: 13px monospace; }";

// Set by Attach and cleared by the destructor; null in between, which the free functions below
// have to allow for.
GtkView*& TheView() {
  static GtkView* view = nullptr;
  return view;
}

// Whether Quit was asked since Run began (a busy caller's loop ends then too).
bool& QuitAsked() {
  // Stays true after Quit until the next Run, so a busy wait started in that time ends before its
  // first iteration.
  static bool asked = false;
  return asked;
}

// Iterates GTK's main context until done() or max_ms have passed; returns
// done(). A poll_ms other than 0 also wakes the loop that often, for a
// done() that another thread makes true.
// How often a busy caller's loop looks at what it waits for, usually another
// thread's doing (a sound's end).
constexpr guint kBusyPollMs = 5;

// done() is asked once before any waiting, so max_ms 0 is a plain test that runs no events. The
// limit is widened to 64 bits before it becomes microseconds: 200 ms gives an end 200000 after
// now, and the largest uint32_t does not overflow. A handler that runs long can carry the wait
// past the end, as time is looked at only between iterations.
bool IterateUntil(uint32_t max_ms, const std::function<bool()>& done, guint poll_ms) {
  const gint64 end = g_get_monotonic_time() + gint64{max_ms} * 1000;
  // Does nothing but make an iteration return. It has to continue, because a source that removed
  // itself would leave a stale id for g_source_remove below.
  const auto wake = [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; };
  // Wakes the loop at the end, should nothing else happen until then.
  const guint limit = g_timeout_add(max_ms, wake, nullptr);
  const guint poll = poll_ms != 0 ? g_timeout_add(poll_ms, wake, nullptr) : 0;
  bool finished = done();
  while (!finished && g_get_monotonic_time() < end) {
    // Blocks until some source is ready, so a done() changed by another thread goes unseen until
    // the next wake-up; that is what the poll source is for.
    g_main_context_iteration(nullptr, TRUE);
    finished = done();
  }
  g_source_remove(limit);
  if (poll != 0) g_source_remove(poll);
  return finished;
}

// Null until the first Run, then reused by every later one.
GMainLoop*& MainLoop() {
  static GMainLoop* loop = nullptr;
  return loop;
}

// --- The timer source: wakes when the model's next timer is due, never when none is set.

struct TimerSource {
  // Has to stay the first member: GLib allocates the whole struct but hands out a GSource pointer,
  // which the callbacks cast back to TimerSource.
  GSource source;
  GtkView* view;
  WindowModel* model;
};

// Tells whether a model timer is due and, for prepare, how long the loop may sleep. With a timer
// due at 1500 and Now() at 1480 the timeout is 20 and the answer false; at 1500 or later it is 0
// and true. Without a timer the timeout is -1, which puts no limit on the sleep.
bool TimerDue(GSource* source, gint* timeout) {
  auto* timer = reinterpret_cast<TimerSource*>(source);
  const std::optional<uint64_t> due = timer->model->NextTimerDue();
  if (!due) {
    if (timeout != nullptr) *timeout = -1;
    return false;
  }
  const uint64_t now = timer->view->Now();
  if (*due <= now) {
    if (timeout != nullptr) *timeout = 0;
    return true;
  }
  // Cut to INT_MAX, since GLib takes a gint; a longer wait just wakes early and asks again.
  if (timeout != nullptr) *timeout = static_cast<gint>(std::min<uint64_t>(*due - now, INT_MAX));
  return false;
}

gboolean TimerPrepare(GSource* source, gint* timeout) { return TimerDue(source, timeout) ? TRUE : FALSE; }
// Asked again after the wait, as the time has moved on and other sources may have changed the
// timers; there is no timeout to report at this point.
gboolean TimerCheck(GSource* source) { return TimerDue(source, nullptr) ? TRUE : FALSE; }
// Relies on CatchUp moving the model's due time past now; a timer still due would make the source
// ready again in the very next round.
gboolean TimerDispatch(GSource* source, GSourceFunc, gpointer) {
  reinterpret_cast<TimerSource*>(source)->view->CatchUp();
  return G_SOURCE_CONTINUE;
}

// The empty slot after dispatch is finalize: the source only borrows its view and model and has
// nothing to free.
GSourceFuncs kTimerFuncs = {TimerPrepare, TimerCheck, TimerDispatch, nullptr, nullptr, nullptr};

// Looks at the environment first, to tell a missing display from one that will not open; an empty
// variable counts as unset. gtk_init_check reports failure where gtk_init would end the program.
// error may be null.
bool OpenDisplay(std::string* error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    if (error != nullptr) *error = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    if (error != nullptr) {
      *error = std::string("cannot open the display ") + (x11 != nullptr && *x11 != '\0' ? x11 : wayland);
    }
    return false;
  }
  return true;
}

// The model owns the view, while the view gets only a plain pointer back through Attach. Null when
// no display opens.
std::unique_ptr<WindowSystem> MakeSystem(std::string* error) {
  if (!OpenDisplay(error)) return nullptr;
  return std::make_unique<WindowModel>(std::make_unique<GtkView>());
}

// Registered when the library is loaded; selected by name ("gtk").
struct Registrar {
  // Only the factory is stored here, so loading the library opens no display; that waits until the
  // system is asked for by name. The reason for a failure is dropped on this path, and Install is
  // the one that passes it on.
  Registrar() {
    RegisterWindowSystem("gtk", [] { return MakeSystem(nullptr); });
  }
} registrar;

}  // namespace

// The zero point of Now(), and so of the model's time.
GtkView::GtkView() : start_us_(g_get_monotonic_time()) {}

// The timer source and both idles hold a bare pointer to this view, so they are removed here
// before they could fire again. Edit widgets need no step of their own, as they sit inside a
// top-level window's canvas and go with it.
GtkView::~GtkView() {
  // Another view may have attached since; its registration is left alone.
  if (TheView() == this) TheView() = nullptr;
  if (timer_source_ != nullptr) {
    // Destroying detaches the source from the main context; the unref gives up the reference held
    // since g_source_new.
    g_source_destroy(timer_source_);
    g_source_unref(timer_source_);
  }
  if (paints_idle_ != 0) g_source_remove(paints_idle_);
  if (held_idle_ != 0) g_source_remove(held_idle_);
  for (auto& [id, top] : top_levels_) {
    if (top.mouse != nullptr) g_object_unref(top.mouse);
    if (top.input_method != nullptr) g_object_unref(top.input_method);
    if (top.window != nullptr) gtk_widget_destroy(top.window);
  }
}

// Has to come before any other use of the view, since model_ is set here and the methods below use
// it without a check.
void GtkView::Attach(WindowModel& model) {
  model_ = &model;
  TheView() = this;
  auto* source = reinterpret_cast<TimerSource*>(g_source_new(&kTimerFuncs, sizeof(TimerSource)));
  source->view = this;
  source->model = model_;
  timer_source_ = &source->source;
  // Ticks keep coming while a message box runs its own loop inside a tick,
  // as timer messages do inside a modal loop.
  g_source_set_can_recurse(timer_source_, TRUE);
  // A null context means the default one, which Run, message boxes and IterateUntil all iterate,
  // so timers go on in each of them.
  g_source_attach(timer_source_, nullptr);
}

GtkView* GtkView::Current() { return TheView(); }

// Milliseconds since construction, rounded down: 12900 microseconds give 12. The monotonic clock
// keeps changes of the system time from moving the timers.
uint64_t GtkView::Now() const { return static_cast<uint64_t>((g_get_monotonic_time() - start_us_) / 1000); }

// The model's time moves first, so the after-events handler sees the effects of timers that have
// just come due.
void GtkView::CatchUp() {
  model_->AdvanceTime(Now());
  AfterEvents();
}

void GtkView::AfterEvents() {
  if (after_events_) {
    std::function<void()> handler = after_events_;  // it may replace itself
    handler();
  }
}

const ModelWindow* GtkView::Find(uintptr_t id) const { return model_->WindowRecord(WindowModel::Handle(id)); }

// Climbs the parent links to the window without a parent, which may be the one given. Gives 0 when
// a record on the way is gone, and callers take that as an id no window has.
uintptr_t GtkView::TopLevelOf(uintptr_t id) const {
  const ModelWindow* w = Find(id);
  while (w != nullptr && w->parent != 0) w = Find(w->parent);
  return w == nullptr ? 0 : w->id;
}

// Canvas coordinates start at the top-level window's client origin. With that at (100, 50), a
// client origin of (130, 90) and a size of 80 by 20, the result is {30, 40, 110, 60}. Empty when
// no top-level window is found.
Rect GtkView::CanvasClientRect(const ModelWindow& w) const {
  const ModelWindow* top = Find(TopLevelOf(w.id));
  if (top == nullptr) return {};
  const Point origin = model_->ClientOrigin(w);
  const Point top_origin = model_->ClientOrigin(*top);
  const Size size = model_->ClientSize(w);
  const int32_t x = origin.x - top_origin.x;
  const int32_t y = origin.y - top_origin.y;
  return {x, y, x + size.cx, y + size.cy};
}

// The whole window, where CanvasClientRect gives its client area only. w.rect is relative to the
// parent's client area, so a left of 10 in a parent whose client starts at 30 becomes 40. A
// top-level window has nothing on the canvas beyond its client area.
Rect GtkView::CanvasRect(const ModelWindow& w) const {
  if (w.parent == 0) return CanvasClientRect(w);
  const ModelWindow* parent = Find(w.parent);
  if (parent == nullptr) return {};
  Rect rect = w.rect;
  const Rect parent_client = CanvasClientRect(*parent);
  rect.Offset(parent_client.left, parent_client.top);
  return rect;
}

// Only marks the area; the drawing comes later from the canvas's "draw" signal, so this may be
// called many times in one round.
void GtkView::Redraw(uintptr_t top_level, const Rect& area) const {
  auto it = top_levels_.find(top_level);
  if (it == top_levels_.end() || area.IsEmpty()) return;
  gtk_widget_queue_draw_area(it->second.canvas, area.left, area.top, area.Width(), area.Height());
}

void GtkView::RedrawWindow(const ModelWindow& w) const { Redraw(TopLevelOf(w.id), CanvasRect(w)); }

// Accepts a child as well and gives the GtkWindow it lies in, or null when there is none.
GtkWindow* GtkView::WindowOf(WindowHandle window) const {
  auto it = top_levels_.find(TopLevelOf(reinterpret_cast<uintptr_t>(window)));
  return it == top_levels_.end() ? nullptr : GTK_WINDOW(it->second.window);
}

GtkWindow* GtkView::AnyWindow() const {
  for (uintptr_t id : model_->TopLevelIds()) {
    if (GtkWindow* window = WindowOf(WindowModel::Handle(id))) return window;
  }
  return nullptr;
}

// --- Windows -------------------------------------------------------------------------

void GtkView::MakeTopLevel(const ModelWindow& w) {
  TopLevel& top = top_levels_[w.id];
  top.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top.window), Utf8From1252(w.text).c_str());
  // A window that cannot be resized takes the size its content asks for, so the canvas's size
  // request is what sets the client area, here and in GeometryChanged.
  gtk_window_set_resizable(GTK_WINDOW(top.window), FALSE);
  top.canvas = gtk_fixed_new();
  const Size size = model_->ClientSize(w);
  gtk_widget_set_size_request(top.canvas, size.cx, size.cy);
  gtk_container_add(GTK_CONTAINER(top.window), top.canvas);
  g_signal_connect(top.canvas, "draw", AsCallback(&GtkView::OnDraw), this);
  ConnectInput(top, w.id);
  // The canvas is shown even in a hidden window, so StateChanged has only the window itself to
  // switch.
  gtk_widget_show(top.canvas);
  if (w.style & kWsVisible) gtk_widget_show(top.window);
}

// Needs the top-level window to be there already, for the canvas. The text view is shown here, but
// the scroller's place, size and visibility are left to PlaceEdit.
void GtkView::MakeEdit(const ModelWindow& w) {
  const uintptr_t top_id = TopLevelOf(w.id);
  auto top = top_levels_.find(top_id);
  if (top == top_levels_.end()) return;
  Edit& edit = edits_[w.id];
  edit.top_level = top_id;
  edit.scroller = gtk_scrolled_window_new(nullptr, nullptr);
  // An overlay scroll bar would lie over the text; this one takes up width of its own.
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(edit.scroller), FALSE);
  edit.text_view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(edit.text_view), GTK_WRAP_WORD_CHAR);
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kEditCss, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(edit.text_view), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context keeps its own reference to the provider.
  g_object_unref(css);
  // Text reaches the edit only through the model: nothing may be dropped on it.
  g_signal_connect(edit.text_view, "drag-motion",
                   AsCallback(+[](GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
                     // No action means the drop is refused, and TRUE keeps the text view's own
                     // drag handler from running.
                     gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
                     return TRUE;
                   }),
                   nullptr);
  g_signal_connect(edit.text_view, "drag-drop",
                   AsCallback(+[](GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
                     gtk_drag_finish(context, FALSE, FALSE, time);
                     return TRUE;
                   }),
                   nullptr);
  gtk_container_add(GTK_CONTAINER(edit.scroller), edit.text_view);
  gtk_fixed_put(GTK_FIXED(top->second.canvas), edit.scroller, 0, 0);
  gtk_widget_show(edit.text_view);
  PlaceEdit(w.id);
  MirrorEditText(w.id);
}

void GtkView::PlaceEdit(uintptr_t id) {
  auto it = edits_.find(id);
  const ModelWindow* w = Find(id);
  if (it == edits_.end() || w == nullptr) return;
  Edit& edit = it->second;
  auto top = top_levels_.find(edit.top_level);
  if (top == top_levels_.end()) return;
  const Rect rect = CanvasRect(*w);
  gtk_fixed_move(GTK_FIXED(top->second.canvas), edit.scroller, rect.left, rect.top);
  // An empty rectangle asks for at least 1 by 1 here and is hidden below instead.
  gtk_widget_set_size_request(edit.scroller, std::max(rect.Width(), 1), std::max(rect.Height(), 1));
  // Without a scroll bar the vertical policy is EXTERNAL and not NEVER: NEVER would make the
  // scroller grow to the height of its text, while EXTERNAL keeps the size and can still scroll to
  // the caret.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(edit.scroller), GTK_POLICY_NEVER,
                                 (w->style & kWsVScroll) ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL);
  gtk_widget_set_visible(edit.scroller, IsWindowVisible(WindowModel::Handle(id)) && !rect.IsEmpty());
}

// Brings the text view in line with the model's edit, one way only. Changed text is appended or
// replaced and the selection set again; with the same text only a moved caret or anchor has any
// effect, so repeated calls cost little.
void GtkView::MirrorEditText(uintptr_t id) {
  auto it = edits_.find(id);
  const ModelWindow* w = Find(id);
  if (it == edits_.end() || w == nullptr) return;
  Edit& edit = it->second;
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(edit.text_view));
  if (w->text != edit.mirrored) {
    const EditTextChange change = ShownEditChange(edit.mirrored, w->text);
    // Adding at the end leaves the rest of the buffer alone, which suits an edit that grows like a
    // log; any other change replaces the whole text.
    if (change.append) {
      GtkTextIter end;
      gtk_text_buffer_get_end_iter(buffer, &end);
      gtk_text_buffer_insert(buffer, &end, change.shown.data(), static_cast<gint>(change.shown.size()));
    } else {
      gtk_text_buffer_set_text(buffer, change.shown.data(), static_cast<gint>(change.shown.size()));
    }
    // Holds the model's own text and not the shown form, so that the next comparison is of like
    // with like.
    edit.mirrored = w->text;
  } else if (edit.caret == w->caret && edit.anchor == w->anchor) {
    return;
  }
  edit.caret = w->caret;
  edit.anchor = w->anchor;
  GtkTextIter caret;
  GtkTextIter anchor;
  // Both iterators are fetched after the text change, because changing a buffer makes earlier ones
  // invalid. Positions go through ShownEditPosition, as the buffer counts characters of the shown
  // text.
  gtk_text_buffer_get_iter_at_offset(buffer, &caret, ShownEditPosition(w->text, w->caret));
  gtk_text_buffer_get_iter_at_offset(buffer, &anchor, ShownEditPosition(w->text, w->anchor));
  // The first iterator becomes the insertion point and the second the other end of the selection;
  // when they are equal there is just a caret.
  gtk_text_buffer_select_range(buffer, &caret, &anchor);
  // Scrolling to a mark waits until the new lines have been measured; scrolling to an iterator
  // could land in the wrong place right after an insert.
  gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(edit.text_view), gtk_text_buffer_get_insert(buffer), 0.0, FALSE, 0.0,
                               0.0);
}

// --- What the model tells ----------------------------------------------------------

void GtkView::WindowCreated(WindowHandle window) {
  const ModelWindow* w = model_->WindowRecord(window);
  if (w == nullptr) return;
  if (w->parent == 0) {
    MakeTopLevel(*w);
    return;
  }
  if (w->kind == WindowKind::kEdit) MakeEdit(*w);
  RedrawWindow(*w);
}

void GtkView::WindowDestroyed(WindowHandle window) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(window);
  // The record has to exist still when the model tells this: without it nothing is released, and
  // the redraw at the end needs its rectangle and parents.
  const ModelWindow* w = Find(id);
  if (w == nullptr) return;
  if (auto edit = edits_.find(id); edit != edits_.end()) {
    gtk_widget_destroy(edit->second.scroller);
    edits_.erase(edit);
  }
  if (auto top = top_levels_.find(id); top != top_levels_.end()) {
    g_object_unref(top->second.mouse);
    g_object_unref(top->second.input_method);
    gtk_widget_destroy(top->second.window);
    top_levels_.erase(top);
    // The canvas went with its window, so there is nothing left to redraw.
    return;
  }
  RedrawWindow(*w);
}

void GtkView::GeometryChanged(WindowHandle window, const Rect& old_rect) {
  const ModelWindow* w = model_->WindowRecord(window);
  if (w == nullptr) return;
  const uintptr_t top_id = TopLevelOf(w->id);
  if (w->parent == 0) {
    auto top = top_levels_.find(w->id);
    if (top == top_levels_.end()) return;
    const Size size = model_->ClientSize(*w);
    gtk_widget_set_size_request(top->second.canvas, size.cx, size.cy);
    gtk_widget_queue_draw(top->second.canvas);
  } else if (const ModelWindow* parent = Find(w->parent)) {
    // The old rectangle is in the parent's client coordinates, like w->rect. Both it and the new
    // one are redrawn, so that what the window uncovered is painted too.
    Rect old_area = old_rect;
    const Rect parent_client = CanvasClientRect(*parent);
    old_area.Offset(parent_client.left, parent_client.top);
    Redraw(top_id, old_area);
    RedrawWindow(*w);
  }
  // An edit inside a moved parent changes its place on the canvas without a call of its own, so
  // every edit of this top-level window is placed again.
  for (auto& [id, edit] : edits_) {
    if (edit.top_level == top_id) PlaceEdit(id);
  }
}

void GtkView::StackingChanged(WindowHandle window) {
  if (const ModelWindow* w = model_->WindowRecord(window)) RedrawWindow(*w);
}

void GtkView::StateChanged(WindowHandle window) {
  const ModelWindow* w = model_->WindowRecord(window);
  if (w == nullptr) return;
  if (w->parent == 0) {
    if (auto top = top_levels_.find(w->id); top != top_levels_.end()) {
      gtk_widget_set_visible(top->second.window, (w->style & kWsVisible) != 0);
    }
    return;
  }
  RedrawWindow(*w);
  const uintptr_t top_id = TopLevelOf(w->id);
  // The changed window may hold edits further down, so each edit under this top-level window has
  // its visibility worked out again.
  for (auto& [id, edit] : edits_) {
    if (edit.top_level == top_id) PlaceEdit(id);
  }
}

void GtkView::TextChanged(WindowHandle window) {
  const ModelWindow* w = model_->WindowRecord(window);
  if (w == nullptr) return;
  if (w->parent == 0) {
    if (GtkWindow* gtk_window = WindowOf(window)) gtk_window_set_title(gtk_window, Utf8From1252(w->text).c_str());
    return;
  }
  // An edit is drawn by its GTK widgets, so new text goes to the buffer and needs no canvas
  // redraw.
  if (edits_.count(w->id) != 0) {
    MirrorEditText(w->id);
    return;
  }
  RedrawWindow(*w);
}

void GtkView::SurfaceWritten(WindowHandle window, const Rect& area) {
  const ModelWindow* w = model_->WindowRecord(window);
  if (w == nullptr) return;
  const Rect client = CanvasClientRect(*w);
  Rect shown = area;
  shown.Offset(client.left, client.top);
  // Cut to the client area: {-5, 0, 50, 10} written in a client at {30, 40, 110, 60} moves to {25,
  // 40, 80, 50} and is redrawn as {30, 40, 80, 50}.
  Redraw(TopLevelOf(w->id), Intersect(shown, client));
}

void GtkView::FocusChanged(WindowHandle old_focus, WindowHandle new_focus) {
  // The text view shows its caret while the model's focus is on its edit.
  if (auto edit = edits_.find(reinterpret_cast<uintptr_t>(new_focus)); edit != edits_.end()) {
    gtk_widget_grab_focus(edit->second.text_view);
    return;
  }
  // Reached only when the new focus is no edit; from one edit to another, the grab above already
  // takes the focus from the old one.
  if (auto edit = edits_.find(reinterpret_cast<uintptr_t>(old_focus)); edit != edits_.end()) {
    if (auto top = top_levels_.find(edit->second.top_level); top != top_levels_.end()) {
      gtk_window_set_focus(GTK_WINDOW(top->second.window), nullptr);
    }
  }
}

void GtkView::NextTimerChanged(std::optional<uint64_t> /*due_ms*/) {
  // Nothing to do: every model call runs inside the main loop's dispatch,
  // and the timer source asks the model for the next due time before each
  // wait (waking the loop here would cost a second round of every tick).
}

void GtkView::PaintsPending() {
  // One idle serves all paints asked for until it runs.
  if (paints_idle_ != 0) return;
  // Before GTK draws the frame, after the events and timers of this round.
  paints_idle_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &GtkView::OnPaintsIdle, this, nullptr);
}

bool GtkView::RunEvents(WindowModel& /*model*/, uint32_t max_ms, const std::function<bool()>& done) {
  // No polling: done() is expected to come true through something this loop dispatches. Quit does
  // not end this wait by itself, as it does in RunBusy.
  return IterateUntil(max_ms, done, 0);
}

// busy_ is a count because waits can nest. The result comes from asking done() again, since the
// loop may have ended through Quit; done() must therefore bear another call after it has returned
// true.
bool GtkView::RunBusy(uint32_t max_ms, const std::function<bool()>& done) {
  ++busy_;
  IterateUntil(max_ms, [&] { return QuitAsked() || done(); }, kBusyPollMs);
  // Only the outermost wait books the replay, and as an idle, so that the busy caller returns
  // before held input reaches the model.
  if (--busy_ == 0 && !held_input_.empty() && held_idle_ == 0) held_idle_ = g_idle_add(OnHeldInput, this);
  return done();
}

// The event may run long after this call, so it must own what it uses or keep it alive; a pointer
// to a GTK event would be stale by then.
void GtkView::Deliver(std::function<void()> event) {
  if (Holding()) {
    held_input_.push_back(std::move(event));
    return;
  }
  event();
}

gboolean GtkView::OnHeldInput(gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  // Cleared before the events run: a RunBusy inside one can then book a new idle, and the
  // destructor does not remove a source that is already ending.
  view->held_idle_ = 0;
  // In order; an event that makes the caller busy again holds the rest anew.
  view->replaying_ = true;
  while (view->busy_ == 0 && !view->held_input_.empty()) {
    // Moved out and popped before the call, because the event may itself add to the queue.
    std::function<void()> event = std::move(view->held_input_.front());
    view->held_input_.pop_front();
    event();
  }
  view->replaying_ = false;
  return G_SOURCE_REMOVE;
}

gboolean GtkView::OnPaintsIdle(gpointer data) {
  auto* view = static_cast<GtkView*>(data);
  // Cleared first, so a paint asked for during the dispatch books another idle; otherwise
  // PaintsPending would return early and that paint would be lost.
  view->paints_idle_ = 0;
  view->model_->DispatchPendingPaints();
  view->AfterEvents();
  return G_SOURCE_REMOVE;
}

// --- The calls of gtk_desktop.h ------------------------------------------------------

bool Install(std::string* error) {
  // When this fails nothing has been installed, and error, if given, says why.
  std::unique_ptr<WindowSystem> system = MakeSystem(error);
  if (!system) return false;
  SetWindowSystem(std::move(system));
  InstallMessageBoxes();
  SetSoundWaiter([](int64_t limit_ms, const std::function<bool()>& ended) {
    // The clamp comes before the cast, as a negative limit would otherwise turn into a wait of
    // weeks: -5 becomes 0, not 4294967291.
    return RunWhileBusy(static_cast<uint32_t>(std::clamp<int64_t>(limit_ms, 0, INT32_MAX)), ended);
  });
  return true;
}

void Run() {
  if (MainLoop() == nullptr) MainLoop() = g_main_loop_new(nullptr, FALSE);
  // Both marks of an earlier Quit are undone before the loop starts, so Run can be called again. A
  // Quit made before Run is forgotten as well.
  CloseMessageBoxes(false);
  QuitAsked() = false;
  g_main_loop_run(MainLoop());
}

void Quit() {
  // A box open in a tick runs a loop of its own: it is closed first; a busy
  // caller's loop ends too.
  CloseMessageBoxes(true);
  QuitAsked() = true;
  // Before the first Run there is no loop, and Quit only sets the flags.
  if (MainLoop() != nullptr) g_main_loop_quit(MainLoop());
}

// Without a view there is no input to hold back, so the same wait runs without the busy count.
bool RunWhileBusy(uint32_t max_ms, const std::function<bool()>& done) {
  if (GtkView* view = GtkView::Current()) return view->RunBusy(max_ms, done);
  IterateUntil(max_ms, [&] { return QuitAsked() || done(); }, kBusyPollMs);
  return done();
}

// The handler goes to the view attached now. Without one it is dropped and not kept for later, so
// Install has to come first; the same holds for SetAfterEventsHandler.
void SetCloseHandler(std::function<void(WindowHandle)> handler) {
  if (GtkView* view = GtkView::Current()) view->SetCloseHandler(std::move(handler));
}

void SetAfterEventsHandler(std::function<void()> handler) {
  if (GtkView* view = GtkView::Current()) view->SetAfterEventsHandler(std::move(handler));
}

void WatchReadable(int fd, std::function<void()> ready) {
  if (fd < 0) return;
  // The source owns this copy and frees it through the destroy callback at the end of the call.
  auto* callback = new std::function<void()>(std::move(ready));
  g_unix_fd_add_full(
      G_PRIORITY_DEFAULT, fd, G_IO_IN,
      [](gint, GIOCondition, gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // The watch stays on, and the source is ready for as long as there is input, so ready has
        // to read the data or it is called again in every round.
        return G_SOURCE_CONTINUE;
      },
      callback, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace platform::gtk
