/*
 * Swaps the environment variable behind the temporary path and puts the saved value back on
 * destruction. A variable that was not set is held as nullopt and removed again on restore. The
 * environment is shared by the whole process, so overlapping overrides must end in reverse order.
 */
#include "tests/support/temporary_path.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kptest {
namespace {

#if defined(_WIN32)
// GetTempPath reads the variable from the process's environment block.
constexpr const char* kVariable = "TMP";
void Set(const std::optional<std::string>& value) {
  ::SetEnvironmentVariableA(kVariable, value ? value->c_str() : nullptr);
}
std::optional<std::string> Get() {
  char buffer[32768];
  const DWORD length = ::GetEnvironmentVariableA(kVariable, buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}
#else
constexpr const char* kVariable = "TMPDIR";
void Set(const std::optional<std::string>& value) {
  if (value) {
    ::setenv(kVariable, value->c_str(), 1);
  } else {
    ::unsetenv(kVariable);
  }
}
std::optional<std::string> Get() {
  const char* value = std::getenv(kVariable);
  if (value == nullptr) return std::nullopt;
  // Copied at once, because a later setenv may invalidate the pointer from getenv.
  return std::string(value);
}
#endif

}  // namespace

// The initializer saves the old value before the body overwrites it.
TemporaryPathOverride::TemporaryPathOverride(const std::string& folder) : saved_(Get()) { Set(folder); }

TemporaryPathOverride::~TemporaryPathOverride() { Set(saved_); }

}  // namespace kptest
