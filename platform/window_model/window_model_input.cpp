// The window model's timer queue, key state and input entry point.
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/window_model/virtual_clock.h"
#include "platform/window_model/window_model.h"
#include "platform/windows_input.h"

namespace platform {
namespace {

// The virtual keys of the mouse buttons.
constexpr uint32_t kVkLButton = 1;
constexpr uint32_t kVkRButton = 2;


// Holds the modifier keys of an event down while it is delivered; afterwards
// they are as before, unless the event is the modifier key's own.
class HeldModifiers {
 public:
  // The initializer list saves both modifier states before the body changes them. A modifier bit
  // can only press a key: a clear bit leaves a key that is already down as it was.
  HeldModifiers(std::array<bool, 256>& keys, uint32_t modifiers, uint32_t own_key)
      : keys_(keys), shift_(keys[kVkShift]), control_(keys[kVkControl]), own_key_(own_key) {
    if (modifiers & kModShift) keys_[kVkShift] = true;
    if (modifiers & kModControl) keys_[kVkControl] = true;
  }
  ~HeldModifiers() {
    // The event's own key is skipped, so what KeyDown or a handler set for it stays. Callers with
    // no key of their own pass UINT32_MAX, which matches neither modifier, so both are put back.
    if (own_key_ != kVkShift) keys_[kVkShift] = shift_;
    if (own_key_ != kVkControl) keys_[kVkControl] = control_;
  }
  // A copy would put the saved states back a second time, at the end of its own scope.
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  std::array<bool, 256>& keys_;
  bool shift_;
  bool control_;
  uint32_t own_key_;
};

}  // namespace

// --- Timers -------------------------------------------------------------------------

uint32_t WindowModel::SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) {
  Window* w = Find(window);
  // A successful call returns the timer id, so 0 can only mean failure and is refused as an id.
  if (w == nullptr || w->destroying || timer_id == 0) return 0;
  const uint32_t period = std::max(period_ms, minimum_period_);
  const uintptr_t owner = w->id;
  // A window and id name one timer: setting it again restarts the existing entry instead of adding
  // a second one.
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.window == owner && t.id == timer_id; });
  if (it == timers_.end()) it = timers_.insert(timers_.end(), Timer{owner, timer_id, 0, 0, 0});
  it->period = period;
  // The wait restarts from now. A timer set at 1000 with period 100 is due at 1100; set again at
  // 1050 with period 200, it is due at 1250.
  it->due = now_ + period;
  // A fresh number puts a restarted timer behind the timers already set for the same due time.
  it->order = timer_order_++;
  TimersChanged();
  return timer_id;
}

// Matches on the handle's value without looking the window up, so a timer can be removed even when
// its window is no longer in the model.
bool WindowModel::KillTimer(WindowHandle window, uint32_t timer_id) {
  const uintptr_t owner = reinterpret_cast<uintptr_t>(window);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.window == owner && t.id == timer_id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  TimersChanged();
  return true;
}

// Zero brings back the default. Only later SetTimer calls use the new minimum; timers already set
// keep their period.
void WindowModel::SetMinimumTimerPeriod(uint32_t period_ms) {
  minimum_period_ = period_ms == 0 ? kDefaultMinimumTimerPeriod : period_ms;
}

// Must run after each change to the timers' due times, or the view would wake for a time that no
// longer holds. With no timer left it passes an empty value.
void WindowModel::TimersChanged() { view_->NextTimerChanged(NextTimerDue()); }

std::optional<uint64_t> WindowModel::NextTimerDue() const {
  std::optional<uint64_t> due;
  for (const Timer& t : timers_) {
    if (!due || t.due < *due) due = t.due;
  }
  return due;
}

// Gives the period after SetTimer raised it to the minimum, which may be longer than the one asked
// for; 0 means there is no such timer.
uint32_t WindowModel::TimerPeriod(WindowHandle window, uint32_t timer_id) const {
  const uintptr_t owner = reinterpret_cast<uintptr_t>(window);
  for (const Timer& t : timers_) {
    if (t.window == owner && t.id == timer_id) return t.period;
  }
  return 0;
}

