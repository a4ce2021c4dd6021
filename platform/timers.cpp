// The timer calls, each handed to the current window system.
#include "platform/timers.h"

#include "platform/windows_system.h"

namespace platform {

// Each call looks up the current window system afresh and passes arguments and results through
// unchanged; no timer state is kept here, so replacing the system redirects the very next call.
uint32_t SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) {
  return CurrentWindowSystem().SetTimer(window, timer_id, period_ms);
}
bool KillTimer(WindowHandle window, uint32_t timer_id) { return CurrentWindowSystem().KillTimer(window, timer_id); }
void SetMinimumTimerPeriod(uint32_t period_ms) { CurrentWindowSystem().SetMinimumTimerPeriod(period_ms); }
uint32_t MinimumTimerPeriod() { return CurrentWindowSystem().MinimumTimerPeriod(); }
uint64_t TimerClockMs() { return CurrentWindowSystem().TimerClockMs(); }

}  // namespace platform
