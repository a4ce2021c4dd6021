/*
 * Collects entries in memory and has libzip write them as one archive. The Add calls only queue an
 * Entry and return the builder for chaining; nothing reaches libzip until Write walks the queue,
 * turns each entry into a folder or a data source and sets its method, time and mode. File data is
 * read in zip_close, so the entries must stay unchanged until then. Write does not alter the
 * queue, so it can run again.
 */
#include "tests/support/zip_builder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace kptest {

namespace {

// A libzip source that yields `size` zero bytes.
struct ZeroSource {
  uint64_t size = 0;
  uint64_t position = 0;
  zip_error_t error{};
};

// libzip drives the source through these commands: open, reads until one returns 0, close. Each
// open goes back to position 0, so the data can be read more than once.
zip_int64_t ZeroCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<ZeroSource*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // With size 10000 and reads of 8192 bytes the results are 8192, 1808 and then 0, which means
      // the end.
      const uint64_t n = std::min<uint64_t>(length, source->size - source->position);
      std::memset(data, 0, static_cast<size_t>(n));
      source->position += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = source->size;
      st->mtime = 0;
      st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&source->error);
      // libzip sends this command last, when it drops the source, so the ZeroSource made in Write
      // ends here.
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

ZipBuilder& ZipBuilder::AddFile(std::string name, std::string contents, Method method,
                                std::optional<uint32_t> unix_mode) {
  entries_.push_back({Entry::Kind::kFile, std::move(name), std::move(contents), method, unix_mode, 0});
  return *this;
}

ZipBuilder& ZipBuilder::AddFileWithUtf8Name(std::string name, std::string contents) {
  entries_.push_back({Entry::Kind::kFile, std::move(name), std::move(contents), Method::kDeflate, std::nullopt, 0});
  entries_.back().utf8_name = true;
  return *this;
}

ZipBuilder& ZipBuilder::AddDirectory(std::string name) {
  entries_.push_back({Entry::Kind::kDirectory, std::move(name), {}, Method::kStore, std::nullopt, 0});
  return *this;
}

ZipBuilder& ZipBuilder::AddSymlink(std::string name, std::string target) {
  // 0120777 is the link type 0120000 with permissions 0777; without the type bits the entry would
  // pass for a plain file that holds the target's path.
  entries_.push_back({Entry::Kind::kSymlink, std::move(name), std::move(target), Method::kStore, 0120777u, 0});
  return *this;
}

ZipBuilder& ZipBuilder::AddZeros(std::string name, uint64_t size) {
  entries_.push_back({Entry::Kind::kZeros, std::move(name), {}, Method::kDeflate, std::nullopt, size});
  return *this;
}

ZipBuilder& ZipBuilder::SetModificationTime(time_t time) {
  time_ = time;
  return *this;
}

bool ZipBuilder::Write(const std::string& path) const {
  int error_code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error_code);
  if (archive == nullptr) {
    ADD_FAILURE() << "libzip cannot create " << path << " (error " << error_code << ")";
    return false;
  }
  for (const Entry& entry : entries_) {
    zip_int64_t index = -1;
    if (entry.kind == Entry::Kind::kDirectory) {
      index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      zip_source_t* source = nullptr;
      if (entry.kind == Entry::Kind::kZeros) {
        auto* zeros = new ZeroSource;
        zeros->size = entry.zeros;
        zip_error_init(&zeros->error);
        source = zip_source_function(archive, ZeroCallback, zeros);
        // Without a source there is no later ZIP_SOURCE_FREE, so the object must be deleted here.
        if (source == nullptr) delete zeros;
      } else {
        // The final 0 tells libzip not to free the buffer, which belongs to entries_.
        source = zip_source_buffer(archive, entry.contents.data(), entry.contents.size(), 0);
      }
      if (source != nullptr) {
        const zip_flags_t encoding = entry.utf8_name ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_RAW;
        // With the overwrite flag a later file of the same name replaces the earlier one instead
        // of being refused.
        index = zip_file_add(archive, entry.name.c_str(), source, encoding | ZIP_FL_OVERWRITE);
        // libzip takes over the source only when the add succeeds.
        if (index < 0) zip_source_free(source);
      }
    }
    if (index < 0) {
      ADD_FAILURE() << "libzip refuses the entry " << entry.name << ": " << zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (entry.kind != Entry::Kind::kDirectory) {
      zip_set_file_compression(archive, at, entry.method == Method::kStore ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (time_) zip_file_set_mtime(archive, at, *time_, 0);
    // The Unix mode sits in the upper 16 bits: 0120777 is 0xA1FF and is stored as 0xA1FF0000.
    if (entry.unix_mode) zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, *entry.unix_mode << 16);
  }
  if (zip_close(archive) != 0) {
    ADD_FAILURE() << "libzip cannot write " << path << ": " << zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    return false;
  }
  return true;
}

bool PatchFileBytes(const std::string& path, std::string_view from, std::string_view to) {
  // Equal lengths keep the offsets and sizes recorded in the archive true.
  if (from.size() != to.size()) return false;
  auto contents = platform::ReadWholeFile(path);
  if (!contents) return false;
  const size_t at = contents->find(from);
  if (at == std::string::npos) return false;
  contents->replace(at, to.size(), to);
  return platform::WriteWholeFile(path, *contents);
}

bool WriteKpz(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  ZipBuilder builder;
  for (const auto& [name, contents] : files) builder.AddFile(name, contents);
  return builder.Write(path);
}

}  // namespace kptest
