/*
 * Turns sound names into handles and plays the files behind them. SetFolders must come first,
 * since it creates the table that FindSound fills with name and path pairs; playing then works
 * from the stored path alone, without searching the folders again. CleanUp drops the table, after
 * which lookups and plays give -2 until SetFolders runs again.
 */
#include "engine/sound_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/work_meter.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/text_file.h"

namespace {

constexpr int32_t kSoundBuckets = 5;

}  // namespace

kpSoundManager::kpSoundManager() = default;

kpSoundManager::~kpSoundManager() {
  sounds_.reset();
  CloseMusic();
}

int32_t kpSoundManager::SetFolders(const char* const* folders, int32_t count) {
  std::vector<std::string> list;
  // The null test sits in the loop condition, so a null array or a count of 0 or less gives an
  // empty list, and the call still starts a fresh table.
  for (int32_t i = 0; folders != nullptr && i < count; ++i) {
    list.emplace_back(folders[i] != nullptr ? folders[i] : "");
  }
  return SetFolders(list);
}

int32_t kpSoundManager::SetFolders(const std::vector<std::string>& folders) {
  folders_.clear();
  for (const std::string& folder : folders) folders_.push_back(platform::WithTrailingSlash(folder));
  sounds_ = std::make_unique<kpHashTable>(kSoundBuckets, kpOwnItems);
  return 0;
}

std::string kpSoundManager::FindFile(const std::string& name) const {
  for (const std::string& folder : folders_) {
    const std::optional<std::string> path = platform::FindFileNoCase(folder, name);
    if (!path) continue;
    // Opening the file is the test of readability: a match that cannot be opened is passed over
    // and the next folder is tried.
    platform::TextFile file;
    if (file.Open(*path, platform::TextFile::Mode::kRead)) return *path;
  }
  return {};
}

int32_t kpSoundManager::FindSound(const std::string& name, int32_t* handle) {
  if (handle == nullptr || !sounds_) return -2;
  // The folders are searched on every call, even for a registered name, so a file that has since
  // gone gives -2. For a registered name the path found here is otherwise unused; the entry keeps
  // its first one.
  const std::string path = FindFile(name);
  if (path.empty()) {
    *handle = 0;
    return -2;
  }
  int32_t found = sounds_->Find(name);
  if (found == -1) {
    // The table owns the entry only once Add succeeds, so the failure branch must delete it by
    // hand.
    auto* entry = new kpStringEntry(path);
    found = sounds_->Add(name, kpHashTable::ItemValue(entry));
    if (found == -1) {  // no buckets: cannot happen for a table made here
      entry->Delete();
      *handle = 0;
      return -2;
    }
  }
  *handle = found;
  return 0;
}

std::string kpSoundManager::GetSoundName(int32_t handle) const {
  if (!sounds_) return "<unknown>";
  return sounds_->GetKey(handle);
}

namespace {

int32_t PlayEntry(const kpHashTable* sounds, int32_t handle, platform::SoundMode mode) {
  if (sounds == nullptr) return -2;
  // The cast gives null for a handle without an item, which becomes -2 before anything is played.
  const auto* entry = dynamic_cast<const kpStringEntry*>(sounds->GetItem(handle));
  if (entry == nullptr) return -2;
  // A backend reads and decodes the whole file for every play.
  std::error_code error;
  // The error_code form does not throw for a missing file: nothing is metered, the play is still
  // attempted and the result is 0.
  const auto bytes = std::filesystem::file_size(entry->text, error);
  if (!error) kpWorkMeter::Add(static_cast<uint64_t>(bytes));
  platform::PlaySoundFile(entry->text, mode);  // a sound that cannot be played is silent
  return 0;
}

}  // namespace

int32_t kpSoundManager::Play(int32_t handle) { return PlayEntry(sounds_.get(), handle, platform::SoundMode::kAsync); }

int32_t kpSoundManager::PlayAndWait(int32_t handle, kpProcess* /*process*/) {
  return PlayEntry(sounds_.get(), handle, platform::SoundMode::kSync);
}

int32_t kpSoundManager::Record() { return -1; }

int32_t kpSoundManager::Stop() {
  platform::PurgeSound();
  return 0;
}

void kpSoundManager::CleanUp() {
  sounds_.reset();
  CloseMusic();
  Stop();
}

void kpSoundManager::CloseMusic() { platform::CloseMusic(); }
