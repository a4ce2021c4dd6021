// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include <string>
#include <string_view>

namespace kptest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path with a trailing '/'.
  const std::string& path() const { return path_; }
  // A path inside the folder ('/' in `relative` becomes '\\' on Windows).
  std::string Path(std::string_view relative) const;
  // Writes a file inside the folder and gives its path.
  std::string Write(std::string_view relative, std::string_view contents) const;

 private:
  std::string path_;
};

}  // namespace kptest
