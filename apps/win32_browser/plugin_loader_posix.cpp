// The player's plug-in library on Linux: dlopen, dlsym, and the
// announcement found in the library file's bytes.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "apps/kelpie/plugin_library.h"
#include "platform/files.h"

namespace kelpie {

// Reads the file's bytes without loading it, so no code of the library runs before its
// announcement is known. Both failures set the error text.
std::optional<kpPluginAnnouncement> ReadPluginAnnouncement(const std::string& path, std::string* error) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    *error = "cannot read the plug-in " + path;
    return std::nullopt;
  }
  std::optional<kpPluginAnnouncement> announcement = FindPluginAnnouncement(*bytes);
  if (!announcement) *error = path + " is not a Kelpie plug-in: it carries no announcement of what it plays";
  return announcement;
}

namespace loader {

std::string ProgramFolder() {
  std::error_code code;
  // The overload with an error code doesn't throw; a failed read gives an empty string. A link to
  // /opt/k/bin/player gives /opt/k/bin.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
  return code ? std::string() : self.parent_path().string();
}

void* Load(const std::string& path, std::string* reason) {
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the library's names from later loads.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* text = ::dlerror();
    *reason = text != nullptr ? text : "";
  }
  return handle;
}

void* Find(void* handle, const char* name) { return ::dlsym(handle, name); }

}  // namespace loader
}  // namespace kelpie
