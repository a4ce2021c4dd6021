// The portable part of the file layer: line splitting, paths and names, and
// the readers and writers built on the system's own calls (posix/files.cpp,
// win32/files.cpp).
#include "platform/files.h"

#include <map>
#include <set>

#include "platform/folder_listing.h"
#include "platform/name_hash.h"
#include "platform/text.h"

namespace platform {
namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }
#else
constexpr char kSeparator = '/';
bool IsPathSeparator(char c) { return c == '/'; }
#endif

#if defined(_WIN32)
// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9, with or
// without an extension: names by which Windows opens a device, not a file.
bool IsReservedDeviceName(std::string_view name) {
  // The part before the first dot, without the blanks Windows ignores there.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kDevices) {
    if (EqualsNoCase(stem, device)) return true;
  }
  if (stem.size() == 4 && (EqualsNoCase(stem.substr(0, 3), "COM") || EqualsNoCase(stem.substr(0, 3), "LPT"))) {
    const char digit = stem[3];
    // The superscript digits of code page 1252 count as well.
    return (digit >= '1' && digit <= '9') || digit == '\xB9' || digit == '\xB2' || digit == '\xB3';
  }
  return false;
}
#endif

}  // namespace

LineReader::LineReader(const std::string& path) {
  if (IsDirectory(path)) return;
  file_ = OpenCFile(path, "rb");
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
  if (out.empty() || !IsPathSeparator(out.back())) out += kSeparator;
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out = WithTrailingSlash(folder);
  while (!name.empty() && IsPathSeparator(name.front())) name.remove_prefix(1);
  out += name;
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
#if defined(_WIN32)
  // Names that Windows would turn into another file or a device: characters
  // it refuses, a trailing dot or blank (it drops them), device names.
  if (name.find_first_of("<>\"|?*") != std::string_view::npos) return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  if (IsReservedDeviceName(name)) return false;
#endif
  return true;
}

namespace {

// The regular files of one folder, listed once: their names in byte order and
// by their 1252 lower-cased form (the first name in byte order of each form).
// It stands for the folder while the folder's stamp is the one it was listed
// at; a file this layer makes in the folder is added to it, so a program's
// writes don't make the folder be listed again.
struct FolderIndex {
  folder_listing::FolderStamp stamp;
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
  static std::map<std::string, FolderIndex> indexes;  // by the folder's path with a trailing separator
  return indexes;
}

// One pass over the folder, its stamp taken before.
std::optional<FolderIndex> ListFolder(const std::string& folder) {
  const std::optional<folder_listing::FolderStamp> stamp = folder_listing::StampOf(folder);
  if (!stamp) return std::nullopt;
  std::optional<std::vector<std::string>> names = folder_listing::RegularFileNames(folder);
  if (!names) return std::nullopt;
  FolderIndex index;
  index.stamp = *stamp;
  for (const std::string& name : *names) index.Add(name);
  return index;
}

// The folder's index, listed again when the folder has changed since.
const FolderIndex* IndexOf(const std::string& folder) {
  const std::optional<folder_listing::FolderStamp> stamp = folder_listing::StampOf(folder);
  if (!stamp) return nullptr;
  const std::string key = WithTrailingSlash(folder);
  auto& indexes = Indexes();
  const auto it = indexes.find(key);
  if (it != indexes.end() && it->second.stamp == *stamp) return &it->second;
  std::optional<FolderIndex> listed = ListFolder(folder);
  if (!listed) return nullptr;
  return &(indexes[key] = std::move(*listed));
}

}  // namespace

void NoteFileMade(const std::string& path) {
  size_t slash = std::string::npos;
  for (size_t i = path.size(); i-- > 0;) {
    if (IsPathSeparator(path[i])) {
      slash = i;
      break;
    }
  }
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  auto& indexes = Indexes();
  const auto it = indexes.find(WithTrailingSlash(folder));
  if (it == indexes.end()) return;
  const std::optional<folder_listing::FolderStamp> stamp = folder_listing::StampOf(folder);
  if (!IsRegularFile(path) || !stamp) {
    indexes.erase(it);
    return;
  }
  it->second.Add(name);
  it->second.stamp = *stamp;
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
#if !defined(_WIN32)
  // Where names differ by case, the file of exactly that name is the one (on
  // Windows the index gives the name as the folder holds it).
  const std::string exact = JoinPath(folder, name);
  if (IsRegularFile(exact)) return exact;
#endif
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (IsDirectory(path)) return std::nullopt;
  std::FILE* f = OpenCFile(path, "rb");
  if (f == nullptr) return std::nullopt;
  std::string out;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return out;
}

bool WriteWholeFile(const std::string& path, std::string_view contents) {
  std::FILE* f = OpenCFile(path, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  const bool closed = std::fclose(f) == 0;
  NoteFileMade(path);
  return closed && ok;
}

}  // namespace platform
