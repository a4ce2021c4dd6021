// An append-only text log. Each message is one line appended to the file;
// a log made without a file name writes nothing.
#pragma once

#include <string>

class kpTraceLog {
 public:
  // Keeps the file name and creates or empties the file. The level is kept
  // for callers that pass one; it changes nothing.
  explicit kpTraceLog(int level = 0, std::string file_name = {});

  // Appends the formatted text (printf rules) and a line feed.
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const std::string& file_name() const { return file_name_; }

 private:
  int level_;
  std::string file_name_;
};
