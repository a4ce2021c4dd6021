#include "host/windows/error_window_hosts.h"

#include <map>
#include <utility>

#include "platform/runtime_error_listener.h"
#include "platform/windows.h"

namespace {

std::map<platform::WindowHandle, kpErrorWindowOpener>& ErrorWindowHosts() {
  static std::map<platform::WindowHandle, kpErrorWindowOpener> hosts;
  return hosts;
}

}  // namespace

void kpRegisterErrorWindowHost(platform::WindowHandle host, kpErrorWindowOpener opener) {
  if (!host) return;
  if (!opener) {
    ErrorWindowHosts().erase(host);
    return;
  }
  ErrorWindowHosts()[host] = std::move(opener);
}

void kpUnregisterErrorWindowHost(platform::WindowHandle host) { ErrorWindowHosts().erase(host); }

void kpHostDiagnostics::ReportRuntimeError(const kpRuntimeException& error, platform::WindowHandle window) {
  // Only a host window that registered itself is asked to open its window: a
  // parent that the library did not make is never treated as one.
  const platform::WindowHandle parent = window ? platform::GetParent(window) : nullptr;
  if (parent) {
    auto& hosts = ErrorWindowHosts();
    auto found = hosts.find(parent);
    if (found != hosts.end() && found->second) {
      // A copy: the opener may unregister its host while it runs.
      kpErrorWindowOpener open = found->second;
      open();
      platform::NotifyRuntimeError(error.DetailedText());
      return;
    }
  }
  kpDiagnostics::ReportRuntimeError(error, window);
}
