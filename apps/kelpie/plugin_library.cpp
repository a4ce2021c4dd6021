/*
 * Locates the plug-in file, reads its announcement from the bytes on disk, and only then loads it.
 * The search takes the first candidate that is a regular file; the version line joins search and
 * announcement without loading anything. Open must have returned true before the entry point
 * wrappers of PluginLibrary are called, because they call through pointers that are null until
 * then. Failures come back as an empty result or false, with the reason in *error.
 */
#include "apps/kelpie/plugin_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

// The library folder relative to the player's folder in the install layout
// (from the build's install directories, e.g. "../lib/x86_64-linux-gnu").
#ifndef KP_BIN_TO_LIBDIR
#define KP_BIN_TO_LIBDIR "../lib"
#endif

namespace kelpie {

std::vector<std::string> PluginLibraryCandidates(const std::string& program_folder, const char* kp_library) {
  std::vector<std::string> candidates;
  auto add = [&candidates](const std::string& path) {
    // The search keeps the order of the list. When KP_BIN_TO_LIBDIR has its default "../lib", both
    // relative folders give the same path and it is added once.
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) candidates.push_back(path);
  };
  if (!program_folder.empty()) {
    const std::filesystem::path folder(program_folder);
    for (const char* relative : {KP_BIN_TO_LIBDIR, "../lib"}) {
      // Normalizing works on the text alone: "/opt/k/bin" with "../lib" becomes
      // "/opt/k/lib/libnpkp32.so". This lets equal places compare equal as strings. The
      // $KP_LIBRARY path is compared as it was written.
      add((folder / relative / kPluginLibraryFileName).lexically_normal().string());
    }
  }
  if (kp_library != nullptr && *kp_library != '\0') add(kp_library);
  return candidates;
}

std::optional<std::string> FindPluginLibrary(std::string* error) {
  std::error_code code;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
  const char* kp_library = std::getenv("KP_LIBRARY");
  // If the link to the running program can't be read, the empty folder drops the relative places
  // and leaves only $KP_LIBRARY.
  const std::vector<std::string> candidates =
      PluginLibraryCandidates(code ? std::string() : self.parent_path().string(), kp_library);
  std::string tried;
  for (const std::string& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, code)) return candidate;
    tried += (tried.empty() ? "" : ", ") + candidate;
  }
  const bool env_set = kp_library != nullptr && *kp_library != '\0';
  *error = std::string("cannot find the plug-in ") + kPluginLibraryFileName + "; looked for " +
           (tried.empty() ? "nothing" : tried) + (env_set ? "" : " ($KP_LIBRARY is not set)");
  return std::nullopt;
}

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

std::string AnnouncedVersion(const kpPluginAnnouncement& announcement) {
  std::string text;
  for (const uint16_t part : announcement.version) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

std::optional<std::string> PluginVersionLine(std::string* error) {
  const std::optional<std::string> path = FindPluginLibrary(error);
  if (!path) return std::nullopt;
  const std::optional<kpPluginAnnouncement> announcement = ReadPluginAnnouncement(*path, error);
  if (!announcement) return std::nullopt;
  return announcement->internal_name + " " + AnnouncedVersion(*announcement) + " (" + *path + ")";
}

bool PluginLibrary::Open(const std::string& path, std::string* error) {
  path_ = path;
  // A browser learns what a plug-in plays from the file before it loads it.
  const std::optional<kpPluginAnnouncement> announcement = ReadPluginAnnouncement(path, error);
  if (!announcement) return false;
  announcement_ = *announcement;

  // RTLD_NOW resolves the library's functions here, so a missing one fails at this call and not in
  // the middle of a run. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
  // later.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // dlerror clears its message when it is read, so one call is kept and used twice.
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
