// Window timers. A timer is set on a window with an id and a period; each
// time it comes due the window's handler gets OnTimer. A period below the
// platform's minimum becomes the minimum (10 ms unless set), so a request
// of 1 ms gives 10.
//
// The window model keeps the timer queue; its clock is real time under the
// desktop view and, under the headless view, a virtual clock that only moves
// when the test or the player advances it (platform/window_model/
// virtual_clock.h); runs are then deterministic. A timer message
// is delivered even while the window's handler for an earlier one is still
// running (a nested message loop, as in a modal box): guarding against
// re-entry is the window's own business.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace platform {

inline constexpr uint32_t kDefaultMinimumTimerPeriod = 10;

// Sets or replaces the window's timer with that id (not 0); the first time
// comes one period from now. Returns the id, or 0 for a stale window or id 0.
uint32_t SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms);
bool KillTimer(WindowHandle window, uint32_t timer_id);

// The minimum period; 0 restores the default.
void SetMinimumTimerPeriod(uint32_t period_ms);
uint32_t MinimumTimerPeriod();

// Milliseconds on the timer clock since the window system was made (the
// virtual clock under the headless view).
uint64_t TimerClockMs();

}  // namespace platform