// Delivers at most one timer due by the limit: the earliest, and among equals the one set first.
// With A (order 3) and B (order 4) both due at 1100, A goes first.
bool WindowModel::DeliverNextTimer(uint64_t limit) {
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->due > limit) continue;
    if (next == timers_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
  }
  if (next == timers_.end()) return false;
  // The clock moves to the timer's due time, never back. When AdvanceTime has already moved it
  // further, it stays there.
  now_ = std::max(now_, next->due);
  // Counted from the clock, not from the old due time, so missed periods collapse into one tick.
  // With period 100 and due time 1100, AdvanceTime(1450) fires once and the next due time is 1550.
  next->due = now_ + next->period;
  // The owner and id are copied and the timer is rearmed before the handler runs, because the
  // handler may set or kill timers, which can invalidate the iterator.
  const uintptr_t owner = next->window;
  const uint32_t id = next->id;
  TimersChanged();
  Window* w = FindId(owner);
  if (w != nullptr && w->handler != nullptr) w->handler->OnTimer(Handle(owner), id);
  // True even when no handler was there to call: the timer was used up, and the caller's loop goes
  // on to the next.
  return true;
}

uint32_t WindowModel::AdvanceTime(uint64_t now_ms) {
  now_ = std::max(now_, now_ms);
  // Fixed before the loop, so a handler that moves the clock on does not widen this call's range.
  const uint64_t limit = now_;
  uint32_t delivered = 0;
  while (true) {
    // Paints go out before each timer and once more after the last, so what a timer invalidated is
    // painted before the call returns.
    DispatchPendingPaints();
    if (!DeliverNextTimer(limit)) break;
    ++delivered;
  }
  return delivered;
}

bool WindowModel::RunEvents(uint32_t max_ms, const std::function<bool()>& done) {
  if (view_->RunsRealTime()) return view_->RunEvents(*this, max_ms, done);
  // Taken before the clock runs, since running it moves now_; the time still missing afterwards is
  // the difference.
  const uint64_t end = now_ + max_ms;
  if (RunVirtualClockUntil(*this, done, max_ms)) return true;
  // No timer was left: nothing could happen, but the time still passes.
  if (now_ < end) RunVirtualClock(*this, static_cast<uint32_t>(end - now_));
  return done();
}

// --- The key state ------------------------------------------------------------------

int16_t WindowModel::GetKeyState(uint32_t virtual_key) const {
  if (virtual_key >= keys_.size()) return 0;
  // -128 sets the high bit of the 16-bit result, so callers can test for a negative value. The low
  // bit stays 0 for every key.
  return keys_[virtual_key] ? static_cast<int16_t>(-128) : 0;
}

void WindowModel::SetKeyDown(uint32_t virtual_key, bool down) {
  if (virtual_key < keys_.size()) keys_[virtual_key] = down;
}

// Clears the mouse buttons too, as they share this array.
void WindowModel::ReleaseAllKeys() { keys_.fill(false); }

// --- Keys and characters ------------------------------------------------------------

bool WindowModel::KeyDown(uint32_t virtual_key, uint32_t modifiers) {
  SetKeyDown(virtual_key, true);
  // The key and its window are noted before the handler runs, because the handler may move the
  // focus and TypeCharacter still needs the window that got the key.
  key_ = virtual_key;
  key_window_ = focus_;
  Window* w = FindId(focus_);
  if (w == nullptr || !TakesInput(*w)) return false;
  const uintptr_t id = w->id;
  HeldModifiers held(keys_, modifiers, virtual_key);
  const bool handled = w->handler != nullptr && w->handler->OnKeyDown(Handle(id), virtual_key, 1, 0);
  // The handler may have destroyed the window, so the old pointer must not be used; the id is
  // looked up again.
  w = FindId(id);
  if (!handled && w != nullptr && w->kind == WindowKind::kEdit) DefaultKey(*w, virtual_key);
  // True means that a window took the key, not that its handler dealt with it.
  return true;
}

