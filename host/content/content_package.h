// One plug-in instance's hold on one packed Kelpie program (.kpz): its private
// temporary folder, the unpacking, the reading of the program file, the
// objects files and the task files, and the hand-over of what was read to the
// run time. Task files are read again on every Start (the Play button); the
// folder is deleted by Close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/content/content_sink.h"
#include "host/content/program_files.h"
#include "platform/window_handle.h"

// The content name reduced to a name that is safe for a folder and a file:
// only ASCII letters, digits, '-', '_' and '.' are kept, at most the first
// kMaxContentNameLength of them. Empty when nothing usable is left (also for
// "." and "..").
inline constexpr size_t kMaxContentNameLength = 100;
std::string ReduceContentName(std::string_view name);

// Removes the folder's own tree bottom-up, then the folder itself, following
// no link and going on past an entry it cannot delete; the current directory
// is not changed. True when everything went.
bool DeleteFolder(const std::string& folder);

class kpContentPackage {
 public:
  // Made with the page's "name" attribute; nothing on disk yet. What is read
  // goes to the sink (the plug-in's: ExportsContentSink()), which must outlive
  // the package.
  kpContentPackage(std::string_view content_name, kpContentSink& sink);
  // Closes the package when that has not been done.
  ~kpContentPackage();
  kpContentPackage(const kpContentPackage&) = delete;
  kpContentPackage& operator=(const kpContentPackage&) = delete;

  // The window the run time draws into (given once the host window exists).
  void SetPlaygroundWindow(platform::WindowHandle window) { playground_window_ = window; }

  // Makes the private temporary folder (once) and unpacks the archive into
  // it. A content without a usable name, a folder that can't be made or an
  // archive that is refused gives a message box, leaves no folder behind and
  // returns false; nothing is loaded then.
  bool Unzip(const std::string& archive_path);

  // After a successful Unzip: fills the folder lists, reads the program file
  // and every objects file, gives the scene its window and calls Start.
  void Load();

  // After Load (first load and every Play): the translator, the run time's
  // set-up and, when that succeeded, the main task and every other listed task.
  void Start();

  // Deletes the temporary folder and forgets every list. Returns 1.
  int32_t Close();

  // The readers behind Load and Start.
  void ReadProgramFile();
  void ReadObjectsFiles();
  void ReadObjectsFile(const std::string& file_name);
  void ReadMainTaskFile();
  void ReadSubTaskFiles();
  void ReadSubTaskFile(const std::string& task_name);

  const std::string& content_name() const { return content_name_; }
  // Path with a trailing '/'; empty until Unzip has made it and after Close.
  const std::string& temporary_folder() const { return temporary_folder_; }
  bool is_unpacked() const { return unpacked_; }
  const std::vector<std::string>& sound_folders() const { return sound_folders_; }
  const std::vector<std::string>& picture_folders() const { return picture_folders_; }
  const std::vector<kpObjectTypeEntry>& object_types() const { return object_types_; }
  const std::vector<std::string>& task_names() const { return task_names_; }
  const std::vector<std::string>& global_box_names() const { return global_box_names_; }
  platform::WindowHandle playground_window() const { return playground_window_; }

 private:
  // The file of that name in the temporary folder (letter case ignored), or
  // nothing when there is none or it can't be opened.
  std::optional<kpProgramTextFile> FindProgramText(const std::string& file_name) const;
  // The same, an empty text when there is no such file.
  kpProgramTextFile OpenProgramText(const std::string& file_name) const;
  void Refuse(const std::string& message) const;

  kpContentSink& sink_;
  std::string given_name_;
  std::string content_name_;
  std::string temporary_folder_;
  std::vector<std::string> sound_folders_;
  std::vector<std::string> picture_folders_;
  std::vector<kpObjectTypeEntry> object_types_;
  std::vector<std::string> task_names_;
  std::vector<std::string> global_box_names_;
  platform::WindowHandle playground_window_ = nullptr;
  bool unpacked_ = false;
  bool loaded_ = false;
  bool closed_ = false;
};
