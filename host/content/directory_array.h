// Lists every file below a folder (the files of its sub-folders too) by full
// path. Links are listed as the entries they are, never followed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/content/trace_log.h"

class kpDirectoryArray {
 public:
  static constexpr int32_t kDone = 1;
  static constexpr int32_t kOutOfMemory = 32;

  kpDirectoryArray();

  // Lists the folder (its path ending with '/'), entries in byte order of
  // their names; a folder that can't be read lists nothing. kDone, or
  // kOutOfMemory.
  int32_t ReadDirectory(const std::string& folder);
  // Lists folder + sub_folder + "/" the same way.
  int32_t ReadSubDirectory(const std::string& folder, const std::string& sub_folder);
  // Adds folder + name.
  int32_t AddFile(const std::string& folder, const std::string& name);
  // Doubles the room for paths (4, 8, 16, ...).
  int32_t Grow();

  // The path at the position, or null for the position equal to the count
  // (and any other position outside the list).
  const char* GetFile(int32_t position) const;
  int32_t GetCount() const { return static_cast<int32_t>(paths_.size()); }

 private:
  std::vector<std::string> paths_;
  size_t capacity_ = 4;
  kpTraceLog log_;
};