bool WindowModel::KeyUp(uint32_t virtual_key, uint32_t /*modifiers*/) {
  SetKeyDown(virtual_key, false);
  // Only the release of the latest key ends its claim on characters. After A down, B down, A up,
  // the window is still remembered; B up clears it.
  if (virtual_key == key_) key_window_ = 0;
  const Window* w = FindId(focus_);
  return w != nullptr && TakesInput(*w);
}

// Follows the same course as KeyDown: handler first, then a fresh lookup, then the edit's own
// behaviour if the handler declined.
bool WindowModel::DeliverChar(uintptr_t target, uint8_t character, uint32_t modifiers) {
  Window* w = FindId(target);
  if (w == nullptr || !TakesInput(*w)) return false;
  HeldModifiers held(keys_, modifiers, UINT32_MAX);
  const bool handled = w->handler != nullptr && w->handler->OnChar(Handle(target), character, 1, 0);
  w = FindId(target);
  if (!handled && w != nullptr && w->kind == WindowKind::kEdit) DefaultChar(*w, character);
  return true;
}

bool WindowModel::TypeCharacter(uint8_t character, uint32_t modifiers) {
  // What a key types goes to the window that got the key, as keyboard
  // translation sends it, even when the key moved the focus.
  return DeliverChar(key_window_ != 0 ? key_window_ : focus_, character, modifiers);
}

// --- The mouse ------------------------------------------------------------------------

// The mouse target among a window's descendants at a point of its client
// area: a window id, 0 when something there swallows the event (a disabled
// window, a frame), or kNoneThere when none of them lies there.
constexpr uintptr_t kNoneThere = UINTPTR_MAX;

uintptr_t WindowModel::MouseTargetIn(const Window& w, Point point, Point* client_point) const {
  // Children from the top of the z-order down; a hidden window is not there,
  // a static lets the event through to what lies beneath it.
  for (uintptr_t id : w.children) {
    const Window& child = *windows_.at(id);
    // Tested before the disabled style, so a hidden disabled child does not swallow the event.
    if (!(child.style & kWsVisible) || !child.rect.Contains(point)) continue;
    if (child.style & kWsDisabled) return 0;
    const FrameInsets f = WindowFrame(child.style);
    // Turns the parent's client point into the child's. For a child at (10, 20) with a frame of 3
    // at the left and top, (50, 60) becomes (37, 37).
    const Point inner{point.x - child.rect.left - f.left, point.y - child.rect.top - f.top};
    const Size size = ClientSize(child);
    if (!Rect{0, 0, size.cx, size.cy}.Contains(inner)) return 0;  // on the frame: nothing here handles it
    // An answer from deeper down, including 0 for swallowed, ends the search. Only kNoneThere
    // leaves the decision to this child.
    const uintptr_t hit = MouseTargetIn(child, inner, client_point);
    if (hit != kNoneThere) return hit;
    if (child.kind == WindowKind::kStatic) continue;
    *client_point = inner;
    return id;
  }
  return kNoneThere;
}

uintptr_t WindowModel::MouseTarget(uintptr_t top_level, Point point, Point* client_point) const {
  const Window* w = FindId(top_level);
  // Accepts top-level windows only. Whenever the result is 0, client_point is left unwritten and
  // must not be read.
  if (w == nullptr || w->parent != 0) return 0;
  const Size size = ClientSize(*w);
  if (!Rect{0, 0, size.cx, size.cy}.Contains(point)) return 0;
  if (!(w->style & kWsVisible) || (w->style & kWsDisabled)) return 0;
  const uintptr_t hit = MouseTargetIn(*w, point, client_point);
  if (hit != kNoneThere) return hit;
  *client_point = point;
  return w->id;
}

