// Windows implementation of the file layer's system calls, through the wide
// calls (names are code page 1252 texts, platform/win32/wide.h). A link of
// any kind (a junction, a symbolic link, any other reparse point) is never
// followed: it is neither a regular file nor a folder here, and removing a
// tree removes the link itself.
#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/folder_listing.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

using win32::Narrow;
using win32::Wide;

constexpr DWORD kLinkOrDevice = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

// The attributes of the file itself (a link is not followed) when it is a
// file on a disk; nothing for a device, a pipe or a name that opens nothing.
std::optional<DWORD> DiskAttributes(const std::string& path) {
  const HANDLE handle =
      ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<DWORD> attributes;
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info)) {
    attributes = info.dwFileAttributes;
  }
  ::CloseHandle(handle);
  return attributes;
}

bool IsRegularEntry(DWORD attributes) { return (attributes & (FILE_ATTRIBUTE_DIRECTORY | kLinkOrDevice)) == 0; }
bool IsFolderEntry(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & kLinkOrDevice) == 0;
}

// The entries of a folder (without "." and ".."), each with its attributes as
// the listing gives them (a link shows as a reparse point there).
template <class Visit>
bool ForEachEntry(const std::string& folder, Visit&& visit) {
  WIN32_FIND_DATAW data{};
  const HANDLE find = ::FindFirstFileW(Wide(JoinPath(folder.empty() ? "." : folder, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string narrow = Narrow(name);
    // A name that code page 1252 cannot hold can't be named by this system.
    if (Wide(narrow) != name) continue;
    visit(narrow, data.dwFileAttributes);
  } while (::FindNextFileW(find, &data));
  ::FindClose(find);
  return true;
}

}  // namespace

std::FILE* OpenCFile(const std::string& path, const char* mode) {
  return ::_wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

bool IsRegularFile(const std::string& path) {
  const std::optional<DWORD> attributes = DiskAttributes(path);
  return attributes && IsRegularEntry(*attributes);
}

bool IsDirectory(const std::string& path) {
  const std::optional<DWORD> attributes = DiskAttributes(path);
  return attributes && IsFolderEntry(*attributes);
}

namespace folder_listing {

std::optional<FolderStamp> StampOf(const std::string& folder) {
  const HANDLE handle = ::CreateFileW(Wide(folder.empty() ? "." : folder).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = ::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::CloseHandle(handle);
  if (!ok) return std::nullopt;
  const uint64_t written = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
  return FolderStamp{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                     written * 100};
}

std::optional<std::vector<std::string>> RegularFileNames(const std::string& folder) {
  std::vector<std::string> names;
  const bool listed = ForEachEntry(folder, [&](const std::string& name, DWORD attributes) {
    if (IsRegularEntry(attributes) && IsPlainFileName(name)) names.push_back(name);
  });
  if (!listed) return std::nullopt;
  return names;
}

}  // namespace folder_listing

std::string TemporaryPath() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return WithTrailingSlash(".");
  return WithTrailingSlash(Narrow(std::wstring_view(buffer, length)));
}

std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::string path = JoinPath(parent, name);
  if (!::CreateDirectoryW(Wide(path).c_str(), nullptr)) return std::nullopt;
  return WithTrailingSlash(path);
}

std::optional<std::string> MakeUniqueFolder(const std::string& parent, std::string_view prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint32_t> counter{0};
  // The creation is what makes a name ours: a name taken already is tried again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t seed = (::GetTickCount64() << 20) ^ (uint64_t{::GetCurrentProcessId()} << 8) ^ counter++;
    std::string name(prefix);
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      name += kLetters[(seed >> 33) % (sizeof(kLetters) - 1)];
    }
    if (std::optional<std::string> made = MakePrivateFolder(parent, name)) return made;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

namespace {

bool RemoveFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (::DeleteFileW(wide.c_str())) return true;
  // A read-only file is removed as well.
  return ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL) && ::DeleteFileW(wide.c_str());
}

// Removes everything inside the folder, bottom-up. A folder that is a link
// (a junction or a folder symbolic link) is removed as a link: its target is
// never entered.
bool RemoveContents(const std::string& folder) {
  std::vector<std::pair<std::string, DWORD>> entries;
  if (!ForEachEntry(folder,
                    [&](const std::string& name, DWORD attributes) { entries.emplace_back(name, attributes); })) {
    return false;
  }
  bool all = true;
  for (const auto& [name, attributes] : entries) {
    const std::string path = JoinPath(folder, name);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      if (!RemoveFile(path)) all = false;
      continue;
    }
    // Looked at again through the entry itself just before going in.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsDirectory(path) && !RemoveContents(path)) all = false;
    if (!::RemoveDirectoryW(Wide(path).c_str())) all = false;
  }
  return all;
}

}  // namespace

bool RemoveTree(const std::string& folder) {
  ForgetFolderIndexes(folder);
  std::string path = folder;
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const std::optional<DWORD> attributes = DiskAttributes(path);
  if (!attributes) return false;
  if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return RemoveFile(path);
  bool all = true;
  if (IsFolderEntry(*attributes) && !RemoveContents(path)) all = false;
  if (!::RemoveDirectoryW(Wide(path).c_str())) all = false;
  return all;
}

}  // namespace platform
