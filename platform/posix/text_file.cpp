// POSIX implementation of the program's text files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_file.h"

#include "platform/files.h"

namespace platform {
namespace {

// Both the most that Fill reads at once and the buffered amount at which WriteString flushes.
constexpr size_t kBufferSize = 8192;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

TextFile::~TextFile() { Close(); }

// A file already open is closed first, and the members are set only after the last check, so a
// failed Open leaves the object closed.
bool TextFile::Open(const std::string& path, Mode mode, const Admission& admit) {
  Close();
  if (path.empty()) return false;
  // Non-blocking for the open itself, so that a FIFO put in the file's place
  // cannot stall the program; it is refused below as not regular.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  flags |= mode == Mode::kRead ? O_RDONLY : (O_WRONLY | O_CREAT);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const FileIdentity identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  if (admit && !admit(identity)) {
    ::close(fd);
    return false;
  }
  // Emptied only once admitted, so a refused open leaves the file as it was.
  if (mode == Mode::kWrite && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  // Reached for any file opened for writing, also one that existed before.
  if (mode == Mode::kWrite) NoteFileMade(path);
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  fd_ = fd;
  mode_ = mode;
  identity_ = identity;
  buffer_.clear();
  position_ = 0;
  at_end_ = false;
  failed_ = false;
  return true;
}

// Gives true when nothing is open. The descriptor is given up even if the flush fails, and an
// earlier failed write still shows here, because Flush returns the lasting failed_.
bool TextFile::Close() {
  if (fd_ < 0) return true;
  bool ok = true;
  if (mode_ == Mode::kWrite) ok = Flush();
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  buffer_.clear();
  position_ = 0;
  at_end_ = false;
  identity_ = {};
  return ok;
}

bool TextFile::Fill() {
  if (at_end_) return false;
  // Drops what was already read and moves the unread rest to the front, so position_ must restart
  // at 0.
  buffer_.erase(0, position_);
  position_ = 0;
  const size_t kept = buffer_.size();
  buffer_.resize(kept + kBufferSize);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + kept, kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    // Takes back the room added for the read, which holds no file data.
    buffer_.resize(kept);
    at_end_ = true;  // a read error ends the file as the end would
    return false;
  }
  buffer_.resize(kept + static_cast<size_t>(got));
  return true;
}

int TextFile::Peek() {
  if (position_ >= buffer_.size() && !Fill()) return -1;
  // The cast makes byte 0xFF come out as 255, distinct from the -1 that means the end.
  return static_cast<unsigned char>(buffer_[position_]);
}

int TextFile::Get() {
  const int c = Peek();
  if (c >= 0) ++position_;
  return c;
}

// A piece ends after a newline, at kPieceLength or at the end of the file, so a long line arrives
// in several pieces.
bool TextFile::ReadString(std::string& piece) {
  piece.clear();
  if (fd_ < 0 || mode_ != Mode::kRead) return false;
  while (piece.size() < kPieceLength) {
    int c = Get();
    if (c < 0) break;
    // CR LF becomes one newline: "a\r\nb" gives "a\n", then "b". A CR without LF is kept. Peek may
    // refill the buffer here, which also joins a pair split between two reads.
    if (c == '\r' && Peek() == '\n') c = Get();
    piece += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !piece.empty();
}

bool TextFile::WriteString(std::string_view text) {
  if (fd_ < 0 || mode_ != Mode::kWrite) return false;
  for (char c : text) {
    if (c == '\n') buffer_ += '\r';
    buffer_ += c;
  }
  if (buffer_.size() >= kBufferSize) return Flush();
  // True may mean only that the text is buffered; a write error can surface at a later Flush or
  // Close.
  return !failed_;
}

bool TextFile::Flush() {
  if (fd_ < 0 || mode_ != Mode::kWrite) return false;
  if (!buffer_.empty()) {
    if (!WriteAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
    // Cleared after a failure too, so no bytes are written twice; failed_ stays set until the next
    // Open.
    buffer_.clear();
  }
  return !failed_;
}

}  // namespace platform
