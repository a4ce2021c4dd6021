// kpFileRegistry: the text files of a running program. There is no command
// that opens or closes a file: the registry keeps one entry per file name for
// the whole run, opens the file at its first use, switches it between reading
// and writing as the commands ask, and closes every file when the run is set
// up again or cleaned up.
//
// A file name reaches only a plain file name inside the content folder (no
// separator, no drive, not "." or "..", no control bytes): an existing file is
// found without regard to case, a new one is created under the name as given,
// and only regular files are used (a link is never followed). Two entries of
// one run never hold the same file open at once. Errors are raised as run-time
// errors 13 (a file to read or rewind cannot be opened), 14 (a file to write
// cannot be opened or written) and 15 (end of file), each naming the file.
//
// A run may not rewrite what the run time itself loads from the content (the
// program file, objects files, task files, pictures and sounds): a name of
// one of those kinds (.kpp, .kpg, .kpt, .bmp, .wav, in any case) is refused
// for writing with kFileNotWritable, and stays readable. What a run writes is
// limited too: kMaxBytesWritten bytes in all, a file it makes counting
// kNewFileBytes; a write past that raises kFileNotWritable and writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/hash_table.h"
#include "platform/text_file.h"

// One registered file name: its stream and how it is open.
class kpOpenFile final : public kpTableItem {
 public:
  static constexpr int32_t kReading = 0;
  static constexpr int32_t kWriting = 1;
  static constexpr int32_t kClosed = 2;

  kpOpenFile() = default;
  // Closes the file when it is open (what was written reaches it) and frees the entry.
  void Delete() override;

  platform::TextFile file;
  int32_t mode = kClosed;

 private:
  ~kpOpenFile() override = default;
};

class kpFileRegistry {
 public:
  // The bytes one run may write into the content folder (each LF counts as
  // the CR LF that is written).
  static constexpr uint64_t kMaxBytesWritten = uint64_t{64} << 20;
  // What a file the run makes costs of that: a block of the disk, so a run
  // can't fill the folder with empty files either.
  static constexpr uint64_t kNewFileBytes = 4096;

  // Whether the name is of a kind the run time loads, so never written.
  static bool IsLoadedKind(std::string_view name);

  kpFileRegistry();  // an empty table and no content folder yet
  ~kpFileRegistry();
  kpFileRegistry(const kpFileRegistry&) = delete;
  kpFileRegistry& operator=(const kpFileRegistry&) = delete;

  // Closes every file and starts an empty table for a new run whose files
  // live in content_folder (empty: every name is refused).
  void Reset(const std::string& content_folder);
  // Closes every file and leaves no table until the next Reset.
  void CloseAll();

  // The entry of the name, registered first when new: with create set, by
  // opening the file in the given mode (kFileNotWritable when it cannot be); with
  // create clear, by probing that it opens for reading (kFileNotReadable when it
  // cannot be), after which it is registered closed.
  kpOpenFile* Lookup(const std::string& name, int32_t mode, bool create);
  // The name's file open in the mode (kReading or kWriting): unchanged when it
  // is open so already, else closed and opened again from its beginning
  // (writing empties it). Null, with the entry left closed, when that fails.
  platform::TextFile* Open(const std::string& name, int32_t mode, bool create);
  // The entry becomes closed; a name never used before is only probed.
  void Close(const std::string& name);

  // The next line of the file, cut at its first LF, then its first CR (a line
  // longer than 254 characters comes in pieces). At the end of the file it is
  // closed and kEndOfFile is raised; when it cannot be opened, kFileNotReadable. Result 0.
  int32_t ReadString(const std::string& name, std::string& text);
  // As ReadString, the line read as a decimal number (atol's rules).
  int32_t ReadNumber(const std::string& name, int32_t& number);
  // Appends the text, every backslash written as a line end (CR LF). kFileNotWritable
  // when the file cannot be opened or written. Result 0.
  int32_t WriteString(const std::string& name, const std::string& text);
  // Appends the number in decimal, nothing after it. As WriteString otherwise.
  int32_t WriteNumber(const std::string& name, int32_t number);

  const std::string& GetContentFolder() const { return folder_; }
  // What this run has written so far, as counted against kMaxBytesWritten.
  uint64_t BytesWritten() const { return bytes_written_; }

 private:
  // Where the name's file is: nothing when the name is refused, or (for
  // reading) when no such regular file exists.
  std::optional<std::string> PathFor(const std::string& name, bool create) const;
  // Opens the entry's file in the mode unless another entry holds it open,
  // or (writing) the name is of a loaded kind or a new file would pass the budget.
  bool OpenEntry(kpOpenFile& entry, const std::string& name, int32_t mode);
  // Counts bytes against the budget: false, with nothing counted, past it.
  bool Spend(uint64_t bytes);

  std::unique_ptr<kpHashTable> files_;  // name -> kpOpenFile
  std::string folder_;
  uint64_t bytes_written_ = 0;
};
