// The window model: windows, geometry, z-order, state and painting.
#include "platform/window_model/window_model.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/graphics_bitmap.h"

namespace platform {
namespace {

// The position is kept and a negative size becomes zero: (10, 20, -5, 30) gives {10, 20, 10, 50}.
Rect Normalized(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {x, y, x + std::max<int32_t>(width, 0), y + std::max<int32_t>(height, 0)};
}

// Window ids come from one counter for the whole process, so that a handle of
// a window system that has been replaced never names a window of the next one.
uintptr_t NextWindowId() {
  // Counting up from a non-zero start keeps 0 free, which stands for "no window" in parent,
  // focus_, active_ and pressed_button_.
  static uintptr_t next = 0x10000;
  return next++;
}


}  // namespace

// The view receives the model while this constructor is still running; view_ is already set by
// then.
WindowModel::WindowModel(std::unique_ptr<WindowView> view) : view_(std::move(view)) { view_->Attach(*this); }

WindowModel::~WindowModel() = default;

// The pointer lasts until the window is erased from windows_. Code that has called a handler must
// look the id up again before it touches the window.
ModelWindow* WindowModel::FindId(uintptr_t id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

const ModelWindow* WindowModel::FindId(uintptr_t id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

ModelWindow* WindowModel::Find(WindowHandle window) { return FindId(reinterpret_cast<uintptr_t>(window)); }

const ModelWindow* WindowModel::Find(WindowHandle window) const { return FindId(reinterpret_cast<uintptr_t>(window)); }

// The list that holds the window, front of the z-order first. The parent must still be in
// windows_, as its lookup is not checked; DestroyWindow therefore unlinks a window before it
// erases anything.
std::vector<uintptr_t>& WindowModel::Siblings(const Window& w) {
  if (w.parent == 0) return top_level_;
  return FindId(w.parent)->children;
}

// The outer size less the frame, not below zero: a width of 100 with 2 on either side leaves 96,
// and a width of 3 leaves 0.
Size WindowModel::ClientSize(const Window& w) const {
  const FrameInsets f = WindowFrame(w.style);
  return {std::max<int32_t>(0, w.rect.Width() - f.left - f.right),
          std::max<int32_t>(0, w.rect.Height() - f.top - f.bottom)};
}

// A child's rect is relative to its parent's client area, so the origins are added up to the
// top-level window. With a parent at (100, 50) whose frame is 2 wide, a frameless child at (10,
// 10) starts at (112, 62) on the screen.
Point WindowModel::ClientOriginOnScreen(const Window& w) const {
  const FrameInsets f = WindowFrame(w.style);
  Point origin{w.rect.left + f.left, w.rect.top + f.top};
  if (w.parent != 0) {
    const Point parent = ClientOriginOnScreen(*windows_.at(w.parent));
    origin.x += parent.x;
    origin.y += parent.y;
  }
  return origin;
}

// One hidden or disabled ancestor is enough to block input, even if the window's own style allows
// it.
bool WindowModel::TakesInput(const Window& w) const {
  for (const Window* p = &w; p != nullptr;) {
    if (!(p->style & kWsVisible) || (p->style & kWsDisabled)) return false;
    if (p->parent == 0) break;
    p = windows_.at(p->parent).get();
  }
  return true;
}

// --- Creation and identity -------------------------------------------------------

WindowHandle WindowModel::MakeWindow(const WindowCreateParams& params) {
  uintptr_t parent_id = 0;
  if (params.parent != nullptr) {
    Window* parent = Find(params.parent);
    // A parent being destroyed takes no new children: DestroyWindow has already listed the windows
    // it will erase, and a late child would be left behind without its parent.
    if (parent == nullptr || parent->destroying) return nullptr;
    parent_id = parent->id;
  }
  auto w = std::make_unique<Window>();
  w->id = NextWindowId();
  w->kind = params.kind;
  w->text = params.caption;
  // A window with a parent gets kWsChild even when the caller left it out.
  w->style = params.style | (parent_id != 0 ? kWsChild : 0);
  w->ex_style = params.ex_style;
  w->rect = Normalized(params.rect.left, params.rect.top, params.rect.Width(), params.rect.Height());
  w->parent = parent_id;
  w->ctrl_id = params.id;
  w->handler = params.handler;
  // ClientSize reads style and rect, so both must be set before the surface and the format
  // rectangle are made.
  w->surface = NewSurface(ClientSize(*w));
  w->format = {0, 0, ClientSize(*w).cx, ClientSize(*w).cy};
  // The reference outlives the move below, because only ownership passes to the map and the window
  // itself stays where it is.
  Window& made = *w;
  windows_[made.id] = std::move(w);
  std::vector<uintptr_t>& siblings = Siblings(made);
  // Index 0 is the top of the z-order, so a new window starts above its siblings.
  siblings.insert(siblings.begin(), made.id);
  // This has to follow the insertion into windows_, since RenderButton looks the button up by its
  // handle. The view therefore hears StateChanged for a bitmap button before WindowCreated.
  if (made.kind == WindowKind::kBitmapButton) RenderButton(made);
  view_->WindowCreated(Handle(made));
  return Handle(made);
}

// Works in passes: mark the whole tree, tell the handlers, tell the view, unlink the top window,
// then erase. The windows stay in windows_ while OnDestroy runs, so handlers can still ask about
// their parents and children.
bool WindowModel::DestroyWindow(WindowHandle window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  // OnDestroy may ask to destroy a window that is already on its way out; the outer call finishes
  // the work.
  if (w->destroying) return true;
  // The window, then its children, depth first: each is marked and told.
  std::vector<uintptr_t> order{w->id};
  // The list grows while it is walked, hence the index instead of an iterator. If A has children B
  // and C, and B has a child D, the order is A, B, C, D: a parent comes before its children, and
  // the reverse walk below meets children first.
  for (size_t i = 0; i < order.size(); ++i) {
    Window* x = FindId(order[i]);
    if (x == nullptr) continue;
    x->destroying = true;
    for (uintptr_t child : x->children) order.push_back(child);
  }
  for (uintptr_t id : order) {
    Window* x = FindId(id);
    if (x == nullptr) continue;
    if (WindowHandler* handler = x->handler) handler->OnDestroy(Handle(id));
  }
  // Handlers may have destroyed some of them already; drop what is left,
  // children first, so that a view lets go of them before their parent.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (FindId(*it) != nullptr) view_->WindowDestroyed(Handle(*it));
  }
  w = FindId(order.front());
  // Only the top window needs unlinking, as the child lists of its descendants go away with their
  // owners.
  if (w != nullptr) {
    std::vector<uintptr_t>& siblings = Siblings(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w->id), siblings.end());
  }
  // Timer count and focus are noted here so that the view and the timers are told once, after the
  // last window is gone, and not for each window erased.
  const size_t timers_before = timers_.size();
  const uintptr_t focus_before = focus_;
  for (uintptr_t id : order) {
    windows_.erase(id);
    // State that refers to a window by id is cleared together with it, so focus, activation, a
    // pressed button or a timer cannot outlive its window.
    if (focus_ == id) focus_ = 0;
    if (active_ == id) active_ = 0;
    if (pressed_button_ == id) pressed_button_ = 0;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.window == id; }),
                  timers_.end());
  }
  if (focus_ != focus_before) view_->FocusChanged(Handle(focus_before), nullptr);
  if (timers_.size() != timers_before) TimersChanged();
  return true;
}

