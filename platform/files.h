// Files and folders: the line reader every text file of the system is read
// through, case-insensitive lookups inside a folder, the temporary path, and
// private folders that are made fresh and removed without following links.
// Nothing here changes the process's current directory.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads a text file line by line. Each line loses its line feed and a carriage
// return just before it; a last line without a line feed is kept whole.
class LineReader {
 public:
  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // False at the end of the file (or when it is not open).
  bool ReadLine(std::string& line);

 private:
  std::FILE* file_ = nullptr;
};

// Splits a whole text into lines by the same rules as LineReader.
std::vector<std::string> SplitLines(std::string_view text);

// Opens a file as the C library's fopen does (modes such as "rb" or "wb"),
// the path taken as code page 1252 on every system; null on failure.
std::FILE* OpenCFile(const std::string& path, const char* mode);

// Joins a folder and a name with exactly one separator between them. The
// separator is '/', on Windows '\\' (where '/' counts as one as well).
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder with a trailing separator.
std::string WithTrailingSlash(std::string_view folder);

// True for a plain file name: not empty, not "." or "..", no '/', '\\', ':'
// and no control bytes. On Windows also none of the characters it refuses
// in names (< > " | ? *), no trailing dot or blank (Windows drops them, so
// the name would reach another file), and no device name (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, with or without an extension).
bool IsPlainFileName(std::string_view name);

// The full path of the regular file inside the folder whose name equals the
// given plain name without regard to case (an exact match is preferred, else
// the first in byte order), with the name as the folder holds it; links are
// not followed. Nothing when there is none or the name is not plain.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// The names of the regular files (not folders, not links) of a folder, in
// byte order of their names. Empty when the folder can't be read.
std::vector<std::string> ListRegularFiles(const std::string& folder);

// Both of the above answer from one listing of the folder, kept while the
// folder is unchanged (its identity and modification time tell), so a content of many
// files costs one listing, not one per lookup. Whoever makes a file that the
// listing must see at once (the modification time is coarse) tells it here;
// the file layer's own writers do.
void NoteFileMade(const std::string& path);
// Drops the listings of the folder and of every folder below it.
void ForgetFolderIndexes(const std::string& folder);

bool IsRegularFile(const std::string& path);  // without following a link
bool IsDirectory(const std::string& path);    // without following a link

// The system's temporary path with a trailing separator ($TMPDIR, else /tmp/;
// on Windows the one GetTempPath gives).
std::string TemporaryPath();

// Makes a new folder of mode 0700 below parent, named name, failing when
// anything of that name exists already (on Windows the folder takes the
// access rights of its parent, the user's own temporary folder). Gives the
// folder's path with a trailing separator.
std::optional<std::string> MakePrivateFolder(const std::string& parent, std::string_view name);

// Makes a new private folder below parent whose name starts with prefix and
// ends in random characters. Gives its path with a trailing '/'.
std::optional<std::string> MakeUniqueFolder(const std::string& parent, std::string_view prefix);

// Removes a folder's own tree bottom-up, then the folder: links inside are
// removed as links, never followed (on Windows: junctions and every other
// reparse point). Goes on past an entry it cannot delete.
// True when everything was removed.
bool RemoveTree(const std::string& folder);

// Reads a whole file; nothing when it can't be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes (replacing) a whole file; false on failure.
bool WriteWholeFile(const std::string& path, std::string_view contents);

}  // namespace platform
