/*
 * Ties a uniquely named folder under the platform's temporary path to an object's lifetime, and
 * turns a failure to create it or write into it into an exception.
 */
#include "tests/support/temp_folder.h"

#include <stdexcept>

#include "platform/files.h"

namespace kptest {

TempFolder::TempFolder() {
  const auto made = platform::MakeUniqueFolder(platform::TemporaryPath(), "kptest-");
  // Throwing here means the destructor never runs, so RemoveTree is not called with an empty path.
  if (!made) throw std::runtime_error("cannot make a temporary folder");
  path_ = *made;
}

TempFolder::~TempFolder() { platform::RemoveTree(path_); }

std::string TempFolder::Path(std::string_view relative) const {
  std::string path = platform::JoinPath(path_, relative);
#if defined(_WIN32)
  // With the system's own separator throughout, as the file layer joins paths.
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

std::string TempFolder::Write(std::string_view relative, std::string_view contents) const {
  const std::string path = Path(relative);
  if (!platform::WriteWholeFile(path, contents)) throw std::runtime_error("cannot write " + path);
  return path;
}

}  // namespace kptest
