// The system's own calls behind the program's text files and the unpacking of
// archives: one descriptor (a file descriptor, or a Windows handle) per open
// file, -1 for none. Implemented by posix/system_file.cpp and
// win32/system_file.cpp; used inside the platform layer only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text_file.h"

namespace platform::system_file {

// Opens a regular file for reading (it must exist) or for writing (it is
// made when missing, and emptied once admitted). A link, anything that is not
// a regular file, and a file that admit refuses are not opened: -1. The
// file's identity goes to *identity.
intptr_t OpenRegular(const std::string& path, TextFile::Mode mode, const TextFile::Admission& admit,
                     FileIdentity* identity);

// Reads up to size bytes: their number, 0 at the end, -1 on an error.
int64_t Read(intptr_t fd, char* data, size_t size);

// Writes all the bytes; false when that failed.
bool WriteAll(intptr_t fd, const char* data, size_t size);

// Closes the descriptor; false when that failed (what was written may be lost).
bool Close(intptr_t fd);

// A folder held open while files are made in it, so that its path is
// resolved once (on Windows the open folder can't be moved or removed
// meanwhile). A folder that is a link is not opened.
struct Folder {
  intptr_t fd = -1;
  std::string path;
};
bool OpenFolder(const std::string& path, Folder* folder);
void CloseFolder(Folder* folder);

// Makes a new regular file of that name directly in the folder and opens it
// for writing (mode 0600 where files have modes). An old regular file of that
// name is removed first; anything else of that name (a link, a folder) makes
// it fail: -1.
intptr_t CreateInFolder(const Folder& folder, const std::string& name);
// Removes the file of that name from the folder (not following a link).
void RemoveFromFolder(const Folder& folder, const std::string& name);

// The system's text for the last failure of a call above.
std::string LastErrorText();

}  // namespace platform::system_file
