// POSIX implementation of the file layer.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/files.h"
#include "platform/name_hash.h"
#include "platform/text.h"

namespace platform {

LineReader::LineReader(const std::string& path) {
  if (IsDirectory(path)) return;
  file_ = std::fopen(path.c_str(), "rb");
}

LineReader::~LineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (file_ == nullptr) return false;
  bool any = false;
  int c;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line += static_cast<char>(c);
  }
  return any;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string WithTrailingSlash(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out = WithTrailingSlash(folder);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out += name;
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The regular files of one folder, listed once: their names in byte order and
// by their 1252 lower-cased form (the first name in byte order of each form).
// It stands for the folder while the folder's own identity and modification
// time are those it was listed at; a file this layer makes in the folder is
// added to it, so a program's writes don't make the folder be listed again.
struct FolderIndex {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified {};
  std::set<std::string> names;
  NameMap<std::string> by_folded_name;

  void Add(const std::string& name) {
    if (names.insert(name).second) {
      auto [it, added] = by_folded_name.emplace(ToLower(name), name);
      if (!added && name < it->second) it->second = name;
    }
  }
};

std::map<std::string, FolderIndex>& Indexes() {
  static std::map<std::string, FolderIndex> indexes;  // by the folder's path with a trailing '/'
  return indexes;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool FolderStat(const std::string& folder, struct stat& st) {
  return ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One pass over the folder; entries whose kind the listing doesn't give are
// looked at without following a link.
std::optional<FolderIndex> ListFolder(const std::string& folder) {
  struct stat before {};
  if (!FolderStat(folder, before)) return std::nullopt;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  FolderIndex index;
  index.device = before.st_dev;
  index.inode = before.st_ino;
  index.modified = before.st_mtim;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const bool regular = entry->d_type == DT_UNKNOWN ? IsRegularFile(JoinPath(folder, name)) : entry->d_type == DT_REG;
    if (regular) index.Add(name);
  }
  ::closedir(dir);
  return index;
}

// The folder's index, listed again when the folder has changed since.
const FolderIndex* IndexOf(const std::string& folder) {
  struct stat st {};
  if (!FolderStat(folder, st)) return nullptr;
  const std::string key = WithTrailingSlash(folder);
  auto& indexes = Indexes();
  const auto it = indexes.find(key);
  if (it != indexes.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino &&
      SameTime(it->second.modified, st.st_mtim)) {
    return &it->second;
  }
  std::optional<FolderIndex> listed = ListFolder(folder);
  if (!listed) return nullptr;
  return &(indexes[key] = std::move(*listed));
}

}  // namespace

void NoteFileMade(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  auto& indexes = Indexes();
  const auto it = indexes.find(WithTrailingSlash(folder));
  if (it == indexes.end()) return;
  struct stat st {};
  if (!IsRegularFile(path) || !FolderStat(folder, st)) {
    indexes.erase(it);
    return;
  }
  it->second.Add(name);
  it->second.modified = st.st_mtim;
}

void ForgetFolderIndexes(const std::string& folder) {
  const std::string key = WithTrailingSlash(folder);
  auto& indexes = Indexes();
  for (auto it = indexes.lower_bound(key); it != indexes.end() && it->first.compare(0, key.size(), key) == 0;) {
    it = indexes.erase(it);
  }
}

std::vector<std::string> ListRegularFiles(const std::string& folder) {
  const FolderIndex* index = IndexOf(folder);
  if (index == nullptr) return {};
  return std::vector<std::string>(index->names.begin(), index->names.end());
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::string exact = JoinPath(folder, name);
  if (IsRegularFile(exact)) return exact;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const FolderIndex* index = IndexOf(folder);
    if (index == nullptr) return std::nullopt;
    const auto it = index->by_folded_name.find(ToLower(name));
    if (it == index->by_folded_name.end()) return std::nullopt;
    std::string path = JoinPath(folder, it->second);
    if (IsRegularFile(path)) return path;
    // Gone or changed behind the index's back: list the folder once more.
    ForgetFolderIndexes(folder);
  }
  return std::nullopt;
}

std::string TemporaryPath() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0' && IsDirectory(tmp)) return WithTrailingSlash(tmp);
  return "/tmp/";
}

std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::string path = JoinPath(parent, name);
  if (::mkdir(path.c_str(), 0700) != 0) return std::nullopt;
  return WithTrailingSlash(path);
}

std::optional<std::string> MakeUniqueFolder(const std::string& parent, std::string_view prefix) {
  std::string pattern = JoinPath(parent, std::string(prefix) + "XXXXXX");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return std::nullopt;
  return WithTrailingSlash(buffer.data());
}

namespace {

// Removes everything inside the open folder fd, bottom-up; never follows links.
bool RemoveContents(int dir_fd) {
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return false;
  }
  bool all = true;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (IsDirectory(path)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string out;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return out;
}

bool WriteWholeFile(const std::string& path, std::string_view contents) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  const bool closed = std::fclose(f) == 0;
  NoteFileMade(path);
  return closed && ok;
}

}  // namespace platform
