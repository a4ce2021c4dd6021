// A file read or written as bytes, held open between calls. Reading opens
// only a regular file, never through a link; writing creates or empties the
// file. Closed when the object goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

class BinaryFile {
 public:
  enum class Mode { kRead, kWrite };

  BinaryFile() = default;
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  // Opens the file at path (closing any file open before); false when it
  // cannot be opened in that mode.
  bool Open(const std::string& path, Mode mode);
  bool IsOpen() const { return file_ != nullptr; }
  // Closes the file; false when what was written did not all reach it.
  bool Close();

  // The file's length in bytes, the position moved back to the start;
  // nothing when it cannot be told.
  std::optional<uint64_t> LengthFromStart();
  // Reads up to count bytes at the position; the number read.
  size_t Read(void* into, size_t count);
  // Writes the bytes at the position and hands them to the file; false when
  // not all of them were written (a file open for reading writes nothing).
  bool Write(const void* bytes, size_t count);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  Mode mode_ = Mode::kRead;
};

}  // namespace platform
