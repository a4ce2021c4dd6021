// The detailed text of a run-time error, for a host that wants more than the
// "Runtime Error" window shows (its text is the same for every error): the run
// time hands each error it reports through a host's error window to the
// listener installed here, once the window has been opened. Without a
// listener nothing happens. The headless player writes the text to stderr.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

using RuntimeErrorListener = std::function<void(std::string_view detailed_text)>;

// Installs a listener (an empty one removes it) and returns the previous one.
RuntimeErrorListener SetRuntimeErrorListener(RuntimeErrorListener listener);

// Hands the text to the listener, if one is installed.
void NotifyRuntimeError(std::string_view detailed_text);

}  // namespace platform
