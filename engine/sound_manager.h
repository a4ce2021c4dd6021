// kpSoundManager: the program's sounds. A sound is named by its file name as
// the program wrote it; the manager finds that file in its sound folders,
// gives the name a handle (the one a Sound value holds) and plays the file
// through the platform's sound call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hash_table.h"

class kpProcess;

class kpSoundManager {
 public:
  kpSoundManager();  // no folders, no sound table
  ~kpSoundManager();
  kpSoundManager(const kpSoundManager&) = delete;
  kpSoundManager& operator=(const kpSoundManager&) = delete;

  // Takes the sound folders (each gets a trailing '/'; a null text counts as
  // empty) and starts a new, empty sound table; handles of the old one are
  // void. Result 0.
  int32_t SetFolders(const char* const* folders, int32_t count);
  int32_t SetFolders(const std::vector<std::string>& folders);

  // The handle of the sound of that name. A name is registered once, by its
  // exact bytes (names that differ only in case are two sounds), with the path
  // of the first folder that holds the file; it keeps that path and handle.
  // 0 with the handle; -2 when there is no handle place or no table (the
  // handle untouched), or when no folder holds the file (the handle 0).
  int32_t FindSound(const std::string& name, int32_t* handle);

  // The sound's name; "<unknown>" for a handle of no sound or without a table.
  std::string GetSoundName(int32_t handle) const;

  // Plays the sound without waiting (a sound playing is cut off). 0, or -2
  // for a handle of no sound. A file that cannot be played stays silent.
  int32_t Play(int32_t handle);
  // Plays the sound to its end while the caller waits. The process is not used.
  int32_t PlayAndWait(int32_t handle, kpProcess* process);
  // Nothing is ever recorded: -1.
  int32_t Record();
  // Stops the sound that plays. 0.
  int32_t Stop();

  // Deletes the sound table (every handle becomes void), closes the music
  // device and stops the sound that plays. The folders stay.
  void CleanUp();
  void CloseMusic();

  // The full path of the readable regular file of that name in the first
  // folder that holds one, found without regard to case; empty when none. A
  // name that is not a plain file name (a separator, "." or "..") is never found.
  std::string FindFile(const std::string& name) const;

 private:
  std::vector<std::string> folders_;
  std::unique_ptr<kpHashTable> sounds_;  // name -> kpStringEntry holding the path
};
