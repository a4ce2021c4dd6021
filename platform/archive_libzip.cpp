// Unpacking ZIP archives with libzip, writing through the target folder held
// open (platform/system_file.h) so that its path is resolved once.
#include <zip.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/name_hash.h"
#include "platform/system_file.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr size_t kMaxFileNameBytes = 255;
constexpr uint32_t kDosDirectoryAttribute = 0x10;
constexpr uint32_t kUnixTypeMask = 0170000;
constexpr uint32_t kUnixRegularType = 0100000;

// CRC-32 as ZIP uses it (reflected polynomial 0xEDB88320).
class Crc32 {
 public:
  void Add(const unsigned char* data, size_t size) {
    static const std::array<uint32_t, 256> table = MakeTable();
    for (size_t i = 0; i < size; ++i) value_ = table[(value_ ^ data[i]) & 0xFF] ^ (value_ >> 8);
  }
  uint32_t Value() const { return value_ ^ 0xFFFFFFFFu; }

 private:
  static std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }
  uint32_t value_ = 0xFFFFFFFFu;
};

std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kMiB = 1ull << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted += '"';
  quoted += name;
  quoted += '"';
  return quoted;
}

// Whether the entry's name is flagged as UTF-8 (general purpose bit 11). The
// kit tells it only by what it makes of the name: read strictly, a name that
// is not flagged is converted from code page 437, which changes every name
// with a byte above 127, while a flagged one comes back as stored. Names of
// plain ASCII read the same either way and need no conversion.
bool IsFlaggedUtf8(zip_t* archive, zip_uint64_t index, const std::string& raw) {
  bool high = false;
  for (char c : raw) high = high || static_cast<unsigned char>(c) >= 0x80;
  if (!high) return false;
  const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
  return strict != nullptr && raw == strict;
}

// Closes what it holds when the unpacking ends, however it ends.
struct ArchiveHandles {
  zip_t* archive = nullptr;
  zip_file_t* entry = nullptr;
  system_file::Folder folder;
  intptr_t file_fd = -1;
  ~ArchiveHandles() {
    if (file_fd >= 0) system_file::Close(file_fd);
    if (entry != nullptr) zip_fclose(entry);
    if (archive != nullptr) zip_discard(archive);
    system_file::CloseFolder(&folder);
  }
};

// True when the entry's stored attributes say it is a folder, a link or
// anything else that is not a plain file.
bool IsNonFileEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  if (attributes & kDosDirectoryAttribute) return true;
  if (opsys == ZIP_OPSYS_UNIX) {
    const uint32_t type = (attributes >> 16) & kUnixTypeMask;
    return type != 0 && type != kUnixRegularType;
  }
  return false;
}

class Unpacker {
 public:
  Unpacker(const std::string& folder, const UnpackLimits& limits) : folder_(folder), limits_(limits) {}

  UnpackResult Run(const std::string& archive_path) {
    if (!Unpack(archive_path)) {
      RemoveWritten();
      result_.ok = false;
      result_.files.clear();
    } else {
      result_.ok = true;
    }
    return std::move(result_);
  }

 private:
  bool Fail(std::string message) {
    result_.message = std::move(message);
    return false;
  }

