/*
 * Turns each window message into a WindowEvent and appends it to one list that tests read directly
 * or through Of. The handlers only pack their arguments and pass them to Record, which adds the
 * key state and the clock, stores the event, runs the chosen action and answers whether the
 * message is claimed.
 */
#include "tests/support/window_events.h"

#include "platform/timers.h"
#include "platform/windows_input.h"

namespace kptest {

std::vector<WindowEvent> WindowEvents::Of(WindowEventKind kind) const {
  std::vector<WindowEvent> result;
  for (const WindowEvent& e : events) {
    if (e.kind == kind) result.push_back(e);
  }
  return result;
}

bool WindowEvents::Record(WindowEvent event) {
  event.shift = platform::GetKeyState(platform::kVkShift) < 0;
  event.control_key = platform::GetKeyState(platform::kVkControl) < 0;
  event.time = platform::TimerClockMs();
  // Stored before the action runs, so the action finds its own event in the list, and messages it
  // causes are recorded after it.
  events.push_back(event);
  if (action_ && event.kind == action_kind_) {
    // The copy keeps the running function alive if the action calls OnEach and so replaces
    // action_.
    std::function<void(const WindowEvent&)> action = action_;
    action(event);
  }
  // Read after the action, which can therefore still decide the answer for this message.
  return handled;
}

bool WindowEvents::OnTimer(platform::WindowHandle w, uint32_t id) {
  return Record({WindowEventKind::kTimer, w, id, 0, {}, nullptr});
}
bool WindowEvents::OnLButtonDown(platform::WindowHandle w, uint32_t flags, platform::Point p) {
  return Record({WindowEventKind::kLButtonDown, w, flags, 0, p, nullptr});
}
bool WindowEvents::OnRButtonDown(platform::WindowHandle w, uint32_t flags, platform::Point p) {
  return Record({WindowEventKind::kRButtonDown, w, flags, 0, p, nullptr});
}
bool WindowEvents::OnKeyDown(platform::WindowHandle w, uint32_t key, uint32_t, uint32_t) {
  return Record({WindowEventKind::kKeyDown, w, key, 0, {}, nullptr});
}
bool WindowEvents::OnChar(platform::WindowHandle w, uint32_t character, uint32_t, uint32_t) {
  return Record({WindowEventKind::kChar, w, character, 0, {}, nullptr});
}
bool WindowEvents::OnCommand(platform::WindowHandle w, int32_t id, uint32_t code, platform::WindowHandle control) {
  return Record({WindowEventKind::kCommand, w, static_cast<uint32_t>(id), code, {}, control});
}
bool WindowEvents::OnMove(platform::WindowHandle w, platform::Point origin) {
  return Record({WindowEventKind::kMove, w, 0, 0, origin, nullptr});
}
bool WindowEvents::OnSize(platform::WindowHandle w, platform::Size size) {
  // The size travels in the point: 300 by 200 becomes (300, 200).
  return Record({WindowEventKind::kSize, w, 0, 0, {size.cx, size.cy}, nullptr});
}
bool WindowEvents::OnPaint(platform::WindowHandle w) { return Record({WindowEventKind::kPaint, w, 0, 0, {}, nullptr}); }
bool WindowEvents::OnDestroy(platform::WindowHandle w) {
  return Record({WindowEventKind::kDestroy, w, 0, 0, {}, nullptr});
}

}  // namespace kptest