bool WindowModel::IsWindow(WindowHandle window) const { return Find(window) != nullptr; }

WindowHandle WindowModel::GetParent(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? nullptr : Handle(w->parent);
}

int32_t WindowModel::GetDlgCtrlID(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? 0 : w->ctrl_id;
}

// Looks at direct children only, topmost first, so among children with the same id the one highest
// in the z-order is found.
WindowHandle WindowModel::GetDlgItem(WindowHandle parent, int32_t id) const {
  const Window* p = Find(parent);
  if (p == nullptr) return nullptr;
  for (uintptr_t child : p->children) {
    if (windows_.at(child)->ctrl_id == id) return Handle(child);
  }
  return nullptr;
}

WindowKind WindowModel::GetWindowKind(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? WindowKind::kGeneric : w->kind;
}

WindowHandler* WindowModel::SetWindowHandler(WindowHandle window, WindowHandler* handler) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  // The old handler goes back to the caller, who can restore it later. Null means either that
  // there was none or that the window is unknown.
  return std::exchange(w->handler, handler);
}

WindowHandler* WindowModel::GetWindowHandler(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? nullptr : w->handler;
}

// --- Texts and styles -------------------------------------------------------------

bool WindowModel::SetWindowCaption(WindowHandle window, std::string_view text) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  w->text = std::string(text);
  // The old selection and scroll position may lie beyond the end of the new text, so an edit goes
  // back to its start.
  if (w->kind == WindowKind::kEdit) {
    w->anchor = w->caret = 0;
    w->first_line = 0;
  }
  Invalidate(*w, nullptr, true);
  view_->TextChanged(window);
  return true;
}

