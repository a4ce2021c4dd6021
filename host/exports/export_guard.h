// The one guard of the library's exported functions and of the plug-in's
// entry points: nothing thrown inside the library reaches its host. Whatever
// the body throws (a run-time error that got away, memory that ran out,
// anything) gives the export's neutral result instead: what its row of the
// export table gives when there is nothing to work on.
//
// The exports whose work may leave a program half made (the set-up, the
// loaders, the checks, the pass) are guarded with kpOutOfMemory::kEndRun:
// when memory ran out, the library's run time ends its run first (cleaned up,
// at the end of a pass in progress) and reports kLowMemory as it reports a
// program's errors.
#pragma once

#include <new>

enum class kpOutOfMemory {
  kNeutralResult,  // the neutral result only
  kEndRun,         // the run ends first, as above
};

// Ends the run of the library's run time after memory ran out, as above.
// Nothing escapes it; without a run time there is nothing to end.
void kpEndLibraryRunOutOfMemory() noexcept;

template <kpOutOfMemory kOnOutOfMemory = kpOutOfMemory::kNeutralResult, class Result, class Body>
Result kpGuardExport(Result neutral, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    if constexpr (kOnOutOfMemory == kpOutOfMemory::kEndRun) kpEndLibraryRunOutOfMemory();
    return neutral;
  } catch (...) {
    return neutral;
  }
}

// The same for an export that gives nothing back.
template <kpOutOfMemory kOnOutOfMemory = kpOutOfMemory::kNeutralResult, class Body>
void kpGuardExport(Body&& body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
    if constexpr (kOnOutOfMemory == kpOutOfMemory::kEndRun) kpEndLibraryRunOutOfMemory();
  } catch (...) {
  }
}
