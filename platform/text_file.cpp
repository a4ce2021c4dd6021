// The program's text files: reading in pieces and writing with CR LF line
// ends over the system's reads and writes (platform/system_file.h).
#include "platform/text_file.h"

#include "platform/files.h"
#include "platform/system_file.h"

namespace platform {

// One buffer serves both directions. When reading, Fill tops it up, Peek and Get take single bytes
// from it, and ReadString builds pieces out of those. When writing, WriteString gathers the
// expanded text and Flush hands it to the system. Open closes the earlier file first and Close
// flushes before giving the descriptor back, so one object can serve several files in turn.
TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& path, Mode mode, const Admission& admit) {
  Close();
  if (path.empty()) return false;
  FileIdentity identity;
  const intptr_t fd = system_file::OpenRegular(path, mode, admit, &identity);
  if (fd < 0) return false;
  fd_ = fd;
  mode_ = mode;
  identity_ = identity;
  buffer_.clear();
  position_ = 0;
  at_end_ = false;
  failed_ = false;
  if (mode == Mode::kWrite) NoteFileMade(path);
  return true;
}

bool TextFile::Close() {
  if (fd_ < 0) return true;
  bool ok = true;
  if (mode_ == Mode::kWrite) ok = Flush();
  if (!system_file::Close(fd_)) ok = false;
  // Reset even when closing failed, so the descriptor is never closed twice; a second Close then
  // returns true.
  fd_ = -1;
  buffer_.clear();
  position_ = 0;
  at_end_ = false;
  identity_ = {};
  return ok;
}

bool TextFile::Fill() {
  if (at_end_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const size_t kept = buffer_.size();
  buffer_.resize(kept + kBufferSize);
  const int64_t got = system_file::Read(fd_, buffer_.data() + kept, kBufferSize);
  if (got <= 0) {
    buffer_.resize(kept);
    at_end_ = true;  // a read error ends the file as the end would
    return false;
  }
  buffer_.resize(kept + static_cast<size_t>(got));
  return true;
}

int TextFile::Peek() {
  if (position_ >= buffer_.size() && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

int TextFile::Get() {
  const int c = Peek();
  if (c >= 0) ++position_;
  return c;
}

bool TextFile::ReadString(std::string& piece) {
  piece.clear();
  if (fd_ < 0 || mode_ != Mode::kRead) return false;
  while (piece.size() < kPieceLength) {
    int c = Get();
    if (c < 0) break;
    // The byte is already out of the buffer, so Peek may refill it: a CR LF split between two
    // reads still becomes one LF. "ab\r\n" gives "ab\n", while a CR before any other byte is kept.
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
  return !failed_;
}

bool TextFile::Flush() {
  if (fd_ < 0 || mode_ != Mode::kWrite) return false;
  if (!buffer_.empty()) {
    // A failure sticks until the next Open: the unwritten bytes are dropped, and later Flush,
    // WriteString and Close calls on this file return false.
    if (!system_file::WriteAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
    buffer_.clear();
  }
  return !failed_;
}

}  // namespace platform