std::string WindowModel::GetWindowCaption(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? std::string() : w->text;
}

int32_t WindowModel::GetWindowField(WindowHandle window, int index) const {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case kGwlStyle:
      return static_cast<int32_t>(w->style);
    case kGwlExStyle:
      return static_cast<int32_t>(w->ex_style);
    case kGwlId:
      return w->ctrl_id;
    default:
      return 0;
  }
}

// Returns the value before the change. An unknown index changes nothing and gives 0, which a
// caller cannot tell from a previous value of 0.
int32_t WindowModel::SetWindowField(WindowHandle window, int index, int32_t value) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  int32_t previous = GetWindowField(window, index);
  switch (index) {
    case kGwlStyle: {
      // The style decides the frame, so a new style can change the client size while the outer
      // rectangle stays put. Size and frame are taken before the write to compare with afterwards.
      const Size before = ClientSize(*w);
      const FrameInsets frame = WindowFrame(w->style);
      w->style = static_cast<uint32_t>(value);
      if (ClientSize(*w) != before) ClientSizeChanged(*w);
      if (w->kind == WindowKind::kBitmapButton) RenderButton(*w);
      // The outer rectangle has not moved, so it is passed as the old one; the view is called
      // because the frame around the client area differs. The handler gets no OnSize on this path.
      if (WindowFrame(w->style) != frame) view_->GeometryChanged(window, w->rect);
      view_->StateChanged(window);
      break;
    }
    case kGwlExStyle:
      w->ex_style = static_cast<uint32_t>(value);
      break;
    case kGwlId:
      w->ctrl_id = value;
      break;
    default:
      return 0;
  }
  return previous;
}

// --- Geometry -----------------------------------------------------------------------

bool WindowModel::GetWindowRect(WindowHandle window, Rect* rect) const {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return false;
  Rect r = w->rect;
  // A top-level rect is already in screen coordinates; a child's must be shifted by the client
  // origin of its parent.
  if (w->parent != 0) {
    const Point origin = ClientOriginOnScreen(*windows_.at(w->parent));
    r.Offset(origin.x, origin.y);
  }
  *rect = r;
  return true;
}

bool WindowModel::GetClientRect(WindowHandle window, Rect* rect) const {
  const Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return false;
  const Size size = ClientSize(*w);
  *rect = {0, 0, size.cx, size.cy};
  return true;
}