  bool Unpack(const std::string& archive_path) {
    if (!system_file::OpenFolder(folder_, &h_.folder)) {
      return Fail("The content folder could not be opened for unpacking (" + system_file::LastErrorText() + ").");
    }
    int error_code = 0;
    h_.archive = zip_open(archive_path.c_str(), ZIP_RDONLY, &error_code);
    if (h_.archive == nullptr) {
      zip_error_t error;
      zip_error_init_with_code(&error, error_code);
      std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      return Fail("The content archive could not be opened as a ZIP archive (" + reason + ").");
    }
    const zip_int64_t count = zip_get_num_entries(h_.archive, 0);
    if (count < 0) return Fail("The content archive could not be read.");
    if (static_cast<uint64_t>(count) > limits_.max_entries) return TooManyEntries();
    buffer_.resize(64 * 1024);
    uint64_t seen = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
      if (++seen > limits_.max_entries) return TooManyEntries();
      if (!UnpackEntry(index)) return false;
    }
    return true;
  }

  bool TooManyEntries() {
    return Fail("The content archive holds more than " + std::to_string(limits_.max_entries) +
                " entries and is refused.");
  }

  bool UnpackEntry(zip_uint64_t index) {
    const char* raw = zip_get_name(h_.archive, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) return Fail("The content archive is damaged: an entry has no readable name.");
    const std::string stored = raw;
    std::string name = stored;
    if (IsFlaggedUtf8(h_.archive, index, stored)) {
      // Files are named in code page 1252: a name with a character it lacks
      // can't be written as it was meant and is left out.
      std::optional<std::string> converted = Cp1252FromUtf8Exactly(stored);
      if (!converted) {
        ++result_.skipped;
        return true;
      }
      name = std::move(*converted);
    }
    const std::string flat = FlatEntryName(name);
    if (flat.empty() || IsNonFileEntry(h_.archive, index)) {
      ++result_.skipped;
      return true;
    }
    zip_stat_t entry_stat;
    zip_stat_init(&entry_stat);
    const bool has_crc = zip_stat_index(h_.archive, index, 0, &entry_stat) == 0 && (entry_stat.valid & ZIP_STAT_CRC);

    h_.entry = zip_fopen_index(h_.archive, index, 0);
    if (h_.entry == nullptr) {
      return Fail("The entry " + Quoted(name) + " of the content archive can't be unpacked (" +
                  zip_error_strerror(zip_get_error(h_.archive)) + ").");
    }
    if (!CreateEntryFile(flat)) return false;
    Crc32 crc;
    for (;;) {
      const zip_int64_t n = zip_fread(h_.entry, buffer_.data(), buffer_.size());
      if (n < 0) {
        if (zip_error_code_zip(zip_file_get_error(h_.entry)) == ZIP_ER_CRC) return BadCrc(name);
        return Fail("The content archive is damaged: the entry " + Quoted(name) + " can't be read (" +
                    zip_file_strerror(h_.entry) + ").");
      }
      if (n == 0) break;
      const auto size = static_cast<size_t>(n);
      if (size > limits_.max_total_bytes - total_) {
        return Fail("The content archive unpacks to more than " + SizeText(limits_.max_total_bytes) +
                    " and is refused.");
      }
      total_ += size;
      crc.Add(buffer_.data(), size);
      if (!system_file::WriteAll(h_.file_fd, reinterpret_cast<const char*>(buffer_.data()), size)) {
        return WriteFailed(flat);
      }
    }
    if (has_crc && crc.Value() != entry_stat.crc) return BadCrc(name);
    const intptr_t fd = h_.file_fd;
    h_.file_fd = -1;
    if (!system_file::Close(fd)) return WriteFailed(flat);
    zip_fclose(h_.entry);
    h_.entry = nullptr;
    return true;
  }

  bool BadCrc(std::string_view stored) {
    return Fail("The content archive is damaged: the entry " + Quoted(stored) + " fails its CRC check.");
  }

  bool WriteFailed(const std::string& flat) {
    return Fail("The file " + Quoted(flat) + " could not be written into the content folder (" +
                system_file::LastErrorText() + ").");
  }

  // Creates the file afresh: an old regular file of that name is removed
  // first; anything else of that name makes the creation fail.
  bool CreateEntryFile(const std::string& flat) {
    h_.file_fd = system_file::CreateInFolder(h_.folder, flat);
    if (h_.file_fd < 0) return WriteFailed(flat);
    if (written_.insert(flat).second) result_.files.push_back(flat);
    return true;
  }

  void RemoveWritten() {
    if (h_.file_fd >= 0) {
      system_file::Close(h_.file_fd);
      h_.file_fd = -1;
    }
    if (h_.folder.fd < 0) return;
    for (const std::string& name : result_.files) system_file::RemoveFromFolder(h_.folder, name);
  }

  const std::string& folder_;
  const UnpackLimits& limits_;
  ArchiveHandles h_;
  UnpackResult result_;
  NameSet written_;  // the names of result_.files
  std::vector<unsigned char> buffer_;
  uint64_t total_ = 0;
};

}  // namespace

std::string FlatEntryName(std::string_view stored_name) {
  const size_t cut = stored_name.find_last_of("/\\:");
  const std::string_view last = cut == std::string_view::npos ? stored_name : stored_name.substr(cut + 1);
  if (last.size() > kMaxFileNameBytes || !IsPlainFileName(last)) return {};
  return ToUpper(last);
}

UnpackResult UnpackArchive(const std::string& archive_path, const std::string& folder, const UnpackLimits& limits) {
  Unpacker unpacker(folder, limits);
  UnpackResult result = unpacker.Run(archive_path);
  ForgetFolderIndexes(folder);  // the folder's files are new
  return result;
}

}  // namespace platform
