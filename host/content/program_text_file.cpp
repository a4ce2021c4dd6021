/*
 * Serves a text held in memory byte by byte and cuts it into lines. Get takes bytes given back
 * before those of the text, which lets ReadLine look up to two bytes past a full piece and return
 * what it doesn't need.
 */
#include "host/content/program_text_file.h"

#include <optional>
#include <utility>

#include "platform/files.h"

kpProgramTextFile::kpProgramTextFile(const std::string& path) {
  if (std::optional<std::string> text = platform::ReadWholeFile(path)) {
    open_ = true;
    text_ = std::move(*text);
  }
}

kpProgramTextFile kpProgramTextFile::FromText(std::string text) {
  kpProgramTextFile file;
  file.open_ = true;
  file.text_ = std::move(text);
  return file;
}

int kpProgramTextFile::Get() {
  if (!pushed_back_.empty()) {
    // Through unsigned char, so that byte 0xFF comes back as 255 and not as kEnd.
    const auto c = static_cast<unsigned char>(pushed_back_.back());
    pushed_back_.pop_back();
    return c;
  }
  if (position_ < text_.size()) return static_cast<unsigned char>(text_[position_++]);
  return kEnd;
}

void kpProgramTextFile::Unget(int c) {
  if (c != kEnd) pushed_back_.push_back(static_cast<char>(c));
}

std::string ReadLine(kpProgramTextFile& file) {
  std::string line;
  for (;;) {
    const int c = file.Get();
    if (c == kpProgramTextFile::kEnd) return line;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    line.push_back(c == '\0' ? kNulReplacement : static_cast<char>(c));
    if (line.size() < kMaxLineLength) continue;
    // The piece is full. A line end right behind it belongs to it, so that a
    // line of exactly the piece length gives no empty line after it.
    const int next = file.Get();
    if (next == '\n') {
      // Here the carriage return was the 511th character, so the line ends up with 510.
      if (line.back() == '\r') line.pop_back();
    } else if (next == '\r') {
      const int after = file.Get();
      if (after != '\n') {
        // Given back in reverse, since the last one in comes out first: the next Get returns the
        // carriage return, then `after`. Unget ignores kEnd.
        file.Unget(after);
        file.Unget('\r');
      }
    } else {
      file.Unget(next);
    }
    return line;
  }
}

void StripDirectory(std::string& text) {
  const size_t cut = text.find_last_of("\\/");
  if (cut != std::string::npos) text.erase(0, cut + 1);
}
