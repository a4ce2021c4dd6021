// The system's own part of the file layer's folder listings (posix/files.cpp,
// win32/files.cpp); the listings themselves are kept by platform/files.cpp.
// Internal to the platform layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::folder_listing {

// What tells whether a folder is still the one listed and unchanged since:
// its identity and its modification time.
struct FolderStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t modified_ns = 0;
  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

// The stamp of the folder (a link to a folder is followed here); nothing when
// it is no folder.
std::optional<FolderStamp> StampOf(const std::string& folder);

// The names of the regular files directly in the folder (not folders, not
// links), in any order; nothing when the folder can't be read.
std::optional<std::vector<std::string>> RegularFileNames(const std::string& folder);

}  // namespace platform::folder_listing
