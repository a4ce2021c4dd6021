/*
 * Creates one run time on first demand and shares it afterwards.
 */
#include "host/library_run_time.h"

#include "engine/run_time.h"
#include "host/system_parts.h"

namespace {

kpRunTime* g_library_run_time = nullptr;

}  // namespace

kpRunTime* kpLibraryRunTime() { return g_library_run_time; }

kpRunTime& kpCreateLibraryRunTime() {
  if (g_library_run_time == nullptr) {
    g_library_run_time = new kpRunTime(kpSystemParts());
    // The pointer is already set, so kpLibraryRunTime is non-null while the managers are made.
    g_library_run_time->CreateManagers();
  }
  return *g_library_run_time;
}
