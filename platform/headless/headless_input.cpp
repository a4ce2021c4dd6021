// Headless timers on the virtual clock, the key state, and the input calls of
// headless_windows.h.
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/headless/headless_system.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows_input.h"

namespace platform::headless {
namespace {

// The character a key types, as keyboard translation gives it; 0 for none.
uint8_t TranslateKey(uint32_t virtual_key, uint32_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  const bool control = (modifiers & kModControl) != 0;
  // Control wins over shift: C (67) with control gives 3 whether or not shift is held. Caps Lock
  // plays no part, since only the modifiers passed in are looked at.
  if (virtual_key >= 'A' && virtual_key <= 'Z') {
    if (control) return static_cast<uint8_t>(virtual_key - 'A' + 1);
    return static_cast<uint8_t>(shift ? virtual_key : virtual_key - 'A' + 'a');
  }
  if (virtual_key >= '0' && virtual_key <= '9') {
    if (control) return 0;
    // Indexed by the digit, in the order of a US keyboard: shift with 2 picks '@'.
    static constexpr char kShifted[] = ")!@#$%^&*(";
    return static_cast<uint8_t>(shift ? kShifted[virtual_key - '0'] : virtual_key);
  }
  switch (virtual_key) {
    case kVkSpace:
      return ' ';
    case kVkReturn:
      return control ? 10 : 13;
    case kVkEscape:
      return 27;
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    default:
      return 0;
  }
}

// Holds the modifier keys (and one more key) down for the length of an event.
class HeldKeys {
 public:
  // saved_ copies the table before the body changes it. An extra_key outside the table is ignored,
  // which is how a caller holds modifiers alone.
  HeldKeys(std::array<bool, 256>& keys, uint32_t modifiers, uint32_t extra_key) : keys_(keys), saved_(keys) {
    if (modifiers & kModShift) keys_[kVkShift] = true;
    if (modifiers & kModControl) keys_[kVkControl] = true;
    if (extra_key < keys_.size()) keys_[extra_key] = true;
  }
  // The whole table goes back, so a key state that a handler changed during the event is undone
  // too. Nested events unwind in reverse order, each to the state it found.
  ~HeldKeys() { keys_ = saved_; }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  std::array<bool, 256>& keys_;
  std::array<bool, 256> saved_;
};

}  // namespace

// --- Timers -------------------------------------------------------------------------

uint32_t HeadlessWindowSystem::SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) {
  Window* w = Find(window);
  if (w == nullptr || w->destroying || timer_id == 0) return 0;
  // A period below the minimum is raised to it: with a minimum of 10, asking for 1 gives 10.
  const uint32_t period = std::max(period_ms, minimum_period_);
  const uintptr_t owner = w->id;
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.window == owner && t.id == timer_id; });
  // A window and timer id name at most one timer. Setting it again reuses the entry, and its due
  // time and its place among ties start afresh from now.
  if (it == timers_.end()) it = timers_.insert(timers_.end(), Timer{owner, timer_id, 0, 0, 0});
  it->period = period;
  it->due = now_ + period;
  it->order = timer_order_++;
  return timer_id;
}

