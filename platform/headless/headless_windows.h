// Driving the window model as tests and the headless player do: the virtual
// clock of the headless view, and input given as a user would give it (a key
// press, a typed text, a click at a point) or as messages sent straight to a
// window. Every call acts on the current window model (window_model.h); the
// clock calls do nothing unless it runs on the virtual clock.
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
#include "platform/window_model/window_model.h"

namespace platform::headless {

using platform::kModControl;
using platform::kModShift;
using platform::MouseButton;

// Makes a fresh headless window model current (the default one is headless
// already): every earlier window is gone (their handles stay stale) and the
// clock starts again at 0.
void Install();
// True when the current window system is a window model on the virtual clock.
bool IsCurrent();

// --- The virtual clock (virtual_clock.h) -----------------------------------------

uint64_t Now();
bool Tick();
uint32_t RunFor(uint32_t ms);
bool RunUntil(const std::function<bool()>& done, uint32_t max_ms);
// Delivers every pending paint now.
void DispatchPendingPaints();

// --- Input -----------------------------------------------------------------------

// Holds a key down (or lets it go) across events; GetKeyState reports it.
void SetKeyDown(uint32_t virtual_key, bool down);
void ReleaseAllKeys();

// A key pressed and let go at the focus window: OnKeyDown with the modifiers
// (and the key) down for the call, then the edit's own handling of the key
// when the handler leaves it. False when there is no focus window or it takes no input.
bool KeyDown(uint32_t virtual_key, uint32_t modifiers = 0);
// A typed character at the focus window: OnChar, then the edit's own handling.
bool TypeChar(uint8_t character, uint32_t modifiers = 0);
// KeyDown, then the character the key types by the keyboard translation
// (letters lower case, upper with shift, control
// codes with control; digits; space, Enter 13, Escape 27, backspace 8, tab 9;
// other keys type nothing), sent to the window that got the key.
bool PressKey(uint32_t virtual_key, uint32_t modifiers = 0);
// Types each byte of the text as a character; TypeLine then types Enter (13).
bool TypeText(std::string_view text);
bool TypeLine(std::string_view text);

// The messages of a mouse click, sent straight to the window whatever covers
// it, at a point in its client coordinates: the button-down message with its
// key flags (the modifiers held for the call); a left click on an enabled,
// visible button presses and releases it, which notifies its parent.
bool Click(WindowHandle window, Point client_point, MouseButton button = MouseButton::kLeft, uint32_t modifiers = 0);
// A real click (button down and up) at a point of the window's client area:
// the model's hit test gives it to the window a user's click reaches there.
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
