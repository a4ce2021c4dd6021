// Reading the text files of a packed program (program file, objects files,
// task files) line by line, and the task-name clean-up of the program file.
#pragma once

#include <string>
#include <string_view>

// The text of a program text file, read whole when it is opened, or a text
// given in memory. A file that can't be read reads as empty.
class kpProgramTextFile {
 public:
  static constexpr int kEnd = -1;

  // Reads the file; IsOpen() tells whether that worked.
  explicit kpProgramTextFile(const std::string& path);
  // Reads the given text as if it were a file's contents.
  static kpProgramTextFile FromText(std::string text);
  kpProgramTextFile(kpProgramTextFile&& other) noexcept = default;
  kpProgramTextFile& operator=(kpProgramTextFile&&) = delete;
  kpProgramTextFile(const kpProgramTextFile&) = delete;
  kpProgramTextFile& operator=(const kpProgramTextFile&) = delete;

  bool IsOpen() const { return open_; }

  // The next byte (0-255), or kEnd at the end.
  int Get();
  // Gives a byte back; the next Get returns it (any number, last in first out).
  void Unget(int c);

 private:
  kpProgramTextFile() = default;

  bool open_ = false;
  std::string text_;
  size_t position_ = 0;
  std::string pushed_back_;
};

// The longest line (piece of a line) ReadLine gives.
inline constexpr size_t kMaxLineLength = 511;

// A NUL byte would end a line where the run time takes it as a C text, so a
// name holding one would silently name another file or box: it is read as
// SUB (0x1A, the character that stands for one that can't be used), which
// the file commands refuse in a file name.
inline constexpr char kNulReplacement = '\x1A';

// Reads the next line: the line feed and a carriage return just before it are
// removed, and a NUL byte becomes kNulReplacement; nothing else. A longer line comes in pieces of kMaxLineLength
// characters, each piece a line of its own, the line end staying with the
// last piece; nothing of the text is lost. At the end of the file the result
// is an empty line, so every list of these files also ends there.
std::string ReadLine(kpProgramTextFile& file);

// Keeps the text after the last '\\' or '/' (a path whose last component is a
// task name gives that name); a text without either stays whole.
void StripDirectory(std::string& text);