bool HeadlessWindowSystem::KillTimer(WindowHandle window, uint32_t timer_id) {
  // The handle is compared as a number and the window is not looked up, so this does not depend on
  // the window still existing.
  const uintptr_t owner = reinterpret_cast<uintptr_t>(window);
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [&](const Timer& t) { return t.window == owner && t.id == timer_id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void HeadlessWindowSystem::SetMinimumTimerPeriod(uint32_t period_ms) {
  // The minimum is applied when a timer is set, so timers already running keep their period until
  // they are set again.
  minimum_period_ = period_ms == 0 ? kDefaultMinimumTimerPeriod : period_ms;
}

std::optional<uint64_t> HeadlessWindowSystem::NextTimerDue() const {
  std::optional<uint64_t> due;
  for (const Timer& t : timers_) {
    if (!due || t.due < *due) due = t.due;
  }
  return due;
}

uint32_t HeadlessWindowSystem::TimerPeriod(WindowHandle window, uint32_t timer_id) const {
  const uintptr_t owner = reinterpret_cast<uintptr_t>(window);
  for (const Timer& t : timers_) {
    if (t.window == owner && t.id == timer_id) return t.period;
  }
  return 0;
}

bool HeadlessWindowSystem::FireNextTimer(uint64_t limit) {
  // Picks the earliest due time, and among equals the timer set first. A timer due exactly at the
  // limit still fires.
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->due > limit) continue;
    if (next == timers_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
  }
  if (next == timers_.end()) return false;
  // The clock never runs backwards: an overdue timer fires at the present time. Missed periods are
  // not made up, so one due at 100 with period 50 that fires at 230 is next due at 280.
  now_ = std::max(now_, next->due);
  // The next time is set before the handler runs, so that a nested loop in it
  // sees the timer come due again.
  next->due = now_ + next->period;
  // Copied out first, because the handler may set or kill timers, which can invalidate the
  // iterator.
  const uintptr_t owner = next->window;
  const uint32_t id = next->id;
  Window* w = FindId(owner);
  if (w != nullptr && w->handler != nullptr) w->handler->OnTimer(Handle(owner), id);
  return true;
}

bool HeadlessWindowSystem::Tick() {
  if (timers_.empty()) return false;
  // Paints go first, so the timer's handler runs after them. With no limit, the clock then jumps
  // straight to the next due time, however far off.
  DispatchPendingPaints();
  return FireNextTimer(UINT64_MAX);
}

uint32_t HeadlessWindowSystem::RunFor(uint32_t ms) {
  // From 0, a timer of period 40 run for 100 ms fires at 40 and 80; the clock then stops at 100
  // and the result is 2. Timers fired by a nested loop inside a handler are not in the count.
  const uint64_t target = now_ + ms;
  uint32_t delivered = 0;
  while (true) {
    DispatchPendingPaints();
    if (!FireNextTimer(target)) break;
    ++delivered;
  }
  // A nested loop may already have taken the clock past the target, hence the maximum.
  now_ = std::max(now_, target);
  DispatchPendingPaints();
  return delivered;
}

// --- Keys and mouse -------------------------------------------------------------------

int16_t HeadlessWindowSystem::GetKeyState(uint32_t virtual_key) const {
  if (virtual_key >= keys_.size()) return 0;
  // -128 sets the sign bit, which callers test for "down"; the lowest bit, the toggle state, stays
  // 0.
  return keys_[virtual_key] ? static_cast<int16_t>(-128) : 0;
}

void HeadlessWindowSystem::SetKeyDown(uint32_t virtual_key, bool down) {
  if (virtual_key < keys_.size()) keys_[virtual_key] = down;
}

void HeadlessWindowSystem::ReleaseAllKeys() { keys_.fill(false); }

bool HeadlessWindowSystem::KeyDown(uint32_t virtual_key, uint32_t modifiers) {
  Window* w = FindId(focus_);
  if (w == nullptr || !TakesInput(*w)) return false;
  const uintptr_t id = w->id;
  HeldKeys held(keys_, modifiers, virtual_key);
  const bool handled = w->handler != nullptr && w->handler->OnKeyDown(Handle(id), virtual_key, 1, 0);
  // Looked up again by id, because the handler may have destroyed the window. The result tells
  // that the key was delivered, not that it was handled.
  w = FindId(id);
  if (!handled && w != nullptr && w->kind == WindowKind::kEdit) DefaultKey(*w, virtual_key);
  return true;
}

bool HeadlessWindowSystem::DeliverChar(uintptr_t target, uint8_t character, uint32_t modifiers) {
  Window* w = FindId(target);
  if (w == nullptr || !TakesInput(*w)) return false;
  // UINT32_MAX lies outside the key table, so only the modifiers are held.
  HeldKeys held(keys_, modifiers, UINT32_MAX);
  const bool handled = w->handler != nullptr && w->handler->OnChar(Handle(target), character, 1, 0);
  w = FindId(target);
  if (!handled && w != nullptr && w->kind == WindowKind::kEdit) DefaultChar(*w, character);
  return true;
}

bool HeadlessWindowSystem::TypeChar(uint8_t character, uint32_t modifiers) {
  return DeliverChar(focus_, character, modifiers);
}

bool HeadlessWindowSystem::PressKey(uint32_t virtual_key, uint32_t modifiers) {
  // The character goes to the window that got the key, even if the focus moved.
  const uintptr_t target = focus_;
  if (!KeyDown(virtual_key, modifiers)) return false;
  const uint8_t character = TranslateKey(virtual_key, modifiers);
  // The target is checked again here: if the key handler destroyed or disabled it, the character
  // is dropped and the key press still counts as delivered.
  if (character != 0) DeliverChar(target, character, modifiers);
  return true;
}

bool HeadlessWindowSystem::Click(WindowHandle window, Point point, bool right, uint32_t modifiers) {
  Window* w = Find(window);
  if (w == nullptr || !TakesInput(*w)) return false;
  const uintptr_t id = w->id;
  HeldKeys held(keys_, modifiers, right ? 2u : 1u);  // 1 and 2 are the mouse buttons' virtual keys
  uint32_t flags = right ? kMkRButton : kMkLButton;
  if (modifiers & kModShift) flags |= kMkShift;
  if (modifiers & kModControl) flags |= kMkControl;
  bool handled = false;
  if (WindowHandler* handler = w->handler) {
    handled =
        right ? handler->OnRButtonDown(Handle(id), flags, point) : handler->OnLButtonDown(Handle(id), flags, point);
  }
  w = FindId(id);
  // A right click has no default action; a left one falls through to the control's own behaviour
  // only when the handler declined it.
  if (handled || w == nullptr || right) return true;
  if (w->kind == WindowKind::kPushButton || w->kind == WindowKind::kBitmapButton) {
    if (PressButton(Handle(id))) ReleaseButton(Handle(id));
  } else if (w->kind == WindowKind::kEdit) {
    DefaultClick(*w, point);
  }
  return true;
}

// --- The calls of headless_windows.h --------------------------------------------------

namespace {

// Null when another kind of window system is current; the calls below then do nothing or give
// false, 0 or an empty result.
HeadlessWindowSystem* System() { return dynamic_cast<HeadlessWindowSystem*>(&CurrentWindowSystem()); }

}  // namespace

void Install() { SetWindowSystem(std::make_unique<HeadlessWindowSystem>()); }
bool IsCurrent() { return System() != nullptr; }
uint64_t Now() { return System() ? System()->TimerClockMs() : 0; }
bool Tick() { return System() && System()->Tick(); }
uint32_t RunFor(uint32_t ms) { return System() ? System()->RunFor(ms) : 0; }

bool RunUntil(const std::function<bool()>& done, uint32_t max_ms) {
  HeadlessWindowSystem* system = System();
  if (system == nullptr) return done();
  // Time advances from one due time to the next, and done() is asked after each step rather than
  // each millisecond.
  const uint64_t end = system->TimerClockMs() + max_ms;
  while (!done()) {
    const std::optional<uint64_t> due = system->NextTimerDue();
    const uint64_t now = system->TimerClockMs();
    // With no timer left the virtual clock has nothing to run to, so this gives up at once without
    // using the remaining time.
    if (!due) return false;
    if (*due > end) {
      // The minimum keeps the unsigned subtraction from wrapping when the clock is already past
      // the end; the step is then 0.
      system->RunFor(static_cast<uint32_t>(end - std::min(end, now)));
      return done();
    }
    // An overdue timer gives a step of 0, and RunFor(0) still fires what is due.
    system->RunFor(static_cast<uint32_t>(*due - std::min(*due, now)));
  }
  return true;
}

void DispatchPendingPaints() {
  if (System()) System()->DispatchPendingPaints();
}
void SetKeyDown(uint32_t virtual_key, bool down) {
  if (System()) System()->SetKeyDown(virtual_key, down);
}
void ReleaseAllKeys() {
  if (System()) System()->ReleaseAllKeys();
}
bool KeyDown(uint32_t virtual_key, uint32_t modifiers) { return System() && System()->KeyDown(virtual_key, modifiers); }
bool TypeChar(uint8_t character, uint32_t modifiers) { return System() && System()->TypeChar(character, modifiers); }
bool PressKey(uint32_t virtual_key, uint32_t modifiers) {
  return System() && System()->PressKey(virtual_key, modifiers);
}

bool TypeText(std::string_view text) {
  for (char c : text) {
    // Sends characters without key-down events, each to the window that has the focus at that
    // moment. A refusal stops the rest, but characters already typed stay.
    if (!TypeChar(static_cast<uint8_t>(c))) return false;
  }
  return true;
}

bool TypeLine(std::string_view text) { return TypeText(text) && TypeChar(13); }

bool Click(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers) {
  return System() && System()->Click(window, client_point, button == MouseButton::kRight, modifiers);
}

bool ClickAt(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers) {
  WindowHandle hit = ChildWindowFromPoint(window, client_point);
  if (hit == nullptr) return false;
  // The point travels through screen coordinates into those of the window hit: with a child's
  // client area at (10, 20), a click at (15, 25) reaches it as (5, 5).
  Point point = client_point;
  ClientToScreen(window, &point);
  ScreenToClient(hit, &point);
  return Click(hit, point, button, modifiers);
}

bool PressButton(WindowHandle button) { return System() && System()->PressButton(button); }
bool ReleaseButton(WindowHandle button) { return System() && System()->ReleaseButton(button); }
int32_t PaintCount(WindowHandle window) { return System() ? System()->PaintCount(window) : 0; }
Rect LastPaintRect(WindowHandle window) { return System() ? System()->LastPaintRect(window) : Rect{}; }
uint32_t TimerPeriod(WindowHandle window, uint32_t timer_id) {
  return System() ? System()->TimerPeriod(window, timer_id) : 0;
}
void DestroyAllWindows() {
  if (System()) System()->DestroyAllWindows();
}

}  // namespace platform::headless
