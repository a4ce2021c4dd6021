/*
 * Keeps the files a running program uses by name, one entry per name in a hash table, and raises a
 * run-time error when one cannot be read or written. Reads and writes go through Open, which gets
 * the entry from Lookup and changes its mode by closing and reopening the stream. OpenEntry
 * decides whether an opening is allowed at all. Reset sets the folder and restarts the count of
 * written bytes, so it comes before any use; after CloseAll each use raises an error until the
 * next Reset.
 */
#include "engine/file_registry.h"

#include <vector>

#include "engine/runtime_error.h"
#include "engine/work_meter.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr int32_t kFileBuckets = 10;
constexpr int32_t kErrorCannotRead = kpRuntimeException::kFileNotReadable;
constexpr int32_t kErrorCannotWrite = kpRuntimeException::kFileNotWritable;
constexpr int32_t kErrorEndOfFile = kpRuntimeException::kEndOfFile;

[[noreturn]] void Raise(int32_t code, const std::string& name) {
  kpRuntimeException error(code);
  error.SetName(name);
  throw error;
}

platform::TextFile::Mode ModeOf(int32_t mode) {
  return mode == kpOpenFile::kWriting ? platform::TextFile::Mode::kWrite : platform::TextFile::Mode::kRead;
}

}  // namespace

// An entry must therefore come from new, as in Lookup, and must not be touched after this call.
void kpOpenFile::Delete() { delete this; }  // the stream closes with it

kpFileRegistry::kpFileRegistry() : files_(std::make_unique<kpHashTable>(kFileBuckets, kpOwnItems)) {}

kpFileRegistry::~kpFileRegistry() = default;

bool kpFileRegistry::IsLoadedKind(std::string_view name) {
  // Only the last dot counts: "a.bmp.txt" is judged as ".txt", while "LEVEL.KPG" is lowered and
  // matches.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension = platform::ToLower(name.substr(dot));
  return extension == ".kpp" || extension == ".kpg" || extension == ".kpt" || extension == ".bmp" ||
         extension == ".wav";
}

bool kpFileRegistry::Spend(uint64_t bytes) {
  // Written as a subtraction because a sum could wrap round for a huge count. With a maximum of
  // 100 and 90 spent, 10 passes and 11 is refused, leaving the count unchanged; so the count never
  // passes the maximum and the subtraction stays valid.
  if (bytes > kMaxBytesWritten - bytes_written_) return false;
  bytes_written_ += bytes;
  return true;
}

void kpFileRegistry::Reset(const std::string& content_folder) {
  files_ = std::make_unique<kpHashTable>(kFileBuckets, kpOwnItems);
  bytes_written_ = 0;
  // An empty folder stays empty so that PathFor refuses each name; a lone slash would get past its
  // test.
  folder_ = content_folder.empty() ? std::string() : platform::WithTrailingSlash(content_folder);
}

void kpFileRegistry::CloseAll() { files_.reset(); }

std::optional<std::string> kpFileRegistry::PathFor(const std::string& name, bool create) const {
  if (folder_.empty() || !platform::IsPlainFileName(name)) return std::nullopt;
  // An existing file is taken whatever its letter case, so writing "SCORES.TXT" reuses
  // "scores.txt" and makes no second file beside it.
  if (std::optional<std::string> found = platform::FindFileNoCase(folder_, name)) return found;
  if (!create) return std::nullopt;
  return platform::JoinPath(folder_, name);
}

bool kpFileRegistry::OpenEntry(kpOpenFile& entry, const std::string& name, int32_t mode) {
  const bool writing = mode == kpOpenFile::kWriting;
  if (writing && IsLoadedKind(name)) return false;
  const std::optional<std::string> path = PathFor(name, writing);
  if (!path) return false;
  // Must be worked out before the opening, which would itself create the file.
  const bool makes_file = writing && !platform::IsRegularFile(*path);
  // Tested before the file is made but charged only once the opening succeeds, so a failed attempt
  // costs nothing.
  if (makes_file && kNewFileBytes > kMaxBytesWritten - bytes_written_) return false;
  // The other open entries of this run: none of them may hold the same file.
  std::vector<const kpOpenFile*> others;
  if (files_) {
    // The first Enumerate call gives the count, the second fills the handles.
    std::vector<int32_t> handles(static_cast<size_t>(files_->Enumerate(nullptr, 0)));
    kpWorkMeter::Add(handles.size() * kpWorkMeter::kCellUnits);
    if (!handles.empty()) files_->Enumerate(handles.data(), static_cast<int32_t>(handles.size()));
    for (int32_t handle : handles) {
      const auto* other = static_cast<const kpOpenFile*>(files_->GetItem(handle));
      if (other != nullptr && other != &entry && other->file.IsOpen()) others.push_back(other);
    }
  }
  // Compares the identity of the file itself, not its name, so two names that lead to one file are
  // caught.
  const bool opened = entry.file.Open(*path, ModeOf(mode), [&others](const platform::FileIdentity& id) {
    for (const kpOpenFile* other : others) {
      if (other->file.identity() == id) return false;
    }
    return true;
  });
  if (opened && makes_file) Spend(kNewFileBytes);
  return opened;
}