bool WindowModel::ScreenToClient(WindowHandle window, Point* point) const {
  const Window* w = Find(window);
  if (w == nullptr || point == nullptr) return false;
  const Point origin = ClientOriginOnScreen(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return true;
}

bool WindowModel::ClientToScreen(WindowHandle window, Point* point) const {
  const Window* w = Find(window);
  if (w == nullptr || point == nullptr) return false;
  const Point origin = ClientOriginOnScreen(*w);
  point->x += origin.x;
  point->y += origin.y;
  return true;
}

// Brings what depends on the client size up to date. The surface is resized before RenderButton
// draws into it, and the format rectangle falls back to the full client area, dropping one set
// earlier.
void WindowModel::ClientSizeChanged(Window& w) {
  const Size size = ClientSize(w);
  ResizeSurface(w.surface, size);
  w.format = {0, 0, size.cx, size.cy};
  w.format_set = false;
  if (w.kind == WindowKind::kEdit) ClampFirstLine(w);
  if (w.kind == WindowKind::kBitmapButton) RenderButton(w);
}

// The common path of moves and resizes. It updates the model and tells the view before the
// handlers, so a handler that asks for the geometry sees the new one. An unchanged rectangle
// succeeds without any notification.
bool WindowModel::Place(Window& w, const Rect& rect, bool repaint) {
  const FrameInsets f = WindowFrame(w.style);
  const Point old_origin{w.rect.left + f.left, w.rect.top + f.top};
  const Size old_size = ClientSize(w);
  const Rect old_rect = w.rect;
  if (rect == old_rect) return true;
  w.rect = rect;
  // The ids are copied because OnMove may destroy the window, after which w must not be read.
  const uintptr_t id = w.id;
  const uintptr_t parent = w.parent;
  const Point new_origin{rect.left + f.left, rect.top + f.top};
  const Size new_size = ClientSize(w);
  if (new_size != old_size) ClientSizeChanged(w);
  view_->GeometryChanged(Handle(id), old_rect);
  if (repaint) {
    Invalidate(w, nullptr, true);
    // old_rect is in the parent's client coordinates, so it can be invalidated there directly, and
    // the parent repaints what the window has uncovered.
    if (Window* p = FindId(parent)) Invalidate(*p, &old_rect, true);
  }
  // Origin and size are compared separately: going from {0, 0, 50, 20} to {10, 0, 60, 20} sends
  // OnMove alone, and to {0, 0, 80, 20} OnSize alone.
  if (new_origin != old_origin) {
    if (WindowHandler* handler = w.handler) handler->OnMove(Handle(id), new_origin);
  }
  if (new_size != old_size) {
    Window* again = FindId(id);
    if (again != nullptr && again->handler != nullptr) again->handler->OnSize(Handle(id), new_size);
  }
  return true;
}

bool WindowModel::MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                                      bool repaint) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  return Place(*w, Normalized(x, y, width, height), repaint);
}

// Applies z-order first, then visibility, then geometry. An insert_after that is not a sibling
// fails before anything has changed.
bool WindowModel::SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y,
                                        int32_t width, int32_t height, uint32_t flags) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  if (!(flags & kSwpNoZOrder) && insert_after != window) {
    std::vector<uintptr_t>& siblings = Siblings(*w);
    const uintptr_t after = reinterpret_cast<uintptr_t>(insert_after);
    if (insert_after != kHwndTop && insert_after != kHwndBottom &&
        std::find(siblings.begin(), siblings.end(), after) == siblings.end()) {
      return false;
    }
    // The copy shows whether the order really changed; putting the top window on top again causes
    // no repaint and no call to the view.
    const std::vector<uintptr_t> before = siblings;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w->id), siblings.end());
    if (insert_after == kHwndTop) {
      siblings.insert(siblings.begin(), w->id);
    } else if (insert_after == kHwndBottom) {
      siblings.push_back(w->id);
    } else {
      // The position is searched after the erase, which shifts the indexes. With A, B, C from the
      // top, placing A after C leaves B, C and then gives B, C, A.
      siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, w->id);
    }
    if (siblings != before) {
      if (!(flags & kSwpNoRedraw)) Invalidate(*w, nullptr, true);
      view_->StackingChanged(window);
    }
  }
  const uintptr_t id = w->id;
  if (flags & kSwpShowWindow) ShowWindow(window, true);
  if (flags & kSwpHideWindow) ShowWindow(window, false);
  // ShowWindow has called the view in the meantime, so the window is looked up again by its id.
  w = FindId(id);
  if (w == nullptr) return true;
  Rect target = w->rect;
  // Each flag keeps its half of the current rectangle: with kSwpNoMove, {10, 10, 60, 30} resized
  // to 80 by 40 becomes {10, 10, 90, 50}.
  if (!(flags & kSwpNoMove)) target = Normalized(x, y, target.Width(), target.Height());
  if (!(flags & kSwpNoSize)) target = Normalized(target.left, target.top, width, height);
  return Place(*w, target, !(flags & kSwpNoRedraw));
}

