#include "translator/language_file_reader.h"

#include <charconv>
#include <sstream>

#include "platform/files.h"
#include "platform/text.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

kpLanguageFileReader::kpLanguageFileReader(std::istream& in) : in_(in) {}

bool kpLanguageFileReader::ReadPiece(std::string& piece) {
  piece.clear();
  if (at_start_) {
    at_start_ = false;
    // Skip a UTF-8 byte-order mark; anything else is put back.
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    size_t matched = 0;
    while (matched < 3 && in_.peek() == static_cast<unsigned char>(kMark[matched])) {
      in_.get();
      ++matched;
    }
    if (matched != 0 && matched != 3) piece.assign(kMark, matched);
  }
  while (piece.size() < kMaxPiece) {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) break;
    if (c == '\r' && in_.peek() == '\n') continue;  // CR LF reads as LF
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (piece.empty()) return false;
  // The text of a line ends at a zero byte, as a C string would.
  const size_t zero = piece.find('\0');
  if (zero != std::string::npos) piece.resize(zero);
  return true;
}

std::optional<std::string> kpLanguageFileReader::NextMeaningful() {
  std::string piece;
  while (ReadPiece(piece)) {
    const std::string_view kept = StripComment(piece);
    if (!IsBlankLine(kept)) return std::string(kept);
  }
  return std::nullopt;
}

std::optional<std::string> kpLanguageFileReader::ReadStringLine() {
  std::optional<std::string> line = NextMeaningful();
  if (line) line->resize(TrimRight(*line).size());
  return line;
}

std::optional<int32_t> kpLanguageFileReader::ReadNumberLine() {
  const std::optional<std::string> line = NextMeaningful();
  if (!line) return std::nullopt;
  return platform::ParseDecimal(*line);
}

std::unique_ptr<std::istream> OpenTextFile(const std::string& path) {
  std::optional<std::string> text = platform::ReadWholeFile(path);
  if (!text) return nullptr;
  return std::make_unique<std::istringstream>(std::move(*text), std::ios::in | std::ios::binary);
}

std::string_view StripComment(std::string_view line) {
  const size_t at = line.find("//");
  return at == std::string_view::npos ? line : line.substr(0, at);
}

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (!IsWhite(c)) return false;
  }
  return true;
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsWhite(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string_view TrimBoth(std::string_view text) {
  text = TrimRight(text);
  size_t start = 0;
  while (start < text.size() && IsWhite(text[start])) ++start;
  return text.substr(start);
}

float ParseVersion(std::string_view text) {
  size_t at = 0;
  // atof skips the white space of isspace: blank, tab, line feed, vertical tab, form feed, carriage return.
  while (at < text.size() && (IsWhite(text[at]) || text[at] == '\v' || text[at] == '\f')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  double value = 0.0;
  const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
  // Nothing readable, or a value beyond the range of a double: 0, a value
  // that no version equals.
  if (result.ec != std::errc()) value = 0.0;
  return static_cast<float>(negative ? -value : value);
}
