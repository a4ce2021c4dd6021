// POSIX implementation of the file layer's system calls.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/folder_listing.h"

namespace platform {

std::FILE* OpenCFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// Because lstat does not follow links, a link to a regular file gives false.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace folder_listing {

// Unlike IsDirectory, this follows a link to the folder it names. An empty name stands for the
// current folder.
std::optional<FolderStamp> StampOf(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  // Device and inode tell apart two folders that held the same path in turn; the time is joined
  // into nanoseconds, so 2 s and 5 ns give 2000000005.
  return FolderStamp{
      static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
      static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<uint64_t>(st.st_mtim.tv_nsec)};
}

std::optional<std::vector<std::string>> RegularFileNames(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  // Entries whose kind the listing doesn't give are looked at without following a link.
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const bool regular = entry->d_type == DT_UNKNOWN ? IsRegularFile(JoinPath(folder, name)) : entry->d_type == DT_REG;
    if (regular) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace folder_listing

std::string TemporaryPath() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR, or one that is itself a link, falls back to /tmp/.
  if (tmp != nullptr && *tmp != '\0' && IsDirectory(tmp)) return WithTrailingSlash(tmp);
  return "/tmp/";
}

std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::string path = JoinPath(parent, name);
  // mkdir fails when anything already has this name, so an existing folder or link is never taken
  // over. Mode 0700 leaves access to the owner alone.
  if (::mkdir(path.c_str(), 0700) != 0) return std::nullopt;
  return WithTrailingSlash(path);
}

std::optional<std::string> MakeUniqueFolder(const std::string& parent, std::string_view prefix) {
  std::string pattern = JoinPath(parent, std::string(prefix) + "XXXXXX");
  // mkdtemp overwrites the six X characters in place, so it needs a writable, terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return std::nullopt;
  return WithTrailingSlash(buffer.data());
}

namespace {

// Removes everything inside the open folder fd, bottom-up; never follows links.
bool RemoveContents(int dir_fd) {
  // Takes ownership of dir_fd: on success the DIR owns it, and on failure it is closed here, so
  // callers must not close it again.
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return false;
  }
  bool all = true;
  // The names are gathered before anything is removed, because readdir need not give a consistent
  // listing while the folder changes.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // A failure is noted in all and the loop goes on, so as much as possible is removed even when
  // the result is false.
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW makes the open fail if the entry became a link after fstatat looked at it, so
      // the removal cannot wander out of the tree.
      const int child = ::openat(dir_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child < 0 || !RemoveContents(child)) all = false;
      if (::unlinkat(dir_fd, name.c_str(), AT_REMOVEDIR) != 0) all = false;
    } else if (::unlinkat(dir_fd, name.c_str(), 0) != 0) {
      all = false;
    }
  }
  ::closedir(dir);  // closes dir_fd too
  return all;
}

}  // namespace

bool RemoveTree(const std::string& folder) {
  ForgetFolderIndexes(folder);
  // With a trailing slash lstat would follow a link to its folder, so the slashes are cut for the
  // link itself to be seen. A lone "/" is kept.
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;  // a link or file: remove only it
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool all = fd >= 0 && RemoveContents(fd);
  if (::rmdir(path.c_str()) != 0) all = false;
  return all;
}

}  // namespace platform