bool WindowModel::BringWindowToTop(WindowHandle window) {
  return SetWindowPos(window, kHwndTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
}

// Null asks for the top-level windows. The list is a copy, topmost first, so the caller may
// destroy windows while walking it.
std::vector<WindowHandle> WindowModel::GetChildWindows(WindowHandle parent) const {
  const std::vector<uintptr_t>* ids = &top_level_;
  if (parent != nullptr) {
    const Window* p = Find(parent);
    if (p == nullptr) return {};
    ids = &p->children;
  }
  std::vector<WindowHandle> result;
  for (uintptr_t id : *ids) result.push_back(Handle(id));
  return result;
}

// Descends to the innermost visible window under the point, trying siblings from the top down.
// Disabled windows are found too.
WindowHandle WindowModel::ChildWindowFromPoint(WindowHandle window, Point point) const {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  const Size size = ClientSize(*w);
  if (!Rect{0, 0, size.cx, size.cy}.Contains(point)) return nullptr;
  for (uintptr_t id : w->children) {
    const Window& child = *windows_.at(id);
    if (!(child.style & kWsVisible) || !child.rect.Contains(point)) continue;
    const FrameInsets f = WindowFrame(child.style);
    const Point inner{point.x - child.rect.left - f.left, point.y - child.rect.top - f.top};
    WindowHandle hit = ChildWindowFromPoint(Handle(id), inner);
    // A point on the child's frame lies outside its client area, so the inner call gives null and
    // the child itself is the answer. For a child at (10, 10) with a frame of 2, point (11, 11)
    // becomes (-1, -1).
    return hit != nullptr ? hit : Handle(id);
  }
  return window;
}

// --- State ------------------------------------------------------------------------------

bool WindowModel::ShowWindow(WindowHandle window, bool show) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const bool was_visible = (w->style & kWsVisible) != 0;
  // The result is the previous visibility and not success, so a window that was hidden gives false
  // even when it is now shown.
  if (was_visible == show) return was_visible;
  if (show) {
    w->style |= kWsVisible;
    Invalidate(*w, nullptr, true);
  } else {
    w->style &= ~kWsVisible;
    // The area that the window covered is repainted by its parent; a top-level window has none,
    // and FindId(0) gives null.
    if (Window* p = FindId(w->parent)) Invalidate(*p, &w->rect, true);
  }
  view_->StateChanged(window);
  return was_visible;
}

bool WindowModel::IsWindowVisible(WindowHandle window) const {
  // The window and each of its ancestors must have kWsVisible; a child keeps its own flag while a
  // parent is hidden.
  for (const Window* w = Find(window); w != nullptr; w = w->parent == 0 ? nullptr : windows_.at(w->parent).get()) {
    if (!(w->style & kWsVisible)) return false;
    if (w->parent == 0) return true;
  }
  return false;
}

bool WindowModel::EnableWindow(WindowHandle window, bool enable) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const bool was_disabled = (w->style & kWsDisabled) != 0;
  if (enable) {
    w->style &= ~kWsDisabled;
  } else {
    w->style |= kWsDisabled;
    // Disabling drops a press in progress, so a later ReleaseButton finds nothing pressed and
    // sends no command.
    w->pressed = false;
  }
  // Equal values mean a real change, because the two flags have opposite senses: was_disabled true
  // with enable true is a disabled window being enabled.
  if (was_disabled == enable) {
    Invalidate(*w, nullptr, true);
    if (w->kind == WindowKind::kBitmapButton) RenderButton(*w);
    view_->StateChanged(window);
  }
  return was_disabled;
}

bool WindowModel::IsWindowEnabled(WindowHandle window) const {
  const Window* w = Find(window);
  return w != nullptr && !(w->style & kWsDisabled);
}

WindowHandle WindowModel::SetFocus(WindowHandle window) {
  uintptr_t target = 0;
  if (window != nullptr) {
    Window* w = Find(window);
    if (w == nullptr) return nullptr;
    target = w->id;
  }
  // focus_ changes before the buttons are drawn, since GetButtonImage reads it to choose the focus
  // picture. Both the button that loses the focus and the one that gains it need a new picture.
  const uintptr_t previous = std::exchange(focus_, target);
  if (previous == target) return Handle(previous);
  for (uintptr_t id : {previous, target}) {
    Window* x = FindId(id);
    if (x != nullptr && x->kind == WindowKind::kBitmapButton) RenderButton(*x);
  }
  view_->FocusChanged(Handle(previous), Handle(target));
  return Handle(previous);
}

