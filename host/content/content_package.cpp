/*
 * Unpacks one content archive into a temporary folder, parses the text files in it and hands the
 * results to a sink. Control runs from Unzip to Load to Start: unpacked_ gates Load, and loaded_
 * gates Start. Load fills the lists that Start passes to the run time, while the task files are
 * parsed anew on each Start and go straight to the sink. Close deletes the folder and resets both
 * flags, and closed_ then keeps Unzip from beginning again.
 */
#include "host/content/content_package.h"

#include <optional>
#include <set>
#include <utility>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

constexpr const char* kMessageCaption = "Kelpie";
constexpr const char* kProgramFileExtension = ".kpp";
constexpr const char* kObjectsFileExtension = ".kpg";
constexpr const char* kTaskFileExtension = ".kpt";
constexpr const char* kMainTaskName = "main";

// Spelled-out ranges do not depend on the locale, and bytes outside ASCII fail them whether char
// is signed or not.
bool IsSafeNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // The length test must come first: with a shorter text the subtraction would wrap and substr
  // would throw.
  return text.size() >= end.size() && platform::EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// A task name from which no file name can be made reads as a missing file.
bool CanNameTaskFile(std::string_view task_name) {
  return !task_name.empty() && task_name != "." && task_name != "..";
}

}  // namespace

std::string ReduceContentName(std::string_view name) {
  std::string safe;
  for (char c : name) {
    // The limit counts kept characters, not those read, so dropped ones use up nothing: "My Game!"
    // gives the six of "MyGame".
    if (safe.size() == kMaxContentNameLength) break;
    if (IsSafeNameCharacter(c)) safe += c;
  }
  // Tested after the filter, since "./." becomes ".." only once the slash is gone.
  if (safe == "." || safe == "..") safe.clear();
  return safe;
}

bool DeleteFolder(const std::string& folder) { return platform::RemoveTree(folder); }

// Both folder lists start with one empty entry, which Load replaces with the temporary folder. The
// reserve calls only set capacity; those lists start empty.
kpContentPackage::kpContentPackage(std::string_view content_name, kpContentSink& sink)
    : sink_(sink),
      given_name_(content_name),
      content_name_(ReduceContentName(content_name)),
      sound_folders_(1),
      picture_folders_(1) {
  object_types_.reserve(100);
  task_names_.reserve(100);
  global_box_names_.reserve(100);
}

kpContentPackage::~kpContentPackage() {
  if (!closed_) Close();
}

void kpContentPackage::Refuse(const std::string& message) const {
  platform::ShowMessageBox(nullptr, message, kMessageCaption, platform::kMbOk | platform::kMbIconExclamation);
}

bool kpContentPackage::Unzip(const std::string& archive_path) {
  // Close has cleared the names, so a closed package refuses here, without a message box, before
  // the empty name could be reported as the page's mistake.
  if (closed_) return false;
  if (content_name_.empty()) {
    Refuse("This content has no usable name (the \"name\" attribute of the page), so it is not unpacked.");
    return false;
  }
  if (archive_path.empty()) {
    Refuse("The content file did not arrive, so there is nothing to unpack.");
    return false;
  }
  // A folder from an earlier successful Unzip is used again, so one package never holds two.
  if (temporary_folder_.empty()) {
    const std::string parent = platform::TemporaryPath();
    const auto made = platform::MakeUniqueFolder(parent, "kelpie-" + content_name_ + "-");
    if (!made) {
      Refuse("The content folder could not be made in " + parent + ", so the content is not unpacked.");
      return false;
    }
    temporary_folder_ = *made;
  }
  const platform::UnpackResult result = platform::UnpackArchive(archive_path, temporary_folder_);
  if (!result.ok) {
    // This also drops what an earlier Unzip had put there, so both flags fall with the folder;
    // otherwise Load or Start would go on with an empty path. The cleared path lets a later Unzip
    // make a new folder.
    DeleteFolder(temporary_folder_);
    temporary_folder_.clear();
    unpacked_ = false;
    loaded_ = false;
    Refuse(result.message);
    return false;
  }
  unpacked_ = true;
  return true;
}

void kpContentPackage::Load() {
  if (!unpacked_) return;
  // Everything is replaced rather than added to, so a second Load does not carry over entries from
  // the first.
  sound_folders_.assign(1, temporary_folder_);
  picture_folders_.assign(1, temporary_folder_);
  task_names_.clear();
  global_box_names_.clear();
  object_types_.clear();
  ReadProgramFile();
  ReadObjectsFiles();
  // The window must be set before Load to reach the sink here; one set later is passed on only by
  // InitRunTime at the next Start.
  sink_.SetPlaygroundWindow(playground_window_);
  // Set before the call, because Start returns at once without it.
  loaded_ = true;
  Start();
}

