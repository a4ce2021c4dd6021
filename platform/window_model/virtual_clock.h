// The virtual clock: the time of a window model whose view does not run on
// real time (the headless view). It moves only when told to, delivering the
// model's timers on the way, so that every run is deterministic.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class WindowModel;

// The current window model when it runs on the virtual clock; null otherwise
// (no model, or a view that runs on real time).
WindowModel* VirtualClockModel();

// Moves the clock ms forward, delivering every timer that comes due on the way
// in order of due time (a timer of period p fires ms / p times), pending
// paints before each timer message and at the end. A handler may itself run
// the clock further (a nested loop); the outer run then goes on from where the
// clock stands. Returns the number of timer messages delivered.
uint32_t RunVirtualClock(WindowModel& model, uint32_t ms);
// Moves the clock to the next timer's due time and delivers that one timer
// (after pending paints); false, with the clock unchanged, when no timer is set.
bool TickVirtualClock(WindowModel& model);
// Runs timer by timer until done() is true (checked before each tick), the
// clock has moved max_ms, or no timer is left; returns done().
bool RunVirtualClockUntil(WindowModel& model, const std::function<bool()>& done, uint32_t max_ms);

}  // namespace platform
