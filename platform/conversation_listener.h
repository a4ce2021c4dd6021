// The conversation window's text as a stream, for a host that writes it out
// as it appears (the headless player writes it to stdout): the host's
// conversation window hands every piece it adds at the end of its text (the
// program's output, and what is typed into the input line) to the listener
// installed here, once, as it adds it. What the window later drops to stay
// under its text limit has been handed on already, and what a backspace takes
// away was handed on when it was typed.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

using ConversationListener = std::function<void(std::string_view appended)>;

// Installs a listener (an empty one removes it) and returns the previous one.
ConversationListener SetConversationListener(ConversationListener listener);

// Hands the piece to the listener, if one is installed.
void NotifyConversationAppended(std::string_view appended);

}  // namespace platform
