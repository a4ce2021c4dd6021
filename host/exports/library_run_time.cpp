#include "host/exports/library_run_time.h"

#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "host/exports/export_guard.h"
#include "host/exports/system_parts.h"

namespace {

kpRunTime* g_library_run_time = nullptr;

}  // namespace

kpRunTime* kpLibraryRunTime() { return g_library_run_time; }

kpRunTime& kpCreateLibraryRunTime() {
  if (g_library_run_time == nullptr) {
    g_library_run_time = new kpRunTime(kpSystemParts());
    g_library_run_time->CreateManagers();
  }
  return *g_library_run_time;
}

void kpEndLibraryRunOutOfMemory() noexcept {
  try {
    kpRunTime* run_time = kpLibraryRunTime();
    if (run_time == nullptr) return;
    run_time->CleanUpRunTime();
    kpRuntimeException error(kpRuntimeException::kLowMemory);
    run_time->ReportRuntimeError(error);
  } catch (...) {
    // Not even the report could be made: the run is cleaned up all the same.
  }
}
