// Points the system's temporary path (platform::TemporaryPath) at a folder of
// a test while it lives, and restores the path after: $TMPDIR, on Windows %TMP%.
#pragma once

#include <optional>
#include <string>

namespace kptest {

class TemporaryPathOverride {
 public:
  explicit TemporaryPathOverride(const std::string& folder);
  ~TemporaryPathOverride();
  TemporaryPathOverride(const TemporaryPathOverride&) = delete;
  TemporaryPathOverride& operator=(const TemporaryPathOverride&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace kptest
