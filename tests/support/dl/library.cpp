/*
 * Opens a shared library by path and finds its exports by name, through the Windows loader or
 * dlopen. A failed load throws from the constructor, so a constructed Library holds a usable
 * handle.
 */
#include "tests/support/dl/library.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#if defined(_WIN32)
#include <windows.h>

#include "host/exports/export_table.h"
#else
#include <dlfcn.h>
#endif

namespace kptest {

namespace {

std::string RunTimePath() {
  const char* path = std::getenv("KP_LIBRARY");
  // A variable that is set but empty counts as unset.
  return (path != nullptr && *path != '\0') ? path : KP_TEST_LIBRARY;
}

}  // namespace

Library::Library() : Library(RunTimePath()) {}

Library::Library(std::string path) : path_(std::move(path)) {
#if defined(_WIN32)
  handle_ = ::LoadLibraryA(path_.c_str());
  if (handle_ == nullptr) throw std::runtime_error("LoadLibrary failed for " + path_);
#else
  // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps the
  // symbols from resolving references of libraries loaded afterwards.
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
#endif
}

Library::~Library() {
  // The library keeps process-wide state that is never deleted; it stays loaded.
}

void* Library::Find(const char* name) const {
#if defined(_WIN32)
  // The library stores its exports under their decorated names.
  const kpExportRow* row = FindExport(name);
  const std::string stored = row != nullptr ? std::string(row->stored_name) : std::string(name);
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), stored.c_str()));
#else
  return ::dlsym(handle_, name);
#endif
}

}  // namespace kptest
