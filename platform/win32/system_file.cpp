// Windows implementation of the platform's file descriptors: handles from the
// wide calls, opened so that a link (any reparse point) is never followed.
#include "platform/system_file.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/win32/wide.h"

namespace platform::system_file {
namespace {

using win32::Wide;

// Windows handles travel through the callers' intptr_t descriptors, with -1 for a failed open. The
// opens inspect the handle they obtained rather than the name, so the check and the later reads or
// writes concern the same file. OpenRegular feeds Read, WriteAll and Close, while a Folder from
// OpenFolder supplies the path for CreateInFolder and RemoveFromFolder. LastErrorText reads the
// thread's last error, so it has to be called before another Windows call replaces it.
HANDLE AsHandle(intptr_t fd) { return reinterpret_cast<HANDLE>(fd); }
intptr_t AsDescriptor(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(handle);
}

// True when the open handle is a regular file on a disk (not a device, a
// pipe, a folder or a link); its identity goes to *identity when given.
bool IsRegularHandle(HANDLE handle, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info)) return false;
  // The callers open with FILE_FLAG_OPEN_REPARSE_POINT, so for a link these are the attributes of
  // the link itself, not of its target.
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) {
    return false;
  }
  // The two index halves join into one number: high 2 and low 5 give 0x200000005. On refusal the
  // caller's identity stays untouched.
  if (identity != nullptr) {
    *identity =
        FileIdentity{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | uint64_t{info.nFileIndexLow}};
  }
  return true;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

intptr_t OpenRegular(const std::string& path, TextFile::Mode mode, const TextFile::Admission& admit,
                     FileIdentity* identity) {
  const bool read = mode == TextFile::Mode::kRead;
  // OPEN_ALWAYS creates a missing file but keeps the contents of an existing one, which a
  // truncating open would destroy before admit has been asked.
  const HANDLE handle =
      ::CreateFileW(Wide(path).c_str(), read ? GENERIC_READ : GENERIC_WRITE, kShareAll, nullptr,
                    read ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  // The order matters: IsRegularHandle fills the identity that admit then judges, so identity must
  // not be null when admit is given. An empty admit accepts every regular file.
  bool ok = IsRegularHandle(handle, identity) && (!admit || admit(*identity));
  // Emptied only once admitted, so a refused open leaves the file as it was.
  if (ok && !read) ok = ::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == 0 && ::SetEndOfFile(handle);
  if (!ok) {
    ::CloseHandle(handle);
    return -1;
  }
  return AsDescriptor(handle);
}

int64_t Read(intptr_t fd, char* data, size_t size) {
  DWORD got = 0;
  // At the end of the file ReadFile succeeds with 0 bytes, so 0 means the end and -1 an error. The
  // size must fit in 32 bits.
  if (!::ReadFile(AsHandle(fd), data, static_cast<DWORD>(size), &got, nullptr)) return -1;
  return got;
}

bool WriteAll(intptr_t fd, const char* data, size_t size) {
  while (size > 0) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes at least three calls.
    const DWORD piece = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    // Success with nothing written counts as failure, since the loop would otherwise never end.
    if (!::WriteFile(AsHandle(fd), data, piece, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool Close(intptr_t fd) { return ::CloseHandle(AsHandle(fd)) != 0; }

bool OpenFolder(const std::string& path, Folder* folder) {
  // Not shared for deleting: while it is open the folder can be neither
  // removed nor renamed, nor a link put in its place.
  const HANDLE handle =
      ::CreateFileW(Wide(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool is_folder = ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                         !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  // The error is set after CloseHandle, which could overwrite it, so LastErrorText tells the
  // caller that this was no folder.
  if (!is_folder) {
    ::CloseHandle(handle);
    ::SetLastError(ERROR_DIRECTORY);
    return false;
  }
  // The path is kept beside the handle because files inside are reached by name; the open handle
  // keeps that name on this folder.
  folder->fd = AsDescriptor(handle);
  folder->path = path;
  return true;
}

void CloseFolder(Folder* folder) {
  if (folder->fd >= 0) ::CloseHandle(AsHandle(folder->fd));
  // Makes a second call do nothing.
  folder->fd = -1;
}

intptr_t CreateInFolder(const Folder& folder, const std::string& name) {
  const std::wstring path = Wide(JoinPath(folder.path, name));
  // An existing regular file is cleared away so that CREATE_NEW can succeed. The result can be
  // ignored: whatever still holds the name makes the creation fail.
  if (IsRegularFile(JoinPath(folder.path, name))) ::DeleteFileW(path.c_str());
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  if (!IsRegularHandle(handle, nullptr)) {
    ::CloseHandle(handle);
    ::SetLastError(ERROR_FILE_EXISTS);
    return -1;
  }
  return AsDescriptor(handle);
}

// Nothing is reported, so a name that is already gone passes silently.
void RemoveFromFolder(const Folder& folder, const std::string& name) {
  ::DeleteFileW(Wide(JoinPath(folder.path, name)).c_str());
}

std::string LastErrorText() {
  const DWORD code = ::GetLastError();
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the call stores a buffer of its own in text, which LocalFree releases
  // once the message is copied.
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? win32::Narrow(std::wstring_view(text, length)) : std::string();
  if (text != nullptr) ::LocalFree(text);
  // System messages end in a full stop and a line end: "Access is denied.\r\n" becomes "Access is
  // denied", ready to stand inside a longer sentence.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace platform::system_file
