// The headless window system: every window is a record in an inspectable
// model (ids, kinds, captions, styles, rectangles, z-order, focus, the active
// window, enabled and visible state, timers, edit text and selection, pixel
// surfaces), and input comes only from the calls below, which tests and the
// player make. Time is a virtual clock that moves only in Tick and RunFor, so
// every run is deterministic.
//
// Order of events: pending paints are delivered (windows in the order they were
// made) before each timer message and at the end of RunFor, as a message loop
// delivers paints before timers. Clicks do not move the focus or activate a
// window, except that a click into an edit gives it the focus and places its
// caret.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform::headless {

// Makes a fresh headless window system current (the default one is headless
// already): every earlier window is gone (their handles stay stale) and the
// clock starts again at 0.
void Install();
// True when the current window system is the headless one.
bool IsCurrent();

// Modifier keys held during one input event.
inline constexpr uint32_t kModShift = 0x1;
inline constexpr uint32_t kModControl = 0x2;

enum class MouseButton { kLeft, kRight };

// --- The virtual clock ---------------------------------------------------------

uint64_t Now();
// Moves the clock to the next timer's due time and delivers that one timer
// (after pending paints); false, with the clock unchanged, when no timer is set.
bool Tick();
// Moves the clock ms forward, delivering every timer that comes due on the way
// in order of due time (a timer of period p fires ms / p times); a handler may
// itself run the clock further (a nested loop), and the outer run then goes on
// from where the clock stands. Returns the number of timer messages delivered.
uint32_t RunFor(uint32_t ms);
// Runs timer by timer until done() is true (checked before each tick) or the
// clock has moved max_ms, or no timer is left; returns done().
bool RunUntil(const std::function<bool()>& done, uint32_t max_ms);
// Delivers every pending paint now.
void DispatchPendingPaints();

// --- Input -----------------------------------------------------------------------

// Holds a key down (or lets it go) across events; GetKeyState reports it.
void SetKeyDown(uint32_t virtual_key, bool down);
void ReleaseAllKeys();

// A key press at the focus window: OnKeyDown with the modifiers (and the key)
// down for the call, then the edit's own handling of the key when the handler
// leaves it. False when there is no focus window or it takes no input.
bool KeyDown(uint32_t virtual_key, uint32_t modifiers = 0);
// A typed character at the focus window: OnChar, then the edit's own handling.
bool TypeChar(uint8_t character, uint32_t modifiers = 0);
// KeyDown, then the character the key types, as the keyboard translation of
// the classic system gives it (letters lower case, upper with shift, control
// codes with control; digits; space, Enter 13, Escape 27, backspace 8, tab 9;
// other keys type nothing), sent to the window that got the key.
bool PressKey(uint32_t virtual_key, uint32_t modifiers = 0);
// Types each byte of the text as a character; TypeLine then types Enter (13).
bool TypeText(std::string_view text);
bool TypeLine(std::string_view text);

// A mouse click at a point in the window's client coordinates: the button-down
// message with its key flags (the modifiers held for the call); a left click on
// an enabled, visible button presses and releases it, which notifies its parent.
bool Click(WindowHandle window, Point client_point, MouseButton button = MouseButton::kLeft, uint32_t modifiers = 0);
// Clicks the deepest visible window under a point of the window's client area.
bool ClickAt(WindowHandle window, Point client_point, MouseButton button = MouseButton::kLeft, uint32_t modifiers = 0);
// Presses a button (it shows its down picture) or releases it; releasing a
// pressed button clicks it.
bool PressButton(WindowHandle button);
bool ReleaseButton(WindowHandle button);

// --- Inspection ------------------------------------------------------------------

// How many times the window got OnPaint, and the update area of the last one.
int32_t PaintCount(WindowHandle window);
Rect LastPaintRect(WindowHandle window);
// The period of the window's timer with that id, 0 when there is none.
uint32_t TimerPeriod(WindowHandle window, uint32_t timer_id);
// Destroys every window (tests' clean-up).
void DestroyAllWindows();

}  // namespace platform::headless