WindowHandle WindowModel::GetFocus() const { return Handle(focus_); }

WindowHandle WindowModel::SetActiveWindow(WindowHandle window) {
  uintptr_t target = 0;
  if (window != nullptr) {
    Window* w = Find(window);
    if (w == nullptr) return nullptr;
    target = w->id;
  }
  return Handle(std::exchange(active_, target));
}

WindowHandle WindowModel::GetActiveWindow() const { return Handle(active_); }

// --- Painting -------------------------------------------------------------------------

void WindowModel::Invalidate(Window& w, const Rect* rect, bool erase) {
  const Size size = ClientSize(w);
  const Rect client{0, 0, size.cx, size.cy};
  // Parts outside the client area are cut off, and if nothing remains the erase request is dropped
  // with them.
  const Rect area = rect == nullptr ? client : Intersect(*rect, client);
  if (area.IsEmpty()) return;
  const bool was_valid = w.update.IsEmpty();
  // The update area is a single rectangle, so {0, 0, 10, 10} and {50, 50, 60, 60} join to {0, 0,
  // 60, 60}. The erase flag stays set until the area is painted or validated.
  w.update = Union(w.update, area);
  w.erase = w.erase || erase;
  paints_pending_ = true;
  // The view is told when a window goes from valid to invalid; further invalidations before the
  // paint only enlarge the area.
  if (was_valid) view_->PaintsPending();
}

bool WindowModel::InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  Invalidate(*w, rect, erase);
  return true;
}

bool WindowModel::ValidateRect(WindowHandle window, const Rect* rect) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  // The update area is one rectangle: validating part of it keeps it whole.
  if (rect == nullptr || Intersect(w->update, *rect) == w->update) {
    w->update = {};
    w->erase = false;
  }
  return true;
}

bool WindowModel::GetUpdateRect(WindowHandle window, Rect* rect) const {
  const Window* w = Find(window);
  if (w == nullptr) return false;
  if (rect != nullptr) *rect = w->update;
  return !w->update.IsEmpty();
}

// Does not check visibility; DispatchPendingPaints does that for its own calls. The update area is
// still set when OnPaint runs, so that BeginPaint can hand it over.
void WindowModel::Paint(uintptr_t id) {
  Window* w = FindId(id);
  if (w == nullptr || w->update.IsEmpty() || w->destroying) return;
  w->last_paint = w->update;
  ++w->paint_count;
  if (WindowHandler* handler = w->handler) handler->OnPaint(Handle(id));
  // Cleared even if the handler did not call BeginPaint, as otherwise the window would be painted
  // again on each dispatch. The second lookup covers a handler that destroyed its window.
  if (Window* again = FindId(id)) {
    again->update = {};
    again->erase = false;
  }
}

bool WindowModel::UpdateWindow(WindowHandle window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  Paint(w->id);
  return true;
}

void WindowModel::PaintTree(uintptr_t id) {
  Paint(id);
  Window* w = FindId(id);
  if (w == nullptr) return;
  // A copy, because a handler may add, remove or reorder children during the walk. An id that is
  // gone by then is skipped by Paint and by the lookup above.
  const std::vector<uintptr_t> children = w->children;
  for (uintptr_t child : children) PaintTree(child);
}

