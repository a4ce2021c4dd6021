#include "apps/kelpie/plugin_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace kelpie {
namespace {

constexpr const char* kLibraryFileName = "libnpkp32.so";

}  // namespace

std::string PluginLibraryPath() {
  if (const char* path = std::getenv("KP_LIBRARY"); path != nullptr && *path != '\0') return path;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kLibraryFileName;
  const std::filesystem::path beside_lib = self.parent_path().parent_path() / "lib" / kLibraryFileName;
  if (std::filesystem::exists(beside_lib, error)) return beside_lib.string();
  return (self.parent_path() / kLibraryFileName).string();
}

bool PluginLibrary::Open(const std::string& path, std::string* error) {
  path_ = path;
  // A browser learns what a plug-in plays from the file before it loads it.
  const std::optional<std::string> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    *error = "cannot read the plug-in " + path;
    return false;
  }
  const std::optional<kpPluginAnnouncement> announcement = FindPluginAnnouncement(*bytes);
  if (!announcement) {
    *error = path + " is not a Kelpie plug-in: it carries no announcement of what it plays";
    return false;
  }
  announcement_ = *announcement;

  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    *error = "cannot load the plug-in " + path + ": " + (reason != nullptr ? reason : "unknown reason");
    return false;
  }
  get_entry_points_ = reinterpret_cast<NPError (*)(NPPluginFuncs*)>(Find("NP_GetEntryPoints"));
  initialize_ = reinterpret_cast<NPError (*)(NPNetscapeFuncs*)>(Find("NP_Initialize"));
  shutdown_ = reinterpret_cast<NPError (*)()>(Find("NP_Shutdown"));
  if (get_entry_points_ == nullptr || initialize_ == nullptr || shutdown_ == nullptr) {
    *error = "the plug-in " + path + " lacks its entry points NP_GetEntryPoints, NP_Initialize and NP_Shutdown";
    return false;
  }
  return true;
}

void* PluginLibrary::Find(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return ::dlsym(handle_, name);
}

}  // namespace kelpie
