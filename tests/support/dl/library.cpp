#include "tests/support/dl/library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

namespace kptest {

Library::Library() {
  const char* path = std::getenv("KP_LIBRARY");
  const char* build = std::getenv("KP_BUILD_DIR");
  if (path != nullptr && *path != '\0') {
    path_ = path;
  } else if (build != nullptr && *build != '\0') {
    // ctest of CMake 3.25 passes only the first variable of a test's
    // environment list; the library lies in the build folder's lib/.
    path_ = std::string(build) + "/lib/libnpkp32.so";
  } else {
    throw std::runtime_error("neither KP_LIBRARY nor KP_BUILD_DIR is set");
  }
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
}

Library::~Library() {
  // The library keeps process-wide state that is never deleted; it stays loaded.
}

void* Library::Find(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace kptest