bool WindowModel::RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const bool children = (flags & kRdwAllChildren) != 0;
  // The windows touched: this one, and with kRdwAllChildren its whole tree
  // (each child over the part of the rectangle that covers it).
  std::vector<std::pair<uintptr_t, std::optional<Rect>>> touched;
  touched.emplace_back(w->id, rect != nullptr ? std::optional<Rect>(*rect) : std::nullopt);
  if (children) {
    // The list grows as it is walked, so children of children are reached as well. Without a
    // rectangle the areas stay empty, which means the whole client area of each window.
    for (size_t i = 0; i < touched.size(); ++i) {
      const Window& x = *windows_.at(touched[i].first);
      for (uintptr_t child_id : x.children) {
        const Window& child = *windows_.at(child_id);
        std::optional<Rect> area;
        if (touched[i].second) {
          const FrameInsets f = WindowFrame(child.style);
          Rect r = *touched[i].second;
          // Moves the rectangle from the parent's client coordinates to the child's: {20, 20, 60,
          // 60} becomes {10, 10, 50, 50} for a frameless child at (10, 10).
          r.Offset(-(child.rect.left + f.left), -(child.rect.top + f.top));
          area = r;
        }
        touched.emplace_back(child_id, area);
      }
    }
  }
  for (const auto& [id, area] : touched) {
    Window& x = *windows_.at(id);
    if (flags & kRdwInvalidate) Invalidate(x, area ? &*area : nullptr, (flags & kRdwErase) != 0);
    if (flags & kRdwValidate) ValidateRect(Handle(id), area ? &*area : nullptr);
  }
  // Painting waits until the whole tree has been marked, so the first OnPaint already sees the
  // final update areas.
  if (flags & kRdwUpdateNow) {
    if (children) {
      PaintTree(w->id);
    } else {
      Paint(w->id);
    }
  }
  return true;
}

PaintInfo WindowModel::BeginPaint(WindowHandle window) {
  Window* w = Find(window);
  if (w == nullptr) return {};
  // The area and the erase flag are copied out before they are reset; afterwards the window counts
  // as valid, and EndPaint has nothing left to do.
  PaintInfo info{w->update, w->erase};
  w->update = {};
  w->erase = false;
  return info;
}

void WindowModel::EndPaint(WindowHandle /*window*/, const PaintInfo& /*info*/) {}

Bitmap* WindowModel::WindowSurface(WindowHandle window) {
  Window* w = Find(window);
  return w == nullptr ? nullptr : w->surface.get();
}

void WindowModel::SurfaceWritten(WindowHandle window, const Rect& area) {
  const Window* w = Find(window);
  if (w == nullptr) return;
  // Clipped to the surface, so the view is not told of pixels that do not exist or of writes that
  // fall wholly outside.
  const Rect written = Intersect(area, Rect{0, 0, w->surface->Width(), w->surface->Height()});
  if (!written.IsEmpty()) view_->SurfaceWritten(window, written);
}

void WindowModel::DispatchPendingPaints() {
  // Most calls find nothing to paint: only an invalidation since the last look makes them look.
  if (!paints_pending_) return;
  // Reset before painting, so that an invalidation made by a handler sets it again and the next
  // call finds it.
  paints_pending_ = false;
  // The ids are collected first because handlers may create or destroy windows, which would
  // disturb a walk over windows_.
  std::vector<uintptr_t> ids;
  for (const auto& [id, w] : windows_) {
    if (!w->update.IsEmpty()) ids.push_back(id);
  }
  for (uintptr_t id : ids) {
    // A window destroyed by an earlier handler also counts as not visible here; that costs no more
    // than another look on the next call.
    if (IsWindowVisible(Handle(id))) {
      Paint(id);
    } else {
      paints_pending_ = true;  // a hidden window keeps its update area until it shows
    }
  }
}

int32_t WindowModel::PaintCount(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? 0 : w->paint_count;
}

Rect WindowModel::LastPaintRect(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? Rect{} : w->last_paint;
}

// The front is read anew each round, because DestroyWindow takes it off the list and handlers may
// have removed others too.
void WindowModel::DestroyAllWindows() {
  while (!top_level_.empty()) DestroyWindow(Handle(top_level_.front()));
}

// --- Buttons ------------------------------------------------------------------------------

ButtonImage WindowModel::GetButtonImage(WindowHandle button) const {
  const Window* w = Find(button);
  if (w == nullptr || w->kind != WindowKind::kBitmapButton) return ButtonImage::kNone;
  const ButtonBitmaps& b = w->bitmaps;
  // Disabled comes before pressed, pressed before focus, and the up picture is last. A state
  // without a picture falls through: a pressed button that has no down picture shows the focus
  // picture if it has the focus, else the up picture.
  if ((w->style & kWsDisabled) && b.disabled) return ButtonImage::kDisabled;
  if (w->pressed && b.down) return ButtonImage::kDown;
  if (focus_ == w->id && b.focus) return ButtonImage::kFocus;
  return b.up ? ButtonImage::kUp : ButtonImage::kNone;
}

