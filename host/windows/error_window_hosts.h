// The host windows that show a program's run-time errors in their own
// "Runtime Error" window, and the run time's diagnostics that use them.
//
// In the plug-in the playground window's parent is the host window, which
// registers an opener for its error window here; an error of the program is
// then reported by calling that opener and handing the error's detailed text
// to the platform's run-time error listener (the window's text is the same
// for every error). With no opener registered for the parent (the library
// role, where the parent belongs to the authoring environment) the error is
// reported as kpDiagnostics reports it: a message box.
#pragma once

#include <functional>

#include "engine/diagnostics.h"
#include "platform/window_handle.h"

// What the host window does to open its "Runtime Error" window.
using kpErrorWindowOpener = std::function<void()>;

// Registers (or replaces) the opener of the host window `host`; an empty
// opener removes the registration.
void kpRegisterErrorWindowHost(platform::WindowHandle host, kpErrorWindowOpener opener);
void kpUnregisterErrorWindowHost(platform::WindowHandle host);

class kpHostDiagnostics : public kpDiagnostics {
 public:
  // Opens the error window of the registered host window that is the
  // window's parent, else shows the message box.
  void ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle window) override;
};
