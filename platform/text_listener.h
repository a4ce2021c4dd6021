// The place for one function that a host installs to be handed texts as the
// library makes them (platform/runtime_error_listener.h,
// platform/conversation_listener.h).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace platform {

using TextListener = std::function<void(std::string_view text)>;

class TextListenerSlot {
 public:
  // Installs a listener (an empty one removes it) and returns the previous one.
  TextListener Set(TextListener listener) {
    TextListener previous = std::move(listener_);
    listener_ = std::move(listener);
    return previous;
  }
  // Hands the text to the listener, if one is installed. A copy runs: the
  // listener may replace itself while it runs.
  void Notify(std::string_view text) const {
    const TextListener listener = listener_;
    if (listener) listener(text);
  }

 private:
  TextListener listener_;
};

}  // namespace platform
