// The host's window handlers run the library's code on the window system's
// thread, so nothing thrown in them may reach the window system. An
// exception that reaches a handler (memory that ran out, most of all) ends
// the run that is going as a run-time error of the system ends it: the
// "Runtime Error" window with kLowMemory, then the run stops and
// the run time is cleaned up, which gives its memory back.
#pragma once

// Ends the run of the playground window that holds the run time, as above.
// Nothing escapes it; without a run time there is nothing to end.
void kpEndRunAfterFailure() noexcept;

// Runs a handler's body; when it throws, the run ends as above and the
// message counts as handled.
template <class Body>
bool GuardHandler(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    kpEndRunAfterFailure();
    return true;
  }
}