void WindowModel::ButtonPressChanged(Window& w) {
  if (w.kind == WindowKind::kBitmapButton) {
    // RenderButton reports StateChanged itself, so the view is called directly just for the other
    // kinds.
    RenderButton(w);
  } else {
    view_->StateChanged(Handle(w));
  }
}

void WindowModel::RenderButton(Window& w) {
  const Bitmap* picture = nullptr;
  switch (GetButtonImage(Handle(w))) {
    case ButtonImage::kUp:
      picture = w.bitmaps.up.get();
      break;
    case ButtonImage::kDown:
      picture = w.bitmaps.down.get();
      break;
    case ButtonImage::kFocus:
      picture = w.bitmaps.focus.get();
      break;
    case ButtonImage::kDisabled:
      picture = w.bitmaps.disabled.get();
      break;
    case ButtonImage::kNone:
      break;
  }
  ShowPicture(*w.surface, picture);
  view_->StateChanged(Handle(w));
}

bool WindowModel::SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps) {
  Window* w = Find(button);
  if (w == nullptr || w->kind != WindowKind::kBitmapButton) return false;
  w->bitmaps = bitmaps;
  RenderButton(*w);
  Invalidate(*w, nullptr, true);
  return true;
}

bool WindowModel::SizeButtonToContent(WindowHandle button) {
  Window* w = Find(button);
  if (w == nullptr || w->kind != WindowKind::kBitmapButton || !w->bitmaps.up) return false;
  // The up picture alone sets the size, and the frame is added around it: a 32 by 20 picture with
  // a frame of 1 gives a 34 by 22 window at the same position.
  const Size picture = PictureSize(*w->bitmaps.up);
  const FrameInsets f = WindowFrame(w->style);
  return Place(*w, Normalized(w->rect.left, w->rect.top, picture.cx + f.left + f.right, picture.cy + f.top + f.bottom),
               true);
}

void WindowModel::NotifyCommand(uintptr_t button_id) {
  Window* w = FindId(button_id);
  if (w == nullptr) return;
  Window* parent = FindId(w->parent);
  if (parent == nullptr || parent->handler == nullptr) return;
  // The command goes to the parent's handler, so a button without a parent tells nobody. The
  // handler may destroy the button, and callers must not use their window pointer afterwards.
  parent->handler->OnCommand(Handle(parent->id), w->ctrl_id, kBnClicked, Handle(button_id));
}

// Sends the command without passing through the pressed state. True means that the button took the
// click, even if no parent handler was there to hear it.
bool WindowModel::ClickButton(WindowHandle button) {
  Window* w = Find(button);
  if (w == nullptr || !IsButtonKind(w->kind) || !TakesInput(*w)) return false;
  NotifyCommand(w->id);
  return true;
}

bool WindowModel::PressButton(WindowHandle button) {
  Window* w = Find(button);
  if (w == nullptr || !IsButtonKind(w->kind) || !TakesInput(*w)) return false;
  w->pressed = true;
  ButtonPressChanged(*w);
  Invalidate(*w, nullptr, true);
  return true;
}

bool WindowModel::ReleaseButton(WindowHandle button) {
  Window* w = Find(button);
  if (w == nullptr || !IsButtonKind(w->kind) || !w->pressed) return false;
  // The button comes up before input is checked. If its parent was disabled or hidden since the
  // press, it is drawn as released but sends no command.
  w->pressed = false;
  ButtonPressChanged(*w);
  Invalidate(*w, nullptr, true);
  if (!TakesInput(*w)) return false;
  NotifyCommand(w->id);
  return true;
}

}  // namespace platform

namespace platform {

// The cast gives null when the current window system is of another kind, such as the one with real
// windows.
WindowModel* CurrentWindowModel() { return dynamic_cast<WindowModel*>(&CurrentWindowSystem()); }

}  // namespace platform
