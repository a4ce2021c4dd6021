// kpDiagnostics: where a run time reports the run-time errors of its program
// and shows its messages (those of its loaders, its parser and its commands).
// Each run time holds one (given in its parts; this default when none is
// given). The default shows each message as a platform message box, and an
// error's detailed text in a message box with no owner, captioned "Runtime
// Error" (in the current language), with the OK button and the exclamation
// icon. The host puts in its own, which opens the
// "Runtime Error" window of the host window that shows the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/runtime_error.h"
#include "platform/window_handle.h"

class kpDiagnostics {
 public:
  virtual ~kpDiagnostics() = default;

  // Reports the error for the run time whose playground window is `window`
  // (null when it has none).
  virtual void ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle window);

  // Shows a message box (owner, text, caption, style of platform/messages.h);
  // the button chosen.
  virtual int32_t ShowMessage(platform::WindowHandle owner, std::string_view text, std::string_view caption,
                              uint32_t style);

  // The default diagnostics, for the parts of the engine that work without a run time.
  static kpDiagnostics& Default();
};
