/*
 * Keeps one listener for the whole process in a function-local static slot, created at first use,
 * through which both installing and notifying go.
 */
#include "platform/runtime_error_listener.h"

#include <utility>

#include "platform/text_listener.h"

namespace platform {
namespace {

TextListenerSlot& Slot() {
  static TextListenerSlot slot;
  return slot;
}

}  // namespace

RuntimeErrorListener SetRuntimeErrorListener(RuntimeErrorListener listener) { return Slot().Set(std::move(listener)); }

void NotifyRuntimeError(std::string_view detailed_text) { Slot().Notify(detailed_text); }

}  // namespace platform
