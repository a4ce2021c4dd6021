/*
 * Steps a model's clock from one due timer to the next, with pending paints sent before each.
 * RunVirtualClockUntil hands each step to RunVirtualClock, so timers due at the same moment go out
 * together before done() is asked again.
 */
#include "platform/window_model/virtual_clock.h"

#include <algorithm>
#include <optional>

#include "platform/window_model/window_model.h"

namespace platform {

WindowModel* VirtualClockModel() {
  WindowModel* model = CurrentWindowModel();
  return model != nullptr && !model->View().RunsRealTime() ? model : nullptr;
}

uint32_t RunVirtualClock(WindowModel& model, uint32_t ms) {
  // The target is absolute: time that a handler's nested run uses up counts towards ms.
  const uint64_t target = model.TimerClockMs() + ms;
  uint32_t delivered = 0;
  while (true) {
    model.DispatchPendingPaints();
    if (!model.DeliverNextTimer(target)) break;
    ++delivered;
  }
  // Nothing is due by the target any more: this only sets the clock and paints.
  model.AdvanceTime(target);
  return delivered;
}

bool TickVirtualClock(WindowModel& model) {
  if (!model.NextTimerDue()) return false;
  model.DispatchPendingPaints();
  return model.DeliverNextTimer(UINT64_MAX);
}

bool RunVirtualClockUntil(WindowModel& model, const std::function<bool()>& done, uint32_t max_ms) {
  const uint64_t end = model.TimerClockMs() + max_ms;
  while (!done()) {
    const std::optional<uint64_t> due = model.NextTimerDue();
    const uint64_t now = model.TimerClockMs();
    if (!due) return false;
    if (*due > end) {
      // std::min stops the unsigned subtraction from wrapping when a handler has already moved the
      // clock past end.
      RunVirtualClock(model, static_cast<uint32_t>(end - std::min(end, now)));
      return done();
    }
    RunVirtualClock(model, static_cast<uint32_t>(*due - std::min(*due, now)));
  }
  return true;
}

}  // namespace platform
