/*
 * Writes formatted messages to a text file, opening and closing it for each one, so no file stays
 * open between calls; when the file can't be opened, the message is dropped without a sign to the
 * caller.
 */
#include "host/content/trace_log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

kpTraceLog::kpTraceLog(int level, std::string file_name) : level_(level), file_name_(std::move(file_name)) {
  (void)level_;
  if (file_name_.empty()) return;
  if (std::FILE* file = std::fopen(file_name_.c_str(), "w")) std::fclose(file);
}

void kpTraceLog::Log(const char* format, ...) {
  if (file_name_.empty()) return;
  std::FILE* file = std::fopen(file_name_.c_str(), "a");
  if (file == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fputc('\n', file);
  std::fclose(file);
}
