// Records the detailed text of every run-time error that the run time reports
// through a host's error window, while it lives (it installs itself as the
// listener and puts the previous one back when it goes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime_error_listener.h"

namespace kptest {

class RuntimeErrorRecorder {
 public:
  RuntimeErrorRecorder()
      : previous_(platform::SetRuntimeErrorListener([this](std::string_view text) { texts_.emplace_back(text); })) {}
  ~RuntimeErrorRecorder() { platform::SetRuntimeErrorListener(previous_); }
  RuntimeErrorRecorder(const RuntimeErrorRecorder&) = delete;
  RuntimeErrorRecorder& operator=(const RuntimeErrorRecorder&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  // The first line of each text (up to its CR LF).
  std::vector<std::string> Headings() const {
    std::vector<std::string> headings;
    for (const std::string& text : texts_) headings.push_back(text.substr(0, text.find('\r')));
    return headings;
  }
  void Clear() { texts_.clear(); }

 private:
  std::vector<std::string> texts_;
  platform::RuntimeErrorListener previous_;
};

}  // namespace kptest
