// kpDiagnostics: where a run time reports the run-time errors of its program.
// Each run time holds one (given in its parts; this default when none is
// given). The default shows the error's detailed text in a message box with
// no owner, captioned "Runtime Error" (in the current language), with the OK
// button and the exclamation icon. The host puts in its own, which opens the
// "Runtime Error" window of the host window that shows the program.
#pragma once

#include "engine/runtime_error.h"
#include "platform/window_handle.h"

class kpDiagnostics {
 public:
  virtual ~kpDiagnostics() = default;

  // Reports the error for the run time whose playground window is `window`
  // (null when it has none).
  virtual void ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle window);
};
