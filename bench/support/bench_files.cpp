/*
 * Builds benchmark inputs in memory as byte strings, stores them on disk and can start the player
 * on them. The picture makers share one BMP encoder and differ only in the function that gives
 * each pixel its colour. WriteProgram turns tasks into texts with TaskFile and ProgramFile, then
 * hands all of them to WriteArchive, which compresses them into one file. A ScratchFolder must
 * stay alive as long as its files are in use, since its destructor deletes the whole tree.
 */
#include "bench/support/bench_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <stdexcept>

#include "platform/files.h"

namespace kpbench {

namespace {

// Emits the lowest byte first and drops whatever lies above the given count: 0x1234 in 2 bytes
// becomes 34 12.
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

namespace {

// A bottom-up 24-bit .bmp whose pixel (x, y), y counted from the top, is color_at(x, y).
template <class ColorAt>
std::string Bmp(int32_t width, int32_t height, ColorAt color_at) {
  // BMP rows take a multiple of four bytes, so the length is rounded up: 5 pixels need 15 bytes,
  // and (15 + 3) & ~3 gives 16.
  const uint32_t row_bytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(height);
  std::string out = "BM";
  // The pixels start at offset 54, after the 14-byte file header and the 40-byte info header; the
  // file size counts both.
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
  for (int32_t stored = 0; stored < height; ++stored) {
    // A positive height in the header means the bottom row is stored first, so with height 3 the
    // first stored row is y = 2.
    const int32_t y = height - 1 - stored;
    std::string row;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t color = color_at(x, y);
      // BMP stores blue, green, red, which is 0x00RRGGBB taken from its low byte up.
      row += static_cast<char>(color & 0xFF);
      row += static_cast<char>((color >> 8) & 0xFF);
      row += static_cast<char>((color >> 16) & 0xFF);
    }
    row.resize(row_bytes, '\0');
    out += row;
  }
  return out;
}

}  // namespace

std::string SolidBmp(int32_t width, int32_t height, uint32_t color) {
  return Bmp(width, height, [color](int32_t, int32_t) { return color; });
}

std::string DiscBmp(int32_t width, int32_t height, uint32_t color) {
  return Bmp(width, height, [=](int32_t x, int32_t y) {
    // Inside the ellipse that fills the picture, measured at pixel centres.
    const double ex = (2.0 * x + 1 - width) / width;
    // For a 4 by 4 picture, the corner (0, 0) gives -0.75 twice, a sum of 1.125, hence white; (1,
    // 0) gives 0.625, hence the colour.
    const double ey = (2.0 * y + 1 - height) / height;
    return ex * ex + ey * ey <= 1.0 ? color : 0xFFFFFFu;
  });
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
    // Once added, the source belongs to the archive; only a failed add leaves it to be freed here.
    // A repeated name replaces the earlier entry.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  // Compression and writing happen in this call, so errors such as a full disk show up only now.
  return zip_close(archive) == 0;
}

}  // namespace kpbench

namespace kpbench {

std::string TaskFile(const std::string& name, const std::vector<TaskItem>& items) {
  std::string out = "Kelpie task\n" + name + "\n";
  out += name == "main" ? "Description:\n-\nAuthor:\n-\nVersion: 1\nBoxes:\n\nItems:\n"
                        : "Key:\nnone\nDescription: -\nParameters:\n\nBoxes:\n\nItems:\n";
  for (size_t i = 0; i < items.size(); ++i) {
    out += std::to_string(i + 1) + (items[i].marker ? "\nLABEL\n" : "\nINSTRUCTION\n") + items[i].text + "\n";
  }
  return out;
}

std::string ProgramFile(const std::string& name, const std::vector<std::string>& tasks) {
  std::string out = "Kelpie program\n" + name + "\nTasks:\n";
  for (const std::string& task : tasks) out += task + "\n";
  return out;
}

bool WriteProgram(const std::string& path, const std::string& name,
                  const std::vector<std::pair<std::string, std::vector<TaskItem>>>& tasks) {
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [task, items] : tasks) {
    names.push_back(task);
    files.emplace_back(task + ".kpt", TaskFile(task, items));
  }
  files.emplace_back(name + ".kpp", ProgramFile(name, names));
  return WriteArchive(path, files);
}

int RunPlayer(const std::string& content, const std::vector<std::string>& options) {
  std::vector<std::string> args = {KP_BENCH_PLAYER, "--headless"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(content);
  std::vector<char*> argv;
  // The pointers refer into the strings of args, which must therefore not change or grow until the
  // spawn is done.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // The path is used as given, without a PATH search, and failure comes back as a nonzero return
  // value.
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A player ended by a signal has no exit status and also yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kpbench
