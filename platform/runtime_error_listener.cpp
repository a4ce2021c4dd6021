#include "platform/runtime_error_listener.h"

#include <utility>

namespace platform {
namespace {

RuntimeErrorListener& Listener() {
  static RuntimeErrorListener listener;
  return listener;
}

}  // namespace

RuntimeErrorListener SetRuntimeErrorListener(RuntimeErrorListener listener) {
  RuntimeErrorListener previous = std::move(Listener());
  Listener() = std::move(listener);
  return previous;
}

void NotifyRuntimeError(std::string_view detailed_text) {
  // A copy: the listener may replace itself while it runs.
  RuntimeErrorListener listener = Listener();
  if (listener) listener(detailed_text);
}

}  // namespace platform
