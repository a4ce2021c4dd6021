// Files the benchmarks work on, made by code: a private folder removed with
// its contents, 24-bit pictures of one colour or a disc on white, .kpz
// archives and the program files they hold; and the player run on them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kpbench {

// A fresh private folder below the temporary path, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // With a trailing '/'.
  const std::string& path() const { return path_; }
  // Writes a file inside the folder; its path.
  std::string Write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
};

// A bottom-up 24-bit .bmp of width by height pixels, all of colour 0x00RRGGBB.
std::string SolidBmp(int32_t width, int32_t height, uint32_t color);
// The same with a disc of that colour filling it on white (transparent on the playground).
std::string DiscBmp(int32_t width, int32_t height, uint32_t color);

// Writes a ZIP archive of the (name, contents) files, deflated; false on failure.
bool WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files);

// One line of a task file: a command (its id and parameter text) or a marker.
struct TaskItem {
  bool marker = false;
  std::string text;  // "id parameters" for a command, the marker's name for a marker
};
inline TaskItem Command(const std::string& text) { return {false, text}; }
inline TaskItem Marker(const std::string& name) { return {true, name}; }

// The task file of the main task (name "main") or of a sub-task without a key
// or parameters, holding the items.
std::string TaskFile(const std::string& name, const std::vector<TaskItem>& items);
// A program file NAME.kpp listing the tasks.
std::string ProgramFile(const std::string& name, const std::vector<std::string>& tasks);
// Packs a program of the given task files ((name, items) each, the first the
// main task) into PATH: the program file NAME.kpp and one NAME.kpt a task.
bool WriteProgram(const std::string& path, const std::string& name,
                  const std::vector<std::pair<std::string, std::vector<TaskItem>>>& tasks);

// Runs the headless player (built beside the benchmarks) on the content with
// the given further options, its output thrown away, and waits for it: its
// exit status, or -1 when it could not be started.
int RunPlayer(const std::string& content, const std::vector<std::string>& options);

}  // namespace kpbench