void kpContentPackage::Start() {
  if (!loaded_) return;
  sink_.InitTranslator(temporary_folder_);
  const int32_t set_up = sink_.InitRunTime(temporary_folder_, sound_folders_, picture_folders_, playground_window_,
                                           object_types_, task_names_, global_box_names_);
  // Only zero counts as success. After any other value no task is loaded, but loaded_ stays true,
  // so Start can be called again.
  if (set_up != 0) return;
  ReadMainTaskFile();
  ReadSubTaskFiles();
}

int32_t kpContentPackage::Close() {
  // The folder goes while its path is still known. On a second Close the path is empty and nothing
  // is deleted.
  if (!temporary_folder_.empty()) DeleteFolder(temporary_folder_);
  temporary_folder_.clear();
  given_name_.clear();
  content_name_.clear();
  sound_folders_.clear();
  picture_folders_.clear();
  object_types_.clear();
  task_names_.clear();
  global_box_names_.clear();
  unpacked_ = false;
  loaded_ = false;
  closed_ = true;
  return 1;
}

std::optional<kpProgramTextFile> kpContentPackage::FindProgramText(const std::string& file_name) const {
  if (temporary_folder_.empty()) return std::nullopt;
  const auto path = platform::FindFileNoCase(temporary_folder_, file_name);
  if (!path) return std::nullopt;
  kpProgramTextFile file(*path);
  if (!file.IsOpen()) return std::nullopt;
  return file;
}

// A missing file becomes an empty text, so the parsers need no case for it. Callers that must tell
// missing from empty use FindProgramText.
kpProgramTextFile kpContentPackage::OpenProgramText(const std::string& file_name) const {
  std::optional<kpProgramTextFile> file = FindProgramText(file_name);
  return file ? std::move(*file) : kpProgramTextFile::FromText({});
}

void kpContentPackage::ReadProgramFile() {
  // The folder's name had to be made safe, but the program file inside it is
  // named as the page names the content ("My Game" finds "MY GAME.KPP"). A name
  // that is no plain file name falls back to its safe form.
  const std::string program_file = given_name_ + kProgramFileExtension;
  kpProgramTextFile file = OpenProgramText(platform::IsPlainFileName(program_file)
                                               ? program_file
                                               : content_name_ + kProgramFileExtension);
  task_names_ = ParseProgramFile(file);
}

void kpContentPackage::ReadObjectsFiles() {
  if (temporary_folder_.empty()) return;
  for (const std::string& name : platform::ListRegularFiles(temporary_folder_)) {
    if (EndsWithNoCase(name, kObjectsFileExtension)) ReadObjectsFile(name);
  }
}

void kpContentPackage::ReadObjectsFile(const std::string& file_name) {
  kpProgramTextFile file = OpenProgramText(file_name);
  // Every objects file is parsed into the same two lists, which Load clears once beforehand.
  ParseObjectsFile(file, global_box_names_, object_types_);
}

void kpContentPackage::ReadMainTaskFile() {
  // Without its main task a program would play as an empty one, silently.
  const std::string file_name = std::string(kMainTaskName) + kTaskFileExtension;
  std::optional<kpProgramTextFile> file = FindProgramText(file_name);
  if (!file) {
    Refuse("This program has no main task file (" + file_name + ") that can be read, so it does not start.");
    return;
  }
  sink_.LoadMainTask(ParseMainTaskFile(*file));
}

void kpContentPackage::ReadSubTaskFiles() {
  // The run time finds tasks by name without regard to case: a name that
  // means the main task, or a task already read, would only load over it.
  std::set<std::string> read{platform::ToLower(kMainTaskName)};
  // The insert succeeds only for a lower-case form not seen before. With "Jump", "MAIN" and "JUMP"
  // listed, only "Jump" is read: the first spelling wins, and "main" was in the set from the
  // start.
  for (const std::string& name : task_names_) {
    if (read.insert(platform::ToLower(name)).second) ReadSubTaskFile(name);
  }
}

void kpContentPackage::ReadSubTaskFile(const std::string& task_name) {
  // Matters for direct calls only, as ReadSubTaskFiles has already left the main task out; this
  // comparison does regard case.
  if (task_name == kMainTaskName) return;
  // A name without a usable file still reaches the sink, with whatever an empty text parses to.
  kpProgramTextFile file = CanNameTaskFile(task_name) ? OpenProgramText(task_name + kTaskFileExtension)
                                                      : kpProgramTextFile::FromText({});
  sink_.LoadSubTask(task_name, ParseSubTaskFile(file));
}
