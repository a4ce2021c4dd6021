/*
 * Makes and inspects file-system entries through Win32 or POSIX calls, chosen at compile time, and
 * reports failure as false or as no value. On Windows a link is tried as a symbolic link first and
 * then, for a folder target only, as a junction whose reparse buffer is built by hand. Either one
 * counts as made only once the link's own attributes show a reparse point, the same test that
 * answers IsLink. The POSIX half reads entries back with lstat, so links are not followed.
 */
#include "tests/support/file_system.h"

#if defined(_WIN32)
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/wide.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kptest {

#if defined(_WIN32)
namespace {

using platform::win32::Wide;

bool IsReparsePoint(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A junction (a mount point) at `link`, an empty folder made for it, to the
// folder `target` (an absolute path).
bool MakeJunction(std::wstring target, const std::wstring& link) {
  std::replace(target.begin(), target.end(), L'/', L'\\');  // the system's own names take no '/'
  if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
  // Both flags are needed: backup semantics lets CreateFileW open a folder, and the reparse flag
  // opens the entry itself instead of following it.
  const HANDLE handle = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool made = false;
  if (handle != INVALID_HANDLE_VALUE) {
    const std::wstring substitute = L"\\??\\" + target;
    const size_t substitute_bytes = substitute.size() * sizeof(wchar_t);
    const size_t print_bytes = target.size() * sizeof(wchar_t);
    // The mount-point reparse buffer: tag, data length, reserved, then four
    // offsets and lengths and the two names, each with its terminator.
    const size_t data_bytes = 8 + substitute_bytes + 2 + print_bytes + 2;
    // The zero fill supplies both terminators and the reserved field. For the target C:\t the
    // names take 16 and 8 bytes, so data_bytes is 8 + 16 + 2 + 8 + 2 = 36 and the buffer 44.
    std::vector<unsigned char> buffer(8 + data_bytes, 0);
    const auto put16 = [&](size_t at, size_t value) {
      buffer[at] = static_cast<unsigned char>(value);
      buffer[at + 1] = static_cast<unsigned char>(value >> 8);
    };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, sizeof tag);
    put16(4, data_bytes);
    put16(8, 0);
    put16(10, substitute_bytes);
    // Name offsets count from byte 16, where the names start, so the print name begins just past
    // the substitute name's two-byte terminator.
    put16(12, substitute_bytes + 2);
    put16(14, print_bytes);
    std::memcpy(buffer.data() + 16, substitute.c_str(), substitute_bytes);
    std::memcpy(buffer.data() + 16 + substitute_bytes + 2, target.c_str(), print_bytes);
    DWORD returned = 0;
    made = ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr,
                             0, &returned, nullptr) != 0;
    ::CloseHandle(handle);
  }
  // The folder was made above, so a failure takes it away again and leaves no plain folder in the
  // link's place.
  if (!made) ::RemoveDirectoryW(link.c_str());
  return made;
}

}  // namespace

bool MakeFolder(const std::string& path) { return ::CreateDirectoryW(Wide(path).c_str(), nullptr) != 0; }

bool MakeLink(const std::string& target, const std::string& link) {
  const std::wstring wide_target = Wide(target);
  const std::wstring wide_link = Wide(link);
  // Windows needs to know at creation whether a link is to a folder. A missing target counts as a
  // file, and then no junction is tried.
  const DWORD attributes = ::GetFileAttributesW(wide_target.c_str());
  const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (folder) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  // Some systems report success without making a link: it must be there.
  if (::CreateSymbolicLinkW(wide_link.c_str(), wide_target.c_str(), flags) && IsReparsePoint(wide_link)) return true;
  return folder && MakeJunction(wide_target, wide_link) && IsReparsePoint(wide_link);
}

bool MakeHardLink(const std::string& existing, const std::string& link) {
  return ::CreateHardLinkW(Wide(link).c_str(), Wide(existing).c_str(), nullptr) != 0;
}

bool MakeFifo(const std::string&) { return false; }

bool IsLink(const std::string& path) { return IsReparsePoint(Wide(path)); }

std::optional<uint32_t> PermissionBits(const std::string&) { return std::nullopt; }
#else
bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

bool MakeLink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool MakeHardLink(const std::string& existing, const std::string& link) {
  return ::link(existing.c_str(), link.c_str()) == 0;
}

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<uint32_t> PermissionBits(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  // The mask drops the file type: a regular file's 0100644 becomes 0644, with set-id and sticky
  // bits kept.
  return static_cast<uint32_t>(st.st_mode & 07777);
}
#endif

}  // namespace kptest
