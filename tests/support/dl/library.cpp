#include "tests/support/dl/library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace kptest {

namespace {

std::string RunTimePath() {
  const char* path = std::getenv("KP_LIBRARY");
  return (path != nullptr && *path != '\0') ? path : KP_TEST_LIBRARY;
}

}  // namespace

Library::Library() : Library(RunTimePath()) {}

Library::Library(std::string path) : path_(std::move(path)) {
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
}

Library::~Library() {
  // The library keeps process-wide state that is never deleted; it stays loaded.
}

void* Library::Find(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace kptest
