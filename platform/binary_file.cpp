/*
 * Keeps one C stream open between calls and tells the folder listings about a file once it has
 * been written. The path and mode from Open are kept because Close needs them to report a written
 * file.
 */
#include "platform/binary_file.h"

#include "platform/files.h"

namespace platform {

BinaryFile::~BinaryFile() { Close(); }

bool BinaryFile::Open(const std::string& path, Mode mode) {
  // Must come before path_ and mode_ change, since they still describe the file being closed.
  Close();
  if (mode == Mode::kRead && !IsRegularFile(path)) return false;
  file_ = std::fopen(path.c_str(), mode == Mode::kRead ? "rb" : "wb");
  if (file_ == nullptr) return false;
  path_ = path;
  mode_ = mode;
  return true;
}

bool BinaryFile::Close() {
  if (file_ == nullptr) return true;
  const bool closed = std::fclose(file_) == 0;
  // Cleared even when fclose fails, because the stream may not be used again; a second Close then
  // returns true.
  file_ = nullptr;
  // A file made or changed here is seen by the next listing of its folder.
  if (mode_ == Mode::kWrite) NoteFileMade(path_);
  return closed;
}

std::optional<uint64_t> BinaryFile::LengthFromStart() {
  if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) return std::nullopt;
  const long length = std::ftell(file_);
  if (length < 0 || std::fseek(file_, 0, SEEK_SET) != 0) return std::nullopt;
  return static_cast<uint64_t>(length);
}

size_t BinaryFile::Read(void* into, size_t count) {
  return file_ != nullptr ? std::fread(into, 1, count, file_) : 0;
}

bool BinaryFile::Write(const void* bytes, size_t count) {
  if (file_ == nullptr) return false;
  // Flushing makes a failed write show up in this call instead of at Close.
  return std::fwrite(bytes, 1, count, file_) == count && std::fflush(file_) == 0;
}

}  // namespace platform
