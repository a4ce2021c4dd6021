// The plug-in library as a browser holds it: found by its path, checked
// against the announcement it carries, loaded with dlopen, and its three entry
// points looked up by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/plugin/npapi.h"
#include "host/plugin/plugin_announcement.h"

namespace kelpie {

inline constexpr const char* kPluginLibraryFileName = "libnpkp32.so";

// The places where the player looks for the plug-in, in order: relative to
// the folder the player's file is in (the library folder of the install
// layout, then ../lib as in the build tree), then the path in $KP_LIBRARY
// when it is set and not empty. No place is named twice.
std::vector<std::string> PluginLibraryCandidates(const std::string& program_folder, const char* kp_library);

// The first candidate that is a file, for this program's own place and the
// environment. Nothing, with *error naming every place tried, when there is none.
std::optional<std::string> FindPluginLibrary(std::string* error);

// What the library file announces, read from its bytes without loading it.
// Nothing, with the reason in *error, when it can't be read or carries no
// announcement.
std::optional<kpPluginAnnouncement> ReadPluginAnnouncement(const std::string& path, std::string* error);

// The announced file version as dotted numbers ("1.0.0.1").
std::string AnnouncedVersion(const kpPluginAnnouncement& announcement);

// The plug-in that FindPluginLibrary finds, as --version shows it: its
// internal name, announced version and path ("npkp32 1.0.0.1 (/usr/lib/...)").
// Nothing, with the reason in *error, when it can't be found or read.
std::optional<std::string> PluginVersionLine(std::string* error);

class PluginLibrary {
 public:
  PluginLibrary() = default;
  // The library stays loaded until the process ends: the run time's objects
  // live in it to the last moment.
  ~PluginLibrary() = default;
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Reads the announcement from the file, then loads it and finds the entry
  // points. False, with the reason in *error, when any step fails.
  bool Open(const std::string& path, std::string* error);

  const std::string& path() const { return path_; }
  const kpPluginAnnouncement& announcement() const { return announcement_; }

  NPError GetEntryPoints(NPPluginFuncs* table) const { return get_entry_points_(table); }
  NPError Initialize(NPNetscapeFuncs* table) const { return initialize_(table); }
  NPError Shutdown() const { return shutdown_(); }
  // Another exported function of the library, or null.
  void* Find(const char* name) const;

 private:
  std::string path_;
  kpPluginAnnouncement announcement_;
  void* handle_ = nullptr;
  NPError (*get_entry_points_)(NPPluginFuncs*) = nullptr;
  NPError (*initialize_)(NPNetscapeFuncs*) = nullptr;
  NPError (*shutdown_)() = nullptr;
};

}  // namespace kelpie