kpOpenFile* kpFileRegistry::Lookup(const std::string& name, int32_t mode, bool create) {
  const int32_t code = create ? kErrorCannotWrite : kErrorCannotRead;
  if (!files_) Raise(code, name);  // after CloseAll: no run holds files
  // A known entry is returned in whatever mode it has; `mode` matters here only for a new one, and
  // Open makes the switch.
  if (const int32_t handle = files_->Find(name); handle != -1) {
    return static_cast<kpOpenFile*>(files_->GetItem(handle));
  }
  auto* entry = new kpOpenFile();
  if (create) {
    if (!OpenEntry(*entry, name, mode)) {
      entry->Delete();
      Raise(code, name);
    }
    entry->mode = mode;
  } else {
    // Opened just to prove that the file can be read. Closing a name not used before thus raises
    // an error when its file is missing.
    const bool opened = OpenEntry(*entry, name, kpOpenFile::kReading);
    entry->file.Close();  // a name first used for reading or rewinding is registered closed
    if (!opened) {
      entry->Delete();
      Raise(code, name);
    }
    entry->mode = kpOpenFile::kClosed;
  }
  if (files_->Add(name, kpHashTable::ItemValue(entry)) == -1) {
    // The table did not take the entry, so it has to be freed here.
    entry->Delete();
    Raise(code, name);
  }
  return entry;
}

platform::TextFile* kpFileRegistry::Open(const std::string& name, int32_t mode, bool create) {
  kpOpenFile* entry = Lookup(name, mode, create);
  // The same mode keeps the stream and its position, which lets successive reads move on through
  // the file.
  if (entry->mode == mode) return &entry->file;
  if (entry->mode != kpOpenFile::kClosed) entry->file.Close();
  // Set before the reopening, so that a failure leaves the entry marked closed and not in a mode
  // its stream no longer has.
  entry->mode = kpOpenFile::kClosed;
  if (!OpenEntry(*entry, name, mode)) return nullptr;  // the next use tries again
  entry->mode = mode;
  return &entry->file;
}

void kpFileRegistry::Close(const std::string& name) {
  kpOpenFile* entry = Lookup(name, kpOpenFile::kClosed, false);
  if (entry->mode != kpOpenFile::kClosed) {
    entry->file.Close();
    entry->mode = kpOpenFile::kClosed;
  }
}

namespace {

// The next piece of the file, or the end of the file: closed, then kEndOfFile.
std::string ReadPiece(kpFileRegistry& registry, const std::string& name) {
  platform::TextFile* file = registry.Open(name, kpOpenFile::kReading, false);
  if (file == nullptr) Raise(kErrorCannotRead, name);
  std::string piece;
  if (!file->ReadString(piece)) {
    // Raise does not return, so the closing comes first; the next read then opens the file from
    // its start.
    registry.Close(name);
    Raise(kErrorEndOfFile, name);
  }
  return piece;
}

}  // namespace

int32_t kpFileRegistry::ReadString(const std::string& name, std::string& text) {
  std::string piece = ReadPiece(*this, name);
  // Cut as a C text of the line would be: at its LF, its CR and a NUL byte.
  const size_t cut = piece.find_first_of(std::string_view("\n\r\0", 3));
  // A line "abc" ending in CR LF is cut at 3. The explicit length of 3 above keeps the NUL in the
  // set of characters searched for.
  if (cut != std::string::npos) piece.resize(cut);
  text = std::move(piece);
  return 0;
}

int32_t kpFileRegistry::ReadNumber(const std::string& name, int32_t& number) {
  number = platform::ParseDecimal(ReadPiece(*this, name));
  return 0;
}

int32_t kpFileRegistry::WriteString(const std::string& name, const std::string& text) {
  platform::TextFile* file = Open(name, kpOpenFile::kWriting, true);
  if (file == nullptr) Raise(kErrorCannotWrite, name);
  std::string copy = text;
  uint64_t line_ends = 0;
  for (char& c : copy) {
    if (c == '\\') c = '\n';
    // Counted after the backslash is replaced, so both kinds are included: a\b is 3 characters
    // with one line end and costs 4 bytes.
    if (c == '\n') ++line_ends;  // written as CR LF
  }
  // The bytes are charged before the write, so a write that fails has still used them up.
  if (!Spend(copy.size() + line_ends) || !file->WriteString(copy)) Raise(kErrorCannotWrite, name);
  kpWorkMeter::Add(copy.size() + line_ends);
  return 0;
}

int32_t kpFileRegistry::WriteNumber(const std::string& name, int32_t number) {
  platform::TextFile* file = Open(name, kpOpenFile::kWriting, true);
  if (file == nullptr) Raise(kErrorCannotWrite, name);
  const std::string digits = platform::FormatDecimal(number);
  // Digits hold no line ends, so the size alone is the cost: -45 takes 3 bytes.
  if (!Spend(digits.size()) || !file->WriteString(digits)) Raise(kErrorCannotWrite, name);
  return 0;
}
