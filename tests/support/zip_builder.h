// Builds ZIP archives (.kpz content) in tests with libzip: files stored or
// deflated, folders, link entries, entries with chosen permission bits, and
// large runs of zeros that are made while the archive is written.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kptest {

class ZipBuilder {
 public:
  enum class Method { kStore, kDeflate };

  // A file entry; unix_mode, when given, is stored as the entry's Unix mode
  // (type and permission bits, e.g. 0104777 for a set-uid regular file).
  ZipBuilder& AddFile(std::string name, std::string contents, Method method = Method::kDeflate,
                      std::optional<uint32_t> unix_mode = std::nullopt);
  // A file entry whose name is given in UTF-8 and flagged so in the archive.
  ZipBuilder& AddFileWithUtf8Name(std::string name, std::string contents);
  // A folder entry (libzip adds the trailing '/').
  ZipBuilder& AddDirectory(std::string name);
  // A symbolic-link entry whose data is the link's target.
  ZipBuilder& AddSymlink(std::string name, std::string target);
  // A deflated file of `size` zero bytes, generated while the archive is written.
  ZipBuilder& AddZeros(std::string name, uint64_t size);

  // Gives every entry this modification time (by default, the time of writing),
  // so that the same entries make the same bytes.
  ZipBuilder& SetModificationTime(time_t time);

  // Writes the archive (replacing the file). Reports a test failure and
  // returns false when libzip refuses.
  bool Write(const std::string& path) const;

 private:
  struct Entry {
    enum class Kind { kFile, kDirectory, kSymlink, kZeros } kind;
    std::string name;
    std::string contents;
    Method method = Method::kDeflate;
    std::optional<uint32_t> unix_mode;
    uint64_t zeros = 0;
    bool utf8_name = false;
  };
  std::vector<Entry> entries_;
  std::optional<time_t> time_;
};

// Replaces the first occurrence of `from` in the file by `to` (both of the
// same length): a way to damage an archive's data behind its CRC. False when
// the file can't be read or doesn't hold `from`.
bool PatchFileBytes(const std::string& path, std::string_view from, std::string_view to);

// Writes a .kpz with the given (name, contents) files, deflated.
bool WriteKpz(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace kptest
