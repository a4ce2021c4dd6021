// POSIX implementation of the platform's file descriptors.
#include "platform/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::system_file {

// The checks run on the open descriptor, not on the path, so the file tested is the file used even
// if the name is replaced meanwhile. Each refusal after the open closes the descriptor first.
intptr_t OpenRegular(const std::string& path, TextFile::Mode mode, const TextFile::Admission& admit,
                     FileIdentity* identity) {
  // Non-blocking for the open itself, so that a FIFO put in the file's place
  // cannot stall the program; it is refused below as not regular.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  flags |= mode == TextFile::Mode::kRead ? O_RDONLY : (O_WRONLY | O_CREAT);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  *identity = FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  // An empty admit accepts the file. *identity is filled by now, so it is set even when admit
  // refuses.
  if (admit && !admit(*identity)) {
    ::close(fd);
    return -1;
  }
  // Emptied only once admitted, so a refused open leaves the file as it was.
  if (mode == TextFile::Mode::kWrite && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  // Clears only O_NONBLOCK and keeps the other status flags.
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

int64_t Read(intptr_t fd, char* data, size_t size) {
  ssize_t got;
  do {
    got = ::read(static_cast<int>(fd), data, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool WriteAll(intptr_t fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(static_cast<int>(fd), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes: with 4 of 10 written, data moves on by 4, size
    // becomes 6 and the loop goes on.
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool Close(intptr_t fd) { return ::close(static_cast<int>(fd)) == 0; }

bool OpenFolder(const std::string& path, Folder* folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // *folder changes only on success.
  folder->fd = fd;
  folder->path = path;
  return true;
}

void CloseFolder(Folder* folder) {
  if (folder->fd >= 0) ::close(static_cast<int>(folder->fd));
  // With -1 stored, a second close does nothing.
  folder->fd = -1;
}

intptr_t CreateInFolder(const Folder& folder, const std::string& name) {
  const int dir = static_cast<int>(folder.fd);
  struct stat st {};
  // The removal's result needs no check: if anything of that name remains, O_EXCL makes the openat
  // fail.
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    ::unlinkat(dir, name.c_str(), 0);
  }
  return ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

void RemoveFromFolder(const Folder& folder, const std::string& name) {
  ::unlinkat(static_cast<int>(folder.fd), name.c_str(), 0);
}

// Later calls may overwrite errno, so ask for the text straight after the failure.
std::string LastErrorText() { return std::strerror(errno); }

}  // namespace platform::system_file
