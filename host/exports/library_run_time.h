// The run-time manager of the library's exports: one per process, made with
// the system's parts by the first export that needs one, and never deleted.
// Only the exported functions (and the plug-in's own windows, which act as a
// host of the exports) reach it.
#pragma once

class kpRunTime;

// Null until kpCreateLibraryRunTime has run.
kpRunTime* kpLibraryRunTime();
// Makes it when there is none (and makes its managers once); returns it.
kpRunTime& kpCreateLibraryRunTime();
