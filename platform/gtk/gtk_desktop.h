// The desktop view: the window model shown with GTK 3, in its own library
// (libkpgtk.so) that only the player and the GUI tests link. Every top-level
// window of the model becomes a GtkWindow whose one container draws the
// windows in the model's z-order; input and real time go back into the model
// through its input calls; message boxes are modal dialogs. The view registers
// itself as the window system "gtk" when the library is loaded.
//
// Every call here, like every window call, runs on the thread that called
// Install (GTK's main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window_handle.h"

namespace platform::gtk {

// Opens the display and makes a fresh window model shown by GTK current, with
// the message-box handler that shows dialogs. False, with the reason in
// *error, when there is no display or GTK cannot open it.
bool Install(std::string* error);

// Runs the main loop until Quit. Timers, input and paints are delivered to the model meanwhile.
void Run();
void Quit();

// Runs the main loop while the caller is busy (a synchronous sound plays),
// until done(), max_ms or Quit, and returns done(): the windows are drawn,
// closing them, Quit and timers are heard (the run time drops a tick that
// comes inside a tick), and the user's input waits, to be delivered in order
// after. Install makes it the way a synchronous sound waits.
bool RunWhileBusy(uint32_t max_ms, const std::function<bool()>& done);

// What the user does to the windows that is the host's to decide: closing a
// top-level window (it stays until the host destroys it). Without a handler
// closing ends the main loop.
void SetCloseHandler(std::function<void(WindowHandle top_level)> handler);
// Called after every batch of events delivered to the model (a timer tick,
// an input event, the paints).
void SetAfterEventsHandler(std::function<void()> handler);
// Calls ready() on the main loop whenever the file descriptor can be read.
void WatchReadable(int fd, std::function<void()> ready);

}  // namespace platform::gtk