bool WindowModel::DeliverMouseDown(uintptr_t target, Point point, MouseButton button, uint32_t modifiers) {
  Window* w = FindId(target);
  if (w == nullptr || !TakesInput(*w)) return false;
  const bool right = button == MouseButton::kRight;
  HeldModifiers held(keys_, modifiers, UINT32_MAX);
  uint32_t flags = right ? kMkRButton : kMkLButton;
  // Read from the key array after HeldModifiers has changed it, so the flags cover both the
  // event's modifiers and keys already held.
  if (keys_[kVkShift]) flags |= kMkShift;
  if (keys_[kVkControl]) flags |= kMkControl;
  bool handled = false;
  if (WindowHandler* handler = w->handler) {
    handled =
        right ? handler->OnRButtonDown(Handle(target), flags, point) : handler->OnLButtonDown(Handle(target), flags, point);
  }
  w = FindId(target);
  // The right button has no default action, and a window destroyed by its handler still counts as
  // having got the event.
  if (handled || w == nullptr || right) return true;
  if (IsButtonKind(w->kind)) {
    // Remembered so that the matching release can tell whether it ends on the same button.
    if (PressButton(Handle(target))) pressed_button_ = target;
  } else if (w->kind == WindowKind::kEdit) {
    DefaultClick(*w, point);
  }
  return true;
}

void WindowModel::EndButtonPress(bool on_button) {
  // Cleared before the button is released, so code that runs during the click finds no press
  // pending.
  const uintptr_t button = std::exchange(pressed_button_, 0);
  Window* w = FindId(button);
  if (w == nullptr || !w->pressed) return;
  if (on_button) {
    ReleaseButton(Handle(button));
    return;
  }
  // Released elsewhere: the button comes up without a click.
  w->pressed = false;
  ButtonPressChanged(*w);
  Invalidate(*w, nullptr, true);
}

bool WindowModel::MouseDown(WindowHandle top_level, Point client_point, MouseButton button, uint32_t modifiers) {
  SetKeyDown(button == MouseButton::kRight ? kVkRButton : kVkLButton, true);
  Point point;
  const uintptr_t target = MouseTarget(reinterpret_cast<uintptr_t>(top_level), client_point, &point);
  if (target == 0) return false;
  // A left press still pending here never saw its release, so it ends without a click before the
  // new one begins.
  if (button == MouseButton::kLeft) EndButtonPress(false);
  return DeliverMouseDown(target, point, button, modifiers);
}

bool WindowModel::MouseUp(WindowHandle top_level, Point client_point, MouseButton button, uint32_t /*modifiers*/) {
  SetKeyDown(button == MouseButton::kRight ? kVkRButton : kVkLButton, false);
  Point point;
  const uintptr_t target = MouseTarget(reinterpret_cast<uintptr_t>(top_level), client_point, &point);
  if (button == MouseButton::kLeft && pressed_button_ != 0) {
    // A click needs the release to land on the button that was pressed; anywhere else it only
    // comes up.
    const bool on_button = target == pressed_button_;
    EndButtonPress(on_button);
    return on_button;
  }
  return target != 0;
}

// Goes straight to the given window without a hit test, so the point is not checked and covering
// windows do not matter. The mouse key counts as down only during delivery, then gets its earlier
// state back.
bool WindowModel::SendClick(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers) {
  const uint32_t key = button == MouseButton::kRight ? kVkRButton : kVkLButton;
  const bool was_down = keys_[key];
  keys_[key] = true;
  const uintptr_t id = reinterpret_cast<uintptr_t>(window);
  const bool delivered = DeliverMouseDown(id, client_point, button, modifiers);
  keys_[key] = was_down;
  // Completes the click if this window holds the press; a press pending on another button ends
  // without one.
  if (delivered && button == MouseButton::kLeft && pressed_button_ != 0) EndButtonPress(pressed_button_ == id);
  return delivered;
}

}  // namespace platform
