/*
 * Walks a folder tree depth first and collects the full path of each file in one list. Each folder
 * is read and sorted completely before its entries are handled, and sub-folders recurse through
 * ReadSubDirectory back into ReadDirectory. A result other than kDone stops the walk at every
 * level, while the paths added until then stay in the list. Calls add up, since nothing here
 * empties the list.
 */
#include "host/content/directory_array.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

kpDirectoryArray::kpDirectoryArray() { paths_.reserve(capacity_); }

int32_t kpDirectoryArray::ReadDirectory(const std::string& folder) {
  namespace fs = std::filesystem;
  struct Entry {
    std::string name;
    bool is_folder;
  };
  std::vector<Entry> entries;
  try {
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (name == "win386.swp" || name == "WIN386.SWP") continue;
      // symlink_status: a link to a folder is an entry of its own, not a folder.
      const bool is_folder = fs::is_directory(it->symlink_status(error));
      // An entry whose status can't be read ends the reading of this folder; the entries before it
      // are still listed.
      if (error) break;
      entries.push_back({name, is_folder});
    }
    // The order in which the file system gives entries is unspecified, so sorting makes the list
    // repeatable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  } catch (const std::bad_alloc&) {
    log_.Log("Out of memory when reading directory array.");
    return kOutOfMemory;
  }
  for (const Entry& entry : entries) {
    if (entry.is_folder) {
      const int32_t result = ReadSubDirectory(folder, entry.name);
      if (result != kDone) return result;
    } else {
      const int32_t result = AddFile(folder, entry.name);
      if (result != kDone) {
        log_.Log("Out of memory when reading directory array.");
        return result;
      }
    }
  }
  return kDone;
}

int32_t kpDirectoryArray::ReadSubDirectory(const std::string& folder, const std::string& sub_folder) {
  try {
    // The slash is added because paths are built by plain joining: "a/" and "b" give "a/b/".
    return ReadDirectory(folder + sub_folder + "/");
  } catch (const std::bad_alloc&) {
    log_.Log("Out of memory when reading directory array.");
    return kOutOfMemory;
  }
}

int32_t kpDirectoryArray::AddFile(const std::string& folder, const std::string& name) {
  if (paths_.size() >= capacity_) {
    const int32_t grown = Grow();
    if (grown != kDone) return grown;
  }
  try {
    paths_.push_back(folder + name);
  } catch (const std::bad_alloc&) {
    log_.Log("Out of memory on string allocation: AddFile");
    return kOutOfMemory;
  }
  return kDone;
}

int32_t kpDirectoryArray::Grow() {
  try {
    // Reserving comes first, so a failure leaves capacity_ and the list as they were.
    paths_.reserve(capacity_ * 2);
  } catch (const std::bad_alloc&) {
    log_.Log("Out of memory on Grow");
    return kOutOfMemory;
  }
  capacity_ *= 2;
  return kDone;
}

const char* kpDirectoryArray::GetFile(int32_t position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return paths_[static_cast<size_t>(position)].c_str();
}
