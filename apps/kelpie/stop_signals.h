// The signals that end the player: SIGINT, SIGTERM, SIGHUP and SIGQUIT ask
// the run to end, which it then does the normal way (the plug-in instance is
// destroyed, which removes its content folder); SIGPIPE is ignored, so that a
// reader of stdout that goes away is a write error the player sees, not a
// death that leaves the folder behind.
#pragma once

namespace kelpie {

// Installs the handlers (once). The handlers do not restart interrupted
// reads, so a player waiting for a line on stdin wakes up.
void InstallStopSignals();
// The signal that asked the run to end, or 0.
int StopSignal();
// A descriptor that becomes readable once a signal has asked the run to end,
// for a main loop to watch.
int StopSignalDescriptor();
// Ends the process the way the signal that asked would have (terminated by
// it; for SIGQUIT, whose default dumps core, exit status 128 + its number).
// Returns only when no signal asked.
void EndByStopSignal();

}  // namespace kelpie
