#include "bench/support/bench_files.h"

#include <zip.h>

#include <stdexcept>

#include "platform/files.h"

namespace kpbench {

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  auto made = platform::MakeUniqueFolder(platform::TemporaryPath(), "kelpie-bench-");
  if (!made) throw std::runtime_error("no scratch folder");
  path_ = *made;
}

ScratchFolder::~ScratchFolder() { platform::RemoveTree(path_); }

std::string ScratchFolder::Write(const std::string& name, const std::string& contents) const {
  const std::string path = platform::JoinPath(path_, name);
  if (!platform::WriteWholeFile(path, contents)) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string SolidBmp(int32_t width, int32_t height, uint32_t color) {
  const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(height);
  std::string out = "BM";
  PutLittleEndian(out, 54 + image_bytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 54, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, image_bytes, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  std::string row;
  for (int32_t x = 0; x < width; ++x) {
    row += static_cast<char>(color & 0xFF);
    row += static_cast<char>((color >> 8) & 0xFF);
    row += static_cast<char>((color >> 16) & 0xFF);
  }
  row.resize(row_bytes, '\0');
  for (int32_t y = 0; y < height; ++y) out += row;
  return out;
}

bool WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const auto& [name, contents] : files) {
    // libzip reads the data when the archive is closed; `files` outlives that.
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    if (source == nullptr) {
      zip_discard(archive);
      return false;
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  return zip_close(archive) == 0;
}

}  // namespace kpbench
