#include "tests/support/dl/library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace kptest {

Library::Library() {
  const char* path = std::getenv("KP_LIBRARY");
  path_ = (path != nullptr && *path != '\0') ? path : KP_TEST_LIBRARY;
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
}

Library::~Library() {
  // The library keeps process-wide state that is never deleted; it stays loaded.
}

void* Library::Find(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace kptest
