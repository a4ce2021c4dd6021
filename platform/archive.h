// Unpacking a ZIP archive (stored and deflated entries, checked against their
// CRC-32) flat into one folder. Archives come from anyone, so every entry is
// written as a regular file directly inside the folder under a safe name, and
// the number of entries and the bytes unpacked are capped while reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct UnpackLimits {
  uint64_t max_entries = 10000;              // entries of any kind
  uint64_t max_total_bytes = 256ull << 20;   // bytes written, all files together
};

struct UnpackResult {
  bool ok = false;
  // Why the archive was refused (empty when ok): a whole sentence for the user.
  std::string message;
  // The names written into the folder, in the order written (a name written
  // twice appears once, where it was first written).
  std::vector<std::string> files;
  // Entries left out: folders, links, and names with no usable last component.
  uint64_t skipped = 0;
};

// The name an archive entry is written under: the last component of its stored
// name after '/', '\\' or a drive prefix, in upper case (code page 1252). Empty
// when the entry is to be skipped: no last component, ".", "..", a name with
// control bytes, or a name too long for a file.
std::string FlatEntryName(std::string_view stored_name);

// Unpacks every file entry of the archive into the existing folder. An existing
// regular file of the same name is replaced; links are never followed or made;
// files get mode 0600 whatever the archive stores. A damaged archive, a CRC
// mismatch, a cap reached or a file that can't be written refuses the whole
// archive: every file written by this call is removed again and the result
// says why.
UnpackResult UnpackArchive(const std::string& archive_path, const std::string& folder,
                           const UnpackLimits& limits = {});

}  // namespace platform
