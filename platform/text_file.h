// A text file of a Kelpie program, opened for reading or for writing, with the
// rules of a text-mode stream: a CR directly followed by LF reads as LF alone,
// a line end is written as CR LF, and lines are read in pieces of at most 254
// characters. Only regular files are opened, and a link is never followed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Which file an open stream is on, whatever name reached it.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class TextFile {
 public:
  enum class Mode { kRead, kWrite };

  // The longest piece that one ReadString gives.
  static constexpr size_t kPieceLength = 254;
  // The bytes read ahead, or gathered before they are written, at a time.
  static constexpr size_t kBufferSize = 8192;

  // Decides, once the file is open and before anything is changed in it,
  // whether it may be used; returning false refuses the open.
  using Admission = std::function<bool(const FileIdentity&)>;

  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file at path (closing any file open before). kRead: the file must
  // exist; reading starts at its beginning. kWrite: the file is created (mode
  // 0666 less the umask) or emptied; writing starts at its beginning. Refused
  // for anything that is not a regular file (a device on Windows), for a link
  // (any reparse point on Windows), and when admit says no.
  bool Open(const std::string& path, Mode mode, const Admission& admit = {});

  // Closes the file; what was written reaches it. False when that failed.
  bool Close();

  bool IsOpen() const { return fd_ >= 0; }
  Mode mode() const { return mode_; }
  const FileIdentity& identity() const { return identity_; }

  // Reads up to and including the next LF, but at most kPieceLength
  // characters (after CR LF became LF). False, with an empty piece, when
  // nothing is left or the file is not open for reading.
  bool ReadString(std::string& piece);

  // Writes the text with every LF written as CR LF. False when the file is not
  // open for writing or the write failed.
  bool WriteString(std::string_view text);

  // Writes what is buffered to the file.
  bool Flush();

 private:
  bool Fill();
  int Get();
  int Peek();

  // The system's descriptor (a file descriptor, or a Windows handle); -1 when closed.
  intptr_t fd_ = -1;
  Mode mode_ = Mode::kRead;
  FileIdentity identity_;
  std::string buffer_;  // reading: bytes read ahead; writing: bytes not yet written
  size_t position_ = 0;  // reading: the next byte of buffer_
  bool at_end_ = false;
  bool failed_ = false;  // writing: a write failed
};

}  // namespace platform
