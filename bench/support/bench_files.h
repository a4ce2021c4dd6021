// Files the benchmarks work on, made by code: a private folder removed with
// its contents, 24-bit pictures of one colour or a disc on white, and .kpz archives.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kpbench {

// A fresh private folder below the temporary path, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // With a trailing '/'.
  const std::string& path() const { return path_; }
  // Writes a file inside the folder; its path.
  std::string Write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
};

// A bottom-up 24-bit .bmp of width by height pixels, all of colour 0x00RRGGBB.
std::string SolidBmp(int32_t width, int32_t height, uint32_t color);
// The same with a disc of that colour filling it on white (transparent on the playground).
std::string DiscBmp(int32_t width, int32_t height, uint32_t color);

// Writes a ZIP archive of the (name, contents) files, deflated; false on failure.
bool WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace kpbench
