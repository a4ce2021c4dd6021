// The plug-in library as a browser holds it: found by its path, checked
// against the announcement it carries, loaded with dlopen, and its three entry
// points looked up by name.
#pragma once

#include <optional>
#include <string>

#include "host/npapi.h"
#include "host/plugin_announcement.h"

namespace kelpie {

// Where the plug-in is: $KP_LIBRARY when set, else libnpkp32.so in ../lib
// next to this program, else in this program's own folder.
std::string PluginLibraryPath();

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
