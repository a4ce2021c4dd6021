// The line reader shared by the three language files. A physical read takes
// at most 254 bytes, up to and including a line feed, so a longer line comes
// in pieces that count as lines of their own. A carriage return just before a
// line feed is dropped (CR LF files read like LF files) and a UTF-8
// byte-order mark at the very start of the file is skipped.
//
// A meaningful line is the next physical line that is not blank once its
// "//" comment has been cut off.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class kpLanguageFileReader {
 public:
  // The longest physical piece, in bytes (a 255-byte buffer and its terminator).
  static constexpr size_t kMaxPiece = 254;

  // Reads from an open stream (the reader does not own it).
  explicit kpLanguageFileReader(std::istream& in);

  // The next meaningful line with trailing white space removed; nothing at the end of the file.
  std::optional<std::string> ReadStringLine();
  // The next meaningful line converted like atol (untrimmed); nothing at the end of the file.
  std::optional<int32_t> ReadNumberLine();

 private:
  // The next physical piece (its line feed kept); false at the end of the file.
  bool ReadPiece(std::string& piece);
  // The next physical piece that is not blank after its comment is cut.
  std::optional<std::string> NextMeaningful();

  std::istream& in_;
  bool at_start_ = true;
};

// The whole file, read at once, for the reader; null when it cannot be read.
std::unique_ptr<std::istream> OpenTextFile(const std::string& path);

// Cuts the text at its first "//".
std::string_view StripComment(std::string_view line);
// True when the text holds only blanks, tabs, carriage returns and line feeds (or nothing).
bool IsBlankLine(std::string_view line);
// Removes trailing blanks, tabs, carriage returns and line feeds.
std::string_view TrimRight(std::string_view text);
// TrimRight, then skips the same white space at the start.
std::string_view TrimBoth(std::string_view text);

// The catalogue version: the text converted like atof (leading white space,
// an optional sign, a decimal number with optional fraction and exponent, up
// to the first other character; nothing readable gives 0), whatever the
// process's locale, then rounded to single precision.
float ParseVersion(std::string_view text);
